/*
 * Builds a path segment by segment from drawing calls, in double precision. Each call checks its
 * arguments through Begin, and all but MoveTo also need a current point, before a segment starting
 * at current_ is filled in. Append stores the segment and moves current_ to its end. start_ keeps
 * the first point of the current subpath, where Close returns to, and closed_ is set while the
 * last segment is a Close. ArcTo works out the centre form once, so later readers need no endpoint
 * arithmetic.
 */
#include "geometry/path.h"
#include "geometry/pi.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>

namespace {

// Signed angle from (ux, uy) to (vx, vy).
double AngleBetween(double ux, double uy, double vx, double vy)
{
    // Cross product over dot product, so neither vector needs unit length; the result lies within
    // -Pi..Pi. From (1, 0) to (0, 1) it is atan2(1, 0), a positive quarter turn.
    return std::atan2(ux * vy - uy * vx, ux * vx + uy * vy);
}

} // namespace

ePathResult sPath::Begin(std::initializer_list<double> values)
{
    // The whole list is tested for finiteness first, so a NaN anywhere wins over an earlier value
    // out of range. The range test alone would let NaN through, as comparing it is always false.
    for (double v : values) {
        if (!std::isfinite(v))
            return ePathResult::NotFinite;
    }
    for (double v : values) {
        if (std::fabs(v) > PathCoordLimit)
            return ePathResult::OutOfRange;
    }
    return ePathResult::Ok;
}

void sPath::Append(const sPathSegment& s)
{
    // Reserve the implicit Move first, so a failed allocation leaves the path
    // whole; the room doubles, so building n segments copies O(n) of them.
    if (segments_.capacity() - segments_.size() < 2)
        segments_.reserve(std::max<std::size_t>(16, 2 * segments_.capacity()));
    // After a Close, current_ equals start_, so the implicit Move ends exactly where s begins.
    // Both pushes fit in the room reserved above.
    if (closed_ && s.kind != ePathSegKind::Move) {
        sPathSegment move;
        move.from = move.to = start_;
        segments_.push_back(move);
    }
    closed_ = false;
    segments_.push_back(s);
    current_ = s.to;
}

ePathResult sPath::MoveTo(double x, double y)
{
    const ePathResult r = Begin({x, y});
    if (r != ePathResult::Ok)
        return r;
    sPathSegment s;
    s.from = current_;
    s.to = sPathPoint{x, y};
    Append(s);
    // Set only after Append, which may throw and must then leave the old start in place.
    start_ = s.to;
    return ePathResult::Ok;
}

ePathResult sPath::LineTo(double x, double y)
{
    const ePathResult r = Begin({x, y});
    if (r != ePathResult::Ok)
        return r;
    if (!HasCurrentPoint())
        return ePathResult::NoCurrentPoint;
    sPathSegment s;
    s.kind = ePathSegKind::Line;
    s.from = current_;
    s.to = sPathPoint{x, y};
    Append(s);
    return ePathResult::Ok;
}

ePathResult sPath::QuadTo(double x1, double y1, double x, double y)
{
    const ePathResult r = Begin({x1, y1, x, y});
    if (r != ePathResult::Ok)
        return r;
    if (!HasCurrentPoint())
        return ePathResult::NoCurrentPoint;
    sPathSegment s;
    s.kind = ePathSegKind::Quad;
    s.from = current_;
    s.c1 = sPathPoint{x1, y1};
    s.to = sPathPoint{x, y};
    Append(s);
    return ePathResult::Ok;
}

ePathResult sPath::CubicTo(double x1, double y1, double x2, double y2, double x, double y)
{
    const ePathResult r = Begin({x1, y1, x2, y2, x, y});
    if (r != ePathResult::Ok)
        return r;
    if (!HasCurrentPoint())
        return ePathResult::NoCurrentPoint;
    sPathSegment s;
    s.kind = ePathSegKind::Cubic;
    s.from = current_;
    s.c1 = sPathPoint{x1, y1};
    s.c2 = sPathPoint{x2, y2};
    s.to = sPathPoint{x, y};
    Append(s);
    return ePathResult::Ok;
}

