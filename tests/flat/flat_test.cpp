// The flat exports, called through the import library as a host would: result
// codes, the region hand-over, the error handler and the boundary rule that
// nothing thrown inside crosses an export.
#include "base/version.h"
#include "include/rwlib100.h"
#include "support/box_closer.h"
#include "support/dib_canvas.h"
#include "support/recording_handler.h"
#include "support/region_box.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

// A marker put in a region variable before a call that should fail. Comparing with it afterwards
// catches any write, even of null, which a variable starting as nullptr could not show.
const HRGN Untouched = reinterpret_cast<HRGN>(static_cast<UINT_PTR>(0x5EED));
const double NaN = std::numeric_limits<double>::quiet_NaN();

// Gives each test its own white canvas with a font selected, so ink or regions seen in one test
// cannot come from another.
class Flat : public ::testing::Test {
protected:
    Flat() : canvas(400, 300), font(canvas.dc(), "Liberation Sans", 18) {}

    // Draws through RunewayByLine at the fixed point (20, 100), so a test states only what it
    // varies. A null dc stands for the canvas's own, so this helper cannot pass a null DC on to
    // the export.
    INT32 Line(const char* text, INT32 len = -1, HRGN* region = nullptr, INT32 textAlign = TXT_AL_LEFT,
               double angle = 0.0, HDC dc = nullptr)
    {
        return RunewayByLine(dc ? dc : canvas.dc(), 20, 100, angle, 2, textAlign, CH_AL_CENTER, CO_DIR_ORT, region,
                             text, len);
    }

    // Must stay declared before font: members are built in this order and font's constructor takes
    // canvas.dc(). Destruction runs in reverse, so the font goes while its DC still exists.
    DibCanvas canvas;
    ScopedFont font;
};

} // namespace

TEST_F(Flat, LineHandsTheRegionToTheCaller)
{
    HRGN region = nullptr;
    ASSERT_EQ(Line("Region", -1, &region), RW_RESULT_DRAWN);
    // GetObjectType answers 0 for a handle that is not a live GDI object, so this proves a real
    // region came back and not just a changed variable.
    ASSERT_EQ(GetObjectType(region), static_cast<DWORD>(OBJ_REGION));
    const RECT box = RegionBox(region);
    const RECT ink = canvas.InkBounds();
    // Left-aligned text starts at the line's x of 20, so the region may not begin before it. The
    // region must also match the painted pixels to within one pixel on either side.
    EXPECT_GE(box.left, 20);
    EXPECT_LE(std::abs(box.left - ink.left), 1);
    EXPECT_LE(std::abs(box.right - ink.right), 1);
    EXPECT_TRUE(DeleteObject(region)) << "the caller owns and deletes the region";
}

TEST_F(Flat, EmptyTextIsDrawnAsAnEmptyRegion)
{
    HRGN region = nullptr;
    // An explicit length wins over the terminator: with 0 none of "abc" is drawn, yet the call
    // succeeds and still hands over a region that has to be deleted.
    ASSERT_EQ(Line("abc", 0, &region), RW_RESULT_DRAWN);
    RECT box;
    // GetRgnBox answers 0 for a bad handle and NULLREGION for a valid empty region, so this check
    // tells the two apart.
    EXPECT_EQ(GetRgnBox(region, &box), NULLREGION);
    DeleteObject(region);
    EXPECT_EQ(Line("abc", 3, nullptr), RW_RESULT_DRAWN);
}

