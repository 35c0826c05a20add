// A path in the pieces GDI's path calls take: moves, lines, cubic Beziers and
// closes. Quadratics become the cubics equal to them; elliptical arcs become
// one cubic per quarter turn or less, which stray from the ellipse by at most
// 0.03% of its larger radius.
#pragma once

#include "geometry/path.h"

#include <vector>

enum class eCubicStepKind { Move, Line, Cubic, Close };

// Cubic uses c1 and c2; Close goes back to the subpath's start (`to`).
struct sCubicStep {
    eCubicStepKind kind = eCubicStepKind::Move;
    sPathPoint c1, c2, to;
};

// The point of an arc segment at angle a (see sPathSegment).
sPathPoint ArcPointAt(const sPathSegment& arc, double a);

// The steps of every segment of path, in order. Allocation failure throws
// std::bad_alloc.
std::vector<sCubicStep> ToCubicSteps(const sPath& path);
