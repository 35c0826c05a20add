#include "geometry/place_on_path.h"
#include "geometry/place_parts.h"
#include "geometry/pi.h"

#include <cmath>

std::size_t AnchorSubpath(const sPathMeasure& path, double anchor)
{
    // The last drawn subpath that starts at or before the anchor: at a
    // distance where one ends and the next begins, the later one. Subpaths
    // are sorted by start; a lone move's shares the next one's start, so it
    // is passed over except at the end, which the drawn range leaves out.
    std::size_t lo = path.FirstDrawnSubpath(), hi = path.LastDrawnSubpath();
    if (!(anchor >= path.Subpath(lo).start))
        return lo; // also NaN
    while (lo < hi) {
        const std::size_t mid = lo + (hi - lo + 1) / 2;
        if (path.Subpath(mid).start <= anchor)
            lo = mid;
        else
            hi = mid - 1;
    }
    return lo;
}

void OrientCluster(double x, double y, const sPathSample& p, double advance, const sPlaceOptions& options,
                   const sTurn& turn, sPlacedCluster* c)
{
    // The path's direction comes in logical units, y down; angles here
    // are counter-clockwise on the screen, so the path's angle flips sign.
    double pathAngle = -p.angle;
    if (options.reverse)
        pathAngle += pathAngle <= 0.0 ? Pi : -Pi;
    c->angle = (options.upright ? 0.0 : pathAngle) + options.rotation;
    c->pathAngle = pathAngle;
    // Along the baseline (y down): the travel, or +x when upright, turned
    // by the rotation; from the unit vector itself, with no cos and sin
    // per cluster.
    const double travel = options.reverse ? -1.0 : 1.0;
    const double bx = options.upright ? 1.0 : p.tx * travel, by = options.upright ? 0.0 : p.ty * travel;
    const double ax = bx * turn.cos + by * turn.sin, ay = by * turn.cos - bx * turn.sin;
    const double ux = ay, uy = -ax; // towards the glyphs' top
    c->x = x + options.lift * ux - advance * 0.5 * ax;
    c->y = y + options.lift * uy - advance * 0.5 * ay;
    c->placed = std::isfinite(c->x) && std::isfinite(c->y) && std::isfinite(c->angle);
}

namespace {

// Where the text's span lies and which distances of it land on the path.
class sSpan {
public:
    sSpan(const sPathMeasure& path, const double* advances, const double* gaps, std::size_t n,
          const sPlaceOptions& options)
        : length_(path.Length())
    {
        for (std::size_t k = 0; k < n; ++k)
            width_ += advances[k] + gaps[k];
        start_ = options.startOffset - (options.align == 1 ? width_ * 0.5 : options.align == 2 ? width_ : 0.0);
        // Text anchored on a closed subpath runs round it, across its start,
        // whatever other subpaths the path holds.
        if (path.SubpathCount() > 0) {
            const sSubpathInfo& s = path.Subpath(AnchorSubpath(path, options.startOffset));
            if (s.closed && s.length > 0.0)
                loop_ = &s;
        }
    }
    double Start() const { return start_; }

    // The path distance of a centre, false when it lies beyond an open path's ends.
    bool OnPath(double centre, double* d) const
    {
        if (!loop_) {
            *d = centre;
            return centre >= 0.0 && centre <= length_;
        }
        *d = OnLoop(centre, loop_->start, loop_->length);
        return true;
    }
    // Whether the stretch [from, to] lies on the path: within an open
    // path's ends, anywhere round a closed subpath.
    bool Holds(double from, double to) const { return loop_ || (from >= 0.0 && to <= length_); }

private:
    double length_;
    double width_ = 0.0;
    double start_ = 0.0;
    const sSubpathInfo* loop_ = nullptr;
};

} // namespace

double PlaceAlongPath(const sPathMeasure& path, const double* advances, const double* gaps, std::size_t n,
                      const sPlaceOptions& options, sPlacedCluster* out)
{
    if (options.offset != 0.0)
        return PlaceAlongParallel(path, advances, gaps, n, options, out);
    const sSpan span(path, advances, gaps, n, options);
    const sTurn turn{std::cos(options.rotation), std::sin(options.rotation)};
    // Text read from the span's far end is walked backwards, so that the
    // path is still read at increasing distances.
    sPathCursor cursor(path);
    sTravelMean mean;
    double pen = span.Start();
    for (std::size_t i = 0; i < n; ++i) {
        const std::size_t k = options.reverse ? n - 1 - i : i;
        sPlacedCluster& c = out[k];
        c = sPlacedCluster();
        const double advance = advances[k];
        if (options.reverse)
            pen += gaps[k];
        c.distance = pen + advance * 0.5;
        pen += advance + (options.reverse ? 0.0 : gaps[k]);

        double d = 0.0;
        const bool whole = span.Holds(c.distance - advance * 0.5, c.distance + advance * 0.5);
        if (!span.OnPath(c.distance, &d)) {
            if (options.extend) {
                // On along the tangent at the nearer end.
                const double end = d < 0.0 ? 0.0 : path.Length();
                const sPathSample p = path.At(end);
                OrientCluster(p.x + (d - end) * p.tx, p.y + (d - end) * p.ty, p, advance, options, turn, &c);
            }
            continue;
        }
        const sPathSample p = cursor.At(d);
        mean.Add(p.tx, advance + gaps[k]);
        OrientCluster(p.x, p.y, p, advance, options, turn, &c);
        c.whole = c.placed && whole;
    }
    return mean.Mean();
}

double AnchorLoopLength(const sPathMeasure& path, double startOffset)
{
    if (path.SubpathCount() == 0)
        return 0.0;
    const sSubpathInfo& s = path.Subpath(AnchorSubpath(path, startOffset));
    return s.closed ? s.length : 0.0;
}

double MeanTravelCos(const sPathMeasure& path, const double* advances, const double* gaps, std::size_t n,
                     const sPlaceOptions& options)
{
    const sSpan span(path, advances, gaps, n, options);
    sPathCursor cursor(path);
    sTravelMean mean;
    double pen = span.Start();
    for (std::size_t k = 0; k < n; ++k) {
        const double covered = advances[k] + gaps[k];
        double d = 0.0;
        if (span.OnPath(pen + advances[k] * 0.5, &d) && covered > 0.0)
            mean.Add(cursor.At(d).tx, covered);
        pen += covered;
    }
    return mean.Mean();
}

sAnchorCurve AnchorCurve(const sPathMeasure& path, double startOffset, double offset)
{
    sAnchorCurve curve;
    if (path.SubpathCount() == 0)
        return curve;
    const sSubpathInfo& s = path.Subpath(AnchorSubpath(path, startOffset));
    curve.closed = s.closed && s.length > 0.0;
    if (offset != 0.0)
        curve.length = ParallelLength(path, s, offset);
    else
        curve.length = curve.closed ? s.length : path.Length();
    return curve;
}
