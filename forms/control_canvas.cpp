/*
 * Switches a window's canvas between a lent DC and one obtained on demand.
 */
#include "forms/control_canvas.h"

#include "forms/control.h"

#include <utility>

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
    // Detach before the release, while the DC is still valid.
    DetachDC();
    windowDC_.reset();
}

void TControlCanvas::CreateHandle()
{
    gdi::TWindowDC dc(control_.Handle());
    if (dc) {
        AttachDC(dc.get());
        windowDC_ = std::move(dc);
    }
}

} // namespace forms
