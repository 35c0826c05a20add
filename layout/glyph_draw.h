// One cluster's glyphs put out by GDI: the shared step of drawing a layout,
// making its coverage and outlining it.
#pragma once

#include <windows.h>

#include "layout/layout.h"
#include "layout/turned_font.h"

// Where the cluster's first glyph is put out (its baseline origin moved by the
// shaper's offset), in the layout's logical units; and the turned font's
// escapement in tenths of a degree, 0..3599.
struct sGlyphAnchor {
    double x = 0.0, y = 0.0;
    int tenths = 0;
};
sGlyphAnchor GlyphAnchor(const sShapedText& shaped, const sLayoutCluster& cluster);

// Puts out the cluster's glyphs with the first one at (x, y), the DC set to
// TA_BASELINE alignment; the deltas carry the shaper's advances and offsets
// in the turned frame.
bool PutClusterGlyphs(HDC dc, TurnedFont& font, const sShapedText& shaped, const sLayoutCluster& cluster,
                      int tenths, int x, int y);
