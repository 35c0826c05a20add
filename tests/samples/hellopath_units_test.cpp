// hellopath's pieces that need no window: the random knots of its curves and
// the paint sequence on a memory DC.
#include "paint_content.h"
#include "random_knots.h"

#include "support/dib_canvas.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>

namespace {

using hellopath::CrtRandom;
using hellopath::RandomKnots;

// The C run time linked here is the oracle: its rand() after srand(seed).
TEST(HellopathKnots, RepeatTheCRunTimeSequence)
{
    for (unsigned seed : {0u, 1u, 12345u, 0x7FFFFFFFu, 0xFFFFFFFFu}) {
        SCOPED_TRACE(seed);
        std::srand(seed);
        CrtRandom random(seed);
        for (int i = 0; i < 1000; ++i)
            ASSERT_EQ(random.Next(), std::rand()) << "draw " << i;
    }
}

// x = draw * 800 / 32767, then y = draw * 300 / 32767, truncated. Seed 1
// gives the well-known 41, 18467, 6334, 26500, 19169, 15724, 11478, 29358,
// 26962, 24464; the other two seeds draw 32767 first for an x, then for a y.
TEST(HellopathKnots, AlternateXAndYScaledWithTruncation)
{
    struct sCase {
        std::uint32_t seed;
        RW_KNOT first[2];
    };
    const sCase cases[] = {
        {1, {{1, 169}, {154, 242}}},
        {0xF01BF641u, {{800, 141}, {338, 91}}},
        {0x2A6CF06Au, {{412, 300}, {747, 292}}},
    };
    for (const sCase& c : cases) {
        SCOPED_TRACE(c.seed);
        CrtRandom random(c.seed);
        const auto knots = RandomKnots(random);
        for (int i = 0; i < 2; ++i) {
            EXPECT_EQ(knots[i].x, c.first[i].x) << "knot " << i;
            EXPECT_EQ(knots[i].y, c.first[i].y) << "knot " << i;
        }
    }
    CrtRandom one(1);
    const auto knots = RandomKnots(one);
    const RW_KNOT rest[] = {{468, 143}, {280, 268}, {658, 223}};
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(knots[2 + i].x, rest[i].x);
        EXPECT_EQ(knots[2 + i].y, rest[i].y);
    }
}

// The paint sequence with seed 1, against the quick-start values drawn here
// over the knots above: the line, the circle and three curves from knots 0, 1, 2.
TEST(HellopathPaint, DrawsTheGreetingAlongTheLineTheCircleAndTheCurvesFromKnotsZeroOneTwo)
{
    const char* const greeting = "Hello World!";
    DibCanvas painted(900, 400);
    ScopedFont callers(painted.dc(), "Liberation Sans", 12);
    hellopath::PaintContent(painted.dc(), greeting, 1);
    EXPECT_EQ(GetCurrentObject(painted.dc(), OBJ_FONT), callers.handle()) << "the caller's font is selected again";

    DibCanvas expected(900, 400);
    HDC dc = expected.dc();
    HFONT font = CreateFontA(0, 0, 0, 0, 800, TRUE, FALSE, FALSE, DEFAULT_CHARSET, OUT_DEFAULT_PRECIS,
                             CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, FF_SWISS, nullptr);
    HGDIOBJ old = SelectObject(dc, font);
    SetTextColor(dc, RGB(255, 0, 0));
    RunewayByLine(dc, 300, 250, 45.0, 1, TXT_AL_LEFT, CH_AL_CENTER, CO_DIR_ORT, nullptr, greeting, 12);
    RunewayByCircle(dc, 200, 100, 100.0, 3.1415, 1, 10, TXT_AL_LEFT, CH_AL_CENTER, CO_DIR_ORT, nullptr, greeting, 12);
    const RW_KNOT knots[] = {{1, 169}, {154, 242}, {468, 143}, {280, 268}, {658, 223}};
    for (INT32 baseKnot : {0, 1, 2})
        RunewayByCurve(dc, 5, knots, baseKnot, 3, 5, TXT_AL_LEFT, CH_AL_CENTER, CO_DIR_ORT, nullptr, greeting, 12);
    SelectObject(dc, old);
    DeleteObject(font);

    ASSERT_GT(expected.CountWhere([](COLORREF c) { return c == RGB(255, 0, 0); }), 500);
    EXPECT_TRUE(painted.SameAs(expected));
}

} // namespace
