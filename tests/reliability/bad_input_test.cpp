// What a host may pass, and what it gets: every row of docs/bad-input.md is a
// case here. Each call must answer its documented result, never crash, hang
// or leak, and leave the library able to draw.
#include "support/com_client.h"
#include "support/dib_canvas.h"
#include "support/recording_handler.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <functional>
#include <limits>
#include <string>
#include <vector>

namespace {

// Passes null, stale, non-finite, out-of-range and oversized values to the flat drawing functions
// and to the COM text objects, and compares each answer with the expected one. The flat tests make
// their calls while filling a table of FlatCase rows, which Expect then compares; the COM tests
// set up objects got from a server and look at the HRESULT, the region handed back and the ink on
// the canvas. All tests draw through the fixture's memory canvas and share the global Recorded,
// which the fixture empties first, so a count of reports belongs to one test.
const double NaN = std::numeric_limits<double>::quiet_NaN();
const double Inf = std::numeric_limits<double>::infinity();
// One handle serves the whole run; it is made at static initialisation, before a fixture creates
// its canvas.
HDC const Bogus = StaleDc();

class BadInput : public ::testing::Test {
protected:
    BadInput() : canvas(300, 200), font(canvas.dc(), "Liberation Sans", 16)
    {
        // Recorded outlives the fixture, so without this the exact counts checked at the end of
        // the tests would include reports from earlier ones.
        Recorded = {};
        SetErrorHandler(RecordingHandler); // reports are counted, never shown
    }
    // The canvas must be declared before the font: members are built in this order and font's
    // constructor takes canvas.dc(). They are destroyed in reverse, so the font goes while its DC
    // still exists.
    DibCanvas canvas;
    ScopedFont font;
};

// A row holds the value a call has already returned, not a call still to make. Braced lists are
// evaluated left to right, so the calls run in row order, and all of them have finished before
// Expect sees the first row.
struct FlatCase {
    const char* what;
    INT32 result;
    INT32 expected;
};

void Expect(const std::vector<FlatCase>& cases)
{
    // EXPECT_EQ goes on after a mismatch, so one run names all rows that differ.
    for (const auto& c : cases)
        EXPECT_EQ(c.result, c.expected) << c.what;
}

} // namespace

