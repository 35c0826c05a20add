// Geometry records shared by the engine and the curve code.
// Deliberately free of Windows headers: the curve geometry also builds natively.
#pragma once

struct sPointF {
    float x = 0.0f;
    float y = 0.0f;
};

// A direction of travel through an anchor point. The line trace keeps it unit
// length; polyline segments start with the raw knot difference and are made
// unit the first time they are evaluated.
struct sLine {
    double dx = 0.0;
    double dy = 0.0;
    bool IsUnit = false;
    sPointF Anchor;

    // Anchor = anchor, direction (cos a, -sin a): counter-clockwise on the screen.
    void SetLine(const sPointF& anchor, double angle);
    // Scales the direction to length 1 unless it is shorter than 1e-6.
    void MakeUnit();
    // from + d * direction, after MakeUnit; computed in double, stored as float.
    sPointF PointAt(const sPointF& from, double d);
    // from + d * direction as it stands (no MakeUnit), for lines made unit before.
    sPointF Along(const sPointF& from, double d) const;
};
