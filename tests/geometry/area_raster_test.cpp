#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numeric>
#include <vector>

#include "geometry/area_raster.h"
#include "geometry/pi.h"

namespace {

struct sPt {
    double x, y;
};
using Polygon = std::vector<sPt>;

// The reference: a convex polygon clipped to one pixel square
// (Sutherland-Hodgman against its four sides), then the shoelace area.
double PixelArea(const Polygon& convex, int px, int py)
{
    Polygon poly = convex;
    auto clip = [&](auto inside, auto cross) {
        Polygon out;
        for (std::size_t i = 0; i < poly.size(); ++i) {
            const sPt a = poly[i], b = poly[(i + 1) % poly.size()];
            if (inside(a))
                out.push_back(a);
            if (inside(a) != inside(b))
                out.push_back(cross(a, b));
        }
        poly = out;
    };
    auto atX = [](double x) {
        return [x](sPt a, sPt b) { return sPt{x, a.y + (b.y - a.y) * (x - a.x) / (b.x - a.x)}; };
    };
    auto atY = [](double y) {
        return [y](sPt a, sPt b) { return sPt{a.x + (b.x - a.x) * (y - a.y) / (b.y - a.y), y}; };
    };
    clip([&](sPt p) { return p.x >= px; }, atX(px));
    clip([&](sPt p) { return p.x <= px + 1; }, atX(px + 1));
    clip([&](sPt p) { return p.y >= py; }, atY(py));
    clip([&](sPt p) { return p.y <= py + 1; }, atY(py + 1));
    double twice = 0.0;
    for (std::size_t i = 0; i < poly.size(); ++i) {
        const sPt a = poly[i], b = poly[(i + 1) % poly.size()];
        twice += a.x * b.y - b.x * a.y;
    }
    return std::fabs(twice) * 0.5;
}

void AddPolygon(sAreaRaster& raster, const Polygon& poly, bool reversed = false)
{
    const std::size_t n = poly.size();
    for (std::size_t i = 0; i < n; ++i) {
        sPt a = poly[i], b = poly[(i + 1) % n];
        if (reversed)
            std::swap(a, b);
        raster.Line(a.x, a.y, b.x, b.y);
    }
}

Polygon Rect(double x, double y, double w, double h)
{
    return {{x, y}, {x + w, y}, {x + w, y + h}, {x, y + h}};
}

Polygon Turned(double cx, double cy, double w, double h, double degrees)
{
    const double c = std::cos(degrees * Pi / 180.0), s = std::sin(degrees * Pi / 180.0);
    Polygon poly;
    for (const sPt p : Rect(-w / 2, -h / 2, w, h))
        poly.push_back({cx + p.x * c - p.y * s, cy + p.x * s + p.y * c});
    return poly;
}

uint8_t Level(double area)
{
    return static_cast<uint8_t>(std::min(1.0, area) * 255.0 + 0.5);
}

int Sum(const std::vector<uint8_t>& levels)
{
    return std::accumulate(levels.begin(), levels.end(), 0);
}

// Each pixel of a window within one level of the polygon's exact area in it.
void ExpectExact(const Polygon& convex, int left, int top, int width, int height, bool reversed)
{
    sAreaRaster raster;
    raster.Reset(left, top, width, height);
    AddPolygon(raster, convex, reversed);
    const std::vector<uint8_t> levels = raster.Coverage();
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const double area = PixelArea(convex, left + x, top + y);
            EXPECT_NEAR(levels[static_cast<std::size_t>(y * width + x)], Level(area), 1)
                << "pixel " << left + x << "," << top + y << " exact area " << area;
        }
    }
}

} // namespace