TEST_F(Flat, FailuresLeaveTheRegionUnwritten)
{
    Recorded = {};
    SetErrorHandler(RecordingHandler);
    HDC bogus = StaleDc();
    // Three knots make 0 to 2 the valid base indexes; the table tries 3 and -1, the nearest values
    // outside.
    RW_KNOT knots[3] = {{0, 0}, {50, 50}, {100, 0}};
    // The calls run while this table is being built, in the order written. The loop below only
    // compares stored results, so the recorder must be installed before this point.
    const struct {
        const char* what;
        INT32 result;
        INT32 expected;
    } cases[] = {
        {"DC that is not a GDI object", Line("abc", -1, nullptr, TXT_AL_LEFT, 0.0, bogus), RW_RESULT_NOT_DRAWN},
        {"null text", Line(nullptr, 3), RW_RESULT_NOT_DRAWN},
        {"angle not finite", Line("abc", -1, nullptr, TXT_AL_LEFT, NaN), RW_RESULT_NOT_DRAWN},
        {"radius not finite", RunewayByCircle(canvas.dc(), 100, 100, NaN, 0.0, 1, 2, 0, 0, 0, nullptr, "abc", -1),
         RW_RESULT_NOT_DRAWN},
        {"start angle infinite",
         RunewayByCircle(canvas.dc(), 100, 100, 50.0, std::numeric_limits<double>::infinity(), 1, 2, 0, 0, 0, nullptr,
                         "abc", -1),
         RW_RESULT_NOT_DRAWN},
        {"no knots", RunewayByCurve(canvas.dc(), 0, nullptr, 0, 3, 2, 0, 0, 0, nullptr, "abc", -1),
         RW_RESULT_BASE_REFUSED},
        {"negative count", RunewayByCurve(canvas.dc(), -4, nullptr, 0, 3, 2, 0, 0, 0, nullptr, "abc", -1),
         RW_RESULT_BASE_REFUSED},
        {"base knot past the end", RunewayByCurve(canvas.dc(), 3, knots, 3, 3, 2, 0, 0, 0, nullptr, "abc", -1),
         RW_RESULT_BASE_REFUSED},
        {"base knot negative", RunewayByCurve(canvas.dc(), 3, knots, -1, 3, 2, 0, 0, 0, nullptr, "abc", -1),
         RW_RESULT_BASE_REFUSED},
        {"two knots for a spline", RunewayByCurve(canvas.dc(), 2, knots, 0, 3, 2, 0, 0, 0, nullptr, "abc", -1),
         RW_RESULT_KNOTS_REFUSED},
        {"null knots", RunewayByCurve(canvas.dc(), 3, nullptr, 0, 3, 2, 0, 0, 0, nullptr, "abc", -1),
         RW_RESULT_KNOTS_REFUSED},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.result, c.expected) << c.what;
    EXPECT_EQ(canvas.InkBounds().right, 0) << "nothing was drawn";

    // The table passed no region pointer except null, so one failure of each result code is
    // repeated here with the marker in place.
    HRGN region = Untouched;
    EXPECT_EQ(Line("abc", -1, &region, TXT_AL_LEFT, 0.0, bogus), RW_RESULT_NOT_DRAWN);
    EXPECT_EQ(RunewayByCurve(canvas.dc(), 3, knots, 7, 3, 2, 0, 0, 0, &region, "abc", -1), RW_RESULT_BASE_REFUSED);
    EXPECT_EQ(RunewayByCurve(canvas.dc(), 3, knots, 0, 2, 2, 0, 0, 0, &region, "abc", -1), RW_RESULT_KNOTS_REFUSED);
    EXPECT_EQ(region, Untouched);
    // The count covers the table's calls too: refused bases, missing knots and non-finite numbers
    // reach the caller as result codes without calling the handler.
    EXPECT_EQ(Recorded.calls, 1) << "only the bad polynomial order is reported";
    // The handler receives the unexpanded format and its argument separately, hence the literal %d
    // here and the 2 checked on its own.
    EXPECT_STREQ(Recorded.format, "sFuncXY::SetKnots (..., order %d ?]");
    EXPECT_EQ(Recorded.firstInt, 2);
}

