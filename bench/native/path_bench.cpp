// rwbench_native: the path geometry on the host, without Wine: placing
// clusters along a measured path (PlaceAlongPath), and measuring a path
// (sPathMeasure::Measure), each against the path's segment count.
//
//   rwbench_native [--reps N] [--quick]
//
// Every figure is the median of N repetitions (default 15) of one run, timed
// with std::chrono::steady_clock, one thread.
#include "bench/stats.h"
#include "geometry/path.h"
#include "geometry/path_measure.h"
#include "geometry/place_on_path.h"
#include "geometry/pi.h"

#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <vector>

namespace {

constexpr double SegmentLength = 24.0; // chord of each segment
constexpr std::size_t LabelClusters = 100;
constexpr double Advance = 9.0; // about a 20-pixel font's average
constexpr double Gap = 1.0;

double Now()
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

// This thread's processor time: what a figure would be on an idle machine,
// since time spent waiting for a core while other programs run is left out.
double ThreadCpuNow()
{
    timespec t;
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + 1e-9 * static_cast<double>(t.tv_nsec);
}

// Wall and processor seconds per call of f, one pair per repetition.
struct Timings {
    std::vector<double> wall, cpu;
};

template <class F>
Timings TimeReps(int reps, int batch, F&& f)
{
    Timings t;
    for (int r = 0; r < reps; ++r) {
        const double wall = Now(), cpu = ThreadCpuNow();
        for (int i = 0; i < batch; ++i)
            f();
        t.cpu.push_back((ThreadCpuNow() - cpu) / batch);
        t.wall.push_back((Now() - wall) / batch);
    }
    return t;
}

struct Options {
    int reps = 15;
    double batchSeconds = 0.02;
};

Options ParseOptions(int argc, char** argv)
{
    Options o;
    for (int i = 1; i < argc; ++i) {
        if (!std::strcmp(argv[i], "--reps") && i + 1 < argc) {
            o.reps = std::max(3, std::atoi(argv[++i]));
        } else if (!std::strcmp(argv[i], "--quick")) {
            o.reps = 5;
            o.batchSeconds = 0.01;
        } else {
            std::fprintf(stderr, "usage: rwbench_native [--reps N] [--quick]\n");
            std::exit(2);
        }
    }
    return o;
}

// A closed ring of n segments whose chords are SegmentLength long, the
// kinds taking turns: a line, a gentle S-shaped cubic, a shallow arc of
// radius 40; the last is the Close back to the start.
sPath Ring(std::size_t n)
{
    const double radius = static_cast<double>(n) * SegmentLength / (2.0 * Pi);
    auto at = [&](std::size_t k) {
        const double a = 2.0 * Pi * static_cast<double>(k) / static_cast<double>(n);
        return sPathPoint{radius * std::cos(a), radius * std::sin(a)};
    };
    sPath path;
    path.MoveTo(at(0).x, at(0).y);
    for (std::size_t k = 1; k < n; ++k) {
        const sPathPoint p = at(k - 1), q = at(k);
        const double dx = q.x - p.x, dy = q.y - p.y, len = std::hypot(dx, dy);
        const double nx = -dy / len * 4.0, ny = dx / len * 4.0;
        switch (k % 3) {
        case 0: path.LineTo(q.x, q.y); break;
        case 1:
            path.CubicTo(p.x + dx / 3 + nx, p.y + dy / 3 + ny, p.x + 2 * dx / 3 - nx, p.y + 2 * dy / 3 - ny, q.x, q.y);
            break;
        default: path.ArcTo(40.0, 40.0, 0.0, false, k % 2 == 0, q.x, q.y); break;
        }
    }
    path.Close();
    return path;
}

// Start offsets spread over the path in a fixed pseudo-random order, so that
// on a large path each label starts where the caches have not just been.
std::vector<double> StartOffsets(double length)
{
    std::vector<double> offsets(256);
    uint32_t state = 12345;
    for (double& d : offsets) {
        state = state * 1664525u + 1013904223u;
        d = length * (state >> 8) / static_cast<double>(1u << 24);
    }
    return offsets;
}

struct PlaceFigure {
    std::size_t segments = 0, entries = 0;
    double length = 0.0;
    double perCluster = 0.0; // seconds, wall clock
    double cpuPerCluster = 0.0;
    double spread = 0.0;
    bool allPlaced = false;
};

PlaceFigure TimePlacing(std::size_t segments, const Options& o)
{
    PlaceFigure f;
    f.segments = segments;
    sPathMeasure measure;
    if (!measure.Measure(Ring(segments)))
        return f;
    f.length = measure.Length();
    const std::vector<double> advances(LabelClusters, Advance), gaps(LabelClusters, Gap);
    const std::vector<double> offsets = StartOffsets(f.length);
    std::vector<sPlacedCluster> out(LabelClusters);
    sPlaceOptions place;
    place.align = 1;
    place.lift = -5.0;
    std::size_t next = 0, placed = 0;
    auto label = [&] {
        place.startOffset = offsets[next++ & 255];
        PlaceAlongPath(measure, advances.data(), gaps.data(), LabelClusters, place, out.data());
        placed += out[LabelClusters / 2].placed ? 1 : 0;
    };
    label();
    f.allPlaced = true;
    for (const sPlacedCluster& c : out)
        f.allPlaced = f.allPlaced && c.placed;
    const int batch = CalibrateBatchOn(Now, o.batchSeconds, label);
    const Timings t = TimeReps(o.reps, batch, label);
    f.perCluster = Median(t.wall) / LabelClusters;
    f.cpuPerCluster = Median(t.cpu) / LabelClusters;
    f.spread = SpreadPercent(t.wall);
    f.allPlaced = f.allPlaced && placed > 0;
    return f;
}

void Verdict(const char* what, double value, const char* unit, bool met, const char* target)
{
    std::printf("  %-52s %9.2f %-4s target %s   %s\n", what, value, unit, target, met ? "met" : "MISSED");
}

void RunPlacing(const Options& o)
{
    std::printf("\nPlacing clusters on a measured path (PlaceAlongPath), one core: labels of %zu clusters\n"
                "(advance %.0f, gap %.0f, centred on a start offset that moves pseudo-randomly along the path)\n"
                "on closed rings of lines, cubics and arcs, chords %.0f units, measured at tolerance %.2f.\n"
                "wall = steady clock; cpu = this thread's processor time (leaves out waiting for a core).\n\n",
                LabelClusters, Advance, Gap, SegmentLength, sPathMeasure::DefaultTolerance);
    std::printf("%10s %12s %10s %6s %10s %12s %12s %11s\n", "segments", "length", "wall ns", "+-%", "cpu ns",
                "wall M/s", "cpu M/s", "all placed");
    std::vector<PlaceFigure> figures;
    for (const std::size_t n : {std::size_t(10), std::size_t(1000), std::size_t(100000)}) {
        const PlaceFigure f = TimePlacing(n, o);
        if (f.perCluster <= 0.0) {
            std::printf("%10zu  the path was not measured\n", n);
            return;
        }
        figures.push_back(f);
        std::printf("%10zu %12.0f %10.1f %6.1f %10.1f %12.2f %12.2f %11s\n", n, f.length, f.perCluster * 1e9, f.spread,
                    f.cpuPerCluster * 1e9, 1e-6 / f.perCluster, 1e-6 / f.cpuPerCluster, f.allPlaced ? "yes" : "NO");
        std::fflush(stdout);
    }
    double slowestWall = 0.0, slowestCpu = 0.0;
    for (const PlaceFigure& f : figures) {
        slowestWall = std::max(slowestWall, f.perCluster);
        slowestCpu = std::max(slowestCpu, f.cpuPerCluster);
    }
    std::printf("\n");
    Verdict("clusters per second, slowest size, wall (millions)", 1e-6 / slowestWall, "M/s", 1e-6 / slowestWall >= 5.0,
            ">= 5.0");
    Verdict("clusters per second, slowest size, cpu (millions)", 1e-6 / slowestCpu, "M/s", 1e-6 / slowestCpu >= 5.0,
            ">= 5.0");
    const double ratio = figures.back().perCluster / figures.front().perCluster;
    Verdict("time per cluster, 100,000 segments / 10, wall", ratio, "", ratio <= 3.0, "<= 3.0");
    const double cpuRatio = figures.back().cpuPerCluster / figures.front().cpuPerCluster;
    Verdict("time per cluster, 100,000 segments / 10, cpu", cpuRatio, "", cpuRatio <= 3.0, "<= 3.0");
}

void RunMeasuring(const Options& o)
{
    std::printf("\nMeasuring a path (sPathMeasure::Measure: flattening, lengths, table), the same rings:\n\n");
    std::printf("%10s %12s %10s %12s %6s %12s %12s\n", "segments", "entries", "table MB", "wall ms", "+-%",
                "wall us/seg", "cpu us/seg");
    // 1,000,000 such segments would need more table entries than the
    // measure allows (MaxEntries): 400,000 is the largest size shown.
    for (const std::size_t n : {std::size_t(100), std::size_t(10000), std::size_t(100000), std::size_t(400000)}) {
        const sPath path = Ring(n);
        sPathMeasure measure;
        if (!measure.Measure(path)) {
            std::printf("%10zu  refused (beyond the table's limit)\n", n);
            continue;
        }
        const double table = static_cast<double>(measure.TableEntries());
        auto once = [&] { measure.Measure(path); };
        const int batch = CalibrateBatchOn(Now, o.batchSeconds, once);
        const Timings t = TimeReps(n >= 100000 ? std::min(o.reps, 7) : o.reps, batch, once);
        const double segs = static_cast<double>(n);
        std::printf("%10zu %12.0f %10.1f %12.3f %6.1f %12.4f %12.4f\n", n, table, table * 24.0 / 1e6,
                    Median(t.wall) * 1e3, SpreadPercent(t.wall), Median(t.wall) * 1e6 / segs,
                    Median(t.cpu) * 1e6 / segs);
        std::fflush(stdout);
    }
}

} // namespace

int main(int argc, char** argv)
{
    const Options o = ParseOptions(argc, argv);
    std::printf("rwbench_native (%d-bit, %s), median of %d repetitions per figure\n",
                static_cast<int>(sizeof(void*) * 8),
#if defined(__clang__)
                "clang " __clang_version__,
#else
                "host compiler",
#endif
                o.reps);
    RunPlacing(o);
    RunMeasuring(o);
    return 0;
}
