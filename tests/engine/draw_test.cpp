// Character drawing and string layout on real GDI. Each placement is checked
// against a reference drawn with plain GDI calls (the font turned by the
// expected escapement, output at the expected origin): the pixels must match.
#include "engine/defaults.h"
#include "engine/text_by_circle.h"
#include "engine/text_by_line.h"
#include "gdi/brush_cache.h"
#include "geometry/round.h"
#include "engine/reference_text.h"
#include "support/dib_canvas.h"
#include "support/scoped_handler.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

using From_OWL::TGdiObject;
using From_OWL::TRegion;

namespace {

constexpr double Pi = 3.14159265358979323846;

// The engine draws on canvas and plain GDI calls draw on expected; a test then compares the two
// pixel by pixel. Tests that draw several cases clear both first, or ink from the previous case
// would spoil the comparison.
class Drawing : public ReferenceDrawing {
protected:
    Drawing() : ReferenceDrawing(320) {}

    // The Interspace of 3 set here is the 3 that tests add by hand to a character's width to get
    // its advance. A test that changes Interspace must change its expected advances too.
    clsTextByLine Line(float x, float y, double angle = 0.0)
    {
        clsTextByLine line;
        line.SetBasePoint(sPointF{x, y});
        line.SetDirAngle(angle);
        line.CharAlign = CH_AL_TOP;
        line.Interspace = 3;
        return line;
    }
};

} // namespace

TEST_F(Drawing, UprightCharacterSitsOnTheTraceByTopCentreOrBottom)
{
    const int h = CharSize("H").cy;
    const struct {
        eCharAligment align;
        // The share of the cell height that lies above the trace. For a cell 20 high on y = 100
        // the reference origin is y = 100, 90 or 80.
        double k;
    } cases[] = {{CH_AL_TOP, 0.0}, {CH_AL_CENTER, 0.5}, {CH_AL_BOTTOM, 1.0}};
    for (const auto& c : cases) {
        canvas.Clear();
        expected.Clear();
        clsTextByLine line = Line(100, 100);
        line.CharAlign = c.align;
        ASSERT_TRUE(line.DrawChar(canvas.dc(), 'H', nullptr));
        ReferenceChar(expected, 0, 100, RoundToInt(100 - c.k * h), 'H');
        ExpectSamePixels();
        EXPECT_EQ(line.CurDist, CharSize("H").cx + 3) << "advance is width plus Interspace";
    }
}

TEST_F(Drawing, OrthogonalCharactersTurnWithTheLine)
{
    // A line running up the screen: escapement 900, the cell's bottom on the trace.
    const int h = CharSize("A").cy;
    clsTextByLine up = Line(150, 200, Pi / 2);
    up.Orientation = CO_DIR_ORT;
    up.CharAlign = CH_AL_BOTTOM;
    up.CurDist = 20;
    ASSERT_TRUE(up.DrawChar(canvas.dc(), 'A', nullptr));
    // GDI counts escapement in tenths of a degree, so 900 is a quarter turn counter-clockwise. The
    // cell's top then faces left, and starting it h to the left of x = 150 puts its bottom on the
    // trace. CurDist 20 moves the character up the screen, from y = 200 to 180.
    ReferenceChar(expected, 900, 150 - h, 200 - 20, 'A');
    ExpectSamePixels();
}

TEST_F(Drawing, ReversedDirectionTurnsCharactersUpsideDown)
{
    clsTextByLine line = Line(200, 100);
    line.Orientation = CO_DIR_ORT;
    line.Direct = false;
    ASSERT_TRUE(line.DrawString(canvas.dc(), "AB", 2, nullptr));
    ReferenceChar(expected, 1800, 200, 100, 'A');
    // Half a turn makes the text run to the left, so B starts one advance of A to the left of the
    // base point, not to the right.
    ReferenceChar(expected, 1800, 200 - (CharSize("A").cx + 3), 100, 'B');
    ExpectSamePixels();
}

TEST_F(Drawing, AngleShiftTurnsUprightCharacters)
{
    clsTextByLine line = Line(100, 150);
    line.AngleShift = 0.1;
    ASSERT_TRUE(line.DrawChar(canvas.dc(), 'W', nullptr));
    // 0.1 radian is about 5.73 degrees, which makes 57 in whole tenths of a degree.
    ReferenceChar(expected, 57, 100, 150, 'W');
    ExpectSamePixels();
}