// The arguments after the DC are base point, angle, interspace, text alignment, character
// alignment, orientation, region, text and length. With an interspace of 2147483647 the alignment
// decides the answer: left aligned, the first character stays at the base point and the call
// counts as drawn; centred, half of a width of billions of units carries the start far off as
// well. An empty text (len 0) also counts as drawn.
TEST_F(BadInput, LineCall)
{
    HDC dc = canvas.dc();
    // Handed to the two rows with a far-out base point, both expected not to draw, so one check
    // after the table covers both.
    HRGN region = nullptr;
    Expect({
        {"null DC", RunewayByLine(nullptr, 1, 1, 0, 1, 0, 0, 0, nullptr, "a", -1), RW_RESULT_NOT_DRAWN},
        {"DC that is not a GDI object", RunewayByLine(Bogus, 1, 1, 0, 1, 0, 0, 0, nullptr, "a", -1),
         RW_RESULT_NOT_DRAWN},
        {"a pen passed as DC",
         RunewayByLine(reinterpret_cast<HDC>(GetStockObject(BLACK_PEN)), 1, 1, 0, 1, 0, 0, 0, nullptr, "a", -1),
         RW_RESULT_NOT_DRAWN},
        {"null str", RunewayByLine(dc, 1, 1, 0, 1, 0, 0, 0, nullptr, nullptr, 5), RW_RESULT_NOT_DRAWN},
        {"len 0", RunewayByLine(dc, 1, 1, 0, 1, 0, 0, 0, nullptr, "abc", 0), RW_RESULT_DRAWN},
        {"len below -1", RunewayByLine(dc, 1, 1, 0, 1, 0, 0, 0, nullptr, "abc", -7), RW_RESULT_DRAWN},
        {"NaN angle", RunewayByLine(dc, 1, 1, NaN, 1, 0, 0, 0, nullptr, "abc", -1), RW_RESULT_NOT_DRAWN},
        {"infinite angle", RunewayByLine(dc, 1, 1, -Inf, 1, 0, 0, 0, nullptr, "abc", -1), RW_RESULT_NOT_DRAWN},
        {"huge angle", RunewayByLine(dc, 1, 1, 1e300, 1, 0, 0, 1, nullptr, "abc", -1), RW_RESULT_DRAWN},
        {"extreme base point", RunewayByLine(dc, INT_MAX, INT_MIN, 0.3, 1, 0, 0, 1, &region, "abc", -1),
         RW_RESULT_NOT_DRAWN},
        {"base point far out", RunewayByLine(dc, 20000000, 50, 0, 1, 0, 0, 1, &region, "abc", -1), RW_RESULT_NOT_DRAWN},
        {"huge interspace, centred", RunewayByLine(dc, 1, 1, 0, INT_MAX, 1, 1, 1, nullptr, "abc", -1),
         RW_RESULT_NOT_DRAWN},
        {"huge interspace, left", RunewayByLine(dc, 1, 1, 0, INT_MAX, 0, 1, 1, nullptr, "abc", -1), RW_RESULT_DRAWN},
        {"enumerations out of range", RunewayByLine(dc, 1, 1, 0, 1, 9, -4, 77, nullptr, "abc", -1), RW_RESULT_DRAWN},
    });
    EXPECT_EQ(region, nullptr) << "not written when nothing was drawn";
    // All the reports come from the row passing 9, -4 and 77: one for 9, and one for -4 at each of
    // a, b and c. The orientation 77 is not reported, nor are the rows that answer
    // RW_RESULT_NOT_DRAWN.
    EXPECT_EQ(Recorded.calls, 1 + 3) << "one text alignment report, one character alignment report per character";
}

// A radius of 0 or -50 and a start angle of 1e18 are finite and draw, while NaN and infinity do
// not. A radius of 1e9 is finite too, but puts the characters a billion units from the centre. In
// 0x7F00 the low byte is 0, and the call still draws without a report.
TEST_F(BadInput, CircleCall)
{
    HDC dc = canvas.dc();
    // Passed with the radii 1e9 and 1e300, whose characters land too far out, to show that the
    // caller's handle is left alone.
    HRGN region = nullptr;
    Expect({
        {"radius 0", RunewayByCircle(dc, 100, 100, 0.0, 0, 1, 1, 0, 1, 1, nullptr, "abc", -1), RW_RESULT_DRAWN},
        {"negative radius", RunewayByCircle(dc, 100, 100, -50.0, 0, 1, 1, 0, 1, 1, nullptr, "abc", -1),
         RW_RESULT_DRAWN},
        {"NaN radius", RunewayByCircle(dc, 100, 100, NaN, 0, 1, 1, 0, 1, 1, nullptr, "abc", -1), RW_RESULT_NOT_DRAWN},
        {"infinite radius", RunewayByCircle(dc, 100, 100, Inf, 0, 1, 1, 0, 1, 1, nullptr, "abc", -1),
         RW_RESULT_NOT_DRAWN},
        {"radius 1e9", RunewayByCircle(dc, 109, 974, 1e9, 0, 1, 1, 0, 1, 1, &region, "abc", -1), RW_RESULT_NOT_DRAWN},
        {"radius 1e300", RunewayByCircle(dc, 100, 100, 1e300, 0, 1, 1, 0, 1, 1, &region, "abc", -1),
         RW_RESULT_NOT_DRAWN},
        {"NaN start angle", RunewayByCircle(dc, 100, 100, 50, NaN, 1, 1, 0, 1, 1, nullptr, "abc", -1),
         RW_RESULT_NOT_DRAWN},
        {"huge start angle", RunewayByCircle(dc, 100, 100, 50, 1e18, 1, 1, 0, 1, 1, nullptr, "abc", -1),
         RW_RESULT_DRAWN},
        {"direct with only high bits", RunewayByCircle(dc, 100, 100, 50, 0, 0x7F00, 1, 0, 1, 1, nullptr, "abc", -1),
         RW_RESULT_DRAWN},
    });
    EXPECT_EQ(region, nullptr) << "not written when nothing was drawn";
    EXPECT_EQ(Recorded.calls, 0);
}

