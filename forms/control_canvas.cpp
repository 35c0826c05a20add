#include "forms/control_canvas.h"

#include "forms/control.h"

namespace forms {

TControlCanvas::~TControlCanvas()
{
    FreeHandle();
}

void TControlCanvas::Lend(HDC dc)
{
    FreeHandle();
    AttachDC(dc);
}

void TControlCanvas::FreeHandle()
{
    HDC dc = DetachDC();
    if (dc && windowOfDC_)
        ReleaseDC(windowOfDC_, dc);
    windowOfDC_ = nullptr;
}

void TControlCanvas::CreateHandle()
{
    HWND window = control_.Handle();
    if (HDC dc = GetDC(window)) {
        windowOfDC_ = window;
        AttachDC(dc);
    }
}

} // namespace forms
