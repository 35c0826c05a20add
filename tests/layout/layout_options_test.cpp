// The readability options of a layout: where they put the clusters, checked
// by positions, angles and counts against what the plain layout does.
#include "layout/layout.h"
#include "test_paths.h"
#include "support/dib_canvas.h"
#include "support/gdi_slots.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>

namespace {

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

// On a straight path an offset moves every cluster square off it, to the
// left or right of the path's travel, whether the label is flipped or not;
// on a circle the centres keep the offset from it, inside and outside.
TEST_F(LayoutOptions, OffsetMovesTheLabelToItsSideOfThePath)
{
    const struct {
        const char* svg;
        eLayoutSide side;
        bool keepUpright;
        double dx, dy; // of every cluster against the plain layout
    } lines[] = {
        {"M40 200 H440", eLayoutSide::Left, false, 0, -15},
        {"M40 200 H440", eLayoutSide::Right, false, 0, 15},
        {"M440 200 H40", eLayoutSide::Left, true, 0, 15},
        {"M240 40 V440", eLayoutSide::Right, false, -15, 0},
    };
    for (const auto& c : lines) {
        const sPathMeasure path = FromSvg(c.svg);
        sLayoutOptions o = Upright(100, eLayoutAlign::Start);
        o.keepUpright = c.keepUpright ? eKeepUpright::Upright : eKeepUpright::Never;
        const auto plain = Make(path, L"Offset text", o);
        o.offset = 15;
        o.side = c.side;
        const auto moved = Make(path, L"Offset text", o);
        ASSERT_TRUE(plain && moved) << c.svg;
        EXPECT_EQ(plain->Flipped(), moved->Flipped()) << c.svg;
        for (std::size_t k = 0; k < plain->ClusterCount(); ++k) {
            EXPECT_NEAR(moved->Cluster(k).x, plain->Cluster(k).x + c.dx, 1e-6) << c.svg << ", " << k;
            EXPECT_NEAR(moved->Cluster(k).y, plain->Cluster(k).y + c.dy, 1e-6) << c.svg << ", " << k;
            EXPECT_NEAR(moved->Cluster(k).angle, plain->Cluster(k).angle, 1e-9) << c.svg << ", " << k;
        }
    }

    // Clockwise on the screen: its left is outside.
    const sPathMeasure circle = FromSvg("M340 240 A100 100 0 0 1 140 240 A100 100 0 0 1 340 240 Z");
    for (const auto side : {eLayoutSide::Left, eLayoutSide::Right}) {
        sLayoutOptions o;
        o.offset = 30;
        o.side = side;
        const auto laid = Make(circle, L"round and round", o);
        ASSERT_TRUE(laid);
        const double radius = side == eLayoutSide::Left ? 130 : 70;
        for (std::size_t k = 0; k < laid->ClusterCount(); ++k) {
            const sLayoutCluster& c = laid->Cluster(k);
            ASSERT_TRUE(c.placed) << k;
            const double cx = c.x + std::cos(c.angle) * c.advance * 0.5, cy = c.y - std::sin(c.angle) * c.advance * 0.5;
            EXPECT_NEAR(std::hypot(cx - 240, cy - 240), radius, 1e-6) << k;
        }
    }
}

// Text longer than its path, with each overflow choice, against the same
// text laid plainly: what is placed, where, and what the layout says it did.
TEST_F(LayoutOptions, OverflowExtendsDropsOrRefusesTextLongerThanItsPath)
{
    const std::wstring arabic = L"\u0645\u0631\u062D\u0628\u0627 \u0628\u0627\u0644\u0639\u0627\u0644\u0645 "
                                L"\u0645\u0631\u062D\u0628\u0627";
    const struct {
        const char* name;
        const char* svg;
        std::wstring text;
    } paths[] = {
        {"open line", "M40 100 H200", L"A label far too long for its line"},
        {"open line, Arabic", "M40 100 H200", arabic},
        {"closed circle", "M270 240 A30 30 0 0 1 210 240 A30 30 0 0 1 270 240 Z", L"A label far too long for its loop"},
    };
    for (const auto& c : paths) {
        const sPathMeasure path = FromSvg(c.svg);
        const bool closed = path.Subpath(0).closed;
        sLayoutOptions o;
        const auto plain = Make(path, c.text, o);
        ASSERT_TRUE(plain) << c.name;
        EXPECT_EQ(eOverflow::None, plain->Overflowed()) << c.name;
        EXPECT_EQ(closed, plain->PlacedCount() == plain->ClusterCount()) << c.name << ": overlaps round the loop";

        o.overflow = eOverflow::Refuse;
        {
            ScopedFontW font(canvas.dc(), ScopedFontW::Describe(L"DejaVu Sans", -24));
            std::unique_ptr<sLayout> refused;
            EXPECT_EQ(eLayoutResult::Overflow, sLayout::Create(canvas.dc(), path, c.text.c_str(),
                                                               static_cast<int32_t>(c.text.size()), o, &refused))
                << c.name;
            EXPECT_FALSE(refused) << c.name;
        }

        o.overflow = eOverflow::Extend;
        const auto extended = Make(path, c.text, o);
        ASSERT_TRUE(extended) << c.name;
        EXPECT_EQ(eOverflow::Extend, extended->Overflowed()) << c.name << ": on a loop it overlaps";
        EXPECT_EQ(extended->ClusterCount(), extended->PlacedCount()) << c.name;
        for (std::size_t k = 0; k < plain->ClusterCount(); ++k) {
            const sLayoutCluster& p = plain->Cluster(k);
            const sLayoutCluster& e = extended->Cluster(k);
            if (p.placed) {
                EXPECT_EQ(p.x, e.x) << c.name << ", " << k;
            } else { // on along the line beyond its end
                EXPECT_NEAR(e.y, 100.0, 1e-9) << c.name << ", " << k;
                EXPECT_NEAR(e.x + e.advance * 0.5 - 40.0, e.distance, 1e-6) << c.name << ", " << k;
            }
        }

        o.overflow = eOverflow::Drop;
        const auto dropped = Make(path, c.text, o);
        ASSERT_TRUE(dropped) << c.name;
        EXPECT_EQ(eOverflow::Drop, dropped->Overflowed()) << c.name;
        ASSERT_GT(dropped->ClusterCount(), 0u) << c.name;
        EXPECT_LT(dropped->ClusterCount(), plain->ClusterCount()) << c.name;
        EXPECT_EQ(dropped->ClusterCount(), dropped->PlacedCount()) << c.name;
        if (closed) {
            EXPECT_LE(dropped->Width(), path.Length()) << c.name;
        }
        // The kept text is a logical prefix, shaped on its own: the same
        // glyphs and places as a layout of that prefix alone.
        const std::wstring& kept = dropped->Text();
        ASSERT_EQ(c.text.compare(0, kept.size(), kept), 0) << c.name;
        sLayoutOptions none;
        const auto alone = Make(path, kept, none);
        ASSERT_TRUE(alone) << c.name;
        EXPECT_EQ(alone->Glyphs(), dropped->Glyphs()) << c.name;
        ASSERT_EQ(alone->ClusterCount(), dropped->ClusterCount()) << c.name;
        for (std::size_t k = 0; k < alone->ClusterCount(); ++k)
            EXPECT_EQ(alone->Cluster(k).x, dropped->Cluster(k).x) << c.name << ", " << k;
        // One more cluster of the text would not fit.
        const std::wstring more = c.text.substr(0, kept.size() + 1);
        const auto longer = Make(path, more, none);
        ASSERT_TRUE(longer) << c.name;
        if (closed) {
            EXPECT_GT(longer->Width(), path.Length()) << c.name;
        } else {
            EXPECT_LT(longer->PlacedCount(), longer->ClusterCount()) << c.name;
        }

        // A text that fits: every choice lays it as plainly.
        for (const eOverflow choice : {eOverflow::Extend, eOverflow::Drop, eOverflow::Refuse}) {
            o.overflow = choice;
            const auto fits = Make(path, L"ok", o);
            ASSERT_TRUE(fits) << c.name;
            EXPECT_EQ(eOverflow::None, fits->Overflowed()) << c.name;
            EXPECT_EQ(fits->ClusterCount(), fits->PlacedCount()) << c.name;
        }
    }
}

} // namespace
