// A memory DC on a 32-bpp top-down DIB section, white, for drawing tests that
// need no display. Pixels are read straight from the section's memory.
#pragma once

#include "gdi/dib_section.h"

#include <windows.h>

#include <cstdint>
#include <functional>
#include <memory>

class DibCanvas {
public:
    DibCanvas(int width, int height) : width_(width), height_(height), dib_(nullptr, width, height)
    {
        dc_ = dib_.Dc();
        pixels_ = dib_.Row(0);
        Clear();
    }
    DibCanvas(const DibCanvas&) = delete;
    DibCanvas& operator=(const DibCanvas&) = delete;

    HDC dc() const { return dc_; }
    int width() const { return width_; }
    int height() const { return height_; }

    void Clear(COLORREF color = RGB(255, 255, 255))
    {
        GdiFlush();
        const uint32_t v = ToPixel(color);
        for (int i = 0; i < width_ * height_; ++i)
            pixels_[i] = v;
    }

    // The pixel as a COLORREF (0x00BBGGRR).
    COLORREF Pixel(int x, int y) const
    {
        GdiFlush();
        const uint32_t v = pixels_[y * width_ + x];
        return RGB((v >> 16) & 0xFF, (v >> 8) & 0xFF, v & 0xFF);
    }

    // Bounding box of the pixels for which `match` holds; empty when none.
    RECT BoundsWhere(const std::function<bool(COLORREF)>& match) const
    {
        RECT box = {width_, height_, 0, 0};
        for (int y = 0; y < height_; ++y)
            for (int x = 0; x < width_; ++x)
                if (match(Pixel(x, y))) {
                    if (x < box.left)
                        box.left = x;
                    if (y < box.top)
                        box.top = y;
                    if (x + 1 > box.right)
                        box.right = x + 1;
                    if (y + 1 > box.bottom)
                        box.bottom = y + 1;
                }
        if (box.right == 0)
            box = RECT{0, 0, 0, 0};
        return box;
    }

    RECT InkBounds() const
    {
        return BoundsWhere([](COLORREF c) { return c != RGB(255, 255, 255); });
    }

    int CountWhere(const std::function<bool(COLORREF)>& match) const
    {
        int n = 0;
        for (int y = 0; y < height_; ++y)
            for (int x = 0; x < width_; ++x)
                n += match(Pixel(x, y)) ? 1 : 0;
        return n;
    }

    bool SameAs(const DibCanvas& other) const
    {
        GdiFlush();
        if (other.width_ != width_ || other.height_ != height_)
            return false;
        for (int i = 0; i < width_ * height_; ++i)
            if (pixels_[i] != other.pixels_[i])
                return false;
        return true;
    }

    // How many pixels differ from `other`'s, over this canvas's size.
    int DifferentPixels(const DibCanvas& other) const
    {
        int count = 0;
        for (int y = 0; y < height_; ++y)
            for (int x = 0; x < width_; ++x)
                count += Pixel(x, y) != other.Pixel(x, y);
        return count;
    }

    // A copy of the rectangle `area`, which lies inside this canvas.
    std::unique_ptr<DibCanvas> Part(const RECT& area) const
    {
        auto part = std::make_unique<DibCanvas>(area.right - area.left, area.bottom - area.top);
        for (int y = 0; y < part->height_; ++y)
            for (int x = 0; x < part->width_; ++x)
                part->pixels_[y * part->width_ + x] = ToPixel(Pixel(area.left + x, area.top + y));
        return part;
    }

private:
    static uint32_t ToPixel(COLORREF c) { return (GetRValue(c) << 16) | (GetGValue(c) << 8) | GetBValue(c); }

    int width_;
    int height_;
    DibSection dib_;
    HDC dc_ = nullptr;
    uint32_t* pixels_ = nullptr;
};

// A font selected into a DC for one scope.
class ScopedFont {
public:
    ScopedFont(HDC dc, const char* face, int height, int weight = FW_NORMAL)
        : ScopedFont(dc, Describe(face, height, weight))
    {
    }
    ScopedFont(HDC dc, const LOGFONTA& lf) : dc_(dc), font_(CreateFontIndirectA(&lf)), old_(SelectObject(dc, font_)) {}
    ~ScopedFont()
    {
        SelectObject(dc_, old_);
        DeleteObject(font_);
    }
    ScopedFont(const ScopedFont&) = delete;
    ScopedFont& operator=(const ScopedFont&) = delete;
    HFONT handle() const { return font_; }

    static LOGFONTA Describe(const char* face, int height, int weight = FW_NORMAL)
    {
        LOGFONTA lf = {};
        lf.lfHeight = height;
        lf.lfWeight = weight;
        lf.lfCharSet = ANSI_CHARSET;
        lstrcpynA(lf.lfFaceName, face, LF_FACESIZE);
        return lf;
    }

private:
    HDC dc_;
    HFONT font_;
    HGDIOBJ old_;
};

// A LOGFONTW selected into a DC for one scope.
class ScopedFontW {
public:
    ScopedFontW(HDC dc, const LOGFONTW& font)
        : dc_(dc), font_(CreateFontIndirectW(&font)), old_(SelectObject(dc, font_))
    {
    }
    ~ScopedFontW()
    {
        SelectObject(dc_, old_);
        DeleteObject(font_);
    }
    ScopedFontW(const ScopedFontW&) = delete;
    ScopedFontW& operator=(const ScopedFontW&) = delete;

    // Drawn without smoothing, so that pixels compare exactly.
    static LOGFONTW Describe(const wchar_t* face, LONG height)
    {
        LOGFONTW font = {};
        font.lfHeight = height;
        font.lfQuality = NONANTIALIASED_QUALITY;
        lstrcpynW(font.lfFaceName, face, LF_FACESIZE);
        return font;
    }

private:
    HDC dc_;
    HFONT font_;
    HGDIOBJ old_;
};

// A handle that is certainly not a GDI object: a deleted pen's. Its slot's
// generation changes when reused, so the old value stays invalid.
inline HDC StaleDc()
{
    HPEN pen = CreatePen(PS_SOLID, 1, 0);
    DeleteObject(pen);
    return reinterpret_cast<HDC>(pen);
}
