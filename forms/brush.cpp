/*
 * Makes the GDI brush on demand; a colour change notifies OnChange, then drops the old handle.
 */
#include "forms/brush.h"

namespace forms {

void TBrush::SetColor(TColor color)
{
    if (color == color_)
        return;
    if (OnChange)
        OnChange();
    handle_.reset();
    color_ = color;
}

HBRUSH TBrush::Handle()
{
    if (!handle_)
        handle_.reset(CreateSolidBrush(ColorToRGB(color_)));
    return handle_.get();
}

} // namespace forms
