// Characters far out or nowhere, through the exports: a character whose cell
// would leave the safe device range, or whose place is not finite, never
// reaches GDI (which ends the process on some of them), is not reported, and
// still moves the later characters on. Also the region's units and the result
// of an abandonment while the result region is made.
#include "include/rwlib100.h"
#include "support/dib_canvas.h"
#include "support/recording_handler.h"
#include "support/region_box.h"

#include <gtest/gtest.h>

#include <climits>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

const HRGN Untouched = reinterpret_cast<HRGN>(static_cast<UINT_PTR>(0x5EED));

// The crash was seen with either kind of font depending on the prefix: every
// far-out case runs with the DC's stock font and with an outline face.
const char* const Faces[] = {nullptr, "Arial"};

std::unique_ptr<ScopedFont> SelectFace(HDC dc, const char* face)
{
    return face ? std::make_unique<ScopedFont>(dc, face, 18) : nullptr;
}

class FarPlaces : public ::testing::Test {
protected:
    FarPlaces() : canvas(400, 300)
    {
        Recorded = {};
        SetErrorHandler(RecordingHandler);
    }
    DibCanvas canvas;
};

} // namespace

TEST_F(FarPlaces, EveryCharacterOutOfRangeOrNotFiniteDrawsNothing)
{
    const std::vector<RW_KNOT> farKnots = {{2000000000, 10}, {2000000000, 300}, {1999999000, 600}};
    const std::vector<RW_KNOT> edgeKnots = {{INT_MIN, INT_MIN}, {INT_MAX, 0}, {INT_MIN, INT_MAX}, {INT_MAX, INT_MAX}};
    const struct {
        const char* what;
        std::function<INT32(HDC, HRGN*)> call;
    } cases[] = {
        {"radius 1e9",
         [](HDC dc, HRGN* r) { return RunewayByCircle(dc, 109, 974, 1e9, 0, 1, 2, 0, 0, 0, r, "Far", -1); }},
        {"radius 1e9, turned",
         [](HDC dc, HRGN* r) { return RunewayByCircle(dc, 109, 974, 1e9, 2.0, 0, 2, 1, 2, 1, r, "Far", -1); }},
        {"radius 1e300, turned (positions overflow float)",
         [](HDC dc, HRGN* r) { return RunewayByCircle(dc, 100, 100, 1e300, 0, 1, 1, 0, 1, 1, r, "abc", -1); }},
        {"line at INT32_MIN",
         [](HDC dc, HRGN* r) { return RunewayByLine(dc, INT_MIN, INT_MIN, 0.3, 1, 0, 0, 1, r, "abc", -1); }},
        {"line starting just past 2^23",
         [](HDC dc, HRGN* r) { return RunewayByLine(dc, 8388700, 100, 0, 0, 0, 0, 0, r, "abc", -1); }},
        {"line running from far out away",
         [](HDC dc, HRGN* r) { return RunewayByLine(dc, 1000000000, 100, 3.0, 0, 2, 1, 1, r, "abc", -1); }},
        {"polyline billions out",
         [&](HDC dc, HRGN* r) { return RunewayByCurve(dc, 3, farKnots.data(), 0, 1, 1, 0, 1, 1, r, "abc", -1); }},
        {"spline billions out",
         [&](HDC dc, HRGN* r) { return RunewayByCurve(dc, 3, farKnots.data(), 1, 3, 1, 0, 1, 1, r, "abc", -1); }},
        {"polyline through the 32-bit corners",
         [&](HDC dc, HRGN* r) { return RunewayByCurve(dc, 4, edgeKnots.data(), 0, 1, 1, 0, 1, 1, r, "abc", -1); }},
    };
    for (const char* face : Faces) {
        auto font = SelectFace(canvas.dc(), face);
        for (const auto& c : cases) {
            for (bool askRegion : {false, true}) {
                HRGN region = Untouched;
                EXPECT_EQ(c.call(canvas.dc(), askRegion ? &region : nullptr), RW_RESULT_NOT_DRAWN)
                    << c.what << ", face " << (face ? face : "stock") << (askRegion ? ", region asked" : "");
                EXPECT_EQ(region, Untouched) << c.what;
            }
        }
    }
    EXPECT_EQ(canvas.InkBounds().right, 0) << "nothing reached the canvas";
    EXPECT_EQ(Recorded.calls, 0) << "a skipped character is not reported";
    EXPECT_EQ(RunewayByCircle(canvas.dc(), 200, 150, 100, 0, 1, 0, 0, 0, 0, nullptr, "still draws", -1),
              RW_RESULT_DRAWN);
}

