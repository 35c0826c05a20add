#include "forms/canvas.h"

#include "forms/color.h"

namespace forms {

TCanvas::TCanvas()
{
    font_.OnChange = [this] { DeselectFont(); };
}

// Derived canvases give their DC back in their own destructors (CreateHandle's
// counterpart is theirs); by now none is attached.
TCanvas::~TCanvas() = default;

HDC TCanvas::Handle()
{
    if (!dc_)
        CreateHandle();
    if (dc_ && !fontSelected_) {
        SelectObject(dc_, font_.Handle());
        SetTextColor(dc_, ColorToRGB(font_.Color()));
        fontSelected_ = true;
    }
    return dc_;
}

void TCanvas::AttachDC(HDC dc)
{
    dc_ = dc;
    dcOwnFont_ = GetCurrentObject(dc, OBJ_FONT);
    fontSelected_ = false;
}

HDC TCanvas::DetachDC()
{
    // Even when the canvas did not select its font: a caller may have
    // selected the font's handle itself, and the font deletes it later.
    DeselectFont();
    HDC dc = dc_;
    dc_ = nullptr;
    dcOwnFont_ = nullptr;
    return dc;
}

void TCanvas::DeselectFont()
{
    if (dc_ && dcOwnFont_)
        SelectObject(dc_, dcOwnFont_);
    fontSelected_ = false;
}

} // namespace forms
