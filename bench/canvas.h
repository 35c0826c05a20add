// The drawing surface of the benchmark: a memory DC over a 32-bpp top-down
// DIB section with one TrueType font selected. No display is needed.
#pragma once

#include <windows.h>

#include <cstdint>
#include <cstring>

class BenchCanvas {
public:
    BenchCanvas(int width, int height, const char* face, int pixelHeight) : width_(width), height_(height)
    {
        BITMAPINFO info = {};
        info.bmiHeader.biSize = sizeof info.bmiHeader;
        info.bmiHeader.biWidth = width;
        info.bmiHeader.biHeight = -height;
        info.bmiHeader.biPlanes = 1;
        info.bmiHeader.biBitCount = 32;
        info.bmiHeader.biCompression = BI_RGB;
        dc_ = CreateCompatibleDC(nullptr);
        void* bits = nullptr;
        bitmap_ = CreateDIBSection(dc_, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
        pixels_ = static_cast<uint32_t*>(bits);
        oldBitmap_ = SelectObject(dc_, bitmap_);

        LOGFONTA lf = {};
        lf.lfHeight = -pixelHeight;
        lf.lfWeight = FW_NORMAL;
        lf.lfCharSet = ANSI_CHARSET;
        lstrcpynA(lf.lfFaceName, face, LF_FACESIZE);
        font_ = CreateFontIndirectA(&lf);
        oldFont_ = SelectObject(dc_, font_);
        Clear();
    }
    ~BenchCanvas()
    {
        SelectObject(dc_, oldFont_);
        DeleteObject(font_);
        SelectObject(dc_, oldBitmap_);
        DeleteObject(bitmap_);
        DeleteDC(dc_);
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

private:
    int width_;
    int height_;
    HDC dc_ = nullptr;
    HBITMAP bitmap_ = nullptr;
    HGDIOBJ oldBitmap_ = nullptr;
    HFONT font_ = nullptr;
    HGDIOBJ oldFont_ = nullptr;
    uint32_t* pixels_ = nullptr;
};
