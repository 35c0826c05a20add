// Paths stroked and filled on a DC through its own pen, brush and path calls,
// and written back as SVG path data.
#include "include/rwlib100.h"
#include "support/dib_canvas.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

namespace {

// Owns one RW_PATH handle for a scope, parsed from SVG data or created empty. Copying is deleted
// so that the handle is freed once. A parse that fails is recorded with its offset but does not
// stop the test, since EXPECT lets the constructor run on.
struct Path {
    explicit Path(const WCHAR* svg)
    {
        INT32 offset = -1;
        EXPECT_EQ(RW_RESULT_OK, RunewayPathFromSvg(svg, -1, &p, &offset)) << "offset " << offset;
    }
    Path() { EXPECT_EQ(RW_RESULT_OK, RunewayPathCreate(&p)); }
    ~Path() { RunewayPathFree(p); }
    Path(const Path&) = delete;
    Path& operator=(const Path&) = delete;
    RW_PATH* p = nullptr;
};

std::wstring ToSvg(RW_PATH* path)
{
    // Asking with no buffer and zero capacity gets the size, which includes the closing zero. Even
    // an empty path therefore needs one character, so MORE_DATA is expected here for every path
    // and text.back() below has something to read.
    INT32 needed = -1;
    EXPECT_EQ(RW_RESULT_MORE_DATA, RunewayPathToSvg(path, nullptr, 0, &needed));
    // Filled with '#' so that the check for a closing zero passes only if the call wrote one.
    std::wstring text(static_cast<std::size_t>(needed), L'#');
    EXPECT_EQ(RW_RESULT_OK, RunewayPathToSvg(path, &text[0], needed, &needed));
    EXPECT_EQ(L'\0', text.back());
    // The zero is counted in the string's length and would spoil comparisons with plain literals.
    text.pop_back();
    return text;
}

bool Black(COLORREF c)
{
    return c == RGB(0, 0, 0);
}

// A selected GDI object for one scope.
struct Selected {
    Selected(HDC dc, HGDIOBJ object) : dc_(dc), object_(object), old_(SelectObject(dc, object)) {}
    ~Selected()
    {
        // The old object goes back first: GDI does not delete a pen or brush that is still
        // selected into a DC.
        SelectObject(dc_, old_);
        DeleteObject(object_);
    }
    HDC dc_;
    HGDIOBJ object_, old_;
};

TEST(PathDraw, BadArgumentsAnswerTheirResultsAndDrawNothing)
{
    DibCanvas canvas(60, 60);
    Path square(L"M10 10 H50 V50 H10 Z");
    Path empty;
    // Moves without a segment draw nothing, yet they answer OK, unlike the path with no commands
    // at all, which answers EMPTY_PATH.
    Path moves(L"M10 10 M20 20");
    const double NaN = std::numeric_limits<double>::quiet_NaN();
    // A live GDI handle of the wrong kind, so the refusal rests on the handle's type and not on a
    // null or stale value.
    HBRUSH notADc = CreateSolidBrush(RGB(1, 2, 3));
    // The calls run while this array is being initialised; the loop below only compares their
    // results. The brush must therefore outlive the initialiser, and the ink check at the end
    // covers every call.
    struct Case {
        const char* name;
        INT32 stroke, fill, want;
    } cases[] = {
        {"null path", RunewayPathStroke(nullptr, canvas.dc(), 0, 0), RunewayPathFill(nullptr, canvas.dc(), 0, 0, 0),
         RW_RESULT_INVALID_ARG},
        {"null dc", RunewayPathStroke(square.p, nullptr, 0, 0), RunewayPathFill(square.p, nullptr, 0, 0, 0),
         RW_RESULT_INVALID_ARG},
        {"NaN shift", RunewayPathStroke(square.p, canvas.dc(), NaN, 0),
         RunewayPathFill(square.p, canvas.dc(), 0, NaN, 0), RW_RESULT_NOT_FINITE},
        {"not a DC", RunewayPathStroke(square.p, reinterpret_cast<HDC>(notADc), 0, 0),
         RunewayPathFill(square.p, reinterpret_cast<HDC>(notADc), 0, 0, 0), RW_RESULT_DC_MISMATCH},
        {"no segments", RunewayPathStroke(empty.p, canvas.dc(), 0, 0), RunewayPathFill(empty.p, canvas.dc(), 0, 0, 0),
         RW_RESULT_EMPTY_PATH},
        {"beyond the device range", RunewayPathStroke(square.p, canvas.dc(), 1e7, 0),
         RunewayPathFill(square.p, canvas.dc(), 0, -9e6, 0), RW_RESULT_OUT_OF_RANGE},
        {"moves only", RunewayPathStroke(moves.p, canvas.dc(), 0, 0), RunewayPathFill(moves.p, canvas.dc(), 0, 0, 0),
         RW_RESULT_OK},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.want, c.stroke) << c.name;
        EXPECT_EQ(c.want, c.fill) << c.name;
    }
    // Path and DC are good here, so only the fill mode can be the reason for the refusal.
    EXPECT_EQ(RW_RESULT_INVALID_ARG, RunewayPathFill(square.p, canvas.dc(), 0, 0, 3));
    EXPECT_EQ(RW_RESULT_INVALID_ARG, RunewayPathFill(square.p, canvas.dc(), 0, 0, -1));
    DeleteObject(notADc);
    const RECT ink = canvas.InkBounds();
    EXPECT_EQ(0, ink.right - ink.left) << "nothing drawn";
}

