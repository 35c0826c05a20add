#include "geometry/place_on_path.h"

#include <cmath>

void PlaceAlongPath(const sPathMeasure& path, const double* advances, const double* gaps, std::size_t n,
                    const sPlaceOptions& options, sPlacedCluster* out)
{
    double width = 0.0;
    for (std::size_t k = 0; k < n; ++k)
        width += advances[k] + gaps[k];
    const double length = path.Length();
    const bool closed = path.SubpathCount() == 1 && path.Subpath(0).closed && length > 0.0;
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
        if (closed) {
            d = std::fmod(d, length);
            if (d < 0.0)
                d += length;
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