// The first character lies on the canvas, the rest so far apart that they
// are beyond the range: the answer is 0 with the region and pixels of the
// first alone.
TEST_F(FarPlaces, OnlyTheCharactersOutOfRangeAreSkipped)
{
    ScopedFont font(canvas.dc(), "Arial", 18);
    DibCanvas alone(400, 300);
    ScopedFont aloneFont(alone.dc(), "Arial", 18);
    const struct {
        const char* what;
        std::function<INT32(HDC, HRGN*, const char*)> call;
    } cases[] = {
        {"line, interspace 2^24",
         [](HDC dc, HRGN* r, const char* s) { return RunewayByLine(dc, 20, 100, 0, 1 << 24, 0, 0, 1, r, s, -1); }},
        {"line, interspace 2147483647",
         [](HDC dc, HRGN* r, const char* s) { return RunewayByLine(dc, 20, 100, 0, INT_MAX, 0, 0, 1, r, s, -1); }},
        // Its leftmost point on the canvas; 2^24 further along the arc, y is
        // beyond 2^23, and the string never comes round again.
        {"circle of radius 1e9 through the canvas",
         [](HDC dc, HRGN* r, const char* s) {
             return RunewayByCircle(dc, 1000000050, 100, 1e9, 3.14159265358979, 0, 1 << 24, 0, 0, 1, r, s, -1);
         }},
    };
    for (const auto& c : cases) {
        canvas.Clear();
        alone.Clear();
        HRGN many = nullptr;
        HRGN one = nullptr;
        ASSERT_EQ(c.call(canvas.dc(), &many, "W far"), RW_RESULT_DRAWN) << c.what;
        ASSERT_EQ(c.call(alone.dc(), &one, "W"), RW_RESULT_DRAWN) << c.what;
        EXPECT_EQ(Describe(RegionBox(many)), Describe(RegionBox(one))) << c.what;
        EXPECT_TRUE(EqualRgn(many, one)) << c.what;
        EXPECT_TRUE(canvas.SameAs(alone)) << c.what;
        EXPECT_GT(canvas.InkBounds().right, 0) << c.what;
        DeleteObject(many);
        DeleteObject(one);
    }
    EXPECT_EQ(Recorded.calls, 0);
}

// A spacing near the int limit, on a DC mapping 1000 logical units to one
// device unit: the second glyph lands about 2^31 logical units to the right
// of the first, in range on the device, and is drawn there (its glyph
// offsets summed in 64 bits and clamped), never on the first one's left.
TEST_F(FarPlaces, AHugeSpacingPutsTheNextGlyphFurtherOnNeverBehind)
{
    const HDC dc = canvas.dc();
    SetMapMode(dc, MM_ANISOTROPIC);
    SetWindowExtEx(dc, 1000, 1000, nullptr);
    SetViewportExtEx(dc, 1, 1, nullptr);
    ScopedFont font(dc, "Arial", 18000);
    for (const INT32 interspace : {INT_MAX, INT_MAX - 5000, 1 << 30}) {
        HRGN region = nullptr;
        ASSERT_EQ(RunewayByLineW(dc, 20000, 100000, 0, interspace, 0, 0, 1, &region, L"AB", -1), RW_RESULT_DRAWN)
            << interspace;
        const RECT box = RegionBox(region);
        DeleteObject(region);
        // A starts at device x 20; B at 20 + interspace / 1000 and a little.
        EXPECT_GE(box.left, 15) << interspace << ": " << Describe(box);
        EXPECT_GE(box.right, 20 + interspace / 1000) << interspace << ": " << Describe(box);
        EXPECT_LE(box.right, 20 + interspace / 1000 + 40) << interspace << ": " << Describe(box);
    }
    EXPECT_EQ(Recorded.calls, 0);
}

