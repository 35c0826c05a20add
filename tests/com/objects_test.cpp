// The text, font, region and defaults objects, used through their interfaces
// from GetServer on, as a COM client uses them.
#include "base/version.h"
#include "support/com_client.h"
#include "support/box_closer.h"
#include "support/dib_canvas.h"
#include "support/recording_handler.h"

#include <atomic>
#include <cmath>
#include <cstring>
#include <functional>
#include <memory>
#include <thread>
#include <vector>

namespace {

constexpr double Pi = 3.14159265358979323846;

// Asks the object for n points, step apart along its trace. The arrays start at 777 so that an
// entry left unwritten, or added to instead of overwritten, shows up in the caller's checks.
std::vector<POINT> Points(ITextByTrace* object, LONG n, double step)
{
    std::vector<LONG> x(static_cast<size_t>(n), 777);
    std::vector<LONG> y(static_cast<size_t>(n), 777);
    EXPECT_EQ(object->GetPoints(n, x.data(), y.data(), step), S_OK);
    std::vector<POINT> pts;
    for (LONG i = 0; i < n; ++i)
        pts.push_back(POINT{x[i], y[i]});
    return pts;
}

// What `draw` makes a new line object from (10, 50) draw on a canvas of its
// own, whose font is Liberation Sans 18.
std::unique_ptr<DibCanvas> DrawnByLine(const std::function<void(ITextByLine*, tHDC)>& draw)
{
    // Declared first, so the line and the font, which both use its DC, are gone before the canvas
    // reaches the caller.
    auto canvas = std::make_unique<DibCanvas>(300, 100);
    ScopedFont font(canvas->dc(), "Liberation Sans", 18);
    auto line = LineAt(Server().get(), 10, 50);
    draw(line.get(), AsHdc(canvas->dc()));
    return canvas;
}

} // namespace

// A conversion copies the asking object's settings as they stand at that moment, so they are
// written to the server before the first conversion. Afterwards a is set to 20 while b and the
// server must still read 8. The circle shows that the copy also works towards another kind of
// object.
TEST(TextObjects, ConversionsCreateIndependentCopies)
{
    auto server = Server();
    ASSERT_EQ(server->put_ShiftBP(50.0), S_OK);
    ASSERT_EQ(server->put_CurDist(12.5), S_OK);
    ASSERT_EQ(server->put_Interspace(8), S_OK);
    auto a = As<ITextByLine>(server.get(), IID_ITextByLine);
    auto b = As<ITextByLine>(server.get(), IID_ITextByLine);
    ASSERT_NE(a.get(), b.get());
    a->put_Interspace(20);
    LONG interspace = 0;
    b->get_Interspace(&interspace);
    EXPECT_EQ(interspace, 8) << "a write through one object reaches no other";
    server->get_Interspace(&interspace);
    EXPECT_EQ(interspace, 8);

    // ShiftBP and CurDist start at 0 here, so 50.0 and 12.5 can only have come from the server
    // through the conversion.
    auto circle = As<ITextByCircle>(server.get(), IID_ITextByCircle);
    double shift = 0;
    double dist = 0;
    circle->get_ShiftBP(&shift);
    circle->get_CurDist(&dist);
    EXPECT_EQ(shift, 50.0);
    EXPECT_EQ(dist, 12.5);
}

// The direction angle is the exception to the copying: 0.5 is written to the first line, yet the
// line converted from it reads 0.0. The angle variable starts at -1 so that a getter that wrote
// nothing would fail the check.
TEST(TextObjects, LineConvertedAgainStartsItsDirectionAfresh)
{
    auto line = As<ITextByLine>(Server().get(), IID_ITextByLine);
    line->put_DirAngle(0.5);
    auto again = As<ITextByLine>(line.get(), IID_ITextByLine);
    ASSERT_NE(again.get(), line.get()) << "a line asked for ITextByLine answers a new line";
    double angle = -1;
    again->get_DirAngle(&angle);
    EXPECT_EQ(angle, 0.0);
}

