#include "geometry/knot_path.h"

#include <cmath>
#include <cstddef>
#include <utility>
#include <vector>

#include "geometry/spline.h"

namespace {

bool AllFinite(int count, const sPointF* knots)
{
    for (int k = 0; k < count; ++k) {
        if (!std::isfinite(knots[k].x) || !std::isfinite(knots[k].y))
            return false;
    }
    return true;
}

eKnotPathResult Polyline(int count, const sPointF* knots, sPath& path)
{
    if (path.MoveTo(knots[0].x, knots[0].y) != ePathResult::Ok)
        return eKnotPathResult::NotFinite;
    for (int k = 1; k < count; ++k) {
        if (path.LineTo(knots[k].x, knots[k].y) != ePathResult::Ok)
            return eKnotPathResult::NotFinite;
    }
    return eKnotPathResult::Ok;
}

// Span i of a spline over [0, 1] is a + b u + c u^2 + d u^3; its Bezier
// control points are a + b/3 and a + (2b + c)/3, and it ends at the next
// knot's value (a + b + c + d up to rounding), so that spans meet exactly.
eKnotPathResult Spline(int count, const sPointF* knots, sPath& path)
{
    const std::size_t n = static_cast<std::size_t>(count);
    std::vector<double> t(n), x(n), y(n);
    for (std::size_t j = 0; j < n; ++j) {
        t[j] = static_cast<double>(j);
        x[j] = knots[j].x;
        y[j] = knots[j].y;
    }
    sSpline sx, sy;
    if (sx.Fit(count, t.data(), x.data()) != 0 || sy.Fit(count, t.data(), y.data()) != 0)
        return eKnotPathResult::NotFinite; // cannot happen with unit steps; kept as a refusal
    if (path.MoveTo(x[0], y[0]) != ePathResult::Ok)
        return eKnotPathResult::NotFinite;
    for (std::size_t i = 0; i + 1 < n; ++i) {
        const double x1 = sx.a[i] + sx.b[i] / 3.0, y1 = sy.a[i] + sy.b[i] / 3.0;
        const double x2 = sx.a[i] + (2.0 * sx.b[i] + sx.c[i]) / 3.0;
        const double y2 = sy.a[i] + (2.0 * sy.b[i] + sy.c[i]) / 3.0;
        if (path.CubicTo(x1, y1, x2, y2, x[i + 1], y[i + 1]) != ePathResult::Ok)
            return eKnotPathResult::NotFinite;
    }
    return eKnotPathResult::Ok;
}

} // namespace

eKnotPathResult KnotPath(int count, const sPointF* knots, int order, sPath& path)
{
    if (order != 1 && order != 3)
        return eKnotPathResult::BadOrder;
    if (knots == nullptr || count < (order == 1 ? 2 : 3))
        return eKnotPathResult::TooFewKnots;
    if (!AllFinite(count, knots))
        return eKnotPathResult::NotFinite;

    sPath built;
    const eKnotPathResult r = order == 1 ? Polyline(count, knots, built) : Spline(count, knots, built);
    if (r == eKnotPathResult::Ok)
        path = std::move(built);
    return r;
}
