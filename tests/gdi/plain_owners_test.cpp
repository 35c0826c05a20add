// The plain owners and the scoped selection against real GDI: a handle is
// given back once, by its last owner, and a selection puts back what it
// displaced on every way out of its scope.
// Linked without the library: the owners are header-only.
#include "gdi/plain_owners.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <utility>

namespace {

bool Alive(HGDIOBJ h)
{
    return GetObjectType(h) != 0;
}

HPEN NewPen()
{
    return CreatePen(PS_SOLID, 3, RGB(10, 20, 30));
}

} // namespace

TEST(PlainOwner, MovedTwiceFreesOnlyWhenTheLastOwnerGoes)
{
    HPEN pen = NewPen();
    HPEN replaced = NewPen();
    ASSERT_TRUE(Alive(pen));
    ASSERT_TRUE(Alive(replaced));
    {
        gdi::TPenOwner last(replaced);
        {
            gdi::TPenOwner first(pen);
            gdi::TPenOwner second(std::move(first));
            last = std::move(second);
            EXPECT_FALSE(first);
            EXPECT_FALSE(second);
            EXPECT_FALSE(Alive(replaced)) << "an assignment frees what the owner held";
        }
        EXPECT_TRUE(Alive(pen)) << "a moved-from owner freed the handle";
        EXPECT_EQ(last.get(), pen);
    }
    EXPECT_FALSE(Alive(pen));
}

TEST(PlainOwner, ResetFreesTheOldHandleButNotItselfAndReleaseFreesNothing)
{
    HBRUSH first = CreateSolidBrush(RGB(1, 2, 3));
    HBRUSH second = CreateSolidBrush(RGB(4, 5, 6));
    {
        gdi::TBrushOwner owner(first);
        owner.reset(first);
        EXPECT_TRUE(Alive(first)) << "reset to the handle it holds";
        owner.reset(second);
        EXPECT_FALSE(Alive(first));
        EXPECT_EQ(owner.release(), second);
        EXPECT_FALSE(owner);
    }
    EXPECT_TRUE(Alive(second)) << "a released handle belongs to the caller";
    DeleteObject(second);
}

TEST(PlainOwner, EveryKindIsFreedWhenItsOwnerGoes)
{
    LOGFONTA description = {};
    description.lfHeight = -12;
    lstrcpynA(description.lfFaceName, "Arial", LF_FACESIZE);
    HFONT font = CreateFontIndirectA(&description);
    HBITMAP bitmap = CreateBitmap(4, 4, 1, 32, nullptr);
    HRGN region = CreateRectRgn(0, 0, 4, 4);
    HDC dc = CreateCompatibleDC(nullptr);
    const HGDIOBJ handles[] = {font, bitmap, region, dc};
    {
        const gdi::TFontOwner fontOwner(font);
        const gdi::TBitmapOwner bitmapOwner(bitmap);
        const gdi::TRegionOwner regionOwner(region);
        const gdi::TMemoryDC dcOwner(dc);
        for (HGDIOBJ h : handles)
            ASSERT_TRUE(Alive(h)) << "object type " << GetObjectType(h);
    }
    for (HGDIOBJ h : handles)
        EXPECT_FALSE(Alive(h)) << "object type " << GetObjectType(h);
}

// GDI keeps released window DCs in a cache and hands a free one that served
// the same window out again; one still held is never handed out twice.
TEST(PlainOwner, AWindowDCGoesBackToTheCacheOnceTheLastOwnerGoes)
{
    HWND window = CreateWindowExW(0, L"STATIC", L"", WS_POPUP, 0, 0, 40, 40, nullptr, nullptr, nullptr, nullptr);
    ASSERT_NE(window, nullptr);
    gdi::TWindowDC stillHeld;
    HDC first = nullptr;
    {
        gdi::TWindowDC a(window);
        first = a.get();
        ASSERT_NE(first, nullptr);
        gdi::TWindowDC b(std::move(a));
        gdi::TWindowDC last;
        last = std::move(b);
        EXPECT_FALSE(a);
        EXPECT_FALSE(b);
        EXPECT_EQ(last.window(), window);
        stillHeld = gdi::TWindowDC(window);
        EXPECT_NE(stillHeld.get(), first) << "a moved-from owner gave the DC back";
    }
    {
        const gdi::TWindowDC again(window);
        EXPECT_EQ(again.get(), first) << "the last owner did not give the DC back";
    }
    stillHeld.reset();
    DestroyWindow(window);
}

// A selected object is not deleted by GDI until it leaves every DC: an owner
// declared before its selection is really gone after the scope only if the
// selection put the DC's own object back first.
TEST(Selection, PutsThePreviousPenBackWhenAnExceptionLeavesTheScope)
{
    const gdi::TMemoryDC dc(CreateCompatibleDC(nullptr));
    const HGDIOBJ original = GetCurrentObject(dc.get(), OBJ_PEN);
    HPEN pen = NewPen();
    try {
        const gdi::TPenOwner owner(pen);
        const gdi::TSelection selected(dc.get(), owner.get());
        EXPECT_EQ(GetCurrentObject(dc.get(), OBJ_PEN), pen);
        throw std::runtime_error("leaves the scope");
    } catch (const std::runtime_error&) {
    }
    EXPECT_EQ(GetCurrentObject(dc.get(), OBJ_PEN), original);
    EXPECT_FALSE(Alive(pen));
}

TEST(Selection, NestedSelectionsUnwindInOrderForEveryKind)
{
    const gdi::TMemoryDC dc(CreateCompatibleDC(nullptr));
    LOGFONTA description = {};
    description.lfHeight = -12;
    const struct {
        UINT type;
        HGDIOBJ outer;
        HGDIOBJ inner;
    } cases[] = {
        {OBJ_PEN, NewPen(), NewPen()},
        {OBJ_BRUSH, CreateSolidBrush(RGB(1, 2, 3)), CreateSolidBrush(RGB(4, 5, 6))},
        {OBJ_FONT, CreateFontIndirectA(&description), CreateFontIndirectA(&description)},
        {OBJ_BITMAP, CreateBitmap(2, 2, 1, 1, nullptr), CreateBitmap(3, 3, 1, 1, nullptr)},
    };
    for (const auto& c : cases) {
        const HGDIOBJ original = GetCurrentObject(dc.get(), c.type);
        {
            const gdi::TSelection outer(dc.get(), c.outer);
            {
                const gdi::TSelection inner(dc.get(), c.inner);
                EXPECT_EQ(GetCurrentObject(dc.get(), c.type), c.inner) << "object type " << c.type;
            }
            EXPECT_EQ(GetCurrentObject(dc.get(), c.type), c.outer) << "object type " << c.type;
        }
        EXPECT_EQ(GetCurrentObject(dc.get(), c.type), original) << "object type " << c.type;
        EXPECT_TRUE(DeleteObject(c.outer));
        EXPECT_TRUE(DeleteObject(c.inner));
    }
}