TEST(TextObjects, TraceInterfaceIsTheObjectItselfAndKeepsItAlive)
{
    // Raw pointers instead of a holder, because the test checks the count that each Release
    // returns.
    ITextByLine* line = nullptr;
    {
        auto server = Server();
        ASSERT_EQ(server->QueryInterface(IID_ITextByLine, reinterpret_cast<void**>(&line)), S_OK);
    }
    ITextByTrace* trace = nullptr;
    // ITextByTrace and IUnknown answer with the same address as the line, but each query adds a
    // reference. With line, trace and unknown held the count is 3, so the releases below return 2,
    // 1 and 0, and trace must still work when it is the last one.
    ASSERT_EQ(line->QueryInterface(IID_ITextByTrace, reinterpret_cast<void**>(&trace)), S_OK);
    EXPECT_EQ(static_cast<void*>(trace), static_cast<void*>(line));
    IUnknown* unknown = nullptr;
    ASSERT_EQ(trace->QueryInterface(IID_IUnknown, reinterpret_cast<void**>(&unknown)), S_OK);
    EXPECT_EQ(static_cast<void*>(unknown), static_cast<void*>(line));
    EXPECT_EQ(unknown->Release(), 2u);
    EXPECT_EQ(line->Release(), 1u);
    LONG interspace = 0;
    EXPECT_EQ(trace->get_Interspace(&interspace), S_OK);
    EXPECT_EQ(trace->Release(), 0u);
}

TEST(TextObjects, UnknownInterfacesAnswerNoInterfaceAndNull)
{
    auto server = Server();
    auto line = As<ITextByLine>(server.get(), IID_ITextByLine);
    Ref<ILogFont> font;
    server->get_LogFont(font.out());
    auto defaults = As<IRW_Defaults>(server.get(), IID_IRW_Defaults);
    const struct {
        const char* object;
        IUnknown* unknown;
        const IID* iid;
    } cases[] = {
        {"server", server.get(), &IID_IDispatch},     {"server", server.get(), &IID_IRunewayServer},
        {"server", server.get(), &IID_IKnots},        {"line", line.get(), &IID_IClassFactory},
        {"font", font.get(), &IID_ITextByTrace},      {"font", font.get(), &IID_IRegion},
        {"defaults", defaults.get(), &IID_IDispatch},
    };
    for (const auto& c : cases) {
        // Starts as a non-null value, so a refusal that leaves the out pointer untouched is
        // caught: COM callers may rely on null after E_NOINTERFACE.
        void* p = reinterpret_cast<void*>(1);
        EXPECT_EQ(c.unknown->QueryInterface(*c.iid, &p), E_NOINTERFACE) << c.object;
        EXPECT_EQ(p, nullptr) << c.object;
        EXPECT_EQ(c.unknown->QueryInterface(*c.iid, nullptr), E_POINTER) << c.object;
    }
}

// A null out pointer is answered by E_POINTER at each entry tried here, GetServer included.
// SetKnots is tried with either pointer null in turn, since it needs both the knots to read and
// the place for its answer. GetPoints looks at its arrays only when the count asks for points: 3
// with null arrays fails, 0 succeeds.
TEST(TextObjects, NullOutPointersAnswerEPointer)
{
    auto server = Server();
    auto circle = As<ITextByCircle>(server.get(), IID_ITextByCircle);
    auto curve = As<ITextByCurve>(server.get(), IID_ITextByCurve);
    TestKnots knots;
    EXPECT_EQ(GetServer(nullptr), E_POINTER);
    EXPECT_EQ(server->get_Interspace(nullptr), E_POINTER);
    EXPECT_EQ(server->get_LogFont(nullptr), E_POINTER);
    EXPECT_EQ(server->SetBasePoint(1, 2, nullptr), E_POINTER);
    EXPECT_EQ(circle->get_Radius(nullptr), E_POINTER);
    EXPECT_EQ(curve->SetKnots(3, &knots, 0, nullptr), E_POINTER);
    VARIANT_BOOL ok = 7;
    EXPECT_EQ(curve->SetKnots(3, nullptr, 0, &ok), E_POINTER);
    EXPECT_EQ(server->GetPoints(3, nullptr, nullptr, 1.0), E_POINTER);
    EXPECT_EQ(server->GetPoints(0, nullptr, nullptr, 1.0), S_OK) << "no points: nothing is read";
}

