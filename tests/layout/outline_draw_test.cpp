// Layouts drawn from glyph outlines: exact places at any size, checked
// against the same layout drawn eight times larger; design metrics that
// scale; clipping, regions and very large glyphs.
#include "layout/glyph_outline.h"
#include "layout/layout.h"
#include "test_paths.h"
#include "support/dib_canvas.h"
#include "support/two_rect_clip.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace {

LOGFONTW Smooth(LONG height)
{
    LOGFONTW font = ScopedFontW::Describe(L"DejaVu Sans", height);
    font.lfQuality = ANTIALIASED_QUALITY;
    return font;
}

std::unique_ptr<sLayout> Make(HDC dc, const sPathMeasure& path, const std::wstring& text, const LOGFONTW& font)
{
    ScopedFontW selected(dc, font);
    std::unique_ptr<sLayout> layout;
    EXPECT_EQ(eLayoutResult::Ok,
              sLayout::Create(dc, path, text.c_str(), static_cast<int32_t>(text.size()), sLayoutOptions(), &layout));
    return layout;
}

// Ink (darkness, 0..1) of a white canvas drawn in black.
double Ink(const DibCanvas& canvas, int x, int y)
{
    return (255 - GetRValue(canvas.Pixel(x, y))) / 255.0;
}

// Measured to a tolerance scaled alike, so that both flatten the same curve.
sPathMeasure Scaled(const char* svg, double scale)
{
    sPath path;
    EXPECT_EQ(eSvgPathError::Ok, ParseSvgPath(svg, std::strlen(svg), path).error);
    sPath scaled;
    for (const sPathSegment& s : path.Segments()) {
        switch (s.kind) {
        case ePathSegKind::Move: scaled.MoveTo(s.to.x * scale, s.to.y * scale); break;
        case ePathSegKind::Line: scaled.LineTo(s.to.x * scale, s.to.y * scale); break;
        case ePathSegKind::Cubic:
            scaled.CubicTo(s.c1.x * scale, s.c1.y * scale, s.c2.x * scale, s.c2.y * scale, s.to.x * scale,
                           s.to.y * scale);
            break;
        default: ADD_FAILURE() << "only moves, lines and cubics here"; break;
        }
    }
    sPathMeasure measure;
    EXPECT_TRUE(measure.Measure(scaled, sPathMeasure::DefaultTolerance * scale));
    return measure;
}

} // namespace

// The same text and path at 16 and at 128 units: the larger layout is the
// smaller one times eight (design advances, no hinting).
TEST(LayoutOutlines, A16UnitLayoutIsThe128UnitOneDividedByEight)
{
    DibCanvas canvas(64, 64);
    const char* svg = "M 20 200 C 120 40 260 40 380 190";
    const std::wstring text = L"The quick brown fox jumps";
    const auto small = Make(canvas.dc(), Scaled(svg, 1.0), text, Smooth(-16));
    const auto large = Make(canvas.dc(), Scaled(svg, 8.0), text, Smooth(-128));
    ASSERT_TRUE(small && large);
    ASSERT_EQ(small->ClusterCount(), large->ClusterCount());
    EXPECT_NEAR(small->Width(), large->Width() / 8, 0.01);
    for (std::size_t i = 0; i < small->ClusterCount(); ++i) {
        const sLayoutCluster &a = small->Cluster(i), &b = large->Cluster(i);
        EXPECT_NEAR(a.x, b.x / 8, 0.01) << i;
        EXPECT_NEAR(a.y, b.y / 8, 0.01) << i;
        EXPECT_NEAR(a.angle, b.angle, 1e-4) << i;
        EXPECT_NEAR(a.advance, b.advance / 8, 0.01) << i;
    }
}

