#include "shaping/reference_font.h"

#include <algorithm>
#include <cmath>

sReferenceFont ReferenceFont(const LOGFONTW& font, int zeroHeight)
{
    sReferenceFont ref;
    ref.font = font;
    ref.font.lfEscapement = ref.font.lfOrientation = 0;
    const int height = font.lfHeight != 0 ? font.lfHeight : (zeroHeight != 0 ? zeroHeight : 1);
    const double magnitude = std::fabs(static_cast<double>(height));
    ref.font.lfHeight = height < 0 ? -ReferenceEm : ReferenceEm;
    // A width out of all proportion is still a width, not an overflow.
    ref.font.lfWidth = static_cast<LONG>(std::min(std::fabs(font.lfWidth * (ReferenceEm / magnitude)), 1e6) + 0.5);
    ref.scale = magnitude / ReferenceEm;
    return ref;
}
