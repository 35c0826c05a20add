// The GDI wrappers against real GDI: rounding, colours, the handle table's
// lifetimes, the brush cache and the DC wrapper's select/restore protocol.
#include "gdi/brush_cache.h"
#include "gdi/dc.h"
#include "gdi/region.h"
#include "geometry/round.h"
#include "support/dib_canvas.h"
#include "support/scoped_handler.h"

#include <gtest/gtest.h>

#include <climits>
#include <functional>
#include <string>
#include <vector>
#include <cmath>
#include <limits>

using namespace From_OWL;

namespace {
constexpr double Pi = 3.14159265358979323846;

// GetObjectType returns 0 once a handle no longer names a GDI object, so deletion can be checked
// without selecting or drawing with it.
bool Alive(HGDIOBJ h)
{
    return GetObjectType(h) != 0;
}
} // namespace

TEST(RoundToInt, HalvesGoToEvenAndEverythingIsDefined)
{
    const double inf = std::numeric_limits<double>::infinity();
    // Ties go to the even neighbour: 2.5 gives 2 but 3.5 gives 4. Values beyond the int range
    // clamp to its ends and NaN gives 0, where a bare cast would be undefined. 2147483646.5 is a
    // tie just inside the range, so it must round to the even 2147483646 and not up to INT_MAX.
    const struct {
        double in;
        int out;
    } cases[] = {
        {0.5, 0},        {1.5, 2},          {2.5, 2},
        {3.5, 4},        {-0.5, 0},         {-1.5, -2},
        {-2.5, -2},      {2.4999, 2},       {2.5001, 3},
        {10.5, 10},      {11.5, 12},        {-7.2, -7},
        {1e12, INT_MAX}, {-1e12, INT_MIN},  {inf, INT_MAX},
        {-inf, INT_MIN}, {std::nan(""), 0}, {2147483646.5, 2147483646},
    };
    for (const auto& c : cases)
        EXPECT_EQ(RoundToInt(c.in), c.out) << "RoundToInt(" << c.in << ")";
}

TEST(GdiColor, SystemColourReferencesResolveThroughGetSysColor)
{
    EXPECT_EQ(TGdiColor(0x80000005u).Resolve(), GetSysColor(5));
    // This value has the top bit set as well, yet comes back unchanged: the high bit alone does
    // not make a system colour reference.
    EXPECT_EQ(TGdiColor(0xFF000000u).Resolve(), 0xFF000000u);
    EXPECT_EQ(TGdiColor(0x00123456u).Resolve(), 0x00123456u);
}

TEST(GdiPen, StockPensStayOutOfTheTable)
{
    TGdiPen black(TGdiColor::Black, 1, PS_SOLID);
    TGdiPen white(TGdiColor::White, 1, PS_SOLID);
    EXPECT_EQ(black.handle, GetStockObject(BLACK_PEN));
    EXPECT_EQ(white.handle, GetStockObject(WHITE_PEN));
    EXPECT_FALSE(black.ownsHandle);
    // The table is shared by the whole process, so this holds only while no earlier test has left
    // an entry behind. Tests that fill the brush cache therefore clear it before they end.
    EXPECT_FALSE(TGdiObject::TableExists());

    // A width of 2 or a dashed style is enough to miss the stock pen. Each of these two pens gets
    // its own entry, with a count of 1.
    TGdiPen wide(TGdiColor::Black, 2, PS_SOLID);
    TGdiPen dashed(TGdiColor::Black, 1, PS_DASH);
    EXPECT_NE(wide.handle, GetStockObject(BLACK_PEN));
    EXPECT_NE(dashed.handle, GetStockObject(BLACK_PEN));
    EXPECT_EQ(TGdiObject::RefCount(wide.handle), 1u);
    EXPECT_EQ(TGdiObject::TableSize(), 2u);
}

