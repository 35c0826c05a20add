// The layout exports as a host calls them: each documented result, the
// options structure checked field by field, arrays by the two-call pattern,
// clusters as records (angles in degrees), hit-testing, drawing and regions.
#include "include/rwlib100.h"
#include "support/dib_canvas.h"
#include "support/region_box.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <cwchar>
#include <functional>
#include <limits>
#include <vector>

namespace {

// A NaN is unequal to everything, itself included, so a field left at this value has to be tested
// with std::isnan; EXPECT_EQ against NaN would fail even where nothing was written.
const double NaN = std::numeric_limits<double>::quiet_NaN();
const double Inf = std::numeric_limits<double>::infinity();
// Marks an out parameter before a call. It points at no object, so it may be compared but must not
// be used or freed; finding it again after a refused call shows that the call wrote nothing there.
RW_LAYOUT* const Untouched = reinterpret_cast<RW_LAYOUT*>(static_cast<UINT_PTR>(0x5EED));
// Ten UTF-16 units, seven Latin, punctuation or space and three Cyrillic, with no surrogates or
// combining marks. ArraysComeWholeOrNotAtAll relies on this giving one cluster per unit, so
// another text here must keep that.
const WCHAR Text[] = L"Hello, \u043C\u0438\u0440";

// The valid starting point from which the option tables change a field or two, so that a refusal
// can be laid to the change. Fields not set here are zero from the initialiser.
RW_LAYOUT_OPTIONS Defaults()
{
    RW_LAYOUT_OPTIONS o = {};
    // Must be set before any call: the size tells the library which fields it may read, and a size
    // of 0 is refused.
    o.size = sizeof o;
    o.charAlign = CH_AL_BASELINE;
    o.orientation = CO_DIR_ORT;
    return o;
}

// Every answer field set to what no call writes.
RW_LAYOUT_INFO BlankInfo(UINT32 size = sizeof(RW_LAYOUT_INFO))
{
    // The integer answers start at -1 and the floating ones at NaN, so a field that an earlier
    // info size does not cover can be told from one that was answered with 0.
    RW_LAYOUT_INFO info = {};
    info.size = size;
    info.placedCount = info.flipped = info.overflow = -1;
    info.glyphScale = info.fitSpacing = info.anchor = info.largestBend = NaN;
    return info;
}

// Owns one straight path and at most one layout, both released in the destructor. The path runs
// from x = 20 to 380 at y = 100, so it is 360 long; the fit, overflow and hit-test numbers below
// depend on that length and height.
class LayoutFlat : public ::testing::Test {
protected:
    LayoutFlat() : canvas(400, 200), font(canvas.dc(), "DejaVu Sans", 24)
    {
        // EXPECT rather than ASSERT, because a fatal assertion returns from the function and
        // GoogleTest does not allow that in a constructor.
        EXPECT_EQ(RW_RESULT_OK, RunewayPathCreate(&line));
        EXPECT_EQ(RW_RESULT_OK, RunewayPathMoveTo(line, 20, 100));
        EXPECT_EQ(RW_RESULT_OK, RunewayPathLineTo(line, 380, 100));
    }
    ~LayoutFlat() override
    {
        // The layout is still null when a test made none or the last Make failed; freeing null is
        // a valid call, so no check is needed.
        RunewayLayoutFree(layout);
        RunewayPathFree(line);
    }
    // Replaces the fixture's layout. Any RW_CLUSTER copies taken earlier stay valid, but the old
    // layout handle does not. A null path means the fixture's line, null options mean the
    // library's defaults, and the length -1 has the text read to its terminator.
    INT32 Make(const WCHAR* text, const RW_LAYOUT_OPTIONS* options, RW_PATH* path = nullptr)
    {
        RunewayLayoutFree(layout);
        // Cleared before the create call, since a refused create leaves its out parameter alone;
        // the stale pointer would otherwise be freed a second time by the next Make or by the
        // destructor.
        layout = nullptr;
        return RunewayLayoutCreate(canvas.dc(), path ? path : line, text, -1, options, &layout);
    }
    // Asks for the count with no buffer, then fetches that many records. The first call is
    // expected to answer MORE_DATA, so this needs a layout with at least one cluster; an empty
    // layout answers OK to the same question.
    std::vector<RW_CLUSTER> Clusters() const
    {
        INT32 needed = -1;
        EXPECT_EQ(RW_RESULT_MORE_DATA, RunewayLayoutClusters(layout, nullptr, 0, &needed));
        std::vector<RW_CLUSTER> all(static_cast<size_t>(needed));
        EXPECT_EQ(RW_RESULT_OK, RunewayLayoutClusters(layout, all.data(), needed, &needed));
        return all;
    }

