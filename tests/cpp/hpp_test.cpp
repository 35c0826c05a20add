// The C++ owners of include/rwlib100.hpp: who owns what after moves, that
// everything is freed exactly once, and that results carry their codes.
#include <rwlib100.hpp>

#include "support/dib_canvas.h"

#include <gtest/gtest.h>

#include <type_traits>
#include <vector>

namespace {

static_assert(!std::is_copy_constructible_v<rw::Path> && !std::is_copy_assignable_v<rw::Path>);
static_assert(!std::is_copy_constructible_v<rw::Layout> && !std::is_copy_assignable_v<rw::Layout>);
static_assert(!std::is_copy_constructible_v<rw::Region> && !std::is_copy_assignable_v<rw::Region>);
static_assert(std::is_nothrow_move_constructible_v<rw::Path> && std::is_nothrow_move_assignable_v<rw::Path>);
static_assert(std::is_nothrow_move_constructible_v<rw::Layout> && std::is_nothrow_move_assignable_v<rw::Layout>);
static_assert(std::is_nothrow_move_constructible_v<rw::Region> && std::is_nothrow_move_assignable_v<rw::Region>);

// The owner template with a free that records what it was given.
std::vector<int> freed;
struct RecordFree {
    void operator()(int handle) const { freed.push_back(handle); }
};
using Recorded = rw::detail::Owner<int, RecordFree>;

TEST(CppOwners, MovesHandOverAndEveryHandleIsFreedOnce)
{
    freed.clear();
    {
        Recorded a(1);
        Recorded b(std::move(a));
        EXPECT_FALSE(a);
        EXPECT_EQ(b.get(), 1);

        Recorded c(2);
        c = std::move(b); // frees 2, takes 1
        EXPECT_EQ(freed, std::vector<int>({2}));
        EXPECT_EQ(c.get(), 1);

        Recorded& alias = c;
        c = std::move(alias); // a self-move keeps the handle
        EXPECT_EQ(c.get(), 1);
        EXPECT_EQ(freed, std::vector<int>({2}));

        Recorded d(3);
        EXPECT_EQ(d.release(), 3); // given up: not freed by d
        d.reset(4);
        d.reset(5); // frees 4
        EXPECT_EQ(freed, std::vector<int>({2, 4}));
    }
    // c (1) and d (5) at the end of the scope; the moved-from a and b free nothing.
    EXPECT_EQ(freed, std::vector<int>({2, 4, 5, 1}));
}

class CppLayout : public ::testing::Test {
protected:
    CppLayout() : font_(canvas_.dc(), ScopedFontW::Describe(L"Liberation Sans", -24)) {}

    rw::Path Arch()
    {
        rw::Result<rw::Path> path = rw::Path::fromSvg(L"M 20 200 Q 200 20 380 200");
        EXPECT_TRUE(path.ok());
        return std::move(path).value();
    }

