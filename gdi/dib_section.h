// A top-down 32-bit DIB section selected into a memory DC, freed with it:
// pixels a program writes and reads in memory (coverage turned into
// premultiplied pixels for AlphaBlend, a canvas drawn on without a display).
#pragma once

#include <windows.h>

#include <cstddef>
#include <cstdint>

class DibSection {
public:
    // A DC compatible with like (null: with the screen).
    DibSection(HDC like, int width, int height) : width_(width), height_(height)
    {
        dc_ = CreateCompatibleDC(like);
        BITMAPINFO info = {};
        info.bmiHeader.biSize = sizeof info.bmiHeader;
        info.bmiHeader.biWidth = width;
        info.bmiHeader.biHeight = -height;
        info.bmiHeader.biPlanes = 1;
        info.bmiHeader.biBitCount = 32;
        info.bmiHeader.biCompression = BI_RGB;
        if (dc_)
            bitmap_ = CreateDIBSection(dc_, &info, DIB_RGB_COLORS, reinterpret_cast<void**>(&bits_), nullptr, 0);
        if (bitmap_)
            previous_ = SelectObject(dc_, bitmap_);
    }
    ~DibSection()
    {
        if (previous_)
            SelectObject(dc_, previous_);
        if (bitmap_)
            DeleteObject(bitmap_);
        if (dc_)
            DeleteDC(dc_);
    }
    DibSection(const DibSection&) = delete;
    DibSection& operator=(const DibSection&) = delete;

    bool Ready() const { return previous_ != nullptr && bits_ != nullptr; }
    HDC Dc() const { return dc_; }
    // Rows top down, 0x00RRGGBB (or premultiplied ARGB); flush GDI before reading.
    uint32_t* Row(int y) const { return bits_ + static_cast<std::size_t>(y) * static_cast<std::size_t>(width_); }
    int Width() const { return width_; }
    int Height() const { return height_; }

private:
    int width_, height_;
    HDC dc_ = nullptr;
    HBITMAP bitmap_ = nullptr;
    HGDIOBJ previous_ = nullptr;
    uint32_t* bits_ = nullptr;
};
