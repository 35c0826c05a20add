#include "geometry/place_on_path.h"

#include <cmath>

namespace {

constexpr double Pi = 3.14159265358979323846;

// The subpath the anchor lies in: the one whose span holds it, the first
// below the path's start, the last beyond its end.
std::size_t AnchorSubpath(const sPathMeasure& path, double anchor)
{
    const std::size_t count = path.SubpathCount();
    for (std::size_t i = 0; i + 1 < count; ++i) {
        const sSubpathInfo& s = path.Subpath(i);
        if (anchor < s.start + s.length)
            return i;
    }
    return count - 1;
}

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
        double w = std::fmod(centre - loop_->start, loop_->length);
        if (w < 0.0)
            w += loop_->length;
        w += loop_->start;
        *d = w < loop_->start + loop_->length ? w : loop_->start; // rounding at the seam
        return true;
    }

private:
    double length_;
    double width_ = 0.0;
    double start_ = 0.0;
    const sSubpathInfo* loop_ = nullptr;
};

} // namespace

void PlaceAlongPath(const sPathMeasure& path, const double* advances, const double* gaps, std::size_t n,
                    const sPlaceOptions& options, sPlacedCluster* out)
{
    const sSpan span(path, advances, gaps, n, options);
    const double turnCos = std::cos(options.rotation), turnSin = std::sin(options.rotation);
    // Along the path, text read from the span's far end: walked backwards,
    // so that the path is still read at increasing distances.
    const double travel = options.reverse ? -1.0 : 1.0;
    sPathCursor cursor(path);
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
        if (!span.OnPath(c.distance, &d))
            continue;
        const sPathSample p = cursor.At(d);
        // The path's direction comes in logical units, y down; angles here
        // are counter-clockwise on the screen, so the path's angle flips sign.
        double pathAngle = -p.angle;
        if (options.reverse)
            pathAngle += pathAngle <= 0.0 ? Pi : -Pi;
        c.angle = (options.upright ? 0.0 : pathAngle) + options.rotation;
        // Along the baseline (y down): the travel, or +x when upright, turned
        // by the rotation; from the unit vector itself, with no cos and sin
        // per cluster.
        const double bx = options.upright ? 1.0 : p.tx * travel, by = options.upright ? 0.0 : p.ty * travel;
        const double ax = bx * turnCos + by * turnSin, ay = by * turnCos - bx * turnSin;
        const double ux = ay, uy = -ax; // towards the glyphs' top
        c.x = p.x + options.lift * ux - advance * 0.5 * ax;
        c.y = p.y + options.lift * uy - advance * 0.5 * ay;
        c.placed = std::isfinite(c.x) && std::isfinite(c.y) && std::isfinite(c.angle);
    }
}

double MeanTravelCos(const sPathMeasure& path, const double* advances, const double* gaps, std::size_t n,
                     const sPlaceOptions& options)
{
    const sSpan span(path, advances, gaps, n, options);
    sPathCursor cursor(path);
    double pen = span.Start(), sum = 0.0, weight = 0.0;
    for (std::size_t k = 0; k < n; ++k) {
        const double covered = advances[k] + gaps[k];
        double d = 0.0;
        if (span.OnPath(pen + advances[k] * 0.5, &d) && covered > 0.0) {
            sum += cursor.At(d).tx * covered;
            weight += covered;
        }
        pen += covered;
    }
    return weight > 0.0 ? sum / weight : 0.0;
}