// The range is judged in device units through the DC's whole mapping: the
// same logical place is in range under one mapping and out under another.
TEST_F(FarPlaces, RangeIsJudgedInDeviceUnits)
{
    ScopedFont font(canvas.dc(), "Arial", 18);
    const HDC dc = canvas.dc();
    const struct {
        const char* what;
        std::function<void()> map;
        INT32 x;
        INT32 expected;
        bool visible;
    } cases[] = {
        {"identity, 10000 units out", [] {}, 10000, RW_RESULT_DRAWN, false},
        {"scaled 1024 times by the viewport",
         [dc] {
             SetMapMode(dc, MM_ANISOTROPIC);
             SetWindowExtEx(dc, 1, 1, nullptr);
             SetViewportExtEx(dc, 1024, 1024, nullptr);
         },
         10000, RW_RESULT_NOT_DRAWN, false},
        {"scaled 1024 times by the world transform",
         [dc] {
             SetGraphicsMode(dc, GM_ADVANCED);
             const XFORM scale = {1024, 0, 0, 1024, 0, 0};
             SetWorldTransform(dc, &scale);
         },
         10000, RW_RESULT_NOT_DRAWN, false},
        {"viewport origin past 2^23", [dc] { SetViewportOrgEx(dc, 8380000, 0, nullptr); }, 10000, RW_RESULT_NOT_DRAWN,
         false},
        {"window origin bringing 9,000,020 to 20", [dc] { SetWindowOrgEx(dc, 9000000, 0, nullptr); }, 9000020,
         RW_RESULT_DRAWN, true},
        {"9,000,020 without that origin", [] {}, 9000020, RW_RESULT_NOT_DRAWN, false},
    };
    for (const auto& c : cases) {
        canvas.Clear();
        const int saved = SaveDC(dc);
        c.map();
        HRGN region = Untouched;
        EXPECT_EQ(RunewayByLine(dc, c.x, 100, 0, 1, 0, 0, 0, &region, "abc", -1), c.expected) << c.what;
        RestoreDC(dc, saved);
        if (c.expected == RW_RESULT_DRAWN)
            DeleteObject(region);
        else
            EXPECT_EQ(region, Untouched) << c.what;
        EXPECT_EQ(canvas.InkBounds().right > 0, c.visible) << c.what;
    }
}

// The region is in device units: under any mapping its box is where the
// character's pixels are.
TEST_F(FarPlaces, RegionIsInDeviceUnits)
{
    const HDC dc = canvas.dc();
    const struct {
        const char* what;
        std::function<void()> map;
        int minLeft;
        int minTop;
    } cases[] = {
        {"viewport origin (100, 50)", [dc] { SetViewportOrgEx(dc, 100, 50, nullptr); }, 110, 60},
        {"twice the size, viewport origin (100, 50)",
         [dc] {
             SetMapMode(dc, MM_ANISOTROPIC);
             SetWindowExtEx(dc, 1, 1, nullptr);
             SetViewportExtEx(dc, 2, 2, nullptr);
             SetViewportOrgEx(dc, 100, 50, nullptr);
         },
         120, 70},
        {"tenths of a millimetre, y up, viewport origin (100, 250)",
         [dc] {
             SetMapMode(dc, MM_LOMETRIC);
             SetViewportOrgEx(dc, 100, 250, nullptr);
         },
         100, 250},
    };
    for (const auto& c : cases) {
        canvas.Clear();
        const int saved = SaveDC(dc);
        c.map();
        HRGN region = nullptr;
        {
            ScopedFont font(dc, "Arial", GetMapMode(dc) == MM_LOMETRIC ? 60 : 18);
            ASSERT_EQ(RunewayByLine(dc, 10, GetMapMode(dc) == MM_LOMETRIC ? -10 : 10, 0, 1, 0, 0, 0, &region, "Hi", -1),
                      RW_RESULT_DRAWN)
                << c.what;
        }
        RestoreDC(dc, saved);
        const RECT box = RegionBox(region);
        const RECT ink = canvas.InkBounds();
        EXPECT_GE(box.left, c.minLeft) << c.what;
        EXPECT_GE(box.top, c.minTop) << c.what;
        for (LONG RECT::*side : {&RECT::left, &RECT::top, &RECT::right, &RECT::bottom})
            EXPECT_LE(std::abs(box.*side - ink.*side), 1)
                << c.what << ": region " << Describe(box) << ", ink " << Describe(ink);
        DeleteObject(region);
    }
}

