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
// The escapement of a baseline at angle radians, tenths of a degree, 0..3599.
int TurnedTenths(double angle);

// Puts out the glyphs of clusters[first, last] in one call, the first glyph
// at (x, y), the DC set to TA_BASELINE alignment: the deltas carry the
// shaper's advances and offsets in the turned frame and, between clusters,
// the rest of the cluster's advance and the rounded gap after it (gaps may
// be null for a single cluster).
bool PutGlyphRun(HDC dc, TurnedFont& font, const sShapedText& shaped, const std::vector<sLayoutCluster>& clusters,
                 const double* gaps, std::size_t first, std::size_t last, int tenths, int x, int y);