    // Declared before the font because members are built in this order and the font needs the
    // canvas's DC. Destruction runs the other way, so the font goes while that DC still exists.
    DibCanvas canvas;
    ScopedFont font;
    RW_PATH* line = nullptr;
    RW_LAYOUT* layout = nullptr;
};

// Works through three groups: one options structure per row with a change from Defaults, then bad
// arguments with null options, then an absent text. Besides the result code, each refusal must
// leave the out parameter as it was.
TEST_F(LayoutFlat, CreateAnswersItsResultForEveryBadArgumentAndOption)
{
    using Change = std::function<void(RW_LAYOUT_OPTIONS&)>;
    // The change is a function rather than a value so that a row can alter any field, or several
    // together, and still share the loop below.
    struct Case {
        const char* name;
        Change change;
        INT32 want;
    } options[] = {
        {"size 0", [](RW_LAYOUT_OPTIONS& o) { o.size = 0; }, RW_RESULT_INVALID_ARG},
        {"size smaller", [](RW_LAYOUT_OPTIONS& o) { o.size -= 4; }, RW_RESULT_INVALID_ARG},
        {"size below the first version's", [](RW_LAYOUT_OPTIONS& o) { o.size = RW_LAYOUT_OPTIONS_SIZE_V1 - 8; },
         RW_RESULT_INVALID_ARG},
        {"size larger", [](RW_LAYOUT_OPTIONS& o) { o.size += 8; }, RW_RESULT_INVALID_ARG},
        {"textAlign 3", [](RW_LAYOUT_OPTIONS& o) { o.textAlign = 3; }, RW_RESULT_INVALID_ARG},
        {"textAlign -1", [](RW_LAYOUT_OPTIONS& o) { o.textAlign = -1; }, RW_RESULT_INVALID_ARG},
        {"charAlign 4", [](RW_LAYOUT_OPTIONS& o) { o.charAlign = 4; }, RW_RESULT_INVALID_ARG},
        {"orientation 2", [](RW_LAYOUT_OPTIONS& o) { o.orientation = 2; }, RW_RESULT_INVALID_ARG},
        {"direction 3", [](RW_LAYOUT_OPTIONS& o) { o.direction = 3; }, RW_RESULT_INVALID_ARG},
        {"keepUpright 2", [](RW_LAYOUT_OPTIONS& o) { o.keepUpright = 2; }, RW_RESULT_INVALID_ARG},
        {"keepUpright -1", [](RW_LAYOUT_OPTIONS& o) { o.keepUpright = -1; }, RW_RESULT_INVALID_ARG},
        {"previouslyFlipped 2", [](RW_LAYOUT_OPTIONS& o) { o.previouslyFlipped = 2; }, RW_RESULT_INVALID_ARG},
        {"side 4", [](RW_LAYOUT_OPTIONS& o) { o.side = 4; }, RW_RESULT_INVALID_ARG},
        {"overflow 4", [](RW_LAYOUT_OPTIONS& o) { o.overflow = 4; }, RW_RESULT_INVALID_ARG},
        {"overflow -1", [](RW_LAYOUT_OPTIONS& o) { o.overflow = -1; }, RW_RESULT_INVALID_ARG},
        {"offset below 0", [](RW_LAYOUT_OPTIONS& o) { o.offset = -1; }, RW_RESULT_INVALID_ARG},
        {"offset NaN", [](RW_LAYOUT_OPTIONS& o) { o.offset = NaN; }, RW_RESULT_NOT_FINITE},
        {"offset far", [](RW_LAYOUT_OPTIONS& o) { o.offset = 2e100; }, RW_RESULT_OUT_OF_RANGE},
        {"fit 4", [](RW_LAYOUT_OPTIONS& o) { o.fit = 4; }, RW_RESULT_INVALID_ARG},
        {"fit -1", [](RW_LAYOUT_OPTIONS& o) { o.fit = -1; }, RW_RESULT_INVALID_ARG},
        {"fitLength below 0", [](RW_LAYOUT_OPTIONS& o) { o.fitLength = -0.5; }, RW_RESULT_INVALID_ARG},
        {"fitLength NaN", [](RW_LAYOUT_OPTIONS& o) { o.fitLength = NaN; }, RW_RESULT_INVALID_ARG},
        {"fitLength infinite", [](RW_LAYOUT_OPTIONS& o) { o.fitLength = Inf; }, RW_RESULT_INVALID_ARG},
        {"fitLength far", [](RW_LAYOUT_OPTIONS& o) { o.fitLength = 2e100; }, RW_RESULT_OUT_OF_RANGE},
        {"the second version's size reads no later field",
         [](RW_LAYOUT_OPTIONS& o) {
             // The two values that follow are refused at the full size, as the fit and fitLength
             // rows above show, so an OK here proves that the size keeps them from being read.
             o.size = RW_LAYOUT_OPTIONS_SIZE_V2;
             o.fit = 9;
             o.fitLength = NaN;
         },
         RW_RESULT_OK},
        {"the first version's size reads no later field",
         [](RW_LAYOUT_OPTIONS& o) {
             // The same proof for the first version: NaN as offset or 9 as side would be refused
             // at full size, yet this row must succeed because those fields lie past the declared
             // size.
             o.size = RW_LAYOUT_OPTIONS_SIZE_V1;
             o.keepUpright = 7;
             o.previouslyFlipped = -3;
             o.offset = NaN;
             o.side = 9;
             o.overflow = 9;
         },
         RW_RESULT_OK},
        {"bendLimit NaN", [](RW_LAYOUT_OPTIONS& o) { o.bendLimit = NaN; }, RW_RESULT_INVALID_ARG},
        {"bendLimit below 0", [](RW_LAYOUT_OPTIONS& o) { o.bendLimit = -0.5; }, RW_RESULT_INVALID_ARG},
        {"bendLimit above 180", [](RW_LAYOUT_OPTIONS& o) { o.bendLimit = 180.5; }, RW_RESULT_INVALID_ARG},
        {"rangeStart infinite", [](RW_LAYOUT_OPTIONS& o) { o.rangeStart = -Inf; }, RW_RESULT_INVALID_ARG},
        {"rangeEnd NaN", [](RW_LAYOUT_OPTIONS& o) { o.rangeEnd = NaN; }, RW_RESULT_INVALID_ARG},
        {"the second version's size reads no later field",
         [](RW_LAYOUT_OPTIONS& o) {
             // Covers the bend limit and the range, which also came after the second version, with
             // values that the full size refuses in the rows above.
             o.size = RW_LAYOUT_OPTIONS_SIZE_V2;
             o.bendLimit = NaN;
             o.rangeStart = Inf;
         },
         RW_RESULT_OK},
        {"rotation NaN", [](RW_LAYOUT_OPTIONS& o) { o.rotation = NaN; }, RW_RESULT_NOT_FINITE},
        {"startOffset infinite", [](RW_LAYOUT_OPTIONS& o) { o.startOffset = -Inf; }, RW_RESULT_NOT_FINITE},
        {"letterSpacing NaN", [](RW_LAYOUT_OPTIONS& o) { o.letterSpacing = NaN; }, RW_RESULT_NOT_FINITE},
        {"letterSpacing far", [](RW_LAYOUT_OPTIONS& o) { o.letterSpacing = 1e101; }, RW_RESULT_OUT_OF_RANGE},
        {"startOffset far", [](RW_LAYOUT_OPTIONS& o) { o.startOffset = -2e100; }, RW_RESULT_OUT_OF_RANGE},
        {"every value at its end",
         [](RW_LAYOUT_OPTIONS& o) {
             // The accepting side of the limits. An offset of 1e100 passes where 2e100 is out of
             // range, a bend limit of 180 passes where 180.5 does not, and the rotation may exceed
             // a full turn.
             o.textAlign = TXT_AL_RIGHT;
             o.charAlign = CH_AL_TOP;
             o.orientation = CO_DIR_VERT;
             o.direction = RW_DIR_RTL;
             o.rotation = -720.5;
             o.keepUpright = RW_UPRIGHT_KEEP;
             o.previouslyFlipped = 1;
             o.offset = 1e100;
             o.side = RW_SIDE_RIGHT;
             o.fit = RW_FIT_SHRINK;
             o.fitLength = 1e100;
             o.bendLimit = 180;
             // The range ends are accepted far beyond the 1e100 that bounds the offsets; the rows
             // above refuse them for being infinite or NaN.
             o.rangeStart = -1e300;
             o.rangeEnd = 1e300;
         },
         RW_RESULT_OK},
    };
    for (const Case& c : options) {
        RW_LAYOUT_OPTIONS o = Defaults();
        c.change(o);
        // Set afresh for each row, so that a pointer written by an earlier success cannot hide a
        // write by a refused call.
        RW_LAYOUT* made = Untouched;
        EXPECT_EQ(c.want, RunewayLayoutCreate(canvas.dc(), line, Text, -1, &o, &made)) << c.name;
        // A successful create hands over a layout that the caller must free. After a refusal there
        // is nothing to free, and the marker must not reach RunewayLayoutFree.
        if (c.want == RW_RESULT_OK)
            RunewayLayoutFree(made);
        else
            EXPECT_EQ(Untouched, made) << c.name;
    }

    RW_PATH* empty = nullptr;
    RW_PATH* movesOnly = nullptr;
    ASSERT_EQ(RW_RESULT_OK, RunewayPathCreate(&empty));
    ASSERT_EQ(RW_RESULT_OK, RunewayPathCreate(&movesOnly));
    // A single move gives the path a point but no length to lay text on, so it is refused with the
    // same result as a path holding nothing.
    ASSERT_EQ(RW_RESULT_OK, RunewayPathMoveTo(movesOnly, 5, 5));
    // Gives a handle that is not null but no longer names a DC. The null handle is caught as a bad
    // argument, while this one fails in the platform with a different result.
    HDC deleted = CreateCompatibleDC(nullptr);
    DeleteDC(deleted);
    struct Call {
        const char* name;
        HDC dc;
        RW_PATH* path;
        const WCHAR* text;
        INT32 len;
        // False passes a null out pointer in place of the marker's address.
        bool out;
        INT32 want;
    } calls[] = {
        {"null dc", nullptr, line, Text, -1, true, RW_RESULT_INVALID_ARG},
        {"null path", canvas.dc(), nullptr, Text, -1, true, RW_RESULT_INVALID_ARG},
        {"null out", canvas.dc(), line, Text, -1, false, RW_RESULT_INVALID_ARG},
        {"len -2", canvas.dc(), line, Text, -2, true, RW_RESULT_INVALID_ARG},
        {"null text with a length", canvas.dc(), line, nullptr, 3, true, RW_RESULT_INVALID_ARG},
        {"empty path", canvas.dc(), empty, Text, -1, true, RW_RESULT_EMPTY_PATH},
        {"moves only", canvas.dc(), movesOnly, Text, -1, true, RW_RESULT_EMPTY_PATH},
        {"not a DC", deleted, line, Text, -1, true, RW_RESULT_PLATFORM_FAILED},
    };
    for (const Call& c : calls) {
        RW_LAYOUT* made = Untouched;
        EXPECT_EQ(c.want, RunewayLayoutCreate(c.dc, c.path, c.text, c.len, nullptr, c.out ? &made : nullptr)) << c.name;
        // Every row in this table expects a refusal, so the marker must survive throughout and no
        // layout needs freeing.
        EXPECT_EQ(Untouched, made) << c.name;
    }
    RunewayPathFree(empty);
    RunewayPathFree(movesOnly);

    // No text at all: a layout of no clusters.
    ASSERT_EQ(RW_RESULT_OK, RunewayLayoutCreate(canvas.dc(), line, nullptr, 0, nullptr, &layout));
    // A null text is accepted with length 0, though refused with length 3. Both counters start at
    // -1 so that the zeros below must have been written. The null buffer of capacity 0 answers OK
    // here, since no records are wanting.
    INT32 count = -1, needed = -1;
    EXPECT_EQ(RW_RESULT_OK, RunewayLayoutClusterCount(layout, &count));
    EXPECT_EQ(0, count);
    EXPECT_EQ(RW_RESULT_OK, RunewayLayoutClusters(layout, nullptr, 0, &needed));
    EXPECT_EQ(0, needed);
    EXPECT_EQ(RW_RESULT_OK, RunewayLayoutFree(nullptr));
}

// On a path drawn right to left a kept-upright label is laid from the other
// end and says so; a first-version structure leaves it upside down.
TEST_F(LayoutFlat, KeepUprightFlipsALabelUpsideDownAndTheInfoSaysSo)
{
    // The fixture's line with its ends exchanged, so that the direction of travel is the one thing
    // that differs between the rows.
    RW_PATH* leftwards = nullptr;
    ASSERT_EQ(RW_RESULT_OK, RunewayPathCreate(&leftwards));
    ASSERT_EQ(RW_RESULT_OK, RunewayPathMoveTo(leftwards, 380, 100));
    ASSERT_EQ(RW_RESULT_OK, RunewayPathLineTo(leftwards, 20, 100));
    const struct {
        const char* name;
        UINT32 size;
        INT32 keepUpright;
        RW_PATH* path;
        INT32 flipped;
    } cases[] = {
        {"left to right", sizeof(RW_LAYOUT_OPTIONS), RW_UPRIGHT_KEEP, line, 0},
        {"right to left", sizeof(RW_LAYOUT_OPTIONS), RW_UPRIGHT_KEEP, leftwards, 1},
        {"right to left, never flipped", sizeof(RW_LAYOUT_OPTIONS), RW_UPRIGHT_NEVER, leftwards, 0},
        {"right to left, first version", RW_LAYOUT_OPTIONS_SIZE_V1, RW_UPRIGHT_KEEP, leftwards, 0},
    };
    for (const auto& c : cases) {
        RW_LAYOUT_OPTIONS o = Defaults();
        // With the first version's size the keepUpright set on the next line lies outside what is
        // read, which is why that row expects no flip although it asks for RW_UPRIGHT_KEEP.
        o.size = c.size;
        o.keepUpright = c.keepUpright;
        o.startOffset = 40;
        ASSERT_EQ(RW_RESULT_OK, Make(Text, &o, c.path)) << c.name;
        // The info's size is independent of the options' size: a layout made from a first-version
        // structure still fills the full info.
        RW_LAYOUT_INFO info = BlankInfo();
        ASSERT_EQ(RW_RESULT_OK, RunewayLayoutInfo(layout, &info)) << c.name;
        EXPECT_EQ(c.flipped, info.flipped) << c.name;
        const std::vector<RW_CLUSTER> clusters = Clusters();
        EXPECT_EQ(static_cast<INT32>(clusters.size()), info.placedCount) << c.name;
        // Upright text reads along +x on the screen: the first cluster leftmost.
        const bool upright = c.path == line || c.flipped;
        // The absolute value is taken because a half turn may be reported as 180 or as -180, and
        // both mean upside down here.
        EXPECT_NEAR(std::fabs(clusters[0].angle), upright ? 0.0 : 180.0, 1e-9) << c.name;
        EXPECT_EQ(upright, clusters[0].origin.x < clusters[1].origin.x) << c.name;
    }
    RunewayPathFree(leftwards);

    RW_LAYOUT_INFO info = BlankInfo();
    EXPECT_EQ(RW_RESULT_INVALID_ARG, RunewayLayoutInfo(nullptr, &info));
    EXPECT_EQ(RW_RESULT_INVALID_ARG, RunewayLayoutInfo(layout, nullptr));
    // Four bytes more than the known structure matches no version, so the call is refused and
    // placedCount must keep its -1. The size has to be put right again before info is reused in
    // the loop below.
    info.size = sizeof info + 4;
    EXPECT_EQ(RW_RESULT_INVALID_ARG, RunewayLayoutInfo(layout, &info));
    EXPECT_EQ(-1, info.placedCount);

    // Off the end of the path: fewer placed than laid, unless the overflow
    // option extends or drops; refused with its own result.
    const struct {
        // The result of the create call, and what the info reports as done. The refused row's done
        // value is not compared, because the loop moves on before reading any info.
        INT32 overflow, result, done;
        bool allPlaced;
    } overflows[] = {
        {RW_OVERFLOW_NONE, RW_RESULT_OK, RW_OVERFLOW_NONE, false},
        {RW_OVERFLOW_EXTEND, RW_RESULT_OK, RW_OVERFLOW_EXTEND, true},
        {RW_OVERFLOW_DROP, RW_RESULT_OK, RW_OVERFLOW_DROP, true},
        {RW_OVERFLOW_REFUSE, RW_RESULT_OVERFLOW, 0, false},
    };
    for (const auto& c : overflows) {
        RW_LAYOUT_OPTIONS o = Defaults();
        // Leaves 60 of the line's 360 units, too little for the text, so each overflow choice has
        // something to act on.
        o.startOffset = 300;
        o.overflow = c.overflow;
        RW_LAYOUT* made = Untouched;
        // Calls the library directly instead of through Make, so that the marker can be checked
        // and the fixture keeps its previous layout when the create is refused.
        ASSERT_EQ(c.result, RunewayLayoutCreate(canvas.dc(), line, Text, -1, &o, &made)) << c.overflow;
        if (c.result != RW_RESULT_OK) {
            EXPECT_EQ(Untouched, made);
            continue;
        }
        RunewayLayoutFree(layout);
        layout = made;
        info.size = sizeof info;
        ASSERT_EQ(RW_RESULT_OK, RunewayLayoutInfo(layout, &info));
        EXPECT_EQ(c.done, info.overflow) << c.overflow;
        INT32 placed = 0;
        // Counts independently of the info. Under RW_OVERFLOW_DROP the dropped clusters are no
        // longer in the array, so all placed means all that were kept.
        for (const RW_CLUSTER& k : Clusters())
            placed += k.placed;
        EXPECT_EQ(placed, info.placedCount) << c.overflow;
        EXPECT_EQ(c.allPlaced, placed == static_cast<INT32>(Clusters().size())) << c.overflow;
    }
}

// Fit lands the width on the path's length or the given one and the info
// says how; an earlier structure's size leaves the text unfitted, and a
// first-version info gets only its own fields.
TEST_F(LayoutFlat, FitLandsTheWidthAndTheInfoSaysHow)
{
    // The unfitted width is measured first, as the rows that should leave the text alone are
    // compared with it rather than with a number tied to the font.
    ASSERT_EQ(RW_RESULT_OK, Make(Text, nullptr));
    double plain = 0.0;
    ASSERT_EQ(RW_RESULT_OK, RunewayLayoutWidth(layout, &plain));
    const struct {
        const char* name;
        UINT32 size;
        INT32 fit;
        // Zero stands for the path's own length, hence the expected width of 360 in the first row.
        // Shrinking to that same length changes nothing, because the text is already shorter.
        double fitLength;
        double width;
        bool scaled;
    } cases[] = {
        {"spacing, to the path", sizeof(RW_LAYOUT_OPTIONS), RW_FIT_SPACING, 0, 360, false},
        {"spacing and glyphs, to a length", sizeof(RW_LAYOUT_OPTIONS), RW_FIT_SPACING_GLYPHS, 250.25, 250.25, true},
        {"shrink, to a short length", sizeof(RW_LAYOUT_OPTIONS), RW_FIT_SHRINK, 80, 80, true},
        {"shrink, to the longer path", sizeof(RW_LAYOUT_OPTIONS), RW_FIT_SHRINK, 0, plain, false},
        {"second version", RW_LAYOUT_OPTIONS_SIZE_V2, RW_FIT_SPACING, 0, plain, false},
    };
    for (const auto& c : cases) {
        RW_LAYOUT_OPTIONS o = Defaults();
        o.size = c.size;
        o.fit = c.fit;
        o.fitLength = c.fitLength;
        ASSERT_EQ(RW_RESULT_OK, Make(Text, &o)) << c.name;
        double width = 0.0;
        ASSERT_EQ(RW_RESULT_OK, RunewayLayoutWidth(layout, &width));
        EXPECT_NEAR(c.width, width, 0.5) << c.name;
        RW_LAYOUT_INFO info = {};
        info.size = sizeof info;
        ASSERT_EQ(RW_RESULT_OK, RunewayLayoutInfo(layout, &info)) << c.name;
        // An exact comparison: a fit that works through spacing alone must report a glyph scale of
        // precisely 1, not something close to it.
        EXPECT_EQ(c.scaled, info.glyphScale != 1.0) << c.name << ": " << info.glyphScale;
        EXPECT_GE(info.glyphScale, RW_FIT_GLYPH_SCALE_MIN) << c.name;
        EXPECT_LE(info.glyphScale, RW_FIT_GLYPH_SCALE_MAX) << c.name;
        // The clusters' scaled advances and the spacing make up the width.
        const std::vector<RW_CLUSTER> clusters = Clusters();
        // Spacing goes between clusters and not after the last, so ten clusters have nine gaps.
        // The sum works with fitSpacing alone because letterSpacing stays 0 in these rows.
        double sum = info.fitSpacing * static_cast<double>(clusters.size() - 1);
        for (const RW_CLUSTER& k : clusters)
            sum += k.advance;
        EXPECT_NEAR(width, sum, 1e-6) << c.name;

        RW_LAYOUT_INFO first = {};
        first.size = RW_LAYOUT_INFO_SIZE_V1;
        // Any value the library would not answer serves here; finding -7 again below shows that
        // the fields past the first version's size were not written, while placedCount was.
        first.glyphScale = first.fitSpacing = -7;
        ASSERT_EQ(RW_RESULT_OK, RunewayLayoutInfo(layout, &first)) << c.name;
        EXPECT_EQ(info.placedCount, first.placedCount) << c.name;
        EXPECT_EQ(-7, first.glyphScale) << c.name;
        EXPECT_EQ(-7, first.fitSpacing) << c.name;
    }
}

// A label across a right-angled corner: refused beyond a bend limit with its
// own result, moved along its range to keep within it, and the info says
// where its anchor went and how far its clusters bend (a first-version info
// gets only its own fields).
TEST_F(LayoutFlat, BendLimitRefusesOrMovesALabelAndTheInfoSaysWhere)
{
    // The legs are 180 and 160 long, 340 in all, with the corner 180 along. The text is centred on
    // 190, just past the corner, so it straddles it unless it is moved.
    RW_PATH* corner = nullptr;
    ASSERT_EQ(RW_RESULT_OK, RunewayPathCreate(&corner));
    ASSERT_EQ(RW_RESULT_OK, RunewayPathMoveTo(corner, 20, 180));
    ASSERT_EQ(RW_RESULT_OK, RunewayPathLineTo(corner, 200, 180));
    ASSERT_EQ(RW_RESULT_OK, RunewayPathLineTo(corner, 200, 20));
    const struct {
        const char* name;
        // A range of 0 to 0 means that the label may not move. The range from 170 to 190 is too
        // narrow to help: a label centred anywhere in it still crosses the corner at 180.
        double bendLimit, rangeStart, rangeEnd;
        INT32 result;
        bool moved;
    } cases[] = {
        {"no limit", 0, 0, 0, RW_RESULT_OK, false},
        {"a limit above the corner", 90.5, 0, 0, RW_RESULT_OK, false},
        {"a limit below it", 45, 0, 0, RW_RESULT_BEND_LIMIT, false},
        {"a limit below it, a range over the whole path", 45, 0, 340, RW_RESULT_OK, true},
        {"a limit below it, a range about the corner only", 45, 170, 190, RW_RESULT_BEND_LIMIT, false},
    };
    for (const auto& c : cases) {
        RW_LAYOUT_OPTIONS o = Defaults();
        o.textAlign = TXT_AL_CENTER;
        o.startOffset = 190;
        o.bendLimit = c.bendLimit;
        o.rangeStart = c.rangeStart;
        o.rangeEnd = c.rangeEnd;
        RW_LAYOUT* made = Untouched;
        // A refusal here has its own code, apart from the one for overflow, and leaves the
        // fixture's layout from the previous successful row in place.
        ASSERT_EQ(c.result, RunewayLayoutCreate(canvas.dc(), corner, Text, -1, &o, &made)) << c.name;
        if (c.result != RW_RESULT_OK) {
            EXPECT_EQ(Untouched, made) << c.name;
            continue;
        }
        RunewayLayoutFree(layout);
        layout = made;
        RW_LAYOUT_INFO info = BlankInfo();
        ASSERT_EQ(RW_RESULT_OK, RunewayLayoutInfo(layout, &info)) << c.name;
        // Compared exactly: a label that was not moved must report the very start offset it was
        // given, 190, without rounding.
        EXPECT_EQ(c.moved, info.anchor != o.startOffset) << c.name;
        // Across the corner the clusters turn by the full right angle; once moved onto one leg
        // they do not turn at all.
        EXPECT_NEAR(c.moved ? 0.0 : 90.0, info.largestBend, 1e-9) << c.name;
        if (c.moved) { // wholly on one straight, as near to the corner as it goes
            const std::vector<RW_CLUSTER> clusters = Clusters();
            EXPECT_EQ(static_cast<INT32>(clusters.size()), info.placedCount) << c.name;
            for (const RW_CLUSTER& k : clusters)
                EXPECT_EQ(clusters[0].angle, k.angle) << c.name;
        }
    }
    RunewayPathFree(corner);

    // The fixture still holds the layout from the last row that succeeded, the one moved along its
    // range. Its anchor and bend are therefore known, and must stay unwritten in a first-version
    // info.
    RW_LAYOUT_INFO first = BlankInfo(RW_LAYOUT_INFO_SIZE_V1);
    ASSERT_EQ(RW_RESULT_OK, RunewayLayoutInfo(layout, &first));
    EXPECT_NE(-1, first.placedCount);
    EXPECT_TRUE(std::isnan(first.anchor));
    EXPECT_TRUE(std::isnan(first.largestBend));
}

// Checks that a buffer that is too small gets nothing while the needed count is still told, and
// that a larger one is filled no further than that count.
TEST_F(LayoutFlat, ArraysComeWholeOrNotAtAll)
{
    ASSERT_EQ(RW_RESULT_OK, Make(Text, nullptr));
    INT32 count = -1;
    ASSERT_EQ(RW_RESULT_OK, RunewayLayoutClusterCount(layout, &count));
    ASSERT_EQ(static_cast<INT32>(std::wcslen(Text)), count); // one cluster per character of this text

    // The records are compared as raw bytes, so the pattern is laid over the whole structure,
    // padding included, and then copied into each slot.
    RW_CLUSTER marker;
    std::memset(&marker, 0xAB, sizeof marker);
    // One slot more than there are clusters, so that a write past the end lands in memory the test
    // owns and can inspect.
    std::vector<RW_CLUSTER> clusters(static_cast<size_t>(count) + 1, marker);
    auto untouched = [&](size_t i) { return std::memcmp(&clusters[i], &marker, sizeof marker) == 0; };
    INT32 needed = -1;
    EXPECT_EQ(RW_RESULT_MORE_DATA, RunewayLayoutClusters(layout, nullptr, 0, &needed));
    EXPECT_EQ(count, needed);
    needed = -1;
    // One short of the ten required: the library must not hand over the nine that would fit.
    EXPECT_EQ(RW_RESULT_MORE_DATA, RunewayLayoutClusters(layout, clusters.data(), count - 1, &needed));
    EXPECT_EQ(count, needed);
    for (size_t i = 0; i < clusters.size(); ++i)
        EXPECT_TRUE(untouched(i)) << i;
    EXPECT_EQ(RW_RESULT_OK, RunewayLayoutClusters(layout, clusters.data(), count + 1, &needed));
    EXPECT_EQ(count, needed);
    // The spare slot keeps its pattern although the capacity allowed for it, and the last real
    // slot has lost it.
    EXPECT_TRUE(untouched(static_cast<size_t>(count)));
    EXPECT_FALSE(untouched(static_cast<size_t>(count) - 1));

    // A null buffer is accepted with capacity 0, as a question for the count, but not with a
    // capacity above 0. The needed count has no such exception and must be given.
    EXPECT_EQ(RW_RESULT_INVALID_ARG, RunewayLayoutClusters(layout, clusters.data(), -1, &needed));
    EXPECT_EQ(RW_RESULT_INVALID_ARG, RunewayLayoutClusters(layout, nullptr, 3, &needed));
    EXPECT_EQ(RW_RESULT_INVALID_ARG, RunewayLayoutClusters(layout, clusters.data(), count, nullptr));
    EXPECT_EQ(RW_RESULT_INVALID_ARG, RunewayLayoutClusters(nullptr, clusters.data(), count, &needed));

    // The clusters cover the text and the glyphs, each range after the last.
    INT32 glyphCount = -1;
    EXPECT_EQ(RW_RESULT_MORE_DATA, RunewayLayoutGlyphs(layout, nullptr, 0, &glyphCount));
    ASSERT_GT(glyphCount, 0);
    // Filled with a marker and one element too long, for the same two checks as the clusters:
    // nothing written when short, nothing past the end when long enough.
    std::vector<WORD> glyphs(static_cast<size_t>(glyphCount) + 1, 0xBEEF);
    EXPECT_EQ(RW_RESULT_MORE_DATA, RunewayLayoutGlyphs(layout, glyphs.data(), glyphCount - 1, &needed));
    EXPECT_EQ(0xBEEF, glyphs[0]);
    EXPECT_EQ(RW_RESULT_OK, RunewayLayoutGlyphs(layout, glyphs.data(), glyphCount, &needed));
    EXPECT_EQ(0xBEEF, glyphs[static_cast<size_t>(glyphCount)]);
    // Running totals of units and glyphs. Each cluster must start where the one before ended, and
    // the totals must come to the whole text and the whole glyph array, which rules out gaps and
    // overlaps.
    INT32 text = 0, glyph = 0;
    for (INT32 i = 0; i < count; ++i) {
        EXPECT_EQ(text, clusters[i].textStart) << i;
        EXPECT_EQ(glyph, clusters[i].glyphStart) << i;
        text += clusters[i].textLength;
        glyph += clusters[i].glyphCount;
        for (INT32 g = 0; g < clusters[i].glyphCount; ++g)
            EXPECT_NE(0, glyphs[static_cast<size_t>(clusters[i].glyphStart + g)]) << i; // no missing glyph
    }
    EXPECT_EQ(static_cast<INT32>(std::wcslen(Text)), text);
    EXPECT_EQ(glyphCount, glyph);
}

// Lays three letters on a slope and checks each record against the line's own geometry, then
// repeats with upright glyphs to show that the slope no longer enters the angle.
TEST_F(LayoutFlat, ClusterRecordsTurnWithThePathInDegrees)
{
    // A line rising 30 degrees on the screen.
    RW_PATH* slope = nullptr;
    ASSERT_EQ(RW_RESULT_OK, RunewayPathCreate(&slope));
    ASSERT_EQ(RW_RESULT_OK, RunewayPathMoveTo(slope, 20, 180));
    // Screen y grows downwards, so rising means subtracting the sine. 0.5236 radians is about
    // 30.00007 degrees, which is why the angle is compared to within 1e-3 and not more tightly.
    ASSERT_EQ(RW_RESULT_OK, RunewayPathLineTo(slope, 20 + 300 * std::cos(0.5236), 180 - 300 * std::sin(0.5236)));
    RW_LAYOUT_OPTIONS o = Defaults();
    o.letterSpacing = 3;
    o.startOffset = 10;
    ASSERT_EQ(RW_RESULT_OK, Make(L"abc", &o, slope));
    std::vector<RW_CLUSTER> turned = Clusters();
    ASSERT_EQ(3u, turned.size());
    double width = 0, advances = 0;
    for (const RW_CLUSTER& c : turned) {
        EXPECT_EQ(1, c.placed);
        EXPECT_EQ(0, c.rtl);
        EXPECT_NEAR(30.0, c.angle, 1e-3);
        // Top left to top right is the advance along the angle; the origin
        // lies on the path, on the left edge of the cell.
        EXPECT_NEAR(c.advance * std::cos(0.5236), c.cell[1].x - c.cell[0].x, 1e-6);
        // Negative because the top edge climbs with the line, while a positive angle is an
        // anticlockwise turn on the screen.
        EXPECT_NEAR(-c.advance * std::sin(0.5236), c.cell[1].y - c.cell[0].y, 1e-6);
        EXPECT_NEAR(180 - (c.origin.x - 20) * std::tan(0.5236), c.origin.y, 1e-3);
        advances += c.advance;
    }
    // A cluster's distance is measured to the middle of its advance, so the first lies half an
    // advance beyond the start offset of 10.
    EXPECT_NEAR(10 + turned[0].advance / 2, turned[0].distance, 1e-6);
    EXPECT_EQ(RW_RESULT_OK, RunewayLayoutWidth(layout, &width));
    // Three letters have two gaps of 3, adding 6 to the advances; no spacing follows the last
    // letter.
    EXPECT_NEAR(advances + 2 * 3, width, 1e-9);

    // Upright with an extra turn: the rotation alone.
    o.orientation = CO_DIR_VERT;
    // The angle is expected back as -15, so it is reported with its sign and not wrapped to 345.
    o.rotation = -15;
    ASSERT_EQ(RW_RESULT_OK, Make(L"abc", &o, slope));
    for (const RW_CLUSTER& c : Clusters())
        EXPECT_NEAR(-15.0, c.angle, 1e-9);
    RunewayPathFree(slope);
}

// Uses the horizontal line, so each cell is an upright rectangle and half a unit up, down or to
// the right is enough to leave it.
TEST_F(LayoutFlat, HitTestFindsEachCellAtItsCentreAndNothingJustOutside)
{
    ASSERT_EQ(RW_RESULT_OK, Make(Text, nullptr));
    const std::vector<RW_CLUSTER> clusters = Clusters();
    for (size_t i = 0; i < clusters.size(); ++i) {
        // The corners run top left, top right, bottom right, bottom left. Corners 0 and 2 are
        // therefore opposite, and their midpoint is the centre of the cell.
        const RW_POINTD* q = clusters[i].cell;
        INT32 hit = -2;
        EXPECT_EQ(RW_RESULT_OK, RunewayLayoutHitTest(layout, (q[0].x + q[2].x) / 2, (q[0].y + q[2].y) / 2, &hit));
        EXPECT_EQ(static_cast<INT32>(i), hit);
        // Half a unit above the middle of its top edge, and below its bottom.
        const double mx = (q[0].x + q[1].x) / 2;
        EXPECT_EQ(RW_RESULT_OK, RunewayLayoutHitTest(layout, mx, q[0].y - 0.5, &hit));
        EXPECT_EQ(-1, hit) << i;
        EXPECT_EQ(RW_RESULT_OK, RunewayLayoutHitTest(layout, mx, q[3].y + 0.5, &hit));
        EXPECT_EQ(-1, hit) << i;
    }
    INT32 hit = -2;
    // The height of 95 lies just above the baseline at 100, so the point is level with the text
    // and misses solely by being past the last cell's right edge.
    EXPECT_EQ(RW_RESULT_OK, RunewayLayoutHitTest(layout, clusters.back().cell[1].x + 0.5, 95, &hit));
    EXPECT_EQ(-1, hit);
    // Reset to a value that means neither a cluster nor a miss (-1), so the check at the end shows
    // that none of the refused calls wrote an answer.
    hit = -2;
    EXPECT_EQ(RW_RESULT_NOT_FINITE, RunewayLayoutHitTest(layout, NaN, 95, &hit));
    EXPECT_EQ(RW_RESULT_NOT_FINITE, RunewayLayoutHitTest(layout, 40, Inf, &hit));
    EXPECT_EQ(RW_RESULT_INVALID_ARG, RunewayLayoutHitTest(layout, 40, 95, nullptr));
    EXPECT_EQ(RW_RESULT_INVALID_ARG, RunewayLayoutHitTest(nullptr, 40, 95, &hit));
    EXPECT_EQ(-2, hit);
}

// Ties three views of one layout together: the pixels drawn, the reported bounds and the region of
// the cells. The same bad arguments then go to drawing and region alike, which must agree on the
// result.
TEST_F(LayoutFlat, DrawsWithinItsBoundsAndAnswersForBadDcsAndOffsets)
{
    ASSERT_EQ(RW_RESULT_OK, Make(Text, nullptr));
    RW_BOUNDS b = {};
    ASSERT_EQ(RW_RESULT_OK, RunewayLayoutBounds(layout, &b));
    EXPECT_EQ(RW_RESULT_OK, RunewayLayoutDraw(layout, canvas.dc(), 0, 0, RGB(0, 0, 160)));
    const RECT ink = canvas.InkBounds();
    EXPECT_GT(ink.right, ink.left);
    // Glyph overhangs may leave the cells by a few pixels.
    EXPECT_GE(ink.left, b.left - 3);
    EXPECT_GE(ink.top, b.top - 3);
    EXPECT_LE(ink.right, b.right + 3);
    EXPECT_LE(ink.bottom, b.bottom + 3);

    HRGN region = reinterpret_cast<HRGN>(static_cast<UINT_PTR>(0x5EED));
    ASSERT_EQ(RW_RESULT_OK, RunewayLayoutRegion(layout, canvas.dc(), 0, 0, RW_REGION_CELLS, &region));
    const RECT box = RegionBox(region);
    // The region belongs to the caller once the call succeeds. Its box was read beforehand, and
    // the variable is set to a marker again before the refused calls.
    DeleteObject(region);
    // A tolerance of one unit, since a region has whole-number coordinates while the bounds are
    // floating point.
    EXPECT_NEAR(b.left, box.left, 1);
    EXPECT_NEAR(b.top, box.top, 1);
    EXPECT_NEAR(b.right, box.right, 1);
    EXPECT_NEAR(b.bottom, box.bottom, 1);

    DibCanvas metric(400, 200);
    // The layout was made for a DC in the default mapping mode; a DC in another mode is refused
    // instead of being drawn to at the wrong scale.
    SetMapMode(metric.dc(), MM_LOMETRIC);
    HDC deleted = CreateCompatibleDC(nullptr);
    DeleteDC(deleted);
    region = reinterpret_cast<HRGN>(static_cast<UINT_PTR>(0x5EED));
    struct Case {
        const char* name;
        const RW_LAYOUT* layout;
        HDC dc;
        double dx, dy;
        INT32 flags;
        INT32 want;
    } cases[] = {
        {"another mapping", layout, metric.dc(), 0, 0, RW_REGION_CELLS, RW_RESULT_DC_MISMATCH},
        {"not a DC", layout, deleted, 0, 0, RW_REGION_CELLS, RW_RESULT_DC_MISMATCH},
        {"null dc", layout, nullptr, 0, 0, RW_REGION_CELLS, RW_RESULT_INVALID_ARG},
        {"null layout", nullptr, canvas.dc(), 0, 0, RW_REGION_CELLS, RW_RESULT_INVALID_ARG},
        {"NaN offset", layout, canvas.dc(), NaN, 0, RW_REGION_CELLS, RW_RESULT_NOT_FINITE},
        {"far offset", layout, canvas.dc(), 0, 1e101, RW_REGION_CELLS, RW_RESULT_OUT_OF_RANGE},
    };
    for (const Case& c : cases) {
        // A deleted DC answers DC_MISMATCH here, where creating a layout on one answers
        // PLATFORM_FAILED.
        EXPECT_EQ(c.want, RunewayLayoutDraw(c.layout, c.dc, c.dx, c.dy, CLR_INVALID)) << c.name;
        EXPECT_EQ(c.want, RunewayLayoutRegion(c.layout, c.dc, c.dx, c.dy, c.flags, &region)) << c.name;
    }
    EXPECT_EQ(RW_RESULT_INVALID_ARG, RunewayLayoutRegion(layout, canvas.dc(), 0, 0, 2, &region));
    EXPECT_EQ(RW_RESULT_INVALID_ARG, RunewayLayoutRegion(layout, canvas.dc(), 0, 0, RW_REGION_OUTLINES, nullptr));
    // Checked once after all the refused region calls, so a write by any of them would show here.
    EXPECT_EQ(reinterpret_cast<HRGN>(static_cast<UINT_PTR>(0x5EED)), region);
    EXPECT_EQ(RW_RESULT_INVALID_ARG, RunewayLayoutBounds(layout, nullptr));
    EXPECT_EQ(RW_RESULT_INVALID_ARG, RunewayLayoutWidth(nullptr, nullptr));
}

// The outlines as a path: every placed glyph's closed contours where the
// layout draws them, moved with the offset; nothing for bad arguments.
TEST_F(LayoutFlat, OutlinesComeBackAsAClosedPathWhereTheInkIs)
{
    ASSERT_EQ(RW_RESULT_OK, Make(Text, nullptr));
    ASSERT_EQ(RW_RESULT_OK, RunewayLayoutDraw(layout, canvas.dc(), 0, 0, RGB(0, 0, 0)));
    const RECT ink = canvas.InkBounds();
    RW_PATH* outlines = nullptr;
    // The outlines come as an ordinary path that the caller owns and must free, so the bounds and
    // closed calls for paths work on it.
    ASSERT_EQ(RW_RESULT_OK, RunewayLayoutOutlines(layout, 0, 0, &outlines));
    RW_BOUNDS b = {};
    ASSERT_EQ(RW_RESULT_OK, RunewayPathBounds(outlines, &b));
    INT32 closed = 0;
    EXPECT_EQ(RW_RESULT_OK, RunewayPathIsClosed(outlines, &closed));
    EXPECT_EQ(1, closed);
    // The bounds of the control points hold the ink, to the pixels its
    // edges touch; the ink reaches out to them within a pixel.
    EXPECT_NEAR(ink.left, b.left, 1.0);
    EXPECT_NEAR(ink.top, b.top, 1.0);
    EXPECT_NEAR(ink.right, b.right, 1.0);
    EXPECT_NEAR(ink.bottom, b.bottom, 1.0);
    RW_PATH* moved = nullptr;
    // Fractions are used on purpose: the bounds must shift by exactly these amounts, to 1e-9, so
    // rounding the offset to whole pixels would fail.
    ASSERT_EQ(RW_RESULT_OK, RunewayLayoutOutlines(layout, 10.25, -3.5, &moved));
    RW_BOUNDS m = {};
    ASSERT_EQ(RW_RESULT_OK, RunewayPathBounds(moved, &m));
    EXPECT_NEAR(b.left + 10.25, m.left, 1e-9);
    EXPECT_NEAR(b.bottom - 3.5, m.bottom, 1e-9);
    RunewayPathFree(moved);
    RunewayPathFree(outlines);

    RW_PATH* untouched = reinterpret_cast<RW_PATH*>(static_cast<UINT_PTR>(0x5EED));
    EXPECT_EQ(RW_RESULT_INVALID_ARG, RunewayLayoutOutlines(nullptr, 0, 0, &untouched));
    EXPECT_EQ(RW_RESULT_INVALID_ARG, RunewayLayoutOutlines(layout, 0, 0, nullptr));
    EXPECT_EQ(RW_RESULT_NOT_FINITE, RunewayLayoutOutlines(layout, NaN, 0, &untouched));
    EXPECT_EQ(RW_RESULT_OUT_OF_RANGE, RunewayLayoutOutlines(layout, 0, -1e101, &untouched));
    EXPECT_EQ(reinterpret_cast<RW_PATH*>(static_cast<UINT_PTR>(0x5EED)), untouched);
}

// The layout must not depend on the path after it is made. The path is lengthened, given another
// tolerance and then freed, and the layout is asked for its clusters and drawn afterwards.
TEST_F(LayoutFlat, ALayoutOutlivesItsPathAndIgnoresLaterChanges)
{
    RW_PATH* path = nullptr;
    ASSERT_EQ(RW_RESULT_OK, RunewayPathCreate(&path));
    ASSERT_EQ(RW_RESULT_OK, RunewayPathMoveTo(path, 20, 100));
    ASSERT_EQ(RW_RESULT_OK, RunewayPathLineTo(path, 380, 100));
    ASSERT_EQ(RW_RESULT_OK, Make(Text, nullptr, path));
    const std::vector<RW_CLUSTER> before = Clusters();
    // Adds a second leg at the end; a layout that still read the path would now see a different
    // length and shape.
    ASSERT_EQ(RW_RESULT_OK, RunewayPathLineTo(path, 380, 0));
    ASSERT_EQ(RW_RESULT_OK, RunewayPathSetTolerance(path, 1.0));
    RunewayPathFree(path);
    const std::vector<RW_CLUSTER> after = Clusters();
    ASSERT_EQ(before.size(), after.size());
    // Compares bytes, so even the smallest change in a coordinate or an angle fails the test; a
    // layout that worked its positions out afresh would have to repeat them exactly.
    EXPECT_EQ(0, std::memcmp(before.data(), after.data(), before.size() * sizeof(RW_CLUSTER)));
    EXPECT_EQ(RW_RESULT_OK, RunewayLayoutDraw(layout, canvas.dc(), 0, 0, CLR_INVALID));
}

} // namespace