TEST(PathDraw, StrokesWithTheDcsPenAndLeavesTheDcAsItWas)
{
    DibCanvas canvas(120, 100);
    HDC dc = canvas.dc();
    LOGBRUSH brush = {BS_SOLID, RGB(0, 0, 0), 0};
    // Flat caps make the ink end at the line's own ends, 20 and 100. Square or round caps on a pen
    // 10 wide would reach 5 further each way, to 15 and 105.
    Selected pen(dc, ExtCreatePen(PS_GEOMETRIC | PS_SOLID | PS_ENDCAP_FLAT | PS_JOIN_MITER, 10, &brush, 0, nullptr));
    // The caller's own path bracket survives the call.
    BeginPath(dc);
    // Inside the bracket these calls are recorded, not drawn. They leave a path of two points,
    // which GetPath counts after the stroke.
    MoveToEx(dc, 1, 1, nullptr);
    LineTo(dc, 5, 5);
    EndPath(dc);
    POINT where = {};
    // Comes after EndPath, so it moves the current position without adding to the recorded path.
    // The point differs from both the recorded path's end and the stroked line's ends, so a
    // position left behind by the stroke would show.
    MoveToEx(dc, 7, 8, nullptr);

    Path line(L"M20 50 L100 50");
    ASSERT_EQ(RW_RESULT_OK, RunewayPathStroke(line.p, dc, 0, 0));
    const RECT ink = canvas.BoundsWhere(Black);
    EXPECT_EQ(20, ink.left);
    EXPECT_EQ(100, ink.right);
    EXPECT_NEAR(10, ink.bottom - ink.top, 1) << "the pen's width, flat caps";

    EXPECT_EQ(pen.object_, GetCurrentObject(dc, OBJ_PEN));
    EXPECT_EQ(GM_COMPATIBLE, GetGraphicsMode(dc));
    GetCurrentPositionEx(dc, &where);
    EXPECT_EQ(7, where.x);
    EXPECT_EQ(8, where.y);
    // With a size of zero GetPath returns the number of points and copies none; without a closed
    // path in the DC it would return -1.
    EXPECT_EQ(2, GetPath(dc, nullptr, nullptr, 0)) << "the caller's path is still there";
    AbortPath(dc);
}