TEST_F(Drawing, MeasureStringEqualsTheSumOfAdvances)
{
    clsTextByLine line = Line(10, 10);
    line.Interspace = 5;
    // Length -1 measures up to the terminating null. The width counts the extra after the last
    // character as well, which is why it can equal the sum of four separate advances.
    const int32_t width = line.MeasureString(canvas.dc(), "Wave", -1);
    for (char c : std::string("Wave"))
        line.DrawChar(canvas.dc(), c, nullptr);
    EXPECT_EQ(line.CurDist, width);
    EXPECT_EQ(width, CharSize("Wave", 4, 5).cx);
    EXPECT_EQ(GetTextCharacterExtra(canvas.dc()), 5) << "drawing leaves the extra at Interspace";
    // A value other than the 5 now in the DC, so that an extra left behind by measuring would show
    // up as 9.
    line.Interspace = 9;
    line.MeasureString(canvas.dc(), "W", 1);
    EXPECT_EQ(GetTextCharacterExtra(canvas.dc()), 5) << "measuring puts the previous extra back";
}

TEST_F(Drawing, AlignmentPlacesTheStringOnTheCurrentPosition)
{
    const int a = CharSize("A").cx + 3;
    // Includes the gap after B. For a width of 40, centred text starts at -20 and ends at 20, and
    // right-aligned text starts at -40 and ends at 0; CurDist is left at that end.
    const int width = CharSize("AB", 2, 3).cx;
    const struct {
        eTxtAligment align;
        double start;
        double endDist;
    } cases[] = {
        {TXT_AL_LEFT, 0.0, double(width)},
        {TXT_AL_CENTER, -width * 0.5, width * 0.5},
        {TXT_AL_RIGHT, double(-width), 0.0},
    };
    for (const auto& c : cases) {
        canvas.Clear();
        expected.Clear();
        clsTextByLine line = Line(150, 100);
        line.TextAlign = c.align;
        ASSERT_TRUE(line.DrawString(canvas.dc(), "AB", 2, nullptr));
        EXPECT_EQ(line.CurDist, c.endDist);
        ReferenceChar(expected, 0, RoundToInt(150 + c.start), 100, 'A');
        // B is rounded from its own exact position, not from A's rounded one. An odd width makes a
        // centred start fall on a half pixel, where the two ways could differ by a pixel.
        ReferenceChar(expected, 0, RoundToInt(150 + c.start + a), 100, 'B');
        ExpectSamePixels();
    }
}

TEST_F(Drawing, ExplicitLengthAndTerminatedTextDrawTheSame)
{
    clsTextByLine byLength = Line(20, 40);
    // The length stops the output after "Hi" although the text goes on, so no terminator is needed
    // at that place.
    byLength.DrawString(canvas.dc(), "Hi there", 2, nullptr);
    clsTextByLine terminated = Line(20, 40);
    terminated.DrawString(expected.dc(), "Hi", -1, nullptr);
    ExpectSamePixels();
}

TEST_F(Drawing, EmptyAndNegativeLengthsDrawNothingButSetTheBasePoint)
{
    // The negative case is -2 because -1 asks for terminated text. The line has no base point yet,
    // and the call still gives it one with x = 0. Right alignment would move CurDist if any width
    // were measured, so 0 shows that nothing was laid out.
    for (int32_t len : {0, -2}) {
        clsTextByLine line;
        line.TextAlign = TXT_AL_RIGHT;
        EXPECT_TRUE(line.DrawString(canvas.dc(), "abc", len, nullptr));
        EXPECT_EQ(line.CurDist, 0.0);
        EXPECT_TRUE(line.BasePointSet);
        EXPECT_EQ(line.BasePoint.x, 0.0f);
    }
    EXPECT_EQ(canvas.InkBounds().right, 0);
}

TEST_F(Drawing, UnusableDcDrawsNothingAndReportsNothing)
{
    ScopedHandler handler(RecordingHandler);
    clsTextByLine line = Line(10, 10);
    HDC bogus = StaleDc();
    EXPECT_FALSE(line.DrawString(bogus, "abc", 3, nullptr));
    EXPECT_FALSE(line.DrawChar(bogus, 'a', nullptr));
    EXPECT_EQ(line.MeasureString(bogus, "abc", 3), 0);
    // The position stays where it was, unlike that of a character skipped for its far-off place,
    // which still advances.
    EXPECT_EQ(line.CurDist, 0.0);
    EXPECT_EQ(Recorded.calls, 0);
}