    DibCanvas canvas_{400, 240};
    ScopedFontW font_;
};

TEST_F(CppLayout, ARegionOwnerDeletesItsRegionOnceAndMovedFromOwnersNothing)
{
    rw::Path path = Arch();
    rw::Result<rw::Layout> layout = rw::Layout::create(canvas_.dc(), path, L"Region");
    ASSERT_TRUE(layout.ok());
    HRGN handle = nullptr;
    {
        rw::Result<rw::Region> made = layout->region(canvas_.dc());
        ASSERT_TRUE(made.ok());
        rw::Region owner = std::move(made).value();
        handle = owner.get();
        rw::Region other;
        other = std::move(owner);
        EXPECT_FALSE(owner);
        EXPECT_EQ(GetObjectType(handle), static_cast<DWORD>(OBJ_REGION));
    }
    EXPECT_EQ(GetObjectType(handle), 0u) << "deleted when its last owner went";
}

TEST_F(CppLayout, ALayoutOutlivesItsPathAndAnEmptyOwnerAnswersInvalidArg)
{
    rw::Path path = Arch();
    rw::Result<rw::Layout> made = rw::Layout::create(canvas_.dc(), path, L"Owners",
                                                     rw::LayoutOptions().textAlign(TXT_AL_CENTER).startOffset(200));
    ASSERT_TRUE(made.ok());
    path.reset(); // the layout does not need its path
    rw::Layout layout = std::move(made).value();
    rw::Layout moved = std::move(layout);

    EXPECT_EQ(layout.clusters().code(), RW_RESULT_INVALID_ARG);
    EXPECT_EQ(layout.draw(canvas_.dc()).code(), RW_RESULT_INVALID_ARG);
    EXPECT_EQ(layout.drawHalo(canvas_.dc(), 2.0).code(), RW_RESULT_INVALID_ARG);
    EXPECT_EQ(moved.drawHalo(canvas_.dc(), 0.0).code(), RW_RESULT_INVALID_ARG);
    EXPECT_EQ(path.length().code(), RW_RESULT_INVALID_ARG);

    rw::Result<std::vector<RW_CLUSTER>> clusters = moved.clusters();
    ASSERT_TRUE(clusters.ok());
    EXPECT_EQ(static_cast<INT32>(clusters->size()), moved.clusterCount().valueOr(-1));
    EXPECT_EQ(clusters->size(), 6u);
    rw::Result<std::vector<WORD>> glyphs = moved.glyphs();
    ASSERT_TRUE(glyphs.ok());
    EXPECT_EQ(glyphs->size(), 6u);

    // Drawn in its colour where the hit-test finds its clusters, over its
    // halo in the DC's background colour (white on the white canvas).
    EXPECT_TRUE(moved.drawHalo(canvas_.dc(), 2.0).ok());
    EXPECT_EQ(canvas_.InkBounds().right, 0);
    EXPECT_TRUE(moved.draw(canvas_.dc(), 0, 0, RGB(0, 0, 255)).ok());
    const RW_CLUSTER& c = (*clusters)[2];
    const double x = (c.cell[0].x + c.cell[2].x) / 2, y = (c.cell[0].y + c.cell[2].y) / 2;
    EXPECT_EQ(moved.hitTest(x, y).valueOr(-2), 2);
    EXPECT_EQ(moved.hitTest(0, 0).valueOr(-2), -1);
    RECT ink = canvas_.BoundsWhere([](COLORREF p) { return p == RGB(0, 0, 255); });
    rw::Result<RW_BOUNDS> bounds = moved.bounds();
    ASSERT_TRUE(bounds.ok());
    EXPECT_FALSE(IsRectEmpty(&ink));
    EXPECT_GE(ink.left, bounds->left - 1);
    EXPECT_LE(ink.right, bounds->right + 1);
}

TEST_F(CppLayout, ResultsCarryTheCodeTheOffsetAndNoValue)
{
    rw::Result<rw::Path> bad = rw::Path::fromSvg(L"M 10 10 L 20");
    EXPECT_EQ(bad.code(), RW_RESULT_SYNTAX);
    EXPECT_EQ(bad.status().offset(), 12);

    rw::Result<rw::Path> empty = rw::Path::create();
    ASSERT_TRUE(empty.ok());
    EXPECT_EQ(empty->lineTo(1, 1).code(), RW_RESULT_NO_CURRENT_POINT);
    EXPECT_EQ(rw::Layout::create(canvas_.dc(), *empty, L"x").code(), RW_RESULT_EMPTY_PATH);

    // The options go in with their size set: refusing an overflow is honoured.
    rw::Path path = Arch();
    rw::Result<rw::Layout> refused = rw::Layout::create(canvas_.dc(), path, std::wstring(200, L'W'),
                                                        rw::LayoutOptions().overflow(RW_OVERFLOW_REFUSE));
    EXPECT_EQ(refused.code(), RW_RESULT_OVERFLOW);

    // An empty text is a layout of no clusters, fetched as an empty vector.
    rw::Result<rw::Layout> none = rw::Layout::create(canvas_.dc(), path, std::wstring_view());
    ASSERT_TRUE(none.ok());
    rw::Result<std::vector<RW_CLUSTER>> clusters = none->clusters();
    ASSERT_TRUE(clusters.ok());
    EXPECT_TRUE(clusters->empty());
}

TEST_F(CppLayout, OrThrowThrowsTheCodeAndOffsetOrHandsTheValueOver)
{
    try {
        rw::Path::fromSvg(L"M 10 10 L 20").orThrow();
        FAIL() << "no exception";
    } catch (const rw::Error& e) {
        EXPECT_EQ(e.code(), RW_RESULT_SYNTAX);
        EXPECT_EQ(e.offset(), 12);
        EXPECT_STREQ(e.what(), "SVG path data does not parse at offset 12");
    }
    rw::Path path = rw::Path::fromSvg(L"M 0 0 H 100").orThrow();
    EXPECT_DOUBLE_EQ(path.length().orThrow(), 100.0);
    EXPECT_THROW(path.setTolerance(0).orThrow(), rw::Error);
}

TEST_F(CppLayout, LaterCallsAnswerWhatTheFlatCallsAnswer)
{
    rw::Path path = Arch();
    // Path data read back gives the same path; angles are the flat call's degrees.
    rw::Result<std::wstring> svg = path.toSvg();
    ASSERT_TRUE(svg.ok());
    EXPECT_EQ(svg->find(L'\0'), std::wstring::npos) << "no terminating zero inside the string";
    rw::Path again = rw::Path::fromSvg(*svg).orThrow();
    EXPECT_DOUBLE_EQ(again.length().orThrow(), path.length().orThrow());
    EXPECT_NEAR(path.angleAt(0).orThrow(), 45.0, 1e-9);
    EXPECT_EQ(rw::Path().toSvg().code(), RW_RESULT_INVALID_ARG);

    // A refused text still tells its width and the curve's length.
    RW_LAYOUT_INFO info{};
    rw::Result<rw::Layout> refused = rw::Layout::create(canvas_.dc(), path, std::wstring(200, L'W'),
                                                        rw::LayoutOptions().overflow(RW_OVERFLOW_REFUSE), &info);
    EXPECT_EQ(refused.code(), RW_RESULT_OVERFLOW);
    EXPECT_EQ(info.overflow, RW_OVERFLOW_REFUSE);
    EXPECT_GT(info.width, info.curveLength);
    EXPECT_NEAR(info.curveLength, path.length().orThrow(), 1e-6);

    rw::Layout layout = rw::Layout::create(canvas_.dc(), path, L"Centre").orThrow();
    const RW_CLUSTER c = layout.clusters().orThrow()[1];
    const RW_POINTD centre = layout.clusterCenter(1).orThrow();
    EXPECT_NEAR(centre.x, (c.cell[0].x + c.cell[1].x + c.cell[2].x + c.cell[3].x) / 4, 1e-9);
    EXPECT_EQ(layout.clusterCenter(6).code(), RW_RESULT_INVALID_ARG);

    // The outlines filled, and the path stroked, ink the canvas through dc's own brush and pen.
    rw::Path outlines = layout.outlines().orThrow();
    HBRUSH red = CreateSolidBrush(RGB(255, 0, 0));
    HGDIOBJ oldBrush = SelectObject(canvas_.dc(), red);
    SelectObject(canvas_.dc(), GetStockObject(NULL_PEN));
    EXPECT_TRUE(outlines.fill(canvas_.dc(), 0, 0, RW_FILL_WINDING).ok());
    SelectObject(canvas_.dc(), GetStockObject(BLACK_PEN));
    EXPECT_TRUE(path.stroke(canvas_.dc()).ok());
    SelectObject(canvas_.dc(), oldBrush);
    DeleteObject(red);
    EXPECT_GT(canvas_.CountWhere([](COLORREF p) { return p == RGB(255, 0, 0); }), 100);
    EXPECT_GT(canvas_.CountWhere([](COLORREF p) { return p == RGB(0, 0, 0); }), 200);
}

} // namespace
