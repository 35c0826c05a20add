// The knots as a path: the same refusals as the curve trace, and the points
// the curve trace walks (its arc-length samples) found on the path at their
// own distances.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <random>
#include <vector>

#include "geometry/func_xy.h"
#include "geometry/knot_path.h"
#include "geometry/path_measure.h"

namespace {

sPointF P(float x, float y)
{
    sPointF p;
    p.x = x;
    p.y = y;
    return p;
}

TEST(KnotPath, RefusesWhatTheCurveRefusesAndKeepsThePath)
{
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    const std::vector<sPointF> three = {P(0, 0), P(10, 5), P(20, 0)};
    const std::vector<sPointF> withNaN = {P(0, 0), P(nan, 5), P(20, 0)};
    const std::vector<sPointF> withInf = {P(0, 0), P(10, 5), P(20, -inf)};
    struct Case {
        int count;
        const sPointF* knots;
        int order;
        eKnotPathResult want;
    } cases[] = {
        {3, three.data(), 2, eKnotPathResult::BadOrder},
        {3, three.data(), 0, eKnotPathResult::BadOrder},
        {1, three.data(), 1, eKnotPathResult::TooFewKnots},
        {2, three.data(), 3, eKnotPathResult::TooFewKnots},
        {-1, three.data(), 1, eKnotPathResult::TooFewKnots},
        {3, nullptr, 3, eKnotPathResult::TooFewKnots},
        {3, withNaN.data(), 1, eKnotPathResult::NotFinite},
        {3, withInf.data(), 3, eKnotPathResult::NotFinite},
        // Before the count: an order the curve refuses is reported first.
        {1, three.data(), 5, eKnotPathResult::BadOrder},
    };
    for (const Case& c : cases) {
        sPath path;
        ASSERT_EQ(ePathResult::Ok, path.MoveTo(1, 2));
        ASSERT_EQ(ePathResult::Ok, path.LineTo(3, 4));
        EXPECT_EQ(c.want, KnotPath(c.count, c.knots, c.order, path)) << c.count << " knots, order " << c.order;
        EXPECT_EQ(2u, path.Segments().size());
        // The curve trace refuses the same knots.
        sFuncXY curve;
        if (c.want != eKnotPathResult::BadOrder) {
            EXPECT_FALSE(curve.SetKnots(c.count, c.knots, c.order));
        }
    }
}

TEST(KnotPath, PolylineRunsThroughTheKnotsWithTheCurvesLength)
{
    const std::vector<sPointF> knots = {P(10, 10), P(110, 10), P(110, 10), P(60, 90.5f), P(-40, 30)};
    sPath path;
    ASSERT_EQ(eKnotPathResult::Ok, KnotPath(5, knots.data(), 1, path));
    ASSERT_EQ(5u, path.Segments().size());
    EXPECT_EQ(ePathSegKind::Move, path.Segments()[0].kind);
    for (std::size_t k = 0; k < knots.size(); ++k) {
        EXPECT_EQ(knots[k].x, path.Segments()[k].to.x);
        EXPECT_EQ(knots[k].y, path.Segments()[k].to.y);
        if (k > 0) {
            EXPECT_EQ(ePathSegKind::Line, path.Segments()[k].kind);
        }
    }
    sFuncXY curve;
    ASSERT_TRUE(curve.SetKnots(5, knots.data(), 1));
    sPathMeasure measure;
    ASSERT_TRUE(measure.Measure(path));
    EXPECT_NEAR(curve.Length(), measure.Length(), 1e-6 * curve.Length());
    for (double d = 0; d <= curve.Length(); d += 3.7) {
        const sPointF want = curve.DistPoint(d);
        const sPathSample got = measure.At(d);
        EXPECT_NEAR(want.x, got.x, 1e-3) << d;
        EXPECT_NEAR(want.y, got.y, 1e-3) << d;
    }
}

// Every sample the curve trace walks, at its own distance, lies within half
// a unit of the path's point at that distance.
void ExpectSplineFollowsTheCurve(const std::vector<sPointF>& knots)
{
    sFuncXY curve;
    ASSERT_TRUE(curve.SetKnots(static_cast<int>(knots.size()), knots.data(), 3));
    sPath path;
    ASSERT_EQ(eKnotPathResult::Ok, KnotPath(static_cast<int>(knots.size()), knots.data(), 3, path));
    ASSERT_EQ(knots.size(), path.Segments().size()); // one move, one cubic per span
    sPathMeasure measure;
    ASSERT_TRUE(measure.Measure(path));
    // The curve's walk stops at its last sample, up to a unit before the last knot.
    EXPECT_GE(measure.Length() + 1e-6, curve.Length());
    EXPECT_LT(measure.Length() - curve.Length(), 1.0);
    double worst = 0.0;
    for (const sArcSample& s : curve.Samples()) {
        const sPathSample p = measure.At(s.dist);
        worst = std::max(worst, std::hypot(p.x - s.x, p.y - s.y));
    }
    EXPECT_LT(worst, 0.5) << "over " << curve.Samples().size() << " samples";
    for (std::size_t k = 0; k < knots.size(); ++k) {
        EXPECT_EQ(knots[k].x, path.Segments()[k].to.x);
        EXPECT_EQ(knots[k].y, path.Segments()[k].to.y);
    }
}

TEST(KnotPath, SplineGivesThePointsTheCurveWalks)
{
    // A wave, an out-and-back that rests at its turning knot, a repeated
    // knot, and a large far-off curve where float rounding of the samples shows.
    ExpectSplineFollowsTheCurve({P(40, 200), P(160, 60), P(300, 220), P(440, 80)});
    ExpectSplineFollowsTheCurve({P(0, 0), P(300, 0), P(0, 0)});
    ExpectSplineFollowsTheCurve({P(10, 10), P(50, 80), P(50, 80), P(120, 0), P(200, 40)});
    ExpectSplineFollowsTheCurve({P(100000, 100000), P(103000, 99000), P(101000, 104000), P(106000, 102500)});

    std::mt19937 random(16);
    std::uniform_real_distribution<float> coord(-2000.0f, 2000.0f);
    std::vector<sPointF> many;
    for (int k = 0; k < 40; ++k)
        many.push_back(P(static_cast<float>(static_cast<int>(coord(random))),
                         static_cast<float>(static_cast<int>(coord(random)))));
    ExpectSplineFollowsTheCurve(many);
}

TEST(KnotPath, EachBezierIsItsSplineSpan)
{
    // Bernstein form against the spline's power form, value and derivative
    // (the curve trace turns characters by the spline's slope).
    const std::vector<sPointF> knots = {P(0, 0), P(100, -80), P(250, 40), P(300, 0), P(-20, 310)};
    sFuncXY curve;
    ASSERT_TRUE(curve.SetKnots(5, knots.data(), 3));
    sPath path;
    ASSERT_EQ(eKnotPathResult::Ok, KnotPath(5, knots.data(), 3, path));
    for (int i = 0; i < 4; ++i) {
        const sPathSegment& s = path.Segments()[static_cast<std::size_t>(i) + 1];
        ASSERT_EQ(ePathSegKind::Cubic, s.kind);
        for (double u = 0.0; u <= 1.0; u += 0.125) {
            const double v = 1.0 - u;
            auto value = [&](double p0, double p1, double p2, double p3) {
                return v * v * v * p0 + 3 * v * v * u * p1 + 3 * v * u * u * p2 + u * u * u * p3;
            };
            auto slope = [&](double p0, double p1, double p2, double p3) {
                return 3 * (v * v * (p1 - p0) + 2 * v * u * (p2 - p1) + u * u * (p3 - p2));
            };
            EXPECT_NEAR(curve.SplineX().Value(u, i), value(s.from.x, s.c1.x, s.c2.x, s.to.x), 1e-9);
            EXPECT_NEAR(curve.SplineY().Value(u, i), value(s.from.y, s.c1.y, s.c2.y, s.to.y), 1e-9);
            EXPECT_NEAR(curve.SplineX().Slope(u, i), slope(s.from.x, s.c1.x, s.c2.x, s.to.x), 1e-9);
            EXPECT_NEAR(curve.SplineY().Slope(u, i), slope(s.from.y, s.c1.y, s.c2.y, s.to.y), 1e-9);
        }
    }
}

} // namespace
