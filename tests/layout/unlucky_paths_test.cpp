// Layouts on unlucky paths and at unlucky places: a path ending in a lone
// move or in segments of no length, an anchor exactly where one subpath ends
// and the next begins, a zigzag no label can lie on, and regions of many
// clusters.
#include "layout/layout.h"
#include "layout/outline_draw.h"
#include "geometry/round.h"
#include "test_paths.h"
#include "support/dib_canvas.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace {

class UnluckyPaths : public ::testing::Test {
protected:
    eLayoutResult Lay(const sPathMeasure& path, const std::wstring& text, const sLayoutOptions& options,
                      std::unique_ptr<sLayout>* out, LONG height = -24)
    {
        ScopedFontW font(canvas.dc(), ScopedFontW::Describe(L"DejaVu Sans", height));
        return sLayout::Create(canvas.dc(), path, text.c_str(), static_cast<int32_t>(text.size()), options, out);
    }
    DibCanvas canvas{480, 480};
};

// Overflow's extension goes on along the direction of the last segment with
// length, from the end of the last segment that draws: never along a lone
// move's jump, never +x for a segment of no length.
TEST_F(UnluckyPaths, ExtensionFollowsTheLastDrawnDirection)
{
    const struct {
        const char* svg;
        double endX, endY, tx, ty; // the end and its direction, y down
    } cases[] = {
        {"M100 40 V140 V140", 100, 140, 0, 1},
        {"M100 40 V140 Q100 140 100 140", 100, 140, 0, 1},
        {"M40 100 H140 M400 400", 140, 100, 1, 0},
        {"M100 40 V140 M400 400 M7 7", 100, 140, 0, 1},
    };
    for (const auto& c : cases) {
        const sPathMeasure path = FromSvg(c.svg);
        sLayoutOptions o;
        o.overflow = eOverflow::Extend;
        std::unique_ptr<sLayout> layout;
        ASSERT_EQ(eLayoutResult::Ok, Lay(path, L"A label longer than its path", o, &layout)) << c.svg;
        ASSERT_EQ(eOverflow::Extend, layout->Overflowed()) << c.svg;
        const sLayoutCluster& last = layout->Cluster(layout->ClusterCount() - 1);
        ASSERT_TRUE(last.placed) << c.svg;
        // The centre lies on the end's tangent, as far beyond the end as its distance is beyond the length.
        const double ax = std::cos(last.angle), ay = -std::sin(last.angle);
        const double cx = last.x + last.advance * 0.5 * ax, cy = last.y + last.advance * 0.5 * ay;
        const double beyond = last.distance - path.Length();
        EXPECT_NEAR(cx, c.endX + beyond * c.tx, 1e-6) << c.svg;
        EXPECT_NEAR(cy, c.endY + beyond * c.ty, 1e-6) << c.svg;
    }
}

// A start offset exactly where one subpath ends and the next begins lies on
// the next, for placing and for fit's length alike.
TEST_F(UnluckyPaths, AnAnchorWhereSubpathsMeetLiesOnTheLaterOne)
{
    // A rectangle 600 long, then a circle of radius 60: the text runs round the circle.
    const sPathMeasure shapes = FromSvg("M20 20 H220 V120 H20 Z M360 240 A60 60 0 0 1 240 240 A60 60 0 0 1 360 240 Z");
    // An open line 200 long, then the same circle: all of a text as long as the circle wraps round it.
    const sPathMeasure lineThenCircle = FromSvg("M20 20 H220 M360 240 A60 60 0 0 1 240 240 A60 60 0 0 1 360 240 Z");
    for (const sPathMeasure* path : {&shapes, &lineThenCircle}) {
        const sSubpathInfo& circle = path->Subpath(1);
        sLayoutOptions o;
        o.startOffset = circle.start;
        std::unique_ptr<sLayout> layout;
        ASSERT_EQ(eLayoutResult::Ok, Lay(*path, L"Round the circle we go, all of us", o, &layout, -16));
        EXPECT_EQ(layout->ClusterCount(), layout->PlacedCount());
        for (std::size_t k = 0; k < layout->ClusterCount(); ++k) {
            const sLayoutCluster& c = layout->Cluster(k);
            const double ax = std::cos(c.angle), ay = -std::sin(c.angle);
            EXPECT_NEAR(std::hypot(c.x + c.advance * 0.5 * ax - 300, c.y + c.advance * 0.5 * ay - 240), 60, 1e-6) << k;
        }
    }
    // Fit to the subpath the anchor lies on: at 300, the second line (500 long).
    const sPathMeasure lines = FromSvg("M20 20 H320 M20 60 H520");
    sLayoutOptions fit;
    fit.fit = eFit::Spacing;
    fit.startOffset = 300;
    std::unique_ptr<sLayout> fitted;
    ASSERT_EQ(eLayoutResult::Ok, Lay(lines, L"Fit me", fit, &fitted));
    EXPECT_NEAR(fitted->Width(), 500, 1e-6);
}

