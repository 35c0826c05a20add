// The options labels need, through the flat calls: the defaults by
// initialiser and call, start offsets as fractions, a side above or below the
// text as it reads, cluster centres, overflow judged on the curve the text
// lies on (offset included), drops at words with an ellipsis and no cell
// past the path's end, the longest prefix that fits, and the lengths of a
// refused text.
#include "include/rwlib100.h"
#include "support/dib_canvas.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>
#include <vector>

namespace {

const double Pi = 3.14159265358979323846;

class LabelOptions : public ::testing::Test {
protected:
    LabelOptions() : canvas(600, 400), font(canvas.dc(), "DejaVu Sans", 20) {}
    ~LabelOptions() override
    {
        RunewayLayoutFree(layout);
        for (RW_PATH* p : paths)
            RunewayPathFree(p);
    }
    RW_PATH* Path(const wchar_t* svg)
    {
        RW_PATH* path = nullptr;
        INT32 offset = -1;
        EXPECT_EQ(RW_RESULT_OK, RunewayPathFromSvg(svg, -1, &path, &offset)) << offset;
        paths.push_back(path);
        return path;
    }
    INT32 Make(RW_PATH* path, const std::wstring& text, const RW_LAYOUT_OPTIONS& o, RW_LAYOUT_INFO* info = nullptr)
    {
        RunewayLayoutFree(layout);
        layout = nullptr;
        return RunewayLayoutCreateEx(canvas.dc(), path, text.c_str(), static_cast<INT32>(text.size()), &o, &layout,
                                     info);
    }
    std::vector<RW_CLUSTER> Clusters() const
    {
        INT32 needed = 0;
        RunewayLayoutClusters(layout, nullptr, 0, &needed);
        std::vector<RW_CLUSTER> all(static_cast<size_t>(needed));
        EXPECT_EQ(RW_RESULT_OK, RunewayLayoutClusters(layout, all.data(), needed, &needed));
        return all;
    }
    RW_LAYOUT_INFO Info() const
    {
        RW_LAYOUT_INFO info = {};
        info.size = sizeof info;
        EXPECT_EQ(RW_RESULT_OK, RunewayLayoutInfo(layout, &info));
        return info;
    }
    // The UTF-16 length the layout's clusters cover.
    INT32 LaidLength() const
    {
        INT32 end = 0;
        for (const RW_CLUSTER& c : Clusters())
            end = std::max(end, c.textStart + c.textLength);
        return end;
    }
    // A text of n letters spaced so that it is width long.
    std::wstring Letters(int n) { return std::wstring(static_cast<size_t>(n), L'H'); }
    double SpacingFor(RW_PATH* path, const std::wstring& text, double width)
    {
        RW_LAYOUT_OPTIONS o = RW_LAYOUT_OPTIONS_INIT;
        EXPECT_EQ(RW_RESULT_OK, Make(path, text, o));
        double plain = 0;
        RunewayLayoutWidth(layout, &plain);
        return (width - plain) / static_cast<double>(text.size() - 1);
    }

