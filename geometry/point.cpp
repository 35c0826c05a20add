/*
 * Sets up a direction of travel and steps along it; SetLine's cosine and sine already form a unit
 * vector, so MakeUnit then has nothing to do.
 */
#include "geometry/point.h"

#include "geometry/float_cast.h"

#include <cmath>

void sLine::SetLine(const sPointF& anchor, double angle)
{
    Anchor = anchor;
    dx = std::cos(angle);
    dy = -std::sin(angle);
    IsUnit = true;
}

void sLine::MakeUnit()
{
    if (IsUnit)
        return;
    const double length = std::sqrt(dx * dx + dy * dy);
    // A shorter direction stays unscaled with IsUnit false, avoiding a division by zero.
    if (length >= 1e-6) {
        dx /= length;
        dy /= length;
        IsUnit = true;
    }
}

sPointF sLine::PointAt(const sPointF& from, double d)
{
    MakeUnit();
    return Along(from, d);
}

sPointF sLine::Along(const sPointF& from, double d) const
{
    return sPointF{ToFloat(from.x + d * dx), ToFloat(from.y + d * dy)};
}
