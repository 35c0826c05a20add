#include "forms/bitmap_canvas.h"

#include "forms/bitmap.h"

namespace forms {

TBitmapCanvas::~TBitmapCanvas()
{
    FreeHandle();
}

void TBitmapCanvas::FreeHandle()
{
    DetachDC();
    // The picture leaves the DC before the DC goes.
    picture_.reset();
    memoryDC_.reset();
}

void TBitmapCanvas::CreateHandle()
{
    if (!bitmap_.Handle())
        return; // an empty bitmap has nothing to draw on
    memoryDC_.reset(CreateCompatibleDC(nullptr));
    if (!memoryDC_)
        return;
    picture_.emplace(memoryDC_.get(), bitmap_.Handle());
    AttachDC(memoryDC_.get());
}

} // namespace forms
