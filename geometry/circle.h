// A circle in screen axes: angles counter-clockwise on the screen, arc
// distances clockwise on the screen for positive values. Free of Windows
// headers, so the geometry also builds natively.
#pragma once

#include "geometry/point.h"

struct sCircle {
    sPointF Center;
    double Radius = 0.0;

    // (cx + r cos a, cy - r sin a).
    sPointF PointAtAngle(double a) const;
    // Within 2 square units: |dx^2 + dy^2 - r^2| <= 2 (false for NaN).
    bool IsOnCircle(const sPointF& p) const;
    // The radius through start turned by distance / Radius. With no arc to
    // walk (radius 0 or start at the centre) the centre; a radius, start or
    // distance that is not finite gives a NaN point, which the engine never
    // places. Large finite values may give infinite coordinates.
    sPointF ArcPoint(const sPointF& start, double distance) const;
};
