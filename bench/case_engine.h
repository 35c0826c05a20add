// The engine a flat call builds for a case, built the same way on the stack
// (from the same engine code, linked statically into the benchmark).
#pragma once

#include "bench/draw_cases.h"

#include "curve/text_by_curve.h"
#include "engine/text_by_circle.h"
#include "engine/text_by_line.h"

#include <vector>

inline void ApplyCaseTail(clsTextByTrace& e, const DrawCase& c)
{
    e.Interspace = c.interspace;
    e.TextAlign = static_cast<eTxtAligment>(c.textAlign);
    e.CharAlign = static_cast<eCharAligment>(c.charAlign);
    e.Orientation = static_cast<eCharOrientation>(c.orientation);
    e.CurDist = 0.0;
}

// Calls f(engine) with the case's engine set up; false when the curve
// refuses the knots.
template <class F>
bool WithCaseEngine(const DrawCase& c, F&& f)
{
    switch (c.kind) {
    case TraceKind::Line: {
        clsTextByLine e;
        e.SetBasePoint(sPointF{static_cast<float>(c.x), static_cast<float>(c.y)});
        e.SetDirAngle(c.dirAngle);
        ApplyCaseTail(e, c);
        f(static_cast<clsTextByTrace&>(e));
        return true;
    }
    case TraceKind::Circle: {
        sCircle circle;
        circle.Center = sPointF{static_cast<float>(c.cx), static_cast<float>(c.cy)};
        circle.Radius = c.radius;
        clsTextByCircle e(circle);
        e.SetStartAngle(c.startAngle);
        e.Direct = c.direct;
        ApplyCaseTail(e, c);
        f(static_cast<clsTextByTrace&>(e));
        return true;
    }
    case TraceKind::Curve: {
        std::vector<sPointF> points(c.knots.size());
        for (size_t i = 0; i < c.knots.size(); ++i)
            points[i] = sPointF{static_cast<float>(c.knots[i].x), static_cast<float>(c.knots[i].y)};
        clsTextByCurve e;
        if (!e.SetKnots(static_cast<int>(points.size()), points.data(), c.polyOrder, c.indexBP))
            return false;
        ApplyCaseTail(e, c);
        f(static_cast<clsTextByTrace&>(e));
        return true;
    }
    }
    return false;
}
