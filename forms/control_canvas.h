// The canvas of a window. During a paint event it draws on the paint DC the
// window lends it; asked at any other time, it takes the window's DC and
// keeps it until the next paint or FreeHandle.
#pragma once

#include "forms/canvas.h"
#include "gdi/plain_owners.h"

namespace forms {

class TControl;

class TControlCanvas : public TCanvas {
public:
    explicit TControlCanvas(TControl& control) : control_(control) {}
    ~TControlCanvas() override;

    // Draws on `dc`, owned by the caller, until FreeHandle.
    void Lend(HDC dc);
    // Gives the DC back: the canvas font leaves it, a window DC is released.
    void FreeHandle();

    // A paint event: `paint` draws on `dc` with `font`; the DC is given back
    // afterwards, also when `paint` throws.
    template <class Paint>
    void PaintOn(HDC dc, const TFont& font, Paint&& paint)
    {
        Font().Assign(font);
        Lend(dc);
        struct GiveBackOnExit {
            TControlCanvas& canvas;
            ~GiveBackOnExit() { canvas.FreeHandle(); }
        } giveBack{*this};
        paint();
    }

protected:
    void CreateHandle() override;

private:
    TControl& control_;
    gdi::TWindowDC windowDC_; // set when the DC came from GetDC, not lent
};

} // namespace forms
