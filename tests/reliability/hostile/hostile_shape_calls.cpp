/*
 * Draws one call on the library's paths or layouts, journals it, makes it and checks the answer
 * against the result its arguments call for. ShapeCall picks a slot of the World and an operation;
 * the path makers fill path slots, LayoutCreate lays text on one of those paths, and the query and
 * draw functions work on what the slots hold. The slots own their objects from call to call, so a
 * replaced path or layout is freed when its successor is stored. Where several arguments are bad
 * at once, the order of the tests in each function is the order of precedence expected of the
 * library. Out-values are filled with a byte pattern beforehand, so that a failed call which
 * writes one is noticed. Findings go to the journal and the run continues.
 */
#include "reliability/hostile/hostile_shape_calls.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <cwchar>
#include <initializer_list>
#include <string>
#include <vector>

namespace Hostile {

namespace {

// The limit itself still passes, because InRange compares with a strict greater-than: 1e100 is in
// range, the next double above it is not.
constexpr double CoordLimit = 1e100;

// Seventeen significant digits bring a double back exactly, so a journalled value can be put into
// a reduced test unchanged.
std::string Real(double v)
{
    return Format("%.17g", v);
}

bool Finite(std::initializer_list<double> values)
{
    for (double v : values)
        if (!std::isfinite(v))
            return false;
    return true;
}

// A NaN passes here, since every comparison with it is false; callers therefore ask Finite first.
bool InRange(std::initializer_list<double> values)
{
    for (double v : values)
        if (std::fabs(v) > CoordLimit)
            return false;
    return true;
}

// The result documented for values that become coordinates: not finite
// decides before out of range.
INT32 CoordinateResult(std::initializer_list<double> values)
{
    // With NaN and 1e101 in one call the answer is RW_RESULT_NOT_FINITE, whichever argument comes
    // first.
    if (!Finite(values))
        return RW_RESULT_NOT_FINITE;
    return InRange(values) ? RW_RESULT_OK : RW_RESULT_OUT_OF_RANGE;
}

// For calls whose arguments settle the answer completely; a mismatch is journalled, and the caller
// carries on with its other checks.
void Expect(INT32 result, INT32 expected, Journal& journal)
{
    if (result != expected)
        journal.Bad(Format("answered %d where %d is documented", result, expected));
}

// Used where the outcome also depends on the state of the path, on memory or on the platform.
// Returns true for a documented answer, so that callers can hang further checks on it without
// reporting the same call twice.
bool ExpectOneOf(INT32 result, std::initializer_list<INT32> documented, Journal& journal)
{
    for (INT32 d : documented)
        if (result == d)
            return true;
    std::string list;
    for (INT32 d : documented)
        list += Format(" %d", d);
    journal.Bad(Format("answered %d, not one of its documented results:%s", result, list.c_str()));
    return false;
}

// An out-value filled with a pattern before the call, to see whether a
// failed call wrote it.
template <class T>
struct sGuarded {
    // The only member, so that an array of sGuarded has the layout of an array of T; TwoCall
    // relies on this when it hands the array to the library. T must be a plain type, as it is
    // filled and compared byte by byte.
    T value;
    sGuarded() { std::memset(&value, 0xA5, sizeof value); }
    bool Untouched() const
    {
        // Compares raw bytes, so it also works for doubles and structures whose pattern is no
        // sensible value. A call that wrote exactly this pattern would go unnoticed.
        T pattern;
        std::memset(&pattern, 0xA5, sizeof pattern);
        return std::memcmp(&pattern, &value, sizeof value) == 0;
    }
};

// Takes the finished comparison rather than the guarded value, so one function serves every
// out-type; it is called only for answers that must not have written anything.
void ExpectUntouched(bool untouched, INT32 result, const char* what, Journal& journal)
{
    if (!untouched)
        journal.Bad(Format("answered %d but wrote %s", result, what));
}

// Coordinates: mostly ordinary, sometimes hostile, sometimes at the limit.
double Coord(Rng& rng)
{
    // The first two lie on the limit and must be accepted; the other three lie just or well beyond
    // it and must be refused as out of range.
    static const std::vector<double> limits = {1e100, -1e100, 1.0000000000000002e100, 1e101, -1e101};
    if (rng.Percent(8))
        return rng.Pick(limits);
    // Drawn from what the first test leaves: 25 percent of 92 makes about 23 percent hostile
    // values, and about 69 percent are ordinary, 0.0 to 200.0 in steps of a tenth.
    if (rng.Percent(25))
        return rng.Pick(HostileDoubles());
    return static_cast<double>(rng.Below(2001)) / 10.0;
}

// ---- paths ----

// What a path answers to its queries, to see that a failed edit changed nothing.
struct sPathState {
    // These three have no initial value; StateOf sets them from the answers. The values below
    // start at zero, so two failed queries that write nothing compare equal.
    INT32 lengthResult, boundsResult, closedResult;
    double length = 0;
    RW_BOUNDS bounds = {};
    INT32 closed = 0;
    bool operator==(const sPathState& o) const
    {
        // Doubles are compared by their bytes: a NaN then equals itself, and a change from 0.0 to
        // -0.0 counts as a change.
        return lengthResult == o.lengthResult && boundsResult == o.boundsResult && closedResult == o.closedResult &&
               std::memcmp(&length, &o.length, sizeof length) == 0 &&
               std::memcmp(&bounds, &o.bounds, sizeof bounds) == 0 && closed == o.closed;
    }
};

// Asks through the public queries only, so a change that none of length, bounds and closedness
// shows is not seen.
sPathState StateOf(RW_PATH* path)
{
    sPathState s;
    s.lengthResult = RunewayPathLength(path, &s.length);
    s.boundsResult = RunewayPathBounds(path, &s.bounds);
    s.closedResult = RunewayPathIsClosed(path, &s.closed);
    return s;
}

// A newly made path into a slot, or the failure's out-value checked.
void KeepPath(World& world, int slot, INT32 result, const sGuarded<RW_PATH*>& out, const std::string& how,
              Journal& journal)
{
    // On failure the slot keeps its earlier path, which later calls go on using.
    if (result != RW_RESULT_OK) {
        ExpectUntouched(out.Untouched(), result, "the path", journal);
        return;
    }
    if (!out.value) {
        journal.Bad("answered 0 with a null path");
        return;
    }
    // The slot takes ownership of the new path. The old one is freed only now that a successor
    // exists; on an empty slot this frees null, which the library must accept, as ShapeCall
    // checks.
    sPathSlot& s = world.PathSlot(slot);
    RunewayPathFree(s.path);
    s.path = out.value;
    s.how = how;
}

void PathCreate(Rng& rng, World& world, int slot, uint64_t index, Journal& journal)
{
    const bool nullOut = rng.Percent(10);
    journal.Call(index, Format("RunewayPathCreate(%s) into path slot %d", nullOut ? "null" : "&path", slot));
    sGuarded<RW_PATH*> out;
    const INT32 r = RunewayPathCreate(nullOut ? nullptr : &out.value);
    // Ends here because nothing was passed that could have been written, so there is no path to
    // keep.
    if (nullOut) {
        Expect(r, RW_RESULT_INVALID_ARG, journal);
        return;
    }
    Expect(r, RW_RESULT_OK, journal);
    KeepPath(world, slot, r, out, "created", journal);
}

// A UTF-16 input and how the journal names it.
struct sLabelledText {
    std::string label;
    std::wstring text;
};

// Built once and kept for the whole process, so the reference a caller picks from it stays valid
// through the call.
const std::vector<sLabelledText>& SvgData()
{
    static const std::vector<sLabelledText> t = [] {
        // The entry with a NUL gives its length, 11 + 1 + 6 = 18 units, or the string would end at
        // the zero. The fullwidth entry is split into several literals because a hex escape
        // swallows any hex digits after it: the 0 after \xFF2D would become part of the escape.
        std::vector<sLabelledText> v = {
            {"lines", L"M10 10 L100 20 L150 90"},
            {"relative closed", L"m0,0 h50 v30 z m60 0 l10 10z"},
            {"every curve", L"M0 0 C10 10 20 -10 30 0 S50 10 60 0 Q70 10 80 0 T100 0"},
            {"arcs", L"M0 0 A30 20 45 1 0 80 40 a0 0 0 0 0 10 10 A5 5 1e300 1 1 80 40"},
            {"huge arc radius", L"M0 0 A1e100 1e100 0 0 1 10 0"},
            {"moves only", L"M0 0 M10 10 m5 5"},
            {"white space", L" \t\r\n "},
            {"empty", L""},
            {"garbage", L"hello, world"},
            {"a bare M", L"M"},
            {"a line before any move", L"L10 10"},
            {"flags not 0 or 1", L"M0 0 A10 10 0 2 7 20 20"},
            {"beyond 1e100", L"M0 0 L1.1e100 0"},
            {"1e999", L"M0 0 L1e999 0"},
            {"1e-400", L"M0 0 L1e-400 5"},
            {"NaN and inf words", L"M0 0 LNaN inf"},
            {"a NUL inside", std::wstring(L"M0 0 L10 10\0L50 50", 18)},
            {"a lone high surrogate", L"M0 0 L\xD800 10"},
            {"a lone low surrogate", L"M0 0 L10 10\xDC00"},
            {"a surrogate pair", L"M0 0 L10 10 \xD83D\xDE00"},
            {"Arabic-Indic digits", L"M0 0 L\x0661\x0660 10"},
            {"fullwidth letters", L"\xFF2D"
                                  L"0 0 \xFF2C"
                                  L"10 10"},
            {"no-break space", L"M0 0\x00A0L10 10"},
            {"U+FFFF", L"M0 0 L10 10\xFFFF"},
        };
        // Six hundred nines make a number of about 1e600, beyond what a double can hold as well as
        // beyond the coordinate limit.
        v.push_back({"a 600-digit number", L"M" + std::wstring(600, L'9') + L" 0 L0 0"});
        // The value is 1e-1001, far below the smallest double, and its only digit other than zero
        // comes after a thousand others.
        v.push_back({"1000 zeros after the point", L"M0." + std::wstring(1000, L'0') + L"1 0 L5 5"});
        std::wstring lines = L"M0 0";
        // Each pair of lines moves by (1.5, 1.5), so the 4000 lines end at (3000, 3000).
        for (int i = 0; i < 4000; ++i)
            lines += (i % 2) ? L" l1 0.5" : L" l0.5 1";
        v.push_back({"4000 relative lines", lines});
        std::wstring arcs = L"M0 0";
        // The chord of 10 is twice the radius of 5, so each arc is a half circle, and the row of
        // them ends at x = 15000.
        for (int i = 0; i < 1500; ++i)
            arcs += L" a5 5 0 1 1 10 0";
        v.push_back({"1500 arcs", arcs});
        std::wstring bad = lines;
        // The text has 4 + 4000 * 7 = 28004 units, so the '#' lands at 14002, inside the number
        // 0.5. The parser has built some two thousand lines by then and has to give them all up.
        bad[bad.size() / 2] = L'#';
        v.push_back({"4000 lines with a '#' in the middle", bad});
        return v;
    }();
    return t;
}

// The first unit beyond ASCII in data[0, length): a syntax error at its offset or before.
INT32 FirstBeyondAscii(const std::wstring& data, size_t length)
{
    // A length one past the end is allowed: index size() of a const string reads the terminating
    // zero, which counts as ASCII.
    for (size_t i = 0; i < length; ++i)
        if (data[i] >= 0x80)
            return static_cast<INT32>(i);
    return -1;
}

void PathFromSvg(Rng& rng, World& world, int slot, uint64_t index, Journal& journal)
{
    const sLabelledText& svg = rng.Pick(SvgData());
    const INT32 size = static_cast<INT32>(svg.text.size());
    // Repeated entries make ordinary lengths more likely. Half the size may cut a command or a
    // number in two, and size + 1 is still within the buffer, because c_str() ends in a zero. -2
    // and INT_MIN must be refused before anything is read.
    const std::vector<INT32> lens = {-1, -1, size, size, size / 2, 0, 1, -2, INT_MIN, size + 1}; // +1: the zero
    const INT32 len = rng.Pick(lens);
    const bool nullData = rng.Percent(4), nullOut = rng.Percent(6), nullOffset = rng.Percent(20);
    journal.Call(index, Format("RunewayPathFromSvg(%s, len %d, %s, %s) into path slot %d",
                               nullData ? "null" : svg.label.c_str(), len, nullOut ? "null" : "&path",
                               nullOffset ? "null" : "&offset", slot));
    sGuarded<RW_PATH*> out;
    sGuarded<INT32> offset;
    const INT32 r = RunewayPathFromSvg(nullData ? nullptr : svg.text.c_str(), len, nullOut ? nullptr : &out.value,
                                       nullOffset ? nullptr : &offset.value);
    // Null data is refused here even with length 0, unlike the null text of RunewayLayoutCreate,
    // which length 0 makes acceptable.
    if (nullData || nullOut || len < -1) {
        Expect(r, RW_RESULT_INVALID_ARG, journal);
    } else if (ExpectOneOf(r, {RW_RESULT_OK, RW_RESULT_SYNTAX, RW_RESULT_OUT_OF_RANGE, RW_RESULT_NO_MEMORY}, journal)) {
        // With -1 the data ends at its first zero, otherwise at the length given: the entry with a
        // NUL inside has 11 units the first way and 18 the second.
        const size_t length = len == -1 ? std::wcslen(svg.text.c_str()) : static_cast<size_t>(len);
        const INT32 beyond = FirstBeyondAscii(svg.text, length);
        if (r == RW_RESULT_OK && beyond >= 0)
            journal.Bad(Format("made a path of data with a unit beyond ASCII at %d", beyond));
        // Both failures must give an offset from 0 up to and including the length, since data that
        // stops too early fails at its end. The bare M, one unit long, may thus report 0 or 1.
        if ((r == RW_RESULT_SYNTAX || r == RW_RESULT_OUT_OF_RANGE) && !nullOffset) {
            // A syntax error may come earlier than the first unit beyond ASCII but not later: in
            // the no-break space entry that unit is at 4, so 5 would be wrong. An out-of-range
            // answer is held only to the length.
            if (offset.Untouched() || offset.value < 0 || static_cast<size_t>(offset.value) > length)
                journal.Bad(Format("answered %d with the error offset %d, data of %zu units", r, offset.value, length));
            else if (r == RW_RESULT_SYNTAX && beyond >= 0 && offset.value > beyond)
                journal.Bad(
                    Format("put the syntax error at %d, after the unit beyond ASCII at %d", offset.value, beyond));
        }
    }
    // Success and the other failures must leave the offset alone. When null was passed for it, the
    // pattern is still there and the check passes of itself.
    if (r != RW_RESULT_SYNTAX && r != RW_RESULT_OUT_OF_RANGE)
        ExpectUntouched(offset.Untouched(), r, "the error offset", journal);
    KeepPath(world, slot, r, out, "SVG " + svg.label, journal);
}

void PathFromKnots(Rng& rng, World& world, int slot, uint64_t index, Journal& journal)
{
    static const std::vector<INT32> counts = {0, 1, 2, 3, 4, 5, 40, -1, INT_MIN};
    const INT32 count = rng.Pick(counts);
    const INT32 order = rng.Pick(PolyOrders());
    // All 40 knots are filled whatever the count, so the largest count drawn stays within the
    // array and the number of random draws does not depend on the count.
    std::vector<RW_KNOT> knots(40);
    const int shape = rng.Below(4);
    for (int i = 0; i < 40; ++i) {
        switch (shape) {
        case 0: knots[i] = {rng.Below(160), rng.Below(120)}; break;
        case 1: knots[i] = {Int(rng, 40), Int(rng, 40)}; break;
        case 2: knots[i] = {50, 60}; break;
        // Neighbouring knots may be as far apart as 32-bit integers allow: from knot 0 at
        // (INT_MIN, INT_MAX) to knot 1 at (INT_MAX, INT_MIN) each difference is 4294967295 in
        // size, too large for an INT32.
        default: knots[i] = {i % 2 ? INT_MAX : INT_MIN, i % 3 ? INT_MIN : INT_MAX};
        }
    }
    static const char* const shapes[] = {"ordinary", "hostile", "coincident", "extremes"};
    const bool nullKnots = rng.Percent(6), nullOut = rng.Percent(6);
    journal.Call(index, Format("RunewayPathFromKnots(%d, %s, polyOrder %d, %s) into path slot %d", count,
                               nullKnots ? "null" : shapes[shape], order, nullOut ? "null" : "&path", slot));
    sGuarded<RW_PATH*> out;
    const INT32 r =
        RunewayPathFromKnots(count, nullKnots ? nullptr : knots.data(), order, nullOut ? nullptr : &out.value);
    // A polyline needs two knots and order 3 needs three, so a count of 2 passes with order 1 and
    // is refused with order 3. Coordinates are never a reason for refusal, not even the extremes.
    const bool refused =
        count < 0 || nullKnots || nullOut || (order != 1 && order != 3) || count < (order == 1 ? 2 : 3);
    if (refused)
        Expect(r, RW_RESULT_INVALID_ARG, journal);
    else
        ExpectOneOf(r, {RW_RESULT_OK, RW_RESULT_NO_MEMORY}, journal);
    KeepPath(world, slot, r, out, Format("knots %d %s order %d", count, shapes[shape], order), journal);
}

// The number of points in dc's path, -1 when it has none to give.
int DcPathPoints(HDC dc)
{
    // With a size of 0 GetPath copies nothing and returns the number of points; it fails with -1
    // while the bracket is still open or when the DC has no path.
    return GetPath(dc, nullptr, nullptr, 0);
}

void PathFromDc(Rng& rng, World& world, int slot, uint64_t index, Journal& journal)
{
    const sTarget& target = rng.Pick(world.Targets());
    static const char* const brackets[] = {"no bracket", "an open bracket", "an empty bracket", "a line", "figures"};
    const int bracket = rng.Below(5);
    const bool hostileCoords = rng.Percent(25);
    // Replaces the ordinary value by a hostile one for the whole call or not at all, so the check
    // of the line's bounds below can rely on the ordinary range.
    auto c = [&](int ordinary) { return hostileCoords ? Int(rng, 60) : ordinary; };
    const POINT a = {c(10 + rng.Below(100)), c(10 + rng.Below(80))}, b = {c(rng.Below(150)), c(rng.Below(110))};
    const bool nullOut = rng.Percent(6);
    journal.Call(index, Format("RunewayPathFromDC(%s with %s, (%ld,%ld)-(%ld,%ld), %s) into path slot %d", target.name,
                               brackets[bracket], a.x, a.y, b.x, b.y, nullOut ? "null" : "&path", slot));
    HDC dc = target.dc;
    // Only a real DC is prepared. AbortPath first drops any path or open bracket left on the DC,
    // so that the case drawn here decides what the library finds.
    if (target.selectsFonts) {
        AbortPath(dc);
        if (bracket > 0) {
            BeginPath(dc);
            // Cases 1, 3 and 4 draw the line. Case 1 then leaves the bracket open, so its line
            // must not be handed out; case 2 closes a bracket with nothing in it.
            if (bracket != 2) {
                MoveToEx(dc, a.x, a.y, nullptr);
                LineTo(dc, b.x, b.y);
            }
            if (bracket == 4) {
                const POINT curve[3] = {{b.x + 20, b.y}, {b.x, b.y + 30}, {a.x, a.y}};
                PolyBezierTo(dc, curve, 3);
                Ellipse(dc, a.x, a.y, a.x + 40, a.y + 25);
            }
            if (bracket != 1)
                EndPath(dc);
        }
    }
    // Counted before the call, to tell afterwards whether the DC's path was used up or altered. -1
    // also stands for handles that were not prepared.
    const int pointsBefore = target.selectsFonts ? DcPathPoints(dc) : -1;
    sGuarded<RW_PATH*> out;
    const INT32 r = RunewayPathFromDC(dc, nullOut ? nullptr : &out.value);
    // A null handle or out-pointer decides first. A handle that is no DC, no bracket, an open one
    // and an empty one all answer RW_RESULT_EMPTY_PATH; only the two closed brackets with figures
    // can give a path.
    if (!dc || nullOut)
        Expect(r, RW_RESULT_INVALID_ARG, journal);
    else if (!target.selectsFonts || bracket < 3)
        Expect(r, RW_RESULT_EMPTY_PATH, journal);
    else if (ExpectOneOf(r, {RW_RESULT_OK, RW_RESULT_EMPTY_PATH, RW_RESULT_NO_MEMORY, RW_RESULT_PLATFORM_FAILED},
                         journal) &&
             pointsBefore > 0 && r == RW_RESULT_EMPTY_PATH)
        journal.Bad(Format("answered %d for a closed bracket of %d points", r, pointsBefore));
    // Reading must leave the DC's path in place: GetPath has to give the same number of points as
    // before, or -1 again where there was no closed path.
    if (target.selectsFonts) {
        if (DcPathPoints(dc) != pointsBefore)
            journal.Bad(Format("changed the DC's path: %d points before, %d after", pointsBefore, DcPathPoints(dc)));
        AbortPath(dc); // the drawing calls after this one draw again
    }
    // A line alone comes back in logical units: its bounds are its two ends.
    if (r == RW_RESULT_OK && out.value && bracket == 3 && !hostileCoords) {
        // A line from (50,40) to (20,90) must give the box 20,40-50,90. One unit of slack on each
        // side allows for rounding, as GDI keeps the path's points in device units.
        RW_BOUNDS box = {};
        const INT32 br = RunewayPathBounds(out.value, &box);
        const double left = std::min(a.x, b.x), right = std::max(a.x, b.x), top = std::min(a.y, b.y),
                     bottom = std::max(a.y, b.y);
        if (br == RW_RESULT_OK && (std::fabs(box.left - left) > 1 || std::fabs(box.right - right) > 1 ||
                                   std::fabs(box.top - top) > 1 || std::fabs(box.bottom - bottom) > 1))
            journal.Bad(Format("the line's path spans %s,%s-%s,%s, drawn from %ld,%ld to %ld,%ld",
                               Real(box.left).c_str(), Real(box.top).c_str(), Real(box.right).c_str(),
                               Real(box.bottom).c_str(), a.x, a.y, b.x, b.y));
    }
    KeepPath(world, slot, r, out, Format("from %s", target.name), journal);
}

// One segment, close or tolerance on a slot's path (or on null).
void PathEdit(Rng& rng, World& world, int slot, uint64_t index, Journal& journal)
{
    // Null now and then, though the slot does hold a path; the arguments are drawn all the same,
    // so that null meets bad values too.
    RW_PATH* path = rng.Percent(5) ? nullptr : world.PathSlot(slot).path;
    // Separate declarators are evaluated from left to right, so a seed gives each name the same
    // value on every run. For an arc x1 and y1 serve as its radii.
    const double x1 = Coord(rng), y1 = Coord(rng), x2 = Coord(rng), y2 = Coord(rng), x = Coord(rng), y = Coord(rng);
    const double rotation = rng.Percent(30) ? rng.Pick(HostileDoubles()) : rng.Below(360);
    // Any finite value above zero is accepted, from 1e-300 to DBL_MAX; both zeros, -1.0, NaN and
    // infinity are refused.
    static const std::vector<double> tolerances = {0.05,
                                                   0.5,
                                                   1e-3,
                                                   1e-300,
                                                   1e300,
                                                   DBL_MAX,
                                                   0.0,
                                                   -0.0,
                                                   -1.0,
                                                   1e-9,
                                                   100.0,
                                                   std::numeric_limits<double>::quiet_NaN(),
                                                   std::numeric_limits<double>::infinity()};
    const double tolerance = rng.Pick(tolerances);
    const INT32 large = rng.Pick(HostileInts()), sweep = rng.Pick(HostileInts());
    const int op = rng.Below(100);
    // The branches below set expected, drawing and what before they use call, which reads all
    // three by reference. RW_RESULT_OK here means that the arguments give no ground for refusal,
    // not that the call must succeed.
    INT32 expected = RW_RESULT_OK;
    bool drawing = true; // needs a current point
    std::string what;
    INT32 r = 0;
    // Journals, makes and checks one edit. The journal line comes before the queries of StateOf as
    // well, so if one of those ended the process, this edit would still be the call named.
    auto call = [&](auto&& make) {
        journal.Call(
            index, what + Format(" on path slot %d (%s)", slot, path ? world.PathSlot(slot).how.c_str() : "null path"));
        if (!path) {
            // A null path outranks every other ground: with NaN coordinates the answer is still
            // RW_RESULT_INVALID_ARG.
            Expect(make(), RW_RESULT_INVALID_ARG, journal);
            return;
        }
        // A refused edit leaves the path as it was.
        const bool refused = expected != RW_RESULT_OK;
        sPathState before = {};
        if (refused)
            before = StateOf(path);
        r = make();
        // Bad arguments are reported ahead of a missing current point: a line to 1e101 on an empty
        // path answers RW_RESULT_OUT_OF_RANGE, not RW_RESULT_NO_CURRENT_POINT.
        if (expected != RW_RESULT_OK)
            Expect(r, expected, journal);
        else if (drawing)
            ExpectOneOf(r, {RW_RESULT_OK, RW_RESULT_NO_CURRENT_POINT, RW_RESULT_NO_MEMORY}, journal);
        else
            ExpectOneOf(r, {RW_RESULT_OK, RW_RESULT_NO_MEMORY}, journal);
        if (refused && !(StateOf(path) == before))
            journal.Bad(Format("answered %d and changed the path", r));
    };
    // Out of 100 edits about 20 are moves, 25 lines, 10 quadratic and 10 cubic curves, 12 arcs, 8
    // closes and 15 tolerances. Moving and setting a tolerance need no current point, so they
    // clear drawing.
    if (op < 20) {
        drawing = false;
        expected = CoordinateResult({x, y});
        what = Format("RunewayPathMoveTo(%s, %s)", Real(x).c_str(), Real(y).c_str());
        call([&] { return RunewayPathMoveTo(path, x, y); });
    } else if (op < 45) {
        expected = CoordinateResult({x, y});
        what = Format("RunewayPathLineTo(%s, %s)", Real(x).c_str(), Real(y).c_str());
        call([&] { return RunewayPathLineTo(path, x, y); });
    } else if (op < 55) {
        expected = CoordinateResult({x1, y1, x, y});
        what = Format("RunewayPathQuadTo(%s, %s, %s, %s)", Real(x1).c_str(), Real(y1).c_str(), Real(x).c_str(),
                      Real(y).c_str());
        call([&] { return RunewayPathQuadTo(path, x1, y1, x, y); });
    } else if (op < 65) {
        expected = CoordinateResult({x1, y1, x2, y2, x, y});
        what = Format("RunewayPathCubicTo(%s, %s, %s, %s, %s, %s)", Real(x1).c_str(), Real(y1).c_str(),
                      Real(x2).c_str(), Real(y2).c_str(), Real(x).c_str(), Real(y).c_str());
        call([&] { return RunewayPathCubicTo(path, x1, y1, x2, y2, x, y); });
    } else if (op < 77) {
        // The rotation must be finite but has no upper limit, so 1e300 degrees passes; radii and
        // end point are held to the coordinate limit. The two flags may be any integers and are
        // never a ground for refusal.
        expected = Finite({rotation}) ? CoordinateResult({x1, y1, x, y}) : RW_RESULT_NOT_FINITE;
        what = Format("RunewayPathArcTo(rx %s, ry %s, rotation %s, large %d, sweep %d, %s, %s)", Real(x1).c_str(),
                      Real(y1).c_str(), Real(rotation).c_str(), large, sweep, Real(x).c_str(), Real(y).c_str());
        call([&] { return RunewayPathArcTo(path, x1, y1, rotation, large, sweep, x, y); });
    } else if (op < 85) {
        // Closing has no arguments to refuse, but it keeps drawing set: on a path without a
        // current point it may answer RW_RESULT_NO_CURRENT_POINT.
        what = "RunewayPathClose()";
        call([&] { return RunewayPathClose(path); });
    } else {
        drawing = false;
        // Finiteness is asked first, so infinity is not taken for a large tolerance. -0.0 is not
        // greater than 0.0 and falls under the invalid arguments.
        expected = !std::isfinite(tolerance) ? RW_RESULT_NOT_FINITE
                   : tolerance > 0.0         ? RW_RESULT_OK
                                             : RW_RESULT_INVALID_ARG;
        what = "RunewayPathSetTolerance(" + Real(tolerance) + ")";
        call([&] { return RunewayPathSetTolerance(path, tolerance); });
        // The test for null is needed because call leaves r at its initial 0 then, which reads as
        // success. The tolerance joins the slot's description, so later journal lines show with
        // which one the path was used.
        if (r == RW_RESULT_OK && path)
            world.PathSlot(slot).how += ", tolerance " + Real(tolerance);
    }
}

// A query of a slot's path with its out-pointer null now and then.
void PathQuery(Rng& rng, World& world, int slot, uint64_t index, Journal& journal)
{
    RW_PATH* path = rng.Percent(5) ? nullptr : world.PathSlot(slot).path;
    const bool nullOut = rng.Percent(10);
    // Ordinary distances run from -20 to 379, so that points before the start and past the end of
    // a path are asked for as well.
    const double distance = rng.Percent(50) ? rng.Pick(HostileDoubles()) : rng.Below(400) - 20.0;
    const int op = rng.Below(4);
    static const char* const names[] = {"Length", "Bounds", "IsClosed", "SampleAt"};
    journal.Call(index, Format("RunewayPath%s(path slot %d (%s)%s, %s)", names[op], slot,
                               path ? world.PathSlot(slot).how.c_str() : "null path",
                               op == 3 ? (", " + Real(distance)).c_str() : "", nullOut ? "null" : "&out"));
    // One guarded value for each query; only the one for the chosen operation is passed, and its
    // state is noted in untouched straight after the call.
    sGuarded<double> length;
    sGuarded<RW_BOUNDS> bounds;
    sGuarded<INT32> closed;
    sGuarded<RW_PATH_SAMPLE> sample;
    INT32 r = 0;
    bool untouched = true;
    switch (op) {
    case 0:
        r = RunewayPathLength(path, nullOut ? nullptr : &length.value);
        untouched = length.Untouched();
        if (r == RW_RESULT_OK && !(std::isfinite(length.value) && length.value >= 0))
            journal.Bad("the length is " + Real(length.value));
        break;
    case 1: {
        r = RunewayPathBounds(path, nullOut ? nullptr : &bounds.value);
        untouched = bounds.Untouched();
        const RW_BOUNDS& b = bounds.value;
        // Left may equal right and top may equal bottom, as for a single straight line along an
        // axis.
        if (r == RW_RESULT_OK &&
            !(Finite({b.left, b.top, b.right, b.bottom}) && b.left <= b.right && b.top <= b.bottom))
            journal.Bad(Format("the bounds are %s,%s-%s,%s", Real(b.left).c_str(), Real(b.top).c_str(),
                               Real(b.right).c_str(), Real(b.bottom).c_str()));
        break;
    }
    case 2:
        r = RunewayPathIsClosed(path, nullOut ? nullptr : &closed.value);
        untouched = closed.Untouched();
        if (r == RW_RESULT_OK && closed.value != 0 && closed.value != 1)
            journal.Bad(Format("closed is %d", closed.value));
        break;
    default: {
        r = RunewayPathSampleAt(path, distance, nullOut ? nullptr : &sample.value);
        untouched = sample.Untouched();
        const RW_PATH_SAMPLE& s = sample.value;
        // The normal must be the tangent turned by a right angle, (ty, -tx), and exactly so,
        // without a tolerance: the tangent (1, 0) has the normal (0, -1).
        if (r == RW_RESULT_OK &&
            !(Finite({s.x, s.y, s.angle, s.tx, s.ty, s.nx, s.ny}) && s.nx == s.ty && s.ny == -s.tx))
            journal.Bad(Format("the sample is %s,%s angle %s t %s,%s n %s,%s", Real(s.x).c_str(), Real(s.y).c_str(),
                               Real(s.angle).c_str(), Real(s.tx).c_str(), Real(s.ty).c_str(), Real(s.nx).c_str(),
                               Real(s.ny).c_str()));
    }
    }
    // Null arguments come before a distance that is not finite; the distance matters to SampleAt
    // alone.
    if (!path || nullOut)
        Expect(r, RW_RESULT_INVALID_ARG, journal);
    else if (op == 3 && !std::isfinite(distance))
        Expect(r, RW_RESULT_NOT_FINITE, journal);
    else
        ExpectOneOf(r, {RW_RESULT_OK, RW_RESULT_EMPTY_PATH, RW_RESULT_OUT_OF_RANGE, RW_RESULT_NO_MEMORY}, journal);
    if (r != RW_RESULT_OK)
        ExpectUntouched(untouched, r, "the out-value", journal);
}

// ---- layouts ----

const std::vector<sLabelledText>& LayoutTexts()
{
    // Built once, like SvgData. It mixes broken surrogates, right-to-left scripts, combining marks
    // and control characters, because the layout must divide any UTF-16 into clusters without
    // refusing it.
    static const std::vector<sLabelledText> t = [] {
        // The text with a NUL gives its length of 5, so that the two letters after the zero belong
        // to it. The combining marks are split into two literals, or the letter a would be read as
        // one more hex digit of the escape before it.
        std::vector<sLabelledText> v = {
            {"empty", L""},
            {"\"a\"", L"a"},
            {"\"Hello path\"", L"Hello path"},
            {"a NUL inside", std::wstring(L"ab\0cd", 5)},
            {"a lone high surrogate", L"x\xD800y"},
            {"a lone low surrogate", L"x\xDC00y"},
            {"a high surrogate last", L"xy\xD83D"},
            {"a surrogate pair", L"a\xD83D\xDE00z"},
            {"a reversed pair", L"a\xDE00\xD83Dz"},
            {"Arabic", L"\x0645\x0631\x062D\x0628\x0627"},
            {"Hebrew and Latin", L"abc \x05E9\x05DC\x05D5\x05DD"
                                 L" def"},
            {"CJK", L"\x4E2D\x6587\x5B57"},
            {"combining marks", L"e\x0301\x0301\x0301"
                                L"a\x0308"},
            {"ZWJ, BOM, U+FFFF", L"a\x200D\xFEFF\xFFFF\xFFFE"},
            {"controls", L"\x0001\x0009\x000A\x007F\x0085"},
        };
        std::wstring everyClass;
        // Steps of 163 run from 1 up to 399 * 163 + 1 = 65038, so no unit is zero and the text has
        // 400 units for wcslen too. The steps also pass through the surrogate range.
        for (int i = 0; i < 400; ++i)
            everyClass.push_back(static_cast<wchar_t>((i * 163 + 1) & 0xFFFF));
        v.push_back({"400 units across the code space", everyClass});
        v.push_back({"2000 x 'W'", std::wstring(2000, L'W')});
        return v;
    }();
    return t;
}

struct sOptions {
    RW_LAYOUT_OPTIONS o = {};
    // Set when the caller is to pass a null pointer instead of o; o then stays zeroed and is not
    // looked at by OptionsResult.
    bool null = false;
    std::string label;
};

sOptions Options(Rng& rng)
{
    sOptions s;
    if (rng.Percent(30)) {
        s.null = true;
        s.label = "null options";
        return s;
    }
    // The size must match exactly, so a structure 8 bytes shorter or longer is refused like 0 and
    // UINT_MAX.
    static const std::vector<UINT32> sizes = {0, sizeof(RW_LAYOUT_OPTIONS) - 8, sizeof(RW_LAYOUT_OPTIONS) + 8,
                                              UINT_MAX};
    RW_LAYOUT_OPTIONS& o = s.o;
    // Half the structures are good throughout, the rest hostile here and there.
    const int hostile = rng.Percent(50) ? 0 : 25;
    o.size = rng.Percent(hostile / 2) ? rng.Pick(sizes) : sizeof(RW_LAYOUT_OPTIONS);
    auto e = [&](int values) { return rng.Percent(hostile / 2) ? Enum(rng) : rng.Below(values); };
    o.textAlign = e(3);
    o.charAlign = e(4);
    o.orientation = e(2);
    o.direction = e(3);
    o.startOffset = rng.Percent(hostile) ? rng.Pick(HostileDoubles()) : rng.Below(100);
    o.rotation = rng.Percent(hostile) ? rng.Pick(HostileDoubles()) : rng.Below(360);
    o.letterSpacing = rng.Percent(hostile) ? rng.Pick(HostileDoubles()) : rng.Below(5);
    o.fit = e(4);
    o.fitLength = rng.Percent(hostile) ? rng.Pick(HostileDoubles()) : rng.Below(600);
    s.label =
        Format("options{size %u, start %s, align %d, line %d, orientation %d, rotation %s, spacing %s, dir %d, "
               "fit %d, fitLength %s}",
               o.size, Real(o.startOffset).c_str(), o.textAlign, o.charAlign, o.orientation, Real(o.rotation).c_str(),
               Real(o.letterSpacing).c_str(), o.direction, o.fit, Real(o.fitLength).c_str());
    // Now and then a bend limit, the range it may move the label within hostile too.
    if (rng.Percent(20)) {
        // The limit is 1 to 90 degrees within a range from -99..0 to 0..1999. Without this branch
        // the three fields stay 0, and LayoutCreate takes a limit of 0 to mean none.
        o.bendLimit = rng.Percent(hostile) ? rng.Pick(HostileDoubles()) : 1 + rng.Below(90);
        o.rangeStart = rng.Percent(hostile) ? rng.Pick(HostileDoubles()) : -rng.Below(100);
        o.rangeEnd = rng.Percent(hostile) ? rng.Pick(HostileDoubles()) : rng.Below(2000);
        s.label += Format(" bend limit %s in [%s, %s]", Real(o.bendLimit).c_str(), Real(o.rangeStart).c_str(),
                          Real(o.rangeEnd).c_str());
    }
    return s;
}

// The result the options decide, RW_RESULT_OK when they pass.
INT32 OptionsResult(const sOptions& s)
{
    if (s.null)
        return RW_RESULT_OK;
    // Three grounds in order. A bad size, enumeration, fit length or bend field is an invalid
    // argument, even if it is bad by being NaN; then rotation, start offset and letter spacing
    // must be finite; the coordinate limit comes last. So a NaN fit length answers
    // RW_RESULT_INVALID_ARG, a NaN start offset RW_RESULT_NOT_FINITE and a fit length of 1e101
    // RW_RESULT_OUT_OF_RANGE.
    const RW_LAYOUT_OPTIONS& o = s.o;
    if (o.size != sizeof(RW_LAYOUT_OPTIONS) || o.textAlign < 0 || o.textAlign > 2 || o.charAlign < 0 ||
        o.charAlign > 3 || o.orientation < 0 || o.orientation > 1 || o.direction < 0 || o.direction > 2 || o.fit < 0 ||
        o.fit > 3 || !std::isfinite(o.fitLength) || o.fitLength < 0 ||
        !Finite({o.bendLimit, o.rangeStart, o.rangeEnd}) || o.bendLimit < 0 || o.bendLimit > 180)
        return RW_RESULT_INVALID_ARG;
    if (!Finite({o.rotation, o.startOffset, o.letterSpacing}))
        return RW_RESULT_NOT_FINITE;
    return InRange({o.startOffset, o.letterSpacing, o.fitLength}) ? RW_RESULT_OK : RW_RESULT_OUT_OF_RANGE;
}

// A target that is a DC most of the time, so that most layouts get made.
const sTarget& LayoutTarget(Rng& rng, World& world)
{
    // The result refers into the World's own list, and LayoutCreate keeps its address in the
    // layout slot, so the targets must stay where they are for as long as layouts exist.
    const std::vector<sTarget>& all = world.Targets();
    if (rng.Percent(25))
        return rng.Pick(all);
    std::vector<const sTarget*> dcs;
    for (const sTarget& t : all)
        if (t.selectsFonts)
            dcs.push_back(&t);
    return *rng.Pick(dcs);
}

void LayoutCreate(Rng& rng, World& world, int slot, uint64_t index, Journal& journal)
{
    const sTarget& target = LayoutTarget(rng, world);
    const char* font = world.SelectFont(target, index, rng.Below(2));
    // Starts at a random slot and steps round to the first that holds a path. ShapeCall comes here
    // only when its own slot has one, so the search finds a path within one round.
    int pathSlot = rng.Below(World::ShapeSlots);
    for (int k = 0; k < World::ShapeSlots && !world.PathSlot(pathSlot).path; ++k)
        pathSlot = (pathSlot + 1) % World::ShapeSlots;
    RW_PATH* path = rng.Percent(5) ? nullptr : world.PathSlot(pathSlot).path;
    const bool nullText = rng.Percent(5);
    const sLabelledText& text = rng.Pick(LayoutTexts());
    const INT32 size = static_cast<INT32>(text.text.size());
    // Half the size can cut a surrogate pair: of the four units of the text with a pair, the first
    // two are the a and a lone high surrogate.
    const std::vector<INT32> lens = {-1, -1, -1, size, size, size, size / 2, 0, 1, -2, INT_MIN};
    const INT32 len = rng.Pick(lens);
    const sOptions options = Options(rng);
    const bool nullOut = rng.Percent(5);
    journal.Call(index, Format("RunewayLayoutCreate(%s [%s], path slot %d (%s), %s, len %d, %s, %s) into layout "
                               "slot %d",
                               target.name, font, pathSlot, path ? world.PathSlot(pathSlot).how.c_str() : "null path",
                               nullText ? "null" : text.label.c_str(), len, options.label.c_str(),
                               nullOut ? "null" : "&layout", slot));
    sGuarded<RW_LAYOUT*> out;
    // The layout is made with whatever font SelectFont left in the DC, so the font has to be
    // selected before this call.
    const INT32 r = RunewayLayoutCreate(target.dc, path, nullText ? nullptr : text.text.c_str(), len,
                                        options.null ? nullptr : &options.o, nullOut ? nullptr : &out.value);
    // Worked out from the options alone. It counts only once the pointers and the length have
    // passed, and it comes before the kind of handle: a bad alignment on a handle that is no DC
    // answers for the alignment.
    const INT32 byOptions = OptionsResult(options);
    if (!target.dc || !path || nullOut || len < -1 || (nullText && len != 0))
        Expect(r, RW_RESULT_INVALID_ARG, journal);
    else if (byOptions != RW_RESULT_OK)
        Expect(r, byOptions, journal);
    else if (!target.selectsFonts)
        ExpectOneOf(r, {RW_RESULT_PLATFORM_FAILED, RW_RESULT_EMPTY_PATH, RW_RESULT_OUT_OF_RANGE, RW_RESULT_NO_MEMORY},
                    journal);
    else
        // A label beyond its bend limit may find no place (RW_RESULT_OK stands in for it without a limit).
        ExpectOneOf(r,
                    {RW_RESULT_OK, RW_RESULT_EMPTY_PATH, RW_RESULT_OUT_OF_RANGE, RW_RESULT_NO_MEMORY,
                     RW_RESULT_PLATFORM_FAILED,
                     !options.null && options.o.bendLimit > 0 ? RW_RESULT_BEND_LIMIT : RW_RESULT_OK},
                    journal);
    // The slot keeps its former layout after a failure, and later queries and drawings go on with
    // that one.
    if (r != RW_RESULT_OK) {
        ExpectUntouched(out.Untouched(), r, "the layout", journal);
        return;
    }
    if (!out.value) {
        journal.Bad("answered 0 with a null layout");
        return;
    }
    journal.CountLayoutMade();
    // A cluster holds at least one unit of the text.
    const size_t units = nullText ? 0 : len == -1 ? std::wcslen(text.text.c_str()) : static_cast<size_t>(len);
    // Starts at -1, so that a count the call did not write is caught as well. A text of no units
    // must give 0 clusters, and one of 5 units at most 5.
    INT32 count = -1;
    if (RunewayLayoutClusterCount(out.value, &count) != RW_RESULT_OK || count < 0 || static_cast<size_t>(count) > units)
        journal.Bad(Format("a layout of %zu units has %d clusters", units, count));
    sLayoutSlot& s = world.LayoutSlot(slot);
    // The slot owns the layout from here on, and the one it held is released first.
    RunewayLayoutFree(s.layout);
    s.layout = out.value;
    // Kept for ExpectedOnDc, which compares the mapping of this target with that of the one drawn
    // on.
    s.madeOn = &target;
    s.how = Format("%s on %s [%s], len %d", nullText ? "null" : text.label.c_str(), target.name, font, len);
}

// The two-call pattern at a hostile capacity: the count needed always
// written, the array whole or not at all, nothing beyond the count.
template <class Item, class Call>
void TwoCall(Rng& rng, const RW_LAYOUT* layout, const char* what, Journal& journal, Call&& call,
             INT32* countOut = nullptr)
{
    // The library steps through the array in units of Item, so the guards must add no bytes
    // between the items.
    static_assert(sizeof(sGuarded<Item>) == sizeof(Item), "the guarded items are the caller's array");
    INT32 count = -1;
    // Asks for the size only. With capacity 0 the answer must be RW_RESULT_MORE_DATA when there
    // are items and RW_RESULT_OK when there are none; the count found is the measure for the
    // second call.
    const INT32 first = call(nullptr, 0, &count);
    if (!layout) {
        Expect(first, RW_RESULT_INVALID_ARG, journal);
        return;
    }
    if (!ExpectOneOf(first, {RW_RESULT_OK, RW_RESULT_MORE_DATA}, journal) || count < 0 ||
        (first == RW_RESULT_OK) != (count == 0)) {
        journal.Bad(Format("%s with capacity 0 answered %d and needed %d", what, first, count));
        return;
    }
    // Handed out only once the first call has passed its check; otherwise the caller's variable
    // keeps the value it came with.
    if (countOut)
        *countOut = count;
    // Exact, one short, roomy, tiny, negative and zero capacities. With a count of 0, one short is
    // -1 and must be refused as negative.
    const std::vector<INT32> capacities = {count, count, count - 1, count + 3, 1, -1, INT_MIN, 0};
    const INT32 capacity = rng.Pick(capacities);
    const bool nullArray = rng.Percent(8), nullNeeded = rng.Percent(8);
    // Two items more than the capacity passed, so that writing just past the end hits a guard and
    // is reported instead of damaging the heap. A negative capacity leaves just these two.
    const size_t slots = static_cast<size_t>(std::max(capacity, 0)) + 2;
    std::vector<sGuarded<Item>> items(slots);
    sGuarded<INT32> needed;
    const INT32 r = call(nullArray ? nullptr : &items[0].value, capacity, nullNeeded ? nullptr : &needed.value);
    // A null array is refused only with a capacity above 0; with 0 it is the plain question for
    // the count.
    if (nullNeeded || capacity < 0 || (nullArray && capacity > 0)) {
        Expect(r, RW_RESULT_INVALID_ARG, journal);
        ExpectUntouched(needed.Untouched(), r, "the count needed", journal);
    } else {
        // With 5 items, a capacity of 4 answers RW_RESULT_MORE_DATA and a capacity of 8
        // RW_RESULT_OK, and both must give 5 as the number needed.
        Expect(r, capacity < count ? RW_RESULT_MORE_DATA : RW_RESULT_OK, journal);
        if (needed.value != count)
            journal.Bad(Format("%s answered %d with %d needed, %d at first", what, r, needed.value, count));
    }
    // Continuing with 5 items: at capacity 8 there are 10 slots, and items 5 to 9 must still hold
    // the pattern; at capacity 4 nothing may be written, so all 6 slots are looked at.
    const size_t written = r == RW_RESULT_OK && !nullArray ? static_cast<size_t>(count) : 0;
    for (size_t i = written; i < slots; ++i)
        if (!items[i].Untouched()) {
            journal.Bad(
                Format("%s at capacity %d (count %d) answered %d and wrote item %zu", what, capacity, count, r, i));
            break;
        }
}

void LayoutQuery(Rng& rng, World& world, int slot, uint64_t index, Journal& journal)
{
    const RW_LAYOUT* layout = rng.Percent(5) ? nullptr : world.LayoutSlot(slot).layout;
    const int op = rng.Below(6);
    static const char* const names[] = {"ClusterCount", "Clusters", "Glyphs", "Width", "HitTest", "Bounds"};
    const bool nullOut = rng.Percent(8);
    const std::string on =
        Format("layout slot %d (%s)", slot, layout ? world.LayoutSlot(slot).how.c_str() : "null layout");
    // The reference for the checks below: the number Clusters must need, and the limit for a
    // cluster index from HitTest.
    INT32 count = 0;
    if (layout)
        RunewayLayoutClusterCount(layout, &count);
    // Both operations fetch the glyphs, since the clusters refer to ranges of them and need the
    // glyph count for their own check.
    if (op == 1 || op == 2) {
        journal.Call(index, Format("RunewayLayout%s two-call on %s", names[op], on.c_str()));
        INT32 glyphCount = 0;
        TwoCall<WORD>(
            rng, layout, "Glyphs", journal,
            [&](WORD* g, INT32 c, INT32* n) { return RunewayLayoutGlyphs(layout, g, c, n); }, &glyphCount);
        if (op == 2)
            return;
        INT32 clusterCount = -1;
        TwoCall<RW_CLUSTER>(
            rng, layout, "Clusters", journal,
            [&](RW_CLUSTER* c, INT32 cap, INT32* n) { return RunewayLayoutClusters(layout, c, cap, n); },
            &clusterCount);
        // The count stays at -1 when the first call of TwoCall failed its check, so that case is
        // reported here too.
        if (layout && clusterCount != count)
            journal.Bad(Format("Clusters needs %d, ClusterCount says %d", clusterCount, count));
        if (!layout || count <= 0)
            return;
        std::vector<RW_CLUSTER> clusters(static_cast<size_t>(count));
        INT32 needed = 0;
        if (RunewayLayoutClusters(layout, clusters.data(), count, &needed) != RW_RESULT_OK)
            return;
        // Each cluster covers at least one unit of text, but may have no glyphs. Its glyphs must
        // lie within the layout's: with 10 glyphs, a start of 8 and a count of 3 would end at 11
        // and be wrong.
        for (const RW_CLUSTER& c : clusters)
            if (c.glyphStart < 0 || c.glyphCount < 0 || c.glyphStart + c.glyphCount > glyphCount || c.textLength < 1 ||
                (c.placed != 0 && c.placed != 1) || (c.rtl != 0 && c.rtl != 1) ||
                !Finite({c.origin.x, c.origin.y, c.angle, c.advance, c.distance})) {
                journal.Bad(Format("cluster text %d+%d glyphs %d+%d of %d, placed %d rtl %d, origin %s,%s angle %s",
                                   c.textStart, c.textLength, c.glyphStart, c.glyphCount, glyphCount, c.placed, c.rtl,
                                   Real(c.origin.x).c_str(), Real(c.origin.y).c_str(), Real(c.angle).c_str()));
                break;
            }
        return;
    }
    if (op == 4) {
        // At the centre of a placed cluster's cell, a cluster is hit.
        double x = rng.Percent(40) ? rng.Pick(HostileDoubles()) : rng.Below(200);
        double y = rng.Percent(40) ? rng.Pick(HostileDoubles()) : rng.Below(200);
        bool atCentre = false;
        if (layout && count > 0 && rng.Percent(40)) {
            std::vector<RW_CLUSTER> clusters(static_cast<size_t>(count));
            INT32 needed = 0;
            // Only a reference into the array; it is read after RunewayLayoutClusters has filled
            // the array and answered RW_RESULT_OK.
            const RW_CLUSTER& c = clusters[static_cast<size_t>(rng.Below(count))];
            if (RunewayLayoutClusters(layout, clusters.data(), count, &needed) == RW_RESULT_OK && c.placed) {
                x = (c.cell[0].x + c.cell[1].x + c.cell[2].x + c.cell[3].x) / 4;
                y = (c.cell[0].y + c.cell[1].y + c.cell[2].y + c.cell[3].y) / 4;
                // Only a cell of some area surely holds its centre.
                double area = 0;
                // Going round the four corners, this sum gives twice the signed area: a cell of 10
                // by 20 gives 400 or -400, hence the absolute value and the halving below.
                for (int k = 0; k < 4; ++k)
                    area += c.cell[k].x * c.cell[(k + 1) % 4].y - c.cell[(k + 1) % 4].x * c.cell[k].y;
                atCentre = Finite({x, y}) && std::fabs(area) / 2 > 1.0;
            }
        }
        journal.Call(index, Format("RunewayLayoutHitTest(%s, %s, %s%s, %s)", on.c_str(), Real(x).c_str(),
                                   Real(y).c_str(), atCentre ? " (a cell's centre)" : "", nullOut ? "null" : "&out"));
        sGuarded<INT32> hit;
        const INT32 r = RunewayLayoutHitTest(layout, x, y, nullOut ? nullptr : &hit.value);
        // Coordinates here need only be finite; the limit of 1e100 does not apply, so a point at
        // 1e300 must answer RW_RESULT_OK.
        if (!layout || nullOut)
            Expect(r, RW_RESULT_INVALID_ARG, journal);
        else
            Expect(r, Finite({x, y}) ? RW_RESULT_OK : RW_RESULT_NOT_FINITE, journal);
        // On success -1 means that no cluster was hit and is right anywhere but at a cell's
        // centre. There any valid index will do, as cells may overlap.
        if (r != RW_RESULT_OK)
            ExpectUntouched(hit.Untouched(), r, "the cluster", journal);
        else if (hit.value < -1 || hit.value >= count || (atCentre && hit.value == -1))
            journal.Bad(Format("hit cluster %d of %d", hit.value, count));
        return;
    }
    journal.Call(index, Format("RunewayLayout%s(%s, %s)", names[op], on.c_str(), nullOut ? "null" : "&out"));
    sGuarded<INT32> countOut;
    sGuarded<double> width;
    sGuarded<RW_BOUNDS> bounds;
    INT32 r = 0;
    bool untouched = true;
    if (op == 0) {
        r = RunewayLayoutClusterCount(layout, nullOut ? nullptr : &countOut.value);
        untouched = countOut.Untouched();
    } else if (op == 3) {
        r = RunewayLayoutWidth(layout, nullOut ? nullptr : &width.value);
        untouched = width.Untouched();
        if (r == RW_RESULT_OK && !std::isfinite(width.value))
            journal.Bad("the width is " + Real(width.value));
    } else {
        r = RunewayLayoutBounds(layout, nullOut ? nullptr : &bounds.value);
        untouched = bounds.Untouched();
        const RW_BOUNDS& b = bounds.value;
        if (r == RW_RESULT_OK &&
            !(Finite({b.left, b.top, b.right, b.bottom}) && b.left <= b.right && b.top <= b.bottom))
            journal.Bad(Format("the bounds are %s,%s-%s,%s", Real(b.left).c_str(), Real(b.top).c_str(),
                               Real(b.right).c_str(), Real(b.bottom).c_str()));
    }
    // An existing layout has to answer these three queries every time, even when its text is
    // empty.
    Expect(r, !layout || nullOut ? RW_RESULT_INVALID_ARG : RW_RESULT_OK, journal);
    if (r != RW_RESULT_OK)
        ExpectUntouched(untouched, r, "the out-value", journal);
}

// Drawing or a region: refused on a handle that is no DC and on a mapping
// other than the layout's.
INT32 ExpectedOnDc(const sLayoutSlot& slot, const sTarget& target, double dx, double dy)
{
    // The grounds in the order expected: null handle, offsets, a handle that is no DC, then the
    // mapping. A NaN offset on a handle that is no DC thus answers RW_RESULT_NOT_FINITE.
    if (!target.dc)
        return RW_RESULT_INVALID_ARG;
    const INT32 offset = CoordinateResult({dx, dy});
    if (offset != RW_RESULT_OK)
        return offset;
    if (!target.selectsFonts)
        return RW_RESULT_DC_MISMATCH;
    // Mappings are told apart only as MM_TEXT or not, so two different scaled modes count as
    // matching. The slot must hold a layout, as madeOn is set together with it.
    const bool scaled = GetMapMode(target.dc) != MM_TEXT, madeScaled = GetMapMode(slot.madeOn->dc) != MM_TEXT;
    return scaled == madeScaled ? RW_RESULT_OK : RW_RESULT_DC_MISMATCH;
}

void LayoutDraw(Rng& rng, World& world, int slot, uint64_t index, Journal& journal)
{
    const sLayoutSlot& s = world.LayoutSlot(slot);
    const bool nullLayout = rng.Percent(4);
    const sTarget& target = LayoutTarget(rng, world);
    // Ordinary offsets run from -50 to 150. Taking 50 from 1e100 rounds back to 1e100, so the
    // values at the limit stay exactly there.
    const double dx = Coord(rng) - 50, dy = Coord(rng) - 50;
    // The color has no part in the expected result: whatever its high byte holds, the drawing must
    // not be refused for it.
    static const std::vector<COLORREF> colors = {CLR_INVALID, 0, 0xFF, 0xFFFFFF, 0x1000000, 0xFEFFFFFF};
    const COLORREF color = rng.Pick(colors);
    const bool region = rng.Percent(40);
    const INT32 flags = rng.Percent(80) ? rng.Below(2) : rng.Pick(HostileInts());
    const bool nullOut = rng.Percent(8);
    const std::string on = Format("layout slot %d (%s)", slot, nullLayout ? "null layout" : s.how.c_str());
    if (!region && rng.Percent(30)) {
        // A halo: as a drawing, its width refused after the offsets.
        const double width = rng.Percent(50) ? rng.Pick(HostileDoubles()) : rng.Below(12) * 0.5;
        journal.Call(index, Format("RunewayLayoutDrawHalo(%s, %s, %s, %s, width %s, color 0x%08lX)", on.c_str(),
                                   target.name, Real(dx).c_str(), Real(dy).c_str(), Real(width).c_str(),
                                   static_cast<unsigned long>(color)));
        const INT32 r = RunewayLayoutDrawHalo(nullLayout ? nullptr : s.layout, target.dc, dx, dy, width, color);
        INT32 want = nullLayout ? RW_RESULT_INVALID_ARG : ExpectedOnDc(s, target, dx, dy);
        // The width is judged after null arguments and offsets but before the kind of handle and
        // the mapping. A width of NaN on a handle that is no DC answers RW_RESULT_NOT_FINITE,
        // while an offset of 1e101 with a width of -1 stays RW_RESULT_OUT_OF_RANGE.
        if (want == RW_RESULT_OK || want == RW_RESULT_DC_MISMATCH) {
            if (!std::isfinite(width))
                want = RW_RESULT_NOT_FINITE;
            else if (!(width > 0.0))
                want = RW_RESULT_INVALID_ARG;
            else if (width > RW_HALO_MAX_WIDTH)
                want = RW_RESULT_OUT_OF_RANGE;
        }
        Expect(r, want, journal);
        // The parent test compares this count with the number of calls, so that a run in which
        // every drawing was refused does not pass.
        if (r == RW_RESULT_OK)
            journal.CountLayoutDrawn();
        return;
    }
    if (!region) {
        journal.Call(index, Format("RunewayLayoutDraw(%s, %s, %s, %s, color 0x%08lX)", on.c_str(), target.name,
                                   Real(dx).c_str(), Real(dy).c_str(), static_cast<unsigned long>(color)));
        const INT32 r = RunewayLayoutDraw(nullLayout ? nullptr : s.layout, target.dc, dx, dy, color);
        Expect(r, nullLayout ? RW_RESULT_INVALID_ARG : ExpectedOnDc(s, target, dx, dy), journal);
        if (r == RW_RESULT_OK)
            journal.CountLayoutDrawn();
        return;
    }
    journal.Call(index, Format("RunewayLayoutRegion(%s, %s, %s, %s, flags %d, %s)", on.c_str(), target.name,
                               Real(dx).c_str(), Real(dy).c_str(), flags, nullOut ? "null" : "&region"));
    sGuarded<HRGN> out;
    const INT32 r =
        RunewayLayoutRegion(nullLayout ? nullptr : s.layout, target.dc, dx, dy, flags, nullOut ? nullptr : &out.value);
    // Unknown flags and a null out-pointer outrank bad offsets, so with flags of 7 and a NaN
    // offset the answer is RW_RESULT_INVALID_ARG.
    const bool badArgs =
        nullLayout || !target.dc || nullOut || (flags != RW_REGION_CELLS && flags != RW_REGION_OUTLINES);
    Expect(r, badArgs ? RW_RESULT_INVALID_ARG : ExpectedOnDc(s, target, dx, dy), journal);
    if (r != RW_RESULT_OK) {
        ExpectUntouched(out.Untouched(), r, "the region", journal);
        return;
    }
    RECT box;
    // GetRgnBox fails on anything that is not a region. An empty region passes, since a label may
    // leave nothing to cover.
    if (GetRgnBox(out.value, &box) == ERROR) {
        journal.Bad("answered 0 without handing over a region");
        return;
    }
    // The region belongs to the caller. Left undeleted, each one would hold a GDI handle, and the
    // child's count of free slots after the run would report a leak.
    DeleteObject(out.value);
    journal.CountLayoutDrawn();
}

} // namespace

// The one way into this code. The order of the tests matters: a slot without a path gets one
// first, and a slot without a layout gets one before the layout operations, so those start from an
// object that exists. Layouts stay in their slots when the path they were laid on is replaced or
// freed, so they are also used after their path is gone.
void ShapeCall(Rng& rng, World& world, uint64_t index, Journal& journal)
{
    const int slot = rng.Below(World::ShapeSlots);
    sPathSlot& path = world.PathSlot(slot);
    sLayoutSlot& layout = world.LayoutSlot(slot);
    // With path and layout both present, about 18 calls in 100 make a path, 22 edit and 10 query
    // one, 12 make a layout, 16 query and 18 draw one, and 4 free something.
    const int op = rng.Below(100);
    if (!path.path) { // most new paths are made with something to lay text on
        if (rng.Percent(25))
            PathFromKnots(rng, world, slot, index, journal);
        else
            PathFromSvg(rng, world, slot, index, journal);
    } else if (op < 4)
        PathCreate(rng, world, slot, index, journal);
    else if (op < 10)
        PathFromSvg(rng, world, slot, index, journal);
    else if (op < 14)
        PathFromKnots(rng, world, slot, index, journal);
    else if (op < 18)
        PathFromDc(rng, world, slot, index, journal);
    else if (op < 40)
        PathEdit(rng, world, slot, index, journal);
    else if (op < 50)
        PathQuery(rng, world, slot, index, journal);
    else if (!layout.layout || op < 62)
        LayoutCreate(rng, world, slot, index, journal);
    else if (op < 78)
        LayoutQuery(rng, world, slot, index, journal);
    else if (op < 96)
        LayoutDraw(rng, world, slot, index, journal);
    else if (op < 98) {
        journal.Call(index, Format("RunewayLayoutFree(layout slot %d) and RunewayLayoutFree(null)", slot));
        Expect(RunewayLayoutFree(layout.layout), RW_RESULT_OK, journal);
        Expect(RunewayLayoutFree(nullptr), RW_RESULT_OK, journal);
        // Emptying the slot drops the freed pointer, so that neither a later call nor the next
        // LayoutCreate touches or frees it again.
        layout = sLayoutSlot();
    } else {
        journal.Call(index, Format("RunewayPathFree(path slot %d) and RunewayPathFree(null)", slot));
        Expect(RunewayPathFree(path.path), RW_RESULT_OK, journal);
        Expect(RunewayPathFree(nullptr), RW_RESULT_OK, journal);
        // The next call on this slot finds no path and makes a new one, while a layout in the same
        // slot stays as it is.
        path = sPathSlot();
    }
}

} // namespace Hostile