// The codes tell which argument was turned down, and the base index comes first: count 0 with null
// knots answers RW_RESULT_BASE_REFUSED, since index 0 is not below 0, while count 4 with null
// knots has a valid index and answers RW_RESULT_KNOTS_REFUSED.
TEST_F(BadInput, CurveCall)
{
    HDC dc = canvas.dc();
    const std::vector<RW_KNOT> normal = {{10, 10}, {100, 150}, {200, 30}, {290, 120}};
    // A curve of no length at all, on which no direction can be had from the distance between
    // knots; the call must still end, and draw.
    const std::vector<RW_KNOT> samePoint(1000, RW_KNOT{50, 50});
    // The spline row starts at index 2, with a segment of no length ahead of it; the polyline row
    // starts at index 1, with such a segment behind it.
    const std::vector<RW_KNOT> repeated = {{10, 10}, {10, 10}, {100, 100}, {100, 100}, {200, 10}};
    // The first leg spans 4294967295 units in x, more than a 32-bit integer holds. The spline is
    // turned down as knots; the polyline is accepted but draws nothing, its base knot lying at
    // INT_MIN, INT_MIN.
    const std::vector<RW_KNOT> billions = {{INT_MIN, INT_MIN}, {INT_MAX, 0}, {INT_MIN, INT_MAX}, {INT_MAX, INT_MAX}};
    const RW_KNOT* k = normal.data();
    Expect({
        {"count 0, null knots", RunewayByCurve(dc, 0, nullptr, 0, 3, 1, 0, 1, 1, nullptr, "abc", -1),
         RW_RESULT_BASE_REFUSED},
        {"negative count", RunewayByCurve(dc, -5, nullptr, 0, 3, 1, 0, 1, 1, nullptr, "abc", -1),
         RW_RESULT_BASE_REFUSED},
        {"count with null knots", RunewayByCurve(dc, 4, nullptr, 0, 3, 1, 0, 1, 1, nullptr, "abc", -1),
         RW_RESULT_KNOTS_REFUSED},
        {"indexBP = count", RunewayByCurve(dc, 4, k, 4, 3, 1, 0, 1, 1, nullptr, "abc", -1), RW_RESULT_BASE_REFUSED},
        {"indexBP negative", RunewayByCurve(dc, 4, k, -1, 3, 1, 0, 1, 1, nullptr, "abc", -1), RW_RESULT_BASE_REFUSED},
        {"polyOrder 0", RunewayByCurve(dc, 4, k, 0, 0, 1, 0, 1, 1, nullptr, "abc", -1), RW_RESULT_KNOTS_REFUSED},
        {"polyOrder 2", RunewayByCurve(dc, 4, k, 0, 2, 1, 0, 1, 1, nullptr, "abc", -1), RW_RESULT_KNOTS_REFUSED},
        {"polyOrder 4", RunewayByCurve(dc, 4, k, 0, 4, 1, 0, 1, 1, nullptr, "abc", -1), RW_RESULT_KNOTS_REFUSED},
        {"one knot, polyline", RunewayByCurve(dc, 1, k, 0, 1, 1, 0, 1, 1, nullptr, "abc", -1), RW_RESULT_KNOTS_REFUSED},
        {"last knot as base", RunewayByCurve(dc, 4, k, 3, 3, 1, 0, 1, 1, nullptr, "abc", -1), RW_RESULT_DRAWN},
        {"repeated knots, spline", RunewayByCurve(dc, 5, repeated.data(), 2, 3, 1, 0, 1, 1, nullptr, "abc", -1),
         RW_RESULT_DRAWN},
        {"repeated knots, polyline", RunewayByCurve(dc, 5, repeated.data(), 1, 1, 1, 0, 1, 1, nullptr, "abc", -1),
         RW_RESULT_DRAWN},
        {"a thousand knots on one point",
         RunewayByCurve(dc, 1000, samePoint.data(), 500, 3, 1, 0, 1, 1, nullptr, "abc", -1), RW_RESULT_DRAWN},
        {"a curve billions of units long, spline",
         RunewayByCurve(dc, 4, billions.data(), 0, 3, 1, 0, 1, 1, nullptr, "abc", -1), RW_RESULT_KNOTS_REFUSED},
        {"a curve billions of units long, polyline",
         RunewayByCurve(dc, 4, billions.data(), 0, 1, 1, 0, 1, 1, nullptr, "abc", -1), RW_RESULT_NOT_DRAWN},
    });
    // ASSERT rather than EXPECT, because the next lines index the first three reports. Each report
    // carries the order that was turned down, in the order of the rows: 0, 2, 4.
    ASSERT_EQ(Recorded.calls, 3) << "only the three bad orders are reported";
    EXPECT_EQ(Recorded.all[0].ints, std::vector<int>{0});
    EXPECT_EQ(Recorded.all[1].ints, std::vector<int>{2});
    EXPECT_EQ(Recorded.all[2].ints, std::vector<int>{4});
}