TEST(AreaRaster, PixelsHoldTheExactAreaOfConvexShapes)
{
    struct sCase {
        const char* what;
        Polygon shape;
    };
    const sCase cases[] = {
        {"unit square on the grid", Rect(2, 3, 1, 1)},
        {"unit square at (0.5, 0)", Rect(2.5, 3, 1, 1)},
        {"unit square at (0.25, 0.75)", Rect(2.25, 3.75, 1, 1)},
        {"unit square at (0.3, 0.6)", Rect(2.3, 3.6, 1, 1)},
        {"sliver 0.1 wide, upright", Rect(3.45, 1.2, 0.1, 9.5)},
        {"sliver 0.05 high, lying", Rect(0.7, 4.98, 9.1, 0.05)},
        {"sliver at 7 degrees", Turned(6.3, 5.1, 10.0, 0.08, 7.0)},
        {"rectangle at 30.3 degrees", Turned(6.1, 6.4, 8.7, 4.3, 30.3)},
        {"triangle", {{1.1, 1.7}, {11.6, 4.2}, {3.3, 11.9}}},
    };
    for (const sCase& c : cases) {
        SCOPED_TRACE(c.what);
        for (const bool reversed : {false, true})
            ExpectExact(c.shape, 0, 0, 13, 13, reversed);
    }
}

TEST(AreaRaster, CoverageSumsToTheExactArea)
{
    // A turned rectangle: each pixel rounds by at most half a level.
    sAreaRaster raster;
    raster.Reset(-20, -20, 40, 40);
    AddPolygon(raster, Turned(0.37, -0.21, 17.3, 9.1, 41.7));
    std::vector<uint8_t> levels = raster.Coverage();
    const double partial =
        static_cast<double>(std::count_if(levels.begin(), levels.end(), [](uint8_t v) { return v > 0 && v < 255; }));
    EXPECT_NEAR(Sum(levels) / 255.0, 17.3 * 9.1, partial * 0.5 / 255.0 + 1e-9);

    // A circle of four cubics (radius 20, within 0.03 % of the circle).
    const double r = 20.0, k = 0.5522847498 * r, cx = 30.4, cy = 29.7;
    raster.Reset(0, 0, 60, 60);
    raster.Cubic(cx + r, cy, cx + r, cy + k, cx + k, cy + r, cx, cy + r);
    raster.Cubic(cx, cy + r, cx - k, cy + r, cx - r, cy + k, cx - r, cy);
    raster.Cubic(cx - r, cy, cx - r, cy - k, cx - k, cy - r, cx, cy - r);
    raster.Cubic(cx, cy - r, cx + k, cy - r, cx + r, cy - k, cx + r, cy);
    levels = raster.Coverage();
    // The chords cut inside the curve by at most the tolerance.
    const double area = Sum(levels) / 255.0;
    EXPECT_LE(area, Pi * r * r + 0.5);
    EXPECT_GE(area, Pi * r * r - 2.0 * Pi * r * sAreaRaster::FlattenTolerance);
}

TEST(AreaRaster, NonZeroWindingFillsOverlapsOnceAndReversedContoursCutHoles)
{
    const int w = 24, h = 24;
    auto cover = [&](auto add) {
        sAreaRaster raster;
        raster.Reset(0, 0, w, h);
        add(raster);
        return raster.Coverage();
    };
    auto at = [&](const std::vector<uint8_t>& v, int x, int y) { return static_cast<int>(v[y * w + x]); };

    // Two overlapping squares wound alike: the overlap once, the sum the
    // union's area (where their sides cross inside a pixel, each fills it
    // to the side's full extent, so they cross on pixel edges here).
    const std::vector<uint8_t> overlap = cover([](sAreaRaster& r) {
        AddPolygon(r, Rect(2.5, 2.5, 10, 10));
        AddPolygon(r, Rect(7, 7, 10, 10));
    });
    EXPECT_EQ(at(overlap, 10, 10), 255);
    EXPECT_NEAR(Sum(overlap) / 255.0, 200.0 - 5.5 * 5.5, 0.5);

    // A square with a square inside it wound the other way: a hole.
    const std::vector<uint8_t> holed = cover([](sAreaRaster& r) {
        AddPolygon(r, Rect(2, 2, 20, 20));
        AddPolygon(r, Rect(7.25, 7.25, 9.5, 9.5), true);
    });
    EXPECT_EQ(at(holed, 12, 12), 0);
    EXPECT_EQ(at(holed, 4, 12), 255);
    EXPECT_EQ(at(holed, 7, 12), 64); // the quarter of the pixel left of the hole
    EXPECT_NEAR(Sum(holed) / 255.0, 400.0 - 9.5 * 9.5, 0.5);

    // A pentagram drawn as one self-intersecting contour: its centre winds
    // twice and is filled (the even-odd rule would leave it empty).
    const std::vector<uint8_t> star = cover([](sAreaRaster& r) {
        Polygon p;
        for (int i = 0; i < 5; ++i) {
            const double a = -Pi / 2 + i * 4 * Pi / 5;
            p.push_back({12 + 11 * std::cos(a), 12.5 + 11 * std::sin(a)});
        }
        AddPolygon(r, p);
    });
    EXPECT_EQ(at(star, 12, 12), 255);
    // A bow tie: its two lobes wind opposite ways, each is filled once.
    const std::vector<uint8_t> bow = cover([](sAreaRaster& r) { AddPolygon(r, {{2, 2}, {22, 22}, {22, 2}, {2, 22}}); });
    EXPECT_EQ(at(bow, 20, 12), 255);
    EXPECT_EQ(at(bow, 3, 12), 255);
    EXPECT_EQ(at(bow, 12, 3), 0);
    EXPECT_NEAR(Sum(bow) / 255.0, 200.0, 0.5);
}

