#include "forms/pen.h"

namespace forms {

TPen::~TPen()
{
    if (handle_)
        DeleteObject(handle_);
}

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
        handle_ = CreatePen(PS_SOLID, width_, ColorToRGB(color_));
    return handle_;
}

void TPen::Changing()
{
    if (OnChange)
        OnChange();
    if (handle_)
        DeleteObject(handle_);
    handle_ = nullptr;
}

} // namespace forms
