// Layouts: where the clusters go on a path, what the queries answer, and that
// the pixels drawn agree with both.
#include "layout/layout.h"
#include "test_paths.h"
#include "cell_ink.h"
#include "support/dib_canvas.h"
#include "support/gdi_slots.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <cwchar>
#include <functional>
#include <string>
#include <thread>
#include <vector>

namespace {

// Lays text out along paths and checks the result against geometry worked out in the tests, or
// against a second drawing of the same text. A layout is created from a DC, a measured path and
// options, and is then queried, drawn or turned into a region without being altered. A cluster's x
// and y are the start of its baseline and its distance is that of its middle, so checks on curves
// first step half an advance along the direction (cos, -sin) of its angle. That minus is there
// because y grows downwards. Pixel checks are paired with a minimum ink count, so that a blank
// canvas cannot pass for agreement.
constexpr double Pi = 3.14159265358979323846;

// The tests pass negative heights, which in a LOGFONT ask for a character height and not a cell
// height: -24 means 24 units to the em.
LOGFONTW Font(LONG height)
{
    return ScopedFontW::Describe(L"DejaVu Sans", height);
}

// Google Test builds a new fixture for each test, so a mapping mode, open path or pixels left on
// the canvas by one test do not reach the next.
class Layouts : public ::testing::Test {
protected:
    // Uses EXPECT because an ASSERT returns without a value, which does not compile in a function
    // that returns a pointer. The pointer may therefore come back null, and callers assert it
    // before they use it.
    std::unique_ptr<sLayout> Make(const sPathMeasure& path, const std::wstring& text,
                                  const sLayoutOptions& options = sLayoutOptions(), LONG height = -24)
    {
        // The font is selected for the creation only. Draws later in a test run after this object
        // is gone, so the layout itself has to know its font.
        ScopedFontW font(canvas.dc(), Font(height));
        std::unique_ptr<sLayout> layout;
        EXPECT_EQ(eLayoutResult::Ok, sLayout::Create(canvas.dc(), path, text.c_str(), static_cast<int32_t>(text.size()),
                                                     options, &layout));
        return layout;
    }

    static sPathPoint Centre(const sLayoutCell& cell)
    {
        // Corners 0 and 2 are diagonally opposite, so their midpoint is the centre however the
        // cell is turned: (0, 0) and (10, 20) give (5, 10).
        return {(cell.corner[0].x + cell.corner[2].x) * 0.5, (cell.corner[0].y + cell.corner[2].y) * 0.5};
    }

    // Both the DC that layouts are measured on and the surface they are drawn to. The largest
    // circle used with it, radius 170 about (240, 240), spans 70 to 410 and leaves room for the
    // glyphs outside the curve.
    DibCanvas canvas{480, 480};
};

TEST_F(Layouts, OnAHorizontalLineClustersFollowOneAnotherOnTheBaseline)
{
    const struct {
        const char* name;
        eLayoutAlign align;
        double firstX; // where the first cluster begins, given the width w
        double widthShare;
    } cases[] = {
        {"start", eLayoutAlign::Start, 220.0, 0.0},
        {"centre", eLayoutAlign::Centre, 220.0, 0.5},
        {"end", eLayoutAlign::End, 220.0, 1.0},
    };
    const sPathMeasure path = Line(20, 100, 460, 100);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        sLayoutOptions options;
        // The path starts at x = 20, so an offset of 200 puts the anchor at x = 220, the firstX of
        // all three cases.
        options.startOffset = 200;
        options.align = c.align;
        options.letterSpacing = 3;
        const auto layout = Make(path, L"Wave office", options);
        ASSERT_TRUE(layout);
        // The exact count is left open, since a font may join the "ffi" of "office" into one
        // cluster.
        ASSERT_GT(layout->ClusterCount(), 5u);
        // Alignment moves the text back from the anchor by a share of its width. For a width of
        // 100 the first cluster begins at 220, 170 or 120.
        double pen = c.firstX - c.widthShare * layout->Width();
        double advances = 0.0;
        for (std::size_t i = 0; i < layout->ClusterCount(); ++i) {
            const sLayoutCluster& k = layout->Cluster(i);
            EXPECT_TRUE(k.placed);
            EXPECT_NEAR(pen, k.x, 1e-9);
            EXPECT_NEAR(100.0, k.y, 1e-9);
            EXPECT_NEAR(0.0, k.angle, 1e-12);
            // Distance runs along the path from its start to the cluster's middle, hence the 20
            // taken off: a cluster at 220 with an advance of 10 has distance 205.
            EXPECT_NEAR(pen + k.advance * 0.5 - 20.0, k.distance, 1e-9);
            pen += k.advance + 3.0;
            advances += k.advance;
        }
        // Spacing counts only between clusters, so the width holds one gap fewer than there are
        // clusters and none after the last. Centre and end alignment depend on this.
        EXPECT_NEAR(advances + 3.0 * (layout->ClusterCount() - 1), layout->Width(), 1e-9);
    }
}

