/*
 * Turns a path's segments into moves, lines, cubics and closes, in order. ToCubicSteps gives one
 * step for each segment except an arc, which AppendArc splits into one or more cubics using
 * ArcPointAt and ArcTangent. A step stores no start point: it begins where the step before it
 * ended.
 */
#include "geometry/path_cubics.h"
#include "geometry/pi.h"

#include <algorithm>
#include <cmath>

sPathPoint ArcPointAt(const sPathSegment& s, double a)
{
    const double cp = std::cos(s.phi), sp = std::sin(s.phi);
    const double ex = s.rx * std::cos(a), ey = s.ry * std::sin(a);
    return {s.centre.x + cp * ex - sp * ey, s.centre.y + sp * ex + cp * ey};
}

namespace {

// The derivative by a of ArcPointAt.
sPathPoint ArcTangent(const sPathSegment& s, double a)
{
    const double cp = std::cos(s.phi), sp = std::sin(s.phi);
    const double ex = -s.rx * std::sin(a), ey = s.ry * std::cos(a);
    return {cp * ex - sp * ey, sp * ex + cp * ey};
}

// Pieces of at most a quarter turn, each with the usual control distance
// 4/3 tan(delta/4); the first starts and the last ends exactly where the
// segment does.
void AppendArc(const sPathSegment& s, std::vector<sCubicStep>& steps)
{
    // The small subtraction keeps a quarter turn that rounding pushed slightly over from being cut
    // in two; the minimum of 1 avoids dividing by zero for a tiny sweep. A sweep of 3 Pi/2 gives 3
    // pieces.
    const int pieces = std::max(1, static_cast<int>(std::ceil(std::fabs(s.sweep) / (Pi / 2.0) - 1e-9)));
    const double delta = s.sweep / pieces;
    // About 0.5523 for a quarter turn. It takes the sign of the sweep, so the control points also
    // fall on the right side when the arc runs backwards.
    const double k = 4.0 / 3.0 * std::tan(delta / 4.0);
    sPathPoint from = s.from;
    for (int i = 0; i < pieces; ++i) {
        const double a0 = s.theta + delta * i, a1 = a0 + delta;
        const sPathPoint t0 = ArcTangent(s, a0), t1 = ArcTangent(s, a1);
        const sPathPoint to = i + 1 == pieces ? s.to : ArcPointAt(s, a1);
        sCubicStep c;
        c.kind = eCubicStepKind::Cubic;
        c.c1 = {from.x + k * t0.x, from.y + k * t0.y};
        c.c2 = {to.x - k * t1.x, to.y - k * t1.y};
        c.to = to;
        steps.push_back(c);
        from = to;
    }
}

} // namespace

std::vector<sCubicStep> ToCubicSteps(const sPath& path)
{
    std::vector<sCubicStep> steps;
    steps.reserve(path.Segments().size());
    for (const sPathSegment& s : path.Segments()) {
        sCubicStep c;
        c.to = s.to;
        switch (s.kind) {
        case ePathSegKind::Move: c.kind = eCubicStepKind::Move; break;
        case ePathSegKind::Line: c.kind = eCubicStepKind::Line; break;
        case ePathSegKind::Close: c.kind = eCubicStepKind::Close; break;
        case ePathSegKind::Cubic:
            c.kind = eCubicStepKind::Cubic;
            c.c1 = s.c1;
            c.c2 = s.c2;
            break;
        case ePathSegKind::Quad:
            c.kind = eCubicStepKind::Cubic;
            // Each control point lies two thirds of the way from its end to the quadratic's one:
            // (0, 0), (3, 3), (6, 0) gives (2, 2) and (4, 2).
            c.c1 = {s.from.x + 2.0 / 3.0 * (s.c1.x - s.from.x), s.from.y + 2.0 / 3.0 * (s.c1.y - s.from.y)};
            c.c2 = {s.to.x + 2.0 / 3.0 * (s.c1.x - s.to.x), s.to.y + 2.0 / 3.0 * (s.c1.y - s.to.y)};
            break;
        // AppendArc has already pushed its steps, so the shared push below is skipped.
        case ePathSegKind::Arc: AppendArc(s, steps); continue;
        }
        steps.push_back(c);
    }
    return steps;
}
