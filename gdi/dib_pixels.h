// A memory DC's own pixels, written in memory: when the DC holds a 32-bit
// DIB section and clips to one rectangle, coverage is blended straight into
// the bitmap's bits, without a scratch bitmap or a blit per piece (which
// cost more than the blending for small glyphs). Any other DC (a window,
// a device-dependent bitmap, a clip of many rectangles) is not Ready, and
// the caller goes through AlphaBlend instead.
#pragma once

#include <windows.h>

#include <cstdint>

class DibPixels {
public:
    // The DC must be in plain device units up to a whole offset (MM_TEXT, no
    // world transform); its clip box is read once, here.
    explicit DibPixels(HDC dc);

    bool Ready() const { return bits_ != nullptr; }
    // The part of the DC's logical plane that may be written: the clip box
    // within the bitmap.
    const RECT& Clip() const { return clip_; }

    // Blends a width x height block of coverage levels (stride levels a row)
    // with its top left at logical (x, y), each level as the premultiplied
    // pixel color[level] over what the bitmap holds (as AlphaBlend's
    // AC_SRC_ALPHA does), only within Clip().
    void Blend(const uint8_t* levels, int stride, int width, int height, int x, int y, const uint32_t color[256]) const;

private:
    uint8_t* bits_ = nullptr;
    long long stride_ = 0;  // bytes from one row down to the next (negative for a bottom-up bitmap)
    POINT offset_ = {0, 0}; // logical to device
    RECT clip_ = {0, 0, 0, 0};
};