TEST_F(Layouts, TheChosenLineOfTheCellLiesOnThePath)
{
    const sPathMeasure path = Line(20, 200, 460, 200);
    // The cell is the font's design cell: its metrics at 2048 units to the
    // em, scaled to 24, each within a unit of the hinted ones at 24.
    TEXTMETRICW design, hinted;
    {
        ScopedFontW font(canvas.dc(), Font(-2048));
        GetTextMetricsW(canvas.dc(), &design);
        // Selected over the first font, so the second reading is at 24 units. TEXTMETRIC holds
        // whole numbers, which is why the two readings can only be compared to within a unit.
        ScopedFontW small(canvas.dc(), Font(-24));
        GetTextMetricsW(canvas.dc(), &hinted);
    }
    struct {
        // Doubles, because the scaled metrics have fractions which the 1e-9 comparisons below must
        // keep.
        double tmAscent, tmDescent;
    } const metrics = {design.tmAscent * 24.0 / 2048, design.tmDescent * 24.0 / 2048};
    EXPECT_NEAR(hinted.tmAscent, metrics.tmAscent, 1.0);
    EXPECT_NEAR(hinted.tmDescent, metrics.tmDescent, 1.0);
    const struct {
        // The line of the cell that is laid on the path at y = 200. With an ascent of 22 and a
        // descent of 6 the baseline would fall at 200 for Baseline, 222 for Top, 194 for Bottom
        // and 208 for Centre.
        eLayoutLine line;
        double baselineY;
    } cases[] = {
        {eLayoutLine::Baseline, 200.0},
        {eLayoutLine::Top, 200.0 + metrics.tmAscent},
        {eLayoutLine::Bottom, 200.0 - metrics.tmDescent},
        {eLayoutLine::Centre, 200.0 + (metrics.tmAscent - metrics.tmDescent) * 0.5},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.line));
        sLayoutOptions options;
        options.line = c.line;
        const auto layout = Make(path, L"Hx", options);
        ASSERT_TRUE(layout);
        EXPECT_NEAR(c.baselineY, layout->Cluster(0).y, 1e-9);
        // Corner 0 is on the cell's top edge and corner 3 on its bottom edge, so together they
        // check the cell's full height about the baseline.
        const sLayoutCell cell = layout->Cell(0);
        EXPECT_NEAR(c.baselineY - metrics.tmAscent, cell.corner[0].y, 1e-9);
        EXPECT_NEAR(c.baselineY + metrics.tmDescent, cell.corner[3].y, 1e-9);
    }
}

TEST_F(Layouts, OnACircleEachClusterCentreSitsOnTheCurveTurnedAlongIt)
{
    const sPathMeasure path = Circle(240, 240, 150);
    const auto layout = Make(path, L"Around the circle, gr\u00FC\u00DFe");
    ASSERT_TRUE(layout);
    for (std::size_t i = 0; i < layout->ClusterCount(); ++i) {
        const sLayoutCluster& k = layout->Cluster(i);
        ASSERT_TRUE(k.placed);
        const double ax = std::cos(k.angle), ay = -std::sin(k.angle);
        // Only the middle of the baseline touches the circle; its start lies slightly outside.
        // With an advance of 20 the start is sqrt(150² + 10²), about 150.33, from the centre, so
        // testing k.x and k.y directly would fail.
        const double mx = k.x + ax * k.advance * 0.5, my = k.y + ay * k.advance * 0.5;
        EXPECT_NEAR(150.0, std::hypot(mx - 240, my - 240), 1e-6) << i;
        // Clockwise on the screen: the baseline is perpendicular to the radius.
        EXPECT_NEAR(0.0, (mx - 240) * ax + (my - 240) * ay, 1e-6) << i;
        // The stored distance must lead back to the same point on the path, which ties the
        // cluster's position to its distance.
        const sPathSample s = path.At(k.distance);
        EXPECT_NEAR(s.x, mx, 1e-6);
        EXPECT_NEAR(s.y, my, 1e-6);
    }
}

