// A planar curve through knots, walked by arc length: the polyline through
// them (order 1) or a pair of natural cubic splines x(t), y(t) over the knot
// index t (order 3). Free of Windows headers: builds natively as well.
#pragma once

#include <cstddef>
#include <vector>

#include "geometry/spline.h"
#include "geometry/point.h"

// One point of the cubic curve's walk and its distance from knot 0.
struct sArcSample {
    double dist;
    float x, y;
};

// Polyline span from knot i (line.Anchor) to knot i+1 (end). The direction is
// made unit length when the curve is built (a span shorter than 1e-6 keeps its
// raw difference).
struct sPolySegment {
    sLine line;
    sPointF end;
};

// Measure once, query many: SetKnots walks the curve once into a table of arc
// lengths; DistPoint, Length and the accessors then only read that table, so
// any number of threads may query one curve at once while nobody sets knots.
class sFuncXY {
public:
    // The cubic walk costs one 16-byte sample per unit of arc length. 4M
    // samples (64 MB) cover a path hundreds of times longer than a printed
    // page at printer resolution, while a block of that size can still be
    // found in a 32-bit process; longer curves are refused. The walk stops
    // counting as soon as it passes this, so refusing is quick.
    static constexpr std::size_t MaxSamples = std::size_t(1) << 22;

    // Builds the curve of the given order through count knots. Order other
    // than 1 or 3: reported through ErrorHandler (which may throw), false.
    // Refused silently (false): fewer than 2 knots (order 1) or 3 (order 3),
    // a null knot array, a NaN or infinite coordinate, a cubic walk of more
    // than MaxSamples samples, and an allocation failure. Every false leaves
    // no curve (PolyOrder 0); a throwing handler leaves the same state.
    bool SetKnots(int count, const sPointF* knots, int order);

    // The point at arc length d from knot 0. Polyline: exact; before knot 0
    // it continues the first segment backwards, beyond the last knot the last
    // one, and a zero-length end segment answers its knot. Cubic: within the
    // curve the first sample at or beyond d (so within about one unit of the
    // exact point; d <= 0 gives knot 0); beyond the last sample the last cubic
    // piece is extrapolated, or the last knot answers when that piece was
    // walked with length 0. A NaN d answers knot 0, and no d gives a NaN
    // coordinate (a huge one may give an infinite one). No curve: (0, 0).
    sPointF DistPoint(double d) const;

    // 0 = no curve, 1 = polyline, 3 = cubic.
    int PolyOrder() const { return polyOrder; }
    // Arc length from knot 0 to the last knot (the walked length for a
    // cubic); 0 without a curve.
    double Length() const;
    // Distance of knot k along the curve: [0] = -0.000001 (so that distance
    // 0 already lies in the first span), [k] = distance at the end of span
    // k-1. 0 <= k < KnotDists().size() is the caller's duty. Without a curve
    // the table may still hold an earlier curve's values.
    double KnotDist(int k) const { return knotDist[static_cast<std::size_t>(k)]; }
    const std::vector<double>& KnotDists() const { return knotDist; }

    // The measured table, for tests and diagnostics. Cubic only: about one
    // sample per unit of arc length (at least eight per span), dist never
    // decreasing.
    const std::vector<sArcSample>& Samples() const { return samples; }
    // Polyline only: one segment per span.
    const std::vector<sPolySegment>& Segments() const { return segments; }
    // Cubic only: the splines x(t) and y(t) over the knot index.
    const sSpline& SplineX() const { return splineX; }
    const sSpline& SplineY() const { return splineY; }

private:
    // Build on locals and commit only on success.
    bool BuildPolyline(int count, const sPointF* knots);
    bool BuildCubic(int count, const sPointF* knots);

    int polyOrder = 0;
    std::vector<sArcSample> samples;
    std::vector<double> knotDist;
    sSpline splineX, splineY;
    std::vector<sPolySegment> segments;
};
