// The bend limit: how the largest angle between neighbouring clusters is
// measured, when a label is refused for it, and where a placement range
// moves a label that would exceed it.
#include "layout/layout.h"
#include "test_paths.h"
#include "support/dib_canvas.h"
#include "support/gdi_slots.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>

namespace {

constexpr double Pi = 3.14159265358979323846;

// The largest angle between the drawn baselines of neighbouring placed
// clusters, degrees.
double DrawnBend(const sLayout& layout)
{
    double largest = 0.0;
    const sLayoutCluster* previous = nullptr;
    for (std::size_t k = 0; k < layout.ClusterCount(); ++k) {
        const sLayoutCluster& c = layout.Cluster(k);
        if (!c.placed)
            continue;
        if (previous) {
            double d = std::fmod(std::fabs(c.angle - previous->angle), 2.0 * Pi);
            largest = std::max(largest, d > Pi ? 2.0 * Pi - d : d);
        }
        previous = &c;
    }
    return largest * 180.0 / Pi;
}

class BendLimit : public ::testing::Test {
protected:
    eLayoutResult Lay(const sPathMeasure& path, const sLayoutOptions& options, std::unique_ptr<sLayout>* out)
    {
        ScopedFontW font(canvas.dc(), ScopedFontW::Describe(L"DejaVu Sans", -24));
        const eLayoutResult r =
            sLayout::Create(canvas.dc(), path, text.c_str(), static_cast<int32_t>(text.size()), options, out);
        EXPECT_EQ(r == eLayoutResult::Ok, *out != nullptr);
        return r;
    }