TEST_F(Layouts, OffAnOpenPathClustersAreNotPlacedAndRoundAClosedOneTheyWrap)
{
    sLayoutOptions options;
    options.startOffset = -30; // the first clusters start before the path
    const auto open = Make(Line(100, 100, 200, 100), L"abcdefghijklmnop", options);
    ASSERT_TRUE(open);
    int placed = 0;
    for (std::size_t i = 0; i < open->ClusterCount(); ++i) {
        const sLayoutCluster& k = open->Cluster(i);
        // A cluster is placed exactly when its middle lies on the path, both ends included. One
        // starting at -30 with an advance of 14 has its middle at -23 and is left out, though it
        // still counts as a cluster.
        EXPECT_EQ(k.distance >= 0.0 && k.distance <= 100.0, k.placed) << i;
        placed += k.placed;
    }
    // Both outcomes must occur, or the comparison in the loop would have tested only one side of
    // the rule.
    EXPECT_GT(placed, 0);
    EXPECT_LT(placed, static_cast<int>(open->ClusterCount()));

    // The circumference is about 251 units, so the offset of -30 comes round to about 221 and no
    // cluster is dropped.
    const sPathMeasure circle = Circle(240, 240, 40);
    const auto wrapped = Make(circle, L"abcdefghijklmnopqrstuvwxyz", options);
    ASSERT_TRUE(wrapped);
    for (std::size_t i = 0; i < wrapped->ClusterCount(); ++i) {
        const sLayoutCluster& k = wrapped->Cluster(i);
        EXPECT_TRUE(k.placed) << i;
        const double ax = std::cos(k.angle), ay = -std::sin(k.angle);
        EXPECT_NEAR(40.0, std::hypot(k.x + ax * k.advance * 0.5 - 240, k.y + ay * k.advance * 0.5 - 240), 1e-6);
    }
}

TEST_F(Layouts, UprightAndRotatedClustersKeepTheirAngle)
{
    const sPathMeasure path = Circle(240, 240, 120);
    const struct {
        bool upright;
        double rotation;
    } cases[] = {{true, 0.0}, {true, 30.0}, {false, 90.0}};
    // Gives the path's own angle for each cluster, to which the case that is not upright adds its
    // rotation.
    const auto plain = Make(path, L"upright");
    ASSERT_TRUE(plain);
    for (const auto& c : cases) {
        sLayoutOptions options;
        options.upright = c.upright;
        options.rotationDeg = c.rotation;
        const auto layout = Make(path, L"upright", options);
        ASSERT_TRUE(layout);
        for (std::size_t i = 0; i < layout->ClusterCount(); ++i) {
            // Upright discards the path's angle but keeps the rotation, so 30 degrees gives about
            // 0.5236 for each cluster. The sum is compared as it stands: an angle brought back
            // into a range of one turn would not match once the sum left that range.
            const double expected = (c.upright ? 0.0 : plain->Cluster(i).angle) + c.rotation * Pi / 180.0;
            EXPECT_NEAR(expected, layout->Cluster(i).angle, 1e-12);
        }
    }
}