TEST_F(Drawing, NullTextIsRefused)
{
    clsTextByLine line = Line(10, 10);
    // An explicit length does not make null text acceptable, and with -1 there is no text to
    // search for a terminator.
    EXPECT_FALSE(line.DrawString(canvas.dc(), nullptr, 5, nullptr));
    EXPECT_EQ(line.MeasureString(canvas.dc(), nullptr, -1), 0);
}

TEST_F(Drawing, UnknownAlignmentsAreReportedAndDrawnAsDefaults)
{
    ScopedHandler handler(RecordingHandler);
    clsTextByLine line = Line(100, 100);
    line.TextAlign = static_cast<eTxtAligment>(3);
    line.CharAlign = static_cast<eCharAligment>(5);
    ASSERT_TRUE(line.DrawString(canvas.dc(), "AB", 2, nullptr));
    // The text alignment is reported once for the string, the character alignment once for each of
    // the two characters. Drawing still succeeds, since a report does not stop it.
    ASSERT_EQ(Recorded.all.size(), 3u);
    EXPECT_EQ(Recorded.all[0].format, "DrawString (...) unknown text aligment %d");
    EXPECT_EQ(Recorded.all[0].ints, std::vector<int>{3});
    for (int i : {1, 2}) {
        EXPECT_EQ(Recorded.all[i].format, "Undefined CharAlign %d");
        EXPECT_EQ(Recorded.all[i].ints, std::vector<int>{5});
    }
    ReferenceChar(expected, 0, 100, 100, 'A'); // left-aligned, placed as top
    ReferenceChar(expected, 0, 100 + CharSize("A").cx + 3, 100, 'B');
    ExpectSamePixels();
}

TEST_F(Drawing, RegionCoversTheOutlineNotTheCell)
{
    clsTextByLine line = Line(100, 100);
    TRegion region;
    ASSERT_TRUE(line.DrawChar(canvas.dc(), 'o', &region));
    RECT box;
    // The hole in the letter needs more than one rectangle, so a simple region here would mean the
    // cell or a filled box was returned instead of the outline.
    ASSERT_EQ(GetRgnBox(region.Handle(), &box), COMPLEXREGION);
    const SIZE cell = CharSize("o");
    EXPECT_GE(box.left, 100);
    EXPECT_GT(box.top, 100) << "a lower-case o starts below the top of its cell";
    EXPECT_LE(box.right, 100 + cell.cx + 1);
    EXPECT_LE(box.bottom, 100 + cell.cy);
    const RECT ink = canvas.InkBounds();
    // The outline and the text output are turned into pixels separately, so their edges may differ
    // by one pixel.
    EXPECT_LE(std::abs(ink.top - box.top), 1);
    EXPECT_LE(std::abs(ink.bottom - box.bottom), 1);
}

TEST_F(Drawing, SpacesLeaveTheRegionEmpty)
{
    clsTextByLine line = Line(100, 100);
    TRegion region;
    // Spaces have no outline to add. That counts as success, and the position still moves on.
    ASSERT_TRUE(line.DrawString(canvas.dc(), "   ", 3, &region));
    RECT box;
    EXPECT_EQ(GetRgnBox(region.Handle(), &box), NULLREGION);
    EXPECT_GT(line.CurDist, 0.0);
}

