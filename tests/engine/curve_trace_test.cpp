// The curve trace: knots and base point set together, the index check, and
// distances measured from the base knot.
#include "curve/text_by_curve.h"
#include "support/scoped_handler.h"

#include <gtest/gtest.h>

#include <climits>
#include <vector>

namespace {

// The first segment is 50 long (a 30-40-50 triangle) and the second 60, so with straight segments
// the knots lie at arc lengths 0, 50 and 110 and expected points can be worked out by hand.
const std::vector<sPointF> Bend = {{0, 0}, {30, 40}, {30, 100}};
const std::vector<sPointF> Five = {{0, 0}, {50, 80}, {120, 20}, {200, 90}, {260, 10}};

void ExpectNear(const sPointF& p, float x, float y, float tol = 1e-3f)
{
    EXPECT_NEAR(p.x, x, tol);
    EXPECT_NEAR(p.y, y, tol);
}

} // namespace

TEST(CurveTrace, DistancesRunFromTheBaseKnot)
{
    clsTextByCurve curve;
    ASSERT_TRUE(curve.SetKnots(3, Bend.data(), 1, 1));
    EXPECT_TRUE(curve.BasePointSet);
    // Knot 1 is distance 0. Going on 30 climbs the second segment from y = 40 to 70, and going
    // back 25 covers half of the 50-long first segment, giving (15, 20).
    ExpectNear(curve.vDistPoint(0), 30, 40);
    ExpectNear(curve.vDistPoint(30), 30, 70);
    ExpectNear(curve.vDistPoint(-25), 15, 20, 1e-2f);

    ASSERT_TRUE(curve.SetKnots(5, Five.data(), 3, 0));
    ExpectNear(curve.BasePoint, 0, 0);
    ExpectNear(curve.vDistPoint(0), 0, 0);
}

TEST(CurveTrace, IndexOutsideTheKnotsChangesNothing)
{
    clsTextByCurve curve;
    ASSERT_TRUE(curve.SetKnots(3, Bend.data(), 1, 2));
    const std::vector<sPointF> other = {{500, 500}, {600, 600}, {700, 500}};
    // Index 3 is one past the last knot. Distance -60 still runs back to (30, 40), which only the
    // old curve can answer, so the refused call replaced neither the knots nor the base.
    for (int index : {3, -1, 5}) {
        EXPECT_FALSE(curve.SetKnots(3, other.data(), 3, index)) << index;
        ExpectNear(curve.BasePoint, 30, 100);
        ExpectNear(curve.vDistPoint(-60), 30, 40);
    }
}

TEST(CurveTrace, RefusedKnotsLeaveNoCurveButKeepTheBasePoint)
{
    ScopedHandler handler(RecordingHandler);
    clsTextByCurve curve;
    ASSERT_TRUE(curve.SetKnots(3, Bend.data(), 1, 1));
    EXPECT_FALSE(curve.SetKnots(1, Five.data(), 3, 0)) << "one knot passes the index check, not the curve";
    EXPECT_EQ(curve.curve.PolyOrder(), 0);
    ExpectNear(curve.BasePoint, 30, 40);
    // With no curve left, each distance answers the base point kept from the earlier knots.
    for (double d : {-50.0, 0.0, 75.0})
        ExpectNear(curve.vDistPoint(d), 30, 40);
    // Two knots are too few for order 3 but enough for order 1. Running short of knots shows only
    // in the return value, without a report.
    EXPECT_FALSE(curve.SetKnots(2, Five.data(), 3, 0));
    EXPECT_TRUE(curve.SetKnots(2, Five.data(), 1, 0));
    EXPECT_EQ(Recorded.calls, 0);

    // An order the curve does not know goes to the handler, unlike too few knots.
    EXPECT_FALSE(curve.SetKnots(3, Bend.data(), 2, 0));
    ASSERT_EQ(Recorded.calls, 1);
    EXPECT_STREQ(Recorded.format, "sFuncXY::SetKnots (..., order %d ?]");
    EXPECT_EQ(Recorded.firstInt, 2);
}

// INT_MIN once overflowed in count - 1; any base index goes with it.
TEST(CurveTrace, CountsBelowOneAreRefusedAsTooFewKnots)
{
    ScopedHandler handler(RecordingHandler);
    for (int count : {0, -1, INT_MIN}) {
        // The count decides before the index does: even an index out of range drops the curve
        // here, whereas with three knots it leaves the old curve in place.
        for (int index : {0, -1, 1, INT_MIN, INT_MAX}) {
            clsTextByCurve curve;
            ASSERT_TRUE(curve.SetKnots(3, Bend.data(), 1, 1));
            EXPECT_FALSE(curve.SetKnots(count, Five.data(), 3, index)) << count << ", " << index;
            EXPECT_EQ(curve.curve.PolyOrder(), 0) << count << ", " << index;
            ExpectNear(curve.BasePoint, 30, 40);
            ExpectNear(curve.vDistPoint(25), 30, 40);
        }
    }
    EXPECT_EQ(Recorded.calls, 0);

    clsTextByCurve curve;
    EXPECT_FALSE(curve.SetKnots(INT_MIN, Five.data(), 2, 0));
    ASSERT_EQ(Recorded.calls, 1) << "an unknown order is reported as with any count";
    EXPECT_STREQ(Recorded.format, "sFuncXY::SetKnots (..., order %d ?]");
}

TEST(CurveTrace, BasePointCanOnlyComeFromTheKnots)
{
    ScopedHandler handler(RecordingHandler);
    clsTextByCurve curve;
    // Refused both before and after knots are set, and reported each time, hence the two records
    // below.
    EXPECT_FALSE(curve.SetBasePoint(sPointF{5, 5}));
    EXPECT_FALSE(curve.BasePointSet);
    ASSERT_TRUE(curve.SetKnots(3, Bend.data(), 1, 0));
    EXPECT_FALSE(curve.SetBasePoint(sPointF{5, 5}));
    ExpectNear(curve.BasePoint, 0, 0);
    ASSERT_EQ(Recorded.all.size(), 2u);
    EXPECT_EQ(Recorded.all[0].format, "%svSetBasePoint (...) can't be used. See SetKnots");
    EXPECT_EQ(Recorded.all[0].texts, std::vector<std::string>{""});
}

TEST(CurveTrace, CopyKeepsTheBasePointWithoutKnots)
{
    clsTextByCurve source;
    ASSERT_TRUE(source.SetKnots(3, Bend.data(), 1, 1));
    source.CurDist = 7;
    // The copy takes the base point and CurDist but not the knots, so it answers the base point at
    // distance 25, where the source would go on to (30, 65).
    clsTextByCurve copy(source);
    EXPECT_EQ(copy.curve.PolyOrder(), 0);
    EXPECT_TRUE(copy.BasePointSet);
    EXPECT_EQ(copy.CurDist, 7.0);
    ExpectNear(copy.vDistPoint(25), 30, 40);
}
