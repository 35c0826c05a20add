// The circle trace: distances are arc lengths from the base point, clockwise
// on the screen for positive distances. A base point is accepted only within
// 2 square units of the circle (|dx^2 + dy^2 - r^2| <= 2). Every change of the
// start angle, the radius or the centre moves the base point to the circle's
// point at StartAngle, when the circle accepts it.
//
// With a radius of 0 or the base point at the centre there is no arc: every
// distance answers the centre. A radius or start angle that is not finite
// leaves no circle at all: every distance answers a NaN point, from which
// the engine places nothing.
#pragma once

#include "geometry/circle.h"
#include "engine/text_by_trace.h"

class clsTextByCircle : public clsTextByTrace {
public:
    sCircle Circle;
    double StartAngle = 0.0;

    explicit clsTextByCircle(const sCircle& circle);
    // Centre (0, 0), radius 0: the centre becomes the base point.
    explicit clsTextByCircle(const clsTextByTrace& source);
    clsTextByCircle(const clsTextByCircle& source) : clsTextByCircle(static_cast<const clsTextByTrace&>(source)) {}

    void SetStartAngle(double a);
    void SetRadius(double r);
    void SetCenter(const sPointF& c);

    bool vSetBasePoint(const sPointF& point) override;
    sPointF vDistPoint(double distance) override;
};
