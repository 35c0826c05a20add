// Whether a layout's ink stays within its clusters' turned cells: the check
// that drawing puts each glyph where the layout says its cluster lies.
#pragma once

#include <windows.h>

#include "layout/layout.h"
#include "support/dib_canvas.h"

// How far the glyphs of layout, in font (selected for the measuring), reach
// beyond their cells at most, plus two units of antialiasing.
double CellOverhang(HDC dc, const LOGFONTW& font, const sLayout& layout);

// The canvas's non-white pixels (*ink) and those outside every cluster's cell
// grown by grow along its baseline (times alongScale) and across it.
int InkOutsideCells(const DibCanvas& canvas, const sLayout& layout, double grow, double alongScale, int* ink);

// Two drawings of one layout by different means (from outlines at exact
// places, through GDI at whole pixels) agree: all but a few of the ink
// pixels of each lie within a pixel of ink of the other, and their amounts
// of ink differ by at most a tenth. The count of stray pixels when not.
int InkApart(const DibCanvas& a, const DibCanvas& b);
