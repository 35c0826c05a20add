/*
 * Draws through a DC that is obtained on first use, with the canvas's font, brush and pen selected
 * lazily. Derived classes attach the DC in CreateHandle and detach it before giving it up. Each
 * tool's OnChange puts the DC's own object back and clears a flag, so the next call of Handle
 * selects the changed tool.
 */
#include "forms/canvas.h"

#include "forms/bitmap.h"
#include "forms/color.h"

namespace forms {

TCanvas::TCanvas()
{
    font_.OnChange = [this] { DeselectFont(); };
    brush_.OnChange = [this] { DeselectBrush(); };
    pen_.OnChange = [this] { DeselectPen(); };
}

// Derived canvases give their DC back in their own destructors (CreateHandle's
// counterpart is theirs); by now none is attached.
TCanvas::~TCanvas() = default;

HDC TCanvas::Handle()
{
    if (!dc_)
        CreateHandle();
    // CreateHandle may attach nothing, as for an empty bitmap; the drawing methods then do
    // nothing.
    if (!dc_)
        return nullptr;
    if (!fontSelected_) {
        SelectObject(dc_, font_.Handle());
        // The text colour belongs to the DC and not to the font handle, so it is set along with
        // the font.
        SetTextColor(dc_, ColorToRGB(font_.Color()));
        fontSelected_ = true;
    }
    if (!brushSelected_) {
        SelectObject(dc_, brush_.Handle());
        brushSelected_ = true;
    }
    if (!penSelected_) {
        SelectObject(dc_, pen_.Handle());
        penSelected_ = true;
    }
    return dc_;
}

RECT TCanvas::ClipRect()
{
    RECT box = {};
    if (HDC dc = Handle())
        GetClipBox(dc, &box);
    return box;
}

void TCanvas::FillRect(const RECT& rect)
{
    if (HDC dc = Handle())
        ::FillRect(dc, &rect, brush_.Handle());
}

void TCanvas::Ellipse(int left, int top, int right, int bottom)
{
    if (HDC dc = Handle())
        ::Ellipse(dc, left, top, right, bottom);
}

void TCanvas::Draw(int x, int y, TBitmap& bitmap)
{
    HDC dc = Handle();
    if (!dc || bitmap.Empty())
        return;
    // Asking for the source's handle selects its bitmap into a memory DC, where it stays until
    // that canvas is freed.
    HDC source = bitmap.Canvas().Handle();
    if (bitmap.Transparent())
        TransparentBlt(dc, x, y, bitmap.Width(), bitmap.Height(), source, 0, 0, bitmap.Width(), bitmap.Height(),
                       ColorToRGB(bitmap.TransparentColor()));
    else
        BitBlt(dc, x, y, bitmap.Width(), bitmap.Height(), source, 0, 0, SRCCOPY);
}

void TCanvas::AttachDC(HDC dc)
{
    dc_ = dc;
    // Remembered so that they can be selected again later: a GDI object should not be deleted
    // while a DC still has it selected.
    dcOwnFont_ = GetCurrentObject(dc, OBJ_FONT);
    dcOwnBrush_ = GetCurrentObject(dc, OBJ_BRUSH);
    dcOwnPen_ = GetCurrentObject(dc, OBJ_PEN);
    fontSelected_ = false;
    brushSelected_ = false;
    penSelected_ = false;
}

HDC TCanvas::DetachDC()
{
    // Even when the canvas did not select its font: a caller may have
    // selected the font's handle itself, and the font deletes it later.
    DeselectFont();
    // All three must be deselected before dc_ is cleared, because the Deselect methods do nothing
    // to a null DC.
    DeselectBrush();
    DeselectPen();
    HDC dc = dc_;
    dc_ = nullptr;
    dcOwnFont_ = nullptr;
    dcOwnBrush_ = nullptr;
    dcOwnPen_ = nullptr;
    return dc;
}

void TCanvas::DeselectFont()
{
    if (dc_ && dcOwnFont_)
        SelectObject(dc_, dcOwnFont_);
    fontSelected_ = false;
}

void TCanvas::DeselectBrush()
{
    if (dc_ && dcOwnBrush_)
        SelectObject(dc_, dcOwnBrush_);
    // Cleared even with no DC attached, so the next Handle call selects the brush afresh.
    brushSelected_ = false;
}

void TCanvas::DeselectPen()
{
    if (dc_ && dcOwnPen_)
        SelectObject(dc_, dcOwnPen_);
    penSelected_ = false;
}

} // namespace forms