// With every GDI handle slot taken, making the result region fails and the
// handler abandons the call: that is a drawing that did not happen (2), not a
// refused base point or knots.
TEST_F(FarPlaces, AbandonWhileTheResultRegionIsMadeAnswersNotDrawn)
{
    ScopedFont font(canvas.dc(), "Arial", 18);
    const RW_KNOT knots[3] = {{20, 250}, {200, 50}, {380, 250}};
    SetErrorHandler(ThrowingHandler);
    std::vector<HRGN> hoard;
    while (HRGN r = CreateRectRgn(0, 0, 1, 1))
        hoard.push_back(r);
    HRGN region = Untouched;
    const INT32 line = RunewayByLine(canvas.dc(), 20, 100, 0, 1, 0, 0, 0, &region, "abc", -1);
    const INT32 circle = RunewayByCircle(canvas.dc(), 200, 150, 100, 0, 1, 0, 0, 0, 0, &region, "abc", -1);
    const INT32 curve = RunewayByCurve(canvas.dc(), 3, knots, 0, 3, 1, 0, 0, 0, &region, "abc", -1);
    for (HRGN r : hoard)
        DeleteObject(r);
    SetErrorHandler(RecordingHandler);
    EXPECT_GT(hoard.size(), 1000u);
    EXPECT_EQ(line, RW_RESULT_NOT_DRAWN);
    EXPECT_EQ(circle, RW_RESULT_NOT_DRAWN);
    EXPECT_EQ(curve, RW_RESULT_NOT_DRAWN);
    EXPECT_EQ(region, Untouched);
    ASSERT_GE(Recorded.all.size(), 3u) << "each call was abandoned by a report";
    EXPECT_EQ(Recorded.all[0].format, "TGdiBase::CheckValid (resId %d) failed");
    HRGN after = nullptr;
    EXPECT_EQ(RunewayByLine(canvas.dc(), 20, 100, 0, 1, 0, 0, 0, &after, "abc", -1), RW_RESULT_DRAWN);
    DeleteObject(after);
}

namespace {

// Arial of the given LOGFONT height and width.
LOGFONTA SizedArial(LONG height, LONG width)
{
    LOGFONTA lf = ScopedFont::Describe("Arial", height);
    lf.lfWidth = width;
    return lf;
}

} // namespace

