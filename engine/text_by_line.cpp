/*
 * Carries text along a straight line, rebuilding Line from BasePoint and DirAngle whenever a
 * method here changes either one.
 */
#include "engine/text_by_line.h"

void clsTextByLine::SetDirAngle(double angle)
{
    DirAngle = angle;
    Line.SetLine(BasePoint, angle);
}

bool clsTextByLine::vSetBasePoint(const sPointF& point)
{
    BasePoint = point;
    BasePointSet = true;
    Line.SetLine(point, DirAngle);
    return true;
}

sPointF clsTextByLine::vDistPoint(double distance)
{
    return Line.PointAt(BasePoint, distance);
}