    std::wstring text = L"Bending label";
    DibCanvas canvas{480, 480};
};

// A polyline turning by a known 60 degrees under the middle of the label:
// a limit just above the corner lays it, just below refuses it, whatever
// way the clusters are drawn (upright, rotated, read from the other end),
// since the bend is the path's. A circle's bends are small everywhere,
// across its start too.
TEST_F(BendLimit, RefusesALabelWhoseNeighboursTurnMoreThanTheLimit)
{
    const char* corner = "M40 240 H240 L340 66.794919243112270";
    const char* backwards = "M340 66.794919243112270 L240 240 H40";
    const char* circle = "M340 240 A100 100 0 1 1 140 240 A100 100 0 1 1 340 240 Z";
    const struct {
        const char* name;
        const char* svg;
        double startOffset;
        bool upright;
        double rotationDeg;
        eKeepUpright keep;
        double offset;
        double limit;
        double bend; // the largest bend it has; beyond the limit it is refused
        bool flipped;
    } cases[] = {
        {"corner, turned with the path", corner, 200, false, 0, eKeepUpright::Never, 0, 60.01, 60, false},
        {"corner, limit below it", corner, 200, false, 0, eKeepUpright::Never, 0, 59.99, 60, false},
        {"corner, upright clusters", corner, 200, true, 0, eKeepUpright::Never, 0, 60.01, 60, false},
        {"corner, upright clusters, limit below", corner, 200, true, 0, eKeepUpright::Never, 0, 59.99, 60, false},
        {"corner, rotated", corner, 200, false, 135, eKeepUpright::Never, 0, 59.99, 60, false},
        {"corner, kept upright", backwards, 200, false, 0, eKeepUpright::Upright, 0, 60.01, 60, true},
        {"corner, kept upright, limit below", backwards, 200, false, 0, eKeepUpright::Upright, 0, 59.99, 60, true},
        {"corner, offset inside it", corner, 200, false, 0, eKeepUpright::Never, 10, 60.01, 60, false},
        {"corner, offset inside it, limit below", corner, 200, false, 0, eKeepUpright::Never, 10, 59.99, 60, false},
        {"corner, no limit", corner, 200, false, 0, eKeepUpright::Never, 0, 0, 60, false},
        {"corner, the limit at its largest", corner, 200, false, 0, eKeepUpright::Never, 0, 180, 60, false},
        {"straight stretch before the corner", corner, 40, false, 0, eKeepUpright::Never, 0, 1, 0, false},
    };
    for (const auto& c : cases) {
        const sPathMeasure path = FromSvg(c.svg);
        sLayoutOptions o;
        o.startOffset = c.startOffset;
        o.align = eLayoutAlign::Centre;
        o.upright = c.upright;
        o.rotationDeg = c.rotationDeg;
        o.keepUpright = c.keep;
        o.offset = c.offset;
        o.bendLimitDeg = c.limit;
        std::unique_ptr<sLayout> layout;
        const bool refused = c.limit > 0.0 && c.bend > c.limit;
        ASSERT_EQ(refused ? eLayoutResult::BendLimit : eLayoutResult::Ok, Lay(path, o, &layout)) << c.name;
        if (refused)
            continue;
        EXPECT_NEAR(c.bend, layout->LargestBend(), 1e-6) << c.name;
        EXPECT_EQ(c.startOffset, layout->Anchor()) << c.name;
        EXPECT_EQ(c.flipped, layout->Flipped()) << c.name;
        if (!c.upright) {
            EXPECT_NEAR(DrawnBend(*layout), layout->LargestBend(), 1e-9) << c.name;
        }
    }

    // Round a circle of radius 100 neighbours turn by their centres' distance
    // over the radius, across the start as anywhere else.
    const sPathMeasure round = FromSvg(circle);
    for (const double startOffset : {0.0, 300.0}) {
        sLayoutOptions o;
        o.startOffset = startOffset;
        o.align = eLayoutAlign::Centre;
        o.bendLimitDeg = 20;
        std::unique_ptr<sLayout> layout;
        ASSERT_EQ(eLayoutResult::Ok, Lay(round, o, &layout)) << startOffset;
        double widest = 0.0; // the largest distance between neighbouring centres
        for (std::size_t k = 1; k < layout->ClusterCount(); ++k)
            widest = std::max(widest, std::fabs(layout->Cluster(k).distance - layout->Cluster(k - 1).distance));
        EXPECT_NEAR(widest / 100.0 * 180.0 / Pi, layout->LargestBend(), 0.5) << startOffset;
        o.bendLimitDeg = layout->LargestBend() - 0.5;
        EXPECT_EQ(eLayoutResult::BendLimit, Lay(round, o, &layout)) << startOffset;
    }
}

// A hairpin (a half circle of radius 40 between two straights) under the
// label: with a placement range the label moves to the nearest anchor whose
// bends keep within the limit, as near as one unit tells: an anchor one unit
// nearer to startOffset is refused. Without a fitting anchor in the range it
// is refused.
TEST_F(BendLimit, MovesALabelWithinItsRangeToTheNearestPlaceThatKeepsTheLimit)
{
    const sPathMeasure path = FromSvg("M40 300 H440 A40 40 0 0 0 440 220 H40");
    const double arcStart = 400, arcEnd = 400 + 40 * Pi, length = path.Length();
    const double start = (arcStart + arcEnd) * 0.5 + 20; // past the hairpin's middle
    const struct {
        const char* name;
        double rangeStart, rangeEnd;
        bool found;
        int direction; // of the move: -1 back, +1 on, 0: to the range's nearer end exactly
    } cases[] = {
        {"the whole path: on, the nearer way", 0, length, true, 1},
        {"behind the anchor only", 0, start, true, -1},
        {"far wider than the path", -1e300, 1e300, true, 1},
        {"a range away from the hairpin", arcEnd + 200, length, true, 0},
        {"inside the hairpin", arcStart + 20, arcEnd - 20, false, 0},
        {"the anchor alone", start, start + 1e-3, false, 0},
    };
    for (const auto& c : cases) {
        sLayoutOptions o;
        o.startOffset = start;
        o.align = eLayoutAlign::Centre;
        o.bendLimitDeg = 15;
        o.rangeStart = c.rangeStart;
        o.rangeEnd = c.rangeEnd;
        std::unique_ptr<sLayout> layout;
        const eLayoutResult r = Lay(path, o, &layout);
        if (!c.found) {
            EXPECT_EQ(eLayoutResult::BendLimit, r) << c.name;
            continue;
        }
        ASSERT_EQ(eLayoutResult::Ok, r) << c.name;
        const double anchor = layout->Anchor();
        EXPECT_GE(anchor, std::max(c.rangeStart, 0.0)) << c.name;
        EXPECT_LE(anchor, std::min(c.rangeEnd, length)) << c.name;
        EXPECT_LE(layout->LargestBend(), 15.0) << c.name;
        EXPECT_NEAR(DrawnBend(*layout), layout->LargestBend(), 1e-9) << c.name;
        EXPECT_EQ(layout->ClusterCount(), layout->PlacedCount()) << c.name;
        // Laid at that anchor without a range, the same clusters.
        sLayoutOptions there = o;
        there.startOffset = anchor;
        there.rangeStart = there.rangeEnd = 0;
        std::unique_ptr<sLayout> again;
        ASSERT_EQ(eLayoutResult::Ok, Lay(path, there, &again)) << c.name;
        EXPECT_EQ(layout->Cluster(0).x, again->Cluster(0).x) << c.name;
        EXPECT_EQ(layout->Cluster(0).angle, again->Cluster(0).angle) << c.name;
        if (c.direction == 0) {
            EXPECT_EQ(c.rangeStart, anchor) << c.name;
            continue;
        }
        EXPECT_EQ(c.direction > 0, anchor > start) << c.name;
        there.startOffset = anchor - c.direction;
        EXPECT_EQ(eLayoutResult::BendLimit, Lay(path, there, &again)) << c.name << ": one unit nearer";
    }
}

} // namespace
