// A picture with a canvas to draw on it: in the screen's own format or in a
// device-independent pixel format, optionally drawn transparent (pixels of
// its transparent colour are left out when a canvas draws it).
#pragma once

#include "forms/bitmap_canvas.h"
#include "forms/color.h"
#include "forms/pixel_format.h"
#include "gdi/plain_owners.h"

#include <windows.h>

#include <string>

namespace forms {

class TBitmap {
public:
    TBitmap();
    ~TBitmap();
    TBitmap(const TBitmap&) = delete;
    TBitmap& operator=(const TBitmap&) = delete;

    // Replaces the picture with a white one of this size (none for an empty size).
    void SetSize(int width, int height);
    // Change one side, keeping what still fits at the top left; new area is white.
    void SetWidth(int width);
    void SetHeight(int height);
    int Width() const { return width_; }
    int Height() const { return height_; }
    bool Empty() const { return !handle_; }

    // Converting keeps the picture (as far as the new format can show it).
    // pfCustom raises EInvalidGraphic "Invalid pixel format" and changes nothing.
    TPixelFormat PixelFormat() const { return pixelFormat_; }
    void SetPixelFormat(TPixelFormat format);

    bool Transparent() const { return transparent_; }
    void SetTransparent(bool transparent) { transparent_ = transparent; }
    TColor TransparentColor() const { return transparentColor_; }
    void SetTransparentColor(TColor color) { transparentColor_ = color; }

    // Reads a .bmp file; raises EInvalidGraphic when it is not a bitmap and
    // Exception when it cannot be opened. The picture stays as it was then.
    void LoadFromFile(const std::string& fileName);

    HBITMAP Handle() const { return handle_.get(); }
    TCanvas& Canvas() { return canvas_; }
    // Takes the picture out of the canvas's memory DC (made again when next
    // drawn on): a control shows a picture that is selected in no DC.
    void ReleaseCanvasHandle() { canvas_.FreeHandle(); }

private:
    enum class sContent { White, Kept, AsLoaded };
    // Takes `bitmap` (width x height) as the picture: white, or with the old
    // picture copied to its top left and the rest white, or as it is.
    void Replace(gdi::TBitmapOwner bitmap, int width, int height, sContent content);
    void Release();

    int width_ = 0;
    int height_ = 0;
    gdi::TBitmapOwner handle_;
    TPixelFormat pixelFormat_ = TPixelFormat::pfDevice;
    bool transparent_ = false;
    TColor transparentColor_ = clWhite;
    TBitmapCanvas canvas_;
};

} // namespace forms