TEST(PathDraw, FillsWithTheBrushByTheRuleAsked)
{
    // Two squares turning the same way: even-odd leaves the inner one empty,
    // non-zero fills it; the DC's own mode decides when asked to.
    DibCanvas canvas(100, 100);
    HDC dc = canvas.dc();
    // A stock object needs no deleting, so no Selected guard is used.
    SelectObject(dc, GetStockObject(BLACK_BRUSH));
    Path squares(L"M10 10 H90 V90 H10 Z M30 30 H70 V70 H30 Z");
    // The first two rows set the DC to the opposite rule, so they pass only if the argument
    // overrides the DC's mode.
    struct Case {
        INT32 mode, dcMode;
        bool innerFilled;
    } cases[] = {
        {RW_FILL_ALTERNATE, WINDING, false},
        {RW_FILL_WINDING, ALTERNATE, true},
        {RW_FILL_DC_MODE, ALTERNATE, false},
        {RW_FILL_DC_MODE, WINDING, true},
    };
    for (const Case& c : cases) {
        canvas.Clear();
        SetPolyFillMode(dc, c.dcMode);
        ASSERT_EQ(RW_RESULT_OK, RunewayPathFill(squares.p, dc, 0, 0, c.mode));
        // This pixel lies between the two squares, where the winding count is 1, so both rules
        // fill it. The centre has a count of 2, which is where they differ.
        EXPECT_TRUE(Black(canvas.Pixel(20, 50))) << c.mode << "/" << c.dcMode;
        EXPECT_EQ(c.innerFilled, Black(canvas.Pixel(50, 50))) << c.mode << "/" << c.dcMode;
        EXPECT_EQ(c.dcMode, GetPolyFillMode(dc));
    }
    // An open subpath is filled as if closed; the shift moves it.
    canvas.Clear();
    // Closed and shifted, this is a triangle with corners (50.5, 10.25), (90.5, 10.25) and (90.5,
    // 50.25). Pixel (85, 20) is above its slanting edge and inside; (55, 45) is below it and
    // outside.
    Path open(L"M0 0 H40 V40");
    ASSERT_EQ(RW_RESULT_OK, RunewayPathFill(open.p, dc, 50.5, 10.25, RW_FILL_WINDING));
    const RECT ink = canvas.BoundsWhere(Black);
    EXPECT_NEAR(50, ink.left, 1);
    EXPECT_NEAR(10, ink.top, 1);
    EXPECT_TRUE(Black(canvas.Pixel(85, 20)));
    EXPECT_FALSE(Black(canvas.Pixel(55, 45)));
}

TEST(PathDraw, FractionalPointsKeepTheirPlaceUnderAMagnifyingTransform)
{
    // Eight device pixels per logical unit: a square from 1.25 to 8.75 lands
    // on 10..70, where whole logical units would give 8..72.
    DibCanvas canvas(100, 100);
    HDC dc = canvas.dc();
    SelectObject(dc, GetStockObject(BLACK_BRUSH));
    // Must come before SetWorldTransform, which fails in the compatible graphics mode.
    SetGraphicsMode(dc, GM_ADVANCED);
    const XFORM eight = {8, 0, 0, 8, 0, 0};
    SetWorldTransform(dc, &eight);
    Path square(L"M1.25 1.25 H8.75 V8.75 H1.25 Z");
    ASSERT_EQ(RW_RESULT_OK, RunewayPathFill(square.p, dc, 0, 0, RW_FILL_WINDING));
    XFORM after = {};
    GetWorldTransform(dc, &after);
    EXPECT_EQ(8.0f, after.eM11);
    EXPECT_EQ(GM_ADVANCED, GetGraphicsMode(dc));
    const RECT ink = canvas.BoundsWhere(Black);
    EXPECT_NEAR(10, ink.left, 1);
    EXPECT_NEAR(10, ink.top, 1);
    EXPECT_NEAR(70, ink.right, 1);
    EXPECT_NEAR(70, ink.bottom, 1);
}

TEST(PathDraw, SvgDataReadsBackToTheSamePath)
{
    Path made;
    RunewayPathMoveTo(made.p, 10, 20);
    RunewayPathLineTo(made.p, 30.5, -4);
    RunewayPathQuadTo(made.p, 40, 0.1, 50, 10);
    RunewayPathCubicTo(made.p, 60, 20, 70, 1e-7, 80, 10);
    RunewayPathArcTo(made.p, 60, 50, 15, 1, 0, 20, 60); // over half a turn: two halves
    RunewayPathClose(made.p);
    RunewayPathLineTo(made.p, 0, 0); // after a close: a new subpath from its start
    const std::wstring svg = ToSvg(made.p);
    // Position 0 means the text starts with this. It pins absolute commands, the shortest decimals
    // and an exponent form for 1e-7.
    EXPECT_EQ(0u, svg.find(L"M10 20 L30.5 -4 Q40 0.1 50 10 C60 20 70 1e-07 80 10 A60 50 ")) << svg;
    const std::size_t second = svg.find(L" A60 50 ", 40);
    EXPECT_NE(std::wstring::npos, second) << svg;
    EXPECT_NE(std::wstring::npos, svg.find(L" 20 60 Z M10 20 L0 0", second)) << svg;

    // The text is parsed again and compared by geometry: equal lengths first, then points at steps
    // of a seventeenth of the length.
    Path back(svg.c_str());
    double a = 0, b = 0;
    ASSERT_EQ(RW_RESULT_OK, RunewayPathLength(made.p, &a));
    ASSERT_EQ(RW_RESULT_OK, RunewayPathLength(back.p, &b));
    EXPECT_NEAR(a, b, 1e-9 * a);
    for (double d = 0; d < a; d += a / 17) {
        RW_PATH_SAMPLE s = {}, t = {};
        RunewayPathSampleAt(made.p, d, &s);
        RunewayPathSampleAt(back.p, d, &t);
        EXPECT_NEAR(s.x, t.x, 1e-7) << d;
        EXPECT_NEAR(s.y, t.y, 1e-7) << d;
    }
}