TEST(GdiPen, SelectedPenOutlivesItsWrapperUntilRestored)
{
    DibCanvas canvas(16, 16);
    HGDIOBJ initialPen = GetCurrentObject(canvas.dc(), OBJ_PEN);
    TDC dc(canvas.dc());
    HGDIOBJ h;
    {
        TGdiPen pen(RGB(10, 20, 30), 3, PS_SOLID);
        h = pen.handle;
        // Selecting adds the DC's own reference to the wrapper's, 1 + 1 = 2. When the wrapper
        // goes, the DC's reference alone keeps the pen alive.
        dc.SelectPen(pen);
        EXPECT_EQ(TGdiObject::RefCount(h), 2u);
    }
    EXPECT_TRUE(Alive(h)) << "deleted while still selected";
    EXPECT_EQ(TGdiObject::RefCount(h), 1u);
    // The initial pen has to be back in the DC before the last reference is dropped, because a pen
    // should not be deleted while it is selected.
    dc.RestorePen();
    EXPECT_FALSE(Alive(h));
    EXPECT_EQ(GetCurrentObject(canvas.dc(), OBJ_PEN), initialPen);
    EXPECT_FALSE(TGdiObject::TableExists()) << "the table is freed with its last entry";
}

TEST(GdiPen, SecondSelectionReleasesTheFirstWrappersReference)
{
    DibCanvas canvas(16, 16);
    TDC dc(canvas.dc());
    HGDIOBJ first;
    {
        TGdiPen a(RGB(1, 2, 3), 2, PS_SOLID);
        first = a.handle;
        dc.SelectPen(a);
    }
    TGdiPen b(RGB(4, 5, 6), 2, PS_SOLID);
    // The first pen's wrapper is already gone, so its count is the 1 held by the DC; displacing it
    // takes that to 0 and deletes it.
    dc.SelectPen(b);
    EXPECT_FALSE(Alive(first)) << "the displaced pen of ours must be released";
    EXPECT_EQ(TGdiObject::RefCount(b.handle), 2u);
}

TEST(GdiFont, SelectingTheSameFontTwiceKeepsItsCount)
{
    DibCanvas canvas(16, 16);
    HGDIOBJ initialFont = GetCurrentObject(canvas.dc(), OBJ_FONT);
    LOGFONTA lf = {};
    lf.lfHeight = 12;
    HGDIOBJ h;
    {
        TDC dc(canvas.dc());
        TGdiFont font(lf, 0.0);
        h = font.handle;
        dc.SelectFont(font);
        // Selecting the same font again must change nothing: a count of 3 would leak it after one
        // restore. The DC's first font must also stay the remembered one, or RestoreFont would put
        // this font back instead.
        dc.SelectFont(font);
        EXPECT_EQ(TGdiObject::RefCount(h), 2u);
        dc.RestoreFont();
        EXPECT_EQ(GetCurrentObject(canvas.dc(), OBJ_FONT), initialFont);
        EXPECT_EQ(TGdiObject::RefCount(h), 1u);
    }
    EXPECT_FALSE(Alive(h));
}

TEST(GdiFont, AngleBecomesEscapementAndOrientationInTenthsOfADegree)
{
    // Angles are in radians: 0.1 is about 5.73 degrees, or 57.3 tenths, which rounds to 57.
    const struct {
        double angle;
        int tenths;
    } cases[] = {{0.0, 0}, {Pi / 2, 900}, {Pi, 1800}, {0.1, 57}, {-Pi / 4, -450}};
    for (const auto& c : cases) {
        LOGFONTA lf = {};
        // A leftover value the constructor must overwrite; the 0.0 case would show 123 if the
        // angle were skipped or added to it.
        lf.lfEscapement = 123;
        lf.lfHeight = 20;
        TGdiFont font(lf, c.angle);
        LOGFONTA made = {};
        ASSERT_EQ(GetObjectA(font.handle, sizeof made, &made), static_cast<int>(sizeof made));
        EXPECT_EQ(made.lfEscapement, c.tenths) << c.angle;
        EXPECT_EQ(made.lfOrientation, c.tenths) << c.angle;
        EXPECT_EQ(made.lfHeight, 20);
    }
}

