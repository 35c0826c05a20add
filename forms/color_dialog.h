// The system's colour dialog: it starts from Color and, when the user
// confirms, leaves the chosen colour in Color.
#pragma once

#include "forms/color.h"

#include <windows.h>

namespace forms {

class TColorDialog {
public:
    TColor Color() const { return color_; }
    void SetColor(TColor color) { color_ = color; }

    bool Execute(HWND owner);

private:
    TColor color_ = clBlack;
    COLORREF customColors_[16] = {};
};

} // namespace forms
