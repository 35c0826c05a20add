// A region from pixel runs in any order: the same region as the platform's
// own union of the runs one by one, however they overlap, touch or repeat.
#include "gdi/region_runs.h"
#include "support/splitmix64.h"

#include <gtest/gtest.h>

#include <vector>

TEST(RegionRuns, TheRunsUnitedAsThePlatformUnitesThemOneByOne)
{
    SplitMix64 random(4242);
    // Few rows or many (sorted by count or by comparison), few runs or many.
    const struct {
        int runs, rows;
    } cases[] = {{1, 1}, {7, 3}, {300, 40}, {3000, 200}, {400, 100000}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.runs);
        std::vector<RECT> runs;
        HRGN reference = CreateRectRgn(0, 0, 0, 0);
        for (int k = 0; k < c.runs; ++k) {
            const LONG top = random.Below(c.rows) - c.rows / 2;
            const LONG left = random.Between(-50, 200);
            // Some touch a neighbour, some repeat it, some lie inside it.
            const LONG right = left + (random.Percent(10) ? 0 : random.Between(1, 30));
            runs.push_back(RECT{left, top, right, top + 1});
            if (right > left) {
                HRGN one = CreateRectRgn(left, top, right, top + 1);
                CombineRgn(reference, reference, one, RGN_OR);
                DeleteObject(one);
            }
            if (random.Percent(10))
                runs.push_back(runs.back());
        }
        HRGN made = RegionFromRuns(&runs);
        ASSERT_NE(made, nullptr);
        EXPECT_TRUE(EqualRgn(made, reference));
        DeleteObject(made);
        DeleteObject(reference);
    }
    std::vector<RECT> none;
    EXPECT_EQ(nullptr, RegionFromRuns(&none));
}