// A zigzag of sharp corners, then a straight: a label under a 1 degree
// limit moves to the straight, the nearest place it keeps the limit; one
// too long for the straight is refused. Along the path itself (judged
// without placing the text) and along its parallel curve (placed at each
// try) alike.
TEST_F(UnluckyPaths, AZigzagMovesALabelToItsStraightOrRefusesIt)
{
    sPath zigzag;
    zigzag.MoveTo(0, 100);
    for (int k = 1; k <= 40; ++k)
        zigzag.LineTo(k * 10.0, k % 2 ? 90 : 100);
    zigzag.LineTo(700, 100);
    const sPathMeasure path = Measure(zigzag);
    const double straight = path.Length() - 300;
    for (const double offset : {0.0, 5.0}) {
        sLayoutOptions o;
        o.bendLimitDeg = 1;
        o.offset = offset;
        o.rangeStart = 0;
        o.rangeEnd = path.Length();
        std::unique_ptr<sLayout> layout;
        ASSERT_EQ(eLayoutResult::Ok, Lay(path, L"Straight on", o, &layout)) << offset;
        EXPECT_LE(layout->LargestBend(), 1.0) << offset;
        // Offset, the first cluster may lie in the last corner's loop, as it does at startOffset.
        EXPECT_GE(layout->PlacedCount() + (offset > 0 ? 1 : 0), layout->ClusterCount()) << offset;
        EXPECT_GT(layout->Anchor(), straight - 20) << offset;
        EXPECT_LT(layout->Anchor(), straight + 20) << offset;
        // A unit nearer, the first cluster meets the last corner.
        sLayoutOptions nearer = o;
        nearer.startOffset = layout->Anchor() - 1;
        nearer.rangeStart = nearer.rangeEnd = 0;
        EXPECT_EQ(eLayoutResult::BendLimit, Lay(path, L"Straight on", nearer, &layout)) << offset;

        EXPECT_EQ(eLayoutResult::BendLimit, Lay(path, std::wstring(100, L'z'), o, &layout)) << offset;
    }
}

// Pixels in a region.
long long Area(HRGN region)
{
    const DWORD bytes = GetRegionData(region, 0, nullptr);
    std::vector<char> data(bytes);
    auto* rgn = reinterpret_cast<RGNDATA*>(data.data());
    if (GetRegionData(region, bytes, rgn) != bytes)
        return -1;
    const RECT* r = reinterpret_cast<const RECT*>(rgn->Buffer);
    long long area = 0;
    for (DWORD i = 0; i < rgn->rdh.nCount; ++i)
        area += static_cast<long long>(r[i].right - r[i].left) * (r[i].bottom - r[i].top);
    return area;
}

