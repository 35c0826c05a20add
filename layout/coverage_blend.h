// Coverage levels blended onto a raster DC in one colour, through its clip:
// straight into the bits of a memory DC's 32-bit DIB section when it clips
// to one rectangle (gdi/dib_pixels.h), else through a scratch bitmap and
// AlphaBlend, which honour any clip and any surface.
#pragma once

#include "gdi/dib_pixels.h"

#include <windows.h>

#include <cstdint>
#include <memory>

class DibSection;

class CoverageBlender {
public:
    // color: each level's premultiplied pixel (CoverageColors); clip: the
    // DC's clip box, logical units. Both must outlive the blender.
    CoverageBlender(HDC dc, const RECT& clip, const uint32_t color[256]);
    ~CoverageBlender();
    CoverageBlender(const CoverageBlender&) = delete;
    CoverageBlender& operator=(const CoverageBlender&) = delete;

    // Blends a width x height block of levels (stride levels a row), its top
    // left at logical (x, y); what lies outside the clip box is skipped.
    // False when GDI refuses.
    bool Blend(const uint8_t* levels, int stride, int width, int height, int x, int y);

private:
    bool BlendThroughScratch(const uint8_t* levels, int stride, int width, int height, int x, int y);

    HDC dc_;
    RECT clip_;
    const uint32_t* color_;
    DibPixels direct_;
    std::unique_ptr<DibSection> scratch_; // made on first need, grown as needed
};