TEST_F(Flat, NullHandlerIsRefusedAndTheCurrentOneStays)
{
    Recorded = {};
    ASSERT_EQ(SetErrorHandler(RecordingHandler), 0);
    EXPECT_EQ(SetErrorHandler(nullptr), RW_RESULT_NULL_HANDLER);
    // Alignment 7 is unknown, so this call must reach a handler. The recorder counting it shows
    // that the refused null did not replace it.
    EXPECT_EQ(Line("ab", -1, nullptr, 7), RW_RESULT_DRAWN) << "a handler that returns lets drawing go on";
    ASSERT_EQ(Recorded.calls, 1);
    EXPECT_STREQ(Recorded.format, "DrawString (...) unknown text aligment %d");
    EXPECT_EQ(Recorded.firstInt, 7);
}

TEST_F(Flat, VersionTextIsStatic)
{
    EXPECT_STREQ(RunewayAPIVersion(), RW_API_VERSION);
    // Compares the pointers, not the characters: both calls must return the same address.
    EXPECT_EQ(RunewayAPIVersion(), RunewayAPIVersion());
}

TEST_F(Flat, LibraryHandlerShowsItsBoxAndTheCallAnswersAFailure)
{
    const HGDIOBJ fontBefore = GetCurrentObject(canvas.dc(), OBJ_FONT);
    // Has to exist before the failing call, because a message box blocks its caller until
    // something closes it.
    BoxCloser closer("Error");
    HRGN region = Untouched;
    EXPECT_EQ(Line("abc", -1, &region, 3), RW_RESULT_NOT_DRAWN);
    EXPECT_EQ(region, Untouched);
    EXPECT_EQ(closer.boxes(), 1);
    EXPECT_EQ(closer.lastText(), "DrawString (...) unknown text aligment 3");
    // The failed call must leave the DC with the font it had selected before.
    EXPECT_EQ(GetCurrentObject(canvas.dc(), OBJ_FONT), fontBefore);
    EXPECT_EQ(RunewayByCurve(canvas.dc(), 3,
                             reinterpret_cast<const RW_KNOT*>("\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0"), 0, 5,
                             2, 0, 0, 0, &region, "abc", -1),
              RW_RESULT_KNOTS_REFUSED);
    EXPECT_EQ(closer.boxes(), 2);
    EXPECT_EQ(closer.lastText(), "sFuncXY::SetKnots (..., order 5 ?]");
    EXPECT_EQ(Line("still works"), RW_RESULT_DRAWN);
}

TEST_F(Flat, CircleStartsAtItsStartAngleAndRunsClockwise)
{
    HRGN first = nullptr;
    ASSERT_EQ(
        RunewayByCircle(canvas.dc(), 200, 100, 100.0, 0.0, 1, 0, TXT_AL_LEFT, CH_AL_TOP, CO_DIR_VERT, &first, "I", 1),
        RW_RESULT_DRAWN);
    // With centre (200, 100) and radius 100, angle 0 lies at (200 + 100, 100) = (300, 100), where
    // the letter's left and top edges are expected.
    const RECT a = RegionBox(first);
    EXPECT_NEAR(a.left, 300, 3) << "angle 0 is the rightmost point";
    EXPECT_NEAR(a.top, 100, 6);
    DeleteObject(first);

    // The low-order byte decides the direction: 256 draws as false.
    DibCanvas clockwise(400, 300);
    DibCanvas lowByteZero(400, 300);
    DibCanvas counter(400, 300);
    // Each run draws the same text on its own canvas so whole pictures can be compared. 256 is
    // 0x100, whose low byte is 0.
    const struct {
        DibCanvas* canvas;
        INT32 direct;
    } runs[] = {{&clockwise, 1}, {&lowByteZero, 256}, {&counter, 0}};
    for (const auto& run : runs) {
        ScopedFont f(run.canvas->dc(), "Liberation Sans", 18);
        RunewayByCircle(run.canvas->dc(), 200, 150, 100.0, 1.5, run.direct, 2, TXT_AL_LEFT, CH_AL_CENTER, CO_DIR_ORT,
                        nullptr, "Direction", -1);
    }
    EXPECT_TRUE(lowByteZero.SameAs(counter));
    // Without this check, the comparison above would also pass if the direction were ignored.
    EXPECT_FALSE(clockwise.SameAs(counter));
}

