// A device context's path read back: the same figures, segment by segment,
// as were drawn between BeginPath and EndPath, and the DC's path left alone.
#include "gdi/dc_path.h"
#include "support/dib_canvas.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <vector>

namespace {

// One drawing step, done both on the DC and on the expected path.
struct Step {
    ePathSegKind kind;
    POINT p[3];
};

Step Move(int x, int y)
{
    return {ePathSegKind::Move, {{x, y}}};
}
Step Line(int x, int y)
{
    return {ePathSegKind::Line, {{x, y}}};
}
Step Bezier(POINT a, POINT b, POINT c)
{
    return {ePathSegKind::Cubic, {a, b, c}};
}
Step Close()
{
    return {ePathSegKind::Close, {}};
}

void Draw(HDC dc, const std::vector<Step>& steps)
{
    ASSERT_TRUE(BeginPath(dc));
    for (const Step& s : steps) {
        switch (s.kind) {
        case ePathSegKind::Move: MoveToEx(dc, s.p[0].x, s.p[0].y, nullptr); break;
        case ePathSegKind::Line: LineTo(dc, s.p[0].x, s.p[0].y); break;
        case ePathSegKind::Cubic: PolyBezierTo(dc, s.p, 3); break;
        case ePathSegKind::Close: CloseFigure(dc); break;
        default: break;
        }
    }
    ASSERT_TRUE(EndPath(dc));
}

// The path read from dc has the steps' segments, each point within tolerance.
void ExpectSegments(HDC dc, const std::vector<Step>& steps, double tolerance)
{
    sPath read;
    ASSERT_EQ(eDcPathResult::Ok, ReadDcPath(dc, read));
    const std::vector<sPathSegment>& segs = read.Segments();
    ASSERT_EQ(steps.size(), segs.size());
    double worst = 0.0;
    auto measure = [&](const sPathPoint& got, POINT want) {
        worst = std::max(worst, std::max(std::fabs(got.x - want.x), std::fabs(got.y - want.y)));
    };
    for (std::size_t i = 0; i < steps.size(); ++i) {
        ASSERT_EQ(steps[i].kind, segs[i].kind) << "segment " << i;
        if (steps[i].kind == ePathSegKind::Cubic) {
            measure(segs[i].c1, steps[i].p[0]);
            measure(segs[i].c2, steps[i].p[1]);
            measure(segs[i].to, steps[i].p[2]);
        } else if (steps[i].kind != ePathSegKind::Close) {
            measure(segs[i].to, steps[i].p[0]);
        }
    }
    EXPECT_LE(worst, tolerance);
}

const std::vector<Step> Figures = {
    Move(10, 10),  Line(120, 10), Bezier({150, 10}, {150, 60}, {120, 60}),  Line(10, 60), Close(),
    Move(200, 20), Line(260, 90), Bezier({270, 95}, {283, 101}, {297, 93}),
};

TEST(DcPath, ReadsLinesBeziersAndClosedFiguresExactlyUnderTextMapping)
{
    DibCanvas canvas(320, 200);
    Draw(canvas.dc(), Figures);
    ExpectSegments(canvas.dc(), Figures, 0.0);
    // Read twice: the DC still holds its path, whole.
    ExpectSegments(canvas.dc(), Figures, 0.0);
    HRGN region = PathToRegion(canvas.dc());
    ASSERT_NE(nullptr, region);
    DeleteObject(region);
}

// GDI keeps a path in whole device pixels and answers rounded logical
// points: within one unit where a pixel is no larger than a unit, and within
// half a pixel and half a unit where it is.
double MappingTolerance(HDC dc)
{
    POINT p[2] = {{0, 0}, {1000, 1000}};
    DPtoLP(dc, p, 2);
    const double unitsPerPixel = std::max(std::abs(p[1].x - p[0].x), std::abs(p[1].y - p[0].y)) / 1000.0;
    return std::max(1.0, 0.5 * unitsPerPixel + 0.5);
}

TEST(DcPath, ReadsWithinThePlatformsRoundingUnderOtherMappings)
{
    struct Mapping {
        int mode;
        SIZE window, viewport;
        int sign; // of y in the figures, so that they lie on the canvas
    } mappings[] = {
        {MM_LOMETRIC, {0, 0}, {0, 0}, -1},
        {MM_ANISOTROPIC, {3, 5}, {7, -4}, -1},
        {MM_ANISOTROPIC, {1, 1}, {3, 2}, 1},   // pixels smaller than units
        {MM_ANISOTROPIC, {10, 10}, {4, 3}, 1}, // pixels of 2.5 by 3.3 units
    };
    for (const Mapping& m : mappings) {
        DibCanvas canvas(320, 200);
        SetMapMode(canvas.dc(), m.mode);
        if (m.mode == MM_ANISOTROPIC) {
            SetWindowExtEx(canvas.dc(), m.window.cx, m.window.cy, nullptr);
            SetViewportExtEx(canvas.dc(), m.viewport.cx, m.viewport.cy, nullptr);
        }
        std::vector<Step> steps = Figures;
        for (Step& s : steps)
            for (POINT& p : s.p)
                p.y *= m.sign;
        Draw(canvas.dc(), steps);
        ExpectSegments(canvas.dc(), steps, MappingTolerance(canvas.dc()));
    }
}

TEST(DcPath, AnswersNoPathWithoutAClosedBracketAndKeepsThePath)
{
    DibCanvas canvas(64, 64);
    sPath kept;
    ASSERT_EQ(ePathResult::Ok, kept.MoveTo(1, 1));
    EXPECT_EQ(eDcPathResult::NoPath, ReadDcPath(canvas.dc(), kept)); // never a bracket
    BeginPath(canvas.dc());
    MoveToEx(canvas.dc(), 5, 5, nullptr);
    LineTo(canvas.dc(), 20, 20);
    EXPECT_EQ(eDcPathResult::NoPath, ReadDcPath(canvas.dc(), kept)); // still open
    AbortPath(canvas.dc());
    BeginPath(canvas.dc());
    EndPath(canvas.dc());
    EXPECT_EQ(eDcPathResult::NoPath, ReadDcPath(canvas.dc(), kept)); // no points
    EXPECT_EQ(eDcPathResult::NoPath, ReadDcPath(nullptr, kept));
    EXPECT_EQ(1u, kept.Segments().size());
}

} // namespace
