// The knots of the curve trace as a path: the polyline through them (order 1)
// or the natural cubic spline the curve trace follows (order 3), each span
// written as the one cubic Bezier that equals it. Free of Windows headers.
#pragma once

#include "geometry/path.h"
#include "geometry/point.h"

enum class eKnotPathResult {
    Ok,
    BadOrder,    // order other than 1 or 3
    TooFewKnots, // fewer than 2 (order 1) or 3 (order 3), or no knot array
    NotFinite    // a NaN or infinite coordinate, or a spline that overflows
};

// Replaces path with the curve through count knots, refusing what sFuncXY
// refuses (in the same order: order, then count, then coordinates). The
// spline is fitted over the knot index exactly as sFuncXY fits it, so the
// path passes through the very points the curve trace walks. On a refusal
// path is left as it was; an allocation failure throws std::bad_alloc, also
// leaving it as it was.
eKnotPathResult KnotPath(int count, const sPointF* knots, int order, sPath& path);
