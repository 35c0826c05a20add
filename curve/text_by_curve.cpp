#include "curve/text_by_curve.h"

#include "base/error_report.h"

bool clsTextByCurve::SetKnots(int count, const sPointF* knots, int polyOrder, int indexBP)
{
    if (count < 1) {
        // No knot to be the base: refused as the curve refuses too few knots,
        // before count - 1 could overflow at the int minimum.
        curve.SetKnots(0, knots, polyOrder);
        return false;
    }
    if (indexBP < 0 || indexBP > count - 1)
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
