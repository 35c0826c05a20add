// A control that shows a picture. Drawing on its canvas draws on the picture,
// which is made, white and of the control's size, when the canvas is first
// asked for; the control paints the picture at its top-left corner and the
// parent's colour around it.
#pragma once

#include "forms/bitmap.h"
#include "forms/control.h"

namespace forms {

class TImage : public TControl {
public:
    explicit TImage(TControl& parent) : TControl(&parent) {}

    TBitmap& Picture() { return picture_; }
    TCanvas& Canvas();

protected:
    void EraseBackground(HDC dc) override;
    void PaintWindow(HDC dc) override;

private:
    TBitmap picture_;
};

} // namespace forms
