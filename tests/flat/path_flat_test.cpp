// The path exports as a host calls them: each documented result, paths from
// segment calls, SVG data, a DC's path and the curve's knots, and the sample's
// conventions (angle counter-clockwise on the screen, normal to the left).
#include "include/rwlib100.h"
#include "support/dib_canvas.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <cstring>
#include <functional>
#include <limits>
#include <string>
#include <thread>
#include <vector>

namespace {

// NaN compares unequal to everything, itself included, so the tests use it as an argument to be
// refused or as a marker, not as an expected value.
const double NaN = std::numeric_limits<double>::quiet_NaN();
const double Inf = std::numeric_limits<double>::infinity();
constexpr double Pi = 3.14159265358979323846;
// A marker put into an out pointer before a call: finding it unchanged afterwards proves that a
// refused call wrote nothing. It points at no real object, so it must not be dereferenced or
// handed to RunewayPathFree.
RW_PATH* const Untouched = reinterpret_cast<RW_PATH*>(static_cast<UINT_PTR>(0x5EED));

// Owns one path for a test.
struct Path {
    // EXPECT records a failure but does not stop the test, so after a failed create p can still be
    // the nullptr of its initializer.
    Path() { EXPECT_EQ(RW_RESULT_OK, RunewayPathCreate(&p)); }
    // Takes over ownership: the caller must not free the pointer as well.
    explicit Path(RW_PATH* made) : p(made) {}
    // Runs on a null p too, which is fine because RunewayPathFree answers OK for null, as the
    // first test checks.
    ~Path() { RunewayPathFree(p); }
    // A copy would free the same path twice. With copying deleted and no move declared, a Path can
    // only be returned by value where the language builds the result in place.
    Path(const Path&) = delete;
    Path& operator=(const Path&) = delete;
    double Length() const
    {
        // No length can be -1, so a call that fails to write shows up in the comparison that
        // follows.
        double length = -1;
        EXPECT_EQ(RW_RESULT_OK, RunewayPathLength(p, &length));
        return length;
    }
    RW_PATH_SAMPLE At(double d) const
    {
        RW_PATH_SAMPLE s = {};
        EXPECT_EQ(RW_RESULT_OK, RunewayPathSampleAt(p, d, &s));
        return s;
    }
    RW_PATH* p = nullptr;
};

// The caller's Path becomes the owner of the parsed path. Returning the unnamed Path(made) relies
// on guaranteed copy elision (C++17), since Path can be neither copied nor moved; a named local
// would not compile here.
Path FromSvg(const WCHAR* data)
{
    RW_PATH* made = nullptr;
    // Starts at -1 so that the failure message tells an unwritten offset from a real one, which
    // begins at 0.
    INT32 offset = -1;
    EXPECT_EQ(RW_RESULT_OK, RunewayPathFromSvg(data, -1, &made, &offset)) << "offset " << offset;
    return Path(made);
}

TEST(PathFlat, SegmentCallsAnswerTheirResultsAndAFailureChangesNothing)
{
    using Call = std::function<INT32(RW_PATH*)>;
    struct Case {
        const char* name;
        // False leaves the path empty, so a segment call has no current point to start from.
        bool moved; // the path holds "M0 0 L30 40" first
        Call call;
        INT32 want;
    } cases[] = {
        {"line first", false, [](RW_PATH* p) { return RunewayPathLineTo(p, 1, 1); }, RW_RESULT_NO_CURRENT_POINT},
        {"quad first", false, [](RW_PATH* p) { return RunewayPathQuadTo(p, 1, 1, 2, 2); }, RW_RESULT_NO_CURRENT_POINT},
        {"cubic first", false, [](RW_PATH* p) { return RunewayPathCubicTo(p, 1, 1, 2, 2, 3, 3); },
         RW_RESULT_NO_CURRENT_POINT},
        {"arc first", false, [](RW_PATH* p) { return RunewayPathArcTo(p, 5, 5, 0, 0, 1, 9, 9); },
         RW_RESULT_NO_CURRENT_POINT},
        {"close first", false, [](RW_PATH* p) { return RunewayPathClose(p); }, RW_RESULT_NO_CURRENT_POINT},
        {"NaN move", true, [](RW_PATH* p) { return RunewayPathMoveTo(p, NaN, 0); }, RW_RESULT_NOT_FINITE},
        {"infinite line", true, [](RW_PATH* p) { return RunewayPathLineTo(p, 0, -Inf); }, RW_RESULT_NOT_FINITE},
        {"NaN control", true, [](RW_PATH* p) { return RunewayPathCubicTo(p, 1, NaN, 2, 2, 3, 3); },
         RW_RESULT_NOT_FINITE},
        {"infinite rotation", true, [](RW_PATH* p) { return RunewayPathArcTo(p, 5, 5, Inf, 0, 1, 9, 9); },
         RW_RESULT_NOT_FINITE},
        // Not finite wins over no current point.
        {"NaN line first", false, [](RW_PATH* p) { return RunewayPathLineTo(p, NaN, 0); }, RW_RESULT_NOT_FINITE},
        {"far move", true, [](RW_PATH* p) { return RunewayPathMoveTo(p, 2e100, 0); }, RW_RESULT_OUT_OF_RANGE},
        {"far radius", true, [](RW_PATH* p) { return RunewayPathArcTo(p, 1e101, 5, 0, 0, 1, 9, 9); },
         RW_RESULT_OUT_OF_RANGE},
        {"far quad", true, [](RW_PATH* p) { return RunewayPathQuadTo(p, 0, -1.5e100, 2, 2); }, RW_RESULT_OUT_OF_RANGE},
        {"zero tolerance", true, [](RW_PATH* p) { return RunewayPathSetTolerance(p, 0.0); }, RW_RESULT_INVALID_ARG},
        {"negative tolerance", true, [](RW_PATH* p) { return RunewayPathSetTolerance(p, -1.0); },
         RW_RESULT_INVALID_ARG},
        {"NaN tolerance", true, [](RW_PATH* p) { return RunewayPathSetTolerance(p, NaN); }, RW_RESULT_NOT_FINITE},
        // And what succeeds.
        {"close", true, [](RW_PATH* p) { return RunewayPathClose(p); }, RW_RESULT_OK},
        {"arc, flags not 0 or 1", true, [](RW_PATH* p) { return RunewayPathArcTo(p, 5, 5, 30, -7, 2, 9, 9); },
         RW_RESULT_OK},
        {"tolerance", true, [](RW_PATH* p) { return RunewayPathSetTolerance(p, 1e-3); }, RW_RESULT_OK},
    };
    // A new path for each case keeps one call's effect out of the next.
    for (const Case& c : cases) {
        Path path;
        if (c.moved) {
            ASSERT_EQ(RW_RESULT_OK, RunewayPathMoveTo(path.p, 0, 0));
            ASSERT_EQ(RW_RESULT_OK, RunewayPathLineTo(path.p, 30, 40));
        }
        EXPECT_EQ(c.want, c.call(path.p)) << c.name;
        // The same call on a null path has to answer INVALID_ARG whatever its other arguments are,
        // so the null check comes before the finite, range and current point checks: "NaN line
        // first" answers NOT_FINITE on a path but INVALID_ARG on null.
        EXPECT_EQ(RW_RESULT_INVALID_ARG, c.call(nullptr)) << c.name;
        double length = -1;
        // A refused call must leave the earlier content as it was: "M0 0 L30 40" still measures
        // 50, the hypotenuse of 30 and 40. A path that was empty stays empty, and its refused
        // length query leaves the -1 in place.
        if (c.want != RW_RESULT_OK) {
            EXPECT_EQ(c.moved ? RW_RESULT_OK : RW_RESULT_EMPTY_PATH, RunewayPathLength(path.p, &length)) << c.name;
            EXPECT_NEAR(c.moved ? 50.0 : -1.0, length, 1e-9) << c.name;
        }
    }
    EXPECT_EQ(RW_RESULT_INVALID_ARG, RunewayPathCreate(nullptr));
    EXPECT_EQ(RW_RESULT_OK, RunewayPathFree(nullptr));
}

TEST(PathFlat, QueriesAnswerLengthBoundsClosedAndRefuseWhatTheyCannot)
{
    // The steps below build on this one path, so their order matters: each expected value depends
    // on the segments added before it.
    Path path;
    double length = -1;
    RW_BOUNDS bounds = {-1, -1, -1, -1};
    INT32 closed = -1;
    RW_PATH_SAMPLE sample = {};
    // An empty path: nothing to measure, nothing written.
    EXPECT_EQ(RW_RESULT_EMPTY_PATH, RunewayPathLength(path.p, &length));
    EXPECT_EQ(RW_RESULT_EMPTY_PATH, RunewayPathBounds(path.p, &bounds));
    EXPECT_EQ(RW_RESULT_EMPTY_PATH, RunewayPathIsClosed(path.p, &closed));
    EXPECT_EQ(RW_RESULT_EMPTY_PATH, RunewayPathSampleAt(path.p, 0, &sample));
    EXPECT_EQ(-1.0, length);
    EXPECT_EQ(-1, closed);
    EXPECT_EQ(-1.0, bounds.left);

    // Moves only: a length of 0, not closed.
    ASSERT_EQ(RW_RESULT_OK, RunewayPathMoveTo(path.p, 5, 6));
    // One move is enough to make the path count as not empty: the query now answers OK with 0
    // instead of EMPTY_PATH.
    EXPECT_EQ(0.0, path.Length());
    EXPECT_EQ(RW_RESULT_OK, RunewayPathIsClosed(path.p, &closed));
    EXPECT_EQ(0, closed);

    // A triangle, then a second subpath: closed only once that one closes
    // too; a lone move after them changes nothing.
    ASSERT_EQ(RW_RESULT_OK, RunewayPathLineTo(path.p, 35, 6));
    ASSERT_EQ(RW_RESULT_OK, RunewayPathLineTo(path.p, 35, 46));
    ASSERT_EQ(RW_RESULT_OK, RunewayPathClose(path.p));
    // Sides of 30 and 40 plus the closing edge of 50 back to (5, 6): closing adds the length of
    // the edge it draws.
    EXPECT_DOUBLE_EQ(120.0, path.Length());
    EXPECT_EQ(RW_RESULT_OK, RunewayPathIsClosed(path.p, &closed));
    EXPECT_EQ(1, closed);
    ASSERT_EQ(RW_RESULT_OK, RunewayPathMoveTo(path.p, -10, 100));
    ASSERT_EQ(RW_RESULT_OK, RunewayPathLineTo(path.p, -10, 90));
    EXPECT_EQ(RW_RESULT_OK, RunewayPathIsClosed(path.p, &closed));
    EXPECT_EQ(0, closed);
    ASSERT_EQ(RW_RESULT_OK, RunewayPathClose(path.p));
    ASSERT_EQ(RW_RESULT_OK, RunewayPathMoveTo(path.p, 0, 0));
    EXPECT_EQ(RW_RESULT_OK, RunewayPathIsClosed(path.p, &closed));
    EXPECT_EQ(1, closed);
    // The triangle's 120, then 10 up and 10 back for the second subpath. The moves between them
    // count for nothing.
    EXPECT_DOUBLE_EQ(140.0, path.Length()); // a jump adds no length
    EXPECT_EQ(RW_RESULT_OK, RunewayPathBounds(path.p, &bounds));
    EXPECT_EQ(-10.0, bounds.left);
    // The top comes from the lone move to (0, 0), as the triangle starts at y = 6: a trailing move
    // leaves length and closedness alone but still widens the bounds.
    EXPECT_EQ(0.0, bounds.top);
    EXPECT_EQ(35.0, bounds.right);
    EXPECT_EQ(100.0, bounds.bottom);

    // A distance that is not finite is refused, even -Inf, whereas a finite one outside the path
    // is clamped to an end, as the next test shows.
    EXPECT_EQ(RW_RESULT_NOT_FINITE, RunewayPathSampleAt(path.p, NaN, &sample));
    EXPECT_EQ(RW_RESULT_NOT_FINITE, RunewayPathSampleAt(path.p, -Inf, &sample));
    EXPECT_EQ(RW_RESULT_INVALID_ARG, RunewayPathLength(path.p, nullptr));
    EXPECT_EQ(RW_RESULT_INVALID_ARG, RunewayPathBounds(path.p, nullptr));
    EXPECT_EQ(RW_RESULT_INVALID_ARG, RunewayPathIsClosed(path.p, nullptr));
    EXPECT_EQ(RW_RESULT_INVALID_ARG, RunewayPathSampleAt(path.p, 0, nullptr));
    EXPECT_EQ(RW_RESULT_INVALID_ARG, RunewayPathLength(nullptr, &length));
    // The null path wins over the NaN distance.
    EXPECT_EQ(RW_RESULT_INVALID_ARG, RunewayPathSampleAt(nullptr, NaN, &sample));
}

TEST(PathFlat, SampleTurnsCounterClockwiseOnTheScreenWithTheNormalToTheLeft)
{
    // Right along the screen, then up it, then a quarter circle of radius 50
    // turning left (counter-clockwise on the screen).
    Path path = FromSvg(L"M0 0 H100 V-100 A50 50 0 0 0 50 -150");
    struct Case {
        // The distance asked for, then the expected point and heading. At 200 + 12.5 * Pi the
        // sample is halfway round the quarter circle: 45 degrees from the centre gives about
        // (85.36, -135.36), and the heading has turned from Pi / 2 to 3 * Pi / 4.
        double d, x, y, angle;
    } cases[] = {
        {-20, 0, 0, 0},          // clamped to the start
        {50, 50, 0, 0},          // rightwards: normal up the screen
        {150, 100, -50, Pi / 2}, // upwards: normal to the left
        {200 + 12.5 * Pi, 50 + 50 * std::cos(Pi / 4), -100 - 50 * std::sin(Pi / 4), 3 * Pi / 4},
        {1e9, 50, -150, Pi}, // clamped to the end, heading left
    };
    for (const Case& c : cases) {
        const RW_PATH_SAMPLE s = path.At(c.d);
        EXPECT_NEAR(c.x, s.x, 1e-4) << c.d;
        EXPECT_NEAR(c.y, s.y, 1e-4) << c.d;
        // Comparing cosine and sine instead of the angle accepts any angle for the same heading,
        // such as Pi and -Pi at the end of the arc.
        EXPECT_NEAR(std::cos(c.angle), std::cos(s.angle), 1e-6) << c.d;
        EXPECT_NEAR(std::sin(c.angle), std::sin(s.angle), 1e-6) << c.d;
        // The unit tangent in logical units (y down) and the normal to its left.
        EXPECT_NEAR(std::cos(c.angle), s.tx, 1e-6) << c.d;
        // The angle is counted with y up while ty has y down, hence the minus sign. Heading up the
        // screen, Pi / 2 gives a tangent of (0, -1).
        EXPECT_NEAR(-std::sin(c.angle), s.ty, 1e-6) << c.d;
        // The normal is the tangent turned a quarter to the left, (ty, -tx): heading right it is
        // (0, -1), heading up it is (-1, 0).
        EXPECT_NEAR(-std::sin(c.angle), s.nx, 1e-6) << c.d;
        EXPECT_NEAR(-std::cos(c.angle), s.ny, 1e-6) << c.d;
    }
}

TEST(PathFlat, SvgDataParsesAndReportsTheUtf16OffsetOfTheBadToken)
{
    // Numbers without separators, implicit repeats, arc flags written
    // together and a relative command after Z.
    EXPECT_NEAR(22.0, FromSvg(L"M0 0h10.5.5-1 0v10").Length(), 1e-9);
    // "00" is two flags, followed by the end point 10 0. The half circle of radius 5 gives 5 * Pi
    // and Z gives 10. The relative move after Z starts from the subpath's start, and the last line
    // adds 5.
    Path flags = FromSvg(L"M0 0a5 5 0 00 10 0zm0 0l0 5");
    EXPECT_NEAR(5 * Pi + 10 + 5, flags.Length(), 1e-3);

    struct Case {
        const WCHAR* data;
        // With -1 the text runs to its terminator. With an explicit length a null character inside
        // is ordinary data, and so a bad token: the 15 unit case fails at 9, where the null
        // stands.
        INT32 len;
        // The text is stricter than the arc call: an arc flag of 2 is a syntax error here, while
        // RunewayPathArcTo accepts flags that are neither 0 nor 1.
        INT32 want;
        // The offset counts from 0 and is also given for a number out of range: in "M1e200 0" it
        // is 1, where the number begins.
        INT32 offset; // -1: not written
    } cases[] = {
        {L"M0 0 L10 10 X", -1, RW_RESULT_SYNTAX, 12},
        {L"L0 0", -1, RW_RESULT_SYNTAX, 0},
        {L"M0 0 L10 \u00E9", -1, RW_RESULT_SYNTAX, 9},
        {L"M0 0 \u0416 1", -1, RW_RESULT_SYNTAX, 5},
        // A character beyond the basic plane: two units, the offset of the first.
        {L"M0 0 L1 1 \xD83D\xDE00 L5 5", -1, RW_RESULT_SYNTAX, 10},
        {L"M\xFF10 0", -1, RW_RESULT_SYNTAX, 1}, // a fullwidth digit is no digit
        {L"M0 0 L1 1\0 L5 5", 15, RW_RESULT_SYNTAX, 9},
        {L"M0 0 A5 5 0 2 0 9 9", -1, RW_RESULT_SYNTAX, 12},
        {L"M1e200 0", -1, RW_RESULT_OUT_OF_RANGE, 1},
        // len bounds what is read: the bad tail lies beyond it.
        {L"M0 0 L10 0 \u00E9\u00E9", 10, RW_RESULT_OK, -1},
        {L"  \t\n ", -1, RW_RESULT_OK, -1},
        {L"", 0, RW_RESULT_OK, -1},
        {L"M0 0", -2, RW_RESULT_INVALID_ARG, -1},
        {nullptr, 0, RW_RESULT_INVALID_ARG, -1},
    };
    for (const Case& c : cases) {
        RW_PATH* made = Untouched;
        INT32 offset = -1;
        EXPECT_EQ(c.want, RunewayPathFromSvg(c.data, c.len, &made, &offset)) << c.len;
        EXPECT_EQ(c.offset, offset) << c.len;
        // Blank or empty data succeeds and still yields a path that has to be freed; a refusal
        // must leave both the marker and, for a bad argument, the offset alone.
        if (c.want == RW_RESULT_OK) {
            EXPECT_NE(Untouched, made);
            RunewayPathFree(made);
        } else {
            EXPECT_EQ(Untouched, made);
        }
    }
    EXPECT_EQ(RW_RESULT_INVALID_ARG, RunewayPathFromSvg(L"M0 0", -1, nullptr, nullptr));
    // Made but empty: nothing to measure.
    Path blank = FromSvg(L" ");
    double length = -1;
    EXPECT_EQ(RW_RESULT_EMPTY_PATH, RunewayPathLength(blank.p, &length));
}

TEST(PathFlat, ReadsTheDcsPathAndLeavesItThere)
{
    DibCanvas canvas(200, 200);
    HDC dc = canvas.dc();
    RW_PATH* made = Untouched;
    EXPECT_EQ(RW_RESULT_INVALID_ARG, RunewayPathFromDC(nullptr, &made));
    EXPECT_EQ(RW_RESULT_INVALID_ARG, RunewayPathFromDC(dc, nullptr));
    EXPECT_EQ(RW_RESULT_EMPTY_PATH, RunewayPathFromDC(dc, &made)); // no bracket
    BeginPath(dc);
    EndPath(dc);
    EXPECT_EQ(RW_RESULT_EMPTY_PATH, RunewayPathFromDC(dc, &made)); // an empty one
    // Covers the refusals above together: neither the null DC nor the two empty answers wrote to
    // the out pointer.
    EXPECT_EQ(Untouched, made);

    // A closed triangle and an ellipse, which GDI keeps as closed Beziers.
    BeginPath(dc);
    MoveToEx(dc, 10, 10, nullptr);
    LineTo(dc, 70, 10);
    LineTo(dc, 70, 50);
    CloseFigure(dc);
    Ellipse(dc, 100, 100, 180, 180);
    EndPath(dc);
    ASSERT_EQ(RW_RESULT_OK, RunewayPathFromDC(dc, &made));
    Path read(made);
    INT32 closed = 0;
    EXPECT_EQ(RW_RESULT_OK, RunewayPathIsClosed(read.p, &closed));
    EXPECT_EQ(1, closed);
    // The first side is 60 long, so 100 along the path is 40 down the second one, at the corner
    // (70, 50).
    EXPECT_EQ(70.0, read.At(100).x); // exact in MM_TEXT
    EXPECT_EQ(50.0, read.At(100).y);
    RW_BOUNDS b = {};
    EXPECT_EQ(RW_RESULT_OK, RunewayPathBounds(read.p, &b));
    EXPECT_EQ(10.0, b.left);
    EXPECT_EQ(10.0, b.top);
    // The margin of just over one unit allows GDI to draw the ellipse short of the right and
    // bottom edges of its box.
    EXPECT_NEAR(180, b.right, 1.05);
    EXPECT_NEAR(180, b.bottom, 1.05);
    // The triangle's perimeter and a circle of radius 39.5 to 40.
    const double triangle = 100 + std::hypot(60, 40);
    EXPECT_GT(read.Length(), triangle + 2 * Pi * 39);
    EXPECT_LT(read.Length(), triangle + 2 * Pi * 40.5);

    // Still there for the caller.
    HRGN region = PathToRegion(dc);
    ASSERT_NE(nullptr, region);
    DeleteObject(region);
}

TEST(PathFlat, KnotsGiveTheCurvesPolylineAndSpline)
{
    // The repeated knot makes a segment of no length, which must add nothing and not upset
    // sampling: 50 + 0 + 100 is the expected 150.
    const RW_KNOT polyline[] = {{0, 0}, {30, 40}, {30, 40}, {90, 120}};
    RW_PATH* made = Untouched;
    // Order 1 joins the knots with lines and order 3 runs a spline through them; 0 and 2 are
    // refused. One knot is too few for lines and two are too few for a spline.
    struct Case {
        INT32 count;
        const RW_KNOT* knots;
        INT32 order;
    } refused[] = {{4, polyline, 2}, {4, polyline, 0},  {1, polyline, 1},
                   {2, polyline, 3}, {-1, polyline, 1}, {4, nullptr, 1}};
    for (const Case& c : refused) {
        EXPECT_EQ(RW_RESULT_INVALID_ARG, RunewayPathFromKnots(c.count, c.knots, c.order, &made)) << c.count;
        EXPECT_EQ(Untouched, made);
    }
    EXPECT_EQ(RW_RESULT_INVALID_ARG, RunewayPathFromKnots(4, polyline, 1, nullptr));

    ASSERT_EQ(RW_RESULT_OK, RunewayPathFromKnots(4, polyline, 1, &made));
    Path line(made);
    EXPECT_NEAR(150.0, line.Length(), 1e-9);
    // 50 units past the knot (30, 40) in the direction (0.6, 0.8) is (60, 80).
    EXPECT_NEAR(60.0, line.At(100).x, 1e-9);
    EXPECT_NEAR(80.0, line.At(100).y, 1e-9);

    // The spline through three knots on a line is that line; through a bend
    // it runs through every knot.
    const RW_KNOT straight[] = {{0, 10}, {50, 10}, {100, 10}};
    // Reusing made is fine because the Path named line already owns the previous one; without such
    // an owner this call would leak it.
    ASSERT_EQ(RW_RESULT_OK, RunewayPathFromKnots(3, straight, 3, &made));
    Path flat(made);
    EXPECT_NEAR(100.0, flat.Length(), 1e-9);
    const RW_KNOT bend[] = {{0, 0}, {100, 100}, {200, 0}};
    ASSERT_EQ(RW_RESULT_OK, RunewayPathFromKnots(3, bend, 3, &made));
    Path arch(made);
    const RW_PATH_SAMPLE middle = arch.At(arch.Length() / 2); // symmetric: the middle knot
    EXPECT_NEAR(100.0, middle.x, 1e-6);
    EXPECT_NEAR(100.0, middle.y, 1e-6);
    EXPECT_NEAR(0.0, middle.angle, 1e-6); // level at its lowest point on the screen
}

TEST(PathFlat, ExtremeValuesAnswerADocumentedResultAndFiniteAnswers)
{
    // Signed zeros, numbers below the smallest normal double, values at and just past 1e100, and
    // those that are not finite.
    const double values[] = {0.0,
                             -0.0,
                             1e-310,
                             -1e-310,
                             1e100,
                             -1e100,
                             1e100 * (1 + 1e-15),
                             1e15,
                             -7e99,
                             NaN,
                             Inf,
                             -Inf,
                             std::numeric_limits<double>::max()};
    // Each query of a path that answers OK answers finite numbers.
    auto expectFiniteAnswers = [](RW_PATH* p, const char* what) {
        double length = 0;
        const INT32 r = RunewayPathLength(p, &length);
        EXPECT_TRUE(r == RW_RESULT_OK || r == RW_RESULT_OUT_OF_RANGE || r == RW_RESULT_EMPTY_PATH) << what << r;
        if (r != RW_RESULT_OK)
            return;
        EXPECT_TRUE(std::isfinite(length)) << what;
        // Before the start, at it, inside, at the end and past the end. Each must answer OK, since
        // finite distances are clamped.
        for (double d : {-1.0, 0.0, length / 3, length, length * 2}) {
            RW_PATH_SAMPLE s = {};
            // ASSERT returns from the lambda only, which must therefore return void; the loops
            // that call it carry on.
            ASSERT_EQ(RW_RESULT_OK, RunewayPathSampleAt(p, d, &s)) << what;
            for (double v : {s.x, s.y, s.angle, s.tx, s.ty, s.nx, s.ny})
                EXPECT_TRUE(std::isfinite(v)) << what << " at " << d;
        }
    };
    for (double a : values) {
        for (double b : {0.0, -7e99, 1e100, NaN, std::numeric_limits<double>::max()}) {
            Path path;
            // The move gives every segment call a current point, so NO_CURRENT_POINT is not among
            // the accepted results below.
            ASSERT_EQ(RW_RESULT_OK, RunewayPathMoveTo(path.p, 1, 2));
            // The braces guarantee evaluation from left to right, and all five calls work on one
            // path, so a segment may follow one that was accepted or refused before it.
            const INT32 results[] = {
                RunewayPathLineTo(path.p, a, b),
                RunewayPathQuadTo(path.p, b, a, 3, 4),
                RunewayPathCubicTo(path.p, a, 0, 0, b, 5, 5),
                RunewayPathArcTo(path.p, a, b, a, 1, 0, 7, 9),
                RunewayPathArcTo(path.p, 5, 5, 0, 0, 1, a, b),
            };
            for (INT32 r : results)
                EXPECT_TRUE(r == RW_RESULT_OK || r == RW_RESULT_NOT_FINITE || r == RW_RESULT_OUT_OF_RANGE)
                    << a << ", " << b << ": " << r;
            expectFiniteAnswers(path.p, "segments");
        }
    }
    // Knots at the ends of the integers, alternating: a spline far outside
    // any screen, still answered.
    std::vector<RW_KNOT> extremes(1000);
    // x jumps from one end to the other at each knot and y is INT_MAX at every third. The step of
    // 4294967295 does not fit in 32 bits, so differences of knots must not be taken as INT32.
    for (size_t i = 0; i < extremes.size(); ++i)
        extremes[i] = {i % 2 ? INT_MAX : INT_MIN, i % 3 ? INT_MIN : INT_MAX};
    for (INT32 order : {1, 3}) {
        RW_PATH* made = nullptr;
        ASSERT_EQ(RW_RESULT_OK, RunewayPathFromKnots(1000, extremes.data(), order, &made));
        Path knots(made);
        expectFiniteAnswers(knots.p, "extreme knots");
    }
}

TEST(PathFlat, ThreadsQueryingAFreshPathAllGetTheSameAnswers)
{
    // The first query measures; several threads asking at once must neither
    // race on the measure nor see it half made.
    auto query = [](RW_PATH* p, std::vector<RW_PATH_SAMPLE>* out) {
        for (int i = 0; i < 400; ++i) {
            // Zeroed first so that the byte comparison below does not meet leftover memory.
            RW_PATH_SAMPLE s = {};
            if (RunewayPathSampleAt(p, i * 7.3, &s) != RW_RESULT_OK)
                s.x = NaN;
            out->push_back(s);
        }
    };
    const WCHAR* data =
        L"M10 10 C 200 -100 300 300 500 100 S 700 -50 900 200 A 300 200 30 1 1 100 400 Q 50 300 10 10 Z";
    // Asked by this thread alone, it supplies the answers that the shared paths are held to.
    Path reference = FromSvg(data);
    std::vector<RW_PATH_SAMPLE> want;
    query(reference.p, &want);
    for (int round = 0; round < 5; ++round) {
        // A new path each round, because only its first query does the measuring that the threads
        // are to collide on.
        Path shared = FromSvg(data);
        // Sized before any thread starts: each thread keeps a pointer to its own element, which
        // growing the outer vector would invalidate.
        std::vector<std::vector<RW_PATH_SAMPLE>> got(4);
        std::vector<std::thread> threads;
        for (auto& g : got)
            threads.emplace_back(query, shared.p, &g);
        // All threads must end before the results are read and before shared and got are
        // destroyed, as they use both through pointers.
        for (auto& t : threads)
            t.join();
        for (const auto& g : got) {
            // The sizes must match first, because memcmp reads want.size() samples from each
            // result. It compares bits, so a difference in the last digit fails as well.
            ASSERT_EQ(want.size(), g.size());
            EXPECT_EQ(0, std::memcmp(want.data(), g.data(), want.size() * sizeof(RW_PATH_SAMPLE))) << round;
        }
    }
}

} // namespace