// The cells region of a layout of thousands of clusters, overlapping round a
// circle, is the platform's own union of its cells, one after another; the
// platform's region of all the cells at once differs from it only where
// cells touch (which of two touching polygons takes an edge pixel).
TEST_F(UnluckyPaths, TheCellsRegionOfManyClustersIsThePlatformsOwnUnion)
{
    std::wstring text;
    for (int k = 0; k < 150; ++k)
        text += L"Round and round ";
    const sPathMeasure circle = Circle(240, 240, 100);
    std::unique_ptr<sLayout> layout;
    ASSERT_EQ(eLayoutResult::Ok, Lay(circle, text, sLayoutOptions(), &layout, -12));
    ASSERT_EQ(layout->ClusterCount(), layout->PlacedCount());
    std::vector<POINT> points;
    std::vector<INT> counts;
    HRGN oneByOne = CreateRectRgn(0, 0, 0, 0);
    for (std::size_t i = 0; i < layout->ClusterCount(); ++i) {
        POINT quad[4];
        for (int k = 0; k < 4; ++k)
            quad[k] = {RoundToInt(layout->Cell(i).corner[k].x), RoundToInt(layout->Cell(i).corner[k].y)};
        HRGN cell = CreatePolygonRgn(quad, 4, WINDING);
        CombineRgn(oneByOne, oneByOne, cell, RGN_OR);
        DeleteObject(cell);
        points.insert(points.end(), quad, quad + 4);
        counts.push_back(4);
    }
    HRGN atOnce = CreatePolyPolygonRgn(points.data(), counts.data(), static_cast<int>(counts.size()), WINDING);
    HRGN region = nullptr;
    ASSERT_EQ(eLayoutResult::Ok, layout->Region(canvas.dc(), 0, 0, false, &region));
    EXPECT_TRUE(EqualRgn(region, oneByOne));
    HRGN differ = CreateRectRgn(0, 0, 0, 0);
    CombineRgn(differ, region, atOnce, RGN_XOR);
    EXPECT_LT(Area(differ), Area(atOnce) / 100);
    DeleteObject(differ);
    DeleteObject(region);
    DeleteObject(oneByOne);
    DeleteObject(atOnce);
}

// Where nothing is drawn from coverage (a metafile), the outline region of a
// layout is the platform's own union of its glyphs, each glyph's flattened
// contours made a region by the platform and united one after another: round
// a circle many times over itself, along a curve, and moved by a fraction of
// a unit.
TEST_F(UnluckyPaths, TheOutlineRegionIsThePlatformsOwnUnionOfItsGlyphs)
{
    std::wstring round;
    for (int k = 0; k < 60; ++k)
        round += L"Round and round ";
    const struct {
        const char* name;
        sPathMeasure path;
        std::wstring text;
        LONG height;
        double dx, dy;
    } cases[] = {
        {"round a circle", Circle(240, 240, 100), round, -12, 0, 0},
        {"along a curve", FromSvg("M40 400 C 120 40 360 40 440 400"), L"Gr\u00FC\u00DFe \u043C\u0438\u0440 office", -28,
         0, 0},
        {"moved by a fraction", Line(20, 240, 460, 200), L"Quarter past eight", -20, 0.3, -0.7},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::unique_ptr<sLayout> layout;
        ASSERT_EQ(eLayoutResult::Ok, Lay(c.path, c.text, sLayoutOptions(), &layout, c.height));
        HRGN oneByOne = CreateRectRgn(0, 0, 0, 0);
        int glyphs = 0;
        ASSERT_TRUE(layout->ForEachPlacedGlyph(c.dx, c.dy, [&](const sGlyphOutline& o, const sGlyphMap& map) {
            std::vector<double> xy;
            std::vector<int> counts;
            FlattenOutline(o, map, 0.25, !o.clockwise, &xy, &counts);
            std::vector<POINT> points;
            for (std::size_t k = 0; k < xy.size(); k += 2) // pixel centres
                points.push_back({std::lround(xy[k] - 0.5), std::lround(xy[k + 1] - 0.5)});
            HRGN glyph = CreatePolyPolygonRgn(points.data(), counts.data(), static_cast<int>(counts.size()), WINDING);
            CombineRgn(oneByOne, oneByOne, glyph, RGN_OR);
            DeleteObject(glyph);
            ++glyphs;
        }));
        EXPECT_GT(glyphs, 10);
        HDC meta = CreateEnhMetaFileW(canvas.dc(), nullptr, nullptr, nullptr);
        ASSERT_NE(meta, nullptr);
        HRGN region = nullptr;
        EXPECT_EQ(eLayoutResult::Ok, layout->Region(meta, c.dx, c.dy, true, &region));
        DeleteEnhMetaFile(CloseEnhMetaFile(meta));
        RECT box;
        EXPECT_EQ(COMPLEXREGION, GetRgnBox(region, &box));
        EXPECT_TRUE(EqualRgn(region, oneByOne));
        DeleteObject(region);
        DeleteObject(oneByOne);
    }
}

