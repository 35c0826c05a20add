#include "geometry/place_on_path.h"

#include <cmath>

namespace {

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

} // namespace

void PlaceAlongPath(const sPathMeasure& path, const double* advances, const double* gaps, std::size_t n,
                    const sPlaceOptions& options, sPlacedCluster* out)
{
    double width = 0.0;
    for (std::size_t k = 0; k < n; ++k)
        width += advances[k] + gaps[k];
    // Text anchored on a closed subpath runs round it, across its start,
    // whatever other subpaths the path holds.
    const sSubpathInfo* loop = nullptr;
    if (path.SubpathCount() > 0) {
        const sSubpathInfo& s = path.Subpath(AnchorSubpath(path, options.startOffset));
        if (s.closed && s.length > 0.0)
            loop = &s;
    }
    const double length = path.Length();
    double pen = options.startOffset - (options.align == 1 ? width * 0.5 : options.align == 2 ? width : 0.0);
    const double turnCos = std::cos(options.rotation), turnSin = std::sin(options.rotation);
    sPathCursor cursor(path);
    for (std::size_t k = 0; k < n; ++k) {
        sPlacedCluster& c = out[k];
        c = sPlacedCluster();
        const double advance = advances[k];
        c.distance = pen + advance * 0.5;
        pen += advance + gaps[k];

        double d = c.distance;
        if (loop) {
            d = std::fmod(d - loop->start, loop->length);
            if (d < 0.0)
                d += loop->length;
            d += loop->start;
            if (d >= loop->start + loop->length) // rounding at the seam
                d = loop->start;
        } else if (!(d >= 0.0 && d <= length)) {
            continue;
        }
        const sPathSample p = cursor.At(d);
        // The path's direction comes in logical units, y down; angles here
        // are counter-clockwise on the screen, so the path's angle flips sign.
        c.angle = (options.upright ? 0.0 : -p.angle) + options.rotation;
        // Along the baseline (y down): the tangent, or +x when upright, turned
        // by the rotation; from the unit vector itself, with no cos and sin
        // per cluster.
        const double bx = options.upright ? 1.0 : p.tx, by = options.upright ? 0.0 : p.ty;
        const double ax = bx * turnCos + by * turnSin, ay = by * turnCos - bx * turnSin;
        const double ux = ay, uy = -ax; // towards the glyphs' top
        c.x = p.x + options.lift * ux - advance * 0.5 * ax;
        c.y = p.y + options.lift * uy - advance * 0.5 * ay;
        c.placed = std::isfinite(c.x) && std::isfinite(c.y) && std::isfinite(c.angle);
    }
}
