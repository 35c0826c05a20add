#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "geometry/path.h"
#include "geometry/path_measure.h"
#include "geometry/place_on_path.h"
#include "geometry/svg_path.h"

namespace {

constexpr double Pi = 3.14159265358979323846;

struct Expected {
    bool placed;
    double x, y, angle, distance;
};

struct PlaceCase {
    const char* name;
    const char* svg;
    sPlaceOptions options;
    double advances[3];
    double gaps[3];
    Expected out[3];
};

sPlaceOptions Options(double startOffset, int align, double lift = 0.0, bool upright = false, double rotation = 0.0)
{
    sPlaceOptions o;
    o.startOffset = startOffset;
    o.align = align;
    o.lift = lift;
    o.upright = upright;
    o.rotation = rotation;
    return o;
}

sPlaceOptions Reversed(sPlaceOptions o)
{
    o.reverse = true;
    return o;
}

sPlaceOptions Offset(sPlaceOptions o, double offset)
{
    o.offset = offset;
    return o;
}

sPlaceOptions Extended(sPlaceOptions o)
{
    o.extend = true;
    return o;
}

// Angles are counter-clockwise on the screen (y down); the lift moves the
// baseline towards the glyphs' top, which is screen up for text running
// left to right.
const PlaceCase Cases[] = {
    {"start: the first cluster begins at the offset, gaps between clusters",
     "M0 100 H1000",
     Options(100, 0),
     {10, 20, 10},
     {2, 2, 2},
     {{true, 100, 100, 0, 105}, {true, 112, 100, 0, 122}, {true, 134, 100, 0, 139}}},
    {"centre: the whole width (gaps included) is centred on the offset",
     "M0 100 H1000",
     Options(500, 1),
     {10, 20, 10},
     {2, 2, 2},
     {{true, 477, 100, 0, 482}, {true, 489, 100, 0, 499}, {true, 511, 100, 0, 516}}},
    {"end: the whole width ends at the offset",
     "M0 100 H1000",
     Options(500, 2),
     {10, 20, 10},
     {2, 2, 2},
     {{true, 454, 100, 0, 459}, {true, 466, 100, 0, 476}, {true, 488, 100, 0, 493}}},
    {"lift on a left-to-right path goes up the screen",
     "M0 100 H1000",
     Options(0, 0, 7),
     {10, 10, 10},
     {0, 0, 0},
     {{true, 0, 93, 0, 5}, {true, 10, 93, 0, 15}, {true, 20, 93, 0, 25}}},
    {"lift on a right-to-left path goes down the screen, the text upside down",
     "M1000 100 H0",
     Options(0, 0, 7),
     {10, 10, 10},
     {0, 0, 0},
     {{true, 1000, 107, Pi, 5}, {true, 990, 107, Pi, 15}, {true, 980, 107, Pi, 25}}},
    {"lift on a downward path goes right: the glyphs' top faces right",
     "M0 0 V1000",
     Options(0, 0, 7),
     {10, 10, 10},
     {0, 0, 0},
     {{true, 7, 0, -Pi / 2, 5}, {true, 7, 10, -Pi / 2, 15}, {true, 7, 20, -Pi / 2, 25}}},
    {"a closed path of one subpath wraps past its end",
     "M0 0 H100 V100 H0 Z",
     Options(390, 0),
     {10, 10, 10},
     {0, 0, 0},
     {{true, 0, 10, Pi / 2, 395}, {true, 0, 0, 0, 405}, {true, 10, 0, 0, 415}}},
    {"a closed path wraps before its start too",
     "M0 0 H100 V100 H0 Z",
     Options(-15, 0),
     {10, 10, 10},
     {0, 0, 0},
     {{true, 0, 15, Pi / 2, -10}, {true, -5, 0, 0, 0}, {true, 5, 0, 0, 10}}},
    {"an open path places no centre beyond its end",
     "M0 0 H100",
     Options(85, 0),
     {10, 10, 10},
     {0, 0, 0},
     {{true, 85, 0, 0, 90}, {true, 95, 0, 0, 100}, {false, 0, 0, 0, 110}}},
    {"an open path places no centre before its start",
     "M0 0 H100",
     Options(-15, 0),
     {10, 10, 10},
     {0, 0, 0},
     {{false, 0, 0, 0, -10}, {true, -5, 0, 0, 0}, {true, 5, 0, 0, 10}}},
    {"a closed path of two subpaths does not wrap",
     "M0 0 H100 Z M0 50 H100",
     Options(290, 0),
     {10, 10, 10},
     {0, 0, 0},
     {{true, 90, 50, 0, 295}, {false, 0, 0, 0, 305}, {false, 0, 0, 0, 315}}},
    {"a closed subpath after an open one wraps within itself",
     "M0 -50 H100 M0 0 H100 V100 H0 Z",
     Options(490, 0),
     {10, 10, 10},
     {0, 0, 0},
     {{true, 0, 10, Pi / 2, 495}, {true, 0, 0, 0, 505}, {true, 10, 0, 0, 515}}},
    {"an anchor beyond the path's end wraps round a closed last subpath",
     "M0 -50 H100 M0 0 H100 V100 H0 Z",
     Options(890, 0),
     {10, 10, 10},
     {0, 0, 0},
     {{true, 0, 10, Pi / 2, 895}, {true, 0, 0, 0, 905}, {true, 10, 0, 0, 915}}},
    {"an anchor before the path's start wraps round a closed first subpath",
     "M0 0 H100 V100 H0 Z M0 200 H100",
     Options(-15, 0),
     {10, 10, 10},
     {0, 0, 0},
     {{true, 0, 15, Pi / 2, -10}, {true, -5, 0, 0, 0}, {true, 5, 0, 0, 10}}},
    {"an anchor where an open subpath ends and a closed one begins lies on the later one",
     "M0 -50 H200 M0 0 H100 V100 H0 Z",
     Options(200, 0),
     {10, 10, 10},
     {0, 0, 0},
     {{true, 0, 0, 0, 205}, {true, 10, 0, 0, 215}, {true, 20, 0, 0, 225}}},
    {"an anchor where a closed subpath ends and the next begins lies on the later one",
     "M0 0 H150 V150 H0 Z M200 0 H300 V100 H200 Z",
     Options(600, 0),
     {10, 10, 10},
     {0, 0, 0},
     {{true, 200, 0, 0, 605}, {true, 210, 0, 0, 615}, {true, 220, 0, 0, 625}}},
    {"a lone move at the end is passed over: beyond the end wraps round the closed subpath before it",
     "M0 0 H100 V100 H0 Z M500 500",
     Options(405, 0),
     {10, 10, 10},
     {0, 0, 0},
     {{true, 5, 0, 0, 410}, {true, 15, 0, 0, 420}, {true, 25, 0, 0, 430}}},
    {"an anchor on an open subpath does not wrap round a closed one",
     "M0 0 H100 V100 H0 Z M0 200 H100",
     Options(490, 0),
     {10, 10, 10},
     {0, 0, 0},
     {{true, 90, 200, 0, 495}, {false, 0, 0, 0, 505}, {false, 0, 0, 0, 515}}},
    {"reversed: the same span read from its far end, each cluster turned half round",
     "M0 100 H1000",
     Reversed(Options(100, 0)),
     {10, 20, 10},
     {2, 2, 2},
     {{true, 146, 100, Pi, 141}, {true, 134, 100, Pi, 124}, {true, 112, 100, Pi, 107}}},
    {"reversed on a right-to-left path: reads left to right, the lift up the screen",
     "M1000 100 H0",
     Reversed(Options(0, 0, 7)),
     {10, 10, 10},
     {0, 0, 0},
     {{true, 970, 93, 0, 25}, {true, 980, 93, 0, 15}, {true, 990, 93, 0, 5}}},
    {"reversed and centred: the span stays centred on the anchor",
     "M1000 100 H0",
     Reversed(Options(500, 1)),
     {10, 10, 10},
     {0, 0, 0},
     {{true, 485, 100, 0, 510}, {true, 495, 100, 0, 500}, {true, 505, 100, 0, 490}}},
    {"reversed round a closed path's start",
     "M0 0 H100 V100 H0 Z",
     Reversed(Options(-15, 0)),
     {10, 10, 10},
     {0, 0, 0},
     {{true, 15, 0, Pi, 10}, {true, 5, 0, Pi, 0}, {true, 0, 5, -Pi / 2, -10}}},
    {"an offset to the left of travel: up the screen, spacing as on the path",
     "M0 100 H1000",
     Offset(Options(100, 0), 7),
     {10, 20, 10},
     {2, 2, 2},
     {{true, 100, 93, 0, 105}, {true, 112, 93, 0, 122}, {true, 134, 93, 0, 139}}},
    {"an offset to the right of travel, reversed: down the screen, the span kept",
     "M0 100 H1000",
     Reversed(Offset(Options(100, 0), -7)),
     {10, 20, 10},
     {2, 2, 2},
     {{true, 146, 107, Pi, 141}, {true, 134, 107, Pi, 124}, {true, 112, 107, Pi, 107}}},
    {"an offset text beyond an open path's end is not placed",
     "M0 0 H100",
     Offset(Options(85, 0), 5),
     {10, 10, 10},
     {0, 0, 0},
     {{true, 85, -5, 0, 90}, {true, 95, -5, 0, 100}, {false, 0, 0, 0, 110}}},
    {"an offset text before an open path's start is not placed",
     "M0 0 H100",
     Offset(Options(-15, 0), -5),
     {10, 10, 10},
     {0, 0, 0},
     {{false, 0, 0, 0, -10}, {true, -5, 5, 0, 0}, {true, 5, 5, 0, 10}}},
    {"extended: on beyond an open path's end along its end tangent",
     "M0 0 H100",
     Extended(Options(85, 0)),
     {10, 10, 10},
     {0, 0, 0},
     {{true, 85, 0, 0, 90}, {true, 95, 0, 0, 100}, {true, 105, 0, 0, 110}}},
    {"extended: back before an open path's start along its start tangent",
     "M0 0 V100",
     Extended(Options(-15, 0)),
     {10, 10, 10},
     {0, 0, 0},
     {{true, 0, -15, -Pi / 2, -10}, {true, 0, -5, -Pi / 2, 0}, {true, 0, 5, -Pi / 2, 10}}},
    {"extended with an offset: on along the parallel curve's end tangent",
     "M0 0 H100",
     Extended(Offset(Options(85, 0), 5)),
     {10, 10, 10},
     {0, 0, 0},
     {{true, 85, -5, 0, 90}, {true, 95, -5, 0, 100}, {true, 105, -5, 0, 100}}},
    {"upright: a level baseline centred on the slanted path",
     "M0 0 L300 400",
     Options(0, 0, 0, true),
     {10, 10, 10},
     {0, 0, 0},
     {{true, -2, 4, 0, 5}, {true, 4, 12, 0, 15}, {true, 10, 20, 0, 25}}},
    {"rotation turns each cluster about its centre on the path",
     "M0 100 H1000",
     Options(0, 0, 0, false, Pi / 2),
     {10, 10, 10},
     {0, 0, 0},
     {{true, 5, 105, Pi / 2, 5}, {true, 15, 105, Pi / 2, 15}, {true, 25, 105, Pi / 2, 25}}},
    {"upright with a rotation: the rotation alone",
     "M0 0 L300 400",
     Options(0, 0, 0, true, Pi),
     {10, 10, 10},
     {0, 0, 0},
     {{true, 8, 4, Pi, 5}, {true, 14, 12, Pi, 15}, {true, 20, 20, Pi, 25}}},
};

TEST(PlaceAlongPath, AlignsLiftsWrapsAndTurnsAsTheCasesSay)
{
    for (const PlaceCase& c : Cases) {
        sPath path;
        ASSERT_EQ(ParseSvgPath(c.svg, std::strlen(c.svg), path).error, eSvgPathError::Ok) << c.name;
        sPathMeasure measure;
        ASSERT_TRUE(measure.Measure(path)) << c.name;
        sPlacedCluster out[3];
        PlaceAlongPath(measure, c.advances, c.gaps, 3, c.options, out);
        for (int i = 0; i < 3; ++i) {
            const Expected& e = c.out[i];
            EXPECT_EQ(out[i].placed, e.placed) << c.name << ", cluster " << i;
            EXPECT_NEAR(out[i].distance, e.distance, 1e-9) << c.name << ", cluster " << i;
            if (!e.placed || !out[i].placed)
                continue;
            EXPECT_NEAR(out[i].x, e.x, 1e-9) << c.name << ", cluster " << i;
            EXPECT_NEAR(out[i].y, e.y, 1e-9) << c.name << ", cluster " << i;
            EXPECT_NEAR(std::remainder(out[i].angle - e.angle, 2 * Pi), 0.0, 1e-9) << c.name << ", cluster " << i;
        }
    }
}

// On a circle, every placed cluster's centre lies on the path and its
// baseline follows the tangent there, however many clusters and wherever
// the label starts: the forward cursor agrees with searching each centre.
TEST(PlaceAlongPath, CentresLieOnTheCurveAlongItsTangent)
{
    sPath path;
    const char* circle = "M100 0 A100 100 0 0 1 -100 0 A100 100 0 0 1 100 0 Z";
    ASSERT_EQ(ParseSvgPath(circle, std::strlen(circle), path).error, eSvgPathError::Ok);
    sPathMeasure measure;
    ASSERT_TRUE(measure.Measure(path));
    constexpr std::size_t n = 200; // about three turns
    double advances[n], gaps[n];
    for (std::size_t k = 0; k < n; ++k) {
        advances[k] = 5.0 + static_cast<double>(k % 7);
        gaps[k] = 0.5;
    }
    sPlacedCluster out[n];
    for (const double start : {0.0, 300.0, -1000.0}) {
        PlaceAlongPath(measure, advances, gaps, n, Options(start, 0), out);
        for (std::size_t k = 0; k < n; ++k) {
            ASSERT_TRUE(out[k].placed) << start << ", " << k;
            const double ax = std::cos(out[k].angle), ay = -std::sin(out[k].angle);
            const double cx = out[k].x + advances[k] * 0.5 * ax, cy = out[k].y + advances[k] * 0.5 * ay;
            EXPECT_NEAR(std::hypot(cx, cy), 100.0, 1e-6) << start << ", " << k;
            const sPathSample p = measure.At(
                std::fmod(std::fmod(out[k].distance, measure.Length()) + measure.Length(), measure.Length()));
            EXPECT_NEAR(cx, p.x, 1e-9) << start << ", " << k;
            EXPECT_NEAR(cy, p.y, 1e-9) << start << ", " << k;
            // The baseline runs along the travel: clockwise on the screen here.
            EXPECT_NEAR(ax * p.tx + ay * p.ty, 1.0, 1e-9) << start << ", " << k;
        }
    }
}

// The length-weighted mean of the direction's x component over the span the
// clusters' centres cover, here all of advance 10 and no gap.
TEST(MeanTravelCos, WeighsTheDirectionOverTheLabelsSpan)
{
    const struct {
        const char* svg;
        double startOffset;
        int align;
        std::size_t clusters;
        double expected;
    } cases[] = {
        {"M0 0 H500", 0, 0, 10, 1.0},
        {"M500 0 H0", 0, 0, 10, -1.0},
        {"M0 0 V500", 0, 0, 10, 0.0},
        {"M0 0 H100 V100 H0", 0, 0, 30, 0.0},            // as much left as right
        {"M0 0 H100 V100 H0", 150, 0, 15, -10.0 / 15.0}, // 5 down, 10 leftwards
        {"M0 0 H100 V100 H0", 300, 2, 25, -5.0 / 25.0},  // ends at the end: 5 right, 10 down, 10 left
        {"M0 0 H100", 95, 0, 10, 1.0},                   // one centre lands: it alone counts
        {"M0 0 H100", 200, 0, 10, 0.0},                  // none lands
        {"M0 0 H100 V100 H0 Z", 350, 0, 10, 0.5},        // across the start: 5 up, 5 right
    };
    for (const auto& c : cases) {
        sPath path;
        ASSERT_EQ(ParseSvgPath(c.svg, std::strlen(c.svg), path).error, eSvgPathError::Ok) << c.svg;
        sPathMeasure measure;
        ASSERT_TRUE(measure.Measure(path)) << c.svg;
        const std::vector<double> advances(c.clusters, 10.0), gaps(c.clusters, 0.0);
        EXPECT_NEAR(MeanTravelCos(measure, advances.data(), gaps.data(), c.clusters, Options(c.startOffset, c.align)),
                    c.expected, 1e-9)
            << c.svg << " from " << c.startOffset;
    }
}

// A start offset whole turns away on a loop lays offset text as the same
// offset within the first turn does, however far: the walk along the
// parallel curve starts from the anchor's point, never from a distance a
// double cannot step from.
TEST(PlaceAlongPath, OffsetTextOnALoopAnyTurnsAwayIsPlacedWhole)
{
    const struct {
        const char* svg;
        double offset, startOffset;
    } cases[] = {
        {"M100 0 A100 100 0 0 1 -100 0 A100 100 0 0 1 100 0 Z", 20, 1e14},
        {"M100 0 A100 100 0 0 1 -100 0 A100 100 0 0 1 100 0 Z", 20, -1e14},
        {"M0 0 L300 0 L150 200 Z", 1e-12, -1e100},
        {"M0 0 L300 0 L150 200 Z", 15, 1e100},
    };
    constexpr std::size_t n = 7;
    const double advances[n] = {12, 7, 9, 15, 6, 11, 8};
    const double gaps[n] = {1, 1, 1, 1, 1, 1, 0};
    for (const auto& c : cases) {
        sPath path;
        ASSERT_EQ(ParseSvgPath(c.svg, std::strlen(c.svg), path).error, eSvgPathError::Ok);
        sPathMeasure measure;
        ASSERT_TRUE(measure.Measure(path));
        double within = std::fmod(c.startOffset, measure.Length());
        within += within < 0.0 ? measure.Length() : 0.0;
        sPlacedCluster far[n], near[n];
        PlaceAlongPath(measure, advances, gaps, n, Offset(Options(c.startOffset, 0), c.offset), far);
        PlaceAlongPath(measure, advances, gaps, n, Offset(Options(within, 0), c.offset), near);
        for (std::size_t k = 0; k < n; ++k) {
            ASSERT_TRUE(far[k].placed) << c.svg << " from " << c.startOffset << ", " << k;
            EXPECT_NEAR(far[k].x, near[k].x, 1e-6) << c.svg << " from " << c.startOffset << ", " << k;
            EXPECT_NEAR(far[k].y, near[k].y, 1e-6) << c.svg << " from " << c.startOffset << ", " << k;
        }
    }
}

// Spacing along a parallel curve: on a circle of radius 100 (clockwise on
// the screen, so its left is outside), text offset outwards or inwards sits
// on the circle of radius 100 +- offset, each two neighbouring centres the
// chord of their arc on that circle apart, across the start as elsewhere.
TEST(PlaceAlongPath, OffsetTextKeepsItsSpacingInsideAndOutsideACircle)
{
    const char* svg = "M100 0 A100 100 0 0 1 -100 0 A100 100 0 0 1 100 0 Z";
    sPath path;
    ASSERT_EQ(ParseSvgPath(svg, std::strlen(svg), path).error, eSvgPathError::Ok);
    sPathMeasure measure;
    ASSERT_TRUE(measure.Measure(path));
    constexpr std::size_t n = 12;
    const double advances[n] = {12, 7, 9, 15, 6, 11, 8, 10, 13, 9, 9, 14};
    const double gaps[n] = {1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 0};
    for (const double offset : {20.0, -20.0, 60.0, -60.0}) {
        for (const bool reverse : {false, true}) {
            const double r = 100.0 + offset;
            sPlaceOptions o = Offset(Options(0, 1), offset);
            o.reverse = reverse;
            sPlacedCluster out[n];
            PlaceAlongPath(measure, advances, gaps, n, o, out);
            double cx[n], cy[n];
            for (std::size_t k = 0; k < n; ++k) {
                ASSERT_TRUE(out[k].placed) << offset << ", " << k;
                const double ax = std::cos(out[k].angle), ay = -std::sin(out[k].angle);
                cx[k] = out[k].x + advances[k] * 0.5 * ax;
                cy[k] = out[k].y + advances[k] * 0.5 * ay;
                EXPECT_NEAR(std::hypot(cx[k], cy[k]), r, 1e-6) << offset << ", " << k;
            }
            for (std::size_t k = 0; k + 1 < n; ++k) {
                const double arc = advances[k] * 0.5 + gaps[k] + advances[k + 1] * 0.5;
                EXPECT_NEAR(std::hypot(cx[k + 1] - cx[k], cy[k + 1] - cy[k]), 2 * r * std::sin(arc / (2 * r)), 1e-3)
                    << offset << (reverse ? " reversed, " : ", ") << k;
            }
        }
    }
}

// Across a quarter turn between straight lines, offset outwards, each
// cluster lands where the parallel curve's own length puts it: straight,
// round the bend's arc of radius r + offset, straight again. Lines and
// circular arcs are measured exactly, up to rounding.
TEST(PlaceAlongPath, OffsetTextAcrossABendKeepsTheParallelCurvesLengths)
{
    for (const double r : {20.0, 100.0}) {
        for (const double offset : {5.0, 10.0, 30.0, 60.0}) {
            const std::string svg = "M0 0 H200 A" + std::to_string(r) + " " + std::to_string(r) + " 0 0 1 " +
                                    std::to_string(200 + r) + " " + std::to_string(r) + " V600";
            sPath path;
            ASSERT_EQ(ParseSvgPath(svg.c_str(), svg.size(), path).error, eSvgPathError::Ok);
            sPathMeasure measure;
            ASSERT_TRUE(measure.Measure(path));
            constexpr std::size_t n = 400;
            const std::vector<double> advances(n, 1.0), gaps(n, 0.0);
            std::vector<sPlacedCluster> out(n);
            PlaceAlongPath(measure, advances.data(), gaps.data(), n, Offset(Options(0, 0), offset), out.data());
            const double bend = (r + offset) * Pi / 2;
            for (std::size_t k = 0; k < n; ++k) {
                const double along = static_cast<double>(k) + 0.5;
                const double expected = along <= 200          ? along
                                        : along <= 200 + bend ? 200 + (along - 200) * r / (r + offset)
                                                              : along - offset * Pi / 2;
                ASSERT_TRUE(out[k].placed) << r << ", " << offset << ", " << k;
                EXPECT_NEAR(out[k].distance, expected, 1e-6) << r << ", " << offset << ", " << k;
            }
        }
    }
}

// On curves whose offset is sampled (Beziers, here an S-bend, a circle of
// four cubics and a gentle wave), each cluster lands within 0.1 of where the
// parallel curve's own length puts it, measured by brute force: the parallel
// points of every 0.01 of the path, summed.
TEST(PlaceAlongPath, OffsetTextOnBeziersKeepsTheParallelCurvesLengths)
{
    const char* paths[] = {
        "M0 0 C100 -200 300 200 400 0",
        ("M772 400 C772 543.6 655.6 660 512 660 C368.4 660 252 543.6 252 400 C252 256.4 368.4 140 512 140 "
         "C655.6 140 772 256.4 772 400"),
        "M0 100 C40 85 60 115 100 100 S160 115 200 100 S260 115 300 100 S360 115 400 100",
    };
    for (const char* svg : paths) {
        sPath path;
        ASSERT_EQ(ParseSvgPath(svg, std::strlen(svg), path).error, eSvgPathError::Ok);
        sPathMeasure measure;
        ASSERT_TRUE(measure.Measure(path));
        for (const double offset : {10.0, -10.0, 30.0, -30.0}) {
            // The parallel curve's length at every 0.01 of the path.
            std::vector<double> along{0.0};
            const sPathSample first = measure.At(0.0);
            double px = first.x + offset * first.ty, py = first.y - offset * first.tx;
            const std::size_t steps = static_cast<std::size_t>(measure.Length() / 0.01);
            for (std::size_t i = 1; i <= steps; ++i) {
                const sPathSample p = measure.At(static_cast<double>(i) * 0.01);
                const double x = p.x + offset * p.ty, y = p.y - offset * p.tx;
                along.push_back(along.back() + std::hypot(x - px, y - py));
                px = x;
                py = y;
            }
            constexpr std::size_t n = 60;
            const std::vector<double> advances(n, along.back() / n * 0.99), gaps(n, 0.0);
            std::vector<sPlacedCluster> out(n);
            PlaceAlongPath(measure, advances.data(), gaps.data(), n, Offset(Options(0, 0), offset), out.data());
            for (std::size_t k = 0; k < n; ++k) {
                const double centre = (static_cast<double>(k) + 0.5) * advances[k];
                const auto at = std::lower_bound(along.begin(), along.end(), centre);
                ASSERT_TRUE(out[k].placed) << svg << ", " << offset << ", " << k;
                EXPECT_NEAR(out[k].distance, static_cast<double>(at - along.begin()) * 0.01, 0.1)
                    << svg << ", " << offset << ", " << k;
            }
        }
    }
}

// Where the offset exceeds the radius of a bend, the clusters the parallel
// curve's loop catches are not placed: every placed centre keeps at least
// the offset from the whole path. On the outside of the bend none is caught.
TEST(PlaceAlongPath, OffsetBeyondTheBendsRadiusPlacesNoClusterInTheLoop)
{
    // Right, a quarter turn of radius 20 clockwise on the screen, down: the
    // inside of the turn is to the right of travel.
    const char* svg = "M0 0 H200 A20 20 0 0 1 220 20 V300";
    sPath path;
    ASSERT_EQ(ParseSvgPath(svg, std::strlen(svg), path).error, eSvgPathError::Ok);
    sPathMeasure measure;
    ASSERT_TRUE(measure.Measure(path));
    constexpr std::size_t n = 40;
    std::vector<double> advances(n, 8.0), gaps(n, 0.0);
    const double bend = 200.0 + 10.0 * Pi;
    const struct {
        double offset;
        bool someCaught;
    } cases[] = {{-30.0, true}, {-15.0, false}, {30.0, false}};
    for (const auto& c : cases) {
        std::vector<sPlacedCluster> out(n);
        PlaceAlongPath(measure, advances.data(), gaps.data(), n, Offset(Options(bend, 1), c.offset), out.data());
        std::size_t placed = 0;
        for (std::size_t k = 0; k < n; ++k) {
            if (!out[k].placed)
                continue;
            ++placed;
            const double ax = std::cos(out[k].angle), ay = -std::sin(out[k].angle);
            const double cx = out[k].x + 4.0 * ax, cy = out[k].y + 4.0 * ay;
            double nearest = 1e300;
            for (double d = 0.0; d <= measure.Length(); d += 0.05) {
                const sPathSample p = measure.At(d);
                nearest = std::min(nearest, std::hypot(cx - p.x, cy - p.y));
            }
            EXPECT_GT(nearest, std::fabs(c.offset) - 0.01) << c.offset << ", cluster " << k;
        }
        EXPECT_GT(placed, n / 2) << c.offset;
        EXPECT_EQ(c.someCaught, placed < n) << c.offset;
    }
    // Extended, the caught clusters are placed on the loop.
    std::vector<sPlacedCluster> out(n);
    PlaceAlongPath(measure, advances.data(), gaps.data(), n, Extended(Offset(Options(bend, 1), -30.0)), out.data());
    for (std::size_t k = 0; k < n; ++k)
        EXPECT_TRUE(out[k].placed) << k;
}

// Inside a square corner the parallel lines overlap by the offset on either
// side of it: the clusters there are caught, and no others, whether the text
// runs on well past the corner or ends just after it (its loop reaching
// beyond the text). Before the loop every cluster is placed up to its
// crossing; after it the first placed cluster lies within one advance of the
// crossing.
TEST(PlaceAlongPath, OffsetInsideACornerCatchesTheLoopAndNoMore)
{
    const char* svg = "M0 0 H200 V200"; // right, then down: the inside is to the right of travel
    sPath path;
    ASSERT_EQ(ParseSvgPath(svg, std::strlen(svg), path).error, eSvgPathError::Ok);
    sPathMeasure measure;
    ASSERT_TRUE(measure.Measure(path));
    for (const std::size_t n : {180, 105}) {
        const std::vector<double> advances(n, 2.0), gaps(n, 0.0);
        for (const double inside : {10.0, 30.0}) {
            std::vector<sPlacedCluster> out(n);
            PlaceAlongPath(measure, advances.data(), gaps.data(), n, Offset(Options(0, 0), -inside), out.data());
            double firstAfter = HUGE_VAL;
            for (std::size_t k = 0; k < n; ++k) {
                const double centre = static_cast<double>(k) * 2.0 + 1.0;
                if (centre < 200.0 - inside - 1.0) {
                    EXPECT_TRUE(out[k].placed) << n << ", " << inside << ", " << k;
                }
                if (!out[k].placed)
                    continue;
                EXPECT_FALSE(out[k].distance > 200.0 - inside + 1.0 && out[k].distance < 200.0 + inside - 1.0)
                    << n << ", " << inside << ", " << k << " at " << out[k].distance;
                if (out[k].distance > 200.0)
                    firstAfter = std::min(firstAfter, out[k].distance);
            }
            if (n == 180) {
                EXPECT_LE(firstAfter, 200.0 + inside + 2.0) << inside;
            }
        }
    }
}

// Text centred on a circle's start runs across it without a seam: each two
// neighbouring centres lie the chord of their arc apart, on a lone circle as
// on a circle that follows an open subpath, and an anchor whole turns away
// lays the same points.
TEST(PlaceAlongPath, TextAcrossAClosedSubpathsStartHasNoSeam)
{
    constexpr double R = 100.0;
    const char* paths[] = {"M100 0 A100 100 0 0 1 -100 0 A100 100 0 0 1 100 0 Z",
                           "M0 300 H50 M100 0 A100 100 0 0 1 -100 0 A100 100 0 0 1 100 0 Z"};
    constexpr std::size_t n = 9;
    const double advances[n] = {12, 7, 9, 15, 6, 11, 8, 10, 13};
    const double gaps[n] = {1, 1, 1, 1, 1, 1, 1, 1, 1};
    for (int p = 0; p < 2; ++p) {
        sPath path;
        ASSERT_EQ(ParseSvgPath(paths[p], std::strlen(paths[p]), path).error, eSvgPathError::Ok);
        sPathMeasure measure;
        ASSERT_TRUE(measure.Measure(path));
        const sSubpathInfo& circle = measure.Subpath(measure.SubpathCount() - 1);
        const double start = circle.start, turn = circle.length;
        sPlacedCluster here[n], turnsLater[n], turnsBefore[n];
        PlaceAlongPath(measure, advances, gaps, n, Options(start, 1), here);
        PlaceAlongPath(measure, advances, gaps, n, Options(start + 3 * turn, 1), turnsLater);
        PlaceAlongPath(measure, advances, gaps, n, Options(start - 2 * turn, 1), turnsBefore);
        double cx[n], cy[n];
        for (std::size_t k = 0; k < n; ++k) {
            ASSERT_TRUE(here[k].placed) << p << ", " << k;
            const double ax = std::cos(here[k].angle), ay = -std::sin(here[k].angle);
            cx[k] = here[k].x + advances[k] * 0.5 * ax;
            cy[k] = here[k].y + advances[k] * 0.5 * ay;
            EXPECT_NEAR(std::hypot(cx[k], cy[k]), R, 1e-6) << p << ", " << k;
            // Below the path's start the first subpath is the anchor's: an open one here for the second path.
            for (const sPlacedCluster* other : {turnsLater, turnsBefore}) {
                if (other == turnsBefore && p == 1) {
                    EXPECT_FALSE(other[k].placed) << k;
                    continue;
                }
                ASSERT_TRUE(other[k].placed) << p << ", " << k;
                EXPECT_NEAR(other[k].x, here[k].x, 1e-6) << p << ", " << k;
                EXPECT_NEAR(other[k].y, here[k].y, 1e-6) << p << ", " << k;
            }
        }
        EXPECT_LT(here[0].distance, start) << "the label starts before the circle's start";
        EXPECT_GT(here[n - 1].distance, start) << "and ends after it";
        for (std::size_t k = 0; k + 1 < n; ++k) {
            const double arc = advances[k] * 0.5 + gaps[k] + advances[k + 1] * 0.5;
            EXPECT_NEAR(std::hypot(cx[k + 1] - cx[k], cy[k + 1] - cy[k]), 2 * R * std::sin(arc / (2 * R)), 1e-6)
                << p << ", " << k;
            EXPECT_NEAR(std::remainder(here[k].angle - here[k + 1].angle, 2 * Pi), arc / R, 1e-6) << p << ", " << k;
        }
    }
}

} // namespace
