// A layout's glyphs as outlines: each glyph's cached outline mapped to its
// cluster's exact place, angle and scale in double precision, then filled
// with exact area coverage or handed over as polygons.
#pragma once

#include "layout/glyph_outline.h"

#include <windows.h>

#include <cstdint>
#include <vector>

class sAreaRaster;

// Reference units (x along the glyph's baseline, y up) to target units:
// X = xx u + xy v + x, Y = yx u + yy v + y.
struct sGlyphMap {
    double xx = 1.0, xy = 0.0, yx = 0.0, yy = 1.0, x = 0.0, y = 0.0;
    double MapX(double u, double v) const { return xx * u + xy * v + x; }
    double MapY(double u, double v) const { return yx * u + yy * v + y; }
};

struct sBoxF {
    double left, top, right, bottom;
};

// The mapped box of every point of outline (control points included).
sBoxF MappedBox(const sGlyphOutline& outline, const sGlyphMap& map);

// Every contour of outline, mapped, flattened into closed polygons no
// farther than tolerance from the curves; each polygon's points are appended
// to xy (x, y pairs) and its point count to counts. Contours keep the way
// they wind unless reverse says to turn them round.
void FlattenOutline(const sGlyphOutline& outline, const sGlyphMap& map, double tolerance, bool reverse,
                    std::vector<double>* xy, std::vector<int>* counts);

// Adds outline's contours, mapped, to raster: curves go to the raster whole,
// which flattens them within its own tolerance.
void AddOutline(sAreaRaster& raster, const sGlyphOutline& outline, const sGlyphMap& map);

// Each coverage level as a premultiplied 32-bit pixel of color, for
// AlphaBlend: levels below least are clear, and with least above 1 (whole
// pixels for a font asked for without smoothing) those from least up are
// opaque.
void CoverageColors(COLORREF color, uint8_t least, uint32_t pixel[256]);

// The box of the levels of a width x height block (rows top down) at least
// at least: false when there are none.
bool InkedBox(const uint8_t* levels, int width, int height, uint8_t least, RECT* box);