TEST(GdiFont, MeasurementsLeaveTheDcFontInPlace)
{
    DibCanvas canvas(16, 16);
    ScopedFont callerFont(canvas.dc(), "Liberation Sans", 20);
    TDC dc(canvas.dc());
    LOGFONTA lf = {};
    // A positive lfHeight asks for a cell height, so the extent and tmHeight can both be compared
    // with it.
    lf.lfHeight = 40;
    lstrcpyA(lf.lfFaceName, "Liberation Sans");
    TGdiFont big(lf, 0.0);
    const SIZE extent = big.GetTextExtent(dc, "W", -1);
    const TEXTMETRICA tm = big.GetTextMetrics(dc);
    EXPECT_GE(extent.cy, 40);
    EXPECT_EQ(tm.tmHeight, extent.cy);
    EXPECT_EQ(GetCurrentObject(canvas.dc(), OBJ_FONT), callerFont.handle());
}

TEST(HandleTable, CountsAreWiderThanEightBits)
{
    HPEN h = CreatePen(PS_SOLID, 5, RGB(1, 1, 1));
    TGdiObject::RefAdd(h, GDI_KIND_PEN);
    // One reference from RefAdd and 300 more make 301. Kept in eight bits that would be 45, and
    // the pen would be deleted partway through the decrements below.
    for (int i = 0; i < 300; ++i)
        TGdiObject::RefInc(h);
    EXPECT_EQ(TGdiObject::RefCount(h), 301u);
    for (int i = 0; i < 300; ++i)
        TGdiObject::RefDec(h);
    EXPECT_TRUE(Alive(h)) << "a count of 256 must not wrap to 0";
    TGdiObject::RefDec(h);
    EXPECT_FALSE(Alive(h));
}

TEST(HandleTable, UnknownHandlesAndNullAreIgnored)
{
    HPEN foreign = CreatePen(PS_SOLID, 5, RGB(1, 1, 1));
    // The pen was never added, so neither call may create an entry or delete it; the test still
    // owns it and deletes it itself.
    TGdiObject::RefDec(foreign);
    TGdiObject::RefInc(foreign);
    TGdiObject::RefAdd(nullptr, GDI_KIND_PEN);
    EXPECT_TRUE(Alive(foreign));
    EXPECT_FALSE(TGdiObject::TableExists());
    DeleteObject(foreign);
}

TEST(HandleTable, FailedDeletionIsReportedAndTheEntryStillGoes)
{
    ScopedHandler handler(RecordingHandler);
    HPEN h = CreatePen(PS_SOLID, 5, RGB(1, 1, 1));
    TGdiObject::RefAdd(h, GDI_KIND_PEN);
    DeleteObject(h); // behind the table's back
    // The count falls from 1 to 0 and DeleteObject fails on the dead handle. The entry is dropped
    // all the same, so a later object given the same handle value cannot inherit its count.
    TGdiObject::RefDec(h);
    ASSERT_EQ(Recorded.calls, 1);
    EXPECT_STREQ(Recorded.format, "TGdiObject::RefDec (handle %08X) DeleteObject failed");
    // Both sides are cut to 32 bits, because the handle is reported as an unsigned int and may be
    // wider than that.
    EXPECT_EQ(static_cast<unsigned>(Recorded.firstInt), static_cast<unsigned>(reinterpret_cast<UINT_PTR>(h)));
    EXPECT_FALSE(TGdiObject::TableExists());
}