TEST(TextObjects, BasePointsAndDirection)
{
    auto server = Server();
    auto line = As<ITextByLine>(server.get(), IID_ITextByLine);
    // Neither 0 nor 1, so the check below proves that the call wrote its answer. The value
    // expected is 1, not the -1 of VARIANT_TRUE, and callers should test for non-zero.
    VARIANT_BOOL accepted = 7;
    ASSERT_EQ(line->SetBasePoint(10, 20, &accepted), S_OK);
    EXPECT_EQ(accepted, 1);
    LONG x = 0;
    LONG y = 0;
    line->get_BasePointX(&x);
    line->get_BasePointY(&y);
    EXPECT_EQ(x, 10);
    EXPECT_EQ(y, 20);

    line->put_Direct(-1);
    VARIANT_BOOL direct = 0;
    line->get_Direct(&direct);
    EXPECT_EQ(direct, 1) << "written booleans are 0 or 1";

    // The record is shared by the tests, so it is cleared before the calls are counted.
    Recorded = {};
    SetErrorHandler(RecordingHandler);
    auto curve = As<ITextByCurve>(server.get(), IID_ITextByCurve);
    // A curve takes its position from its knots. The refusal is no failed HRESULT: the call
    // returns S_OK with 0 in the answer, and one report goes to the error handler.
    ASSERT_EQ(curve->SetBasePoint(10, 20, &accepted), S_OK);
    EXPECT_EQ(accepted, 0);
    ASSERT_EQ(Recorded.calls, 1);
    EXPECT_STREQ(Recorded.format, "%svSetBasePoint (...) can't be used. See SetKnots");
}

TEST(TextObjects, GetPointsOverwritesTheCallersArrays)
{
    auto line = LineAt(Server().get(), 100, 50);
    // From base point (100, 50) with a step of 10 the points lie at x 100, 110 and 120 with y
    // unchanged. An object that added to the arrays would return values shifted by 777.
    const auto pts = Points(line.get(), 3, 10.0);
    EXPECT_EQ(pts[0].x, 100);
    EXPECT_EQ(pts[1].x, 110);
    EXPECT_EQ(pts[2].x, 120);
    EXPECT_EQ(pts[2].y, 50);
}

TEST(TextObjects, CircleMadeByConversionReadsZeros)
{
    auto server = Server();
    // The line's base point (40, 60) is set so that the zeros read below show that position is not
    // carried over to a circle, unlike the settings checked in ConversionsCreateIndependentCopies.
    auto line = LineAt(server.get(), 40, 60);
    auto circle = As<ITextByCircle>(line.get(), IID_ITextByCircle);
    LONG cx = 1, cy = 1, bx = 1, by = 1;
    double radius = 1;
    circle->get_CenterX(&cx);
    circle->get_CenterY(&cy);
    circle->get_Radius(&radius);
    circle->get_BasePointX(&bx);
    circle->get_BasePointY(&by);
    EXPECT_EQ(cx, 0);
    EXPECT_EQ(cy, 0);
    EXPECT_EQ(radius, 0.0);
    EXPECT_EQ(bx, 0);
    EXPECT_EQ(by, 0);

    circle->put_Radius(100);
    circle->put_CenterX(200);
    circle->put_CenterY(200);
    circle->put_StartAngle(Pi / 2);
    // The step is a distance along the arc: 100 * Pi / 2, about 157, is a quarter of the way round
    // for radius 100. A start angle of Pi / 2 is the top of the circle at (200, 100), as y grows
    // downwards, and a quarter turn clockwise on the screen ends at (300, 200).
    const auto pts = Points(circle.get(), 2, 100 * Pi / 2);
    EXPECT_EQ(pts[0].x, 200);
    EXPECT_EQ(pts[0].y, 100);
    EXPECT_EQ(pts[1].x, 300);
    EXPECT_EQ(pts[1].y, 200);
}

TEST(TextObjects, KnotsComeFromTheCallersObject)
{
    Recorded = {};
    SetErrorHandler(RecordingHandler);
    auto curve = As<ITextByCurve>(Server().get(), IID_ITextByCurve);
    TestKnots knots;
    knots.knots = {{0, 0}, {30, 40}, {30, 100}};
    VARIANT_BOOL ok = 7;
    // The third argument picks the base point from the knots, counted from 0: index 1 is (30, 40).
    // The next segment runs straight down to (30, 100), so 30 further along lies (30, 70).
    ASSERT_EQ(curve->SetKnots(1, &knots, 1, &ok), S_OK);
    EXPECT_EQ(ok, 1);
    EXPECT_EQ(knots.refs, 1) << "the caller's reference is neither added to nor released";
    const auto before = Points(curve.get(), 3, 30.0);
    EXPECT_EQ(before[0].x, 30);
    EXPECT_EQ(before[0].y, 40);
    EXPECT_EQ(before[1].y, 70);

    TestKnots failingX;
    failingX.knots = {{5, 5}, {6, 6}, {7, 7}, {8, 8}};
    // The knots object fails after the count was given, while the knots are being fetched. The
    // curve must then keep the old knots, not a half-read list, which would show as a second point
    // other than (30, 70).
    failingX.failAt = 2;
    ok = 7;
    EXPECT_EQ(curve->SetKnots(1, &failingX, 0, &ok), S_FALSE);
    EXPECT_EQ(ok, 7) << "Value is left as it was";
    const auto after = Points(curve.get(), 3, 30.0);
    EXPECT_EQ(after[1].y, before[1].y) << "the knots set before stay in force";

    TestKnots failingCount;
    // Failing at the count differs from failing at a knot: the call returns S_OK and writes 0,
    // where the case above returns S_FALSE and writes nothing.
    failingCount.countResult = S_FALSE;
    EXPECT_EQ(curve->SetKnots(1, &failingCount, 0, &ok), S_OK);
    EXPECT_EQ(ok, 0);

    TestKnots empty;
    ok = 7;
    EXPECT_EQ(curve->SetKnots(1, &empty, 0, &ok), S_OK);
    EXPECT_EQ(ok, 0) << "the curve refuses an empty knot list";

    TestKnots liar;
    liar.knots = {{1, 1}, {2, 2}};
    // The count claims far more knots than the two that exist. Either result is allowed, since it
    // depends on whether the memory or the knots give out first; what matters is that the list is
    // not accepted.
    liar.countOverride = 0x7FFFFFFF;
    ok = 7;
    HRESULT hr = curve->SetKnots(1, &liar, 0, &ok);
    EXPECT_TRUE(hr == S_OK || hr == S_FALSE);
    EXPECT_NE(ok, 1);
    // None of the refusals above goes through the error handler.
    EXPECT_EQ(Recorded.calls, 0);
}