// A font whose cells are far beyond 2^14 device units, turned or not, along
// every kind of path: nothing reaches the platform's rasteriser.
TEST_F(BadInput, EnormousFontDrawsNothing)
{
    LOGFONTA lf = {};
    // A negative height asks GDI for a character height rather than a cell height, here 32768
    // units, twice the 2^14 named above.
    lf.lfHeight = -32768;
    lf.lfWidth = 65536;
    lf.lfCharSet = ANSI_CHARSET;
    lstrcpynA(lf.lfFaceName, "Arial", LF_FACESIZE);
    HFONT huge = CreateFontIndirectA(&lf);
    HDC dc = canvas.dc();
    HGDIOBJ old = SelectObject(dc, huge);
    const std::vector<RW_KNOT> knots = {{10, 10}, {100, 150}, {200, 30}, {290, 120}};
    // All four rows pass this handle, so the one check below covers line, circle and curve.
    HRGN region = nullptr;
    Expect({
        {"line, turned by half a radian", RunewayByLine(dc, 10, 10, 0.5536, 3, 0, 1, CO_DIR_ORT, &region, "Q", -1),
         RW_RESULT_NOT_DRAWN},
        {"line, upright", RunewayByLine(dc, 10, 10, 0, 3, 0, 1, CO_DIR_VERT, &region, "Qi", -1), RW_RESULT_NOT_DRAWN},
        {"circle", RunewayByCircle(dc, 150, 100, 60, 0, 1, 1, 0, 1, 1, &region, "abc", -1), RW_RESULT_NOT_DRAWN},
        {"curve", RunewayByCurve(dc, 4, knots.data(), 0, 3, 1, 0, 1, 1, &region, "abc", -1), RW_RESULT_NOT_DRAWN},
    });
    // The old font goes back first, as GDI does not delete a font properly while it is selected
    // into a DC.
    SelectObject(dc, old);
    DeleteObject(huge);
    EXPECT_EQ(region, nullptr) << "not written when nothing was drawn";
    EXPECT_EQ(canvas.InkBounds().right, 0);
    EXPECT_EQ(Recorded.calls, 0) << "a skipped character is not reported";
}

