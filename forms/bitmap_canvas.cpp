#include "forms/bitmap_canvas.h"

#include "forms/bitmap.h"

namespace forms {

TBitmapCanvas::~TBitmapCanvas()
{
    FreeHandle();
}

void TBitmapCanvas::FreeHandle()
{
    if (HDC dc = DetachDC()) {
        SelectObject(dc, dcOwnBitmap_);
        DeleteDC(dc);
    }
    dcOwnBitmap_ = nullptr;
}

void TBitmapCanvas::CreateHandle()
{
    if (!bitmap_.Handle())
        return; // an empty bitmap has nothing to draw on
    HDC dc = CreateCompatibleDC(nullptr);
    if (!dc)
        return;
    dcOwnBitmap_ = SelectObject(dc, bitmap_.Handle());
    AttachDC(dc);
}

} // namespace forms