// Outlines of spaces are no ink: an empty region, and success. A region GDI
// refuses is a failure, never an empty region in its place: with one handle
// slot left, enough for an empty region but not for a cluster's and the
// union's, cells and outlines of ink answer a failure and spaces still an
// empty region.
TEST_F(UnluckyPaths, NoInkIsAnEmptyRegionAndARefusedRegionAFailure)
{
    const sPathMeasure circle = Circle(240, 240, 100);
    std::unique_ptr<sLayout> spaces, ink;
    ASSERT_EQ(eLayoutResult::Ok, Lay(circle, L"     ", sLayoutOptions(), &spaces));
    ASSERT_EQ(eLayoutResult::Ok, Lay(circle, L"ink all round", sLayoutOptions(), &ink));
    HRGN region = nullptr;
    ASSERT_EQ(eLayoutResult::Ok, spaces->Region(canvas.dc(), 0, 0, true, &region));
    RECT box;
    EXPECT_EQ(NULLREGION, GetRgnBox(region, &box));
    DeleteObject(region);
    for (const bool outlines : {false, true}) {
        region = nullptr;
        ASSERT_EQ(eLayoutResult::Ok, ink->Region(canvas.dc(), 0, 0, outlines, &region)); // outlines read
        EXPECT_EQ(COMPLEXREGION, GetRgnBox(region, &box));
        DeleteObject(region);
    }

    std::vector<HRGN> hoard;
    while (HRGN r = CreateRectRgn(0, 0, 1, 1))
        hoard.push_back(r);
    ASSERT_GT(hoard.size(), 1000u);
    DeleteObject(hoard.back());
    hoard.pop_back();
    const HRGN untouched = reinterpret_cast<HRGN>(static_cast<INT_PTR>(0x5EED));
    HRGN cells = untouched, outlines = untouched, none = nullptr;
    const eLayoutResult cellsResult = ink->Region(canvas.dc(), 0, 0, false, &cells);
    const eLayoutResult outlinesResult = ink->Region(canvas.dc(), 0, 0, true, &outlines);
    const eLayoutResult noneResult = spaces->Region(canvas.dc(), 0, 0, true, &none);
    const int noneKind = none ? GetRgnBox(none, &box) : ERROR;
    DeleteObject(none);
    for (HRGN r : hoard)
        DeleteObject(r);
    EXPECT_EQ(eLayoutResult::PlatformFailed, cellsResult);
    EXPECT_EQ(untouched, cells);
    EXPECT_EQ(eLayoutResult::PlatformFailed, outlinesResult);
    EXPECT_EQ(untouched, outlines);
    EXPECT_EQ(eLayoutResult::Ok, noneResult);
    EXPECT_EQ(NULLREGION, noneKind);
}

// Through GDI (here on a metafile) each cluster's outline comes from the
// DC's path: a path of no points is a space, a path GDI makes no region of
// is a failure. With the region slots taken after the first outline, the
// drawing answers a failure instead of outlining only what it could.
TEST_F(UnluckyPaths, AnOutlineGdiRefusesIsAFailureNotASpace)
{
    std::unique_ptr<sLayout> layout;
    ASSERT_EQ(eLayoutResult::Ok, Lay(Line(20, 240, 460, 240), L"abc def", sLayoutOptions(), &layout));
    for (const bool hoarding : {false, true}) {
        SCOPED_TRACE(hoarding ? "slots taken after the first outline" : "slots to spare");
        HDC meta = CreateEnhMetaFileW(canvas.dc(), nullptr, nullptr, nullptr);
        ASSERT_TRUE(meta);
        std::vector<HRGN> hoard;
        int outlines = 0;
        const eLayoutResult result = layout->DrawOnce(meta, RGB(0, 0, 0), false, true, [&](HRGN region) {
            DeleteObject(region);
            if (++outlines == 1 && hoarding) {
                while (HRGN h = CreateRectRgn(0, 0, 1, 1))
                    hoard.push_back(h);
            }
            return true;
        });
        for (HRGN h : hoard)
            DeleteObject(h);
        DeleteEnhMetaFile(CloseEnhMetaFile(meta));
        EXPECT_EQ(hoarding ? eLayoutResult::PlatformFailed : eLayoutResult::Ok, result);
        EXPECT_EQ(hoarding ? 1 : 6, outlines); // the space has none
    }
}

} // namespace
