// The Unicode exports as a host calls them: the documented results, the
// region only when asked for, len -1, unpaired surrogates, and the same
// pixels however the length is given.
#include "include/rwlib100.h"
#include "support/dib_canvas.h"
#include "support/recording_handler.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <limits>
#include <string>

namespace {

// A marker, not a handle GDI made. A call that leaves the region alone leaves this value in place,
// which a null start could not tell from a region set to null.
const HRGN Untouched = reinterpret_cast<HRGN>(static_cast<UINT_PTR>(0x5EED));
const double NaN = std::numeric_limits<double>::quiet_NaN();
const double Inf = std::numeric_limits<double>::infinity();
// All four lie within the 480 by 300 canvas. Curve passes the count 4 as a literal, so the two
// must change together.
const RW_KNOT Knots[] = {{40, 200}, {160, 60}, {300, 220}, {440, 80}};

class FlatW : public ::testing::Test {
protected:
    FlatW() : canvas(480, 300), font(canvas.dc(), "DejaVu Sans", 24) {}

    // A null dc means the fixture's own canvas, so this helper cannot send a null DC to the
    // export.
    INT32 Line(const WCHAR* text, INT32 len = -1, HRGN* region = nullptr, HDC dc = nullptr, INT32 x = 20,
               double angle = 0.0)
    {
        return RunewayByLineW(dc ? dc : canvas.dc(), x, 100, angle, 2, TXT_AL_LEFT, CH_AL_CENTER, CO_DIR_ORT, region,
                              text, len);
    }
    // The centre is the middle of the canvas; with the default radius of 90 the circle keeps 150 -
    // 90 = 60 pixels clear above and below for the glyphs.
    INT32 Circle(const WCHAR* text, HRGN* region = nullptr, double radius = 90.0)
    {
        return RunewayByCircleW(canvas.dc(), 240, 150, radius, 1.0, 1, 1, TXT_AL_CENTER, CH_AL_BOTTOM, CO_DIR_ORT,
                                region, text, -1);
    }
    // The count is 4 whatever knots are given, so another array must hold at least four, and
    // indexBP 4 is the first index past the end.
    INT32 Curve(const WCHAR* text, HRGN* region = nullptr, INT32 indexBP = 0, INT32 order = 3,
                const RW_KNOT* knots = Knots)
    {
        return RunewayByCurveW(canvas.dc(), 4, knots, indexBP, order, 1, TXT_AL_LEFT, CH_AL_CENTER, CO_DIR_ORT, region,
                               text, -1);
    }
    int Ink() const
    {
        return canvas.CountWhere([](COLORREF c) { return c != RGB(255, 255, 255); });
    }