// A count below one is refused like an empty list, but unlike a failure at a knot it also drops
// the curve set before. Each round sets a good curve first, with (30, 40) as base point, and then
// offers the bad count. If the old curve were still in force, the second point would be (30, 70);
// without one, all three points stay at (30, 40).
TEST(TextObjects, KnotCountsBelowOneAreRefusedAndLeaveNoCurve)
{
    Recorded = {};
    SetErrorHandler(RecordingHandler);
    for (LONG count : {0L, -1L, LONG_MIN}) {
        auto curve = As<ITextByCurve>(Server().get(), IID_ITextByCurve);
        TestKnots knots;
        knots.knots = {{0, 0}, {30, 40}, {30, 100}};
        VARIANT_BOOL ok = 7;
        ASSERT_EQ(curve->SetKnots(1, &knots, 1, &ok), S_OK);
        TestKnots liar;
        liar.countOverride = count;
        ok = 7;
        EXPECT_EQ(curve->SetKnots(1, &liar, 0, &ok), S_OK) << count;
        EXPECT_EQ(ok, 0) << count;
        for (const POINT& p : Points(curve.get(), 3, 30.0)) {
            EXPECT_EQ(p.x, 30) << count << ": no curve, the base point stays";
            EXPECT_EQ(p.y, 40) << count;
        }
    }
    EXPECT_EQ(Recorded.calls, 0);
}

TEST(TextObjects, DrawStringHandsOutARegionOnlyWhenAsked)
{
    DibCanvas canvas(300, 100);
    ScopedFont font(canvas.dc(), "Liberation Sans", 18);
    auto line = LineAt(Server().get(), 10, 50);
    Bstr text(L"Region");
    // Not null at the start, so the call has to clear the pointer itself when no region is asked
    // for.
    IRegion* region = reinterpret_cast<IRegion*>(1);
    ASSERT_EQ(line->DrawString(AsHdc(canvas.dc()), text, -1, 0, &region), S_OK);
    EXPECT_EQ(region, nullptr);

    line->put_CurDist(0);
    // Wipes the first drawing, so that InkBounds measures only the text the region belongs to.
    canvas.Clear();
    Ref<IRegion> drawn;
    // Asks with -1, the VARIANT_TRUE of COM callers: any non-zero value counts as yes, as the 1
    // further down does.
    ASSERT_EQ(line->DrawString(AsHdc(canvas.dc()), text, -1, -1, drawn.out()), S_OK);
    ASSERT_TRUE(drawn);
    LONG handle = 0;
    drawn->get_Handle(&handle);
    RECT box;
    // The interface passes the handle as a 32-bit LONG. Windows handles have 32 significant bits,
    // so widening through LONG_PTR restores the HRGN on 64-bit builds too.
    ASSERT_EQ(GetRgnBox(reinterpret_cast<HRGN>(static_cast<LONG_PTR>(handle)), &box), COMPLEXREGION);
    EXPECT_LE(std::abs(box.left - canvas.InkBounds().left), 1);

    Ref<IRegion> empty;
    // A null BSTR is by COM convention an empty string, so the call succeeds and the region it
    // hands out is empty.
    ASSERT_EQ(line->DrawString(AsHdc(canvas.dc()), nullptr, -1, 1, empty.out()), S_OK);
    ASSERT_TRUE(empty) << "a region object even when nothing was drawn";
    empty->get_Handle(&handle);
    EXPECT_EQ(GetRgnBox(reinterpret_cast<HRGN>(static_cast<LONG_PTR>(handle)), &box), NULLREGION);
}

