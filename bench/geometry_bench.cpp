// The curve geometry on its own: building the sample table against curve
// length and knot count, a point lookup against table size, and the table's
// memory per unit of length.
#include "bench/geometry_bench.h"

#include "bench/timing.h"

#include "geometry/func_xy.h"

#include <cmath>
#include <cstdio>
#include <cstdint>
#include <vector>

namespace {

// A wave through n knots, scaled so that its cubic curve is `length` long.
std::vector<sPointF> Wave(int n, double length)
{
    std::vector<sPointF> knots;
    for (int k = 0; k < n; ++k)
        knots.push_back(sPointF{static_cast<float>(k * 100.0), static_cast<float>(300.0 + 200.0 * std::sin(k * 1.3))});
    // Measures the unscaled wave once. One factor on both coordinates stretches the curve in
    // proportion: a probe 2500 long needs a factor of 2 to reach 5000. Rounding to float makes the
    // result approximate, which is why the tables work from Length() instead of the requested
    // figure.
    sFuncXY probe;
    probe.SetKnots(n, knots.data(), 3);
    const double scale = length / probe.Length();
    for (sPointF& p : knots)
        p = sPointF{static_cast<float>(p.x * scale), static_cast<float>(p.y * scale)};
    return knots;
}

// Seconds per SetKnots call: the median of `reps` batches.
double TimeSetKnots(const std::vector<sPointF>& knots, int order, int reps)
{
    // One object serves every call, so calls after the first replace knots that are already set.
    sFuncXY f;
    auto once = [&] { f.SetKnots(static_cast<int>(knots.size()), knots.data(), order); };
    const int batch = CalibrateBatch(0.02, once);
    std::vector<double> t;
    // Each batch time is divided by its number of calls, and the median keeps a single disturbed
    // batch from moving the figure.
    for (int r = 0; r < reps; ++r)
        t.push_back(TimeBatch(batch, once) / batch);
    return Median(t);
}

// Seconds per DistPoint query over distances spread along the whole curve.
double TimeDistPoint(const sFuncXY& f, double length, int reps)
{
    // The distances are worked out before timing, so generating them costs the measurement
    // nothing. The fixed seed repeats the same sequence in every run.
    std::vector<double> queries(4096);
    uint32_t seed = 12345;
    for (double& q : queries) {
        seed = seed * 1664525u + 1013904223u;
        // Dropping the low 8 bits leaves 0 to 2^24 - 1, so q runs from 0 to just below length; a
        // shifted value of 2^23 gives length / 2.
        q = length * (seed >> 8) / static_cast<double>(1u << 24);
    }
    // Writing the sum to a volatile keeps the optimiser from discarding the lookups. Adding up in
    // a local first limits this to one volatile update per pass.
    volatile float sink = 0;
    auto pass = [&] {
        float acc = 0;
        for (const double q : queries)
            acc += f.DistPoint(q).x;
        sink = sink + acc;
    };
    const int batch = CalibrateBatch(0.02, pass);
    std::vector<double> t;
    // A batch holds batch passes of 4096 lookups, so both factors are divided out to reach one
    // query.
    for (int r = 0; r < reps; ++r)
        t.push_back(TimeBatch(batch, pass) / (static_cast<double>(batch) * queries.size()));
    return Median(t);
}

} // namespace

void RunGeometryBench(int reps)
{
    std::printf("\nCurve geometry (sFuncXY, natural cubic spline unless said; median of %d repetitions)\n", reps);
    std::printf("\nSetKnots against curve length (11 knots, the same wave scaled):\n");
    std::printf("  %9s %9s %11s %11s %13s %13s\n", "length", "samples", "SetKnots ms", "ns/unit", "bytes/unit",
                "DistPoint ns");
    for (const double length : {1000.0, 2000.0, 5000.0, 10000.0, 20000.0, 50000.0, 100000.0}) {
        const std::vector<sPointF> knots = Wave(11, length);
        const double t = TimeSetKnots(knots, 3, reps);
        sFuncXY f;
        f.SetKnots(static_cast<int>(knots.size()), knots.data(), 3);
        const double actual = f.Length();
        // Uses capacity, not size, so space the vector has reserved but not filled is counted too.
        const double bytes = static_cast<double>(f.Samples().capacity()) * sizeof(sArcSample) / actual;
        // The real length bounds the queries, keeping them on the curve even where it falls short
        // of the requested length.
        const double q = TimeDistPoint(f, actual, reps);
        std::printf("  %9.0f %9d %11.3f %11.1f %13.2f %13.1f\n", actual, static_cast<int>(f.Samples().size()), t * 1e3,
                    t * 1e9 / actual, bytes, q * 1e9);
    }

    std::printf("\nSetKnots against knot count (curve length 100000):\n");
    std::printf("  %9s %9s %11s %11s %13s\n", "knots", "samples", "SetKnots ms", "ns/unit", "DistPoint ns");
    for (const int n : {5, 50, 500, 5000}) {
        // The total length stays fixed while the spans shrink: 5 knots leave about 25000 units per
        // span, 5000 knots about 20. Growth in time down the table therefore comes from the knots,
        // not the length.
        const std::vector<sPointF> knots = Wave(n, 100000.0);
        const double t = TimeSetKnots(knots, 3, reps);
        sFuncXY f;
        f.SetKnots(n, knots.data(), 3);
        const double actual = f.Length();
        const double q = TimeDistPoint(f, actual, reps);
        std::printf("  %9d %9d %11.3f %11.1f %13.1f\n", n, static_cast<int>(f.Samples().size()), t * 1e3,
                    t * 1e9 / actual, q * 1e9);
    }

    std::printf("\nDistPoint against table size (the length series above):\n");
    std::printf("  %9s %9s %13s %17s\n", "samples", "log2(n)", "ns/query", "ns per log2 step");
    for (const double length : {1000.0, 10000.0, 100000.0, 1000000.0}) {
        const std::vector<sPointF> knots = Wave(11, length);
        sFuncXY f;
        f.SetKnots(static_cast<int>(knots.size()), knots.data(), 3);
        const double n = static_cast<double>(f.Samples().size());
        const double q = TimeDistPoint(f, f.Length(), reps);
        // A halving search takes about log2(n) steps, 10 for 1024 samples. A level last column
        // means the lookup grows logarithmically, and a rising one shows costs beyond the step
        // count, such as cache misses.
        std::printf("  %9.0f %9.1f %13.1f %17.2f\n", n, std::log2(n), q * 1e9, q * 1e9 / std::log2(n));
    }

    std::printf("\nPolyline DistPoint against knot count (its span search scans the knot distances):\n");
    std::printf("  %9s %13s\n", "knots", "ns/query");
    for (const int n : {5, 50, 500, 5000}) {
        const std::vector<sPointF> knots = Wave(n, 100000.0);
        sFuncXY f;
        // Order 1 joins the knots with straight lines. Wave scaled them by their cubic length, and
        // chords are no longer than a curve through the same points, so the queries take this
        // object's own Length().
        f.SetKnots(n, knots.data(), 1);
        const double q = TimeDistPoint(f, f.Length(), reps);
        std::printf("  %9d %13.1f\n", n, q * 1e9);
    }
}
