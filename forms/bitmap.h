// A picture in the screen's own format, with a canvas to draw on it.
#pragma once

#include "forms/bitmap_canvas.h"

#include <windows.h>

namespace forms {

class TBitmap {
public:
    TBitmap();
    ~TBitmap();
    TBitmap(const TBitmap&) = delete;
    TBitmap& operator=(const TBitmap&) = delete;

    // Replaces the picture with a white one of this size (none for an empty size).
    void SetSize(int width, int height);
    int Width() const { return width_; }
    int Height() const { return height_; }
    bool Empty() const { return handle_ == nullptr; }

    HBITMAP Handle() const { return handle_; }
    TCanvas& Canvas() { return canvas_; }

private:
    void Release();

    int width_ = 0;
    int height_ = 0;
    HBITMAP handle_ = nullptr;
    TBitmapCanvas canvas_;
};

} // namespace forms