// The same three letters are drawn once with a length of 100000 and once with 3. Equal pictures
// mean that the call stopped at the end of the string and drew nothing from beyond it.
TEST(TextObjects, LengthBeyondTheTextIsClamped)
{
    const auto drawnWithLength = [](LONG length) {
        return DrawnByLine([length](ITextByLine* line, tHDC dc) {
            Bstr text(L"abc");
            EXPECT_EQ(line->DrawString(dc, text, length, 0, nullptr), S_OK);
        });
    };
    const auto clamped = drawnWithLength(100000);
    const auto exact = drawnWithLength(3);
    EXPECT_TRUE(clamped->SameAs(*exact));
}

TEST(TextObjects, RegionOutlivesItsTextObject)
{
    DibCanvas canvas(200, 100);
    ScopedFont font(canvas.dc(), "Liberation Sans", 18);
    Ref<IRegion> region;
    {
        auto line = LineAt(Server().get(), 10, 50);
        // The line is released at the end of this block, so the handle read afterwards must belong
        // to the region object and not to the line that made it.
        line->DrawChar(AsHdc(canvas.dc()), 'W', 1, region.out());
    }
    LONG handle = 0;
    ASSERT_EQ(region->get_Handle(&handle), S_OK);
    EXPECT_EQ(GetObjectType(reinterpret_cast<HGDIOBJ>(static_cast<LONG_PTR>(handle))), static_cast<DWORD>(OBJ_REGION));
    auto same = As<IRegion>(region.get(), IID_IRegion);
    EXPECT_EQ(same.get(), region.get());
}

// DrawChar is given no position, so the line has to remember where the last character ended;
// otherwise all five letters would land on (10, 50). The spacing must also match that of
// DrawString, where length -1 takes the whole string.
TEST(TextObjects, DrawCharWritesCharacterByCharacter)
{
    const auto byChar = DrawnByLine([](ITextByLine* line, tHDC dc) {
        for (char ch : std::string("Steps"))
            line->DrawChar(dc, ch, 0, nullptr);
    });
    const auto byString = DrawnByLine([](ITextByLine* line, tHDC dc) {
        Bstr text(L"Steps");
        line->DrawString(dc, text, -1, 0, nullptr);
    });
    EXPECT_TRUE(byChar->SameAs(*byString));
}

TEST(FontObject, FieldsReadAndWriteTheEnginesFontInPlace)
{
    auto server = Server();
    Ref<ILogFont> a;
    Ref<ILogFont> b;
    server->get_LogFont(a.out());
    server->get_LogFont(b.out());
    // Written through one font object and read through the other: both work on the server's own
    // font, not on copies of it.
    a->put_Weight(700);
    LONG weight = 0;
    b->get_Weight(&weight);
    EXPECT_EQ(weight, 700);

    const struct {
        VARIANT_BOOL put;
        VARIANT_BOOL get;
    } flags[] = {{1, 1}, {-1, 255}, {256, 0}};
    // The italic flag of a LOGFONT is one byte, so just the low byte of the VARIANT_BOOL survives:
    // -1 is 0xFFFF and reads back as 255, 256 is 0x100 and reads back as 0.
    for (const auto& f : flags) {
        a->put_Italic(f.put);
        VARIANT_BOOL v = 7;
        a->get_Italic(&v);
        EXPECT_EQ(v, f.get) << f.put;
    }

    Bstr longName(L"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmn"); // 40 characters
    // A LOGFONT face name has room for 32 characters including the closing null. Of the 40 given
    // 31 remain: the 26 capitals and "abcde".
    a->put_FaceName(longName);
    BSTR name = nullptr;
    a->get_FaceName(&name);
    EXPECT_EQ(Take(name), L"ABCDEFGHIJKLMNOPQRSTUVWXYZabcde");
}

