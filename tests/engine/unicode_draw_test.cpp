// Unicode strings laid by cluster. On a horizontal line the pixels must equal
// the shaped glyphs drawn one by one at their pen positions; elsewhere the
// checks are on what a cluster is: one piece, spaced only outside, outlined
// whole.
#include "engine/defaults.h"
#include "engine/text_by_circle.h"
#include "engine/text_by_line.h"
#include "gdi/brush_cache.h"
#include "shaping/shaped_text.h"
#include "support/dib_canvas.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cwchar>
#include <string>

using From_OWL::TRegion;

namespace {

constexpr double Pi = 3.14159265358979323846;

LOGFONTW Font(const wchar_t* face, LONG height)
{
    return ScopedFontW::Describe(face, height);
}

class UnicodeDrawing : public ::testing::Test {
protected:
    ~UnicodeDrawing() override
    {
        ResetDefaults();
        From_OWL::BrushCache::Clear();
    }

    static clsTextByLine Line(float x, float y, int32_t interspace)
    {
        clsTextByLine line;
        line.SetBasePoint(sPointF{x, y});
        line.SetDirAngle(0.0);
        line.CharAlign = CH_AL_TOP;
        line.Interspace = interspace;
        return line;
    }

    // CurDist after the string: its width as laid.
    static double LaidWidth(HDC dc, const std::wstring& text, int32_t interspace)
    {
        clsTextByLine line = Line(10, 10, interspace);
        EXPECT_TRUE(line.DrawStringW(dc, text.c_str(), static_cast<int32_t>(text.size()), nullptr));
        return line.CurDist;
    }

    DibCanvas canvas{480, 200};
    DibCanvas expected{480, 200};
};

// The reference: every glyph alone through GDI at its design pen position
// (rounded), the shaper's offset added, the spacing after each cluster, a
// fallback font's baseline moved onto the first font's.
void DrawGlyphByGlyph(HDC dc, const sShapedText& shaped, int x, int y, int32_t interspace)
{
    LONG firstAscent = 0;
    double pen = x;
    const double unit = shaped.Scale;
    for (std::size_t k = 0; k < shaped.Clusters.size(); ++k) {
        const sShapedCluster& c = shaped.Clusters[k];
        ScopedFontW font(dc, shaped.Fonts[static_cast<std::size_t>(c.Font)]);
        TEXTMETRICW metrics;
        GetTextMetricsW(dc, &metrics);
        if (k == 0 && c.Font == 0)
            firstAscent = metrics.tmAscent;
        double glyphPen = pen;
        for (int32_t g = c.GlyphStart; g < c.GlyphEnd; ++g) {
            const WORD glyph = shaped.Glyphs[static_cast<std::size_t>(g)];
            const GOFFSET offset = shaped.Offsets[static_cast<std::size_t>(g)];
            ExtTextOutW(dc, static_cast<int>(std::lround(glyphPen + offset.du * unit)),
                        static_cast<int>(std::lround(y + (firstAscent - metrics.tmAscent) - offset.dv * unit)),
                        ETO_GLYPH_INDEX, nullptr, reinterpret_cast<LPCWSTR>(&glyph), 1, nullptr);
            glyphPen += shaped.Advances[static_cast<std::size_t>(g)] * unit;
        }
        const bool joined = c.JoinsNext;
        pen += c.Advance * unit + (k + 1 < shaped.Clusters.size() && !joined ? interspace : 0);
    }
}

TEST_F(UnicodeDrawing, OnAHorizontalLineThePixelsAreTheShapedGlyphsAtTheirPenPositions)
{
    const struct {
        const char* name;
        const wchar_t* face;
        std::wstring text;
    } cases[] = {
        {"Latin with a ligature and kerning", L"DejaVu Sans", L"office AVA Wave"},
        {"Arabic, joined, right to left", L"DejaVu Sans", L"\u0633\u0644\u0627\u0645 \u0639\u0644\u064A\u0643\u0645"},
        {"mixed directions", L"DejaVu Sans", L"abc \u05E9\u05DC\u05D5\u05DD 123"},
        {"Devanagari through the fallback font", L"DejaVu Sans", L"ab \u0928\u092E\u0938\u094D\u0924\u0947"},
        {"combining accent", L"DejaVu Sans", L"ce\u0301e"},
    };
    for (const int32_t interspace : {0, 7}) {
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(c.name) + ", interspace " + std::to_string(interspace));
            canvas.Clear();
            expected.Clear();
            const LOGFONTW font = Font(c.face, -28);
            {
                ScopedFontW selected(canvas.dc(), font);
                clsTextByLine line = Line(20, 40, interspace);
                ASSERT_TRUE(
                    line.DrawStringW(canvas.dc(), c.text.c_str(), static_cast<int32_t>(c.text.size()), nullptr));
            }
            sShapedText shaped;
            ASSERT_TRUE(ShapeText(expected.dc(), font, c.text.c_str(), static_cast<int32_t>(c.text.size()), &shaped));
            SetBkMode(expected.dc(), TRANSPARENT);
            DrawGlyphByGlyph(expected.dc(), shaped, 20, 40, interspace);
            // Drawn from outlines at exact places, the call's ink lies within a
            // pixel of the reference's whole-pixel glyphs, and the reference's
            // within a pixel of the call's.
            const int ink = canvas.CountWhere([](COLORREF p) { return p != RGB(255, 255, 255); });
            EXPECT_GT(ink, 50);
            auto inked = [](const DibCanvas& d, int x, int y) {
                return x >= 0 && y >= 0 && x < d.width() && y < d.height() && d.Pixel(x, y) != RGB(255, 255, 255);
            };
            int stray = 0;
            for (const DibCanvas* from : {&canvas, &expected}) {
                const DibCanvas& to = from == &canvas ? expected : canvas;
                for (int y = 0; y < from->height(); ++y)
                    for (int x = 0; x < from->width(); ++x)
                        if (inked(*from, x, y) && !inked(to, x - 1, y) && !inked(to, x, y) && !inked(to, x + 1, y) &&
                            !inked(to, x, y - 1) && !inked(to, x, y + 1))
                            ++stray;
            }
            EXPECT_LE(stray, ink / 25); // a fallback font's hinted cell moves its baseline a pixel
        }
    }
}

