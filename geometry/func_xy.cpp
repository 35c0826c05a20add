#include "geometry/func_xy.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <new>
#include <stdexcept>
#include <utility>

#include "base/error_report.h"
#include "geometry/float_cast.h"

namespace {

// Just below 0, so that a distance of exactly 0 already lies in the first span.
constexpr double FirstKnotDist = -0.000001;

bool IsFinite(const sPointF& p)
{
    return std::isfinite(p.x) && std::isfinite(p.y);
}

sPointF CurvePoint(const sSpline& sx, const sSpline& sy, double u, int span)
{
    return sPointF{ToFloat(sx.Value(u, span)), ToFloat(sy.Value(u, span))};
}

// A unit of arc length is 1/speed in the parameter, measured where the step
// starts. Where the curve stands still that step is infinite, and where it
// only starts to move it overshoots: an out-and-back curve rests at its
// turning knot and would lose its whole way back. So no step may exceed an
// eighth of a span; spans shorter than eight units get a few more samples.
constexpr double MaxParamStep = 1.0 / 8;

// Parameter about one unit of arc length after u on the span.
double NextParam(const sSpline& sx, const sSpline& sy, double u, int span)
{
    const double vx = sx.Slope(u, span);
    const double vy = sy.Slope(u, span);
    const double speed = std::sqrt(vx * vx + vy * vy);
    if (std::isnan(speed))
        return std::numeric_limits<double>::infinity();
    return u + (speed * MaxParamStep > 1.0 ? 1.0 / speed : MaxParamStep);
}

} // namespace

bool sFuncXY::BuildPolyline(int count, const sPointF* knots)
{
    const int spans = count - 1;
    std::vector<sPolySegment> built(static_cast<std::size_t>(spans));
    std::vector<double> dist(static_cast<std::size_t>(count));
    dist[0] = FirstKnotDist;
    double length = 0.0;
    for (int k = 0; k < spans; ++k) {
        const sPointF& from = knots[k];
        const sPointF& to = knots[k + 1];
        sPolySegment& s = built[k];
        s.line.Anchor = from;
        s.line.dx = static_cast<double>(to.x) - from.x;
        s.line.dy = static_cast<double>(to.y) - from.y;
        s.line.IsUnit = false;
        s.end = to;
        length += std::sqrt(s.line.dx * s.line.dx + s.line.dy * s.line.dy);
        dist[k + 1] = length;
        // Unit now, so that queries only read.
        s.line.MakeUnit();
    }
    segments.swap(built);
    knotDist.swap(dist);
    polyOrder = 1;
    return true;
}

bool sFuncXY::BuildCubic(int count, const sPointF* knots)
{
    const int spans = count - 1;
    // Every span contributes at least its first sample.
    if (static_cast<std::size_t>(spans) > sFuncXY::MaxSamples)
        return false;

    std::vector<double> t(static_cast<std::size_t>(count)), x(t.size()), y(t.size());
    for (int j = 0; j < count; ++j) {
        t[j] = j;
        x[j] = knots[j].x;
        y[j] = knots[j].y;
    }
    sSpline sx, sy;
    if (sx.Fit(count, t.data(), x.data()) != 0)
        return false;
    if (sy.Fit(count, t.data(), y.data()) != 0)
        return false;

    // Counting pass, cut short once the curve is too long to take.
    std::size_t total = 0;
    for (int i = 0; i < spans; ++i) {
        double u = 0.0;
        do {
            if (++total > sFuncXY::MaxSamples)
                return false;
            u = NextParam(sx, sy, u, i);
        } while (u <= 1.0);
    }

    // Filling pass. The table is allocated once, from the count; push_back
    // (rather than writing by index) keeps it safe should the two passes
    // round differently, as x87 excess precision can make them.
    std::vector<sArcSample> table;
    table.reserve(total);
    std::vector<double> dist(static_cast<std::size_t>(count));
    dist[0] = FirstKnotDist;
    sPointF prev = knots[0];
    double length = 0.0;
    for (int i = 0; i < spans; ++i) {
        double u = 0.0;
        do {
            if (table.size() >= sFuncXY::MaxSamples)
                return false;
            const sPointF p = CurvePoint(sx, sy, u, i);
            const double ddx = static_cast<double>(p.x) - prev.x;
            const double ddy = static_cast<double>(p.y) - prev.y;
            length += std::sqrt(ddx * ddx + ddy * ddy);
            table.push_back(sArcSample{length, p.x, p.y});
            prev = p;
            u = NextParam(sx, sy, u, i);
        } while (u <= 1.0);
        dist[i + 1] = length;
    }

    samples.swap(table);
    knotDist.swap(dist);
    splineX = std::move(sx);
    splineY = std::move(sy);
    polyOrder = 3;
    return true;
}

bool sFuncXY::SetKnots(int count, const sPointF* knots, int order)
{
    // Discard the old curve before anything can fail or report, so that no
    // exit, a throwing handler included, leaves part of it behind. knotDist
    // is only replaced by a successful build.
    polyOrder = 0;
    std::vector<sArcSample>().swap(samples);
    std::vector<sPolySegment>().swap(segments);
    splineX.Clear();
    splineY.Clear();

    if (order != 1 && order != 3) {
        ErrorHandler(ErrorFormat::SetKnotsOrder, order);
        return false;
    }
    if (count < (order == 1 ? 2 : 3) || knots == nullptr)
        return false;
    for (int k = 0; k < count; ++k) {
        if (!IsFinite(knots[k]))
            return false;
    }

    // The builders work on locals and commit only on success, so an
    // allocation failure leaves the object without a curve.
    try {
        return order == 1 ? BuildPolyline(count, knots) : BuildCubic(count, knots);
    } catch (const std::bad_alloc&) {
        return false;
    } catch (const std::length_error&) {
        return false;
    }
}

sPointF sFuncXY::DistPoint(double d) const
{
    if (polyOrder == 0)
        return sPointF{};
    if (std::isnan(d))
        return polyOrder == 3 ? sPointF{samples.front().x, samples.front().y} : segments.front().line.Anchor;
    // With a finite d no product below can become 0 * inf, so no NaN.
    d = std::clamp(d, -std::numeric_limits<double>::max(), std::numeric_limits<double>::max());

    if (polyOrder == 3 && samples.back().dist >= d) {
        const auto it = std::lower_bound(samples.begin(), samples.end(), d,
                                         [](const sArcSample& s, double v) { return s.dist < v; });
        return sPointF{it->x, it->y};
    }

    // The largest k <= lastSpan with knotDist[k] <= d (0 when none): knotDist
    // never decreases, so a binary search finds it.
    const std::size_t lastSpan = knotDist.size() - 2;
    const auto first = knotDist.begin() + 1;
    const std::size_t span =
        static_cast<std::size_t>(std::upper_bound(first, first + static_cast<std::ptrdiff_t>(lastSpan), d) - first);

    if (polyOrder == 3) {
        const int i = static_cast<int>(span);
        const double length = knotDist[span + 1] - knotDist[span];
        // A last span walked with length 0 gives no scale to extrapolate by.
        if (!(length > 0.0))
            return CurvePoint(splineX, splineY, 0.0, i + 1);
        // u is positive here; capping it keeps the cubic finite in Horner form.
        const double u = std::min((d - knotDist[span]) / length, std::numeric_limits<double>::max());
        return CurvePoint(splineX, splineY, u, i);
    }

    const sLine& line = segments[span].line;
    return line.Along(line.Anchor, d - knotDist[span]);
}

double sFuncXY::Length() const
{
    if (polyOrder == 0)
        return 0.0;
    return knotDist.back();
}
