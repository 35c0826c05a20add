/*
 * Makes one randomly chosen call to the text-drawing library, with ordinary or extreme arguments,
 * and checks what comes back. RunCall derives a generator from the seed and the call index, then
 * branches to a flat function, a shape call or a member of a pooled COM object. The functions here
 * draw their arguments, write a line describing the call to the journal, make it, and report a
 * wrong answer as BAD. World carries state from one call to the next: the object pool, the drawing
 * targets and the library defaults. A call's outcome can therefore depend on the calls before it,
 * not just on its own index.
 */
#include "reliability/hostile/hostile_calls.h"

#include "reliability/hostile/hostile_shape_calls.h"
#include "reliability/hostile/hostile_values.h"

#include <cstdarg>
#include <functional>

namespace Hostile {

// Formats into a fixed buffer, so the result holds at most 1023 characters; vsnprintf cuts longer
// text and still terminates it. Text that must not be cut has to be joined with std::string, as
// the flat calls do when they append Describe to their own Format.
std::string Format(const char* format, ...)
{
    char buffer[1024];
    va_list args;
    va_start(args, format);
    vsnprintf(buffer, sizeof buffer, format, args);
    va_end(args);
    return buffer;
}

// Has to run before the call it describes. The flush pushes the line out of the process's buffer,
// so if the library crashes, the last line in the file still names the call that was under way.
// The stored index is what Bad prints later.
void Journal::Call(uint64_t index, const std::string& description)
{
    current_ = index;
    fprintf(file_, "call %llu: %s\n", static_cast<unsigned long long>(index), description.c_str());
    fflush(file_);
}

// Reports against the index given to the last Call, which is why callers pass only the finding. It
// does not stop the run; the caller carries on after it.
void Journal::Bad(const std::string& what)
{
    fprintf(file_, "BAD call %llu: %s\n", static_cast<unsigned long long>(current_), what.c_str());
    fflush(file_);
}

void Journal::Note(const std::string& line)
{
    fprintf(file_, "%s\n", line.c_str());
    fflush(file_);
}

namespace {

// ---- values shared by the flat and COM calls ----

struct sAnsiText {
    // What the journal prints for the text: a short readable form, so raw control bytes and long
    // runs stay out of the log.
    const char* label;
    std::string text;
};

// The table is built once and lives until the program ends. FlatCommon depends on that, because it
// hands out pointers into these strings.
const std::vector<sAnsiText>& AnsiTexts()
{
    static const std::vector<sAnsiText> t = [] {
        std::string everyByte;
        // Starts at 1 because the text is passed as a C string, where a 0 byte would end it early.
        // The result is 255 bytes long.
        for (int b = 1; b < 256; ++b)
            everyByte.push_back(static_cast<char>(b));
        return std::vector<sAnsiText>{{"\"\"", ""},
                                      {"\"a\"", "a"},
                                      {"\"Hi there\"", "Hi there"},
                                      {"\"path text\"", "path text"},
                                      {"\"\\x01\\x7f\\x80\\xff\"", "\x01\x7f\x80\xff"},
                                      {"every byte 1..255", everyByte},
                                      {"60 x 'W'", std::string(60, 'W')}};
    }();
    return t;
}

struct sWideText {
    const char* label;
    const wchar_t* text; // null: a null BSTR
};

const std::vector<sWideText>& WideTexts()
{
    static const std::vector<sWideText> t = {{"null BSTR", nullptr},
                                             {"L\"\"", L""},
                                             {"L\"a\"", L"a"},
                                             {"L\"Hello path\"", L"Hello path"},
                                             {"non-ANSI", L"\x263A\x4E2D\x00E9z"},
                                             {"50 x L'M'", L"MMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMM"}};
    return t;
}

// In 70 of 100 cases takes a value from the table, which holds the limits of INT32 and both sides
// of the 24-bit range: 0xFFFFFF is the last value that fits and 0x1000000 the first that does not.
// Otherwise it keeps the low 24 bits of a random number.
INT32 Color(Rng& rng)
{
    static const std::vector<INT32> t = {-1, 0, 0xFFFFFF, 0x1000000, INT_MIN, INT_MAX, 0x0000FF, 0x00FF00};
    return rng.Percent(70) ? rng.Pick(t) : static_cast<INT32>(rng.Next() & 0xFFFFFF);
}

// Seventeen significant digits are enough to read back exactly the same double, so a journal line
// can be turned into the identical call. The price is output such as 0.10000000000000001 for 0.1.
// The overload that takes a generator draws a value instead of printing one.
std::string Real(double v)
{
    return Format("%.17g", v);
}

// Knots in one of the shapes that stress interpolation.
std::vector<RW_KNOT> Knots(Rng& rng, std::string& label)
{
    static const std::vector<int> counts = {1, 2, 3, 4, 5, 8, 40};
    // n is at least 1 in every case. Callers rely on it: the array is never empty, n - 1 is a
    // valid index, and Below(n) has a range to draw from.
    const int n = rng.Percent(2) ? 1000 : rng.Pick(counts);
    std::vector<RW_KNOT> k(static_cast<size_t>(n));
    const int shape = rng.Below(5);
    for (int i = 0; i < n; ++i) {
        switch (shape) {
        case 0: k[i] = {rng.Below(160), rng.Below(120)}; break;                 // ordinary
        case 1: k[i] = {Int(rng, 40), Int(rng, 40)}; break;                     // hostile coordinates
        case 2: k[i] = {50, 60}; break;                                         // all on one point
        // Integer division pairs the knots up: i = 0 and 1 both give (20,40), i = 2 and 3 both
        // give (50,50), and so on. With an odd n the last knot stands alone.
        case 3: k[i] = {20 + 30 * (i / 2), 40 + 10 * (i / 2)}; break;           // each repeated
        // The two remainders run out of step, so the corners of the INT32 range get mixed: i = 0
        // gives (MIN,MAX), 1 gives (MAX,MIN), 2 gives (MIN,MIN) and 3 gives (MAX,MAX). Differences
        // between neighbouring knots then no longer fit in 32 bits.
        default: k[i] = {i % 2 ? INT_MAX : INT_MIN, i % 3 ? INT_MIN : INT_MAX}; // the extremes
        }
    }
    static const char* const shapes[] = {"ordinary", "hostile", "coincident", "repeated", "extremes"};
    label = Format("%d %s knots", n, shapes[shape]);
    // Coordinates are spelled out only for short lists. The label later passes through Format,
    // whose buffer could not hold 40 or 1000 points.
    if (n <= 5)
        for (const auto& p : k)
            label += Format(" (%d,%d)", p.x, p.y);
    return k;
}

// Mixes valid and invalid positions. For n = 5 the candidates are 0, 4, 2, then 5 as the first
// index past the end, then -1 and the two extremes. For n = 1 the first three all become 0.
INT32 KnotIndex(Rng& rng, int n)
{
    const std::vector<INT32> t = {0, n - 1, n / 2, n, -1, INT_MIN, INT_MAX};
    return rng.Pick(t);
}

const sTarget& Target(Rng& rng, World& world)
{
    return rng.Pick(world.Targets());
}

// ---- the flat calls ----

struct sFlatCommon {
    const sTarget* target;
    const char* font;
    INT32 interspace, textAlign, charAlign, orientation;
    // Whether the call passes the address of a region variable or null. CheckFlat looks at the
    // region only when this is set.
    bool askRegion;
    const char* str;
    INT32 len;
    std::string textLabel;
};

// Draws the arguments that the three flat functions share, and selects a font into the target
// before the call is made. The returned str points into the table of AnsiTexts, or is null; the
// caller does not free it.
sFlatCommon FlatCommon(Rng& rng, World& world, uint64_t index)
{
    sFlatCommon c;
    c.target = &Target(rng, world);
    c.font = world.SelectFont(*c.target, index, rng.Below(2));
    c.interspace = Int(rng, 30);
    c.textAlign = Enum(rng);
    c.charAlign = Enum(rng);
    c.orientation = Enum(rng);
    c.askRegion = rng.Percent(50);
    // In 5 of 100 cases the text is null, with a length drawn independently of any text.
    if (rng.Percent(5)) {
        c.str = nullptr;
        c.len = Length(rng);
        c.textLabel = Format("null str, len %d", c.len);
        return c;
    }
    // Must stay a reference to the table entry. The c_str() taken from it is used after this
    // function has returned, so a local copy would leave the pointer dangling.
    const sAnsiText& t = rng.Pick(AnsiTexts());
    const INT32 size = static_cast<INT32>(t.text.size());
    // No positive length exceeds the text, so the library is never told to read past its end. For
    // "Hi there" the list is -1, -1, 0, -2, INT_MIN, 8, 4, 1; for the empty text the last three
    // are all 0. Listing -1 twice gives it a larger share of the picks.
    const std::vector<INT32> lens = {-1, -1, 0, -2, INT_MIN, size, size / 2, size > 0 ? 1 : 0};
    c.str = t.text.c_str();
    c.len = rng.Pick(lens);
    c.textLabel = Format("%s, len %d", t.label, c.len);
    return c;
}

std::string Describe(const sFlatCommon& c)
{
    return Format("interspace %d, textAlign %d, charAlign %d, orientation %d, region %s, %s | %s [%s]", c.interspace,
                  c.textAlign, c.charAlign, c.orientation, c.askRegion ? "asked" : "null", c.textLabel.c_str(),
                  c.target->name, c.font);
}

// A flat answer is 0..3; the region is handed over on 0 and left alone otherwise.
void CheckFlat(INT32 result, const sFlatCommon& c, HRGN region, HRGN sentinel, Journal& journal)
{
    if (result < RW_RESULT_DRAWN || result > RW_RESULT_KNOTS_REFUSED)
        journal.Bad(Format("answered %d", result));
    else
        journal.CountFlat(result);
    if (!c.askRegion)
        return;
    if (result == RW_RESULT_DRAWN) {
        RECT box;
        // GetRgnBox serves as a validity test: it returns ERROR for a handle that is not a region.
        // The box itself is not used.
        if (region == sentinel || GetRgnBox(region, &box) == ERROR)
            journal.Bad("answered 0 without handing over a region");
        else
            DeleteObject(region);
    } else if (region != sentinel) {
        journal.Bad(Format("answered %d but wrote the region", result));
        DeleteObject(region);
    }
}

void FlatLine(Rng& rng, World& world, uint64_t index, Journal& journal)
{
    // The declarators are evaluated left to right, so x is drawn before y. Swapping draws or
    // adding one shifts the values drawn after it, and the same seed and index would then describe
    // a different call.
    const INT32 x = Int(rng), y = Int(rng);
    const double angle = Real(rng, 3.2);
    const sFlatCommon c = FlatCommon(rng, world, index);
    journal.Call(index, Format("RunewayByLine X %d, Y %d, dirAngle %s, ", x, y, Real(angle).c_str()) + Describe(c));
    // A marker that is neither null nor a handle obtained from GDI. Starting from null would hide
    // the case where the library writes null to the region although it should leave it alone.
    HRGN const sentinel = reinterpret_cast<HRGN>(static_cast<INT_PTR>(0x5EED));
    HRGN region = sentinel;
    const INT32 r = RunewayByLine(c.target->dc, x, y, angle, c.interspace, c.textAlign, c.charAlign, c.orientation,
                                  c.askRegion ? &region : nullptr, c.str, c.len);
    CheckFlat(r, c, region, sentinel, journal);
}

void FlatCircle(Rng& rng, World& world, uint64_t index, Journal& journal)
{
    const INT32 x = Int(rng), y = Int(rng);
    const double radius = Real(rng, 80), start = Real(rng, 6.3);
    const INT32 direct = rng.Pick(DirectValues());
    const sFlatCommon c = FlatCommon(rng, world, index);
    journal.Call(index, Format("RunewayByCircle center %d,%d, radius %s, startAngle %s, direct %d, ", x, y,
                               Real(radius).c_str(), Real(start).c_str(), direct) +
                            Describe(c));
    HRGN const sentinel = reinterpret_cast<HRGN>(static_cast<INT_PTR>(0x5EED));
    HRGN region = sentinel;
    const INT32 r = RunewayByCircle(c.target->dc, x, y, radius, start, direct, c.interspace, c.textAlign, c.charAlign,
                                    c.orientation, c.askRegion ? &region : nullptr, c.str, c.len);
    CheckFlat(r, c, region, sentinel, journal);
}

void FlatCurve(Rng& rng, World& world, uint64_t index, Journal& journal)
{
    std::string knotsLabel;
    const std::vector<RW_KNOT> knots = Knots(rng, knotsLabel);
    const int n = static_cast<int>(knots.size());
    const RW_KNOT* passed = knots.data();
    INT32 count = n;
    // Either the pointer or the count is spoiled, never both ways at once: 10 of 100 calls pass
    // null, and 15 of 100 of the rest pass a count of zero or less. In the remaining calls the
    // count is the true size, so with a real array the library is never invited to read past its
    // end.
    if (rng.Percent(10)) {
        passed = nullptr; // never dereferenced, whatever the count
        count = rng.Percent(50) ? n : Length(rng);
    } else if (rng.Percent(15)) {
        static const std::vector<INT32> notPositive = {0, -1, INT_MIN};
        count = rng.Pick(notPositive);
    }
    // Based on the real number of knots, even where the count passed to the library was changed
    // above.
    const INT32 indexBP = KnotIndex(rng, n);
    const INT32 order = rng.Pick(PolyOrders());
    const sFlatCommon c = FlatCommon(rng, world, index);
    journal.Call(index, Format("RunewayByCurve count %d, knots %s, indexBP %d, polyOrder %d, ", count,
                               passed ? knotsLabel.c_str() : "null", indexBP, order) +
                            Describe(c));
    HRGN const sentinel = reinterpret_cast<HRGN>(static_cast<INT_PTR>(0x5EED));
    HRGN region = sentinel;
    const INT32 r = RunewayByCurve(c.target->dc, count, passed, indexBP, order, c.interspace, c.textAlign, c.charAlign,
                                   c.orientation, c.askRegion ? &region : nullptr, c.str, c.len);
    CheckFlat(r, c, region, sentinel, journal);
}

// ---- the COM members ----

ITextByLine* AsLine(sPoolObject& p)
{
    return static_cast<ITextByLine*>(p.object.get());
}
ITextByCircle* AsCircle(sPoolObject& p)
{
    return static_cast<ITextByCircle*>(p.object.get());
}
ITextByCurve* AsCurve(sPoolObject& p)
{
    return static_cast<ITextByCurve*>(p.object.get());
}

// Reports any other code, including another success code: S_FALSE where S_OK is expected counts as
// wrong.
void Expect(HRESULT hr, HRESULT expected, Journal& journal)
{
    if (hr != expected)
        journal.Bad(Format("answered 0x%08lX where 0x%08lX is documented", static_cast<unsigned long>(hr),
                           static_cast<unsigned long>(expected)));
}

// Stricter than COM's usual convention, in which true is -1: that value is reported here. Callers
// start the variable at 7, so an output the library never wrote is reported too.
void ExpectBool(VARIANT_BOOL v, Journal& journal)
{
    if (v != 0 && v != 1)
        journal.Bad(Format("wrote the boolean %d; the library writes 0 or 1", v));
}

// The object's state, read back, so that a drawing that fails names it.
std::string State(sPoolObject& p)
{
    ITextByTrace* o = p.object.get();
    LONG bx = 0, by = 0, interspace = 0, color = 0;
    double shift = 0, dist = 0, angleShift = 0;
    eCharOrientation orientation = CO_DIR_VERT;
    eTxtAligment textAlign = TXT_AL_LEFT;
    eCharAligment charAlign = CH_AL_TOP;
    VARIANT_BOOL direct = 0;
    o->get_BasePointX(&bx);
    o->get_BasePointY(&by);
    o->get_ShiftBP(&shift);
    o->get_CurDist(&dist);
    o->get_AngleShift(&angleShift);
    o->get_Interspace(&interspace);
    o->get_TextColor(&color);
    o->get_Orientation(&orientation);
    o->get_TextAlign(&textAlign);
    o->get_CharAlign(&charAlign);
    o->get_Direct(&direct);
    std::string s = Format("%s{base %ld,%ld, ShiftBP %s, CurDist %s, AngleShift %s, Interspace %ld, TextColor %ld, "
                           "Orientation %d, TextAlign %d, CharAlign %d, Direct %d",
                           KindName(p.kind), bx, by, Real(shift).c_str(), Real(dist).c_str(), Real(angleShift).c_str(),
                           interspace, color, orientation, textAlign, charAlign, direct);
    Ref<ILogFont> font;
    // The font part is added only if the object hands one over. Without it the description simply
    // goes on to the shape's own properties.
    if (o->get_LogFont(font.out()) == S_OK && font) {
        LONG height = 0, width = 0, weight = 0;
        VARIANT_BOOL italic = 0, underline = 0, strikeOut = 0;
        unsigned char charSet = 0, outPrecision = 0, clipPrecision = 0, quality = 0, pitch = 0;
        BSTR face = nullptr;
        font->get_Height(&height);
        font->get_Width(&width);
        font->get_Weight(&weight);
        font->get_Italic(&italic);
        font->get_Underline(&underline);
        font->get_StrikeOut(&strikeOut);
        font->get_CharSet(&charSet);
        font->get_OutPrecision(&outPrecision);
        font->get_ClipPrecision(&clipPrecision);
        font->get_Quality(&quality);
        font->get_PitchAndFamily(&pitch);
        font->get_FaceName(&face);
        const std::wstring f = Take(face);
        s += Format(", font height %ld width %ld weight %ld italic %d underline %d strikeOut %d charSet %u "
                    "outPrecision %u clipPrecision %u quality %u pitchAndFamily %u '%ls'",
                    height, width, weight, italic, underline, strikeOut, charSet, outPrecision, clipPrecision, quality,
                    pitch, f.c_str());
    }
    if (p.kind == eKind::Line) {
        double a = 0;
        AsLine(p)->get_DirAngle(&a);
        s += ", DirAngle " + Real(a);
    } else if (p.kind == eKind::Circle) {
        double r = 0, start = 0;
        LONG cx = 0, cy = 0;
        AsCircle(p)->get_Radius(&r);
        AsCircle(p)->get_StartAngle(&start);
        AsCircle(p)->get_CenterX(&cx);
        AsCircle(p)->get_CenterY(&cy);
        s += Format(", Radius %s, StartAngle %s, Center %ld,%ld", Real(r).c_str(), Real(start).c_str(), cx, cy);
    } else if (p.kind == eKind::Curve) {
        // The knots are not read back from the object. This is the text that ComSetKnots stored
        // for its last call with both pointers valid, or "none".
        s += ", knots " + p.knots;
    }
    return s + "}";
}

// Replaces whatever the slot held. The journal line comes first because dropping the old object
// may already run library code. The kind goes back to Trace, which keeps the shape-specific casts
// off until ComQueryInterface stores a shape interface in the slot.
void NewServer(sPoolObject& p, int slot, uint64_t index, Journal& journal)
{
    journal.Call(index, Format("GetServer into slot %d", slot));
    p.object.reset();
    p.kind = eKind::Trace;
    p.knots = "none";
    const HRESULT hr = GetServer(p.object.out());
    Expect(hr, S_OK, journal);
    if (hr == S_OK && !p.object)
        journal.Bad("S_OK without an object");
}

void ComGetServer(Rng& rng, World& world, uint64_t index, Journal& journal)
{
    if (rng.Percent(25)) {
        journal.Call(index, "GetServer(null)");
        Expect(GetServer(nullptr), E_POINTER, journal);
        return;
    }
    const int slot = rng.Below(World::PoolSize);
    NewServer(world.Pool(slot), slot, index, journal);
}

struct sInterface {
    const char* name;
    const IID* iid;
    // The kind given to the pool slot that receives the object. Trace here means the result is not
    // stored but released at once.
    eKind kind;
    int offered; // 1: must be offered, 0: must be refused, -1: either
};

// Asks one object for an interface and, if it is one of the three shapes, puts the result into a
// randomly chosen slot. This is how lines, circles and curves get into the pool, since NewServer
// leaves only the Trace kind.
void ComQueryInterface(Rng& rng, World& world, sPoolObject& from, int slot, uint64_t index, Journal& journal)
{
    static const IID unknownIid = {0x12345678, 0x9abc, 0xdef0, {1, 2, 3, 4, 5, 6, 7, 8}};
    static const std::vector<sInterface> t = {
        {"IUnknown", &IID_IUnknown, eKind::Trace, 1},         {"ITextByTrace", &IID_ITextByTrace, eKind::Trace, 1},
        {"ITextByLine", &IID_ITextByLine, eKind::Line, 1},    {"ITextByCircle", &IID_ITextByCircle, eKind::Circle, 1},
        {"ITextByCurve", &IID_ITextByCurve, eKind::Curve, 1}, {"IRW_Defaults", &IID_IRW_Defaults, eKind::Trace, -1},
        {"IDispatch", &IID_IDispatch, eKind::Trace, -1},      {"ILogFont", &IID_ILogFont, eKind::Trace, 0},
        {"IRegion", &IID_IRegion, eKind::Trace, 0},           {"IKnots", &IID_IKnots, eKind::Trace, 0},
        {"an unknown IID", &unknownIid, eKind::Trace, 0},
    };
    const sInterface& want = rng.Pick(t);
    const bool nullOut = rng.Percent(10);
    const int into = rng.Below(World::PoolSize);
    journal.Call(index, Format("slot %d QueryInterface(%s, %s) into slot %d: %s", slot, want.name,
                               nullOut ? "null" : "&p", into, State(from).c_str()));
    if (nullOut) {
        Expect(from.object->QueryInterface(*want.iid, nullptr), E_POINTER, journal);
        return;
    }
    // Preset to something other than null because COM requires a failed QueryInterface to clear
    // the pointer. Starting from null, a library that forgot to do so would go unnoticed.
    void* p = reinterpret_cast<void*>(static_cast<INT_PTR>(0x5EED));
    const HRESULT hr = from.object->QueryInterface(*want.iid, &p);
    if (hr == S_OK && !p)
        journal.Bad("S_OK without an object");
    if (hr != S_OK && p)
        journal.Bad(Format("answered 0x%08lX and left the out pointer set", static_cast<unsigned long>(hr)));
    if (want.offered != 0 && hr == S_OK) {
        // A converted object joins the pool; any other answer is let go at once.
        if (want.kind != eKind::Trace) {
            sPoolObject& to = world.Pool(into);
            // The target slot may be the one the call came from. That works because a successful
            // QueryInterface has already added a reference for p, so dropping the slot's old one
            // does not destroy the object. Do not use from after this point.
            to.object.reset();
            *to.object.out() = static_cast<ITextByTrace*>(static_cast<ITextByLine*>(p));
            to.kind = want.kind;
            to.knots = "none";
        } else {
            static_cast<IUnknown*>(p)->Release();
        }
        return;
    }
    // Reached when the query failed or the interface should have been refused. An optional
    // interface (-1) may be refused, but only with E_NOINTERFACE. One that was wrongly granted is
    // reported here and then released, so its reference does not leak.
    Expect(hr, want.offered == 1 ? S_OK : E_NOINTERFACE, journal);
    if (hr == S_OK && p)
        static_cast<IUnknown*>(p)->Release();
}

// One property put, with a value drawn for its kind.
void ComPut(Rng& rng, sPoolObject& p, int slot, uint64_t index, Journal& journal)
{
    using PutFn = std::function<HRESULT()>;
    struct sPut {
        // The text for the journal. It is built from the same variable that the function beside it
        // captures, so what is logged is what is passed.
        std::string what;
        PutFn put;
    };
    ITextByTrace* o = p.object.get();
    std::vector<sPut> puts;
    const double d = Real(rng, 300);
    const INT32 i = Int(rng, 60);
    const INT32 e = Enum(rng);
    const INT32 color = Color(rng);
    const VARIANT_BOOL b = rng.Pick(BoolValues());
    // The lambdas capture by value, including the raw object pointer. No reference is counted for
    // it; the pool slot keeps the object alive, and the list is gone when this function returns.
    puts.push_back({"ShiftBP " + Real(d), [=] { return o->put_ShiftBP(d); }});
    puts.push_back({Format("Orientation %d", e), [=] { return o->put_Orientation(static_cast<eCharOrientation>(e)); }});
    puts.push_back({Format("TextAlign %d", e), [=] { return o->put_TextAlign(static_cast<eTxtAligment>(e)); }});
    puts.push_back({Format("CharAlign %d", e), [=] { return o->put_CharAlign(static_cast<eCharAligment>(e)); }});
    puts.push_back({Format("TextColor %d", color), [=] { return o->put_TextColor(color); }});
    puts.push_back({Format("Interspace %d", i), [=] { return o->put_Interspace(i); }});
    puts.push_back({Format("Direct %d", b), [=] { return o->put_Direct(b); }});
    puts.push_back({"CurDist " + Real(d), [=] { return o->put_CurDist(d); }});
    puts.push_back({"AngleShift " + Real(d), [=] { return o->put_AngleShift(d); }});
    if (p.kind == eKind::Line) {
        ITextByLine* line = AsLine(p);
        // Repeats the entry to raise its share among the nine common properties: 3 of 12, or one
        // in four, instead of 1 of 10. The second Radius entry below does the same for circles,
        // giving 2 of 14.
        for (int k = 0; k < 3; ++k)
            puts.push_back({"DirAngle " + Real(d), [=] { return line->put_DirAngle(d); }});
    } else if (p.kind == eKind::Circle) {
        ITextByCircle* circle = AsCircle(p);
        const double radius = Real(rng, 80), start = Real(rng, 6.3);
        puts.push_back({"Radius " + Real(radius), [=] { return circle->put_Radius(radius); }});
        puts.push_back({"Radius " + Real(radius), [=] { return circle->put_Radius(radius); }});
        puts.push_back({"StartAngle " + Real(start), [=] { return circle->put_StartAngle(start); }});
        puts.push_back({Format("CenterX %d", i), [=] { return circle->put_CenterX(i); }});
        puts.push_back({Format("CenterY %d", i), [=] { return circle->put_CenterY(i); }});
    }
    const sPut& chosen = puts[static_cast<size_t>(rng.Below(static_cast<int>(puts.size())))];
    journal.Call(index, Format("slot %d put %s", slot, chosen.what.c_str()));
    Expect(chosen.put(), S_OK, journal);
}

// A put into a text object's font or the default font.
void ComFontPut(Rng& rng, World& world, sPoolObject& p, int slot, uint64_t index, Journal& journal)
{
    const bool defaultFont = rng.Percent(25);
    Ref<ILogFont> font;
    const HRESULT got =
        defaultFont ? world.DefaultsObject()->get_DefLogFont(font.out()) : p.object->get_LogFont(font.out());
    if (got != S_OK || !font) {
        journal.Bad(Format("LogFont answered 0x%08lX", static_cast<unsigned long>(got)));
        return;
    }
    // The lambdas below hold only this raw pointer. The Ref named font must stay in scope until
    // the chosen one has run.
    ILogFont* f = font.get();
    const INT32 i = Int(rng, 50);
    const VARIANT_BOOL b = rng.Pick(BoolValues());
    const unsigned char byte = static_cast<unsigned char>(rng.Percent(50) ? rng.Below(256) : 0);
    // Includes the empty name, one that should not be installed, one too long for the 32
    // characters of a LOGFONT face name with its terminator, and null.
    static const std::vector<const wchar_t*> faces = {
        L"", L"Arial", L"Liberation Sans", L"No Such Face", L"A face name longer than thirty-one characters", nullptr};
    const wchar_t* face = rng.Pick(faces);
    std::vector<std::pair<std::string, std::function<HRESULT()>>> puts = {
        {Format("Height %d", i), [=] { return f->put_Height(i); }},
        {Format("Width %d", i), [=] { return f->put_Width(i); }},
        {Format("Weight %d", i), [=] { return f->put_Weight(i); }},
        {Format("Italic %d", b), [=] { return f->put_Italic(b); }},
        {Format("Underline %d", b), [=] { return f->put_Underline(b); }},
        {Format("StrikeOut %d", b), [=] { return f->put_StrikeOut(b); }},
        {Format("CharSet %u", byte), [=] { return f->put_CharSet(byte); }},
        {Format("OutPrecision %u", byte), [=] { return f->put_OutPrecision(byte); }},
        {Format("ClipPrecision %u", byte), [=] { return f->put_ClipPrecision(byte); }},
        {Format("Quality %u", byte), [=] { return f->put_Quality(byte); }},
        {Format("PitchAndFamily %u", byte), [=] { return f->put_PitchAndFamily(byte); }},
        {Format("FaceName '%ls'", face ? face : L"(null BSTR)"),
         [=] {
             // The string stays the caller's, so it is freed here whatever the answer; hr is kept
             // so that the free can come before the return. SysFreeString accepts null.
             BSTR name = face ? SysAllocString(face) : nullptr;
             const HRESULT hr = f->put_FaceName(name);
             SysFreeString(name);
             return hr;
         }},
    };
    const auto& chosen = puts[static_cast<size_t>(rng.Below(static_cast<int>(puts.size())))];
    // The temporary string behind c_str() lives until the end of this whole statement, which is
    // long enough for the outer Format. Moving the pointer into a variable of its own would leave
    // it dangling.
    journal.Call(index, Format("%s font: put %s", defaultFont ? "default" : Format("slot %d", slot).c_str(),
                               chosen.first.c_str()));
    Expect(chosen.second(), S_OK, journal);
}

// A put into the process-wide defaults: they seed new objects and flat calls.
void ComDefaultsPut(Rng& rng, World& world, uint64_t index, Journal& journal)
{
    IRW_Defaults* d = world.DefaultsObject();
    const INT32 i = Int(rng, 60);
    const INT32 e = Enum(rng);
    const INT32 color = Color(rng);
    const VARIANT_BOOL b = rng.Pick(BoolValues());
    const double a = Real(rng, 3.2);
    std::vector<std::pair<std::string, std::function<HRESULT()>>> puts = {
        {Format("DefInterspace %d", i), [=] { return d->put_DefInterspace(i); }},
        {Format("DefDirection %d", b), [=] { return d->put_DefDirection(b); }},
        {Format("DefCharAligment %d", e), [=] { return d->put_DefCharAligment(static_cast<eCharAligment>(e)); }},
        {Format("DefTextAligment %d", e), [=] { return d->put_DefTextAligment(static_cast<eTxtAligment>(e)); }},
        {Format("DefTextColor %d", color), [=] { return d->put_DefTextColor(color); }},
        {"DefAngleShift " + Real(a), [=] { return d->put_DefAngleShift(a); }},
        {Format("DefOrientation %d", e), [=] { return d->put_DefOrientation(static_cast<eCharOrientation>(e)); }},
        {Format("ShowTrace %d", b), [=] { return d->put_ShowTrace(b); }},
        {Format("ShowOrigin %d", b), [=] { return d->put_ShowOrigin(b); }},
        {Format("ShowCharPlace %d", b), [=] { return d->put_ShowCharPlace(b); }},
    };
    const auto& chosen = puts[static_cast<size_t>(rng.Below(static_cast<int>(puts.size())))];
    journal.Call(index, "defaults: put " + chosen.first);
    Expect(chosen.second(), S_OK, journal);
}

void ComSetBasePoint(Rng& rng, sPoolObject& p, int slot, uint64_t index, Journal& journal)
{
    const INT32 x = Int(rng), y = Int(rng);
    const bool nullOut = rng.Percent(10);
    journal.Call(index,
                 Format("slot %d SetBasePoint(%d, %d, %s): %s", slot, x, y, nullOut ? "null" : "&v", State(p).c_str()));
    // Neither 0 nor 1, so ExpectBool notices when the call answers S_OK without writing the
    // result.
    VARIANT_BOOL v = 7;
    const HRESULT hr = p.object->SetBasePoint(x, y, nullOut ? nullptr : &v);
    Expect(hr, nullOut ? E_POINTER : S_OK, journal);
    if (!nullOut && hr == S_OK)
        ExpectBool(v, journal);
}

// Passes a knot collection that may misreport itself. The object must be of the Curve kind,
// because AsCurve does not check; ComCall makes sure of it.
void ComSetKnots(Rng& rng, sPoolObject& p, int slot, uint64_t index, Journal& journal)
{
    std::string label;
    TestKnots knots;
    for (const auto& k : Knots(rng, label))
        knots.knots.push_back(POINT{k.x, k.y});
    const int n = static_cast<int>(knots.knots.size());
    // Four of the ten values spoil the collection: an absurd Count, a Count three too high, a
    // failing X at one valid index, or a failing Count. The other six leave it honest. Each lie is
    // added to the label, so the journal shows what the library was told.
    const int lie = rng.Below(10);
    if (lie == 0) {
        static const std::vector<LONG> counts = {0, -1, INT_MIN, 16777216, 16777217, INT_MAX};
        knots.countOverride = rng.Pick(counts);
        label += Format(", Count says %ld", knots.countOverride);
    } else if (lie == 1) {
        knots.countOverride = n + 3;
        label += Format(", Count says %ld", knots.countOverride);
    } else if (lie == 2) {
        knots.failAt = rng.Below(n);
        label += Format(", X(%ld) fails", knots.failAt);
    } else if (lie == 3) {
        knots.countResult = E_FAIL;
        label += ", Count fails";
    }
    const bool nullKnots = rng.Percent(8);
    const bool nullOut = rng.Percent(8);
    const INT32 order = rng.Pick(PolyOrders());
    const INT32 indexBP = KnotIndex(rng, n);
    journal.Call(index, Format("slot %d SetKnots(%d, %s, %d, %s): %s", slot, order, nullKnots ? "null" : label.c_str(),
                               indexBP, nullOut ? "null" : "&v", State(p).c_str()));
    VARIANT_BOOL v = 7;
    const HRESULT hr = AsCurve(p)->SetKnots(order, nullKnots ? nullptr : &knots, indexBP, nullOut ? nullptr : &v);
    // A null argument must give E_POINTER even if the collection lies as well. Otherwise both S_OK
    // and S_FALSE are accepted, since a refusal of bad knots is legitimate, and the boolean is
    // checked only for S_OK.
    if (nullKnots || nullOut) {
        Expect(hr, E_POINTER, journal);
    } else if (hr != S_OK && hr != S_FALSE) {
        Expect(hr, S_OK, journal);
    } else if (hr == S_OK) {
        ExpectBool(v, journal);
    }
    // The collection lives on this function's stack and the one remaining count is its own. A
    // reference still held by the library would point to a dead object as soon as this function
    // returns.
    if (knots.refs != 1)
        journal.Bad(Format("kept %ld references to the caller's IKnots", knots.refs - 1));
    // Remembered for State, together with the answer, so an S_FALSE is recorded as well. With a
    // null argument the previous text stays.
    if (!nullKnots && !nullOut)
        p.knots = Format("SetKnots(%d, %s, %d) -> 0x%08lX/%d", order, label.c_str(), indexBP,
                         static_cast<unsigned long>(hr), v);
}

// A drawing's answer: S_OK, and a region object whenever one was asked for.
void CheckDrawing(HRESULT hr, VARIANT_BOOL resultNeed, bool nullOut, IRegion* region, Journal& journal)
{
    // Without an out pointer either S_OK or E_POINTER will do. Expect is called only for other
    // codes, to get its report.
    if (nullOut) {
        if (hr != S_OK && hr != E_POINTER)
            Expect(hr, S_OK, journal);
        return;
    }
    Expect(hr, S_OK, journal);
    // Any resultNeed other than 0 counts as asking for the region, not just the usual values of
    // true.
    if (hr != S_OK || !resultNeed)
        return;
    if (!region) {
        journal.Bad("S_OK without the region asked for");
        return;
    }
    LONG handle = 0;
    Expect(region->get_Handle(&handle), S_OK, journal);
    RECT box;
    // The interface carries the handle as a 32-bit LONG. Going through INT_PTR widens it with its
    // sign, which restores a Windows handle on 64-bit builds too. Unlike the region of a flat call
    // it is not deleted here, because it was read from the region object rather than handed over.
    if (handle && GetRgnBox(reinterpret_cast<HRGN>(static_cast<INT_PTR>(handle)), &box) == ERROR)
        journal.Bad("the region object holds no region");
}

void ComDrawString(Rng& rng, World& world, sPoolObject& p, int slot, uint64_t index, Journal& journal)
{
    const sTarget& target = Target(rng, world);
    const char* font = world.SelectFont(target, index, rng.Below(2));
    const sWideText& text = rng.Pick(WideTexts());
    // Unlike the flat calls, these lengths may go far beyond the text, for example 1000 for a
    // single letter. A BSTR carries its own length, so the library has the means to limit them.
    static const std::vector<LONG> lens = {-1, -1, 0, 1, 3, INT_MAX, INT_MIN, -7, 1000};
    const LONG len = rng.Pick(lens);
    const VARIANT_BOOL need = rng.Pick(BoolValues());
    const bool nullOut = rng.Percent(8);
    journal.Call(index, Format("slot %d DrawString(%s [%s], %s, %ld, resultNeed %d, %s): %s", slot, target.name, font,
                               text.label, len, need, nullOut ? "null" : "&region", State(p).c_str()));
    // A null text stays a null BSTR, which COM treats as an empty string. The copy belongs to this
    // function and is freed right after the call.
    BSTR str = text.text ? SysAllocString(text.text) : nullptr;
    Ref<IRegion> region;
    const HRESULT hr = p.object->DrawString(AsHdc(target.dc), str, len, need, nullOut ? nullptr : region.out());
    SysFreeString(str);
    CheckDrawing(hr, need, nullOut, region.get(), journal);
}

void ComDrawChar(Rng& rng, World& world, sPoolObject& p, int slot, uint64_t index, Journal& journal)
{
    const sTarget& target = Target(rng, world);
    const char* font = world.SelectFont(target, index, rng.Below(2));
    static const std::vector<int> chars = {'A', 'g', ' ', 0, 0xFF, 0x01, 0x80};
    // Values above 0x7F turn negative where char is signed. The journal line casts back to
    // unsigned char, so 0xFF is printed as 0xFF and not as 0xFFFFFFFF.
    const char c = static_cast<char>(rng.Percent(70) ? rng.Pick(chars) : rng.Below(256));
    const VARIANT_BOOL need = rng.Pick(BoolValues());
    const bool nullOut = rng.Percent(8);
    journal.Call(index, Format("slot %d DrawChar(%s [%s], 0x%02X, resultNeed %d, %s): %s", slot, target.name, font,
                               static_cast<unsigned char>(c), need, nullOut ? "null" : "&region", State(p).c_str()));
    Ref<IRegion> region;
    const HRESULT hr = p.object->DrawChar(AsHdc(target.dc), c, need, nullOut ? nullptr : region.out());
    CheckDrawing(hr, need, nullOut, region.get(), journal);
}

// Picks a slot and then one operation on it. An empty slot has nothing to call, so it is filled
// instead; this is also how the pool starts up and how released slots come back into use.
void ComCall(Rng& rng, World& world, uint64_t index, Journal& journal)
{
    const int slot = rng.Below(World::PoolSize);
    sPoolObject& p = world.Pool(slot);
    if (!p.object) {
        NewServer(p, slot, index, journal);
        return;
    }
    // The limits are cumulative percentages: 4 for GetServer, the next 10 for QueryInterface, then
    // 26 for property puts, and so on. The SetKnots band, 57 to 64, applies only to curves. For
    // any other kind it falls through to DrawString, so op = 60 on a line draws a string, and that
    // share grows from 21 to 29.
    const int op = rng.Below(100);
    if (op < 4)
        ComGetServer(rng, world, index, journal);
    else if (op < 14)
        ComQueryInterface(rng, world, p, slot, index, journal);
    else if (op < 40)
        ComPut(rng, p, slot, index, journal);
    else if (op < 47)
        ComFontPut(rng, world, p, slot, index, journal);
    else if (op < 51)
        ComDefaultsPut(rng, world, index, journal);
    else if (op < 57)
        ComSetBasePoint(rng, p, slot, index, journal);
    else if (op < 65 && p.kind == eKind::Curve)
        ComSetKnots(rng, p, slot, index, journal);
    else if (op < 86)
        ComDrawString(rng, world, p, slot, index, journal);
    else if (op < 96)
        ComDrawChar(rng, world, p, slot, index, journal);
    else {
        // Logged first, since the release may run the library's destructor. The slot's kind and
        // knots text keep their old values, which does no harm: they are read only while an object
        // is present, and refilling the slot sets them again.
        journal.Call(index, Format("release slot %d", slot));
        p.object.reset();
    }
}

} // namespace

// The entry point for a single call. The shares are 12 percent for each flat function, 24 for the
// shape calls and 40 for the COM members.
void RunCall(uint64_t seed, uint64_t index, World& world, Journal& journal)
{
    // A fresh generator per call, so the draws do not depend on how many numbers earlier calls
    // used. The pool and the defaults still do depend on those calls; to repeat a COM failure, run
    // the preceding indexes too, starting from a new World.
    Rng rng = CallRng(seed, index);
    const int what = rng.Below(100);
    if (what < 12)
        FlatLine(rng, world, index, journal);
    else if (what < 24)
        FlatCircle(rng, world, index, journal);
    else if (what < 36)
        FlatCurve(rng, world, index, journal);
    else if (what < 60)
        ShapeCall(rng, world, index, journal);
    else
        ComCall(rng, world, index, journal);
}

} // namespace Hostile
