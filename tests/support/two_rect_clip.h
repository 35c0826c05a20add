// A DC clipped to the union of two rectangles: a clip GDI keeps as a complex
// region, which drawing must honour however it composites.
#pragma once

#include <windows.h>

inline void ClipToTwoRectangles(HDC dc, const RECT& a, const RECT& b)
{
    HRGN clip = CreateRectRgnIndirect(&a);
    HRGN other = CreateRectRgnIndirect(&b);
    CombineRgn(clip, clip, other, RGN_OR);
    SelectClipRgn(dc, clip);
    DeleteObject(clip);
    DeleteObject(other);
}