    // Declared before font, whose constructor needs canvas.dc(): members are built in this order
    // and destroyed in reverse.
    DibCanvas canvas;
    ScopedFont font;
};

TEST_F(FlatW, EachCallAnswersItsDocumentedResult)
{
    // A bad polynomial order is reported: recorded here, never a box.
    Recorded = {};
    // Must come before the table below, because the calls run while its entries are initialised;
    // the loop after it only compares results.
    SetErrorHandler(RecordingHandler);
    const WCHAR* text = L"\u0633\u0644\u0627\u0645 abc \u0928\u092E";
    // Once deleted, the handle is stale but not null, so it gets past Line's fallback to the
    // canvas.
    HDC deleted = CreateCompatibleDC(nullptr);
    DeleteDC(deleted);
    const RW_KNOT farKnots[] = {{INT_MAX - 10, INT_MAX - 10}, {INT_MAX, INT_MAX}};
    const struct {
        const char* name;
        INT32 got, expected;
    } cases[] = {
        {"line", Line(text), RW_RESULT_DRAWN},
        {"circle", Circle(text), RW_RESULT_DRAWN},
        {"spline", Curve(text), RW_RESULT_DRAWN},
        {"polyline from knot 2", Curve(text, nullptr, 2, 1), RW_RESULT_DRAWN},
        {"empty text", Line(text, 0), RW_RESULT_DRAWN},
        {"null text, line", Line(nullptr), RW_RESULT_NOT_DRAWN},
        {"null text, circle", Circle(nullptr), RW_RESULT_NOT_DRAWN},
        {"null text, curve", Curve(nullptr), RW_RESULT_NOT_DRAWN},
        {"deleted DC", Line(text, -1, nullptr, deleted), RW_RESULT_NOT_DRAWN},
        {"angle not finite", Line(text, -1, nullptr, nullptr, 20, NaN), RW_RESULT_NOT_DRAWN},
        {"radius not finite", Circle(text, nullptr, Inf), RW_RESULT_NOT_DRAWN},
        {"base knot outside", Curve(text, nullptr, 4), RW_RESULT_BASE_REFUSED},
        {"null knots", Curve(text, nullptr, 0, 3, nullptr), RW_RESULT_KNOTS_REFUSED},
        {"polyOrder 2", Curve(text, nullptr, 0, 2), RW_RESULT_KNOTS_REFUSED},
        {"every cluster far out", Line(text, -1, nullptr, nullptr, INT_MAX), RW_RESULT_NOT_DRAWN},
        {"far-out knots",
         RunewayByCurveW(canvas.dc(), 2, farKnots, 0, 1, 0, TXT_AL_LEFT, CH_AL_TOP, CO_DIR_ORT, nullptr, text, -1),
         RW_RESULT_NOT_DRAWN},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.expected, c.got) << c.name;
    // An exact count also shows that the null knots and the base knot outside are refused through
    // the result alone, with no report.
    EXPECT_EQ(1, Recorded.calls) << "only the bad polynomial order is reported";
    // The handler records the format string itself, so %d stays unexpanded and the refused order
    // is not checked here.
    EXPECT_STREQ("sFuncXY::SetKnots (..., order %d ?]", Recorded.format);
}

TEST_F(FlatW, TheRegionIsMadeOnlyWhenAskedForAndNeverChangesThePixels)
{
    const WCHAR* text = L"Wave \u05E9\u05DC\u05D5\u05DD";
    // The reference picture: same size, font and text, with Circle's arguments repeated by hand
    // and a null region. A change to Circle's values must be made here too, or the pictures
    // differ.
    DibCanvas other(480, 300);
    ScopedFont otherFont(other.dc(), "DejaVu Sans", 24);
    ASSERT_EQ(RW_RESULT_DRAWN, RunewayByCircleW(other.dc(), 240, 150, 90.0, 1.0, 1, 1, TXT_AL_CENTER, CH_AL_BOTTOM,
                                                CO_DIR_ORT, nullptr, text, -1));
    HRGN region = Untouched;
    ASSERT_EQ(RW_RESULT_DRAWN, Circle(text, &region));
    EXPECT_TRUE(canvas.SameAs(other));
    ASSERT_EQ(static_cast<DWORD>(OBJ_REGION), GetObjectType(region));
    RECT box;
    ASSERT_EQ(COMPLEXREGION, GetRgnBox(region, &box));
    const RECT ink = canvas.InkBounds();
    EXPECT_LE(std::abs(box.left - ink.left), 1);
    EXPECT_LE(std::abs(box.right - ink.right), 1);
    EXPECT_LE(std::abs(box.top - ink.top), 1);
    EXPECT_LE(std::abs(box.bottom - ink.bottom), 1);
    // The caller owns the region it asked for and must delete it.
    EXPECT_TRUE(DeleteObject(region));

    // Not drawn: the region is left as it was.
    HRGN kept = Untouched;
    EXPECT_EQ(RW_RESULT_NOT_DRAWN, Line(text, -1, &kept, nullptr, INT_MAX));
    EXPECT_EQ(Untouched, kept);
}

// The region covers the ink drawn, whatever the script: every pixel at least
// half covered lies in it, and it holds next to nothing blank. (Joined
// Arabic on a circle once left a sixth of its ink outside.)
TEST_F(FlatW, TheRegionCoversTheInkOfEveryScript)
{
    const struct {
        const char* name;
        const WCHAR* text;
    } texts[] = {
        {"Latin", L"Wave office fjord"},
        {"Arabic", L"\u0645\u0631\u062D\u0628\u0627 \u0628\u0627\u0644\u0639\u0627\u0644\u0645"},
    };
    for (const auto& t : texts) {
        for (const bool circle : {true, false}) {
            SCOPED_TRACE(std::string(t.name) + (circle ? " on the circle" : " on a line"));
            // The four runs share one canvas; ink left from the run before would count as lying
            // outside the new region.
            canvas.Clear();
            HRGN region = nullptr;
            ASSERT_EQ(RW_RESULT_DRAWN, circle ? Circle(t.text, &region) : Line(t.text, -1, &region, nullptr, 20, 0.3));
            ASSERT_NE(nullptr, region);
            int ink = 0, inkInside = 0, dark = 0, darkOutside = 0, inside = 0, insideBlank = 0;
            for (int y = 0; y < canvas.height(); ++y) {
                for (int x = 0; x < canvas.width(); ++x) {
                    const COLORREF c = canvas.Pixel(x, y);
                    // Black text on white: the coverage is the darkness.
                    const double cover = 1.0 - (GetRValue(c) + GetGValue(c) + GetBValue(c)) / (3.0 * 255.0);
                    const bool in = PtInRegion(region, x, y) != 0;
                    ink += cover > 0.0;
                    inkInside += cover > 0.0 && in;
                    // Grey 127 gives 1 - 381/765 = 0.502 and counts as dark; grey 128 gives 0.498
                    // and does not.
                    dark += cover >= 0.5;
                    darkOutside += cover >= 0.5 && !in;
                    inside += in;
                    // The exact comparison holds: white sums to 765, and 765 / 765.0 is exactly 1.
                    insideBlank += in && cover == 0.0;
                }
            }
            // Deleted before the checks, since a failing ASSERT returns from the test at once and
            // would leak the region.
            DeleteObject(region);
            // Without enough dark pixels, the check for none outside would pass on an almost empty
            // picture.
            ASSERT_GT(dark, 300);
            EXPECT_GE(inkInside, ink * 9 / 10) << inkInside << " of " << ink << " inked pixels inside";
            EXPECT_EQ(0, darkOutside) << "of " << dark << " pixels at least half covered";
            // Two percent, rounded down: 1000 region pixels allow 20 blank ones.
            EXPECT_LE(insideBlank, inside / 50) << insideBlank << " of " << inside << " region pixels blank";
        }
    }
}

TEST_F(FlatW, TheLengthCountsCodeUnitsAndUnpairedSurrogatesDrawAsReplacementCharacters)
{
    // Turns the canvas into a string, one character a pixel, row by row, keeping only inked or
    // blank and not the shade. The result is checked with EXPECT because ASSERT cannot be used
    // where a value is returned.
    auto pixels = [&](const std::wstring& text, INT32 len) {
        canvas.Clear();
        EXPECT_EQ(RW_RESULT_DRAWN, Line(text.c_str(), len));
        std::wstring picture;
        for (int y = 0; y < canvas.height(); ++y)
            for (int x = 0; x < canvas.width(); ++x)
                picture += canvas.Pixel(x, y) == RGB(255, 255, 255) ? L'.' : L'#';
        return picture;
    };
    // With 16-bit wchar_t the text is five units: a, b, the two halves of the pair, and c.
    const std::wstring whole = pixels(L"ab\U0001D538c", -1);
    EXPECT_EQ(whole, pixels(L"ab\U0001D538c", 5));                   // the pair counts two units
    // Four units take in a, b and both halves, so the picture lacks only the c.
    EXPECT_NE(whole, pixels(L"ab\U0001D538c", 4));                   // its high half alone is not the pair
    // Three units cut the pair after its high half, leaving that surrogate unpaired at the end.
    EXPECT_EQ(pixels(L"ab\uFFFD", -1), pixels(L"ab\U0001D538c", 3)); // ... but U+FFFD
    // A low surrogate with no high one before it. The literal is split because a hex escape takes
    // every hex digit that follows, and b is one.
    EXPECT_EQ(pixels(L"a\uFFFDb", -1), pixels(std::wstring(L"a\xDC00"
                                                           L"b"),
                                              -1));
    // Keeps the equalities above from being met by blank pictures.
    EXPECT_NE(std::wstring::npos, whole.find(L'#'));
}

} // namespace
