// Fitting a layout to a length: the width it lands on, where the change goes
// (gaps, glyph scale, never inside a joined run) and the pixels it draws.
#include "layout/layout.h"
#include "test_paths.h"
#include "cell_ink.h"
#include "support/dib_canvas.h"
#include "support/gdi_slots.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

namespace {

LOGFONTW Font()
{
    return ScopedFontW::Describe(L"DejaVu Sans", -24);
}

sLayoutOptions Fitted(eFit fit, double fitLength = 0.0)
{
    sLayoutOptions o;
    o.fit = fit;
    o.fitLength = fitLength;
    return o;
}

// The space after cluster k, from the distances of the centres: on a
// straight line or round a circle from its start, distance is the pen.
double GapAfter(const sLayout& layout, std::size_t k)
{
    const sLayoutCluster &a = layout.Cluster(k), &b = layout.Cluster(k + 1);
    return b.distance - a.distance - (a.advance + b.advance) * 0.5;
}

bool ArabicLetter(wchar_t c)
{
    return c >= 0x0600 && c <= 0x06FF;
}

class LayoutFit : public ::testing::Test {
protected:
    std::unique_ptr<sLayout> Make(const sPathMeasure& path, const std::wstring& text, const sLayoutOptions& options)
    {
        ScopedFontW font(canvas.dc(), Font());
        std::unique_ptr<sLayout> layout;
        EXPECT_EQ(eLayoutResult::Ok, sLayout::Create(canvas.dc(), path, text.c_str(), static_cast<int32_t>(text.size()),
                                                     options, &layout));
        return layout;
    }