TEST_F(Layouts, LetterSpacingGoesBetweenClustersButNotInsideAJoinedRun)
{
    const sPathMeasure path = Line(0, 100, 470, 100);
    // A joined Arabic word, a space and two Latin letters, so that one text has pairs which must
    // take spacing and pairs which must not.
    const std::wstring arabic = L"\u0633\u0644\u0627\u0645 ab";
    sLayoutOptions spaced;
    spaced.letterSpacing = 10;
    const auto tight = Make(path, arabic), loose = Make(path, arabic, spaced);
    ASSERT_TRUE(tight && loose);
    ASSERT_EQ(tight->ClusterCount(), loose->ClusterCount());
    int gaps = 0;
    for (std::size_t i = 0; i + 1 < loose->ClusterCount(); ++i) {
        // Subtracting the tight step from the loose one cancels the advances and leaves the
        // spacing alone: steps of 12 and 22 give 10, while a join gives 0. Nothing in between is
        // accepted.
        const double grown =
            (loose->Cluster(i + 1).x - loose->Cluster(i).x) - (tight->Cluster(i + 1).x - tight->Cluster(i).x);
        EXPECT_TRUE(std::fabs(grown) < 1e-9 || std::fabs(grown - 10.0) < 1e-9) << i;
        gaps += std::fabs(grown - 10.0) < 1e-9;
    }
    // "ab", the space and the joined word's two ends take spacing; the joins do not.
    EXPECT_GE(gaps, 3);
    // There are ClusterCount() - 1 neighbouring pairs, so staying below that proves at least one
    // join was left unspaced.
    EXPECT_LT(gaps, static_cast<int>(loose->ClusterCount()) - 1);
}

TEST_F(Layouts, HitTestingFindsEachCellAtItsCentreAndNothingJustOutside)
{
    const sPathMeasure path = Circle(240, 240, 150);
    const auto layout = Make(path, L"Hit me, \u0645\u0631\u062D\u0628\u0627!");
    ASSERT_TRUE(layout);
    for (std::size_t i = 0; i < layout->ClusterCount(); ++i) {
        const sLayoutCell cell = layout->Cell(i);
        const sPathPoint c = Centre(cell);
        EXPECT_EQ(static_cast<int>(i), layout->HitTest(c.x, c.y));
        // Beyond the cell's top edge and beyond its bottom edge, by one unit.
        const double ux = cell.corner[0].x - cell.corner[3].x, uy = cell.corner[0].y - cell.corner[3].y;
        const double h = std::hypot(ux, uy);
        // From the centre, half the cell's height reaches its edge and one unit more leaves it: 15
        // units for a cell 28 high. Dividing by h makes the step a true length at whatever angle
        // the cell has.
        const double reach = h * 0.5 + 1.0;
        EXPECT_EQ(-1, layout->HitTest(c.x + ux / h * reach, c.y + uy / h * reach));
        EXPECT_EQ(-1, layout->HitTest(c.x - ux / h * reach, c.y - uy / h * reach));
    }
    // The circle's centre is 150 units from the curve, well beyond the height of a cell, so it
    // belongs to no cluster.
    EXPECT_EQ(-1, layout->HitTest(240, 240));
}

// Every ink pixel lies in some cluster's cell grown by how far its glyphs'
// black boxes reach beyond the cell (overhangs are the font's right).
TEST_F(Layouts, TheInkLiesWithinTheTurnedCells)
{
    // Chosen for shaping: Latin letters that may form ligatures, joined right-to-left words, and
    // accented letters with Cyrillic.
    const std::wstring texts[] = {L"office fjord", L"\u0633\u0644\u0627\u0645 \u0639\u0644\u064A\u0643\u0645",
                                  L"Gr\u00FC\u00DFe, \u043C\u0438\u0440"};
    const sPathMeasure path = Circle(240, 240, 160);
    for (const std::wstring& text : texts) {
        // The three texts share one canvas, and ink left from the previous one would count as
        // stray.
        canvas.Clear();
        const auto layout = Make(path, text, sLayoutOptions(), -28);
        ASSERT_TRUE(layout);
        ASSERT_EQ(eLayoutResult::Ok, layout->Draw(canvas.dc(), 0, 0, RGB(0, 0, 0)));
        // The overhang the font allows: its widest black box beyond a cell.
        const double grow = CellOverhang(canvas.dc(), Font(-28), *layout);
        int ink = 0;
        const int stray = InkOutsideCells(canvas, *layout, grow, 1.0, &ink);
        // Without this, a draw that left the canvas blank would pass with no stray pixels.
        EXPECT_GT(ink, 200);
        EXPECT_EQ(0, stray);
    }
}

