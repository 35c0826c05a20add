#include "engine/text_by_circle.h"

#include <cmath>

sPointF sCircle::PointAtAngle(double a) const
{
    sPointF p;
    p.x = static_cast<float>(Center.x + Radius * std::cos(a));
    p.y = static_cast<float>(Center.y - Radius * std::sin(a));
    return p;
}

bool sCircle::IsOnCircle(const sPointF& p) const
{
    const float dx = p.x - Center.x;
    const float dy = p.y - Center.y;
    const double gap = static_cast<double>(dx) * dx + static_cast<double>(dy) * dy - Radius * Radius;
    return std::fabs(gap) <= 2.0; // false for NaN
}

sPointF sCircle::ArcPoint(const sPointF& start, double distance) const
{
    const float vx = start.x - Center.x;
    const float vy = start.y - Center.y;
    const double len = std::sqrt(static_cast<double>(vx) * vx + static_cast<double>(vy) * vy);
    const double t = distance / Radius;
    if (!(len > 0.0) || !std::isfinite(t))
        return Center; // no arc to walk: radius 0, base point at the centre, or non-finite input
    const double ux = vx / len;
    const double uy = vy / len;
    sPointF p;
    p.x = static_cast<float>(Center.x + Radius * (ux * std::cos(t) - uy * std::sin(t)));
    p.y = static_cast<float>(Center.y + Radius * (uy * std::cos(t) + ux * std::sin(t)));
    return p;
}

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
    if (!Circle.IsOnCircle(point))
        return false;
    BasePoint = point;
    BasePointSet = true;
    return true;
}

sPointF clsTextByCircle::vDistPoint(double distance)
{
    return Circle.ArcPoint(BasePoint, distance);
}
