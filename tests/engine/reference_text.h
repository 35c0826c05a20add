// What the engine must produce, drawn and measured with plain GDI calls: the
// engine tests' font and one character turned and placed by hand.
#pragma once

#include "support/dib_canvas.h"

#include <windows.h>

constexpr int FontHeight = 18; // below the size where Wine starts anti-aliasing
inline const char* const Face = "Liberation Sans";

inline LOGFONTA TestFont()
{
    LOGFONTA lf = {};
    lf.lfHeight = FontHeight;
    lf.lfCharSet = ANSI_CHARSET;
    lstrcpyA(lf.lfFaceName, Face);
    return lf;
}

// One character, its font turned by `tenths` of a degree, its cell's top-left
// corner at (x, y).
inline void ReferenceChar(DibCanvas& canvas, int tenths, int x, int y, char c)
{
    LOGFONTA lf = TestFont();
    lf.lfEscapement = lf.lfOrientation = tenths;
    HFONT font = CreateFontIndirectA(&lf);
    HGDIOBJ old = SelectObject(canvas.dc(), font);
    SetBkMode(canvas.dc(), TRANSPARENT);
    SetTextAlign(canvas.dc(), TA_LEFT | TA_TOP);
    TextOutA(canvas.dc(), x, y, &c, 1);
    SelectObject(canvas.dc(), old);
    DeleteObject(font);
}

// The extent of n characters with `extra` added to each, as GDI measures it.
inline SIZE CharSize(const char* text, int n = 1, int extra = 0)
{
    DibCanvas canvas(4, 4);
    ScopedFont font(canvas.dc(), Face, FontHeight);
    SetTextCharacterExtra(canvas.dc(), extra);
    SIZE size;
    GetTextExtentPoint32A(canvas.dc(), text, n, &size);
    return size;
}
