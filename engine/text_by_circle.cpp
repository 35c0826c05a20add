/*
 * Carries text along a circle. The constructors and setters change the geometry first and then
 * pass the circle's point at StartAngle to SetBasePoint, which comes back to vSetBasePoint here;
 * vDistPoint measures its arcs from the resulting BasePoint.
 */
#include "engine/text_by_circle.h"

#include <cmath>

clsTextByCircle::clsTextByCircle(const sCircle& circle) : Circle(circle)
{
    SetStartAngle(0.0);
}

clsTextByCircle::clsTextByCircle(const clsTextByTrace& source) : clsTextByTrace(source)
{
    SetStartAngle(0.0);
}

void clsTextByCircle::SetStartAngle(double a)
{
    StartAngle = a;
    SetBasePoint(Circle.PointAtAngle(a));
}

void clsTextByCircle::SetRadius(double r)
{
    Circle.Radius = r;
    SetBasePoint(Circle.PointAtAngle(StartAngle));
}

void clsTextByCircle::SetCenter(const sPointF& c)
{
    Circle.Center = c;
    SetBasePoint(Circle.PointAtAngle(StartAngle));
}

bool clsTextByCircle::vSetBasePoint(const sPointF& point)
{
    // A refused point leaves the previous BasePoint in force.
    if (!Circle.IsOnCircle(point))
        return false;
    BasePoint = point;
    BasePointSet = true;
    return true;
}

sPointF clsTextByCircle::vDistPoint(double distance)
{
    // ArcPoint is not given StartAngle, so a value that is not finite has to be caught here.
    if (!std::isfinite(StartAngle))
        return sPointF{NAN, NAN};
    return Circle.ArcPoint(BasePoint, distance);
}
