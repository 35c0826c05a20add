// What the engine must produce, drawn and measured with plain GDI calls: the
// engine tests' font, one character turned and placed by hand, and a fixture
// that compares the engine's drawing with such a reference.
#pragma once

#include "engine/defaults.h"
#include "gdi/brush_cache.h"
#include "support/dib_canvas.h"
#include "support/region_box.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <string>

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

// Two white square canvases with the test font selected: the engine draws on
// `canvas`, plain GDI on `expected`. The process-wide defaults and the brush
// cache are put back afterwards.
class ReferenceDrawing : public ::testing::Test {
protected:
    explicit ReferenceDrawing(int size)
        : canvas(size, size), expected(size, size), font(canvas.dc(), Face, FontHeight),
          expectedFont(expected.dc(), Face, FontHeight)
    {
    }
    ~ReferenceDrawing() override
    {
        ResetDefaults();
        From_OWL::BrushCache::Clear();
    }

    void ExpectSamePixels(const std::string& what = {})
    {
        EXPECT_TRUE(canvas.SameAs(expected))
            << what << (what.empty() ? "" : ": ") << "drawn ink " << Describe(canvas.InkBounds()) << ", expected ink "
            << Describe(expected.InkBounds());
    }

    DibCanvas canvas;
    DibCanvas expected;
    ScopedFont font;
    ScopedFont expectedFont;
};