TEST_F(BadInput, EveryByteValueIsOneCharacter)
{
    // Holds the bytes 1 to 255. Byte 0 is left out because the line call passes -1 and so depends
    // on the terminator, while the circle and curve calls give the length 255 outright.
    std::string all;
    for (int b = 1; b < 256; ++b)
        all.push_back(static_cast<char>(b));
    RW_KNOT knots[3] = {{0, 100}, {150, 0}, {300, 100}};
    HRGN region = nullptr;
    EXPECT_EQ(RunewayByLine(canvas.dc(), 0, 50, 0, 0, 0, 1, 1, &region, all.c_str(), -1), RW_RESULT_DRAWN);
    // The region handed out by a drawing call belongs to the caller, who deletes it.
    DeleteObject(region);
    EXPECT_EQ(RunewayByCircle(canvas.dc(), 150, 100, 80, 0, 1, 0, 1, 1, 1, nullptr, all.c_str(), 255), RW_RESULT_DRAWN);
    EXPECT_EQ(RunewayByCurve(canvas.dc(), 3, knots, 1, 3, 0, 1, 1, 1, nullptr, all.c_str(), 255), RW_RESULT_DRAWN);
    EXPECT_EQ(Recorded.calls, 0);
}

// The COM members answer S_OK even where the flat functions answer RW_RESULT_NOT_DRAWN, as for a
// null text or a NaN radius, so the HRESULT does not tell whether anything was drawn. The one row
// expecting an error is SetKnots with null knots.
TEST_F(BadInput, ComMembers)
{
    auto server = Server();
    auto line = As<ITextByLine>(server.get(), IID_ITextByLine);
    auto circle = As<ITextByCircle>(server.get(), IID_ITextByCircle);
    auto curve = As<ITextByCurve>(server.get(), IID_ITextByCurve);
    VARIANT_BOOL ok = 0;
    // Gives the line the x of 10 that the GetPoints row with a NaN step expects back as its first
    // point.
    line->SetBasePoint(10, 50, &ok);
    Bstr text(L"text");
    Ref<IRegion> region;
    const tHDC dc = AsHdc(canvas.dc());

    // The rows share the three objects and run in order, so a value set in one row stays for the
    // next: the NaN radius is still there when the circle draws. The NaN direction comes after the
    // GetPoints rows for the same reason.
    const struct {
        const char* what;
        HRESULT hr;
        HRESULT expected;
    } cases[] = {
        {"DrawString on a DC that is not a GDI object", line->DrawString(AsHdc(Bogus), text, -1, 1, region.out()),
         S_OK},
        {"DrawString with a null BSTR", line->DrawString(dc, nullptr, -1, 0, nullptr), S_OK},
        {"DrawString with len beyond the text", line->DrawString(dc, text, 1 << 30, 0, nullptr), S_OK},
        {"DrawString with len below -1", line->DrawString(dc, text, -9, 0, nullptr), S_OK},
        {"DrawChar with byte 255", line->DrawChar(dc, static_cast<char>(255), 0, nullptr), S_OK},
        {"GetPoints with 0 points", line->GetPoints(0, nullptr, nullptr, 1.0), S_OK},
        {"GetPoints with negative count", line->GetPoints(-3, nullptr, nullptr, 1.0), S_OK},
        {"GetPoints with NaN step",
         [&] {
             // Filled with 7 so that the zeros expected below can only have been written by the
             // call.
             LONG x[2] = {7, 7}, y[2] = {7, 7};
             const HRESULT hr = line->GetPoints(2, x, y, NaN);
             EXPECT_EQ(x[0], 10) << "the first point is the base point";
             EXPECT_EQ(x[1], 0) << "a point without a finite place";
             EXPECT_EQ(y[1], 0);
             return hr;
         }(),
         S_OK},
        {"NaN radius", circle->put_Radius(NaN), S_OK},
        {"infinite start angle", circle->put_StartAngle(Inf), S_OK},
        {"drawing on a circle of NaN radius", circle->DrawString(dc, text, -1, 0, nullptr), S_OK},
        {"NaN direction", line->put_DirAngle(NaN), S_OK},
        {"drawing along a NaN direction", line->DrawString(dc, text, -1, 0, nullptr), S_OK},
        {"SetKnots with null knots", curve->SetKnots(3, nullptr, 0, &ok), E_POINTER},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.hr, c.expected) << c.what;
    EXPECT_EQ(Recorded.calls, 0);
}

