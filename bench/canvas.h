// The drawing surface of the benchmark: a memory DC over a 32-bpp top-down
// DIB section with one TrueType font selected. No display is needed.
#pragma once

#include "gdi/dib_section.h"

#include <windows.h>

#include <cstdint>
#include <cstring>

class BenchCanvas {
public:
    // The ANSI calls' font: face in the ANSI character set, unsmoothed as GDI chooses.
    BenchCanvas(int width, int height, const char* face, int pixelHeight)
        : width_(width), height_(height), dib_(nullptr, width, height)
    {
        LOGFONTA lf = {};
        lf.lfHeight = -pixelHeight;
        lf.lfWeight = FW_NORMAL;
        lf.lfCharSet = ANSI_CHARSET;
        lstrcpynA(lf.lfFaceName, face, LF_FACESIZE);
        Make(CreateFontIndirectA(&lf));
    }
    // Any font, described in full.
    BenchCanvas(int width, int height, const LOGFONTW& font)
        : width_(width), height_(height), dib_(nullptr, width, height)
    {
        Make(CreateFontIndirectW(&font));
    }
    ~BenchCanvas()
    {
        SelectObject(dc_, oldFont_);
        DeleteObject(font_);
    }
    BenchCanvas(const BenchCanvas&) = delete;
    BenchCanvas& operator=(const BenchCanvas&) = delete;

    bool Ok() const { return dc_ && pixels_ && font_; }
    HDC dc() const { return dc_; }

    void Clear()
    {
        GdiFlush();
        for (int i = 0; i < width_ * height_; ++i)
            pixels_[i] = 0x00FFFFFF;
    }

    bool SameAs(const BenchCanvas& other) const
    {
        GdiFlush();
        return other.width_ == width_ && other.height_ == height_ &&
               std::memcmp(pixels_, other.pixels_, sizeof(uint32_t) * width_ * height_) == 0;
    }

    bool HasInk() const
    {
        GdiFlush();
        for (int i = 0; i < width_ * height_; ++i)
            if ((pixels_[i] & 0x00FFFFFF) != 0x00FFFFFF)
                return true;
        return false;
    }

    // The face GDI actually chose for the selected font.
    void FaceName(char* out, int size) const { GetTextFaceA(dc_, size, out); }

    int Width() const { return width_; }
    int Height() const { return height_; }
    // Rows top down, 0x00RRGGBB; flush GDI before reading.
    uint32_t* Pixels() const { return pixels_; }

private:
    void Make(HFONT font)
    {
        dc_ = dib_.Dc();
        pixels_ = dib_.Ready() ? dib_.Row(0) : nullptr;
        font_ = font;
        oldFont_ = SelectObject(dc_, font_);
        if (pixels_)
            Clear();
    }

    int width_;
    int height_;
    DibSection dib_;
    HDC dc_ = nullptr;
    HFONT font_ = nullptr;
    HGDIOBJ oldFont_ = nullptr;
    uint32_t* pixels_ = nullptr;
};
