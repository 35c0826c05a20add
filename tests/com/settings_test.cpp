// Settings through the interfaces: every ITextByTrace property read back as
// written, every Def setting seeding the objects made after it, and the
// defaults that the flat calls have no parameter for reaching their drawing.
#include "support/com_client.h"
#include "support/dib_canvas.h"

#include <cmath>
#include <functional>

namespace {

// Only the DefAngleShift case of the last test uses this: Pi / 2 turns each character by a quarter
// turn, in radians.
constexpr double Pi = 3.14159265358979323846;

// Each call asks a new server object for its defaults interface. The tests let go of the returned
// reference at the end of the statement and still expect the setting to hold for objects made
// later, so they depend on the settings being shared and not kept by the object that wrote them.
Ref<IRW_Defaults> Defaults()
{
    return As<IRW_Defaults>(Server().get(), IID_IRW_Defaults);
}

} // namespace

// Puts and gets are held as member pointers, so one loop drives all properties of the same type.
// The three enumerations and the boolean need their own loops because their value types differ.
TEST(TraceProperties, EachReadsBackWhatWasWrittenOnEveryKindOfObject)
{
    using LongPut = HRESULT (STDMETHODCALLTYPE ITextByTrace::*)(LONG);
    using LongGet = HRESULT (STDMETHODCALLTYPE ITextByTrace::*)(LONG*);
    using DoublePut = HRESULT (STDMETHODCALLTYPE ITextByTrace::*)(double);
    using DoubleGet = HRESULT (STDMETHODCALLTYPE ITextByTrace::*)(double*);
    const struct {
        const char* name;
        LongPut put;
        LongGet get;
        // The values are written in order to the same object, so each one has to replace the one
        // before. The colour 0x80000005 has its top bit set and must come back whole, not masked
        // to 24 bits.
        std::vector<LONG> values;
    } longs[] = {
        {"Interspace", &ITextByTrace::put_Interspace, &ITextByTrace::get_Interspace, {0, -7, 12, LONG_MAX, LONG_MIN}},
        {"TextColor",
         &ITextByTrace::put_TextColor,
         &ITextByTrace::get_TextColor,
         {-1, 0x00FF8040, 0, static_cast<LONG>(0x80000005u)}},
    };
    const struct {
        const char* name;
        DoublePut put;
        DoubleGet get;
    } doubles[] = {
        {"ShiftBP", &ITextByTrace::put_ShiftBP, &ITextByTrace::get_ShiftBP},
        {"CurDist", &ITextByTrace::put_CurDist, &ITextByTrace::get_CurDist},
        {"AngleShift", &ITextByTrace::put_AngleShift, &ITextByTrace::get_AngleShift},
    };
    // The base interface and the three kinds derived from it. A property must behave alike through
    // each of them, although the derived objects may compute their positions differently.
    const IID* kinds[] = {&IID_ITextByTrace, &IID_ITextByLine, &IID_ITextByCircle, &IID_ITextByCurve};
    for (const IID* kind : kinds) {
        Ref<ITextByTrace> object;
        // The object is asked for by its own identifier but held as ITextByTrace. That works
        // because the derived interfaces begin with the slots of ITextByTrace, so the member
        // pointers above reach the same methods. The assertion stops the test before a null
        // pointer could be called.
        ASSERT_EQ(Server()->QueryInterface(*kind, reinterpret_cast<void**>(object.out())), S_OK);
        for (const auto& p : longs) {
            for (LONG v : p.values) {
                ASSERT_EQ((object.get()->*p.put)(v), S_OK) << p.name;
                LONG got = v + 1;
                ASSERT_EQ((object.get()->*p.get)(&got), S_OK) << p.name;
                EXPECT_EQ(got, v) << p.name;
            }
        }
        for (const auto& p : doubles) {
            // The comparison is exact, so storage in a narrower type would show: 1e-300 becomes 0
            // in a float, and 3.25e12 has more significant bits than a float holds.
            for (double v : {0.0, -12.5, 1e-300, 3.25e12}) {
                ASSERT_EQ((object.get()->*p.put)(v), S_OK) << p.name;
                // Starts from a number other than the expected one, so a get that writes nothing
                // fails. Even 3.25e12 + 1 is exact in a double and differs from 3.25e12.
                double got = v + 1;
                ASSERT_EQ((object.get()->*p.get)(&got), S_OK) << p.name;
                EXPECT_EQ(got, v) << p.name;
            }
        }
        for (eCharOrientation v : {CO_DIR_ORT, CO_DIR_VERT}) {
            // -5 is none of the enumerators, so a get that leaves the variable alone cannot pass.
            // The loops for the two alignments use the same start value.
            eCharOrientation got = static_cast<eCharOrientation>(-5);
            object->put_Orientation(v);
            object->get_Orientation(&got);
            EXPECT_EQ(got, v);
        }
        for (eTxtAligment v : {TXT_AL_CENTER, TXT_AL_RIGHT, TXT_AL_LEFT}) {
            eTxtAligment got = static_cast<eTxtAligment>(-5);
            object->put_TextAlign(v);
            object->get_TextAlign(&got);
            EXPECT_EQ(got, v);
        }
        for (eCharAligment v : {CH_AL_TOP, CH_AL_BOTTOM, CH_AL_CENTER}) {
            eCharAligment got = static_cast<eCharAligment>(-5);
            object->put_CharAlign(v);
            object->get_CharAlign(&got);
            EXPECT_EQ(got, v);
        }
        // Any non-zero value is true, and true reads back as 1.
        const struct {
            VARIANT_BOOL put;
            VARIANT_BOOL get;
        } directs[] = {{0, 0}, {-1, 1}, {1, 1}, {2, 1}, {0, 0}};
        // The row {2, 1} writes 2 and expects 1. The last row writes 0 again after three true
        // values, which shows that false can replace true. The start value 7 matches neither
        // result.
        for (const auto& d : directs) {
            VARIANT_BOOL got = 7;
            object->put_Direct(d.put);
            object->get_Direct(&got);
            EXPECT_EQ(got, d.get) << d.put;
        }
    }
}