// Settings that put every character far out or nowhere: each drawing call
// answers S_OK, draws nothing and hands an empty region when asked.
TEST_F(BadInput, ComDrawingFarOutOrFromNonFiniteValuesDrawsNothing)
{
    auto server = Server();
    const struct {
        const char* what;
        // Applied after the ordinary values below, so that each case differs from a drawable setup
        // by this one setting.
        std::function<void(ITextByLine*, ITextByCircle*)> set;
        bool onCircle;
    } cases[] = {
        {"base point at INT32_MIN",
         [](ITextByLine* l, ITextByCircle*) {
             VARIANT_BOOL ok = 0;
             l->SetBasePoint(INT_MIN, INT_MIN, &ok);
         },
         false},
        {"CurDist 2e9", [](ITextByLine* l, ITextByCircle*) { l->put_CurDist(2e9); }, false},
        {"ShiftBP 1e300", [](ITextByLine* l, ITextByCircle*) { l->put_ShiftBP(1e300); }, false},
        {"CurDist NaN", [](ITextByLine* l, ITextByCircle*) { l->put_CurDist(NaN); }, false},
        {"AngleShift infinite", [](ITextByLine* l, ITextByCircle*) { l->put_AngleShift(Inf); }, false},
        {"NaN direction", [](ITextByLine* l, ITextByCircle*) { l->put_DirAngle(NaN); }, false},
        {"radius 1e9", [](ITextByLine*, ITextByCircle* c) { c->put_Radius(1e9); }, true},
        {"NaN radius", [](ITextByLine*, ITextByCircle* c) { c->put_Radius(NaN); }, true},
        {"infinite start angle", [](ITextByLine*, ITextByCircle* c) { c->put_StartAngle(Inf); }, true},
    };
    Bstr text(L"text");
    for (const auto& c : cases) {
        // InkBounds looks at the whole canvas, so ink left by one case would otherwise fail the
        // cases after it.
        canvas.Clear();
        auto line = As<ITextByLine>(server.get(), IID_ITextByLine);
        auto circle = As<ITextByCircle>(server.get(), IID_ITextByCircle);
        VARIANT_BOOL ok = 0;
        line->SetBasePoint(10, 50, &ok);
        circle->put_CenterX(150);
        circle->put_CenterY(100);
        circle->put_Radius(60);
        circle->put_Orientation(CO_DIR_ORT);
        c.set(line.get(), circle.get());
        // Both interfaces extend ITextByTrace, so the checks below are written once for line and
        // circle. No reference is added: the pointer is good as long as line and circle are in
        // scope.
        ITextByTrace* object = c.onCircle ? static_cast<ITextByTrace*>(circle.get()) : line.get();
        Ref<IRegion> region;
        EXPECT_EQ(object->DrawString(AsHdc(canvas.dc()), text, -1, 1, region.out()), S_OK) << c.what;
        LONG handle = 0;
        ASSERT_TRUE(region) << c.what;
        region->get_Handle(&handle);
        RECT box;
        // The handle arrives as a 32-bit LONG and is widened through LONG_PTR, which keeps its
        // sign, before it becomes a pointer. GetRgnBox answers ERROR for a bad handle, so
        // NULLREGION shows a real region that is empty.
        EXPECT_EQ(GetRgnBox(reinterpret_cast<HRGN>(static_cast<LONG_PTR>(handle)), &box), NULLREGION) << c.what;
        EXPECT_EQ(object->DrawChar(AsHdc(canvas.dc()), 'W', 0, nullptr), S_OK) << c.what;
        EXPECT_EQ(canvas.InkBounds().right, 0) << c.what << ": nothing drawn";
    }
    EXPECT_EQ(Recorded.calls, 0) << "a skipped character is not reported";
}