// Each pixel's coverage is the area of the glyphs in it: the drawing at 1x
// agrees with the same layout drawn at 8x and averaged over 8 x 8 blocks,
// and each cluster's ink lies where its 8x ink lies, to a few hundredths of
// a pixel (curves flattened into chords lose up to 2 % of a round glyph's
// ink at 16 units, a hundredth of a pixel at its edges).
TEST(LayoutOutlines, PixelsAgreeWithTheLayoutDrawnEightTimesLarger)
{
    const char* svg = "M 10 60 L 190 38";
    const std::wstring text = L"Wave office";
    DibCanvas small(200, 80), large(1600, 640);
    const auto one = Make(small.dc(), Scaled(svg, 1.0), text, Smooth(-16));
    const auto eight = Make(large.dc(), Scaled(svg, 8.0), text, Smooth(-128));
    ASSERT_TRUE(one && eight);
    ASSERT_EQ(one->ClusterCount(), eight->ClusterCount());
    // Cluster by cluster, then all of them (the last round).
    for (std::size_t i = 0; i <= one->ClusterCount(); ++i) {
        const bool all = i == one->ClusterCount();
        small.Clear();
        large.Clear();
        const std::size_t first = all ? 0 : i, end = all ? one->ClusterCount() : i + 1;
        ASSERT_EQ(eLayoutResult::Ok, one->DrawClusters(small.dc(), first, end, 0.3, 0.6, RGB(0, 0, 0), false));
        ASSERT_EQ(eLayoutResult::Ok, eight->DrawClusters(large.dc(), first, end, 2.4, 4.8, RGB(0, 0, 0), false));
        double mass1 = 0, mass8 = 0, x1 = 0, y1 = 0, x8 = 0, y8 = 0, worst = 0, sumDiff = 0;
        for (int y = 0; y < 80; ++y) {
            for (int x = 0; x < 200; ++x) {
                double block = 0;
                for (int v = 0; v < 8; ++v)
                    for (int u = 0; u < 8; ++u)
                        block += Ink(large, 8 * x + u, 8 * y + v);
                block /= 64;
                const double ink = Ink(small, x, y);
                worst = std::max(worst, std::fabs(ink - block));
                sumDiff += std::fabs(ink - block);
                mass1 += ink;
                mass8 += block;
                x1 += ink * (x + 0.5);
                y1 += ink * (y + 0.5);
                x8 += block * (x + 0.5);
                y8 += block * (y + 0.5);
            }
        }
        SCOPED_TRACE(all ? std::string("all") : "cluster " + std::to_string(i));
        if (mass8 == 0) {
            EXPECT_EQ(0, mass1); // the space
            continue;
        }
        EXPECT_NEAR(mass1, mass8, mass8 * 0.025);
        if (!all) {
            EXPECT_NEAR(x1 / mass1, x8 / mass8, 0.06);
            EXPECT_NEAR(y1 / mass1, y8 / mass8, 0.06);
        }
        EXPECT_LT(worst, 0.12);
        EXPECT_LT(sumDiff / mass8, 0.08); // measured: 0.02 to 0.056
    }
}

TEST(LayoutOutlines, DrawingStaysInsideTheClipAndLeavesTheRestAsItWas)
{
    DibCanvas canvas(300, 120);
    const auto layout = Make(canvas.dc(), Line(10, 80, 290, 80), L"Clipped office text", Smooth(-40));
    ASSERT_TRUE(layout);
    HRGN clip = CreateRectRgn(50, 0, 150, 70);
    SelectClipRgn(canvas.dc(), clip);
    DeleteObject(clip);
    ASSERT_EQ(eLayoutResult::Ok, layout->Draw(canvas.dc(), 0, 0, RGB(0, 0, 0)));
    SelectClipRgn(canvas.dc(), nullptr);
    const RECT ink = canvas.InkBounds();
    EXPECT_GE(ink.left, 50);
    EXPECT_LE(ink.right, 150);
    EXPECT_LE(ink.bottom, 70);
    EXPECT_GT(canvas.CountWhere([](COLORREF p) { return p == RGB(0, 0, 0); }), 300);
}

// A glyph thousands of pixels high costs its visible part, not its cell:
// here the canvas lies inside the stem of a 4000-unit "I", all of it inked.
TEST(LayoutOutlines, AGlyphThousandsOfUnitsHighDrawsItsVisiblePart)
{
    DibCanvas canvas(64, 64);
    const auto layout = Make(canvas.dc(), Line(-400, 2000, 3000, 2000), L"I", Smooth(-4000));
    ASSERT_TRUE(layout);
    ASSERT_EQ(eLayoutResult::Ok, layout->Draw(canvas.dc(), 0, 0, RGB(0, 0, 0)));
    EXPECT_EQ(64 * 64, canvas.CountWhere([](COLORREF p) { return p == RGB(0, 0, 0); }));
}

