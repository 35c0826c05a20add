// The pen a canvas draws lines with: a solid colour (black unless set) and a
// width, and the GDI pen made from them, created when first asked for and
// owned here. Changes are told to OnChange first, as for TBrush.
#pragma once

#include "forms/color.h"
#include "gdi/plain_owners.h"

#include <windows.h>

#include <functional>

namespace forms {

class TPen {
public:
    TPen() = default;
    TPen(const TPen&) = delete;
    TPen& operator=(const TPen&) = delete;

    TColor Color() const { return color_; }
    void SetColor(TColor color);
    int Width() const { return width_; }
    void SetWidth(int width);

    HPEN Handle();

    std::function<void()> OnChange;

private:
    void Changing();

    TColor color_ = clBlack;
    int width_ = 1;
    gdi::TPenOwner handle_;
};

} // namespace forms
