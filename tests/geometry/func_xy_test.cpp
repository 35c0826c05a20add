/*
 * Checks a curve laid through a list of knots, as a polyline (order 1) or a cubic spline (order
 * 3), and asked for points by distance along it. The tests share one fixture: its helpers pass
 * knots to SetKnots, then compare the recorded knot distances, the arc-length samples and the
 * answers of DistPoint. A cubic is checked against its sample table and a separately integrated
 * arc length, a polyline against chord lengths worked out by hand. Refusals are mostly tried on an
 * object that already holds a good curve, so that leftovers of the old fit would show.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstring>
#include <limits>
#include <random>
#include <vector>

#include "geometry/func_xy.h"
#include "support/scoped_handler.h"

namespace {

// Distance recorded for knot 0. It is slightly negative, so it stays below the 0 of the first
// sample and of a repeated second knot. The tests compare it exactly.
constexpr double FirstKnotDist = -0.000001;
const double NaN = std::numeric_limits<double>::quiet_NaN();
const double Inf = std::numeric_limits<double>::infinity();

sPointF P(float x, float y)
{
    sPointF p;
    p.x = x;
    p.y = y;
    return p;
}

// Exact comparison without tolerance, for points that must be a knot or a sample itself. A NaN
// coordinate equals nothing, so a NaN answer fails here too.
bool Same(const sPointF& a, const sPointF& b)
{
    return a.x == b.x && a.y == b.y;
}

// Every test runs with a recording handler, so nothing can raise a box and
// every report is counted.
class FuncXY : public ::testing::Test {
protected:
    bool Set(const std::vector<sPointF>& knots, int order)
    {
        return f.SetKnots(static_cast<int>(knots.size()), knots.data(), order);
    }
    // State required after any refusal. The tests mostly call it after a refusal that followed a
    // successful fit, so it shows that the old curve is gone, not just that no new one was made.
    void ExpectNoCurve()
    {
        EXPECT_EQ(0, f.PolyOrder());
        EXPECT_EQ(0.0, f.Length());
        EXPECT_TRUE(f.Samples().empty());
        EXPECT_TRUE(f.Segments().empty());
        EXPECT_TRUE(f.SplineX().a.empty());
        EXPECT_TRUE(f.SplineY().a.empty());
    }
    // Arc length of the fitted cubic by Simpson's rule on its derivative.
    double ArcLength() const
    {
        double total = 0.0;
        // The coefficient list has one entry more than there are spans, so five entries give four
        // spans.
        const int spans = static_cast<int>(f.SplineX().a.size()) - 1;
        // Simpson's rule needs an even number of intervals. The ends weigh 1, odd points 4 and
        // even inner points 2.
        const int n = 2000;
        for (int i = 0; i < spans; ++i) {
            auto speed = [&](double u) { return std::hypot(f.SplineX().Slope(u, i), f.SplineY().Slope(u, i)); };
            double sum = speed(0.0) + speed(1.0);
            for (int k = 1; k < n; ++k)
                sum += (k % 2 ? 4.0 : 2.0) * speed(static_cast<double>(k) / n);
            // Each span runs over u from 0 to 1, so the step is 1/n and Simpson's factor of a
            // third of the step becomes 1/(3n).
            total += sum / (3.0 * n);
        }
        return total;
    }
    // What the table says about the knots: the walk starts on knot 0, never
    // goes back, and each later knot is a sample of its own, right after the
    // sample whose distance is recorded for it.
    void ExpectCubicTable(const std::vector<sPointF>& knots)
    {
        // A failed ASSERT leaves only this helper; the test that called it carries on.
        ASSERT_EQ(3, f.PolyOrder());
        ASSERT_FALSE(f.Samples().empty());
        ASSERT_EQ(knots.size(), f.KnotDists().size());
        EXPECT_EQ(FirstKnotDist, f.KnotDists()[0]);
        EXPECT_EQ(0.0, f.Samples()[0].dist);
        EXPECT_TRUE(Same(knots[0], P(f.Samples()[0].x, f.Samples()[0].y)));
        for (std::size_t j = 1; j < f.Samples().size(); ++j) {
            ASSERT_TRUE(std::isfinite(f.Samples()[j].dist));
            // Equal neighbours are allowed, because repeated knots add samples without adding
            // distance.
            ASSERT_LE(f.Samples()[j - 1].dist, f.Samples()[j].dist) << "sample " << j;
        }
        EXPECT_EQ(f.Samples().back().dist, f.KnotDists().back());
        EXPECT_EQ(f.Samples().back().dist, f.Length());
        // Starts at 1 because the match below also reads the sample before j.
        std::size_t from = 1;
        // Only inner knots are searched for. Knot 0 was compared with sample 0 above, and the last
        // knot is checked by its distance alone, since the walk may stop short of it.
        for (std::size_t k = 1; k + 1 < knots.size(); ++k) {
            std::size_t j = from;
            while (j < f.Samples().size() && !(Same(knots[k], P(f.Samples()[j].x, f.Samples()[j].y)) &&
                                               f.Samples()[j - 1].dist == f.KnotDists()[k]))
                ++j;
            ASSERT_LT(j, f.Samples().size()) << "knot " << k << " is not the first sample of its span";
            // Moving past the match makes every knot claim a sample of its own. Two equal knots in
            // a row therefore need two samples, not one counted twice.
            from = j + 1;
        }
    }

    sFuncXY f;
    ScopedHandler handler{RecordingHandler};
};

struct DistCase {
    double d;
    float x, y;
};

// The tolerance is absolute and applies to x and y separately, not to the distance between the
// points.
void ExpectPoints(const sFuncXY& f, const std::vector<DistCase>& cases, double tol)
{
    for (const DistCase& c : cases) {
        const sPointF p = f.DistPoint(c.d);
        EXPECT_NEAR(c.x, p.x, tol) << "d " << c.d;
        EXPECT_NEAR(c.y, p.y, tol) << "d " << c.d;
    }
}

TEST_F(FuncXY, PolylineMeasuresChordsAndContinuesPastBothEnds)
{
    // The first chord is a 30-40-50 triangle and the second is 60 straight along y, so the knots
    // lie at 50 and 50 + 60 = 110.
    ASSERT_TRUE(Set({P(0, 0), P(30, 40), P(30, 100)}, 1));
    EXPECT_EQ(1, f.PolyOrder());
    ASSERT_EQ(3u, f.KnotDists().size());
    EXPECT_EQ(FirstKnotDist, f.KnotDist(0));
    EXPECT_EQ(50.0, f.KnotDist(1));
    EXPECT_EQ(110.0, f.KnotDist(2));
    EXPECT_EQ(110.0, f.Length());
    ASSERT_EQ(2u, f.Segments().size());
    EXPECT_TRUE(Same(P(30, 40), f.Segments()[0].end));

    // Distance 25 is half of the first chord, giving (15, 20), and 80 is 30 into the second. Past
    // the end, 130 goes 20 beyond (30, 100). Before the start, -10 follows the first direction
    // (0.6, 0.8) backwards to (-6, -8).
    ExpectPoints(f,
                 {
                     {25, 15, 20},
                     {80, 30, 70},
                     {130, 30, 120},
                     {-10, -6, -8},
                     {50, 30, 40},
                     {110, 30, 100},
                 },
                 1e-4);
    EXPECT_EQ(Recorded.calls, 0);
}

TEST_F(FuncXY, PolylineWithRepeatedKnotsSkipsInnerZeroSegments)
{
    // Zero-length segments at the start, in the middle and at the end.
    ASSERT_TRUE(Set({P(0, 0), P(0, 0), P(10, 0), P(10, 0), P(10, 10), P(10, 10)}, 1));
    // A zero-length segment repeats the distance before it. Only knot 0 has the special value, so
    // its twin is recorded at plain 0.
    const std::vector<double> expected = {FirstKnotDist, 0, 10, 10, 20, 20};
    EXPECT_EQ(expected, f.KnotDists());
    ExpectPoints(f,
                 {
                     {-5, 0, 0}, // first segment has no direction: its knot
                     {5, 5, 0},
                     {10, 10, 0},
                     {15, 10, 5},
                     {25, 10, 10}, // last segment has no direction: its knot
                 },
                 1e-5);
}

TEST_F(FuncXY, TwoKnotsMakeAPolylineButNoCubic)
{
    const std::vector<sPointF> knots = {P(0, 0), P(3, 4)};
    EXPECT_FALSE(Set(knots, 3));
    ExpectNoCurve();

    // The refusal just before must not stop the same object from taking the same knots as a
    // polyline.
    ASSERT_TRUE(Set(knots, 1));
    const std::vector<double> expected = {FirstKnotDist, 5.0};
    EXPECT_EQ(expected, f.KnotDists());
    ExpectPoints(f, {{2.5, 1.5, 2}}, 1e-5);
    EXPECT_EQ(Recorded.calls, 0);
}

TEST_F(FuncXY, TooFewKnotsAreRefusedSilently)
{
    const std::vector<sPointF> knots = {P(1, 2), P(3, 4), P(5, 7)};
    for (int order : {1, 3}) {
        // The last count is the largest that is still too small: one knot for a polyline, two for
        // a cubic.
        for (int count : {-1, 0, order == 1 ? 1 : 2}) {
            // Fitted anew for each case, so that ExpectNoCurve sees a curve being cleared rather
            // than an object that was empty already.
            ASSERT_TRUE(Set(knots, 3));
            EXPECT_FALSE(f.SetKnots(count, knots.data(), order)) << "order " << order << " count " << count;
            ExpectNoCurve();
        }
    }
    // Three knots would be enough for a polyline, so the null pointer is the only reason to
    // refuse.
    EXPECT_FALSE(f.SetKnots(3, nullptr, 1));
    EXPECT_EQ(Recorded.calls, 0);
}

TEST_F(FuncXY, CollinearCubicIsTheStraightSegment)
{
    const std::vector<sPointF> knots = {P(0, 0), P(10, 0), P(20, 0)};
    ASSERT_TRUE(Set(knots, 3));
    ExpectCubicTable(knots);
    // 20 units long: one sample per unit, plus at most one per span where
    // the walk lands near the next knot before reaching it.
    EXPECT_GE(f.Samples().size(), 20u);
    EXPECT_LE(f.Samples().size(), 23u);
    for (std::size_t j = 0; j < f.Samples().size(); ++j) {
        const sArcSample& s = f.Samples()[j];
        EXPECT_EQ(0.0f, s.y);
        EXPECT_NEAR(s.x, s.dist, 1e-4) << "sample " << j;
        if (j > 0) {
            EXPECT_LE(s.dist - f.Samples()[j - 1].dist, 1.0 + 1e-6) << "sample " << j;
        }
    }
    EXPECT_TRUE(Same(P(0, 0), f.DistPoint(0)));
    EXPECT_TRUE(Same(P(0, 0), f.DistPoint(-5)));
    // Inside: the first sample at or beyond d, so up to one unit ahead.
    const sPointF inside = f.DistPoint(7.5);
    EXPECT_GE(inside.x, 7.5f - 1e-4f);
    EXPECT_LE(inside.x, 8.5f);
    // Beyond the end the last piece goes on along the line.
    const sPointF beyond = f.DistPoint(25);
    // The tolerance is wide because the table ends up to a unit before the last knot, and the
    // extrapolation is measured from there.
    EXPECT_NEAR(25.0, beyond.x, 1.5);
    EXPECT_EQ(0.0f, beyond.y);
}

TEST_F(FuncXY, CubicSampleCountFollowsArcLength)
{
    const std::vector<sPointF> knots = {P(0, 0), P(100, 40), P(180, -20), P(260, 60), P(300, 0)};
    ASSERT_TRUE(Set(knots, 3));
    ExpectCubicTable(knots);
    const double arc = ArcLength();
    const double spans = static_cast<double>(knots.size() - 1);
    // With one sample per unit, the count should be close to the length. The slack is 2 percent
    // plus one extra sample for each of the four spans.
    EXPECT_NEAR(arc, static_cast<double>(f.Samples().size()), 0.02 * arc + spans);
    // The table measures chords one unit long; only the unwalked tail of the
    // last span (under a unit) is missing.
    EXPECT_LE(f.KnotDists().back(), arc + 1e-6);
    EXPECT_GE(f.KnotDists().back(), arc - 1.5);
    double widest = 0.0;
    for (std::size_t j = 1; j < f.Samples().size(); ++j)
        widest = std::max(widest, f.Samples()[j].dist - f.Samples()[j - 1].dist);
    // Together the two bounds show that the walk really takes steps of about one unit, neither
    // much finer nor skipping ahead.
    EXPECT_GT(widest, 0.9);
    EXPECT_LT(widest, 1.1);
}

TEST_F(FuncXY, CubicThroughRepeatedKnotsPassesThemTwice)
{
    const std::vector<sPointF> knots = {P(0, 0), P(10, 0), P(10, 0), P(20, 0), P(20, 10)};
    ASSERT_TRUE(Set(knots, 3));
    ExpectCubicTable(knots);
    // Steps of 0.37 are finer than the samples and run from before the start to 10 units past the
    // end, so both extrapolations and the zero-length stretch between the equal knots are covered.
    for (double d = -2.0; d < f.KnotDists().back() + 10.0; d += 0.37) {
        const sPointF p = f.DistPoint(d);
        ASSERT_TRUE(std::isfinite(p.x) && std::isfinite(p.y)) << "d " << d;
    }
}

TEST_F(FuncXY, CubicSpanThatStartsAtRestIsWalkedToItsEnd)
{
    // Out and back: both slopes vanish at the turning knot. The walk must
    // still come back along the second span instead of stopping there.
    const std::vector<sPointF> turn = {P(0, 0), P(10, 0), P(0, 0)};
    ASSERT_TRUE(Set(turn, 3));
    ExpectCubicTable(turn);
    EXPECT_LT(f.Samples().back().x, 1.0f) << "the walk ends near the last knot";
    // Had the walk stopped at the turning knot, the second span would add almost nothing, while
    // the first is about 10 long.
    EXPECT_NEAR(f.KnotDists()[2] - f.KnotDists()[1], f.KnotDists()[1], 1.5) << "both spans are about as long";
    const sPointF beyond = f.DistPoint(f.KnotDists()[2] + 1.0);
    EXPECT_LT(std::fabs(beyond.x), 3.0f) << "extrapolation continues from the last knot";
}

TEST_F(FuncXY, CubicThroughEqualKnotsAnswersThatPoint)
{
    // Nothing moves, so the last span is walked with length 0 and there is
    // no scale to extrapolate by: past the end answers the last knot.
    const std::vector<sPointF> knots = {P(5, 5), P(5, 5), P(5, 5)};
    ASSERT_TRUE(Set(knots, 3));
    ExpectCubicTable(knots);
    for (const sArcSample& sample : f.Samples())
        EXPECT_TRUE(Same(P(5, 5), P(sample.x, sample.y)));
    const std::vector<double> expected = {FirstKnotDist, 0, 0};
    EXPECT_EQ(expected, f.KnotDists());
    for (double d : {-1.0, 0.0, 0.5, 1e6})
        EXPECT_TRUE(Same(P(5, 5), f.DistPoint(d))) << "d " << d;
}

TEST_F(FuncXY, BinarySearchFindsTheLowestSampleAtOrBeyond)
{
    std::mt19937 rng(20240611);
    std::uniform_real_distribution<float> coord(0.0f, 300.0f);
    std::vector<sPointF> knots;
    for (int k = 0; k < 8; ++k)
        knots.push_back(P(coord(rng), coord(rng)));
    ASSERT_TRUE(Set(knots, 3));
    ExpectCubicTable(knots);

    // Plain scan that serves as the reference for the binary search; on equal distances it stops
    // at the first. It has no end check, so d must not exceed the last sample's distance.
    auto linear = [&](double d) {
        std::size_t j = 0;
        while (f.Samples()[j].dist < d)
            ++j;
        return P(f.Samples()[j].x, f.Samples()[j].y);
    };
    std::vector<double> probes = {-1.0, 0.0, f.Samples().back().dist};
    for (std::size_t j = 0; j < f.Samples().size(); ++j) {
        const double d = f.Samples()[j].dist;
        probes.push_back(d);
        // The closest doubles on either side of a sample catch an off-by-one: just above d the
        // answer must move on to a later sample.
        probes.push_back(std::nextafter(d, -Inf));
        probes.push_back(std::nextafter(d, Inf));
        if (j + 1 < f.Samples().size())
            probes.push_back((d + f.Samples()[j + 1].dist) / 2);
    }
    for (double d : probes) {
        // Drops the probe just above the last sample, where the scan would run off the table and
        // DistPoint extrapolates instead.
        if (d > f.Samples().back().dist)
            continue;
        ASSERT_TRUE(Same(linear(d), f.DistPoint(d))) << "d " << d;
    }
}

TEST_F(FuncXY, UnknownOrderIsReportedWithItsValue)
{
    const std::vector<sPointF> knots = {P(0, 0), P(10, 5), P(20, 0), P(30, 5)};
    // Four finite knots would suit order 1 or 3, so the order alone causes each refusal.
    for (int order : {2, 0, 4, -1}) {
        ASSERT_TRUE(Set(knots, 3));
        // Cleared after the good fit, so the single call counted below belongs to the refused
        // order.
        Recorded = sRecordedReports{};
        EXPECT_FALSE(Set(knots, order));
        EXPECT_EQ(1, Recorded.calls);
        ASSERT_NE(nullptr, Recorded.format);
        EXPECT_STREQ("sFuncXY::SetKnots (..., order %d ?]", Recorded.format);
        EXPECT_EQ(order, Recorded.firstInt);
        ExpectNoCurve();
    }
}

TEST_F(FuncXY, ThrowingHandlerLeavesNoCurveBehind)
{
    const std::vector<sPointF> knots = {P(0, 0), P(10, 5), P(20, 0), P(30, 5)};
    ASSERT_TRUE(Set(knots, 3));
    {
        // Lives only in this block, and the exception leaves SetKnots midway. The old curve must
        // therefore be gone before the report is made.
        ScopedHandler throwing(ThrowingHandler);
        EXPECT_THROW(Set(knots, 2), sHandlerThrew);
    }
    ExpectNoCurve();
    EXPECT_TRUE(Set(knots, 1));
}

TEST_F(FuncXY, FailedPolylineAfterCubicLeavesNoCurve)
{
    const std::vector<sPointF> knots = {P(0, 0), P(10, 5), P(20, 0), P(30, 5), P(40, 0)};
    ASSERT_TRUE(Set(knots, 3));
    // The four chords alone add up to about 44.7 units, so distance 20 lay well inside the old
    // cubic. Without a curve the answer is (0, 0).
    EXPECT_FALSE(f.SetKnots(1, knots.data(), 1));
    ExpectNoCurve();
    // The stale table must not answer any more.
    EXPECT_TRUE(Same(P(0, 0), f.DistPoint(20)));
    EXPECT_EQ(Recorded.calls, 0);
}

TEST_F(FuncXY, NonFiniteKnotsAreRefusedSilently)
{
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    // The bad value sits in the first, middle or last knot, in x or in y. Three knots are enough
    // for both orders, so the count is never the reason for the refusal.
    const std::vector<std::vector<sPointF>> bad = {
        {P(nan, 0), P(10, 5), P(20, 0)},
        {P(0, 0), P(10, -inf), P(20, 0)},
        {P(0, 0), P(10, 5), P(inf, 0)},
        {P(0, 0), P(10, 5), P(20, nan)},
    };
    const std::vector<sPointF> good = {P(0, 0), P(10, 5), P(20, 0)};
    for (int order : {1, 3}) {
        for (std::size_t c = 0; c < bad.size(); ++c) {
            ASSERT_TRUE(Set(good, order));
            EXPECT_FALSE(Set(bad[c], order)) << "order " << order << " case " << c;
            ExpectNoCurve();
        }
    }
    EXPECT_EQ(Recorded.calls, 0);
}

TEST_F(FuncXY, OverlongCubicIsRefusedSilently)
{
    // Billions of units: far past the table limit, refused while counting.
    const std::vector<sPointF> huge = {P(-2e9f, -2e9f), P(2e9f, 2e9f), P(-2e9f, 2e9f), P(2e9f, -2e9f)};
    EXPECT_FALSE(Set(huge, 3));
    ExpectNoCurve();
    // The polyline needs no table and takes the same knots.
    EXPECT_TRUE(Set(huge, 1));
    EXPECT_EQ(Recorded.calls, 0);

    // Straight three-knot cubics: one sample per unit, so the length decides.
    const float limit = static_cast<float>(sFuncXY::MaxSamples);
    // One percent either side of the limit: only the shorter line may be accepted.
    for (float factor : {0.99f, 1.01f}) {
        const float length = limit * factor;
        const bool accepted = Set({P(0, 0), P(length / 2, 0), P(length, 0)}, 3);
        EXPECT_EQ(factor < 1.0f, accepted) << "length " << length;
        if (accepted) {
            EXPECT_LE(f.Samples().size(), sFuncXY::MaxSamples);
            // The walk may end up to a unit before the last knot; the rest of the tolerance leaves
            // room for rounding at this length.
            EXPECT_NEAR(length, f.KnotDists().back(), 2.0);
        } else {
            ExpectNoCurve();
        }
    }
}

TEST_F(FuncXY, DistPointNeverAnswersNaN)
{
    // The last two knots share y = 100, so the final polyline direction has a y of 0. Multiplying
    // that by an infinite distance would give NaN, which the loop below must not see.
    const std::vector<sPointF> knots = {P(0, 0), P(30, 40), P(30, 100), P(31, 100)};
    for (int order : {1, 3}) {
        SCOPED_TRACE(order);
        ASSERT_TRUE(Set(knots, order));
        EXPECT_TRUE(Same(knots[0], f.DistPoint(NaN)));
        for (double d : {Inf, -Inf, 1e300, -1e300, std::numeric_limits<double>::max()}) {
            const sPointF p = f.DistPoint(d);
            // Infinite coordinates are accepted, since distances such as 1e300 do not fit in a
            // float; only NaN fails.
            EXPECT_FALSE(std::isnan(p.x) || std::isnan(p.y)) << "d " << d;
        }
    }
}

} // namespace