// A layout on a raster DC is drawn from its glyph outlines; elsewhere (here
// a metafile played back) its glyphs go through GDI at whole pixels. Both
// must put the same ink in the same places, and every later draw, from any
// thread, must give the same pixels again.
TEST_F(Layouts, DrawingAgainFromAnyThreadOrThroughAMetafileGivesTheSamePixels)
{
    const sPathMeasure path = Circle(240, 240, 170);
    const auto layout = Make(path, L"Gr\u00FC\u00DFe, \u043C\u0438\u0440, \u0633\u0644\u0627\u0645 \u2014 office");
    ASSERT_TRUE(layout);
    // This drawing is the reference for the repeated draw, the threads and the metafile below.
    ASSERT_EQ(eLayoutResult::Ok, layout->Draw(canvas.dc(), 0, 0, RGB(0, 0, 160)));
    EXPECT_GT(canvas.CountWhere([](COLORREF p) { return p == RGB(0, 0, 160); }), 500);

    DibCanvas again(480, 480);
    ASSERT_EQ(eLayoutResult::Ok, layout->Draw(again.dc(), 0, 0, RGB(0, 0, 160)));
    EXPECT_TRUE(again.SameAs(canvas));

    std::vector<std::unique_ptr<DibCanvas>> canvases;
    for (int t = 0; t < 4; ++t)
        canvases.push_back(std::make_unique<DibCanvas>(480, 480));
    // Sized before the threads start, so each writes its own element and nothing is reallocated
    // under them. Starting at a failure value means a thread that stored nothing is noticed.
    std::vector<eLayoutResult> results(canvases.size(), eLayoutResult::PlatformFailed);
    std::vector<std::thread> threads;
    // Each thread has its own canvas and DC; the layout is what they share. The index is captured
    // by value because the loop goes on changing it while threads run.
    for (std::size_t t = 0; t < canvases.size(); ++t)
        threads.emplace_back([&, t] {
            for (int round = 0; round < 5; ++round) {
                // Rounds must not pile up: smoothed edges blended over earlier ones would come out
                // darker than the single reference drawing.
                canvases[t]->Clear();
                results[t] = layout->Draw(canvases[t]->dc(), 0, 0, RGB(0, 0, 160));
            }
        });
    // Results and pixels may be read only once the threads have finished writing them.
    for (std::thread& t : threads)
        t.join();
    for (std::size_t t = 0; t < canvases.size(); ++t) {
        EXPECT_EQ(eLayoutResult::Ok, results[t]);
        EXPECT_TRUE(canvases[t]->SameAs(canvas)) << t;
    }

    HDC meta = CreateEnhMetaFileW(canvas.dc(), nullptr, nullptr, nullptr);
    ASSERT_TRUE(meta);
    EXPECT_EQ(eLayoutResult::Ok, layout->Draw(meta, 0, 0, RGB(0, 0, 160)));
    // Closing ends the metafile DC and yields a handle that the test must delete itself.
    HENHMETAFILE played = CloseEnhMetaFile(meta);
    ASSERT_TRUE(played);
    DibCanvas fromMeta(480, 480);
    ENHMETAHEADER header;
    GetEnhMetaFileHeader(played, sizeof header, &header);
    // Played into its own bounds, the metafile comes out one to one.
    const RECT frame = {header.rclBounds.left, header.rclBounds.top, header.rclBounds.right, header.rclBounds.bottom};
    EXPECT_TRUE(PlayEnhMetaFile(fromMeta.dc(), played, &frame));
    DeleteEnhMetaFile(played);
    // A tolerance and not SameAs, because glyphs placed at whole pixels need not match outlines
    // placed at fractions of one.
    EXPECT_LE(InkApart(fromMeta, canvas), 3);
}

