// Where each cluster's ink lands, against where the layout says: a label
// drawn at 1x and the same layout drawn at 8x (path and font scaled, ink
// centroids divided by 8), each cluster drawn alone. Printed for the drawing
// from outlines and for GDI's own glyph output (turned fonts at whole
// pixels, hinted), on a circle, a cubic Bezier and a line at 7 degrees; then
// a label slid along the Bezier by 1/8 unit per frame. Figures only, no
// pass or fail.
#include "bench/precision_bench.h"

#include "bench/canvas.h"

#include "geometry/path.h"
#include "geometry/path_measure.h"
#include "layout/layout.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace {

const wchar_t* const Text = L"The quick brown fox jumps over the lazy dog";
constexpr int FontPixels = 16;

// A white canvas with DejaVu Sans of the given height, smoothed.
LOGFONTW DejaVu(int fontPixels)
{
    LOGFONTW lf = {};
    lf.lfHeight = -fontPixels;
    lf.lfQuality = ANTIALIASED_QUALITY;
    lstrcpynW(lf.lfFaceName, L"DejaVu Sans", LF_FACESIZE);
    return lf;
}

// The ink centroid within box (darkness weighted), then the box made white
// again; false without ink.
bool TakeCentroid(BenchCanvas& canvas, RECT box, double* x, double* y)
{
    GdiFlush();
    box.left = std::max<LONG>(box.left, 0);
    box.top = std::max<LONG>(box.top, 0);
    box.right = std::min<LONG>(box.right, canvas.Width());
    box.bottom = std::min<LONG>(box.bottom, canvas.Height());
    double mass = 0, sx = 0, sy = 0;
    for (LONG r = box.top; r < box.bottom; ++r) {
        uint32_t* row = canvas.Pixels() + static_cast<std::size_t>(r) * canvas.Width();
        for (LONG c = box.left; c < box.right; ++c) {
            const uint32_t p = row[c];
            const double ink = (765.0 - ((p & 0xFF) + ((p >> 8) & 0xFF) + ((p >> 16) & 0xFF))) / 765.0;
            mass += ink;
            sx += ink * (c + 0.5);
            sy += ink * (r + 0.5);
            row[c] = 0x00FFFFFFu;
        }
    }
    if (mass <= 0)
        return false;
    *x = sx / mass;
    *y = sy / mass;
    return true;
}

using MakePath = sPath (*)(double scale);

sPath CirclePath(double s)
{
    sPath p;
    p.MoveTo(360 * s, 200 * s);
    p.ArcTo(150 * s, 150 * s, 0, false, true, 60 * s, 200 * s);
    p.ArcTo(150 * s, 150 * s, 0, false, true, 360 * s, 200 * s);
    return p;
}

sPath BezierPath(double s)
{
    sPath p;
    p.MoveTo(20 * s, 300 * s);
    p.CubicTo(150 * s, 20 * s, 300 * s, 420 * s, 400 * s, 120 * s);
    return p;
}

sPath LinePath(double s)
{
    const double a = 7.0 * 3.14159265358979323846 / 180.0;
    sPath p;
    p.MoveTo(20 * s, 250 * s);
    p.LineTo((20 + 380 * std::cos(a)) * s, (250 - 380 * std::sin(a)) * s);
    return p;
}

std::unique_ptr<sLayout> Lay(BenchCanvas& surface, const sPath& path, double startOffset,
                             double tolerance = sPathMeasure::DefaultTolerance)
{
    sPathMeasure measure;
    if (!measure.Measure(path, tolerance))
        return nullptr;
    sLayoutOptions options;
    options.startOffset = startOffset;
    std::unique_ptr<sLayout> layout;
    if (sLayout::Create(surface.dc(), measure, Text, -1, options, &layout) != eLayoutResult::Ok)
        return nullptr;
    return layout;
}

// Each placed cluster's ink centroid, drawn alone; NaN where it has none.
std::vector<std::pair<double, double>> Centroids(BenchCanvas& surface, const sLayout& layout, bool throughGdi)
{
    std::vector<std::pair<double, double>> out(layout.ClusterCount(), {NAN, NAN});
    for (std::size_t i = 0; i < layout.ClusterCount(); ++i) {
        if (!layout.Cluster(i).placed)
            continue;
        const sLayoutCell cell = layout.Cell(i);
        double l = cell.corner[0].x, t = cell.corner[0].y, r = l, b = t;
        for (const sPathPoint& p : cell.corner) {
            l = std::min(l, p.x);
            r = std::max(r, p.x);
            t = std::min(t, p.y);
            b = std::max(b, p.y);
        }
        const double grow = (b - t + r - l) * 0.5; // overhangs
        const RECT box = {static_cast<LONG>(l - grow), static_cast<LONG>(t - grow), static_cast<LONG>(r + grow),
                          static_cast<LONG>(b + grow)};
        layout.DrawClusters(surface.dc(), i, i + 1, 0, 0, RGB(0, 0, 0), throughGdi);
        double x, y;
        if (TakeCentroid(surface, box, &x, &y))
            out[i] = {x, y};
    }
    return out;
}

struct sErrors {
    double mean = 0, max = 0;
    int count = 0;
};

