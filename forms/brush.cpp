#include "forms/brush.h"

namespace forms {

TBrush::~TBrush()
{
    DeleteHandle();
}

void TBrush::SetColor(TColor color)
{
    if (color == color_)
        return;
    if (OnChange)
        OnChange();
    DeleteHandle();
    color_ = color;
}

HBRUSH TBrush::Handle()
{
    if (!handle_)
        handle_ = CreateSolidBrush(ColorToRGB(color_));
    return handle_;
}

void TBrush::DeleteHandle()
{
    if (handle_)
        DeleteObject(handle_);
    handle_ = nullptr;
}

} // namespace forms
