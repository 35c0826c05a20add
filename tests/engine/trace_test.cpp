// The engine's settings, copies and traces: line and circle points, base
// points, and the reports of an engine without a trace.
#include "engine/defaults.h"
#include "engine/text_by_circle.h"
#include "engine/text_by_line.h"
#include "support/dib_canvas.h"
#include "support/scoped_handler.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <vector>

namespace {

constexpr double Pi = 3.14159265358979323846;

// `step` is the distance between neighbouring points along the trace. `n` must not be negative:
// the cast to size_t would turn it into an enormous vector size.
std::vector<POINT> Points(clsTextByTrace& engine, int n, double step)
{
    // The filler matches no point expected in these tests, so an entry that GetPoints leaves
    // unwritten fails the comparison.
    std::vector<POINT> pts(static_cast<size_t>(n), POINT{12345, 12345});
    engine.GetPoints(n, pts.data(), step);
    return pts;
}

void ExpectPoints(const std::vector<POINT>& got, std::initializer_list<POINT> want)
{
    // A size mismatch returns from this helper before `got[i]` can run past the end; the calling
    // test itself goes on.
    ASSERT_EQ(got.size(), want.size());
    size_t i = 0;
    for (const POINT& w : want) {
        EXPECT_EQ(got[i].x, w.x) << "point " << i;
        EXPECT_EQ(got[i].y, w.y) << "point " << i;
        ++i;
    }
}

} // namespace

TEST(Engine, NewEngineStartsFromTheProcessDefaults)
{
    clsTextByLine engine;
    EXPECT_FALSE(engine.BasePointSet);
    EXPECT_EQ(engine.BasePoint.x, -1.0f);
    EXPECT_EQ(engine.BasePoint.y, -1.0f);
    EXPECT_EQ(engine.Interspace, 3);
    EXPECT_TRUE(engine.Direct);
    EXPECT_EQ(engine.CharAlign, CH_AL_CENTER);
    EXPECT_EQ(engine.TextAlign, TXT_AL_LEFT);
    EXPECT_EQ(engine.TextColor, -1);
    EXPECT_EQ(engine.AngleShift, 0.0);
    EXPECT_EQ(engine.Orientation, CO_DIR_VERT);
    EXPECT_EQ(engine.LogFont.lfFaceName[0], '\0');
    // Neither SetBasePoint nor SetDirAngle has run, so the step of 10 moves nothing and both
    // points stay at the default base point.
    ExpectPoints(Points(engine, 2, 10.0), {{-1, -1}, {-1, -1}});
}

TEST(Engine, DefaultChangesReachOnlyLaterEngines)
{
    clsTextByLine before;
    DefInterspace = 10;
    DefLogFont.lfWeight = 700;
    std::memset(DefLogFont.lfFaceName, 'x', sizeof DefLogFont.lfFaceName); // unterminated on purpose
    clsTextByLine after;
    // Resetting before the checks shows that `after` holds its own values: it still has 10 and 700
    // once the globals are back. It also keeps the changes from reaching later tests.
    ResetDefaults();
    EXPECT_EQ(before.Interspace, 3);
    EXPECT_EQ(after.Interspace, 10);
    EXPECT_EQ(after.LogFont.lfWeight, 700);
    EXPECT_EQ(std::strlen(after.LogFont.lfFaceName), 31u) << "the face name is cut to 31 characters";
}

TEST(LineTrace, PointsForSeveralAngles)
{
    clsTextByLine line;
    line.SetBasePoint(sPointF{100, 50});
    ExpectPoints(Points(line, 3, 10.0), {{100, 50}, {110, 50}, {120, 50}});
    // On a line the sign of the step is ignored: -10 gives the same points as 10.
    ExpectPoints(Points(line, 3, -10.0), {{100, 50}, {110, 50}, {120, 50}});

    line.SetDirAngle(Pi / 2); // up the screen
    ExpectPoints(Points(line, 2, 10.0), {{100, 50}, {100, 40}});
    line.SetDirAngle(Pi);
    ExpectPoints(Points(line, 2, 10.0), {{100, 50}, {90, 50}});
    line.SetDirAngle(-Pi / 4);
    // The step is measured along the slope: 10 * sqrt(2) at 45 degrees is 10 across and 10 down,
    // which lands on whole pixels.
    ExpectPoints(Points(line, 2, 10.0 * std::sqrt(2.0)), {{100, 50}, {110, 60}});
}

