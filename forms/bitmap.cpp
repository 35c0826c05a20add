#include "forms/bitmap.h"

namespace forms {

TBitmap::TBitmap() : canvas_(*this) {}

TBitmap::~TBitmap()
{
    Release();
}

void TBitmap::SetSize(int width, int height)
{
    Release();
    if (width <= 0 || height <= 0)
        return;
    HDC screen = GetDC(nullptr);
    handle_ = CreateCompatibleBitmap(screen, width, height);
    ReleaseDC(nullptr, screen);
    if (!handle_)
        return;
    width_ = width;
    height_ = height;
    PatBlt(canvas_.Handle(), 0, 0, width, height, WHITENESS);
}

void TBitmap::Release()
{
    canvas_.FreeHandle();
    if (handle_)
        DeleteObject(handle_);
    handle_ = nullptr;
    width_ = 0;
    height_ = 0;
}

} // namespace forms
