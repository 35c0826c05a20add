/*
 * Resolves a TColor for GDI: 0x8000000F asks Windows for system colour 15.
 */
#include "forms/color.h"

namespace forms {

COLORREF ColorToRGB(TColor color)
{
    if (color & SystemColorFlag)
        return GetSysColor(static_cast<int>(color & 0xFF));
    return static_cast<COLORREF>(color & 0xFFFFFF);
}

} // namespace forms