// The font object reads and writes its text object's font in place, so it
// holds that object until it is released itself.
TEST(FontObject, OutlivesTheCallersReferenceToItsTextObject)
{
    const struct {
        const char* kind;
        const IID* iid;
    } kinds[] = {{"starting object", &IID_ITextByTrace},
                 {"line", &IID_ITextByLine},
                 {"circle", &IID_ITextByCircle},
                 {"curve", &IID_ITextByCurve}};
    for (const auto& k : kinds) {
        SCOPED_TRACE(k.kind);
        // No object may be left from an earlier test or round, or the same check at the end of the
        // loop would prove nothing.
        ASSERT_EQ(CanUnloadNow(), S_OK);
        ITextByTrace* text = nullptr;
        // The temporary server is released at the end of this statement, which leaves text as the
        // single reference to the converted object.
        ASSERT_EQ(Server()->QueryInterface(*k.iid, reinterpret_cast<void**>(&text)), S_OK);
        Ref<ILogFont> font;
        ASSERT_EQ(text->get_LogFont(font.out()), S_OK);
        font->put_Height(31);
        EXPECT_EQ(text->Release(), 1u) << "the font object's reference remains";

        LONG value = 0;
        EXPECT_EQ(font->get_Height(&value), S_OK);
        EXPECT_EQ(value, 31);
        EXPECT_EQ(font->put_Weight(700), S_OK);
        EXPECT_EQ(font->get_Weight(&value), S_OK);
        EXPECT_EQ(value, 700);
        Bstr face(L"Liberation Mono");
        EXPECT_EQ(font->put_FaceName(face), S_OK);
        BSTR name = nullptr;
        EXPECT_EQ(font->get_FaceName(&name), S_OK);
        EXPECT_EQ(Take(name), L"Liberation Mono");

        // Detached from its holder so that the count returned by the last Release can be checked;
        // the holder then has nothing left to release.
        EXPECT_EQ(font.detach()->Release(), 0u);
        EXPECT_EQ(CanUnloadNow(), S_OK) << "the text object went with its font object";
    }
}

TEST(FontObject, EmptyFaceNameAdoptsTheDcFontAtTheNextDrawing)
{
    DibCanvas canvas(200, 60);
    ScopedFont font(canvas.dc(), "Liberation Serif", 20);
    auto line = As<ITextByLine>(Server().get(), IID_ITextByLine);
    Ref<ILogFont> logFont;
    line->get_LogFont(logFont.out());
    Bstr other(L"Liberation Mono");
    // A real name goes in first, so that the null after it has something to clear. Without that
    // step the test could not tell an emptied name from one that was never set.
    logFont->put_FaceName(other);
    logFont->put_FaceName(nullptr);
    // The adoption happens while drawing: the empty name is filled from the font selected in the
    // DC, and the font object reads it back because it shares the line's font.
    line->DrawChar(AsHdc(canvas.dc()), 'a', 0, nullptr);
    BSTR name = nullptr;
    logFont->get_FaceName(&name);
    EXPECT_EQ(Take(name), L"Liberation Serif");
}

// Both canvases get the same text, face and height, and differ in weight alone. A bold "l" has a
// thicker stem, so five of them must colour more pixels; the test compares the two counts instead
// of fixing a number that would depend on the font rasteriser.
TEST(FontObject, WeightMakesTheNextDrawingBold)
{
    DibCanvas regular(300, 60);
    DibCanvas bold(300, 60);
    for (DibCanvas* c : {&regular, &bold}) {
        ScopedFont font(c->dc(), "Liberation Sans", 18);
        auto line = As<ITextByLine>(Server().get(), IID_ITextByLine);
        Ref<ILogFont> logFont;
        line->get_LogFont(logFont.out());
        Bstr face(L"Liberation Sans");
        logFont->put_FaceName(face);
        logFont->put_Height(18);
        logFont->put_Weight(c == &bold ? 700 : 400);
        VARIANT_BOOL ok;
        line->SetBasePoint(5, 30, &ok);
        Bstr text(L"lllll");
        line->DrawString(AsHdc(c->dc()), text, -1, 0, nullptr);
    }
    const auto ink = [](COLORREF c) { return c != RGB(255, 255, 255); };
    EXPECT_GT(bold.CountWhere(ink), regular.CountWhere(ink));
}