// The ANSI drawing calls leave a DC at their interspace, the lowest int
// included, which GDI also answers when setting the extra fails: a layout
// still draws and outlines on such a DC, and leaves its extra as it was.
TEST_F(Layouts, ADcLeftAtTheLowestCharacterExtraIsDrawnOnAndLeftSo)
{
    const auto layout = Make(Line(20, 100, 460, 100), L"extra office");
    ASSERT_TRUE(layout);
    HDC meta = CreateEnhMetaFileW(canvas.dc(), nullptr, nullptr, nullptr);
    ASSERT_TRUE(meta);
    const struct {
        const char* name;
        // A common signature, so that drawing, outlining and drawing once all run on both DCs with
        // the same check afterwards.
        std::function<eLayoutResult(HDC)> call;
    } calls[] = {
        {"draw", [&](HDC dc) { return layout->Draw(dc, 0, 0, RGB(0, 0, 0)); }},
        {"outline",
         [&](HDC dc) {
             HRGN region = nullptr;
             const eLayoutResult result = layout->Region(dc, 0, 0, true, &region);
             RECT box = {};
             // The condition covers both the null region and the failed query, either of which
             // gives a width of 0 and fails the check.
             EXPECT_NE(region && GetRgnBox(region, &box) ? box.right - box.left : 0, 0);
             DeleteObject(region);
             return result;
         }},
        {"once", [&](HDC dc) { return layout->DrawOnce(dc, RGB(0, 0, 0), true, false, nullptr); }},
    };
    for (HDC dc : {canvas.dc(), meta}) {
        for (const auto& call : calls) {
            SCOPED_TRACE(std::string(call.name) + (dc == meta ? " on a metafile" : " on a DIB"));
            // Set again before each call, so that a call which changed the extra cannot hide a
            // fault in the next one.
            SetTextCharacterExtra(dc, INT_MIN);
            EXPECT_EQ(eLayoutResult::Ok, call.call(dc));
            EXPECT_EQ(INT_MIN, GetTextCharacterExtra(dc));
        }
    }
    // Deleted only after the loop, which still draws on this DC. The recording itself is not
    // examined.
    DeleteEnhMetaFile(CloseEnhMetaFile(meta));
    EXPECT_GT(canvas.CountWhere([](COLORREF p) { return p == RGB(0, 0, 0); }), 50);
}

