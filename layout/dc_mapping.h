// What of a DC decides how a layout's fonts come out: the mapping mode, the
// logical-to-device scale and the font resolution. A layout is drawn only on
// DCs that agree with the one it was made on.
#pragma once

#include <windows.h>

struct sDcMapping {
    int mapMode = MM_TEXT;
    double scaleX = 1.0, scaleY = 1.0; // viewport extent over window extent
    int logPixelsY = 96;
};

// False when dc is not a device context.
bool ReadDcMapping(HDC dc, sDcMapping* mapping);
bool SameMapping(const sDcMapping& a, const sDcMapping& b);

// True when dc is a raster display or memory DC drawn in plain device units
// (MM_TEXT, no world transform, no mirroring): there a layout's glyph
// outlines are filled and composited pixel for pixel.
bool CompositesCoverage(HDC dc);