// On a raster DC the outline region is the very pixels the drawing inked,
// its smoothed edges included (a caller repainting it leaves nothing of the
// text behind), smoothed or not, in device units wherever the DC's origin
// lies.
TEST(LayoutOutlines, TheOutlineRegionIsThePixelsDrawn)
{
    for (const bool smooth : {true, false}) {
        SCOPED_TRACE(smooth ? "smoothed" : "whole pixels");
        DibCanvas canvas(480, 480);
        LOGFONTW font = Smooth(-28);
        if (!smooth)
            font.lfQuality = NONANTIALIASED_QUALITY;
        const auto layout =
            Make(canvas.dc(), Circle(240, 240, 150), L"Gr\u00FC\u00DFe \u043C\u0438\u0440 office", font);
        ASSERT_TRUE(layout);
        SetViewportOrgEx(canvas.dc(), 9, -6, nullptr);
        ASSERT_EQ(eLayoutResult::Ok, layout->Draw(canvas.dc(), 0, 0, RGB(0, 0, 0)));
        HRGN region = nullptr;
        ASSERT_EQ(eLayoutResult::Ok, layout->Region(canvas.dc(), 0, 0, true, &region));
        SetViewportOrgEx(canvas.dc(), 0, 0, nullptr);
        int ink = 0, inkOutside = 0, blankInside = 0, grey = 0;
        for (int y = 0; y < 480; ++y) {
            for (int x = 0; x < 480; ++x) {
                const COLORREF p = canvas.Pixel(x, y);
                const bool inked = p != RGB(255, 255, 255), in = PtInRegion(region, x, y) != 0;
                ink += inked;
                grey += inked && p != RGB(0, 0, 0);
                inkOutside += inked && !in;
                blankInside += in && !inked;
            }
        }
        DeleteObject(region);
        ASSERT_GT(ink, 1000);
        EXPECT_EQ(smooth, grey > ink / 10) << grey << " grey of " << ink;
        EXPECT_EQ(0, inkOutside) << "of " << ink;
        EXPECT_EQ(0, blankInside);
    }
}

// Clusters' coverage is kept process-wide: a redraw, and a new layout of the
// same text, blend what is kept, and the pixels are those of a layout
// rasterised with nothing kept, moved by whole units or not, after a first
// draw that the clip cut.
TEST(LayoutOutlines, PixelsFromKeptCoverageAreTheFreshPixels)
{
    const std::wstring text = L"kept coverage \u043C\u0438\u0440";
    auto fresh = [&](HDC dc) { return Make(dc, Circle(200, 200, 120), text, Smooth(-22)); };
    DibCanvas a(400, 400), b(400, 400);
    const auto layout = fresh(a.dc());
    ASSERT_TRUE(layout);
    HRGN half = CreateRectRgn(0, 0, 200, 400);
    SelectClipRgn(a.dc(), half);
    DeleteObject(half);
    ASSERT_EQ(eLayoutResult::Ok, layout->Draw(a.dc(), 0, 0, RGB(0, 0, 0)));
    SelectClipRgn(a.dc(), nullptr);
    for (const double d : {0.0, 7.0, 2.5}) {
        SCOPED_TRACE(d);
        a.Clear();
        b.Clear();
        ASSERT_EQ(eLayoutResult::Ok, layout->Draw(a.dc(), d, -d, RGB(0, 0, 0)));
        const std::size_t kept = ClusterInkCacheBytes();
        ASSERT_EQ(eLayoutResult::Ok, layout->Draw(a.dc(), d, -d, RGB(0, 0, 0)));
        EXPECT_EQ(kept, ClusterInkCacheBytes()) << "a redraw rasterises nothing new";
        a.Clear();
        ASSERT_EQ(eLayoutResult::Ok, fresh(a.dc())->Draw(a.dc(), d, -d, RGB(0, 0, 0)));
        ForgetClusterInks();
        ASSERT_EQ(eLayoutResult::Ok, fresh(b.dc())->Draw(b.dc(), d, -d, RGB(0, 0, 0)));
        EXPECT_GT(a.CountWhere([](COLORREF p) { return p != RGB(255, 255, 255); }), 1000);
        EXPECT_EQ(0, a.DifferentPixels(b));
    }
}

