/*
 * Creates GDI bitmaps in a chosen pixel format and swaps them in as the picture. Resizing,
 * converting and loading all prepare the new bitmap first and pass it to Replace, which fills it
 * as asked and only then lets the old one go. The canvas may hold the picture selected in its
 * memory DC, so Release frees that DC before the bitmap.
 */
#include "forms/bitmap.h"

#include "forms/control.h"
#include "forms/invalid_graphic.h"

#include <algorithm>
#include <utility>

namespace forms {

namespace {

// A header and colour table for a DIB section of the given format.
struct sDibInfo {
    BITMAPINFOHEADER header;
    // Must directly follow the header, because the struct is passed to GDI as a BITMAPINFO; 256
    // entries suit the largest table, that of 8 bits.
    RGBQUAD colors[256];
};

// Expects a zeroed info: entry 0 of the 1-bit table is not written and stays black. RGBQUAD lists
// blue before green and red.
void FillPalette(sDibInfo& info, int bits)
{
    if (bits == 1) {
        info.colors[1] = RGBQUAD{255, 255, 255, 0};
    } else if (bits == 4) {
        // The sixteen colours of the VGA palette.
        static const COLORREF vga[16] = {RGB(0, 0, 0),       RGB(128, 0, 0),   RGB(0, 128, 0),   RGB(128, 128, 0),
                                         RGB(0, 0, 128),     RGB(128, 0, 128), RGB(0, 128, 128), RGB(192, 192, 192),
                                         RGB(128, 128, 128), RGB(255, 0, 0),   RGB(0, 255, 0),   RGB(255, 255, 0),
                                         RGB(0, 0, 255),     RGB(255, 0, 255), RGB(0, 255, 255), RGB(255, 255, 255)};
        for (int i = 0; i < 16; ++i)
            info.colors[i] = RGBQUAD{GetBValue(vga[i]), GetGValue(vga[i]), GetRValue(vga[i]), 0};
    } else if (bits == 8) {
        // A 6 x 6 x 6 colour cube, then a ramp of greys.
        int i = 0;
        // The cube takes entries 0 to 215, at index r * 36 + g * 6 + b, with levels 51 apart from
        // 0 to 255. Pure red (5, 0, 0) lands at 180.
        for (int r = 0; r < 6; ++r)
            for (int g = 0; g < 6; ++g)
                for (int b = 0; b < 6; ++b)
                    info.colors[i++] =
                        RGBQUAD{static_cast<BYTE>(b * 51), static_cast<BYTE>(g * 51), static_cast<BYTE>(r * 51), 0};
        // The 40 entries left, 216 to 255, get greys from 8 to 8 + 39 * 6 = 242.
        for (int grey = 0; i < 256; ++i, ++grey) {
            const BYTE level = static_cast<BYTE>(8 + grey * 6);
            info.colors[i] = RGBQUAD{level, level, level, 0};
        }
    }
}

gdi::TBitmapOwner CreatePicture(int width, int height, TPixelFormat format)
{
    const gdi::TWindowDC screen(nullptr);
    if (format == TPixelFormat::pfDevice) {
        return gdi::TBitmapOwner(CreateCompatibleBitmap(screen.get(), width, height));
    } else {
        // Indexed by the enumerator's value, so the entries must stay in the order of
        // TPixelFormat; the two 16s are the 15-bit and 16-bit formats.
        static const int bitsOf[] = {0, 1, 4, 8, 16, 16, 24, 32};
        const int bits = bitsOf[static_cast<int>(format)];
        sDibInfo info = {};
        info.header.biSize = sizeof info.header;
        info.header.biWidth = width;
        info.header.biHeight = height;
        info.header.biPlanes = 1;
        info.header.biBitCount = static_cast<WORD>(bits);
        info.header.biCompression = BI_RGB;
        if (bits <= 8)
            FillPalette(info, bits);
        // With BI_RGB, 16 bits per pixel mean 5-5-5. The 5-6-5 layout has to be spelled out as
        // three masks, which GDI reads from where the colour table would start.
        if (format == TPixelFormat::pf16bit) {
            info.header.biCompression = BI_BITFIELDS;
            DWORD* masks = reinterpret_cast<DWORD*>(info.colors);
            masks[0] = 0xF800;
            masks[1] = 0x07E0;
            masks[2] = 0x001F;
        }
        void* pixels = nullptr;
        // A failed creation gives an empty owner, which the callers or Replace must test for.
        return gdi::TBitmapOwner(
            CreateDIBSection(screen.get(), reinterpret_cast<BITMAPINFO*>(&info), DIB_RGB_COLORS, &pixels, nullptr, 0));
    }
}

TPixelFormat FormatOf(HBITMAP bitmap)
{
    DIBSECTION section = {};
    // GetObjectW fills a whole DIBSECTION only for a DIB section; a device-dependent bitmap
    // returns the smaller BITMAP size.
    if (GetObjectW(bitmap, sizeof section, &section) != sizeof section)
        return TPixelFormat::pfDevice;
    switch (section.dsBm.bmBitsPixel) {
    case 1: return TPixelFormat::pf1bit;
    case 4: return TPixelFormat::pf4bit;
    case 8: return TPixelFormat::pf8bit;
    case 16:
        // Both layouts have 16 bits per pixel, so the six-bit green mask tells them apart.
        return section.dsBmih.biCompression == BI_BITFIELDS && section.dsBitfields[1] == 0x07E0 ? TPixelFormat::pf16bit
                                                                                                : TPixelFormat::pf15bit;
    case 24: return TPixelFormat::pf24bit;
    case 32: return TPixelFormat::pf32bit;
    default: return TPixelFormat::pfCustom;
    }
}

} // namespace

TBitmap::TBitmap() : canvas_(*this) {}

TBitmap::~TBitmap()
{
    Release();
}

void TBitmap::SetSize(int width, int height)
{
    if (width <= 0 || height <= 0) {
        Release();
        return;
    }
    Replace(CreatePicture(width, height, pixelFormat_), width, height, sContent::White);
}

void TBitmap::SetWidth(int width)
{
    if (width == width_)
        return;
    if (width <= 0 || height_ <= 0) {
        Release();
        // A width set while there is no height is remembered: on an empty bitmap, SetWidth(40)
        // makes no picture, and SetHeight(30) then makes a white one of 40 x 30.
        width_ = width > 0 ? width : 0;
        return;
    }
    Replace(CreatePicture(width, height_, pixelFormat_), width, height_, sContent::Kept);
}

void TBitmap::SetHeight(int height)
{
    if (height == height_)
        return;
    if (height <= 0 || width_ <= 0) {
        // Release zeroes both sides, so the width is saved across it.
        const int width = width_;
        Release();
        width_ = width;
        height_ = height > 0 ? height : 0;
        if (width_ > 0 && height_ > 0)
            SetSize(width_, height_);
        return;
    }
    Replace(CreatePicture(width_, height, pixelFormat_), width_, height, sContent::Kept);
}

void TBitmap::SetPixelFormat(TPixelFormat format)
{
    if (format == TPixelFormat::pfCustom)
        throw EInvalidGraphic("Invalid pixel format");
    if (format == pixelFormat_)
        return;
    if (handle_) {
        // Created before anything is changed, so a failure throws with the old picture and format
        // intact.
        gdi::TBitmapOwner converted = CreatePicture(width_, height_, format);
        if (!converted)
            throw EInvalidGraphic("Invalid pixel format");
        Replace(std::move(converted), width_, height_, sContent::Kept);
    }
    pixelFormat_ = format;
}

void TBitmap::LoadFromFile(const std::string& fileName)
{
    const std::wstring path = Widen(fileName);
    // Tested separately so that a missing file raises a different exception from one that is not a
    // bitmap.
    if (GetFileAttributesW(path.c_str()) == INVALID_FILE_ATTRIBUTES)
        throw Exception("Cannot open file \"" + fileName + "\"");
    // LR_CREATEDIBSECTION keeps the file's own pixel format, which FormatOf reads back below.
    gdi::TBitmapOwner loaded(static_cast<HBITMAP>(
        LoadImageW(nullptr, path.c_str(), IMAGE_BITMAP, 0, 0, LR_LOADFROMFILE | LR_CREATEDIBSECTION)));
    BITMAP info = {};
    if (!loaded || !GetObjectW(loaded.get(), sizeof info, &info) || info.bmWidth <= 0 || info.bmHeight <= 0)
        throw EInvalidGraphic("Bitmap image is not valid");
    Replace(std::move(loaded), info.bmWidth, info.bmHeight, sContent::AsLoaded);
    pixelFormat_ = FormatOf(handle_.get());
}

// Takes ownership of the bitmap; an empty one leaves the current picture and size alone.
void TBitmap::Replace(gdi::TBitmapOwner bitmap, int width, int height, sContent content)
{
    if (!bitmap)
        return;
    {
        // The inner scope takes the new bitmap out of this DC before it becomes the picture, since
        // a bitmap can be selected into only one DC at a time.
        const gdi::TMemoryDC target(CreateCompatibleDC(nullptr));
        const gdi::TSelection picture(target.get(), bitmap.get());
        if (content != sContent::AsLoaded)
            PatBlt(target.get(), 0, 0, width, height, WHITENESS);
        if (content == sContent::Kept && handle_) {
            // Copies the overlap only: going from 100 x 50 to 60 x 80 copies 60 x 50 and leaves
            // the lower 30 rows white.
            if (HDC source = canvas_.Handle())
                BitBlt(target.get(), 0, 0, std::min(width, width_), std::min(height, height_), source, 0, 0, SRCCOPY);
        }
    }
    Release();
    handle_ = std::move(bitmap);
    width_ = width;
    height_ = height;
}

void TBitmap::Release()
{
    // GDI does not delete a bitmap that is still selected into a DC, so the canvas lets go first.
    canvas_.FreeHandle();
    handle_.reset();
    width_ = 0;
    height_ = 0;
}

} // namespace forms
