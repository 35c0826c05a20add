// A top-down 32-bit DIB selected into a memory DC, freed with it: where
// coverage is turned into premultiplied pixels for AlphaBlend.
#pragma once

#include <windows.h>

#include <cstddef>
#include <cstdint>

// The constructor runs a chain in which each step needs the one before: memory DC, DIB section,
// selection. A step that fails leaves its member null and the later ones are skipped, so Ready
// must be asked before Row is written to. Row points straight into the DIB's memory, which lives
// until the destructor; copying is ruled out because two owners would free the same handles.
class ScratchBitmap {
public:
    ScratchBitmap(HDC like, int width, int height) : width_(width), height_(height)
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
    ~ScratchBitmap()
    {
        // GDI does not delete a bitmap properly while a DC holds it, so the earlier one goes back
        // first.
        if (previous_)
            SelectObject(dc_, previous_);
        if (bitmap_)
            DeleteObject(bitmap_);
        if (dc_)
            DeleteDC(dc_);
    }
    ScratchBitmap(const ScratchBitmap&) = delete;
    ScratchBitmap& operator=(const ScratchBitmap&) = delete;

    bool Ready() const { return previous_ != nullptr && bits_ != nullptr; }
    HDC Dc() const { return dc_; }
    // Rows of 32-bit pixels need no padding, so the stride is the width: at width 100, row 2
    // starts at pixel 200.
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