TEST(LineTrace, BasePointsRoundHalvesToEven)
{
    clsTextByLine line;
    EXPECT_TRUE(line.SetBasePoint(sPointF{10.5f, 0}));
    EXPECT_TRUE(line.BasePointSet);
    // One half alone would not settle the rule: rounding up gives 11 and 12, rounding down 10 and
    // 11, and rounding to even 10 and 12.
    ExpectPoints(Points(line, 1, 1.0), {{10, 0}});
    line.SetBasePoint(sPointF{11.5f, 0});
    ExpectPoints(Points(line, 1, 1.0), {{12, 0}});
}

TEST(LineTrace, NothingIsWrittenForNoPoints)
{
    clsTextByLine line;
    line.SetBasePoint(sPointF{1, 1});
    // The helper Points cannot serve here, since -5 is no vector size; a single POINT stands where
    // the first write would land.
    for (int n : {0, -5}) {
        POINT sentinel = {7, 7};
        line.GetPoints(n, &sentinel, 1.0);
        EXPECT_EQ(sentinel.x, 7);
    }
}

TEST(LineTrace, CopyKeepsSettingsButStartsItsDirectionAfresh)
{
    clsTextByLine source;
    source.SetBasePoint(sPointF{20, 30});
    source.SetDirAngle(0.0);
    source.CurDist = 37.5;
    source.ShiftBP = 4.0;
    source.Interspace = 9;
    source.sDC.handle = reinterpret_cast<HGDIOBJ>(0x1234);
    clsTextByLine copy(source);
    // The number is no real handle, so it is taken out again before `source` is destroyed.
    source.sDC.handle = nullptr;
    EXPECT_EQ(copy.CurDist, 37.5);
    EXPECT_EQ(copy.ShiftBP, 4.0);
    EXPECT_EQ(copy.Interspace, 9);
    EXPECT_TRUE(copy.BasePointSet);
    EXPECT_EQ(copy.sDC.handle, nullptr) << "a copy never shares the DC";
    // The base point came across but the direction did not: with the source's angle of 0 the
    // second point would be {30, 30}.
    ExpectPoints(Points(copy, 2, 10.0), {{20, 30}, {20, 30}});
}

TEST(BareEngine, ReportsThatItHasNoTrace)
{
    // Must be in place before the calls below, so that their reports land in Recorded in call
    // order.
    ScopedHandler handler(RecordingHandler);
    clsTextByTrace bare;
    EXPECT_FALSE(bare.SetBasePoint(sPointF{1, 2}));
    EXPECT_FALSE(bare.BasePointSet);
    bare.vDistPoint(5.0);
    ASSERT_EQ(Recorded.all.size(), 2u);
    EXPECT_EQ(Recorded.all[0].format, "%svSetBasePoint (...) not implemented");
    EXPECT_EQ(Recorded.all[1].format, "%svDistPoint (...) not implemented");
    EXPECT_EQ(Recorded.all[0].texts, std::vector<std::string>{""});
}

TEST(AttachDC, AdoptsTheDcFontOnceWhenTheFaceNameIsEmpty)
{
    DibCanvas canvas(8, 8);
    clsTextByLine engine;
    {
        ScopedFont first(canvas.dc(), "Liberation Serif", 23, FW_BOLD);
        ASSERT_TRUE(engine.AttachDC(canvas.dc()));
    }
    EXPECT_STREQ(engine.LogFont.lfFaceName, "Liberation Serif");
    EXPECT_EQ(engine.LogFont.lfHeight, 23);
    EXPECT_EQ(engine.LogFont.lfWeight, FW_BOLD);
    ScopedFont second(canvas.dc(), "Liberation Mono", 11);
    ASSERT_TRUE(engine.AttachDC(canvas.dc()));
    // The first attach filled in the face name, so the second leaves LogFont alone although
    // another font is now selected.
    EXPECT_STREQ(engine.LogFont.lfFaceName, "Liberation Serif");
}