// Outlines read for one layout serve any later one of the same font and
// glyphs. A layout that differs in font, weight, size, glyphs or place must
// still draw its own pixels: where its glyphs put through GDI put ink.
TEST_F(Layouts, OutlinesSharedBetweenLayoutsStillGiveEachItsOwnPixels)
{
    const std::wstring text = L"Shared \u043C\u0438\u0440 coverage";
    // Drawn first so that its outlines have already been read when the cases below ask for the
    // same or similar glyphs.
    const auto first = Make(Circle(240, 240, 150), text);
    ASSERT_TRUE(first);
    ASSERT_EQ(eLayoutResult::Ok, first->Draw(canvas.dc(), 0, 0, RGB(0, 0, 0)));
    const struct {
        const char* name;
        double cx, cy, r; // the circle
        LONG height;
        LONG weight;
        // Null stands for the first layout's text.
        const wchar_t* text;
    } cases[] = {
        {"the same layout again", 240, 240, 150, -24, FW_NORMAL, nullptr},
        {"moved by fractions of a unit", 240.4, 239.7, 150, -24, FW_NORMAL, nullptr},
        {"each letter turned a little further", 240, 240, 140, -24, FW_NORMAL, nullptr},
        {"one pixel taller", 240, 240, 150, -25, FW_NORMAL, nullptr},
        {"bold", 240, 240, 150, -24, FW_BOLD, nullptr},
        {"other letters at the same places", 240, 240, 150, -24, FW_NORMAL, L"Shored \u043C\u0438\u0440 cowerage"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        LOGFONTW lf = Font(c.height);
        lf.lfWeight = c.weight;
        // Stays selected through the whole case, unlike in Make, and carries the weight that Make
        // has no parameter for.
        ScopedFontW font(canvas.dc(), lf);
        const std::wstring own = c.text ? c.text : text;
        std::unique_ptr<sLayout> layout;
        ASSERT_EQ(eLayoutResult::Ok, sLayout::Create(canvas.dc(), Circle(c.cx, c.cy, c.r), own.c_str(),
                                                     static_cast<int32_t>(own.size()), sLayoutOptions(), &layout));
        DibCanvas composited(480, 480);
        ASSERT_EQ(eLayoutResult::Ok, layout->Draw(composited.dc(), 0, 0, RGB(0, 0, 0)));

        // The reference for this case: the same layout by the other drawing route, on a canvas of
        // its own.
        DibCanvas throughGdi(480, 480);
        EXPECT_EQ(eLayoutResult::Ok, layout->DrawThroughGdi(throughGdi.dc(), 0, 0, RGB(0, 0, 0)));
        EXPECT_GT(composited.CountWhere([](COLORREF p) { return p == RGB(0, 0, 0); }), 300);
        EXPECT_LE(InkApart(composited, throughGdi), 3);
    }
}

TEST_F(Layouts, MovedDrawingsAreTheSamePixelsMoved)
{
    // The circle ends at 200 in both directions, so after the move by (200, 150) the text still
    // fits on the 480-unit canvas.
    const auto layout = Make(Circle(120, 120, 80), L"moved by whole units");
    ASSERT_TRUE(layout);
    ASSERT_EQ(eLayoutResult::Ok, layout->Draw(canvas.dc(), 0, 0, RGB(0, 0, 0)));
    DibCanvas moved(480, 480);
    ASSERT_EQ(eLayoutResult::Ok, layout->Draw(moved.dc(), 200, 150, RGB(0, 0, 0)));
    const RECT ink = canvas.InkBounds();
    ASSERT_LT(ink.left, ink.right);
    // For ink starting at (30, 35) the moved copy is looked for from (230, 185).
    const RECT shifted = {ink.left + 200, ink.top + 150, ink.right + 200, ink.bottom + 150};
    EXPECT_EQ(0, moved.Part(shifted)->DifferentPixels(*canvas.Part(ink)));
    // The comparison above sees only the shifted rectangle; this would catch ink drawn to the left
    // of it.
    EXPECT_EQ(shifted.left, moved.InkBounds().left);
}

TEST_F(Layouts, RegionsHoldTheInkInDeviceUnitsAndLeaveTheCallersPath)
{
    const auto layout = Make(Circle(240, 240, 150), L"Region of cells and outlines");
    ASSERT_TRUE(layout);
    ASSERT_EQ(eLayoutResult::Ok, layout->Draw(canvas.dc(), 0, 0, RGB(0, 0, 0)));
    // The caller's own path must survive the outline.
    BeginPath(canvas.dc());
    MoveToEx(canvas.dc(), 1, 1, nullptr);
    LineTo(canvas.dc(), 5, 9);
    EndPath(canvas.dc());
    for (const bool outlines : {false, true}) {
        SCOPED_TRACE(outlines ? "outlines" : "cells");
        HRGN region = nullptr;
        ASSERT_EQ(eLayoutResult::Ok, layout->Region(canvas.dc(), 0, 0, outlines, &region));
        // The allowance scales with the ink: of 5000 inked pixels, fewer than 100 may lie outside
        // the cells and fewer than 1000 outside the outlines.
        int inkOutside = 0, ink = 0;
        for (int y = 0; y < canvas.height(); ++y) {
            for (int x = 0; x < canvas.width(); ++x) {
                if (canvas.Pixel(x, y) != RGB(255, 255, 255)) {
                    ++ink;
                    // The pixel's coordinates are used as they are, which holds only if the region
                    // is in device units.
                    inkOutside += !PtInRegion(region, x, y);
                }
            }
        }
        // Cells hold nearly all the ink; outlines hold it up to the
        // rasteriser's edge pixels.
        EXPECT_LT(inkOutside, ink / (outlines ? 5 : 50));
        RECT box;
        GetRgnBox(region, &box);
        const sPathBounds b = layout->Bounds();
        // The cells' region may differ from the bounds only by rounding, but glyph shapes fill
        // just part of their cells, so the outlines get a wider margin.
        EXPECT_NEAR(b.left, box.left, outlines ? 30 : 2);
        EXPECT_NEAR(b.right, box.right, outlines ? 30 : 2);
        DeleteObject(region);
    }
    // With a size of 0 GetPath returns the number of points: the move and the line make 2. Had the
    // outline replaced or dropped the path, this would differ.
    EXPECT_EQ(2, GetPath(canvas.dc(), nullptr, nullptr, 0));
}

TEST_F(Layouts, AnotherMappingOrNoDcIsRefusedAndBadInputAnswersItsResult)
{
    const sPathMeasure line = Line(0, 50, 400, 50);
    const auto layout = Make(line, L"mapping");
    ASSERT_TRUE(layout);
    // The layout was made under the mapping the DC had before this, and it refuses to draw or give
    // a region under another.
    SetMapMode(canvas.dc(), MM_LOMETRIC);
    EXPECT_EQ(eLayoutResult::DcMismatch, layout->Draw(canvas.dc(), 0, 0, CLR_INVALID));
    HRGN region = nullptr;
    EXPECT_EQ(eLayoutResult::DcMismatch, layout->Region(canvas.dc(), 0, 0, false, &region));
    // Restored so that the refusals below come from the DC or the argument and not from the
    // mapping.
    SetMapMode(canvas.dc(), MM_TEXT);
    EXPECT_EQ(eLayoutResult::DcMismatch, layout->Draw(StaleDc(), 0, 0, CLR_INVALID));
    EXPECT_EQ(eLayoutResult::DcMismatch, layout->Draw(nullptr, 0, 0, CLR_INVALID));
    EXPECT_EQ(eLayoutResult::InvalidArg, layout->Draw(canvas.dc(), NAN, 0, CLR_INVALID));

    ScopedFontW font(canvas.dc(), Font(-20));
    std::unique_ptr<sLayout> made;
    sLayoutOptions bad;
    // A value cast from outside the enumeration must be refused and not treated as some default
    // alignment.
    bad.align = static_cast<eLayoutAlign>(7);
    EXPECT_EQ(eLayoutResult::InvalidArg, sLayout::Create(canvas.dc(), line, L"x", 1, bad, &made));
    // Reset so that the next call has only the infinite spacing wrong with it.
    bad = sLayoutOptions();
    bad.letterSpacing = INFINITY;
    EXPECT_EQ(eLayoutResult::InvalidArg, sLayout::Create(canvas.dc(), line, L"x", 1, bad, &made));
    // Null text is an error only with a length: 3 is refused here, while 0 makes a valid empty
    // layout below.
    EXPECT_EQ(eLayoutResult::InvalidArg, sLayout::Create(canvas.dc(), line, nullptr, 3, sLayoutOptions(), &made));
    EXPECT_EQ(eLayoutResult::InvalidArg, sLayout::Create(canvas.dc(), line, L"x", -2, sLayoutOptions(), &made));
    EXPECT_EQ(eLayoutResult::EmptyPath, sLayout::Create(canvas.dc(), sPathMeasure(), L"x", 1, sLayoutOptions(), &made));
    EXPECT_EQ(eLayoutResult::PlatformFailed, sLayout::Create(StaleDc(), line, L"x", 1, sLayoutOptions(), &made));
    // One pointer served all the failed calls, so this shows that none of them left a layout
    // behind.
    EXPECT_FALSE(made);
    ASSERT_EQ(eLayoutResult::Ok, sLayout::Create(canvas.dc(), line, nullptr, 0, sLayoutOptions(), &made));
    EXPECT_EQ(0u, made->ClusterCount());
    EXPECT_EQ(eLayoutResult::Ok, made->Draw(canvas.dc(), 0, 0, CLR_INVALID));
    // The point is the start of the line, yet with no clusters there is nothing to hit.
    EXPECT_EQ(-1, made->HitTest(0, 50));
}

// A layout holds no GDI object: a thousand of them, drawn, leave every slot free.
TEST_F(Layouts, ManyLayoutsDrawnHoldNoGdiObjects)
{
    const sPathMeasure path = Circle(240, 240, 100);
    // Keeps all the layouts alive together, so that even one object held by each would add up to a
    // thousand slots.
    std::vector<std::unique_ptr<sLayout>> layouts;
    // Counted after the fixture's canvas exists, so its own objects do not enter the comparison.
    const size_t before = FreeGdiSlots();
    for (int i = 0; i < 1000; ++i) {
        layouts.push_back(Make(path, L"fifty clusters along a circle, drawn and kept: " + std::to_wstring(i)));
        ASSERT_TRUE(layouts.back());
        // Draws at i = 0, 50 and so on up to 950, twenty in all, spread over the growing set.
        if (i % 50 == 0) {
            ASSERT_EQ(eLayoutResult::Ok, layouts.back()->Draw(canvas.dc(), 0, 0, RGB(0, 0, 0)));
        }
    }
    // Allows 16 slots of drift. The 16 is added on the left because subtracting it from an
    // unsigned count below 16 would wrap to a huge number.
    EXPECT_GE(FreeGdiSlots() + 16, before);
    layouts.clear();
    EXPECT_GE(FreeGdiSlots() + 16, before);
}

} // namespace