// Each Def setting, written through the defaults object, is what a starting
// object made afterwards (and a conversion of it) starts with.
TEST(Defaults, EachDefSettingSeedsObjectsMadeAfterIt)
{
    DefaultsRestorer restore;
    const struct {
        const char* name;
        std::function<void(IRW_Defaults*)> put;
        // Tells whether the object carries the value that put wrote. Each of these reads into
        // variables that start with some other value, so a get that writes nothing counts as not
        // seeded.
        std::function<bool(ITextByTrace*)> seeded;
    } cases[] = {
        {"DefInterspace", [](IRW_Defaults* d) { d->put_DefInterspace(17); },
         [](ITextByTrace* t) {
             LONG v = 0;
             t->get_Interspace(&v);
             return v == 17;
         }},
        {"DefDirection", [](IRW_Defaults* d) { d->put_DefDirection(0); },
         [](ITextByTrace* t) {
             VARIANT_BOOL v = 7;
             t->get_Direct(&v);
             return v == 0;
         }},
        {"DefCharAligment", [](IRW_Defaults* d) { d->put_DefCharAligment(CH_AL_BOTTOM); },
         [](ITextByTrace* t) {
             eCharAligment v = CH_AL_TOP;
             t->get_CharAlign(&v);
             return v == CH_AL_BOTTOM;
         }},
        {"DefTextAligment", [](IRW_Defaults* d) { d->put_DefTextAligment(TXT_AL_RIGHT); },
         [](ITextByTrace* t) {
             eTxtAligment v = TXT_AL_LEFT;
             t->get_TextAlign(&v);
             return v == TXT_AL_RIGHT;
         }},
        {"DefTextColor", [](IRW_Defaults* d) { d->put_DefTextColor(0x00123456); },
         [](ITextByTrace* t) {
             LONG v = 0;
             t->get_TextColor(&v);
             return v == 0x00123456;
         }},
        {"DefAngleShift", [](IRW_Defaults* d) { d->put_DefAngleShift(0.75); },
         [](ITextByTrace* t) {
             double v = 0;
             t->get_AngleShift(&v);
             return v == 0.75;
         }},
        {"DefOrientation", [](IRW_Defaults* d) { d->put_DefOrientation(CO_DIR_ORT); },
         [](ITextByTrace* t) {
             eCharOrientation v = CO_DIR_VERT;
             t->get_Orientation(&v);
             return v == CO_DIR_ORT;
         }},
        {"DefLogFont",
         [](IRW_Defaults* d) {
             // The font default has no put of its own. The defaults object hands out an ILogFont,
             // and writing to that changes the default itself.
             Ref<ILogFont> f;
             d->get_DefLogFont(f.out());
             f->put_Height(33);
             f->put_Weight(700);
             Bstr face(L"Liberation Mono");
             f->put_FaceName(face);
         },
         [](ITextByTrace* t) {
             Ref<ILogFont> f;
             t->get_LogFont(f.out());
             LONG h = 0, w = 0;
             BSTR name = nullptr;
             f->get_Height(&h);
             f->get_Weight(&w);
             f->get_FaceName(&name);
             return h == 33 && w == 700 && Take(name) == L"Liberation Mono";
         }},
    };
    // The loop does not put a default back between cases, so later cases run with the earlier
    // settings still in force. This does no harm because each check looks at its own property
    // alone.
    for (const auto& c : cases) {
        // Made before the setting is written. It is read twice: first to show that the new value
        // differs from the present default, then to show that the write did not reach an object
        // that already existed.
        auto before = Server();
        EXPECT_FALSE(c.seeded(before.get())) << c.name << ": the case must change something";
        c.put(Defaults().get());
        EXPECT_FALSE(c.seeded(before.get())) << c.name << ": an existing object keeps its setting";
        auto after = Server();
        EXPECT_TRUE(c.seeded(after.get())) << c.name;
        // Converts the new object to a line object by asking it for ITextByLine; the seeded value
        // has to survive that step too.
        auto line = As<ITextByTrace>(after.get(), IID_ITextByLine);
        EXPECT_TRUE(c.seeded(line.get())) << c.name << " through a conversion";
    }
}

