// The pictures on the four speed buttons of the bottom panel, drawn once at
// start-up: a colour palette (background colour), a letter (font), a
// landscape (background picture) and the landscape crossed out (erase it).
#include "mBigTest.h"

#include "gdi/plain_owners.h"

namespace {

// The coordinates in the drawing functions below are fixed numbers made for this size; changing it
// alone does not scale the pictures.
constexpr int GlyphSize = 20;

// A glyph of GlyphSize square on the button's face colour.
HDC StartGlyph(forms::TBitmap& glyph)
{
    glyph.SetSize(GlyphSize, GlyphSize);
    forms::TCanvas& canvas = glyph.Canvas();
    canvas.Brush().SetColor(forms::clBtnFace);
    canvas.FillRect(RECT{0, 0, GlyphSize, GlyphSize});
    // The DC belongs to the glyph's canvas, so callers draw on it but must not delete it.
    return canvas.Handle();
}

void FillBox(HDC dc, int left, int top, int right, int bottom, COLORREF color)
{
    const gdi::TBrushOwner brush(CreateSolidBrush(color));
    const RECT box = {left, top, right, bottom};
    FillRect(dc, &box, brush.get());
    // The frame lies inside the box, over the edge of the fill. A stock brush needs no deleting.
    FrameRect(dc, &box, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
}

// Four boxes of 8 by 8 meet at 10, 10 and leave a margin of 2 on every side. Right and bottom
// edges are exclusive, so neighbours touch without overlapping.
void DrawPalette(forms::TBitmap& glyph)
{
    HDC dc = StartGlyph(glyph);
    FillBox(dc, 2, 2, 10, 10, RGB(255, 0, 0));
    FillBox(dc, 10, 2, 18, 10, RGB(0, 160, 0));
    FillBox(dc, 2, 10, 10, 18, RGB(0, 0, 255));
    FillBox(dc, 10, 10, 18, 18, RGB(255, 255, 0));
}

void DrawLetter(forms::TBitmap& glyph)
{
    HDC dc = StartGlyph(glyph);
    forms::TFont& font = glyph.Canvas().Font();
    font.SetName("Times New Roman");
    font.SetHeight(-18);
    font.SetStyle(forms::fsBold);
    // The handle is asked for again after the font settings, so that the canvas can bring its DC
    // up to date with them.
    dc = glyph.Canvas().Handle();
    SetBkMode(dc, TRANSPARENT);
    RECT box = {0, 0, GlyphSize, GlyphSize};
    DrawTextW(dc, L"A", 1, &box, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
}

void DrawLandscape(HDC dc)
{
    FillBox(dc, 1, 3, 19, 17, RGB(160, 210, 255));
    const gdi::TBrushOwner sun(CreateSolidBrush(RGB(255, 210, 0)));
    const gdi::TBrushOwner hill(CreateSolidBrush(RGB(0, 140, 0)));
    // Without a pen the sun and the hill get no outline. The brushes are declared above the
    // selections, so they are deleted only after the selections have ended.
    const gdi::TSelection noOutline(dc, GetStockObject(NULL_PEN));
    {
        const gdi::TSelection brush(dc, sun.get());
        Ellipse(dc, 12, 5, 17, 10);
    }
    {
        const gdi::TSelection brush(dc, hill.get());
        const POINT mountain[] = {{2, 16}, {8, 8}, {13, 14}, {15, 12}, {18, 16}};
        Polygon(dc, mountain, 5);
    }
}

void DrawPicture(forms::TBitmap& glyph)
{
    DrawLandscape(StartGlyph(glyph));
}

void DrawErasedPicture(forms::TBitmap& glyph)
{
    HDC dc = StartGlyph(glyph);
    DrawLandscape(dc);
    // Declared before its selection for the same reason as the brushes in DrawLandscape: a GDI
    // object must not be deleted while a DC still uses it.
    const gdi::TPenOwner cross(CreatePen(PS_SOLID, 2, RGB(220, 0, 0)));
    const gdi::TSelection pen(dc, cross.get());
    MoveToEx(dc, 3, 3, nullptr);
    LineTo(dc, 17, 17);
    MoveToEx(dc, 17, 3, nullptr);
    LineTo(dc, 3, 17);
}

} // namespace

// Each function sizes its bitmap itself through StartGlyph, so the buttons' glyphs need no
// preparation.
void TFrm_mBigTest::DrawGlyphs()
{
    DrawPalette(sb_BC_Color.Glyph());
    DrawLetter(sb_Font.Glyph());
    DrawPicture(sb_Background.Glyph());
    DrawErasedPicture(SpeedButton2.Glyph());
}
