// A drawing surface: a device context together with the font to draw with.
// Taking the device context (Handle) selects the canvas font into it and sets
// the font's colour as the text colour, so calls that draw with "the font and
// colour of the DC" use the canvas font. What kind of DC it is, and who owns
// it, is up to the derived canvas (a window's, a bitmap's).
#pragma once

#include "forms/font.h"

#include <windows.h>

namespace forms {

class TCanvas {
public:
    TCanvas();
    virtual ~TCanvas();
    TCanvas(const TCanvas&) = delete;
    TCanvas& operator=(const TCanvas&) = delete;

    TFont& Font() { return font_; }

    // The device context, made on demand, with Font selected and Font's
    // colour as the text colour.
    HDC Handle();

protected:
    // Supplies a device context through AttachDC.
    virtual void CreateHandle() = 0;

    // From now on the canvas draws on `dc`; what it selects is put back by DetachDC.
    void AttachDC(HDC dc);
    // Puts back the DC's own font and forgets the DC; answers it for release.
    HDC DetachDC();

private:
    // Puts the DC's own font back, so that the canvas font can be deleted.
    void DeselectFont();

    TFont font_;
    HDC dc_ = nullptr;
    HGDIOBJ dcOwnFont_ = nullptr;
    bool fontSelected_ = false;
};

} // namespace forms