// With every GDI handle of the process in use, each wrapper that creates an
// object reports CheckValid with resource id 0, holds no handle, and puts
// nothing in the table or the brush cache.
TEST(CheckValid, EveryCreatingWrapperReportsWhenGdiHasNoHandleLeft)
{
    const struct {
        const char* kind;
        // Returns the handle of a temporary that is destroyed on return, so the single report
        // allowed covers both its construction and its destruction.
        std::function<HGDIOBJ()> make;
    } wrappers[] = {
        {"pen", [] { return TGdiPen(RGB(3, 4, 5), 2, PS_SOLID).handle; }},
        {"font",
         [] {
             LOGFONTA lf = {};
             lf.lfHeight = 12;
             return TGdiFont(lf, 0.5).handle;
         }},
        {"brush", [] { return TGdiBrush(RGB(6, 7, 8)).handle; }},
        {"region", [] { return TRegion().handle; }},
    };
    std::vector<HGDIOBJ> filler;
    filler.reserve(1 << 17);
    // Regions take up GDI handles until creation returns null, which leaves none for the wrappers.
    while (HGDIOBJ h = CreateRectRgn(0, 0, 1, 1))
        filler.push_back(h);
    // Results are collected here and asserted after the filler is freed; an ASSERT that returned
    // earlier would leave the process without handles for the tests that follow.
    std::vector<std::string> failures;
    {
        ScopedHandler handler(RecordingHandler);
        for (const auto& w : wrappers) {
            Recorded = sRecordedReports{};
            const HGDIOBJ made = w.make();
            if (made || Recorded.calls != 1 ||
                std::string(Recorded.format ? Recorded.format : "") != "TGdiBase::CheckValid (resId %d) failed" ||
                Recorded.firstInt != 0)
                failures.push_back(w.kind);
        }
    }
    // Read while handles are still exhausted, before later code can create an object and change
    // the answer.
    const bool tableEmpty = !TGdiObject::TableExists();
    HBRUSH cached;
    COLORREF color;
    const bool cacheEmpty = !BrushCache::EntryAt(0, &cached, &color);
    for (HGDIOBJ h : filler)
        DeleteObject(h);
    EXPECT_EQ(failures, std::vector<std::string>{}) << "wrappers without exactly one CheckValid report";
    EXPECT_TRUE(tableEmpty);
    EXPECT_TRUE(cacheEmpty);
    ASSERT_GT(filler.size(), 1000u);
    TGdiPen after(RGB(3, 4, 5), 2, PS_SOLID);
    EXPECT_NE(after.handle, nullptr) << "creation works again once handles are free";
}

TEST(BrushCache, KeepsTheEightMostRecentColoursAndMovesHitsToTheFront)
{
    HGDIOBJ handles[9];
    // Each wrapper dies at the end of its pass without owning its brush, so the cache alone keeps
    // the brushes alive. The ninth colour, red 80, pushes out the first, red 0.
    for (int i = 0; i < 9; ++i) {
        TGdiBrush brush(RGB(i * 10, 0, 0));
        handles[i] = brush.handle;
        EXPECT_FALSE(brush.ownsHandle);
    }
    EXPECT_FALSE(Alive(handles[0])) << "the least recent brush is released";
    for (int i = 1; i < 9; ++i)
        EXPECT_TRUE(Alive(handles[i]));
    EXPECT_EQ(TGdiObject::TableSize(), 8u);

    // Red 30 is handles[3]. The order 8,7,6,5,4,3,2,1 becomes 3,8,7,6,5,4,2,1, so handles[8] is
    // found at index 1.
    TGdiBrush again(RGB(30, 0, 0));
    EXPECT_EQ(again.handle, handles[3]) << "a hit creates no brush";
    HBRUSH front;
    COLORREF color;
    ASSERT_TRUE(BrushCache::EntryAt(0, &front, &color));
    EXPECT_EQ(front, handles[3]);
    EXPECT_EQ(color, RGB(30, 0, 0));
    ASSERT_TRUE(BrushCache::EntryAt(1, &front, &color));
    EXPECT_EQ(front, handles[8]);

    // The wrapper `again` is still in scope, yet the brush dies here: a cached brush is not kept
    // alive by its wrappers.
    BrushCache::Clear();
    EXPECT_FALSE(Alive(handles[3]));
    EXPECT_FALSE(TGdiObject::TableExists());
}

