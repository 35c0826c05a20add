/*
 * Computes points on a circle in double, narrowing only the results; y grows downwards, which
 * decides the signs.
 */
#include "geometry/circle.h"

#include "geometry/float_cast.h"

#include <cmath>

sPointF sCircle::PointAtAngle(double a) const
{
    return sPointF{ToFloat(Center.x + Radius * std::cos(a)), ToFloat(Center.y - Radius * std::sin(a))};
}

bool sCircle::IsOnCircle(const sPointF& p) const
{
    const float dx = p.x - Center.x;
    const float dy = p.y - Center.y;
    const double gap = static_cast<double>(dx) * dx + static_cast<double>(dy) * dy - Radius * Radius;
    // The tolerance is on squared distance: at radius 100 it allows about 0.01 units.
    return std::fabs(gap) <= 2.0;
}

sPointF sCircle::ArcPoint(const sPointF& start, double distance) const
{
    const float vx = start.x - Center.x;
    const float vy = start.y - Center.y;
    const double len = std::sqrt(static_cast<double>(vx) * vx + static_cast<double>(vy) * vy);
    if (!std::isfinite(Radius) || !std::isfinite(len) || !std::isfinite(distance))
        return sPointF{NAN, NAN}; // no circle to walk: nothing may be placed from here
    // Radius 0 makes this infinite or NaN, caught below.
    const double t = distance / Radius;
    if (!(len > 0.0) || !std::isfinite(t))
        return Center;
    // Only the direction of start counts: from (10, 0) about the origin, radius 10 and a quarter
    // turn give (0, 10).
    const double ux = vx / len;
    const double uy = vy / len;
    return sPointF{ToFloat(Center.x + Radius * (ux * std::cos(t) - uy * std::sin(t))),
                   ToFloat(Center.y + Radius * (uy * std::cos(t) + ux * std::sin(t)))};
}