// A cell wider or higher than 2^14 device units is skipped (the platform's
// rasteriser fails on far larger turned glyphs); the limit is judged in
// device units through the DC's mapping, whatever the angle.
TEST_F(FarPlaces, CellsBeyondTheSizeLimitAreSkipped)
{
    const HDC dc = canvas.dc();
    const auto scaled = [dc](int window, int viewport) {
        return [dc, window, viewport] {
            SetMapMode(dc, MM_ANISOTROPIC);
            SetWindowExtEx(dc, window, window, nullptr);
            SetViewportExtEx(dc, viewport, viewport, nullptr);
        };
    };
    const struct {
        const char* what;
        std::function<void()> map;
        LONG height; // cell height when positive
        LONG width;
        double angle;
        INT32 expected;
    } cases[] = {
        {"cell 16384 high", [] {}, 16384, 0, 0, RW_RESULT_DRAWN},
        {"cell 16400 high", [] {}, 16400, 0, 0, RW_RESULT_NOT_DRAWN},
        {"cell 16400 high, turned", [] {}, 16400, 0, 0.7, RW_RESULT_NOT_DRAWN},
        {"-32768 high, 65536 wide, turned", [] {}, -32768, 65536, 0.5536, RW_RESULT_NOT_DRAWN},
        {"1100 high, 16 times by the viewport", scaled(1, 16), 1100, 0, 0, RW_RESULT_NOT_DRAWN},
        {"1100 high, 16 times by the world transform",
         [dc] {
             SetGraphicsMode(dc, GM_ADVANCED);
             const XFORM scale = {16, 0, 0, 16, 0, 0};
             SetWorldTransform(dc, &scale);
         },
         1100, 0, 0, RW_RESULT_NOT_DRAWN},
        {"20000 high, a quarter by the viewport", scaled(4, 1), 20000, 0, 0.3, RW_RESULT_DRAWN},
    };
    for (const auto& c : cases) {
        canvas.Clear();
        const int saved = SaveDC(dc);
        c.map();
        HRGN region = Untouched;
        {
            ScopedFont font(dc, SizedArial(c.height, c.width));
            EXPECT_EQ(RunewayByLine(dc, 10, 10, c.angle, 0, 0, 0, 0, &region, "i", -1), c.expected) << c.what;
        }
        RestoreDC(dc, saved);
        if (c.expected == RW_RESULT_DRAWN) {
            const RECT box = RegionBox(region);
            EXPECT_GT(box.bottom - box.top, 2000) << c.what << ": the whole glyph is outlined, " << Describe(box);
            DeleteObject(region);
        } else {
            EXPECT_EQ(region, Untouched) << c.what;
            EXPECT_EQ(canvas.InkBounds().right, 0) << c.what;
        }
    }
    EXPECT_EQ(Recorded.calls, 0) << "a skipped character is not reported";
}

// Only the characters too large are skipped, and they still advance: in an
// Arial whose W is 16802 units wide and whose i is 3955, "Wi" draws the i
// alone, where it lies after the W.
TEST_F(FarPlaces, OnlyTheCharactersTooLargeAreSkipped)
{
    const HDC dc = canvas.dc();
    ScopedFont font(dc, SizedArial(-6000, 10500));
    SIZE w = {};
    ASSERT_TRUE(GetTextExtentPoint32A(dc, "W", 1, &w));
    ASSERT_GT(w.cx, 16384) << "the W's cell is beyond the limit";
    HRGN both = nullptr;
    HRGN alone = nullptr;
    HRGN untouched = Untouched;
    EXPECT_EQ(RunewayByLine(dc, -1300, -3000, 0, 0, 0, 0, 0, &untouched, "W", -1), RW_RESULT_NOT_DRAWN);
    EXPECT_EQ(untouched, Untouched);
    ASSERT_EQ(RunewayByLine(dc, -w.cx - 1300, -3000, 0, 0, 0, 0, 0, &both, "Wi", -1), RW_RESULT_DRAWN);
    const RECT bothBox = RegionBox(both);
    ASSERT_EQ(RunewayByLine(dc, -1300, -3000, 0, 0, 0, 0, 0, &alone, "i", -1), RW_RESULT_DRAWN);
    EXPECT_EQ(Describe(bothBox), Describe(RegionBox(alone)));
    EXPECT_TRUE(EqualRgn(both, alone));
    EXPECT_GT(canvas.InkBounds().right, 0) << "the i's stem crosses the canvas, " << Describe(bothBox);
    DeleteObject(both);
    DeleteObject(alone);
    EXPECT_EQ(Recorded.calls, 0);
}