TEST_F(UnicodeDrawing, SpacingGoesBetweenClustersNeverInsideOneNorBetweenJoinedLetters)
{
    ScopedFontW selected(canvas.dc(), Font(L"DejaVu Sans", -28));
    const struct {
        const char* name;
        std::wstring text;
        int gaps; // places where 10 units of spacing go
    } cases[] = {
        {"three letters", L"abc", 2},
        {"a ligature is one cluster", L"fi", 0},
        {"a letter with its mark", L"e\u0301e\u0301", 1},
        {"joined Arabic letters", L"\u0628\u064A\u062A", 0},
        {"Arabic: after the alef only, which joins nothing after it", L"\u0633\u0644\u0627\u0645", 1},
        {"two Arabic words: around the space and after each alef", L"\u0633\u0644\u0627\u0645 \u0633\u0644\u0627\u0645",
         4},
    };
    for (const auto& c : cases) {
        EXPECT_DOUBLE_EQ(LaidWidth(canvas.dc(), c.text, 0) + 10.0 * c.gaps, LaidWidth(canvas.dc(), c.text, 10))
            << c.name;
    }
}

// A cluster is placed by its centre and turned as one piece: a letter with a
// combining accent lands where the precomposed letter does, on a circle too.
TEST_F(UnicodeDrawing, ALetterAndItsAccentTurnTogetherOnACircle)
{
    auto inkCentre = [&](const std::wstring& text) {
        canvas.Clear();
        ScopedFontW selected(canvas.dc(), Font(L"DejaVu Sans", -40));
        sCircle circle;
        circle.Center = sPointF{240, 100};
        circle.Radius = 70;
        clsTextByCircle trace(circle);
        trace.SetStartAngle(Pi / 4);
        trace.Orientation = CO_DIR_ORT;
        trace.CharAlign = CH_AL_BOTTOM;
        EXPECT_TRUE(trace.DrawStringW(canvas.dc(), text.c_str(), static_cast<int32_t>(text.size()), nullptr));
        double sx = 0, sy = 0;
        int n = 0;
        for (int y = 0; y < canvas.height(); ++y)
            for (int x = 0; x < canvas.width(); ++x)
                if (canvas.Pixel(x, y) != RGB(255, 255, 255)) {
                    sx += x;
                    sy += y;
                    ++n;
                }
        EXPECT_GT(n, 100);
        return std::make_pair(sx / n, sy / n);
    };
    const auto combined = inkCentre(L"e\u0301");
    const auto precomposed = inkCentre(L"\u00E9");
    EXPECT_NEAR(precomposed.first, combined.first, 1.5);
    EXPECT_NEAR(precomposed.second, combined.second, 1.5);
}

// Glyphs of neighbouring clusters overlap when the spacing is negative. On a
// straight line the string's outline is one path filled by the winding rule,
// so it equals the union of the clusters' own outlines (the character-place
// mark outlines each cluster alone): the overlaps are not holes.
TEST_F(UnicodeDrawing, TheRegionOfOverlappingClustersIsTheUnionOfTheirOutlines)
{
    ScopedFontW selected(canvas.dc(), Font(L"DejaVu Sans", -40));
    auto outline = [&](bool perCluster, TRegion* region) {
        ShowCharPlace = perCluster;
        clsTextByLine line = Line(20, 60, -25);
        // Horizontal: each cluster alone lands on the same pixels as in the whole.
        const std::wstring text = L"WMWMWM";
        EXPECT_TRUE(line.DrawStringW(canvas.dc(), text.c_str(), static_cast<int32_t>(text.size()), region));
    };
    TRegion whole, clusters;
    outline(false, &whole);
    outline(true, &clusters);
    // Compared pixel by pixel: equal regions may be cut into different rectangles.
    int onlyWhole = 0, onlyClusters = 0, both = 0;
    for (int y = 0; y < canvas.height(); ++y)
        for (int x = 0; x < canvas.width(); ++x) {
            const bool w = PtInRegion(whole.Handle(), x, y), c = PtInRegion(clusters.Handle(), x, y);
            onlyWhole += w && !c;
            onlyClusters += c && !w;
            both += w && c;
        }
    EXPECT_GT(both, 1000);
    EXPECT_EQ(0, onlyWhole);
    EXPECT_EQ(0, onlyClusters) << "holes where clusters overlap";
}

TEST_F(UnicodeDrawing, TheDcsFontIsReadWideSoItsFaceNameSurvives)
{
    LOGFONTW asked = Font(L"\u0428\u0440\u0438\u0444\u0442 \u05E9", -20); // outside the ANSI code page
    ScopedFontW selected(canvas.dc(), asked);
    clsTextByLine line;
    EXPECT_STREQ(asked.lfFaceName, line.WideFont(canvas.dc()).lfFaceName);
}

} // namespace
