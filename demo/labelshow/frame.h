// One frame of labelshow: the paths, their handles, the highlighted cluster
// and the labels, painted on a DC (the window's back buffer, a screenshot, a
// benchmark bitmap).
#pragma once

#include "scene.h"

#include <windows.h>

namespace labelshow {

// The colours of the cell under the pointer and of the labels: tests look for them.
const COLORREF HighlightColour = RGB(255, 214, 64);
const COLORREF TextColour = RGB(20, 40, 110);

// Paints `area` of dc (laid out already with scene.LayOut on a DC like dc).
void PaintFrame(HDC dc, const RECT& area, const Scene& scene, ClusterRef highlight);

// A top-down 32-bpp DIB section of the canvas's size, compatible with `like`,
// that frames are painted into; null when none can be made.
HBITMAP CreateCanvasBitmap(HDC like);

} // namespace labelshow
