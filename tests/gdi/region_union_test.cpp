// Uniting many shapes into one region: the same region as the platform's
// own uniting one shape after another, holes kept inside a shape, and no
// handle left behind, for more shapes than a process may hold regions.
#include "gdi/region_union.h"
#include "support/gdi_slots.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

// Shapes of one or two polygons: turned squares along a spiral, overlapping
// their neighbours, and every seventh a square with a square hole.
struct Shapes {
    std::vector<POINT> points;
    std::vector<INT> counts, sizes;

    explicit Shapes(int n)
    {
        for (int i = 0; i < n; ++i) {
            const double a = i * 0.05, r = 20 + i * 0.02;
            const double cx = 400 + r * std::cos(a), cy = 400 + r * std::sin(a);
            Square(cx, cy, 9, a, 1);
            if (i % 7 == 0) {
                Square(cx, cy, 4, a, -1); // turning the other way, a hole under winding too
                sizes.push_back(2);
            } else {
                sizes.push_back(1);
            }
        }
    }
    void Square(double cx, double cy, double half, double a, int turn)
    {
        for (int k = 0; k < 4; ++k) {
            const double t = a + turn * k * 1.5707963267948966;
            points.push_back({static_cast<LONG>(std::lround(cx + half * std::cos(t))),
                              static_cast<LONG>(std::lround(cy + half * std::sin(t)))});
        }
        counts.push_back(4);
    }
};

} // namespace

TEST(RegionUnion, UnitesShapesAsThePlatformDoesOneByOne)
{
    for (const int n : {0, 1, 2, 33, 1000}) {
        for (const int mode : {ALTERNATE, WINDING}) {
            const Shapes s(n);
            HRGN united = UniteShapes(s.points.data(), s.counts.data(), s.sizes.data(), s.sizes.size(), mode);
            ASSERT_NE(united, nullptr) << n;
            HRGN reference = CreateRectRgn(0, 0, 0, 0);
            std::size_t polygon = 0, point = 0;
            for (INT size : s.sizes) {
                int points = 0;
                for (INT k = 0; k < size; ++k)
                    points += s.counts[polygon + k];
                HRGN shape = CreatePolyPolygonRgn(&s.points[point], &s.counts[polygon], size, mode);
                CombineRgn(reference, reference, shape, RGN_OR);
                DeleteObject(shape);
                polygon += size;
                point += points;
            }
            EXPECT_TRUE(EqualRgn(united, reference)) << n << ", " << mode;
            if (n == 1) {
                EXPECT_FALSE(PtInRegion(united, 420, 400)) << "the hole stays open, " << mode;
            }
            DeleteObject(united);
            DeleteObject(reference);
        }
    }
}

TEST(RegionUnion, ManyShapesLeaveNoHandleBehind)
{
    const std::size_t before = FreeGdiSlots();
    const Shapes s(40000); // more than a process may hold GDI objects at once
    HRGN united = UniteShapes(s.points.data(), s.counts.data(), s.sizes.data(), s.sizes.size(), WINDING);
    ASSERT_NE(united, nullptr);
    RECT box;
    EXPECT_EQ(GetRgnBox(united, &box), COMPLEXREGION);
    DeleteObject(united);
    {
        sRegionUnion abandoned; // regions added and never taken are deleted
        for (int i = 0; i < 1000; ++i)
            ASSERT_TRUE(abandoned.Add(CreateRectRgn(i, 0, i + 2, 2)));
    }
    EXPECT_EQ(FreeGdiSlots(), before);
}
