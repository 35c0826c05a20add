#include "curve/text_by_curve.h"

#include "engine/error_report.h"

bool clsTextByCurve::SetKnots(int count, const sPointF* knots, int polyOrder, int indexBP)
{
    const int last = count - 1;
    const bool inRange = last > 0 ? (indexBP >= 0 && indexBP <= last) : (indexBP >= last && indexBP <= 0);
    if (!inRange)
        return false;
    if (!curve.SetKnots(count, knots, polyOrder))
        return false;
    BasePoint = knots[indexBP];
    BasePointSet = true;
    baseDist = curve.KnotDist(indexBP);
    return true;
}

bool clsTextByCurve::vSetBasePoint(const sPointF&)
{
    ErrorHandler(ErrorFormat::SetBasePointUseKnots, MessagePrefix);
    return false;
}

sPointF clsTextByCurve::vDistPoint(double distance)
{
    if (curve.PolyOrder() != 0)
        return curve.DistPoint(distance + baseDist);
    return BasePoint;
}