// Only the characters that land far out are skipped: with an interspace of
// 2147483647 the first character is drawn where it would be alone.
TEST_F(BadInput, ComHugeInterspaceDrawsTheFirstCharacterOnly)
{
    auto server = Server();
    Bstr text(L"Wide");
    RECT boxes[2];
    // Run 0 draws the whole word with the huge interspace, and run 1 draws W alone as the measure.
    // The second character would start beyond 10 + 2147483647, which no 32-bit coordinate holds;
    // had it been placed anywhere else, the first box would differ from the second.
    for (int run = 0; run < 2; ++run) {
        auto line = LineAt(server.get(), 10, 50);
        line->put_Interspace(run == 0 ? INT_MAX : 0);
        Ref<IRegion> region;
        if (run == 0)
            ASSERT_EQ(line->DrawString(AsHdc(canvas.dc()), text, -1, 1, region.out()), S_OK);
        else
            ASSERT_EQ(line->DrawChar(AsHdc(canvas.dc()), 'W', 1, region.out()), S_OK);
        LONG handle = 0;
        region->get_Handle(&handle);
        EXPECT_EQ(GetRgnBox(reinterpret_cast<HRGN>(static_cast<LONG_PTR>(handle)), &boxes[run]), COMPLEXREGION);
    }
    EXPECT_TRUE(EqualRect(&boxes[0], &boxes[1])) << "the region holds the W alone";
    EXPECT_EQ(Recorded.calls, 0);
}

// Font settings through ILogFont: an enormous cell is skipped (the hostile
// run's hang drew -32768-unit glyphs one after another); a face name past 31
// characters is cut and a weight out of range is handed on, both drawing.
TEST_F(BadInput, ComFontSettings)
{
    // 51 characters, of which the first 31 are kept: "Liberation Sans and then some f". The string
    // must outlive the table, which stores its c_str pointer.
    const std::string longName = "Liberation Sans and then some forty characters more";
    const struct {
        const char* what;
        LONG height;
        LONG width;
        LONG weight;
        const char* face;
        // Height separates the two outcomes: weight -32768 with the long face name draws nothing
        // at -32768 and draws at -16.
        bool drawn;
    } cases[] = {
        {"-32768 high, 65536 wide", -32768, 65536, FW_NORMAL, "Arial", false},
        {"-32768 high, weight -32768, long face name", -32768, 0, -32768, longName.c_str(), false},
        {"weight -32768, long face name", -16, 0, -32768, longName.c_str(), true},
        {"weight 2147483647", -16, 0, INT_MAX, "Arial", true},
    };
    auto server = Server();
    Bstr text(L"Qi");
    for (const auto& c : cases) {
        canvas.Clear();
        auto line = LineAt(server.get(), 10, 50);
        line->put_AngleShift(0.5536);
        Ref<ILogFont> logFont;
        // The font object acts on the line it came from: it is not handed back before DrawString,
        // yet the heights put here decide what is drawn.
        ASSERT_EQ(line->get_LogFont(logFont.out()), S_OK);
        EXPECT_EQ(logFont->put_Height(c.height), S_OK) << c.what;
        EXPECT_EQ(logFont->put_Width(c.width), S_OK) << c.what;
        EXPECT_EQ(logFont->put_Weight(c.weight), S_OK) << c.what;
        Bstr face(std::wstring(c.face, c.face + strlen(c.face)).c_str());
        EXPECT_EQ(logFont->put_FaceName(face), S_OK) << c.what;
        BSTR readBack = nullptr;
        ASSERT_EQ(logFont->get_FaceName(&readBack), S_OK) << c.what;
        // For the long name min(51, 31) keeps 31 characters, leaving room for the terminator in
        // LF_FACESIZE; for "Arial" min(5, 31) keeps all 5.
        EXPECT_EQ(Take(readBack), std::wstring(c.face, c.face + std::min<size_t>(strlen(c.face), LF_FACESIZE - 1)))
            << c.what;
        Ref<IRegion> region;
        EXPECT_EQ(line->DrawString(AsHdc(canvas.dc()), text, -1, 1, region.out()), S_OK) << c.what;
        ASSERT_TRUE(region) << c.what;
        LONG handle = 0;
        region->get_Handle(&handle);
        RECT box;
        EXPECT_EQ(GetRgnBox(reinterpret_cast<HRGN>(static_cast<LONG_PTR>(handle)), &box) != NULLREGION, c.drawn)
            << c.what;
        EXPECT_EQ(canvas.InkBounds().right > 0, c.drawn) << c.what;
    }
    EXPECT_EQ(Recorded.calls, 0);
}