TEST(Defaults, StartWithTheLibrarysValues)
{
    auto defaults = As<IRW_Defaults>(Server().get(), IID_IRW_Defaults);
    // The variables start at 99, a value that no default has, so a getter that writes nothing is
    // noticed.
    LONG l = 99;
    VARIANT_BOOL b = 99;
    eCharAligment ca;
    eTxtAligment ta;
    eCharOrientation o;
    double d = 99;
    defaults->get_DefInterspace(&l);
    EXPECT_EQ(l, 3);
    defaults->get_DefDirection(&b);
    EXPECT_EQ(b, 1);
    defaults->get_DefCharAligment(&ca);
    EXPECT_EQ(ca, CH_AL_CENTER);
    defaults->get_DefTextAligment(&ta);
    EXPECT_EQ(ta, TXT_AL_LEFT);
    defaults->get_DefTextColor(&l);
    EXPECT_EQ(l, -1);
    defaults->get_DefAngleShift(&d);
    EXPECT_EQ(d, 0.0);
    defaults->get_DefOrientation(&o);
    EXPECT_EQ(o, CO_DIR_VERT);
    // The three flags share one getter signature, so they are read through member pointers; b is
    // reset each round so that one getter's 0 cannot pass for the next one's.
    for (auto get : {&IRW_Defaults::get_ShowTrace, &IRW_Defaults::get_ShowOrigin, &IRW_Defaults::get_ShowCharPlace}) {
        b = 99;
        (defaults.get()->*get)(&b);
        EXPECT_EQ(b, 0);
    }
    Ref<ILogFont> font;
    defaults->get_DefLogFont(font.out());
    font->get_Height(&l);
    EXPECT_EQ(l, 0);
    BSTR name = nullptr;
    font->get_FaceName(&name);
    EXPECT_EQ(Take(name), L"");

    BSTR v1 = nullptr;
    BSTR v2 = nullptr;
    defaults->get_LibraryVersion(&v1);
    defaults->get_LibraryVersion(&v2);
    // Compares the addresses while both strings are still held. Had the first been freed before
    // the second call, the allocator could give out the same address again.
    EXPECT_NE(v1, v2) << "each call gives a string of its own";
    // The empty wide literal joins with the version macro and makes the whole literal wide.
    EXPECT_EQ(Take(v1), L"" RW_API_VERSION);
    EXPECT_EQ(Take(v2), L"" RW_API_VERSION);
}

TEST(Defaults, ReachOnlyObjectsMadeAfterTheChange)
{
    DefaultsRestorer restore;
    // Made before the default changes, so it keeps 3, and so does a line converted from it after
    // the change. Only an object from a new GetServer call starts with 10.
    auto server = Server();
    auto before = As<ITextByLine>(server.get(), IID_ITextByLine);
    auto defaults = As<IRW_Defaults>(server.get(), IID_IRW_Defaults);
    defaults->put_DefInterspace(10);
    auto fromOldServer = As<ITextByLine>(server.get(), IID_ITextByLine);
    auto fromNewServer = As<ITextByLine>(Server().get(), IID_ITextByLine);
    LONG a = 0, b = 0, c = 0;
    before->get_Interspace(&a);
    fromOldServer->get_Interspace(&b);
    fromNewServer->get_Interspace(&c);
    EXPECT_EQ(a, 3);
    EXPECT_EQ(b, 3) << "a conversion copies the asking object, not the defaults";
    EXPECT_EQ(c, 10);

    ITextByLine* viaDefaults = nullptr;
    // The defaults object can also be asked for a line, which starts from the defaults as they are
    // now, hence 10. Releasing the defaults object first shows that the line has a count of its
    // own: its single Release returns 0.
    ASSERT_EQ(defaults->QueryInterface(IID_ITextByLine, reinterpret_cast<void**>(&viaDefaults)), S_OK);
    viaDefaults->get_Interspace(&c);
    EXPECT_EQ(c, 10);
    defaults.reset();
    EXPECT_EQ(viaDefaults->Release(), 0u);

    auto again = As<IRW_Defaults>(Server().get(), IID_IRW_Defaults);
    again->put_ShowOrigin(-1);
    VARIANT_BOOL show = 0;
    again->get_ShowOrigin(&show);
    EXPECT_EQ(show, 1);
    // Two font objects from the same defaults share one font, so a weight written through f1 is
    // read through f2, as with the fonts of text objects.
    Ref<ILogFont> f1, f2;
    again->get_DefLogFont(f1.out());
    again->get_DefLogFont(f2.out());
    f1->put_Weight(700);
    LONG w = 0;
    f2->get_Weight(&w);
    EXPECT_EQ(w, 700);
}

// The module may go only when no object of any kind is left. References are dropped one at a time:
// first the server while the circle lives, then the circle while its font object lives, and only
// the release of the font object turns the answer to S_OK.
TEST(Module, CanUnloadOnlyWhenNoObjectLives)
{
    ASSERT_EQ(CanUnloadNow(), S_OK);
    ITextByCircle* circle = nullptr;
    {
        auto server = Server();
        EXPECT_EQ(CanUnloadNow(), S_FALSE);
        server->QueryInterface(IID_ITextByCircle, reinterpret_cast<void**>(&circle));
    }
    EXPECT_EQ(CanUnloadNow(), S_FALSE) << "a converted object outlives its server";
    Ref<ILogFont> font;
    circle->get_LogFont(font.out());
    // Gives up the caller's reference only; the font object still holds the circle.
    circle->Release();
    EXPECT_EQ(CanUnloadNow(), S_FALSE) << "the font object still lives";
    font.reset();
    EXPECT_EQ(CanUnloadNow(), S_OK);
}