TEST_F(Flat, CurveTextFollowsItsKnots)
{
    // A polyline that climbs, then falls: the characters' boxes follow it.
    RW_KNOT knots[3] = {{20, 250}, {200, 50}, {380, 250}};
    for (INT32 order : {1, 3}) {
        canvas.Clear();
        HRGN region = nullptr;
        ASSERT_EQ(RunewayByCurve(canvas.dc(), 3, knots, 0, order, 4, TXT_AL_LEFT, CH_AL_CENTER, CO_DIR_ORT, &region,
                                 "IIIIIIIIIIIIIIIIIIIIIIIIIIIIIIII", -1),
                  RW_RESULT_DRAWN);
        const RECT box = RegionBox(region);
        EXPECT_LT(box.left, 40);
        EXPECT_LT(box.top, 160) << "the text climbs towards the middle knot";
        EXPECT_GT(box.bottom, 200);
        // Nothing far from the path: the bottom left and top left corners stay empty.
        const RECT topLeft = {0, 0, 60, 60};
        HRGN corner = CreateRectRgnIndirect(&topLeft);
        // CombineRgn writes the overlap into its first argument, which must already be a region. A
        // failed call answers 0, not NULLREGION, so it cannot pass as an empty corner.
        EXPECT_EQ(CombineRgn(corner, corner, region, RGN_AND), NULLREGION) << "order " << order;
        DeleteObject(corner);
        DeleteObject(region);
    }
}

TEST_F(Flat, EveryByteValueDraws)
{
    // Values 1 to 255 fill indexes 0 to 254 and the terminator takes the last place, so the length
    // passed is 255. Where char is signed, values from 128 up arrive as negative numbers.
    char all[256];
    for (int i = 1; i < 256; ++i)
        all[i - 1] = static_cast<char>(i);
    all[255] = '\0';
    HRGN region = nullptr;
    EXPECT_EQ(Line(all, 255, &region), RW_RESULT_DRAWN);
    DeleteObject(region);
}

// More calls than a process can hold GDI handles (about 65,000 under Wine):
// a leak of one handle per call would end drawing long before the end.
TEST_F(Flat, SoakBeyondTheProcessHandleLimit)
{
    constexpr int Calls = 70000;
    RW_KNOT knots[3] = {{10, 10}, {60, 40}, {110, 10}};
    for (int i = 0; i < Calls; ++i) {
        HRGN region = nullptr;
        INT32 r;
        // The three exports take turns: call 0 uses the line, 1 the circle, 2 the curve, and 3 the
        // line again.
        switch (i % 3) {
        case 0: r = Line("a", 1, &region); break;
        case 1: r = RunewayByCircle(canvas.dc(), 100, 100, 40, 0.5, 1, 1, 1, 1, 1, &region, "b", 1); break;
        default: r = RunewayByCurve(canvas.dc(), 3, knots, 1, 3, 1, 1, 1, 1, &region, "c", 1); break;
        }
        ASSERT_EQ(r, RW_RESULT_DRAWN) << "call " << i;
        // The regions belong to the test, so keeping them would itself use up the handles.
        ASSERT_TRUE(DeleteObject(region)) << "call " << i;
    }
    // Wipes the ink of the earlier calls, so the pixels counted below come from the last text
    // alone.
    canvas.Clear();
    HRGN region = nullptr;
    ASSERT_EQ(Line("after the soak", -1, &region), RW_RESULT_DRAWN);
    EXPECT_GT(canvas.CountWhere([](COLORREF c) { return c != RGB(255, 255, 255); }), 50);
    DeleteObject(region);
}
