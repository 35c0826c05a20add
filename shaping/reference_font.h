// Fonts read at a large reference size. Glyph outlines and design (unhinted)
// advances come from a font made ReferenceEm units high and are scaled to the
// size asked for, so that a text's geometry is the same at every size up to
// that scale.
#pragma once

#include <windows.h>

constexpr int ReferenceEm = 2048;

struct sReferenceFont {
    LOGFONTW font;      // height +-ReferenceEm, width scaled alike, not turned
    double scale = 1.0; // the asked font's logical units per reference unit
};

// font at the reference size: its height's sign kept (positive: the cell's
// height, negative: the em's). zeroHeight stands in for a height of 0 (the
// platform's default, as the DC realised it).
sReferenceFont ReferenceFont(const LOGFONTW& font, int zeroHeight);