sErrors Compare(const std::vector<std::pair<double, double>>& one, const std::vector<std::pair<double, double>>& eight)
{
    sErrors e;
    double sum = 0;
    for (std::size_t i = 0; i < one.size() && i < eight.size(); ++i) {
        if (std::isnan(one[i].first) || std::isnan(eight[i].first))
            continue;
        const double d = std::hypot(one[i].first - eight[i].first / 8, one[i].second - eight[i].second / 8);
        sum += d;
        e.max = std::max(e.max, d);
        ++e.count;
    }
    e.mean = e.count ? sum / e.count : 0;
    return e;
}

} // namespace

void RunPrecisionBench()
{
    BenchCanvas one(440, 440, DejaVu(FontPixels)), eight(440 * 8, 440 * 8, DejaVu(FontPixels * 8));
    if (!one.Ok() || !eight.Ok()) {
        std::printf("cannot make the drawing surfaces\n");
        return;
    }
    std::printf("\nPrecision: \"The quick brown fox jumps over the lazy dog\", DejaVu Sans %d px; each cluster's ink"
                " centroid\nat 1x against the same layout drawn from outlines at 8x (path and font scaled, divided by"
                " 8), in px:\n\n",
                FontPixels);
    std::printf("  %-22s %-28s %8s %8s\n", "path", "drawn", "mean", "max");
    const struct {
        const char* name;
        MakePath make;
    } paths[] = {{"circle r 150", CirclePath}, {"cubic Bezier", BezierPath}, {"line at 7 degrees", LinePath}};
    for (const auto& p : paths) {
        const auto small = Lay(one, p.make(1.0), 10.0);
        const auto large = Lay(eight, p.make(8.0), 80.0);
        if (!small || !large || small->ClusterCount() != large->ClusterCount()) {
            std::printf("  %-22s not laid out alike\n", p.name);
            continue;
        }
        const auto ideal = Centroids(eight, *large, false);
        for (const bool gdi : {false, true}) {
            const sErrors e = Compare(Centroids(one, *small, gdi), ideal);
            std::printf("  %-22s %-28s %8.3f %8.3f\n", p.name, gdi ? "through GDI (turned fonts)" : "from outlines",
                        e.mean, e.max);
        }
        // The text's geometry alone: the 8x path also measured to an 8x
        // tolerance, so that both are flattened alike.
        const auto alike = Lay(eight, p.make(8.0), 80.0, 8 * sPathMeasure::DefaultTolerance);
        for (const auto* big : {large.get(), alike.get()}) {
            if (!big || big->ClusterCount() != small->ClusterCount())
                continue;
            double worst = 0;
            for (std::size_t i = 0; i < small->ClusterCount(); ++i) {
                const sLayoutCluster &a = small->Cluster(i), &b = big->Cluster(i);
                worst = std::max({worst, std::fabs(a.x - b.x / 8), std::fabs(a.y - b.y / 8)});
            }
            std::printf("  %-22s %-28s %8s %8.4f\n", "",
                        big == large.get() ? "16 px vs 128 px / 8, origin" : "  paths flattened alike", "", worst);
        }
    }

    // Animation: 64 frames, the label moved on by 1/8 unit along the Bezier
    // each frame. A cluster-step stalls when its ink moves on by less than a
    // sixteenth of a unit along its baseline (or goes back).
    std::printf("\n  animation along the Bezier, 64 frames of 1/8 px:\n");
    std::printf("  %-28s %16s %16s %10s\n", "drawn", "stalled or back", "dev. from 8x", "max");
    for (const bool gdi : {false, true}) {
        std::vector<std::pair<double, double>> previous;
        int steps = 0, stalled = 0;
        double dev = 0, devMax = 0;
        int devCount = 0;
        for (int f = 0; f < 64; ++f) {
            const double start = 10.0 + f / 8.0;
            const auto small = Lay(one, BezierPath(1.0), start);
            const auto large = Lay(eight, BezierPath(8.0), start * 8);
            if (!small || !large)
                break;
            const auto got = Centroids(one, *small, gdi);
            const auto ideal = Centroids(eight, *large, false);
            for (std::size_t i = 0; i < got.size() && i < ideal.size(); ++i) {
                if (std::isnan(got[i].first) || std::isnan(ideal[i].first))
                    continue;
                const double d = std::hypot(got[i].first - ideal[i].first / 8, got[i].second - ideal[i].second / 8);
                dev += d;
                devMax = std::max(devMax, d);
                ++devCount;
                if (!previous.empty() && i < previous.size() && !std::isnan(previous[i].first)) {
                    const double a = small->Cluster(i).angle;
                    const double along = (got[i].first - previous[i].first) * std::cos(a) -
                                         (got[i].second - previous[i].second) * std::sin(a);
                    ++steps;
                    stalled += along < 1.0 / 16;
                }
            }
            previous = got;
        }
        std::printf("  %-28s %15.1f%% %16.3f %10.3f\n", gdi ? "through GDI (turned fonts)" : "from outlines",
                    steps ? 100.0 * stalled / steps : 0.0, devCount ? dev / devCount : 0.0, devMax);
    }
}