// The same drawing on a bitmap whose rows lie bottom up, and through the
// platform's AlphaBlend (a clip of two rectangles, which is not written
// directly): each pixel within one level of the top-down bitmap's.
TEST(LayoutOutlines, EveryWayOfCompositingGivesTheSamePixels)
{
    DibCanvas topDown(240, 120);
    const auto layout = Make(topDown.dc(), Line(10, 80, 230, 60), L"Blend \u00E9t\u00E9 office", Smooth(-30));
    ASSERT_TRUE(layout);
    ASSERT_EQ(eLayoutResult::Ok, layout->Draw(topDown.dc(), 0.25, 0, RGB(20, 90, 200)));

    HDC bottomUp = CreateCompatibleDC(nullptr);
    BITMAPINFO info = {};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = 240;
    info.bmiHeader.biHeight = 120; // rows bottom up
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    void* bits = nullptr;
    HBITMAP bitmap = CreateDIBSection(bottomUp, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    HGDIOBJ previous = SelectObject(bottomUp, bitmap);
    PatBlt(bottomUp, 0, 0, 240, 120, WHITENESS);
    ASSERT_EQ(eLayoutResult::Ok, layout->Draw(bottomUp, 0.25, 0, RGB(20, 90, 200)));

    DibCanvas blended(240, 120);
    ClipToTwoRectangles(blended.dc(), RECT{0, 0, 120, 120}, RECT{120, 0, 240, 119});
    ASSERT_EQ(eLayoutResult::Ok, layout->Draw(blended.dc(), 0.25, 0, RGB(20, 90, 200)));

    GdiFlush();
    int inked = 0, worst = 0;
    for (int y = 0; y < 119; ++y) {
        for (int x = 0; x < 240; ++x) {
            const COLORREF p = topDown.Pixel(x, y);
            const uint32_t up = static_cast<const uint32_t*>(bits)[(119 - y) * 240 + x];
            const COLORREF q = RGB((up >> 16) & 0xFF, (up >> 8) & 0xFF, up & 0xFF), r = blended.Pixel(x, y);
            inked += p != RGB(255, 255, 255);
            for (const COLORREF other : {q, r}) {
                worst =
                    std::max({worst, std::abs(GetRValue(p) - GetRValue(other)),
                              std::abs(GetGValue(p) - GetGValue(other)), std::abs(GetBValue(p) - GetBValue(other))});
            }
        }
    }
    SelectObject(bottomUp, previous);
    DeleteObject(bitmap);
    DeleteDC(bottomUp);
    EXPECT_GT(inked, 500);
    EXPECT_LE(worst, 1);
}

// Drawn at ever new angles, the kept coverage stays within its bound.
TEST(LayoutOutlines, KeptCoverageStaysWithinItsBound)
{
    DibCanvas canvas(600, 600);
    for (int k = 0; k < 60; ++k) {
        const auto layout = Make(canvas.dc(), Circle(300, 300, 100 + 3 * k), L"Many angles, one bound", Smooth(-100));
        ASSERT_TRUE(layout);
        ASSERT_EQ(eLayoutResult::Ok, layout->Draw(canvas.dc(), 0, 0, RGB(0, 0, 0)));
    }
    EXPECT_GT(ClusterInkCacheBytes(), MaxClusterInkBytes / 2);
    EXPECT_LE(ClusterInkCacheBytes(), MaxClusterInkBytes);
}

TEST(LayoutOutlines, TheCacheHoldsEachGlyphOnceWithinItsBound)
{
    DibCanvas canvas(480, 480);
    LOGFONTW font = Smooth(-24);
    std::wstring text;
    for (wchar_t c = L'!'; c < L'~'; ++c)
        text += c;
    const std::size_t before = GlyphOutlineCacheBytes();
    const auto first = Make(canvas.dc(), Circle(240, 240, 200), text, font);
    ASSERT_EQ(eLayoutResult::Ok, first->Draw(canvas.dc(), 0, 0, RGB(0, 0, 0)));
    const std::size_t once = GlyphOutlineCacheBytes();
    // Another size, another place, another layout: the same outlines.
    const auto second = Make(canvas.dc(), Circle(200, 260, 120), text, Smooth(-11));
    ASSERT_EQ(eLayoutResult::Ok, second->Draw(canvas.dc(), 0, 0, RGB(0, 0, 0)));
    EXPECT_EQ(once, GlyphOutlineCacheBytes());
    EXPECT_GE(once, before);
    EXPECT_LE(GlyphOutlineCacheBytes(), MaxGlyphOutlineBytes);
}