TEST_F(BadInput, KnotsObjectsThatFailOrLie)
{
    // The server is a temporary released at the end of this line, so the curve has to go on
    // working without it.
    auto curve = As<ITextByCurve>(Server().get(), IID_ITextByCurve);
    VARIANT_BOOL ok = 7;
    TestKnots huge;
    huge.knots = {{INT_MIN, INT_MIN}, {INT_MAX, 0}, {INT_MIN, INT_MAX}};
    EXPECT_EQ(curve->SetKnots(3, &huge, 0, &ok), S_OK);
    EXPECT_EQ(ok, 0) << "a curve too long to sample is refused";
    // Holds three knots and claims another number. A claim of 5 makes the read at index 3 fail,
    // which is answered by S_FALSE; the claims of 2147483647 and -20 are turned down with S_OK and
    // ok set to 0, like the curve that is too long.
    TestKnots liar;
    liar.knots = {{1, 1}, {2, 2}, {3, 3}};
    liar.countOverride = 5;
    EXPECT_EQ(curve->SetKnots(3, &liar, 0, &ok), S_FALSE) << "X(3) fails";
    liar.countOverride = 0x7FFFFFFF;
    // Set back to 7 so that the 0 checked next must come from this call.
    ok = 7;
    EXPECT_EQ(curve->SetKnots(3, &liar, 0, &ok), S_OK) << "more knots than any curve takes";
    EXPECT_EQ(ok, 0);
    liar.countOverride = -20;
    EXPECT_EQ(curve->SetKnots(3, &liar, 0, &ok), S_OK);
    EXPECT_EQ(ok, 0);
}

// Raw pointers are used so that the test alone decides when each reference goes. The orders index
// server, line, font, region: the first run releases the server before all else, the second
// releases it last, and the third leaves the line until the end. A count of 0 from each Release
// means that none of the four holds a counted reference to another.
TEST_F(BadInput, ReleaseOrderDoesNotMatter)
{
    for (int order = 0; order < 3; ++order) {
        ITextByTrace* server = nullptr;
        ASSERT_EQ(GetServer(&server), S_OK);
        ITextByLine* line = nullptr;
        server->QueryInterface(IID_ITextByLine, reinterpret_cast<void**>(&line));
        ILogFont* font = nullptr;
        line->get_LogFont(&font);
        IRegion* region = nullptr;
        Bstr text(L"x");
        line->DrawString(AsHdc(canvas.dc()), text, -1, 1, &region);
        IUnknown* objects[4] = {server, line, font, region};
        // font before line: a font object must not outlive its text object's use
        const int orders[3][4] = {{0, 2, 1, 3}, {3, 2, 1, 0}, {2, 0, 3, 1}};
        for (int i : orders[order])
            EXPECT_EQ(objects[i]->Release(), 0u);
    }
}