TEST(BrushCache, SystemColourAndItsRgbShareOneBrush)
{
    // Both forms resolve to the same RGB; a lookup by the unresolved value would make two brushes.
    TGdiBrush bySystem(0x80000000u | COLOR_WINDOW);
    TGdiBrush byRgb(GetSysColor(COLOR_WINDOW));
    EXPECT_EQ(bySystem.handle, byRgb.handle);
    BrushCache::Clear();
}

TEST(DcWrapper, LeavesTheCallersDcExactlyAsItWas)
{
    DibCanvas canvas(16, 16);
    HDC raw = canvas.dc();
    const HGDIOBJ pen = GetCurrentObject(raw, OBJ_PEN);
    const HGDIOBJ brush = GetCurrentObject(raw, OBJ_BRUSH);
    const HGDIOBJ font = GetCurrentObject(raw, OBJ_FONT);
    {
        // With nothing selected there is nothing to restore, and the destructor must leave the
        // DC's objects alone.
        TDC untouched(raw);
    }
    {
        TDC dc(raw);
        // These wrappers are declared after dc and so are destroyed before it, with their objects
        // still selected. The DC's references carry the pen and font until its destructor restores
        // the originals.
        TGdiPen p(RGB(9, 9, 9), 2, PS_SOLID);
        TGdiBrush b(RGB(9, 9, 9));
        LOGFONTA lf = {};
        TGdiFont f(lf, 0.5);
        dc.SelectPen(p);
        dc.SelectBrush(b);
        dc.SelectFont(f);
    } // the destructor puts everything back
    EXPECT_EQ(GetObjectType(raw), static_cast<DWORD>(OBJ_MEMDC)) << "the caller's DC must never be deleted";
    EXPECT_EQ(GetCurrentObject(raw, OBJ_PEN), pen);
    EXPECT_EQ(GetCurrentObject(raw, OBJ_BRUSH), brush);
    EXPECT_EQ(GetCurrentObject(raw, OBJ_FONT), font);
    // The brush is still held by the cache, and its table entry would make the next check fail.
    BrushCache::Clear();
    EXPECT_FALSE(TGdiObject::TableExists());
}

TEST(Region, CopyIsIndependentAndReleaseHandsTheHandleOver)
{
    TRegion a;
    HRGN rect = CreateRectRgn(0, 0, 10, 10);
    // The area is merged into the region a already has, so the source rectangle can be deleted at
    // once. Since a starts empty, the result is a single rectangle ending at 10.
    a.Union(rect);
    DeleteObject(rect);
    TRegion copy(a);
    EXPECT_NE(copy.handle, a.handle);
    RECT box;
    EXPECT_EQ(GetRgnBox(copy.Handle(), &box), SIMPLEREGION);
    EXPECT_EQ(box.right, 10);

    HRGN given;
    {
        TRegion owner;
        // Release gives up ownership: the destructor leaves the region alone, and deleting it
        // becomes the caller's job.
        given = owner.Release();
    }
    EXPECT_TRUE(Alive(given));
    DeleteObject(given);
}

TEST(Region, FailedDeletionIsReportedWithTheHandle)
{
    ScopedHandler handler(RecordingHandler);
    HRGN h = CreateRectRgn(0, 0, 1, 1);
    DeleteObject(h);
    {
        // Passing 1 makes the wrapper the owner of a dead handle, so the one report expected comes
        // from its destructor.
        TRegion stale(h, 1);
    }
    ASSERT_EQ(Recorded.calls, 1);
    EXPECT_STREQ(Recorded.format, "TRegion: DeleteObject (Handle %08X) failed");
    EXPECT_EQ(static_cast<unsigned>(Recorded.firstInt), static_cast<unsigned>(reinterpret_cast<UINT_PTR>(h)));
}

TEST(Region, AdoptedWithoutAutoDeleteIsNotDeleted)
{
    HRGN h = CreateRectRgn(0, 0, 1, 1);
    // Just the value 1 hands over ownership; 2 and -1 are non-zero but must behave like 0.
    for (int autoDelete : {0, 2, -1}) {
        TRegion borrowed(h, autoDelete);
    }
    EXPECT_TRUE(Alive(h));
    DeleteObject(h);
}