ePathResult sPath::ArcTo(double rx, double ry, double rotationDeg, bool largeArc, bool sweep, double x, double y)
{
    // The rotation is an angle, not a coordinate: only finiteness matters.
    if (!std::isfinite(rotationDeg))
        return ePathResult::NotFinite;
    const ePathResult r = Begin({rx, ry, x, y});
    if (r != ePathResult::Ok)
        return r;
    if (!HasCurrentPoint())
        return ePathResult::NoCurrentPoint;
    const sPathPoint p1 = current_;
    // Equal end points fix no single ellipse, so nothing is appended and closed_ stays as it was.
    if (p1.x == x && p1.y == y)
        return ePathResult::Ok;

    sPathSegment s;
    // A line unless the checks at the end turn it into an arc.
    s.kind = ePathSegKind::Line;
    s.from = p1;
    s.to = sPathPoint{x, y};

    // Endpoint to centre form, as in the SVG implementation notes, with the
    // radius check written as a ratio so that no square overflows.
    rx = std::fabs(rx);
    ry = std::fabs(ry);
    if (rx > 0.0 && ry > 0.0) {
        const double phi = std::fmod(rotationDeg, 360.0) * Pi / 180.0;
        const double cp = std::cos(phi), sp = std::sin(phi);
        const double hx = (p1.x - x) / 2.0, hy = (p1.y - y) / 2.0;
        const double x1 = cp * hx + sp * hy;
        const double y1 = -sp * hx + cp * hy;
        const double ux = x1 / rx, uy = y1 / ry;
        // The squared ratio of the half chord to the radii, in the ellipse's own axes. Above 1 the
        // ellipse cannot reach both ends: for (0, 0) to (20, 0) with radii 5 it is 4, so both
        // radii double to 10 and the centre falls on the midpoint (10, 0).
        const double lambda = ux * ux + uy * uy;
        double coef = 0.0;
        if (lambda > 1.0) {
            const double k = std::sqrt(lambda);
            rx *= k;
            ry *= k;
        } else if (lambda > 0.0) {
            // Two centres fit, one on each side of the chord, and the sign picks one. From (10, 0)
            // to (0, 10) with radii 10, sweep set and largeArc not, lambda is 0.5 and coef 1,
            // which puts the centre at (0, 0).
            coef = std::sqrt((1.0 - lambda) / lambda);
            if (largeArc == sweep)
                coef = -coef;
        }
        const double cx1 = coef * rx * y1 / ry;
        const double cy1 = -coef * ry * x1 / rx;
        const double theta = AngleBetween(1.0, 0.0, (x1 - cx1) / rx, (y1 - cy1) / ry);
        double dtheta = AngleBetween((x1 - cx1) / rx, (y1 - cy1) / ry, (-x1 - cx1) / rx, (-y1 - cy1) / ry);
        // The angle comes back as the shorter way round; a full turn is added or taken off when
        // that runs against sweep. A large arc measured as -Pi/2 becomes 3 Pi/2.
        if (!sweep && dtheta > 0.0)
            dtheta -= 2.0 * Pi;
        else if (sweep && dtheta < 0.0)
            dtheta += 2.0 * Pi;
        const double cx = cp * cx1 - sp * cy1 + (p1.x + x) / 2.0;
        const double cy = sp * cx1 + cp * cy1 + (p1.y + y) / 2.0;
        // lambda can underflow to 0 for huge radii or overflow for tiny ones; then s stays a line.
        if (lambda > 0.0 && std::isfinite(lambda) && std::isfinite(cx) && std::isfinite(cy) && std::isfinite(rx) &&
            std::isfinite(ry) && std::isfinite(theta) && std::isfinite(dtheta) && dtheta != 0.0) {
            s.kind = ePathSegKind::Arc;
            s.centre = sPathPoint{cx, cy};
            s.rx = rx;
            s.ry = ry;
            s.phi = phi;
            s.theta = theta;
            s.sweep = dtheta;
        }
    }
    Append(s);
    return ePathResult::Ok;
}

ePathResult sPath::Close()
{
    if (!HasCurrentPoint())
        return ePathResult::NoCurrentPoint;
    sPathSegment s;
    s.kind = ePathSegKind::Close;
    s.from = current_;
    s.to = start_;
    // A second Close of the same subpath is a zero-length line at its start,
    // not a new subpath.
    if (closed_)
        segments_.push_back(s);
    else
        Append(s);
    // Must follow Append, which clears the flag.
    closed_ = true;
    return ePathResult::Ok;
}

void sPath::Clear()
{
    segments_.clear();
    current_ = start_ = sPathPoint{};
    closed_ = false;
}

bool EverySubpathClosed(const sPath& path)
{
    bool any = false, drawing = false, closed = false;
    for (const sPathSegment& s : path.Segments()) {
        if (s.kind == ePathSegKind::Move) {
            // A Move ends the subpath before it, so that one is judged here.
            if (drawing && !closed)
                return false;
            drawing = closed = false;
        } else {
            any = drawing = true;
            closed = s.kind == ePathSegKind::Close;
        }
    }
    // No Move follows the last subpath, so it is judged after the loop.
    return any && !(drawing && !closed);
}
