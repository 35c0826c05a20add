/*
 * Passes mouse moves and painting to the program's handlers, and leaves other messages to
 * TControl.
 */
#include "forms/paint_box.h"

#include <windowsx.h>

namespace forms {

TPaintBox::TPaintBox(TControl& parent) : TControl(&parent), canvas_(*this) {}

TPaintBox::~TPaintBox()
{
    // The window is destroyed while canvas_ still exists, since WM_DESTROY uses it in WndProc.
    canvas_.FreeHandle();
    DestroyHandle();
}

LRESULT TPaintBox::WndProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_MOUSEMOVE && OnMouseMove) {
        TShiftState shift = KeyboardShiftState();
        if (wParam & MK_LBUTTON)
            shift |= ssLeft;
        if (wParam & MK_RBUTTON)
            shift |= ssRight;
        if (wParam & MK_MBUTTON)
            shift |= ssMiddle;
        // These macros keep the sign: with the mouse captured, a point left of or above the box is
        // negative.
        OnMouseMove(*this, shift, GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam));
        return 0;
    }
    // The canvas must not keep a handle to a window that is going away.
    if (message == WM_DESTROY)
        canvas_.FreeHandle();
    return TControl::WndProc(message, wParam, lParam);
}

// The paint handler covers every pixel it is given; erasing first would only flicker.
void TPaintBox::EraseBackground(HDC dc)
{
    if (!OnPaint)
        TControl::EraseBackground(dc);
}

void TPaintBox::PaintWindow(HDC dc)
{
    if (!OnPaint)
        return;
    canvas_.PaintOn(dc, ShownFont(), [this] { OnPaint(*this); });
}

} // namespace forms