// Apartment rules aside, a count changed on several threads at once must lose
// no step: a lost AddRef frees the object under its holders, a lost Release
// leaks it. The threads' AddRefs are checked before any Release, so a count
// that lost steps is reported instead of freeing the object under the test.
TEST(Module, CountsStayExactWhenThreadsAddAndRelease)
{
    constexpr int Threads = 4;
    constexpr ULONG StepsPerThread = 200000;
    auto server = Server();
    auto line = As<ITextByLine>(server.get(), IID_ITextByLine);
    Ref<ILogFont> font;
    ASSERT_EQ(server->get_LogFont(font.out()), S_OK);
    auto defaults = As<IRW_Defaults>(server.get(), IID_IRW_Defaults);
    const struct {
        const char* object;
        IUnknown* unknown;
    } cases[] = {{"text", server.get()}, {"line", line.get()}, {"font", font.get()}, {"defaults", defaults.get()}};

    // Every thread waits at the gate until all have started, so that they overlap.
    auto onThreads = [&](auto step) {
        // Each thread counts down once and then spins until the count is 0, so none begins its
        // steps before the last has arrived. Without this the first thread could be done before
        // the fourth starts, and the counts would hardly be contested.
        std::atomic<int> waiting{Threads};
        std::vector<std::thread> workers;
        for (int t = 0; t < Threads; ++t)
            workers.emplace_back([&] {
                --waiting;
                while (waiting.load() > 0)
                    std::this_thread::yield();
                for (ULONG i = 0; i < StepsPerThread; ++i)
                    step();
            });
        // The workers refer to waiting and step, which live in this call, so all must have ended
        // before it returns.
        for (auto& w : workers)
            w.join();
    };
    for (const auto& c : cases) {
        IUnknown* object = c.unknown;
        // AddRef returns the new count, so one less is what was held before. It is measured, not
        // taken as 1, because the font object also holds a reference to the server.
        const ULONG held = object->AddRef() - 1;
        object->Release();
        onThreads([object] { object->AddRef(); });
        // Four threads with 200000 steps each add 800000: an object held once stands at 800001,
        // and the probing AddRef in the next line returns 800002.
        const ULONG expected = held + Threads * StepsPerThread;
        ASSERT_EQ(object->AddRef(), expected + 1) << c.object << ": AddRefs lost";
        object->Release();
        // Takes back exactly what the threads added, so the count returns to held and the object
        // outlives the loop.
        onThreads([object] { object->Release(); });
        EXPECT_EQ(object->AddRef(), held + 1) << c.object << ": Releases lost";
        object->Release();
    }
}

TEST(Boundary, AbandonedDrawingAnswersAFailureAndShowsTheBox)
{
    DibCanvas canvas(200, 60);
    ScopedFont font(canvas.dc(), "Liberation Sans", 18);
    // Has to be in place before the drawing, because an error box holds up the calling thread
    // until someone closes it.
    BoxCloser closer("Error");
    auto server = Server();
    // An alignment outside the values that drawing knows. It passes to the line with the
    // conversion and is reported by DrawString, whose message quotes the 3.
    server->put_TextAlign(static_cast<eTxtAligment>(3));
    auto line = As<ITextByLine>(server.get(), IID_ITextByLine);
    Bstr text(L"abc");
    Ref<IRegion> region;
    EXPECT_EQ(line->DrawString(AsHdc(canvas.dc()), text, -1, 1, region.out()), E_ABORT);
    // Although a region was asked for, an abandoned call hands out none, unlike the null text in
    // DrawStringHandsOutARegionOnlyWhenAsked, which succeeds with an empty one.
    EXPECT_FALSE(region);
    EXPECT_EQ(closer.boxes(), 1);
    EXPECT_EQ(closer.lastText(), "DrawString (...) unknown text aligment 3");

    // A bare object cannot draw: its report abandons the call too.
    EXPECT_EQ(server->DrawString(AsHdc(canvas.dc()), text, -1, 0, nullptr), E_ABORT);
    // The closer counts over its whole life, so this is the first box and one more.
    EXPECT_EQ(closer.boxes(), 2);
}