TEST_F(Drawing, CallersDcIsLeftAsDocumented)
{
    HDC dc = canvas.dc();
    const HGDIOBJ pen = GetCurrentObject(dc, OBJ_PEN);
    const HGDIOBJ brush = GetCurrentObject(dc, OBJ_BRUSH);
    const HGDIOBJ fontBefore = GetCurrentObject(dc, OBJ_FONT);
    // A position other than the default (0, 0), so that line drawing for the marks would be
    // noticed if it did not put the position back. All three marks are switched on next to
    // exercise the pens and brushes as well.
    MoveToEx(dc, 5, 6, nullptr);
    ShowTrace = ShowOrigin = ShowCharPlace = true;
    clsTextByLine line = Line(100, 100);
    line.Interspace = 7;
    line.TextColor = 0x00123456;
    TRegion region;
    ASSERT_TRUE(line.DrawString(dc, "Wig", 3, &region));
    EXPECT_EQ(GetCurrentObject(dc, OBJ_PEN), pen);
    EXPECT_EQ(GetCurrentObject(dc, OBJ_BRUSH), brush);
    EXPECT_EQ(GetCurrentObject(dc, OBJ_FONT), fontBefore);
    POINT current;
    GetCurrentPositionEx(dc, &current);
    EXPECT_EQ(current.x, 5);
    EXPECT_EQ(current.y, 6);
    EXPECT_EQ(GetTextAlign(dc), 0u);
    EXPECT_EQ(GetBkMode(dc), TRANSPARENT);
    // Not everything is put back: text colour and character extra stay at the line's own values,
    // while pen, brush, font and current position return to the caller's.
    EXPECT_EQ(GetTextColor(dc), 0x00123456u);
    EXPECT_EQ(GetTextCharacterExtra(dc), 7);
    // Cached brushes outlive the drawing call and would keep the object table in existence, so the
    // cache has to be emptied before the check.
    From_OWL::BrushCache::Clear();
    EXPECT_FALSE(TGdiObject::TableExists()) << "every font and pen made while drawing is gone";
}

TEST_F(Drawing, DebugMarksAppearInTheirColours)
{
    SetTextColor(canvas.dc(), RGB(255, 255, 255)); // invisible text: only the marks show
    clsTextByLine line = Line(100, 100);
    line.CharAlign = CH_AL_BOTTOM; // the text stands above the trace line y = 100

    ShowTrace = true;
    ASSERT_TRUE(line.DrawChar(canvas.dc(), 'M', nullptr));
    const int advance = static_cast<int>(line.CurDist);
    EXPECT_EQ(canvas.Pixel(100 + advance / 2, 100), RGB(0, 0, 0)) << "trace line to the next anchor";
    // LineTo leaves out its end pixel and RECT excludes its right and bottom edges, so a trace
    // from x = 100 to 100 + advance on one row gives exactly this box.
    EXPECT_EQ(Describe(canvas.InkBounds()), Describe(RECT{100, 100, 100 + advance, 101}));

    ShowTrace = false;
    ShowOrigin = true;
    const int h = CharSize("M").cy;
    line.DrawChar(canvas.dc(), 'M', nullptr);
    // CurDist was carried over from the first character, so this cell's corner is at x = 100 +
    // advance, y = 100 - h. The pixel tested is on the left side of the square, two pixels from
    // that corner.
    EXPECT_EQ(canvas.Pixel(100 + advance - 2, 100 - h), RGB(255, 0, 0)) << "origin square around the cell corner";

    ShowOrigin = false;
    ShowCharPlace = true;
    TRegion region;
    line.DrawChar(canvas.dc(), 'o', &region); // round: its strokes do not cover the frame's sides
    RECT box;
    GetRgnBox(region.Handle(), &box);
    const RECT frame = canvas.BoundsWhere([](COLORREF c) { return c == RGB(0, 0, 255); });
    EXPECT_EQ(Describe(frame), Describe(box)) << "frame around the outline's box";
}

TEST_F(Drawing, CharacterFrameIsDrawnWithoutAResultRegion)
{
    ShowCharPlace = true;
    clsTextByLine line = Line(50, 50);
    // With a null region the frame alone must cause the outline to be taken, because the frame is
    // drawn around the outline's box.
    ASSERT_TRUE(line.DrawChar(canvas.dc(), 'X', nullptr));
    EXPECT_GT(canvas.CountWhere([](COLORREF c) { return c == RGB(0, 0, 255); }), 10);
}

TEST_F(Drawing, AbandonedDrawingReleasesEverythingItMade)
{
    // The handler throws while the unknown alignment is being reported, so DrawString is left by
    // an exception in the middle of a character. The font must be selected back and the engine's
    // objects released during that unwinding.
    ScopedHandler handler(ThrowingHandler);
    const HGDIOBJ fontBefore = GetCurrentObject(canvas.dc(), OBJ_FONT);
    clsTextByLine line = Line(50, 50);
    line.CharAlign = static_cast<eCharAligment>(9);
    EXPECT_THROW(line.DrawString(canvas.dc(), "abc", 3, nullptr), sHandlerThrew);
    EXPECT_EQ(line.CurDist, 0.0) << "the reported character is not advanced";
    EXPECT_EQ(GetCurrentObject(canvas.dc(), OBJ_FONT), fontBefore);
    EXPECT_FALSE(TGdiObject::TableExists());
}

