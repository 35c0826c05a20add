/*
 * Draws three debugging aids straight through GDI: a square, a line segment and a frame around a
 * region's box. They leave the DC as they found it, by restoring the pen, by moving the current
 * position back, or by saving and restoring the whole DC.
 */
#include "engine/debug_marks.h"

#include "geometry/round.h"

#include <climits>

using namespace From_OWL;

namespace {

int Shifted(int v, int delta)
{
    // Adding in 64 bits keeps the sum exact: INT_MAX shifted by 2 clamps to INT_MAX instead of
    // overflowing.
    const long long r = static_cast<long long>(v) + delta;
    return r > INT_MAX ? INT_MAX : r < INT_MIN ? INT_MIN : static_cast<int>(r);
}

} // namespace

void DrawOriginMark(TDC& dc, int x, int y, int halfSize, const TGdiPen& pen)
{
    dc.SelectPen(pen);
    Rectangle(dc.Handle(), Shifted(x, -halfSize), Shifted(y, -halfSize), Shifted(x, halfSize), Shifted(y, halfSize));
    dc.RestorePen();
}

void DrawTraceLine(TDC& dc, const sPointF& from, const sPointF& to, const TGdiPen& pen)
{
    POINT old;
    MoveToEx(dc.Handle(), RoundToInt(from.x), RoundToInt(from.y), &old);
    dc.SelectPen(pen);
    LineTo(dc.Handle(), RoundToInt(to.x), RoundToInt(to.y));
    dc.RestorePen();
    MoveToEx(dc.Handle(), old.x, old.y, nullptr);
}

// The brush is made first: an abandonment while it is made must not leave
// the DC's mapping reset.
void FrameDeviceBox(HDC hdc, HRGN region)
{
    RECT box;
    if (GetRgnBox(region, &box) == ERROR)
        return;
    TGdiBrush blue(TGdiColor::Blue);
    const int saved = SaveDC(hdc);
    if (saved == 0)
        return;
    // Only the advanced graphics mode can hold a world transform, so other modes have none to
    // reset.
    if (GetGraphicsMode(hdc) == GM_ADVANCED)
        ModifyWorldTransform(hdc, nullptr, MWT_IDENTITY);
    SetMapMode(hdc, MM_TEXT);
    SetWindowOrgEx(hdc, 0, 0, nullptr);
    SetViewportOrgEx(hdc, 0, 0, nullptr);
    SetLayout(hdc, 0);
    FrameRect(hdc, &box, blue.Handle());
    RestoreDC(hdc, saved);
}