    DibCanvas canvas;
    ScopedFont font;
    std::vector<RW_PATH*> paths;
    RW_LAYOUT* layout = nullptr;
};

// The initialiser, the call and a null pointer lay alike; the call fills
// only what an earlier structure's size covers, and an earlier structure
// (its later fields garbage) still lays as the defaults.
TEST_F(LabelOptions, DefaultsComeByInitialiserAndCallForEverySize)
{
    RW_PATH* line = Path(L"M 20 100 H 500");
    const std::wstring text = L"Defaults";
    ASSERT_EQ(RW_RESULT_OK, Make(line, text, RW_LAYOUT_OPTIONS_INIT));
    const std::vector<RW_CLUSTER> byMacro = Clusters();
    RW_LAYOUT* plain = nullptr;
    ASSERT_EQ(RW_RESULT_OK, RunewayLayoutCreate(canvas.dc(), line, text.c_str(), -1, nullptr, &plain));
    INT32 needed = 0;
    std::vector<RW_CLUSTER> byNull(byMacro.size());
    ASSERT_EQ(RW_RESULT_OK, RunewayLayoutClusters(plain, byNull.data(), static_cast<INT32>(byNull.size()), &needed));
    RunewayLayoutFree(plain);
    for (size_t i = 0; i < byMacro.size(); ++i) {
        EXPECT_EQ(byNull[i].origin.x, byMacro[i].origin.x);
        EXPECT_EQ(byNull[i].origin.y, byMacro[i].origin.y);
        EXPECT_EQ(byNull[i].angle, byMacro[i].angle);
    }
    EXPECT_NEAR(byMacro[0].origin.y, 100.0, 1e-9) << "the baseline on the path, not the cell's top";

    const UINT32 sizes[] = {sizeof(RW_LAYOUT_OPTIONS), RW_LAYOUT_OPTIONS_SIZE_V3, RW_LAYOUT_OPTIONS_SIZE_V2,
                            RW_LAYOUT_OPTIONS_SIZE_V1};
    const RW_LAYOUT_OPTIONS macro = RW_LAYOUT_OPTIONS_INIT;
    for (UINT32 size : sizes) {
        unsigned char bytes[sizeof(RW_LAYOUT_OPTIONS) + 8];
        std::memset(bytes, 0xA5, sizeof bytes);
        RW_LAYOUT_OPTIONS* o = reinterpret_cast<RW_LAYOUT_OPTIONS*>(bytes);
        ASSERT_EQ(RW_RESULT_OK, RunewayLayoutOptionsInit(o, size)) << size;
        EXPECT_EQ(size, o->size);
        EXPECT_EQ(0, std::memcmp(reinterpret_cast<const unsigned char*>(&macro) + 4, bytes + 4, size - 4)) << size;
        for (size_t b = size; b < sizeof bytes; ++b)
            ASSERT_EQ(0xA5, bytes[b]) << "byte " << b << " beyond size " << size;
        // The bytes beyond an earlier size are garbage: not read.
        ASSERT_EQ(RW_RESULT_OK, Make(line, text, *o)) << size;
        EXPECT_EQ(byMacro[2].origin.x, Clusters()[2].origin.x) << size;
    }
    RW_LAYOUT_OPTIONS o = {};
    EXPECT_EQ(RW_RESULT_INVALID_ARG, RunewayLayoutOptionsInit(&o, sizeof o + 8));
    EXPECT_EQ(RW_RESULT_INVALID_ARG, RunewayLayoutOptionsInit(&o, 0));
    EXPECT_EQ(RW_RESULT_INVALID_ARG, RunewayLayoutOptionsInit(nullptr, sizeof o));
    EXPECT_EQ(0u, o.size) << "nothing written";
}

// The new fields are checked; an earlier size does not read them.
TEST_F(LabelOptions, NewFieldsAreCheckedAndEarlierSizesSkipThem)
{
    RW_PATH* line = Path(L"M 20 100 H 500");
    const struct {
        const char* name;
        UINT32 size;
        INT32 flags, unit, subpath;
        INT32 want;
    } cases[] = {
        {"every flag", sizeof(RW_LAYOUT_OPTIONS), RW_OVERFLOW_FLAGS_LABEL, RW_START_UNITS, 0, RW_RESULT_OK},
        {"an unknown flag", sizeof(RW_LAYOUT_OPTIONS), 8, RW_START_UNITS, 0, RW_RESULT_INVALID_ARG},
        {"flags below 0", sizeof(RW_LAYOUT_OPTIONS), -1, RW_START_UNITS, 0, RW_RESULT_INVALID_ARG},
        {"startUnit 3", sizeof(RW_LAYOUT_OPTIONS), 0, 3, 0, RW_RESULT_INVALID_ARG},
        {"startSubpath below 0", sizeof(RW_LAYOUT_OPTIONS), 0, RW_START_UNITS, -1, RW_RESULT_INVALID_ARG},
        {"a subpath the path lacks", sizeof(RW_LAYOUT_OPTIONS), 0, RW_START_SUBPATH_FRACTION, 1, RW_RESULT_INVALID_ARG},
        {"a subpath not counted in", sizeof(RW_LAYOUT_OPTIONS), 0, RW_START_PATH_FRACTION, 7, RW_RESULT_OK},
        {"the third version's size", RW_LAYOUT_OPTIONS_SIZE_V3, -9, 9, -9, RW_RESULT_OK},
    };
    for (const auto& c : cases) {
        RW_LAYOUT_OPTIONS o = RW_LAYOUT_OPTIONS_INIT;
        o.size = c.size;
        o.overflowFlags = c.flags;
        o.startUnit = c.unit;
        o.startSubpath = c.subpath;
        EXPECT_EQ(c.want, Make(line, L"Label", o)) << c.name;
    }
    RW_LAYOUT_OPTIONS o = RW_LAYOUT_OPTIONS_INIT;
    o.side = 4;
    EXPECT_EQ(RW_RESULT_INVALID_ARG, Make(line, L"Label", o));

    // An earlier info structure gets its own fields only.
    ASSERT_EQ(RW_RESULT_OK, Make(line, L"Label", RW_LAYOUT_OPTIONS_INIT));
    RW_LAYOUT_INFO info;
    std::memset(&info, 0xA5, sizeof info);
    info.size = RW_LAYOUT_INFO_SIZE_V2;
    ASSERT_EQ(RW_RESULT_OK, RunewayLayoutInfo(layout, &info));
    EXPECT_EQ(0.0, info.largestBend);
    const unsigned char* tail = reinterpret_cast<const unsigned char*>(&info) + RW_LAYOUT_INFO_SIZE_V2;
    for (size_t b = 0; b < sizeof info - RW_LAYOUT_INFO_SIZE_V2; ++b)
        ASSERT_EQ(0xA5, tail[b]) << "byte " << b << " beyond the second version's info";
    info.size = sizeof info;
    ASSERT_EQ(RW_RESULT_OK, RunewayLayoutInfo(layout, &info));
    EXPECT_NEAR(480.0, info.curveLength, 1e-9);
    double width = 0;
    RunewayLayoutWidth(layout, &width);
    EXPECT_EQ(width, info.width);
}

// A fraction of the path's or of one subpath's length: 0.5 centres a
// centred label; 1 of a closed subpath is a whole turn, which stays on it.
TEST_F(LabelOptions, StartOffsetsAsFractionsOfThePathOrASubpath)
{
    // A line 300 long, then a square of side 100 (400 round), then a line 200 long.
    RW_PATH* path = Path(L"M 20 50 h 300 M 100 150 h 100 v 100 h -100 Z M 20 350 h 200");
    const struct {
        const char* name;
        INT32 unit, subpath;
        double start, anchor;
    } cases[] = {
        {"half the path", RW_START_PATH_FRACTION, 0, 0.5, 450.0},
        {"a quarter of the path", RW_START_PATH_FRACTION, 3, 0.25, 225.0},
        {"half the first subpath", RW_START_SUBPATH_FRACTION, 0, 0.5, 150.0},
        {"half the square", RW_START_SUBPATH_FRACTION, 1, 0.5, 500.0},
        {"the square once round and a quarter", RW_START_SUBPATH_FRACTION, 1, 1.25, 400.0},
        {"the square a whole turn on", RW_START_SUBPATH_FRACTION, 1, 1.0, 300.0},
        {"the square a turn back", RW_START_SUBPATH_FRACTION, 1, -0.75, 400.0},
        {"the last line's middle", RW_START_SUBPATH_FRACTION, 2, 0.5, 800.0},
        {"units", RW_START_UNITS, 2, 123.5, 123.5},
    };
    for (const auto& c : cases) {
        RW_LAYOUT_OPTIONS o = RW_LAYOUT_OPTIONS_INIT;
        o.textAlign = TXT_AL_CENTER;
        o.startUnit = c.unit;
        o.startSubpath = c.subpath;
        o.startOffset = c.start;
        ASSERT_EQ(RW_RESULT_OK, Make(path, L"MIDDLE", o)) << c.name;
        EXPECT_NEAR(c.anchor, Info().anchor, 1e-9) << c.name;
        // Centred: the clusters' distances lie evenly about the anchor.
        const std::vector<RW_CLUSTER> clusters = Clusters();
        const double first = clusters.front().distance - clusters.front().advance / 2;
        const double last = clusters.back().distance + clusters.back().advance / 2;
        EXPECT_NEAR(c.anchor, (first + last) / 2, 1e-6) << c.name;
        EXPECT_EQ(static_cast<INT32>(clusters.size()), Info().placedCount) << c.name;
    }
    // A whole turn of the square lays the text where no turn lays it.
    RW_LAYOUT_OPTIONS o = RW_LAYOUT_OPTIONS_INIT;
    o.startUnit = RW_START_SUBPATH_FRACTION;
    o.startSubpath = 1;
    ASSERT_EQ(RW_RESULT_OK, Make(path, L"TURN", o));
    const RW_POINTD start = Clusters()[0].origin;
    o.startOffset = 1.0;
    ASSERT_EQ(RW_RESULT_OK, Make(path, L"TURN", o));
    EXPECT_NEAR(start.x, Clusters()[0].origin.x, 1e-9);
    EXPECT_NEAR(start.y, Clusters()[0].origin.y, 1e-9);
}

// Above and below follow the label as it reads: on a path drawn right to
// left a label kept upright lies above the line with RW_SIDE_ABOVE, where
// RW_SIDE_LEFT (of the travel) puts it below.
TEST_F(LabelOptions, AboveAndBelowFollowTheTextAsItReads)
{
    RW_PATH* rightwards = Path(L"M 50 200 H 550");
    RW_PATH* leftwards = Path(L"M 550 200 H 50");
    const struct {
        const char* name;
        RW_PATH* path;
        INT32 keepUpright, side;
        bool above;
    } cases[] = {
        {"rightwards, left", rightwards, RW_UPRIGHT_KEEP, RW_SIDE_LEFT, true},
        {"rightwards, above", rightwards, RW_UPRIGHT_KEEP, RW_SIDE_ABOVE, true},
        {"rightwards, below", rightwards, RW_UPRIGHT_KEEP, RW_SIDE_BELOW, false},
        {"leftwards upright, left of travel", leftwards, RW_UPRIGHT_KEEP, RW_SIDE_LEFT, false},
        {"leftwards upright, right of travel", leftwards, RW_UPRIGHT_KEEP, RW_SIDE_RIGHT, true},
        {"leftwards upright, above", leftwards, RW_UPRIGHT_KEEP, RW_SIDE_ABOVE, true},
        {"leftwards upright, below", leftwards, RW_UPRIGHT_KEEP, RW_SIDE_BELOW, false},
        // Upside down, its glyphs' top lies to the left of the travel: below on the screen.
        {"leftwards upside down, above", leftwards, RW_UPRIGHT_NEVER, RW_SIDE_ABOVE, false},
    };
    for (const auto& c : cases) {
        RW_LAYOUT_OPTIONS o = RW_LAYOUT_OPTIONS_INIT;
        o.textAlign = TXT_AL_CENTER;
        o.startOffset = 250;
        o.charAlign = CH_AL_CENTER;
        o.offset = 30;
        o.keepUpright = c.keepUpright;
        o.side = c.side;
        ASSERT_EQ(RW_RESULT_OK, Make(c.path, L"Above", o)) << c.name;
        for (INT32 i = 0; i < static_cast<INT32>(Clusters().size()); ++i) {
            RW_POINTD centre = {};
            ASSERT_EQ(RW_RESULT_OK, RunewayLayoutClusterCenter(layout, i, &centre));
            EXPECT_NEAR(c.above ? 170.0 : 230.0, centre.y, 1e-6) << c.name << ", cluster " << i;
        }
    }
}

// The centre is the middle of the cell, for any angle; bad indices are refused.
TEST_F(LabelOptions, ClusterCentresAreTheMiddlesOfTheirCells)
{
    RW_PATH* arc = Path(L"M 100 300 A 200 200 0 0 1 500 300");
    ASSERT_EQ(RW_RESULT_OK, Make(arc, L"Centres of cells", RW_LAYOUT_OPTIONS_INIT));
    const std::vector<RW_CLUSTER> clusters = Clusters();
    for (INT32 i = 0; i < static_cast<INT32>(clusters.size()); ++i) {
        const RW_CLUSTER& c = clusters[static_cast<size_t>(i)];
        RW_POINTD centre = {-1, -1};
        ASSERT_EQ(RW_RESULT_OK, RunewayLayoutClusterCenter(layout, i, &centre));
        EXPECT_NEAR((c.cell[0].x + c.cell[1].x + c.cell[2].x + c.cell[3].x) / 4, centre.x, 1e-9) << i;
        EXPECT_NEAR((c.cell[0].y + c.cell[1].y + c.cell[2].y + c.cell[3].y) / 4, centre.y, 1e-9) << i;
        INT32 hit = -1;
        ASSERT_EQ(RW_RESULT_OK, RunewayLayoutHitTest(layout, centre.x, centre.y, &hit));
        EXPECT_EQ(i, hit);
    }
    RW_POINTD centre = {7, 7};
    const INT32 count = static_cast<INT32>(clusters.size());
    EXPECT_EQ(RW_RESULT_INVALID_ARG, RunewayLayoutClusterCenter(layout, count, &centre));
    EXPECT_EQ(RW_RESULT_INVALID_ARG, RunewayLayoutClusterCenter(layout, -1, &centre));
    EXPECT_EQ(RW_RESULT_INVALID_ARG, RunewayLayoutClusterCenter(nullptr, 0, &centre));
    EXPECT_EQ(RW_RESULT_INVALID_ARG, RunewayLayoutClusterCenter(layout, 0, nullptr));
    EXPECT_EQ(7.0, centre.x);
}

// Round a circle of radius 100 offset by 60, the text lies on a circle of
// radius 160 outside (1005.3 long) or 40 inside (251.3): it fits or is
// refused by that length, and a refusal says both lengths.
TEST_F(LabelOptions, OverflowOnAClosedSubpathIsJudgedOnTheOffsetCurve)
{
    // Clockwise on the screen: the left of its travel is outside.
    RW_PATH* circle = Path(L"M 400 200 A 100 100 0 1 1 200 200 A 100 100 0 1 1 400 200 Z");
    const std::wstring text = Letters(12);
    const struct {
        INT32 side;
        double width;
        bool fits;
        double curve;
    } cases[] = {
        {RW_SIDE_LEFT, 850, true, 2 * Pi * 160},  {RW_SIDE_LEFT, 1100, false, 2 * Pi * 160},
        {RW_SIDE_RIGHT, 240, true, 2 * Pi * 40},  {RW_SIDE_RIGHT, 510, false, 2 * Pi * 40},
        {RW_SIDE_BELOW, 300, false, 2 * Pi * 40}, {RW_SIDE_ABOVE, 1000, true, 2 * Pi * 160},
    };
    for (const auto& c : cases) {
        RW_LAYOUT_OPTIONS o = RW_LAYOUT_OPTIONS_INIT;
        o.letterSpacing = SpacingFor(circle, text, c.width);
        o.offset = 60;
        o.side = c.side;
        o.overflow = RW_OVERFLOW_REFUSE;
        RW_LAYOUT_INFO info = {};
        info.size = sizeof info;
        info.placedCount = -1;
        const INT32 r = Make(circle, text, o, &info);
        ASSERT_EQ(c.fits ? RW_RESULT_OK : RW_RESULT_OVERFLOW, r) << c.side << " " << c.width;
        EXPECT_EQ(c.fits ? RW_OVERFLOW_NONE : RW_OVERFLOW_REFUSE, info.overflow) << c.width;
        EXPECT_NEAR(c.width, info.width, 1e-6);
        EXPECT_NEAR(c.curve, info.curveLength, 0.05) << c.side << " " << c.width;
        EXPECT_EQ(12, info.placedCount) << "as laid plainly";

        // Dropped instead: what is kept runs round once at most.
        o.overflow = RW_OVERFLOW_DROP;
        ASSERT_EQ(RW_RESULT_OK, Make(circle, text, o));
        double width = 0;
        RunewayLayoutWidth(layout, &width);
        EXPECT_LE(width, c.curve + 0.05) << c.side << " " << c.width;
        const INT32 kept = LaidLength();
        EXPECT_EQ(c.fits ? 12 : kept, kept) << c.side << " " << c.width;
        if (!c.fits) {
            // One more letter would not have fitted.
            RW_LAYOUT_OPTIONS more = o;
            more.overflow = RW_OVERFLOW_NONE;
            ASSERT_EQ(RW_RESULT_OK, Make(circle, text.substr(0, static_cast<size_t>(kept) + 1), more));
            RunewayLayoutWidth(layout, &width);
            EXPECT_GT(width, c.curve - 0.05) << c.side << " " << c.width;
        }
    }
    // The first version's info gets the refusal too, and only its fields.
    RW_LAYOUT_OPTIONS o = RW_LAYOUT_OPTIONS_INIT;
    o.offset = 60;
    o.side = RW_SIDE_RIGHT;
    o.overflow = RW_OVERFLOW_REFUSE;
    o.letterSpacing = 100;
    RW_LAYOUT_INFO info;
    std::memset(&info, 0xA5, sizeof info);
    info.size = RW_LAYOUT_INFO_SIZE_V1;
    RW_LAYOUT* made = nullptr;
    EXPECT_EQ(RW_RESULT_OVERFLOW, RunewayLayoutCreateEx(canvas.dc(), circle, text.c_str(), -1, &o, &made, &info));
    EXPECT_EQ(nullptr, made);
    EXPECT_EQ(RW_OVERFLOW_REFUSE, info.overflow);
    EXPECT_EQ(0xA5, reinterpret_cast<const unsigned char*>(&info)[RW_LAYOUT_INFO_SIZE_V1]);
    info.size = 3;
    EXPECT_EQ(RW_RESULT_INVALID_ARG, RunewayLayoutCreateEx(canvas.dc(), circle, text.c_str(), -1, &o, &made, &info));
}

// A text of no width or less (spacing below zero, a lone zero-width space,
// marks only) is placed with an offset as without one, and fits.
TEST_F(LabelOptions, TextsOfNoWidthArePlacedWithAnOffset)
{
    RW_PATH* line = Path(L"M 50 200 H 550");
    const struct {
        const char* name;
        const wchar_t* text;
        double spacing;
    } texts[] = {
        {"spacing -25", L"ABC", -25},
        {"a zero-width space", L"\u200B", 0},
        {"combining marks only", L"\u0301\u0308", 0},
    };
    for (const auto& t : texts) {
        for (double offset : {0.0, 10.0}) {
            RW_LAYOUT_OPTIONS o = RW_LAYOUT_OPTIONS_INIT;
            o.startOffset = 200;
            o.letterSpacing = t.spacing;
            o.offset = offset;
            o.overflow = RW_OVERFLOW_REFUSE;
            ASSERT_EQ(RW_RESULT_OK, Make(line, t.text, o)) << t.name << ", offset " << offset;
            double width = 1;
            RunewayLayoutWidth(layout, &width);
            EXPECT_LE(width, 0.5) << t.name;
            const std::vector<RW_CLUSTER> clusters = Clusters();
            EXPECT_EQ(static_cast<INT32>(clusters.size()), Info().placedCount) << t.name << ", offset " << offset;
            for (const RW_CLUSTER& c : clusters)
                EXPECT_NEAR(200.0 - offset, c.origin.y, 1e-6) << t.name;
        }
    }
}

// Dropping at words with an ellipsis, every cell on the path: the kept text
// is the longest run of whole words that fits with its ellipsis (found by
// laying each candidate plainly), it ends in U+2026, and no cell passes the
// path's end.
TEST_F(LabelOptions, DropAtWordsKeepsTheLongestRunOfWordsWithAnEllipsis)
{
    const std::wstring text = L"Chemin de la Grande Carri\u00E8re";
    std::vector<INT32> words; // the ends of its words, by its spaces
    for (size_t i = 1; i <= text.size(); ++i) {
        if (i == text.size() || text[i] == L' ')
            words.push_back(static_cast<INT32>(i));
    }
    words.pop_back(); // the whole text does not fit
    for (double length : {60.0, 100.0, 130.0, 160.0, 200.0, 243.0}) {
        wchar_t svg[64];
        swprintf(svg, 64, L"M 20 100 h %g", length);
        RW_PATH* lane = Path(svg);
        // The reference: each candidate laid plainly, whole if every cell lies on the lane.
        INT32 longest = 0;
        for (INT32 end : words) {
            RW_LAYOUT_OPTIONS plain = RW_LAYOUT_OPTIONS_INIT;
            ASSERT_EQ(RW_RESULT_OK, Make(lane, text.substr(0, static_cast<size_t>(end)) + L"\u2026", plain));
            bool whole = true;
            for (const RW_CLUSTER& c : Clusters())
                whole = whole && c.distance - c.advance / 2 >= 0 && c.distance + c.advance / 2 <= length + 1e-9;
            if (whole)
                longest = end;
        }
        RW_LAYOUT_OPTIONS o = RW_LAYOUT_OPTIONS_INIT;
        o.overflow = RW_OVERFLOW_DROP;
        o.overflowFlags = RW_OVERFLOW_FLAGS_LABEL;
        ASSERT_EQ(RW_RESULT_OK, Make(lane, text, o)) << length;
        EXPECT_EQ(RW_OVERFLOW_DROP, Info().overflow);
        const std::vector<RW_CLUSTER> clusters = Clusters();
        if (longest == 0) {
            EXPECT_TRUE(clusters.empty()) << length << ": no word fits, and no ellipsis stands alone";
            continue;
        }
        EXPECT_EQ(longest + 1, LaidLength()) << length;
        INT32 ellipses = 0;
        for (const RW_CLUSTER& c : clusters) {
            EXPECT_GE(c.distance - c.advance / 2, -1e-9) << length;
            EXPECT_LE(c.distance + c.advance / 2, length + 1e-9) << length;
            ellipses += c.textStart == longest;
        }
        EXPECT_EQ(1, ellipses) << length;
    }

    // Without the flags the cut falls inside a word and the last cell may pass the end.
    RW_PATH* lane = Path(L"M 20 100 h 243");
    RW_LAYOUT_OPTIONS o = RW_LAYOUT_OPTIONS_INIT;
    o.overflow = RW_OVERFLOW_DROP;
    ASSERT_EQ(RW_RESULT_OK, Make(lane, text, o));
    const INT32 byClusters = LaidLength();
    EXPECT_EQ(words.end(), std::find(words.begin(), words.end(), byClusters)) << byClusters;
    o.overflowFlags = RW_OVERFLOW_FLAG_WHOLE_CELLS;
    ASSERT_EQ(RW_RESULT_OK, Make(lane, text, o));
    EXPECT_LE(LaidLength(), byClusters);
    for (const RW_CLUSTER& c : Clusters())
        EXPECT_LE(c.distance + c.advance / 2, 243 + 1e-9);
}

// Fitting is not monotone in the prefix's length: centred on a square corner
// with an offset inside it, a prefix of an odd number of widely spaced
// letters puts its middle letter into the corner's loop, an even one does
// not (up to 6: 8 reach past the path's start). Drop keeps the longest
// prefix that fits, where a binary search over the prefixes stops short.
TEST_F(LabelOptions, DropKeepsTheLongestPrefixThatFitsWhereFittingIsNotMonotone)
{
    // The corner at 400 along the path; the loop inside it, offset by 20,
    // catches about 51 units of the parallel curve before the corner's
    // point and 20 after it.
    RW_PATH* corner = Path(L"M -100 380 H 300 V 20");
    const std::wstring text = Letters(10);
    RW_LAYOUT_OPTIONS o = RW_LAYOUT_OPTIONS_INIT;
    o.textAlign = TXT_AL_CENTER;
    o.startOffset = 400;
    o.offset = 20;
    o.side = RW_SIDE_LEFT;
    o.letterSpacing = 100;
    // The reference: every prefix laid plainly, fitting when all its clusters are placed.
    std::vector<bool> fits(text.size() + 1, true);
    for (size_t n = 1; n <= text.size(); ++n) {
        ASSERT_EQ(RW_RESULT_OK, Make(corner, text.substr(0, n), o));
        fits[n] = Info().placedCount == static_cast<INT32>(n);
    }
    size_t longest = 0;
    for (size_t n = 0; n < text.size(); ++n)
        longest = fits[n] ? n : longest;
    ASSERT_FALSE(fits[text.size()]) << "the whole text must overflow";
    // What a binary search over the prefixes (the empty one fits, the whole does not) keeps.
    size_t lo = 0, hi = text.size();
    while (hi - lo > 1) {
        const size_t mid = (lo + hi) / 2;
        (fits[mid] ? lo : hi) = mid;
    }
    ASSERT_LT(lo, longest) << "a case where the search stops short";

    o.overflow = RW_OVERFLOW_DROP;
    ASSERT_EQ(RW_RESULT_OK, Make(corner, text, o));
    EXPECT_EQ(static_cast<INT32>(longest), LaidLength());
    EXPECT_EQ(static_cast<INT32>(longest), Info().placedCount);
}

} // namespace