TEST_F(Drawing, CircleTextRunsClockwiseOrCounterClockwise)
{
    for (bool direct : {true, false}) {
        canvas.Clear();
        clsTextByCircle circle(sCircle{sPointF{160, 160}, 100});
        // A quarter turn puts the start at the top of the circle, (160, 60), where the two
        // directions part to the right and left. CurDist carries over between the DrawChar calls,
        // so the second region lies one advance further on.
        circle.SetStartAngle(Pi / 2);
        circle.Direct = direct;
        circle.CharAlign = CH_AL_BOTTOM;
        TRegion first;
        TRegion second;
        circle.DrawChar(canvas.dc(), 'I', &first);
        circle.DrawChar(canvas.dc(), 'I', &second);
        RECT a;
        RECT b;
        GetRgnBox(first.Handle(), &a);
        GetRgnBox(second.Handle(), &b);
        if (direct)
            EXPECT_GT(b.left, a.left) << "clockwise from the top runs to the right";
        else
            EXPECT_LT(b.left, a.left) << "counter-clockwise from the top runs to the left";
    }
}

// The blue frame of the character-place mark surrounds the character's
// outline region, which is in device units, under any mapping of the DC.
TEST_F(Drawing, CharacterFrameLandsOnTheCharacterUnderAnyMapping)
{
    SetTextColor(canvas.dc(), RGB(255, 255, 255)); // invisible text: only the frame shows
    ShowCharPlace = true;
    const HDC dc = canvas.dc();
    const struct {
        const char* what;
        int mapMode;
        SIZE windowExt;
        SIZE viewportExt;
        POINT viewportOrg;
        POINT at;
        int fontHeight;
    } cases[] = {
        {"viewport origin (100, 50)", MM_TEXT, {1, 1}, {1, 1}, {100, 50}, {10, 10}, FontHeight},
        {"twice the size, viewport origin (100, 50)", MM_ANISOTROPIC, {1, 1}, {2, 2}, {100, 50}, {10, 10}, FontHeight},
        {"y up, tenths of a millimetre", MM_LOMETRIC, {0, 0}, {0, 0}, {100, 250}, {50, -50}, 60},
    };
    for (const auto& c : cases) {
        canvas.Clear();
        const int saved = SaveDC(dc);
        SetMapMode(dc, c.mapMode);
        if (c.mapMode == MM_ANISOTROPIC) {
            // GDI ignores extents in modes with a fixed scale, so the mapping mode has to be set
            // before them.
            SetWindowExtEx(dc, c.windowExt.cx, c.windowExt.cy, nullptr);
            SetViewportExtEx(dc, c.viewportExt.cx, c.viewportExt.cy, nullptr);
        }
        SetViewportOrgEx(dc, c.viewportOrg.x, c.viewportOrg.y, nullptr);
        clsTextByLine line = Line(static_cast<float>(c.at.x), static_cast<float>(c.at.y));
        line.LogFont = TestFont();
        line.LogFont.lfHeight = c.fontHeight;
        TRegion region;
        ASSERT_TRUE(line.DrawChar(dc, 'o', &region)) << c.what;
        RestoreDC(dc, saved);
        RECT box;
        ASSERT_EQ(GetRgnBox(region.Handle(), &box), COMPLEXREGION) << c.what;
        const RECT frame = canvas.BoundsWhere([](COLORREF px) { return px == RGB(0, 0, 255); });
        EXPECT_EQ(Describe(frame), Describe(box)) << c.what;
        // In the first case the character starts near device x = 110. A region left in logical
        // units would start near 10 and fail this check.
        EXPECT_GT(box.left, c.viewportOrg.x) << c.what << ": the region is in device units";
    }
}

