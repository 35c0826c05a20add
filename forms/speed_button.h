// A button for a toolbar: it shows a glyph (a picture) or a caption, takes
// no keyboard focus, and tells what it does through its hint.
#pragma once

#include "forms/bitmap.h"
#include "forms/button_control.h"

namespace forms {

class TSpeedButton : public TButtonControl {
public:
    explicit TSpeedButton(TControl& parent) : TButtonControl(parent) {}

    // Drawn on before the window is made; shown instead of the caption when not empty.
    TBitmap& Glyph() { return glyph_; }

protected:
    void CreateParams(TCreateParams& params) override;
    void CreateWnd() override;

private:
    TBitmap glyph_;
};

} // namespace forms