    DibCanvas canvas{480, 480};
};

// Each mode, stretching and tightening, on an open line and round a circle:
// the width lands within half a unit of the length; each cluster keeps its
// plain advance times the glyph scale, every gap is the fit's spacing, and
// the centres follow one another by those (so the width is the clusters').
TEST_F(LayoutFit, EachModeLandsTheWidthOnTheLength)
{
    const std::wstring shortText = L"Fit the line", longText = L"A rather long label that must be tightened";
    const struct {
        const char* name;
        bool circle;
        const std::wstring& text;
        eFit fit;
        double fitLength; // 0: the path's
        bool scaled;      // the glyphs change
    } cases[] = {
        {"spacing stretches on a line", false, shortText, eFit::Spacing, 0, false},
        {"spacing tightens on a line", false, longText, eFit::Spacing, 0, false},
        {"spacing and glyphs stretch on a line", false, shortText, eFit::SpacingGlyphs, 0, true},
        {"spacing and glyphs tighten on a line", false, longText, eFit::SpacingGlyphs, 0, true},
        {"shrink tightens on a line", false, longText, eFit::Shrink, 0, true},
        {"to a given length, shorter than the line", false, shortText, eFit::SpacingGlyphs, 175.5, true},
        {"spacing stretches round a circle", true, shortText, eFit::Spacing, 0, false},
        {"spacing and glyphs stretch round a circle", true, shortText, eFit::SpacingGlyphs, 0, true},
        {"shrink tightens round a circle", true, longText + L" " + longText, eFit::Shrink, 0, true},
        // Beyond the glyph scale's range: the rest goes to the gaps.
        {"spacing and glyphs, far beyond the scale", false, L"ab", eFit::SpacingGlyphs, 0, true},
    };
    for (const auto& c : cases) {
        const sPathMeasure path = c.circle ? Circle(240, 240, 100) : Line(20, 100, 460, 100);
        const double length = c.fitLength > 0 ? c.fitLength : path.Length();
        const auto plain = Make(path, c.text, sLayoutOptions());
        const auto fitted = Make(path, c.text, Fitted(c.fit, c.fitLength));
        ASSERT_TRUE(plain && fitted) << c.name;
        ASSERT_EQ(plain->ClusterCount(), fitted->ClusterCount()) << c.name;
        EXPECT_NEAR(length, fitted->Width(), 0.5) << c.name;
        EXPECT_EQ(fitted->ClusterCount(), fitted->PlacedCount()) << c.name;
        EXPECT_EQ(c.scaled, fitted->GlyphScale() != 1.0) << c.name << ": " << fitted->GlyphScale();
        EXPECT_GE(fitted->GlyphScale(), FitMinGlyphScale) << c.name;
        EXPECT_LE(fitted->GlyphScale(), FitMaxGlyphScale) << c.name;
        const std::size_t n = fitted->ClusterCount();
        for (std::size_t k = 0; k < n; ++k) {
            EXPECT_NEAR(plain->Cluster(k).advance * fitted->GlyphScale(), fitted->Cluster(k).advance, 1e-9)
                << c.name << ", " << k;
            if (k + 1 < n) {
                EXPECT_NEAR(fitted->FitSpacing(), GapAfter(*fitted, k), 1e-6) << c.name << ", " << k;
            }
        }
        const double span = fitted->Cluster(n - 1).distance + fitted->Cluster(n - 1).advance * 0.5 -
                            (fitted->Cluster(0).distance - fitted->Cluster(0).advance * 0.5);
        EXPECT_NEAR(fitted->Width(), span, 1e-6) << c.name;
    }
}

// Shrink never stretches, and no mode moves a text already as long as its
// length: the layout is the plain one.
TEST_F(LayoutFit, ShrinkLeavesAShortTextAlone)
{
    const sPathMeasure path = Circle(240, 240, 150);
    const auto plain = Make(path, L"short", sLayoutOptions());
    ASSERT_TRUE(plain);
    const struct {
        eFit fit;
        double fitLength;
    } cases[] = {{eFit::Shrink, 0}, {eFit::None, 100}, {eFit::Spacing, plain->Width()}};
    for (const auto& c : cases) {
        const auto fitted = Make(path, L"short", Fitted(c.fit, c.fitLength));
        ASSERT_TRUE(fitted);
        EXPECT_EQ(1.0, fitted->GlyphScale());
        EXPECT_EQ(0.0, fitted->FitSpacing());
        EXPECT_EQ(plain->Width(), fitted->Width());
        for (std::size_t k = 0; k < plain->ClusterCount(); ++k) {
            EXPECT_EQ(plain->Cluster(k).x, fitted->Cluster(k).x) << k;
            EXPECT_EQ(plain->Cluster(k).y, fitted->Cluster(k).y) << k;
        }
    }
}

// Fit comes before placing and before overflow: a label fitted to its path
// is laid plainly; one fitted to more than the path still overflows; keep
// upright and offset lay the fitted widths.
TEST_F(LayoutFit, FitComesBeforePlacingAndOverflow)
{
    const sPathMeasure line = Line(20, 100, 460, 100), backwards = Line(460, 200, 20, 200);
    const std::wstring text = L"A rather long label that must be tightened to fit";
    sLayoutOptions refuse = Fitted(eFit::Shrink);
    refuse.overflow = eOverflow::Refuse;
    const auto fitted = Make(line, text, refuse);
    ASSERT_TRUE(fitted);
    EXPECT_EQ(eOverflow::None, fitted->Overflowed());
    EXPECT_EQ(fitted->ClusterCount(), fitted->PlacedCount());
    // Round a closed circle, the fitted text's width is the loop's, however
    // its sum rounds: it fits, and is not said to overlap itself.
    const double radii[] = {97.3, 100, 151.7, 260};
    for (const double r : radii) {
        sLayoutOptions round = Fitted(eFit::Spacing);
        round.overflow = eOverflow::Extend;
        const auto ring = Make(Circle(240, 240, r), text, round);
        ASSERT_TRUE(ring) << r;
        EXPECT_EQ(eOverflow::None, ring->Overflowed()) << r;
    }

    // Twice the line's length: the second half is off the path.
    const auto beyond = Make(line, L"Fit the line", Fitted(eFit::Spacing, 2 * line.Length()));
    ASSERT_TRUE(beyond);
    EXPECT_NEAR(2 * line.Length(), beyond->Width(), 0.5);
    EXPECT_LT(beyond->PlacedCount(), beyond->ClusterCount());
    EXPECT_GT(beyond->PlacedCount(), 0u);

    sLayoutOptions upright = Fitted(eFit::SpacingGlyphs);
    upright.keepUpright = eKeepUpright::Upright;
    upright.offset = 12;
    const auto flipped = Make(backwards, L"Fit the line", upright);
    ASSERT_TRUE(flipped);
    EXPECT_TRUE(flipped->Flipped());
    EXPECT_NEAR(backwards.Length(), flipped->Width(), 0.5);
    EXPECT_EQ(flipped->ClusterCount(), flipped->PlacedCount());
}

// An Arabic text gets spacing only at its word spaces, never between the
// letters of a joined word; beyond what the spaces may take, it falls to the
// platform's justification and then (where that gives nothing, as here) to
// the glyph scale.
TEST_F(LayoutFit, AJoinedRunTakesNoSpacing)
{
    const sPathMeasure path = Line(20, 100, 460, 100);
    const std::wstring text = L"\u0633\u0644\u0627\u0645 \u0639\u0644\u064A\u0643\u0645 \u064A\u0627";
    const auto plain = Make(path, text, sLayoutOptions());
    ASSERT_TRUE(plain);
    const eFit fits[] = {eFit::Spacing, eFit::SpacingGlyphs};
    for (const eFit fit : fits) {
        const auto fitted = Make(path, text, Fitted(fit));
        ASSERT_TRUE(fitted);
        EXPECT_NEAR(path.Length(), fitted->Width(), 0.5);
        int widened = 0;
        for (std::size_t k = 0; k + 1 < fitted->ClusterCount(); ++k) {
            const wchar_t here = fitted->Text()[static_cast<std::size_t>(fitted->Cluster(k).textStart)];
            const wchar_t next = fitted->Text()[static_cast<std::size_t>(fitted->Cluster(k + 1).textStart)];
            // Right to left, the cluster on the right comes first in the text:
            // it joins the one on its left unless it ends with an alef.
            const sLayoutCluster& first = fitted->Cluster(k + 1);
            const bool joins = fitted->Text()[static_cast<std::size_t>(first.textEnd - 1)] != L'\u0627';
            if (ArabicLetter(here) && ArabicLetter(next) && joins) {
                EXPECT_NEAR(0.0, GapAfter(*fitted, k), 1e-6) << k;
            } else {
                EXPECT_GT(GapAfter(*fitted, k), 1.0) << k;
                ++widened;
            }
        }
        EXPECT_EQ(5, widened); // each side of its two spaces, after the alef inside its first word
        if (fit == eFit::Spacing) {
            EXPECT_EQ(1.0, fitted->GlyphScale());
        } else {
            EXPECT_GT(fitted->GlyphScale(), 1.0);
        }
    }
}

// Scaled glyphs are drawn by fonts scaled alike: their ink stays within the
// scaled cells, spans the scaled width, and lies in the same places drawn
// from outlines as through GDI glyph by glyph (a metafile played back).
TEST_F(LayoutFit, ScaledGlyphsDrawWithinTheirScaledCells)
{
    const struct {
        const char* name;
        bool circle;
        const wchar_t* text;
        double fitLength;
    } cases[] = {
        {"widened on a line", false, L"office fjord", 260},
        {"narrowed on a line", false, L"office fjord, Gr\u00FC\u00DFe", 150},
        {"widened round a circle", true, L"Gr\u00FC\u00DFe, \u043C\u0438\u0440", 0},
        {"narrowed round a circle", true, L"office fjord, Gr\u00FC\u00DFe, \u0633\u0644\u0627\u0645", 200},
        {"Arabic widened", false, L"\u0633\u0644\u0627\u0645 \u0639\u0644\u064A\u0643\u0645", 300},
    };
    for (const auto& c : cases) {
        const sPathMeasure path = c.circle ? Circle(240, 240, 120) : Line(40, 200, 460, 200);
        const auto plain = Make(path, c.text, sLayoutOptions());
        const auto fitted = Make(path, c.text, Fitted(eFit::SpacingGlyphs, c.fitLength));
        ASSERT_TRUE(plain && fitted) << c.name;
        const double scale = fitted->GlyphScale();
        ASSERT_NE(1.0, scale) << c.name;

        canvas.Clear();
        ASSERT_EQ(eLayoutResult::Ok, fitted->Draw(canvas.dc(), 0, 0, RGB(0, 0, 0))) << c.name;
        const double grow = CellOverhang(canvas.dc(), Font(), *plain);
        int ink = 0;
        EXPECT_EQ(0, InkOutsideCells(canvas, *fitted, grow, std::max(1.0, scale), &ink)) << c.name;
        EXPECT_GT(ink, 200) << c.name;

        if (!c.circle) {
            // The ink's extent along the line grows with the scale and the
            // gaps fit added.
            DibCanvas plainCanvas(480, 480);
            ASSERT_EQ(eLayoutResult::Ok, plain->Draw(plainCanvas.dc(), 0, 0, RGB(0, 0, 0)));
            const RECT a = plainCanvas.InkBounds(), b = canvas.InkBounds();
            double spacing = 0.0;
            for (std::size_t k = 0; k + 1 < fitted->ClusterCount(); ++k)
                spacing += GapAfter(*fitted, k);
            EXPECT_NEAR((a.right - a.left) * scale + spacing, b.right - b.left, 3.0) << c.name;
            continue;
        }

        if (!c.circle)
            continue;
        // Played into its own bounds, a metafile of ink round a circle comes
        // out one to one (of a wide line, its frame rounds to a scale a pixel off).
        HDC meta = CreateEnhMetaFileW(canvas.dc(), nullptr, nullptr, nullptr);
        ASSERT_TRUE(meta);
        EXPECT_EQ(eLayoutResult::Ok, fitted->Draw(meta, 0, 0, RGB(0, 0, 0)));
        HENHMETAFILE played = CloseEnhMetaFile(meta);
        ASSERT_TRUE(played);
        DibCanvas fromMeta(480, 480);
        ENHMETAHEADER header;
        GetEnhMetaFileHeader(played, sizeof header, &header);
        const RECT frame = {header.rclBounds.left, header.rclBounds.top, header.rclBounds.right,
                            header.rclBounds.bottom};
        EXPECT_TRUE(PlayEnhMetaFile(fromMeta.dc(), played, &frame));
        DeleteEnhMetaFile(played);
        // GDI widens the glyphs by a whole lfWidth: a few edge pixels more.
        EXPECT_LE(InkApart(fromMeta, canvas), 20) << c.name;
    }
}

TEST_F(LayoutFit, BadValuesAreRefused)
{
    const sPathMeasure path = Line(20, 100, 460, 100);
    const double nan = std::nan("");
    const struct {
        int fit;
        double fitLength;
    } cases[] = {{4, 0}, {-1, 0}, {1, -1}, {1, nan}, {2, HUGE_VAL}};
    ScopedFontW font(canvas.dc(), Font());
    for (const auto& c : cases) {
        sLayoutOptions o;
        o.fit = static_cast<eFit>(c.fit);
        o.fitLength = c.fitLength;
        std::unique_ptr<sLayout> layout;
        EXPECT_EQ(eLayoutResult::InvalidArg, sLayout::Create(canvas.dc(), path, L"text", 4, o, &layout)) << c.fit;
        EXPECT_FALSE(layout);
    }
}

} // namespace

// The width a scaled font is made with: its own width or its average
// character width, scaled; a font with neither known keeps its own width
// rather than being drawn 1 unit wide.
TEST(ScaledFontWidth, ScalesTheKnownWidthAndLeavesAnUnknownOne)
{
    const struct {
        LONG width, average;
        double scale;
        LONG expected;
    } cases[] = {
        {0, 10, 1.5, 15}, {-8, 10, 0.5, 4}, {12, 0, 2.0, 24}, {0, 3, 0.1, 1}, {0, 0, 1.5, 0}, {0, 0, 0.5, 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ScaledFontWidth(c.width, c.average, c.scale), c.expected) << c.width << ", " << c.average;
}