TEST(PathDraw, SvgDataFollowsTheTwoCallPattern)
{
    Path empty;
    EXPECT_EQ(L"", ToSvg(empty.p));
    // Relative commands come back absolute: (1, 2) plus (3, 4) gives L4 6.
    Path line(L"m 1 2 l 3 4");
    // Too short on purpose: the text has 9 characters and needs 10 with its zero. The '#' filling
    // shows whether a refused call wrote anything.
    WCHAR small[8];
    for (WCHAR& c : small)
        c = L'#';
    INT32 needed = -1;
    EXPECT_EQ(RW_RESULT_MORE_DATA, RunewayPathToSvg(line.p, small, 8, &needed));
    EXPECT_EQ(10, needed) << "\"M1 2 L4 6\" and its zero";
    EXPECT_EQ(L'#', small[0]) << "nothing written";
    WCHAR exact[10];
    EXPECT_EQ(RW_RESULT_OK, RunewayPathToSvg(line.p, exact, 10, &needed));
    EXPECT_STREQ(L"M1 2 L4 6", exact);
    EXPECT_EQ(RW_RESULT_INVALID_ARG, RunewayPathToSvg(nullptr, exact, 10, &needed));
    EXPECT_EQ(RW_RESULT_INVALID_ARG, RunewayPathToSvg(line.p, exact, 10, nullptr));
    // A null buffer is accepted only as a size query with zero capacity, as ToSvg uses it.
    EXPECT_EQ(RW_RESULT_INVALID_ARG, RunewayPathToSvg(line.p, nullptr, 10, &needed));
    EXPECT_EQ(RW_RESULT_INVALID_ARG, RunewayPathToSvg(line.p, exact, -1, &needed));
}

TEST(PathDraw, AngleAtIsTheSamplesAngleInDegrees)
{
    // Angles count anticlockwise as seen on screen, with y growing downwards: the first leg goes
    // up, 90 degrees, and the second down to the right, -45. The legs measure 10 and about 14.14,
    // so 15 falls on the second, while -3 and 1e6 take the angle at the nearer end.
    Path path(L"M0 0 L0 -10 L10 0");
    struct Case {
        double distance, degrees;
    } cases[] = {{5, 90}, {-3, 90}, {15, -45}, {1e6, -45}};
    for (const Case& c : cases) {
        double degrees = 0;
        RW_PATH_SAMPLE sample = {};
        ASSERT_EQ(RW_RESULT_OK, RunewayPathAngleAt(path.p, c.distance, &degrees));
        ASSERT_EQ(RW_RESULT_OK, RunewayPathSampleAt(path.p, c.distance, &sample));
        EXPECT_NEAR(c.degrees, degrees, 1e-9) << c.distance;
        EXPECT_NEAR(sample.angle * 180 / 3.14159265358979323846, degrees, 1e-12) << c.distance;
    }
    // A marker value that none of the refused calls below may overwrite.
    double degrees = 7;
    EXPECT_EQ(RW_RESULT_NOT_FINITE, RunewayPathAngleAt(path.p, std::numeric_limits<double>::quiet_NaN(), &degrees));
    EXPECT_EQ(RW_RESULT_INVALID_ARG, RunewayPathAngleAt(path.p, 1, nullptr));
    Path empty;
    EXPECT_EQ(RW_RESULT_EMPTY_PATH, RunewayPathAngleAt(empty.p, 1, &degrees));
    EXPECT_EQ(7, degrees) << "written only on success";
}

} // namespace
