#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <random>
#include <vector>

#include "geometry/path.h"
#include "geometry/path_measure.h"
#include "geometry/svg_path.h"

namespace {

constexpr double Pi = 3.14159265358979323846;

sPath FromSvg(const char* d)
{
    sPath p;
    const sSvgPathResult r = ParseSvgPath(d, std::strlen(d), p);
    EXPECT_EQ(r.error, eSvgPathError::Ok) << d << " at " << r.offset;
    return p;
}

// Arc length of a cubic by brute force: 2000 panels of 8-point Gauss-Legendre
// over the speed, far denser than the measure's own pieces.
double CubicLengthReference(const double (&x)[4], const double (&y)[4])
{
    static const double nodes[8] = {-0.9602898564975363, -0.7966664774136267, -0.5255324099163290, -0.1834346424956498,
                                    0.1834346424956498,  0.5255324099163290,  0.7966664774136267,  0.9602898564975363};
    static const double weights[8] = {0.1012285362903763, 0.2223810344533745, 0.3137066458778873, 0.3626837833783620,
                                      0.3626837833783620, 0.3137066458778873, 0.2223810344533745, 0.1012285362903763};
    const int panels = 2000;
    double sum = 0.0;
    for (int k = 0; k < panels; ++k) {
        const double a = double(k) / panels, b = double(k + 1) / panels;
        for (int i = 0; i < 8; ++i) {
            const double t = (a + b) / 2 + (b - a) / 2 * nodes[i], u = 1 - t;
            const double dx = 3 * (u * u * (x[1] - x[0]) + 2 * u * t * (x[2] - x[1]) + t * t * (x[3] - x[2]));
            const double dy = 3 * (u * u * (y[1] - y[0]) + 2 * u * t * (y[2] - y[1]) + t * t * (y[3] - y[2]));
            sum += weights[i] * (b - a) / 2 * std::hypot(dx, dy);
        }
    }
    return sum;
}

TEST(PathMeasure, LengthsMatchExactValues)
{
    const double x[4] = {0, 30, 270, 300}, y[4] = {0, 400, -250, 10};
    const double xs[4] = {10, 200, -50, 120}, ys[4] = {5, 5, 80, 0}; // with a cusp-like turn
    struct Case {
        const char* svg;
        double exact;
    } cases[] = {
        {"M3 4 L 6 8", 5.0},
        {"M100 0 A100 100 0 0 1 -100 0 A100 100 0 0 1 100 0", 2 * Pi * 100},
        {"M1 0 A1 1 0 0 0 -1 0 A1 1 0 0 0 1 0", 2 * Pi},
        {"M5000 0 A5000 5000 0 1 1 -5000 0 A5000 5000 0 1 1 5000 0", 2 * Pi * 5000},
        // Radii too small to reach the end: scaled up to a half circle of radius 5.
        {"M0 0 A1 1 0 0 1 10 0", 5 * Pi},
        // Zero radius: a straight line.
        {"M0 0 A0 5 0 0 1 10 0", 10.0},
        {"M0 0 L10 0 L10 10 Z", 20 + std::sqrt(200.0)},
        {"M0 0 C30 400 270 -250 300 10", CubicLengthReference(x, y)},
        {"M10 5 C200 5 -50 80 120 0", CubicLengthReference(xs, ys)},
        // Quadratic (0,0) (50,100) (100,0) as the cubic with controls at 2/3.
        {"M0 0 Q50 100 100 0", CubicLengthReference({0, 100.0 / 3, 200.0 / 3, 100}, {0, 200.0 / 3, 200.0 / 3, 0})},
    };
    for (const Case& c : cases) {
        sPathMeasure m;
        ASSERT_TRUE(m.Measure(FromSvg(c.svg))) << c.svg;
        EXPECT_NEAR(m.Length(), c.exact, 1e-4 * c.exact) << c.svg;
    }
}

TEST(PathMeasure, CircleGivesExactPointsAndTangents)
{
    const double r = 100;
    sPathMeasure m;
    ASSERT_TRUE(m.Measure(FromSvg("M100 0 A100 100 0 0 1 -100 0 A100 100 0 0 1 100 0")));
    for (int i = 0; i <= 64; ++i) {
        const double s = m.Length() * i / 64.0;
        const double a = s / r; // sweep 1 turns from +x towards +y
        const sPathSample p = m.At(s);
        EXPECT_NEAR(p.x, r * std::cos(a), 1e-3) << s;
        EXPECT_NEAR(p.y, r * std::sin(a), 1e-3) << s;
        const double expected = std::remainder(a + Pi / 2, 2 * Pi);
        EXPECT_NEAR(std::remainder(p.angle - expected, 2 * Pi), 0.0, 1e-5) << s;
        EXPECT_NEAR(p.tx, std::cos(expected), 1e-5);
        EXPECT_NEAR(p.ty, std::sin(expected), 1e-5);
        // The normal turns the tangent by +90 degrees: it points at the centre here.
        EXPECT_NEAR(p.nx, -std::cos(a), 1e-5);
        EXPECT_NEAR(p.ny, -std::sin(a), 1e-5);
    }
}

TEST(PathMeasure, TangentComesFromTheCurveNotTheChord)
{
    // A flat quadratic: at t = 0 the chord of the first piece leans less than
    // the derivative (45 degrees) does.
    sPathMeasure m;
    ASSERT_TRUE(m.Measure(FromSvg("M0 0 Q50 50 100 0")));
    EXPECT_NEAR(m.At(0).angle, Pi / 4, 1e-9);
    EXPECT_NEAR(m.At(m.Length()).angle, -Pi / 4, 1e-9);
    EXPECT_NEAR(m.At(m.Length() / 2).angle, 0.0, 1e-3);
    // A cubic whose first control point sits on its start: the direction comes
    // from just inside the segment, towards the second control point.
    ASSERT_TRUE(m.Measure(FromSvg("M0 0 C0 0 0 100 100 100")));
    EXPECT_NEAR(m.At(0).angle, Pi / 2, 1e-2);
}

TEST(PathMeasure, DistancesBeyondTheEndsClampToTheEndPoints)
{
    sPathMeasure m;
    ASSERT_TRUE(m.Measure(FromSvg("M10 20 L40 20 L40 60")));
    ASSERT_DOUBLE_EQ(m.Length(), 70.0);
    const struct {
        double d, x, y, angle;
    } cases[] = {
        {-5, 10, 20, 0},      {std::nan(""), 10, 20, 0}, {0, 10, 20, 0},        {15, 25, 20, 0},
        {30, 40, 20, Pi / 2}, // the shared point: the next segment answers
        {50, 40, 40, Pi / 2}, {70, 40, 60, Pi / 2},      {1e9, 40, 60, Pi / 2}, {HUGE_VAL, 40, 60, Pi / 2},
    };
    for (const auto& c : cases) {
        const sPathSample p = m.At(c.d);
        EXPECT_NEAR(p.x, c.x, 1e-12) << c.d;
        EXPECT_NEAR(p.y, c.y, 1e-12) << c.d;
        EXPECT_NEAR(p.angle, c.angle, 1e-12) << c.d;
    }
}

TEST(PathMeasure, SubpathsKeepLengthBoundsAndClosure)
{
    sPathMeasure m;
    ASSERT_TRUE(m.Measure(FromSvg("M0 0 L10 0 L10 10 Z M20 30 L50 30 M-5 0")));
    ASSERT_EQ(m.SubpathCount(), 3u);
    EXPECT_TRUE(m.Subpath(0).closed);
    EXPECT_FALSE(m.Subpath(1).closed);
    EXPECT_FALSE(m.Subpath(2).closed);
    EXPECT_NEAR(m.Subpath(0).length, 20 + std::sqrt(200.0), 1e-9);
    EXPECT_NEAR(m.Subpath(1).start, 20 + std::sqrt(200.0), 1e-9);
    EXPECT_NEAR(m.Subpath(1).length, 30, 1e-9);
    EXPECT_EQ(m.Subpath(2).length, 0.0);
    EXPECT_EQ(m.Subpath(1).bounds.left, 20);
    EXPECT_EQ(m.Subpath(1).bounds.right, 50);
    const sPathBounds b = m.Bounds();
    EXPECT_EQ(b.left, -5);
    EXPECT_EQ(b.top, 0);
    EXPECT_EQ(b.right, 50);
    EXPECT_EQ(b.bottom, 30);
    // The jump from (0, 0) to (20, 30) adds no length; the lone move draws
    // nothing, so the end is that of the last line.
    EXPECT_NEAR(m.Length(), 50 + std::sqrt(200.0), 1e-9);
    const sPathSample end = m.At(m.Length());
    EXPECT_EQ(end.x, 50);
    EXPECT_EQ(end.y, 30);
    EXPECT_EQ(end.angle, 0);
}

// The end of a path is the end of its last segment that draws, in the
// direction of the last segment with length (SVG's rule for a segment of
// none): nothing comes from a lone move or from a segment of no length.
TEST(PathMeasure, EndIsTheLastDrawnSegmentsEndInTheLastDirectionWithLength)
{
    const struct {
        const char* svg;
        double x, y, angle;
    } cases[] = {
        {"M0 0 L0 100 L0 100", 0, 100, Pi / 2},
        {"M0 0 L0 100 Q0 100 0 100", 0, 100, Pi / 2},
        {"M0 0 L0 100 C0 100 0 100 0 100 L0 100", 0, 100, Pi / 2},
        {"M0 0 L0 100 A5 5 0 0 1 0 100", 0, 100, Pi / 2},
        // A circle whose close adds no length ends going down the screen, as it started.
        {"M100 0 A100 100 0 0 1 -100 0 A100 100 0 0 1 100 0 Z", 100, 0, Pi / 2},
        {"M0 0 L100 0 M500 500", 100, 0, 0},
        {"M0 0 L0 100 L0 100 M500 500 M7 7", 0, 100, Pi / 2},
        {"M0 0 H100 V100 H0 Z M500 500", 0, 0, -Pi / 2},
        // A subpath with no length anywhere keeps its point, and +x.
        {"M0 0 L100 0 M50 50 L50 50", 50, 50, 0},
    };
    for (const auto& c : cases) {
        sPathMeasure m;
        ASSERT_TRUE(m.Measure(FromSvg(c.svg)));
        for (const double d : {m.Length(), m.Length() + 10, 1e300}) {
            sPathCursor cursor(m);
            cursor.At(0);
            for (const sPathSample& p : {m.At(d), cursor.At(d)}) {
                EXPECT_NEAR(p.x, c.x, 1e-9) << c.svg << " at " << d;
                EXPECT_NEAR(p.y, c.y, 1e-9) << c.svg << " at " << d;
                EXPECT_NEAR(p.angle, c.angle, 1e-9) << c.svg << " at " << d;
                EXPECT_NEAR(p.tx, std::cos(c.angle), 1e-9) << c.svg << " at " << d;
            }
        }
    }
}

TEST(PathMeasure, BoundsOfAnArcFollowTheCurve)
{
    // A half circle above the chord: its top lies at y = -50 within the tolerance.
    sPathMeasure m;
    ASSERT_TRUE(m.Measure(FromSvg("M0 0 A50 50 0 0 1 100 0"), 0.01));
    EXPECT_NEAR(m.Bounds().top, -50, 0.01);
    EXPECT_NEAR(m.Bounds().bottom, 0, 1e-12);
}

TEST(PathMeasure, CursorAgreesWithRandomAccess)
{
    sPathMeasure m;
    ASSERT_TRUE(m.Measure(FromSvg("M0 0 C30 400 270 -250 300 10 Q400 100 350 200 A80 40 30 1 0 100 200 Z "
                                  "M500 500 h20 M0 0 l0 0 l5 5")));
    sPathCursor cursor(m);
    std::mt19937 rng(7);
    std::uniform_real_distribution<double> step(0.0, 3.0), any(-10.0, m.Length() + 10);
    double d = -1;
    for (int i = 0; i < 3000; ++i) {
        // Mostly forward, sometimes a jump anywhere (backwards too).
        d = i % 50 == 49 ? any(rng) : d + step(rng);
        const sPathSample a = cursor.At(d), b = m.At(d);
        ASSERT_EQ(a.x, b.x) << d;
        ASSERT_EQ(a.y, b.y) << d;
        ASSERT_EQ(a.angle, b.angle) << d;
    }
}

TEST(PathMeasure, PointsStayWithinToleranceOfTheirDistance)
{
    // The point at distance d lies on the curve; walking the curve densely
    // must reach it after d, give or take the tolerance.
    const double tol = 0.05;
    sPathMeasure m;
    ASSERT_TRUE(m.Measure(FromSvg("M0 0 C30 400 270 -250 300 10"), tol));
    sPathMeasure fine;
    ASSERT_TRUE(fine.Measure(FromSvg("M0 0 C30 400 270 -250 300 10"), 1e-6));
    for (double d = 0; d < m.Length(); d += 37.3) {
        const sPathSample a = m.At(d), b = fine.At(d);
        EXPECT_LT(std::hypot(a.x - b.x, a.y - b.y), tol) << d;
    }
}

// Lines and circular arcs answer their span and curvature (positive turning
// from +x towards +y); at a distance two segments share, the later answers,
// or the earlier when asked for; other curves, and nothing measured, answer false.
TEST(PathMeasure, EvenStretchesAreTheLinesAndCircularArcs)
{
    // A line of 100, a clockwise half circle of radius 50 on the screen
    // (sweep 1: turning from +x towards +y), an anticlockwise one, a cubic, an
    // ellipse's arc, and the closing line from (300, 250).
    sPathMeasure m;
    ASSERT_TRUE(m.Measure(FromSvg("M0 0 H100 A50 50 0 0 1 100 100 A50 50 0 0 0 100 200 C150 250 200 150 250 200 "
                                  "A60 30 0 0 1 300 250 Z")));
    const double half = 50 * Pi, a = 100 + half, b = a + half;
    // The line runs on into the first half circle and that into the
    // second without a corner; the cubic starts with one, and the closing
    // line meets the first at the subpath's start with another.
    const struct {
        double d;
        bool even;
        double from, to, curvature;
        bool joinedBefore, joinedAfter;
    } cases[] = {
        {0, true, 0, 100, 0, false, true},           // the path's start
        {50, true, 0, 100, 0, false, true},          // inside the line
        {101, true, 100, a, 1.0 / 50, true, true},   // the first half circle
        {a + 1, true, a, b, -1.0 / 50, true, false}, // the other way round
        {b + 1, false, 0, 0, 0, false, false},       // the cubic
    };
    for (const auto& c : cases) {
        sEvenStretch stretch;
        ASSERT_EQ(m.EvenStretchAt(c.d, false, &stretch), c.even) << c.d;
        if (!c.even)
            continue;
        EXPECT_NEAR(stretch.from, c.from, 1e-9) << c.d;
        EXPECT_NEAR(stretch.to, c.to, 1e-9) << c.d;
        EXPECT_NEAR(stretch.curvature, c.curvature, 1e-12) << c.d;
        EXPECT_EQ(stretch.joinedBefore, c.joinedBefore) << c.d;
        EXPECT_EQ(stretch.joinedAfter, c.joinedAfter) << c.d;
    }
    // Where the line and the first arc meet, as measured.
    sEvenStretch line, after, before;
    ASSERT_TRUE(m.EvenStretchAt(50, false, &line));
    ASSERT_TRUE(m.EvenStretchAt(line.to, false, &after));
    ASSERT_TRUE(m.EvenStretchAt(line.to, true, &before));
    EXPECT_EQ(after.from, line.to);
    EXPECT_GT(after.curvature, 0.0);
    EXPECT_EQ(before.to, line.to);
    EXPECT_EQ(before.curvature, 0.0);
    sEvenStretch stretch;
    ASSERT_TRUE(m.EvenStretchAt(m.Length() - 1.0, false, &stretch));
    EXPECT_EQ(stretch.curvature, 0.0); // the closing line
    EXPECT_FALSE(stretch.joinedBefore || stretch.joinedAfter);
    EXPECT_NEAR(stretch.to, m.Length(), 1e-9);
    EXPECT_NEAR(stretch.from, m.Length() - std::hypot(300.0, 250.0), 1e-9);
    sPathMeasure circle; // two halves and a closing line of no length
    ASSERT_TRUE(circle.Measure(FromSvg("M100 0 A100 100 0 0 1 -100 0 A100 100 0 0 1 100 0 Z")));
    ASSERT_TRUE(circle.EvenStretchAt(1.0, false, &stretch));
    EXPECT_TRUE(stretch.joinedBefore && stretch.joinedAfter);
    ASSERT_TRUE(circle.EvenStretchAt(circle.Length() - 1.0, false, &stretch));
    EXPECT_TRUE(stretch.joinedBefore && stretch.joinedAfter);
    sPathMeasure ellipse;
    ASSERT_TRUE(ellipse.Measure(FromSvg("M0 0 A60 30 0 0 1 100 50")));
    EXPECT_FALSE(ellipse.EvenStretchAt(ellipse.Length() / 2, false, &stretch));
    sPathMeasure nothing;
    EXPECT_FALSE(nothing.EvenStretchAt(0.0, false, &stretch));
}

TEST(PathMeasure, RefusesWhatItCannotMeasure)
{
    sPath empty;
    sPathMeasure m;
    ASSERT_TRUE(m.Measure(FromSvg("M0 0 L1 0")));
    EXPECT_FALSE(m.Measure(empty));
    EXPECT_TRUE(m.Empty()); // a refusal leaves nothing measured
    EXPECT_EQ(m.Length(), 0.0);
    const sPath line = FromSvg("M0 0 L1 0");
    for (double tol : {0.0, -1.0, std::nan(""), HUGE_VAL})
        EXPECT_FALSE(m.Measure(line, tol)) << tol;
    // A huge curve at a tiny tolerance is cut into MaxPiecesPerSegment pieces, not more.
    sPathMeasure huge;
    ASSERT_TRUE(huge.Measure(FromSvg("M0 0 Q1e90 1e90 2e90 0"), 1e-9));
    EXPECT_TRUE(std::isfinite(huge.Length()));
    const sPathSample p = huge.At(huge.Length() / 3);
    EXPECT_TRUE(std::isfinite(p.x) && std::isfinite(p.y));
}

TEST(Path, RefusedCallsLeaveThePathAsItWas)
{
    sPath p;
    EXPECT_EQ(p.LineTo(1, 1), ePathResult::NoCurrentPoint);
    EXPECT_EQ(p.Close(), ePathResult::NoCurrentPoint);
    EXPECT_EQ(p.ArcTo(1, 1, 0, false, false, 2, 2), ePathResult::NoCurrentPoint);
    ASSERT_EQ(p.MoveTo(1, 2), ePathResult::Ok);
    ASSERT_EQ(p.LineTo(3, 4), ePathResult::Ok);
    const double nan = std::nan("");
    const struct {
        ePathResult got, expected;
    } cases[] = {
        {p.MoveTo(nan, 0), ePathResult::NotFinite},
        {p.LineTo(0, HUGE_VAL), ePathResult::NotFinite},
        {p.QuadTo(0, 0, -HUGE_VAL, 0), ePathResult::NotFinite},
        {p.CubicTo(0, 0, 0, nan, 1, 1), ePathResult::NotFinite},
        {p.ArcTo(1, 1, nan, false, false, 5, 5), ePathResult::NotFinite},
        {p.ArcTo(nan, 1, 0, false, false, 5, 5), ePathResult::NotFinite},
        {p.LineTo(2e100, 0), ePathResult::OutOfRange},
        {p.ArcTo(1e101, 1, 0, false, false, 5, 5), ePathResult::OutOfRange},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.got, c.expected);
    ASSERT_EQ(p.Segments().size(), 2u);
    EXPECT_EQ(p.CurrentPoint().x, 3);
    EXPECT_EQ(p.CurrentPoint().y, 4);
}

TEST(Path, ArcTakesItsCentreFormFromTheFlags)
{
    // From (0,0) to (10,0) with radius 10: the centre lies above or below the
    // chord, and the sweep runs the short or the long way, as the flags say.
    const struct {
        bool large, sweep;
        double cy, sweepAngle;
    } cases[] = {
        {false, true, std::sqrt(75.0), Pi / 3},
        {false, false, -std::sqrt(75.0), -Pi / 3},
        {true, true, -std::sqrt(75.0), 5 * Pi / 3},
        {true, false, std::sqrt(75.0), -5 * Pi / 3},
    };
    for (const auto& c : cases) {
        sPath p;
        p.MoveTo(0, 0);
        ASSERT_EQ(p.ArcTo(10, 10, 0, c.large, c.sweep, 10, 0), ePathResult::Ok);
        const sPathSegment& s = p.Segments().back();
        ASSERT_EQ(s.kind, ePathSegKind::Arc);
        EXPECT_NEAR(s.centre.x, 5, 1e-12);
        EXPECT_NEAR(s.centre.y, c.cy, 1e-12);
        EXPECT_NEAR(s.sweep, c.sweepAngle, 1e-12);
        sPathMeasure m;
        ASSERT_TRUE(m.Measure(p));
        EXPECT_NEAR(m.Length(), 10 * std::fabs(c.sweepAngle), 1e-9);
        const sPathSample end = m.At(m.Length());
        EXPECT_EQ(end.x, 10);
        EXPECT_EQ(end.y, 0);
    }
    // A rotated ellipse ends exactly where asked, and an arc to the current point adds nothing.
    sPath p;
    p.MoveTo(0, 0);
    ASSERT_EQ(p.ArcTo(30, 10, 45, false, true, 20, 5), ePathResult::Ok);
    sPathMeasure m;
    ASSERT_TRUE(m.Measure(p));
    const sPathSegment& s = p.Segments().back();
    const double a = s.theta + s.sweep * 0.999999999;
    const double ex = s.rx * std::cos(a), ey = s.ry * std::sin(a);
    EXPECT_NEAR(s.centre.x + std::cos(s.phi) * ex - std::sin(s.phi) * ey, 20, 1e-6);
    EXPECT_NEAR(s.centre.y + std::sin(s.phi) * ex + std::cos(s.phi) * ey, 5, 1e-6);
    ASSERT_EQ(p.ArcTo(5, 5, 0, false, false, 20, 5), ePathResult::Ok);
    EXPECT_EQ(p.Segments().size(), 2u);
}

} // namespace
