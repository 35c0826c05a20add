// Where characters land, worked out independently of the engine: reversed
// strings under every alignment, the base-point shift, absolute positions on
// a circle, and a cubic curve read from a base knot other than the first.
// Each character is compared with a reference drawn by plain GDI calls.
#include "curve/text_by_curve.h"
#include "engine/defaults.h"
#include "engine/text_by_circle.h"
#include "engine/text_by_line.h"
#include "gdi/brush_cache.h"
#include "geometry/round.h"
#include "engine/reference_text.h"
#include "support/dib_canvas.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace {

constexpr int Interspace = 3;

class Placement : public ReferenceDrawing {
protected:
    Placement() : ReferenceDrawing(340) {}

    // Upright characters, cell top on the trace, the test font.
    void Prepare(clsTextByTrace& engine)
    {
        engine.LogFont = TestFont();
        engine.Orientation = CO_DIR_VERT;
        engine.CharAlign = CH_AL_TOP;
        engine.Interspace = Interspace;
    }
};

} // namespace

// A reversed string runs back along the trace from the aligned start, so
// centring and right alignment put it on the other side of the base point.
TEST_F(Placement, ReversedStringUnderEveryAlignment)
{
    const int a = CharSize("A", 1, Interspace).cx;
    const int width = CharSize("AB", 2, Interspace).cx;
    const struct {
        eTxtAligment align;
        double start; // CurDist after alignment
    } cases[] = {{TXT_AL_LEFT, 0.0}, {TXT_AL_CENTER, -width * 0.5}, {TXT_AL_RIGHT, double(-width)}};
    for (const auto& c : cases) {
        canvas.Clear();
        expected.Clear();
        clsTextByLine line;
        Prepare(line);
        line.SetBasePoint(sPointF{150, 100});
        line.Direct = false;
        line.TextAlign = c.align;
        ASSERT_TRUE(line.DrawString(canvas.dc(), "AB", 2, nullptr));
        EXPECT_EQ(line.CurDist, c.start + width);
        ReferenceChar(expected, 0, RoundToInt(150 - c.start), 100, 'A');
        ReferenceChar(expected, 0, RoundToInt(150 - c.start - a), 100, 'B');
        ExpectSamePixels("alignment " + std::to_string(c.align));
    }
}

// ShiftBP moves where the first character starts, in the trace's distance,
// whichever way the text runs; CurDist keeps counting from 0.
TEST_F(Placement, ShiftMovesTheStartAlongTheTraceEitherWay)
{
    const int a = CharSize("A", 1, Interspace).cx;
    for (bool direct : {true, false}) {
        canvas.Clear();
        expected.Clear();
        clsTextByLine line;
        Prepare(line);
        line.SetBasePoint(sPointF{150, 60});
        line.SetDirAngle(-3.14159265358979323846 / 2); // down the screen
        line.ShiftBP = 40;
        line.Direct = direct;
        ASSERT_TRUE(line.DrawString(canvas.dc(), "AB", 2, nullptr));
        EXPECT_EQ(line.CurDist, CharSize("AB", 2, Interspace).cx);
        const int sign = direct ? 1 : -1;
        ReferenceChar(expected, 0, 150, 60 + 40, 'A');
        ReferenceChar(expected, 0, 150, 60 + 40 + sign * a, 'B');
        ExpectSamePixels(direct ? "direct" : "reversed");
    }
}

// Each character's cell corner is the circle point at its trace position,
// computed here from the centre, radius and start angle alone: clockwise
// on the screen for positive distances, counter-clockwise when reversed.
TEST_F(Placement, CharactersSitOnTheCirclesAbsolutePoints)
{
    const sPointF centre{160, 160};
    const double radius = 100;
    const double startAngle = 0.7;
    const int a = CharSize("I", 1, Interspace).cx;
    const struct {
        bool direct;
        double shift;
    } cases[] = {{true, 0.0}, {true, 25.0}, {false, 25.0}};
    for (const auto& c : cases) {
        canvas.Clear();
        expected.Clear();
        clsTextByCircle circle(sCircle{centre, radius});
        Prepare(circle);
        circle.SetStartAngle(startAngle);
        circle.Direct = c.direct;
        circle.ShiftBP = c.shift;
        ASSERT_TRUE(circle.DrawString(canvas.dc(), "III", 3, nullptr));
        for (int k = 0; k < 3; ++k) {
            const double s = (c.direct ? 1 : -1) * k * a + c.shift;
            const double angle = startAngle - s / radius;
            ReferenceChar(expected, 0, RoundToInt(centre.x + radius * std::cos(angle)),
                          RoundToInt(centre.y - radius * std::sin(angle)), 'I');
        }
        ExpectSamePixels(std::string(c.direct ? "clockwise" : "counter-clockwise") + ", shift " +
                         std::to_string(c.shift));
    }
}

// From a base knot other than the first, trace distance 0 is that knot and
// the text continues along the same spline as from the first knot.
TEST_F(Placement, CubicCurveFromALaterBaseKnot)
{
    const std::vector<sPointF> knots = {{20, 300}, {90, 200}, {170, 240}, {250, 120}, {320, 160}};
    clsTextByCurve fromFirst;
    ASSERT_TRUE(fromFirst.SetKnots(5, knots.data(), 3, 0));
    const int a = CharSize("A", 1, Interspace).cx;
    for (int index : {1, 2, 3}) {
        canvas.Clear();
        expected.Clear();
        clsTextByCurve curve;
        Prepare(curve);
        ASSERT_TRUE(curve.SetKnots(5, knots.data(), 3, index));
        curve.ShiftBP = 10;
        ASSERT_TRUE(curve.DrawString(canvas.dc(), "AB", 2, nullptr));
        // The base knot's arc length, found on the curve read from knot 0.
        const double base = fromFirst.curve.KnotDist(index);
        ASSERT_GT(base, 0.0);
        // Within the sample table's spacing of about one unit.
        const sPointF at = fromFirst.vDistPoint(base);
        EXPECT_NEAR(at.x, knots[index].x, 1.0);
        EXPECT_NEAR(at.y, knots[index].y, 1.0);
        for (int k = 0; k < 2; ++k) {
            const sPointF p = fromFirst.vDistPoint(base + 10 + k * a);
            ReferenceChar(expected, 0, RoundToInt(p.x), RoundToInt(p.y), "AB"[k]);
        }
        ExpectSamePixels("base knot " + std::to_string(index));
    }
}
