// The readability options of a layout: where they put the clusters, checked
// by positions, angles and counts against what the plain layout does.
#include "geometry/path.h"
#include "geometry/path_measure.h"
#include "geometry/svg_path.h"
#include "layout/layout.h"
#include "support/dib_canvas.h"
#include "support/gdi_slots.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>

namespace {

sPathMeasure FromSvg(const char* svg)
{
    sPath path;
    EXPECT_EQ(ParseSvgPath(svg, std::strlen(svg), path).error, eSvgPathError::Ok) << svg;
    sPathMeasure m;
    EXPECT_TRUE(m.Measure(path)) << svg;
    return m;
}

class LayoutOptions : public ::testing::Test {
protected:
    std::unique_ptr<sLayout> Make(const sPathMeasure& path, const std::wstring& text, const sLayoutOptions& options)
    {
        ScopedFontW font(canvas.dc(), ScopedFontW::Describe(L"DejaVu Sans", -24));
        std::unique_ptr<sLayout> layout;
        EXPECT_EQ(eLayoutResult::Ok, sLayout::Create(canvas.dc(), path, text.c_str(), static_cast<int32_t>(text.size()),
                                                     options, &layout));
        return layout;
    }

    // The cluster's baseline direction on the screen, y down.
    static double BaselineX(const sLayoutCluster& c) { return std::cos(c.angle); }

    DibCanvas canvas{480, 480};
};

sLayoutOptions Upright(double startOffset, eLayoutAlign align, bool previouslyFlipped = false)
{
    sLayoutOptions o;
    o.startOffset = startOffset;
    o.align = align;
    o.keepUpright = eKeepUpright::Upright;
    o.previouslyFlipped = previouslyFlipped;
    return o;
}

// A flipped label covers the same stretch of path as the plain one, read
// from its other end: cluster k's centre mirrors about the span's middle,
// every placed baseline runs along the screen's +x as far as the path lets,
// and the alignment's anchor stays where it was.
TEST_F(LayoutOptions, KeepUprightReadsAnUpsideDownLabelFromItsOtherEnd)
{
    // A snake: right along the top, a half turn, left along the middle, a
    // half turn the other way, right along the bottom.
    const char* snake = "M40 60 H400 A60 60 0 0 1 400 180 H80 A60 60 0 0 0 80 300 H400";
    const struct {
        const char* name;
        const char* svg;
        double startOffset;
        eLayoutAlign align;
        bool flipped;
    } cases[] = {
        {"left to right: never flipped", "M40 100 H440", 40, eLayoutAlign::Start, false},
        {"right to left, from the start", "M440 100 H40", 20, eLayoutAlign::Start, true},
        {"right to left, centred", "M440 100 H40", 200, eLayoutAlign::Centre, true},
        {"right to left, ending at the anchor", "M440 100 H40", 380, eLayoutAlign::End, true},
        {"the snake's top runs right", snake, 180, eLayoutAlign::Centre, false},
        {"the snake's middle runs left", snake, 360 + 60 * 3.14159265358979 + 160, eLayoutAlign::Centre, true},
        {"the snake's bottom runs right", snake, 680 + 120 * 3.14159265358979 + 160, eLayoutAlign::Centre, false},
    };
    const std::wstring text = L"Upright label";
    for (const auto& c : cases) {
        const sPathMeasure path = FromSvg(c.svg);
        sLayoutOptions plainOptions = Upright(c.startOffset, c.align);
        plainOptions.keepUpright = eKeepUpright::Never;
        const auto plain = Make(path, text, plainOptions);
        const auto kept = Make(path, text, Upright(c.startOffset, c.align));
        ASSERT_TRUE(plain && kept) << c.name;
        EXPECT_FALSE(plain->Flipped()) << c.name;
        EXPECT_EQ(c.flipped, kept->Flipped()) << c.name;
        ASSERT_EQ(plain->ClusterCount(), kept->ClusterCount()) << c.name;
        EXPECT_EQ(plain->PlacedCount(), kept->PlacedCount()) << c.name;
        const std::size_t n = kept->ClusterCount();
        // The span's two ends, as the plain layout has them.
        const double first = plain->Cluster(0).distance - plain->Cluster(0).advance * 0.5;
        const double last = plain->Cluster(n - 1).distance + plain->Cluster(n - 1).advance * 0.5;
        const double anchorOf[] = {first, (first + last) * 0.5, last};
        EXPECT_NEAR(anchorOf[static_cast<int>(c.align)], c.startOffset, 1e-9) << c.name;
        for (std::size_t k = 0; k < n; ++k) {
            const sLayoutCluster& p = plain->Cluster(k);
            const sLayoutCluster& u = kept->Cluster(k);
            if (!c.flipped) {
                EXPECT_EQ(p.x, u.x) << c.name << ", " << k;
                EXPECT_EQ(p.y, u.y) << c.name << ", " << k;
                EXPECT_EQ(p.angle, u.angle) << c.name << ", " << k;
                continue;
            }
            EXPECT_NEAR(u.distance, first + last - p.distance, 1e-9) << c.name << ", " << k;
            EXPECT_NEAR(std::remainder(u.angle - p.angle, 2 * 3.14159265358979323846), 3.14159265358979323846, 1e-9)
                << c.name << ", " << k;
            if (k > 0) { // reads on along the path backwards
                EXPECT_LT(u.distance, kept->Cluster(k - 1).distance) << c.name << ", " << k;
            }
        }
    }
}

// Through the vertical a label keeps its last decision within the band: a
// straight label leaning just off the vertical flips only when it was
// flipped before, and one leaning well off decides alone.
TEST_F(LayoutOptions, KeepUprightHoldsItsLastDecisionNearTheVertical)
{
    const struct {
        double travelX; // of the line's direction, y down: the mean cosine
        bool previouslyFlipped;
        bool flipped;
    } cases[] = {
        {-0.15, false, true}, {-0.15, true, true}, {-0.05, false, false}, {-0.05, true, true},
        {0.05, false, false}, {0.05, true, true},  {0.15, false, false},  {0.15, true, false},
    };
    for (const auto& c : cases) {
        const double ty = std::sqrt(1.0 - c.travelX * c.travelX);
        sPath p;
        p.MoveTo(240 - 200 * c.travelX, 40);
        p.LineTo(240 + 200 * c.travelX, 40 + 400 * ty);
        sPathMeasure path;
        ASSERT_TRUE(path.Measure(p));
        const auto layout =
            Make(path, L"Hysteresis", Upright(path.Length() * 0.5, eLayoutAlign::Centre, c.previouslyFlipped));
        ASSERT_TRUE(layout);
        EXPECT_EQ(c.flipped, layout->Flipped()) << c.travelX << (c.previouslyFlipped ? ", was flipped" : "");
        const double along = BaselineX(layout->Cluster(0));
        EXPECT_NEAR(along, c.flipped ? -c.travelX : c.travelX, 1e-9) << c.travelX;
    }
}

} // namespace
