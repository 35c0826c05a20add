/*
 * Resolves a stored colour, looking system colours up at each call.
 */
#include "gdi/gdi_color.h"

namespace From_OWL {

COLORREF TGdiColor::Resolve() const
{
    return IsSysColor() ? GetSysColor(static_cast<int>(value & 0xFFFFu)) : value;
}

} // namespace From_OWL