// The flat calls take interspace, alignments and orientation as parameters;
// colour, angle shift, direction and font come from the defaults.
TEST(Defaults, ReachTheFlatCalls)
{
    DefaultsRestorer restore;
    DibCanvas canvas(300, 160);
    ScopedFont font(canvas.dc(), "Liberation Sans", 18);
    // Draws the same six letters with the same arguments each time, so a difference in the
    // returned bounds can come only from the defaults. The call hands over a region handle that
    // the caller must delete.
    const auto draw = [&] {
        canvas.Clear();
        HRGN region = nullptr;
        EXPECT_EQ(RunewayByLine(canvas.dc(), 150, 80, 0.0, 2, 0, 0, 0, &region, "IIIIII", -1), RW_RESULT_DRAWN);
        DeleteObject(region);
        return canvas.InkBounds();
    };
    // The reference drawing, made before any default is changed. The limits in the cases below are
    // derived from its size.
    const RECT plain = draw();
    ASSERT_GT(plain.right, plain.left);
    ASSERT_GE(plain.left, 150) << "left-aligned text runs right from the base point";
    const int plainWidth = plain.right - plain.left;
    const int plainHeight = plain.bottom - plain.top;

    // Anything that is not pure white counts as ink.
    const auto ink = [](COLORREF c) { return c != RGB(255, 255, 255); };
    // Each pixel that passes here also counts as ink, so equal counts mean that all ink is red. A
    // blended edge pixel such as RGB(255, 128, 128) would count as ink but not as red and fail the
    // case.
    const auto red = [](COLORREF c) { return GetRValue(c) > 200 && GetGValue(c) < 60 && GetBValue(c) < 60; };
    const struct {
        const char* name;
        std::function<void(IRW_Defaults*)> put;
        // Receives the bounds of the drawing made under the changed default. The colour case
        // ignores them and counts pixels on the canvas instead.
        std::function<void(const RECT&)> check;
    } cases[] = {
        {"DefTextColor", [](IRW_Defaults* d) { d->put_DefTextColor(RGB(255, 0, 0)); },
         [&](const RECT&) { EXPECT_EQ(canvas.CountWhere(ink), canvas.CountWhere(red)) << "all ink is red"; }},
        {"DefDirection", [](IRW_Defaults* d) { d->put_DefDirection(0); },
         [&](const RECT& r) { EXPECT_LE(r.right, 150 + plainWidth / 4) << "the text runs left of the base point"; }},
        {"DefAngleShift", [](IRW_Defaults* d) { d->put_DefAngleShift(Pi / 2); },
         [&](const RECT& r) {
             EXPECT_LT(r.bottom - r.top, plainHeight / 2) << "each I lies on its side";
             // An empty drawing would also be less than half as high, so the height must be above
             // zero as well.
             EXPECT_GT(r.bottom - r.top, 0);
         }},
        {"DefLogFont",
         [](IRW_Defaults* d) {
             Ref<ILogFont> f;
             d->get_DefLogFont(f.out());
             f->put_Height(36);
             Bstr face(L"Liberation Sans");
             f->put_FaceName(face);
         },
         [&](const RECT& r) { EXPECT_GT(r.bottom - r.top, plainHeight * 3 / 2) << "twice the height"; }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        c.put(Defaults().get());
        c.check(draw());
        // Put back inside the loop because each check compares with the plain drawing, so two
        // changed defaults must not act together. The second drawing then shows that nothing of
        // the case is left.
        RestoreDefaults();
        const RECT again = draw();
        EXPECT_TRUE(EqualRect(&again, &plain)) << "the default put back draws as before";
    }
}