TEST(AreaRaster, FarFromTheOriginAndAcrossTheWindowsSides)
{
    // A square at fractional offsets near +-2^23 gives the same levels as
    // near the origin.
    const double big = 8388608.0;
    sAreaRaster raster;
    raster.Reset(0, 0, 4, 4);
    AddPolygon(raster, Rect(1.25, 1.5, 1.375, 1.125));
    const std::vector<uint8_t> near = raster.Coverage();
    for (const sPt corner : {sPt{big, -big}, sPt{-big, big}, sPt{big - 2, big - 2}}) {
        raster.Reset(static_cast<int>(corner.x), static_cast<int>(corner.y), 4, 4);
        AddPolygon(raster, Rect(corner.x + 1.25, corner.y + 1.5, 1.375, 1.125));
        EXPECT_EQ(raster.Coverage(), near) << corner.x << "," << corner.y;
    }

    // A window inside a shape that is larger than it on every side: full.
    raster.Reset(100, 100, 7, 5);
    AddPolygon(raster, Turned(103, 102, 300, 200, 12.0));
    const std::vector<uint8_t> inside = raster.Coverage();
    EXPECT_TRUE(std::all_of(inside.begin(), inside.end(), [](uint8_t v) { return v == 255; }));

    // A window cut out of a larger one sees the same pixels (a shape crossing
    // all four of its sides, partly outside, the rows in several bands).
    const Polygon shape = Turned(40.3, 90.2, 70.0, 150.0, 23.0);
    raster.Reset(0, 0, 80, 180);
    AddPolygon(raster, shape);
    const std::vector<uint8_t> whole = raster.Coverage();
    raster.Reset(21, 37, 30, 99);
    AddPolygon(raster, shape);
    const std::vector<uint8_t> part = raster.Coverage();
    for (int y = 0; y < 99; ++y)
        for (int x = 0; x < 30; ++x)
            ASSERT_EQ(part[y * 30 + x], whole[(y + 37) * 80 + x + 21]) << x << "," << y;
}

TEST(AreaRaster, NonFiniteEdgesAndEmptyWindowsDrawNothing)
{
    sAreaRaster raster;
    raster.Reset(0, 0, 8, 8);
    raster.Line(NAN, 1, 4, 6);
    raster.Line(1, INFINITY, 4, 6);
    raster.Cubic(0, 0, 1, 3, 5, 5, NAN, 7);
    EXPECT_TRUE(raster.Empty());
    const std::vector<uint8_t> none = raster.Coverage();
    EXPECT_EQ(Sum(none), 0);
    raster.Reset(0, 0, -3, 8);
    AddPolygon(raster, Rect(1, 1, 3, 3));
    EXPECT_TRUE(raster.Coverage().empty());
}
