// A drawing surface: a device context together with the font, brush and pen
// to draw with. Taking the device context (Handle) selects them into it and
// sets the font's colour as the text colour, so calls that draw with "the
// font and colour of the DC" use the canvas font. What kind of DC it is, and
// who owns it, is up to the derived canvas (a window's, a bitmap's).
#pragma once

#include "forms/brush.h"
#include "forms/font.h"
#include "forms/pen.h"

#include <windows.h>

namespace forms {

class TBitmap;

class TCanvas {
public:
    TCanvas();
    virtual ~TCanvas();
    TCanvas(const TCanvas&) = delete;
    TCanvas& operator=(const TCanvas&) = delete;

    TFont& Font() { return font_; }
    TBrush& Brush() { return brush_; }
    TPen& Pen() { return pen_; }

    // The device context, made on demand, with Font, Brush and Pen selected
    // and Font's colour as the text colour.
    HDC Handle();
    bool HandleAllocated() const { return dc_ != nullptr; }

    // The box around what may be drawn now (the clipping region's).
    RECT ClipRect();
    // Fills with Brush.
    void FillRect(const RECT& rect);
    // Outlined with Pen, filled with Brush.
    void Ellipse(int left, int top, int right, int bottom);
    // The bitmap with its top-left corner at (x, y); a transparent bitmap
    // leaves the pixels of its transparent colour undrawn.
    void Draw(int x, int y, TBitmap& bitmap);

protected:
    // Supplies a device context through AttachDC.
    virtual void CreateHandle() = 0;

    // From now on the canvas draws on `dc`; what it selects is put back by DetachDC.
    void AttachDC(HDC dc);
    // Puts back the DC's own objects and forgets the DC; answers it for release.
    HDC DetachDC();

private:
    // Put the DC's own objects back, so that the canvas's can be deleted.
    void DeselectFont();
    void DeselectBrush();
    void DeselectPen();

    TFont font_;
    TBrush brush_;
    TPen pen_;
    HDC dc_ = nullptr;
    HGDIOBJ dcOwnFont_ = nullptr;
    HGDIOBJ dcOwnBrush_ = nullptr;
    HGDIOBJ dcOwnPen_ = nullptr;
    bool fontSelected_ = false;
    bool brushSelected_ = false;
    bool penSelected_ = false;
};

} // namespace forms