namespace {

// Counts the records of an enhanced metafile that draw: text, paths, shapes,
// lines and the block transfers a frame may become.
int CALLBACK CountDrawingRecord(HDC, HANDLETABLE*, const ENHMETARECORD* record, int, LPARAM param)
{
    switch (record->iType) {
    // Selecting fonts and other DC settings are not counted, so a skipped character may still be
    // measured. Merely moving the pen does count, as it belongs to drawing a line.
    case EMR_EXTTEXTOUTA:
    case EMR_EXTTEXTOUTW:
    case EMR_POLYTEXTOUTA:
    case EMR_POLYTEXTOUTW:
    case EMR_BEGINPATH:
    case EMR_RECTANGLE:
    case EMR_LINETO:
    case EMR_MOVETOEX:
    case EMR_BITBLT:
    case EMR_FRAMERGN:
    case EMR_FILLRGN:
    case EMR_POLYLINE16:
    case EMR_POLYGON16: ++*reinterpret_cast<int*>(param); break;
    default: break;
    }
    // A non-zero result continues the enumeration; zero would end the count at the first record.
    return 1;
}

int DrawingRecords(HENHMETAFILE emf)
{
    int count = 0;
    // The callback only inspects records and plays none of them, so neither a target DC nor a
    // rectangle is needed.
    EnumEnhMetaFile(nullptr, emf, CountDrawingRecord, &count, nullptr);
    return count;
}

} // namespace

// A character far out or without a finite place makes no drawing call at
// all (every debug mark on), is not reported and still advances CurDist.
TEST_F(Drawing, SkippedCharacterMakesNoDrawingCallAndStillAdvances)
{
    ScopedHandler handler(RecordingHandler);
    ShowTrace = ShowOrigin = ShowCharPlace = true;
    const double advance = CharSize("W").cx + 3;
    const struct {
        const char* what;
        float x;
        double curDist;
        double shiftBP;
        double angleShift;
        clsTextByTrace::eCharOutcome expected;
    } cases[] = {
        {"on the canvas", 20, 0, 0, 0, clsTextByTrace::eCharOutcome::Drawn},
        {"just past 2^23", 8388700, 0, 0, 0, clsTextByTrace::eCharOutcome::Skipped},
        {"CurDist 2e9", 20, 2e9, 0, 0, clsTextByTrace::eCharOutcome::Skipped},
        {"ShiftBP -1e300", 20, 0, -1e300, 0, clsTextByTrace::eCharOutcome::Skipped},
        {"angle shift NaN", 20, 0, 0, std::nan(""), clsTextByTrace::eCharOutcome::Skipped},
    };
    for (const auto& c : cases) {
        // A metafile records the calls themselves. On a bitmap, output far outside the canvas
        // leaves no ink, so pixels could not tell a skipped call from one that was clipped.
        HDC emf = CreateEnhMetaFileA(nullptr, nullptr, nullptr, nullptr);
        ASSERT_NE(emf, nullptr);
        HFONT font = nullptr;
        {
            const LOGFONTA lf = TestFont();
            font = CreateFontIndirectA(&lf);
        }
        const HGDIOBJ oldFont = SelectObject(emf, font);
        clsTextByLine line = Line(c.x, 100);
        line.CurDist = c.curDist;
        line.ShiftBP = c.shiftBP;
        line.AngleShift = c.angleShift;
        TRegion region;
        const int reportsBefore = Recorded.calls;
        EXPECT_EQ(line.PlaceChar(emf, 'W', &region), c.expected) << c.what;
        EXPECT_EQ(line.CurDist, c.curDist + advance) << c.what;
        // The font must be out of the DC before it is deleted, and closing the metafile ends the
        // use of its DC, so the old font goes back first.
        SelectObject(emf, oldFont);
        DeleteObject(font);
        HENHMETAFILE recorded = CloseEnhMetaFile(emf);
        const int drawing = DrawingRecords(recorded);
        DeleteEnhMetaFile(recorded);
        RECT box;
        if (c.expected == clsTextByTrace::eCharOutcome::Drawn) {
            EXPECT_GE(drawing, 4) << c.what << ": text, outline, origin mark and trace line were recorded";
        } else {
            EXPECT_EQ(drawing, 0) << c.what;
            // One handler serves all the cases, so the count is compared with its value before
            // this character, not with zero.
            EXPECT_EQ(Recorded.calls, reportsBefore) << c.what << ": a skip is not reported";
            EXPECT_EQ(GetRgnBox(region.Handle(), &box), NULLREGION) << c.what;
        }
    }
}