TEST(AttachDC, RefusesAHandleThatIsNotAGdiObject)
{
    clsTextByLine engine;
    EXPECT_FALSE(engine.AttachDC(StaleDc()));
    EXPECT_FALSE(engine.AttachDC(nullptr));
}

TEST(CircleTrace, QuarterPointsClockwiseFromTheStartAngle)
{
    clsTextByCircle circle(sCircle{sPointF{200, 200}, 100});
    circle.SetStartAngle(Pi / 2);
    EXPECT_EQ(circle.BasePoint.x, 200.0f);
    EXPECT_EQ(circle.BasePoint.y, 100.0f);
    // The step is an arc length: 100 * Pi / 2 is a quarter of the circumference, so the points go
    // from the top to the right, the bottom and the left.
    ExpectPoints(Points(circle, 4, 100 * Pi / 2), {{200, 100}, {300, 200}, {200, 300}, {100, 200}});
}

TEST(CircleTrace, AcceptsBasePointsOnlyNearTheCircle)
{
    clsTextByCircle circle(sCircle{sPointF{200, 200}, 100});
    circle.SetStartAngle(Pi / 2);
    // The tolerance applies to squared distances: 100² + 1² = 10001 against 10000 here, and 101² =
    // 10201 on the next line.
    EXPECT_TRUE(circle.SetBasePoint(sPointF{300, 201}));  // off by 1 square unit
    EXPECT_FALSE(circle.SetBasePoint(sPointF{301, 200})); // off by 201
    EXPECT_TRUE(circle.SetBasePoint(sPointF{300, 200}));
    // An accepted base point does not change StartAngle, though (300, 200) lies at angle 0; the
    // points still start from the base point.
    EXPECT_EQ(circle.StartAngle, Pi / 2);
    ExpectPoints(Points(circle, 1, 1.0), {{300, 200}});

    circle.SetRadius(50); // moves the base point back to the start angle
    EXPECT_EQ(circle.BasePoint.x, 200.0f);
    EXPECT_EQ(circle.BasePoint.y, 150.0f);
    circle.SetCenter(sPointF{0, 0});
    EXPECT_EQ(circle.BasePoint.y, -50.0f);
}

TEST(CircleTrace, ConstructionPlacesTheBasePoint)
{
    clsTextByCircle made(sCircle{sPointF{0, 0}, 10});
    EXPECT_TRUE(made.BasePointSet);
    EXPECT_EQ(made.BasePoint.x, 10.0f);
    EXPECT_EQ(made.BasePoint.y, 0.0f);

    clsTextByLine line;
    line.SetBasePoint(sPointF{55, 66});
    // A circle made from a line takes over neither its base point nor any radius.
    clsTextByCircle copied(line);
    EXPECT_TRUE(copied.BasePointSet);
    EXPECT_EQ(copied.BasePoint.x, 0.0f) << "radius 0: the centre is the base point";
    EXPECT_EQ(copied.Circle.Radius, 0.0);
}

TEST(CircleTrace, DegenerateCirclesAnswerTheCentre)
{
    clsTextByCircle zero(sCircle{sPointF{40, 50}, 0});
    ExpectPoints(Points(zero, 3, 7.0), {{40, 50}, {40, 50}, {40, 50}});
    clsTextByCircle atCentre(sCircle{sPointF{40, 50}, 1});
    // With the base point on the centre there is no radius direction to turn, so the points stay
    // there even though Radius is 1.
    atCentre.BasePoint = sPointF{40, 50};
    ExpectPoints(Points(atCentre, 2, 7.0), {{40, 50}, {40, 50}});
}
