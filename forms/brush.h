// The brush a canvas fills with: a solid colour (white unless set) and the
// GDI brush made from it, created when first asked for and owned here. Every
// change is told to OnChange first, so that a canvas can take the brush out
// of its device context before the handle is dropped.
#pragma once

#include "forms/color.h"
#include "gdi/plain_owners.h"

#include <windows.h>

#include <functional>

namespace forms {

class TBrush {
public:
    TBrush() = default;
    TBrush(const TBrush&) = delete;
    TBrush& operator=(const TBrush&) = delete;

    TColor Color() const { return color_; }
    void SetColor(TColor color);

    HBRUSH Handle();

    std::function<void()> OnChange;

private:
    TColor color_ = clWhite;
    gdi::TBrushOwner handle_;
};

} // namespace forms
