/*
 * Makes the GDI pen on demand and drops it when a property really changes.
 */
#include "forms/pen.h"

namespace forms {

void TPen::SetColor(TColor color)
{
    if (color == color_)
        return;
    Changing();
    color_ = color;
}

void TPen::SetWidth(int width)
{
    if (width == width_)
        return;
    Changing();
    width_ = width;
}

HPEN TPen::Handle()
{
    if (!handle_)
        handle_.reset(CreatePen(PS_SOLID, width_, ColorToRGB(color_)));
    return handle_.get();
}

void TPen::Changing()
{
    // The old pen still exists here, so a listener can deselect it before it is deleted.
    if (OnChange)
        OnChange();
    handle_.reset();
}

} // namespace forms
