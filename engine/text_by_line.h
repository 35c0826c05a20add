// The straight-line trace: the point at distance d is
// BasePoint + d * (cos DirAngle, -sin DirAngle). Every base point is accepted.
// Until a base point or an angle is set the direction is (0, 0) and every
// distance maps to the base point itself.
#pragma once

#include "engine/text_by_trace.h"

class clsTextByLine : public clsTextByTrace {
public:
    sLine Line;
    double DirAngle = 0.0;

    clsTextByLine() = default;
    // Settings of source; the direction starts at (0, 0) and DirAngle at 0.
    explicit clsTextByLine(const clsTextByTrace& source) : clsTextByTrace(source) {}
    clsTextByLine(const clsTextByLine& source) : clsTextByLine(static_cast<const clsTextByTrace&>(source)) {}

    void SetDirAngle(double angle);

    bool vSetBasePoint(const sPointF& point) override;
    sPointF vDistPoint(double distance) override;
    bool vIsStraight() const override { return true; }
};
