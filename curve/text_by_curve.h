// The curve trace: the point at trace distance s is the curve point at arc
// length baseDist + s from the first knot, where baseDist is the arc length
// at the base-point knot. Knots and base point are always set together by
// SetKnots; any other base point is refused with a report.
#pragma once

#include "geometry/func_xy.h"
#include "engine/text_by_trace.h"

class clsTextByCurve : public clsTextByTrace {
public:
    double baseDist = 0.0;
    sFuncXY curve;

    clsTextByCurve() = default;
    // Settings and base point of source, without knots.
    explicit clsTextByCurve(const clsTextByTrace& source) : clsTextByTrace(source) {}
    clsTextByCurve(const clsTextByCurve& source) : clsTextByCurve(static_cast<const clsTextByTrace&>(source)) {}

    // indexBP must lie between 0 and count-1; outside it nothing changes. A
    // curve that refuses the knots, and any count below 1, leaves no curve,
    // with the base point as it was.
    bool SetKnots(int count, const sPointF* knots, int polyOrder, int indexBP);

    bool vSetBasePoint(const sPointF& point) override;
    // Through the curve while it holds knots; otherwise the base point.
    sPointF vDistPoint(double distance) override;
};
