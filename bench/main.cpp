// rwbench: how fast the library draws text along paths, against the GDI
// calls it cannot avoid (the floor), against the loop a user would write
// instead, and through its COM objects; then the curve geometry's growth
// with length and knot count, and the sample table's memory.
//
//   rwbench.exe [--reps N] [--quick] [--draw-only | --geometry-only | --unicode-only | --layout-only
//                | --unlucky-only | --precision-only | --big-glyph-only]
//
// Every figure is the median of N repetitions (default 15) made in this run;
// the variants of one case take turns within each repetition, so a slow
// stretch of the machine hits them alike.
#include "bench/canvas.h"
#include "bench/draw_cases.h"
#include "bench/geometry_bench.h"
#include "bench/layout_bench.h"
#include "bench/precision_bench.h"
#include "bench/unlucky_bench.h"
#include "bench/own_work.h"
#include "bench/timing.h"
#include "bench/unicode_bench.h"

#include "include/rwlib100.h"
#include "geometry/pi.h"

#include <objbase.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

namespace {

// Reads the command line, then runs the chosen groups of measurements in turn inside one COM
// apartment. The drawing group is built here: Cases lists the traces, RunCase plans one string,
// compares the pixels of three ways to draw it and times the variants in rotation, and RunDrawing
// prints the results as tables. Each CaseResult keeps its case and plan, because the last table
// feeds them to MeasureOwnWork once the timing is over. The other groups are plain calls into
// their own benches.
constexpr int CanvasWidth = 1024;
constexpr int CanvasHeight = 768;
constexpr int FontPixels = 20;
const char* const FontFace = "Arial";
const char* const Text = "The quick brown fox jumps over the lazy dog";

int dllReports = 0;
// Installed through SetErrorHandler, it drops the message and only counts, so a report during a
// timed batch costs an increment and no console output. A variadic function needs __cdecl, as only
// the caller knows how many arguments to pop.
void __cdecl CountDllReport(const char*, ...)
{
    ++dllReports;
}

struct Options {
    int reps = 15;
    // Seconds one timed batch should last; CalibrateBatch turns it into a number of calls.
    double batchSeconds = 0.015;
    bool draw = true;
    bool geometry = true;
    bool unicode = true;
    bool layout = true;
    bool unlucky = true;
    bool precision = true;
    bool bigGlyphOnly = false;
};

// Arguments take effect from left to right, so "--reps 30 --quick" ends with 5 repetitions, while
// "--quick --reps 30" gives 30 repetitions with the short 0.01 s batches.
Options ParseOptions(int argc, char** argv)
{
    Options o;
    for (int i = 1; i < argc; ++i) {
        // The bound on i keeps ++i inside argv; a trailing --reps without a number falls through
        // to the usage text and exit code 2. Text that is not a number reads as 0 and is raised to
        // 3, the smallest count accepted.
        if (!std::strcmp(argv[i], "--reps") && i + 1 < argc)
            o.reps = std::max(3, std::atoi(argv[++i]));
        else if (!std::strcmp(argv[i], "--quick")) {
            o.reps = 5;
            o.batchSeconds = 0.01;
        } else if (!std::strcmp(argv[i], "--draw-only"))
            o.geometry = o.unicode = o.layout = o.unlucky = o.precision = false;
        else if (!std::strcmp(argv[i], "--geometry-only"))
            o.draw = o.unicode = o.layout = o.unlucky = o.precision = false;
        else if (!std::strcmp(argv[i], "--unicode-only"))
            o.draw = o.geometry = o.layout = o.unlucky = o.precision = false;
        else if (!std::strcmp(argv[i], "--layout-only"))
            o.draw = o.geometry = o.unicode = o.precision = false;
        else if (!std::strcmp(argv[i], "--unlucky-only"))
            o.draw = o.geometry = o.unicode = o.layout = o.precision = false;
        else if (!std::strcmp(argv[i], "--precision-only"))
            o.draw = o.geometry = o.unicode = o.layout = o.unlucky = false;
        else if (!std::strcmp(argv[i], "--big-glyph-only"))
            o.bigGlyphOnly = true;
        else {
            std::fprintf(stderr, "usage: rwbench [--reps N] [--quick] [--draw-only | --geometry-only | --unicode-only "
                                 "| --layout-only | --unlucky-only | --precision-only | --big-glyph-only]\n");
            std::exit(2);
        }
    }
    return o;
}

std::string CpuName()
{
    char name[128] = "unknown";
    DWORD size = sizeof name;
    // RegGetValueA guarantees a terminating null for string data, which the conversion to
    // std::string relies on.
    RegGetValueA(HKEY_LOCAL_MACHINE, "HARDWARE\\DESCRIPTION\\System\\CentralProcessor\\0", "ProcessorNameString",
                 RRF_RT_REG_SZ, nullptr, name, &size);
    return name;
}

std::string WineVersion()
{
    using Fn = const char*(__cdecl*)();
    // Wine's ntdll exports wine_get_version and the Windows one does not, so a null pointer means
    // "not Wine". ntdll is loaded in every process, so a module handle is enough and nothing has
    // to be freed.
    const auto fn = reinterpret_cast<Fn>(
        reinterpret_cast<void*>(GetProcAddress(GetModuleHandleA("ntdll.dll"), "wine_get_version")));
    return fn ? std::string("Wine ") + fn() : std::string("not Wine");
}

void PrintHeader(const Options& o, const BenchCanvas& canvas)
{
    SYSTEMTIME now;
    GetLocalTime(&now);
    char face[LF_FACESIZE] = "";
    // GDI may substitute another font for the one requested, so the header prints the face really
    // selected beside FontFace; figures from different faces are not comparable.
    canvas.FaceName(face, sizeof face);
    std::printf("rwbench (%d-bit), library %s\n", static_cast<int>(sizeof(void*) * 8), RunewayAPIVersion());
    std::printf("CPU: %s; %s; %04d-%02d-%02d %02d:%02d\n", CpuName().c_str(), WineVersion().c_str(), now.wYear,
                now.wMonth, now.wDay, now.wHour, now.wMinute);
    std::printf("Median of %d repetitions per figure (each repetition at least %.0f ms of library calls).\n", o.reps,
                o.batchSeconds * 1e3);
    std::printf("Surface: memory DC over a %dx%d 32-bpp DIB section; font \"%s\" (%s), %d px.\n", CanvasWidth,
                CanvasHeight, FontFace, face, FontPixels);
}

// Four traces, two orientations, and with or without a region make 16 cases. The case without a
// region comes first in each pair.
std::vector<DrawCase> Cases()
{
    DrawCase line;
    line.name = "line";
    line.kind = TraceKind::Line;
    line.x = 40;
    line.y = 560;
    line.dirAngle = 0.35;

    DrawCase circle;
    circle.name = "circle";
    circle.kind = TraceKind::Circle;
    circle.cx = 512;
    circle.cy = 400;
    circle.radius = 260.0;
    circle.startAngle = 0.75 * Pi;
    circle.direct = true;

    DrawCase spline5;
    spline5.name = "spline, 5 knots";
    spline5.kind = TraceKind::Curve;
    spline5.knots = {{60, 600}, {280, 250}, {520, 520}, {760, 220}, {980, 560}};

    DrawCase spline50;
    spline50.name = "spline, 50 knots";
    spline50.kind = TraceKind::Curve;
    // A sine wave across the canvas: x runs from 40 to 40 + 49 * 19 = 971 and y stays within 250
    // to 550. For example, k = 3 gives x = 97 and y = 400 + 150 * sin(1.5), rounded to 550.
    for (int k = 0; k < 50; ++k)
        spline50.knots.push_back(
            BenchKnot{40 + k * 19, static_cast<INT32>(std::lround(400 + 150 * std::sin(k * 0.5)))});

    std::vector<DrawCase> cases;
    for (const DrawCase& base : {line, circle, spline5, spline50})
        for (const int orientation : {1, 0})
            for (const bool region : {false, true}) {
                DrawCase c = base;
                c.orientation = orientation;
                c.wantRegion = region;
                cases.push_back(c);
            }
    return cases;
}

std::string Label(const DrawCase& c)
{
    // Both suffixes have a fixed width, 6 and 8 characters, so the longest label is 16 + 6 + 8 =
    // 30 and fits the 34-character column of the tables.
    return c.name + (c.orientation == 1 ? "  ORT " : "  VERT") + (c.wantRegion ? "  region" : "  -     ");
}

// Library, floor and COM drawings of the case give the same pixels (and
// regions); naive draws the same characters at the same places.
std::string Check(const DrawCase& c, const StringPlan& plan, ComDrawer& com)
{
    // Each way of drawing gets its own new surface of the same size and font, so that a pixel
    // difference can only come from the drawing.
    BenchCanvas lib(CanvasWidth, CanvasHeight, FontFace, FontPixels);
    BenchCanvas floor(CanvasWidth, CanvasHeight, FontFace, FontPixels);
    BenchCanvas viaCom(CanvasWidth, CanvasHeight, FontFace, FontPixels);
    HRGN libRegion = nullptr;
    HRGN comRegion = nullptr;
    const std::string text = Text;
    if (FlatDraw(lib.dc(), c, text, &libRegion) != 0)
        return "flat call failed";
    HRGN floorRegion = FloorDraw(floor.dc(), plan, true);
    com.Draw(viaCom.dc(), c, &comRegion);
    std::string verdict = "ok";
    // The ink test has to come first: blank surfaces would equal each other and pass as "ok". The
    // first test that fails gives the verdict.
    if (!lib.HasInk())
        verdict = "nothing drawn";
    else if (!lib.SameAs(floor))
        verdict = "floor pixels differ";
    else if (!lib.SameAs(viaCom))
        verdict = "COM pixels differ";
    else if (c.wantRegion && !(libRegion && EqualRgn(libRegion, floorRegion)))
        verdict = "floor region differs";
    else if (c.wantRegion && !(comRegion && EqualRgn(libRegion, comRegion)))
        verdict = "COM region differs";
    // Deleted only after the comparisons, since EqualRgn needs live handles. A region that was not
    // handed back is still null and is skipped.
    for (HRGN r : {libRegion, floorRegion, comRegion})
        if (r)
            DeleteObject(r);
    return verdict;
}

// Entry r of perChar belongs to repetition r in every variant that was timed; PairedRatio depends
// on that alignment.
struct Variant {
    std::function<void()> draw;
    std::vector<double> perChar; // seconds per character, one per repetition
    // The :: is needed, as a plain Median would find this member instead of the free function.
    double Median() const { return ::Median(perChar); }
    double Spread() const { return SpreadPercent(perChar); }
};

// The median over repetitions of a's time over b's in the same repetition:
// the two ran back to back, so a slow stretch of the machine mostly cancels.
double PairedRatio(const Variant& a, const Variant& b)
{
    // With a = 10, 30, 11 and b = 5, 15, 5 the ratios are 2, 2 and 2.2, so the result is 2: the
    // slow second repetition hit both and cancels out.
    std::vector<double> r;
    for (size_t i = 0; i < a.perChar.size() && i < b.perChar.size(); ++i)
        r.push_back(a.perChar[i] / b.perChar[i]);
    return Median(r);
}

struct CaseResult {
    DrawCase c;
    StringPlan plan;
    double lib = 0, floor = 0, floorBare = 0, naive = 0, com = 0; // seconds per character
    double libSpread = 0, floorSpread = 0;
    // Each is a median of ratios, not a ratio of the medians above, so dividing two of those need
    // not give the same number.
    double libFloor = 0, libNaive = 0, comFlat = 0, bareFloor = 0; // paired ratios
    std::string check;
};

CaseResult RunCase(const DrawCase& c, const Options& o, BenchCanvas& canvas, ComDrawer& com)
{
    CaseResult res;
    res.c = c;
    const std::string text = Text;
    HDC dc = canvas.dc();
    // Planned once, outside the timing, so the floor and naive variants are not charged for
    // working out positions.
    res.plan = PlanString(dc, c, text);
    if (!res.plan.ok) {
        res.check = "no plan";
        return res;
    }
    res.check = Check(c, res.plan, com);

    std::vector<Variant> v(5);
    // Deleting the region is part of the timed call here and in the floor variant, so both carry
    // that cost. It also keeps GDI handles from piling up over thousands of calls.
    v[0].draw = [&] {
        HRGN r = nullptr;
        FlatDraw(dc, c, text, &r);
        if (r)
            DeleteObject(r);
    };
    v[1].draw = [&] { DeleteObject(FloorDraw(dc, res.plan, true)); };
    v[2].draw = [&] { NaiveDraw(dc, res.plan); };
    v[3].draw = [&] { com.Draw(dc, c); };
    // What a flat call would cost if it skipped the outline nobody asked for.
    v[4].draw = [&] { DeleteObject(FloorDraw(dc, res.plan, false)); };
    // The fifth variant draws without an outline and cannot stand in for a call that wants a
    // region. Its perChar then stays empty, which is why floorBare and bareFloor are set to 0
    // below instead of taking a median.
    const size_t variants = c.wantRegion ? 4 : 5;

    for (size_t i = 0; i < variants; ++i)
        v[i].draw(); // warm the font caches of every variant
    // Calibrated on the library call alone and then used for all variants, so a faster variant's
    // batch lasts less than batchSeconds.
    const int batch = CalibrateBatch(o.batchSeconds, v[0].draw);
    // The text has 43 characters, so a batch of 20 calls counts as 860.
    const double chars = static_cast<double>(batch) * text.size();
    for (int r = 0; r < o.reps; ++r)
        for (size_t k = 0; k < variants; ++k) {
            // Rotates the starting variant: with four, repetition 0 runs 0, 1, 2, 3 and repetition
            // 1 runs 1, 2, 3, 0. No variant always follows the same pause or always goes first,
            // yet each still runs once per repetition.
            Variant& x = v[(k + r) % variants];
            x.perChar.push_back(TimeBatch(batch, x.draw) / chars);
        }
    canvas.Clear();

    res.lib = v[0].Median();
    res.libSpread = v[0].Spread();
    res.floor = v[1].Median();
    res.floorSpread = v[1].Spread();
    res.naive = v[2].Median();
    res.com = v[3].Median();
    res.floorBare = c.wantRegion ? 0.0 : v[4].Median();
    res.libFloor = PairedRatio(v[0], v[1]);
    res.libNaive = PairedRatio(v[0], v[2]);
    res.comFlat = PairedRatio(v[3], v[0]);
    res.bareFloor = c.wantRegion ? 0.0 : PairedRatio(v[4], v[1]);
    return res;
}

void RunDrawing(const Options& o)
{
    BenchCanvas canvas(CanvasWidth, CanvasHeight, FontFace, FontPixels);
    if (!canvas.Ok()) {
        std::printf("cannot make the drawing surface\n");
        return;
    }
    PrintHeader(o, canvas);
    ComDrawer com(Text);
    if (!com.Ok()) {
        std::printf("GetServer failed: no COM figures\n");
        return;
    }
    // Installed after the canvas and the COM drawer are made, so the count covers the checks, the
    // timing and the own-work measurements that follow.
    SetErrorHandler(CountDllReport);

    std::printf("\nDrawing \"%s\" (%d characters): thousands of characters per second (k/s),\n", Text,
                static_cast<int>(std::strlen(Text)));
    std::printf("spread = half the interquartile range in %% of the median. Ratios are time ratios, each the\n"
                "median over the repetitions of the two variants' times in the same repetition.\n\n");
    std::printf("%-34s %8s %5s %8s %5s %9s %8s %9s %8s  %s\n", "case", "lib k/s", "+-%", "floor", "+-%", "lib/floor",
                "naive", "lib/naive", "COM/flat", "check");
    std::vector<CaseResult> results;
    for (const DrawCase& c : Cases()) {
        const CaseResult r = RunCase(c, o, canvas, com);
        results.push_back(r);
        // Seconds per character become thousands of characters per second through 1e-3 / t: 2
        // microseconds give 500 k/s.
        std::printf("%-34s %8.1f %5.1f %8.1f %5.1f %9.3f %8.1f %9.2f %8.3f  %s\n", Label(c).c_str(), 1e-3 / r.lib,
                    r.libSpread, 1e-3 / r.floor, r.floorSpread, r.libFloor, 1e-3 / r.naive, r.libNaive, r.comFlat,
                    r.check.c_str());
        std::fflush(stdout);
    }

    std::printf("\nA flat call builds the result region even when none is asked for; the outline's share of the\n"
                "floor in those cases (the floor without outline is what skipping it would leave):\n\n");
    // The share comes from the paired ratio: a bare floor taking 0.8 of the full floor's time
    // means an outline share of 20%.
    std::printf("%-34s %12s %14s %14s\n", "case", "floor k/s", "no outline k/s", "outline share");
    for (const CaseResult& r : results)
        if (!r.c.wantRegion)
            std::printf("%-34s %12.1f %14.1f %13.0f%%\n", Label(r.c).c_str(), 1e-3 / r.floor, 1e-3 / r.floorBare,
                        100.0 * (1.0 - r.bareFloor));

    std::printf("\nWhere a flat call spends time beyond the floor, in microseconds per call (%d characters):\n"
                "setup = engine built and set up (a curve: knots converted, sample table built);\n"
                "geometry = trace points, angles, offsets, rounding; table = handle-table counting of the fonts.\n\n",
                static_cast<int>(std::strlen(Text)));
    std::printf("%-34s %9s %9s %8s %8s %9s %8s %8s  %s\n", "case", "lib", "floor", "gap", "setup", "geometry", "table",
                "rest", "curve");
    for (const CaseResult& r : results) {
        if (!r.plan.ok)
            continue;
        const OwnWork w = MeasureOwnWork(r.c, r.plan, o.reps);
        const double n = static_cast<double>(std::strlen(Text));
        const double lib = r.lib * n * 1e6;
        const double floor = r.floor * n * 1e6;
        // For example, a floor of 100 microseconds and a ratio of 1.08 give a gap of 8.
        const double gap = floor * (r.libFloor - 1.0); // from the paired ratio: steadier than lib - floor
        // What the three separately measured parts leave unexplained: a gap of 8 with parts 1, 3
        // and 0.5 leaves 3.5. It can come out negative, since the parts are timed in another run
        // than the gap.
        const double rest = gap - (w.setupSec + w.geometrySec + w.tableSec) * 1e6;
        char curve[64] = "";
        if (w.samples > 0)
            std::snprintf(curve, sizeof curve, "%d samples, length %.0f", w.samples, w.length);
        std::printf("%-34s %9.1f %9.1f %8.1f %8.2f %9.2f %8.2f %8.1f  %s%s\n", Label(r.c).c_str(), lib, floor, gap,
                    w.setupSec * 1e6, w.geometrySec * 1e6, w.tableSec * 1e6, rest, curve,
                    w.reports ? "  (reports made!)" : "");
        std::fflush(stdout);
    }
    if (dllReports)
        std::printf("\nWarning: the library reported %d errors during the run.\n", dllReports);
}

} // namespace

int main(int argc, char** argv)
{
    const Options o = ParseOptions(argc, argv);
    // Comes before every group and is paired with CoUninitialize on both ways out; the ComDrawer
    // is local to RunDrawing, so it is gone before COM closes.
    CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
    // Leaves before the other groups, whatever their flags say, and takes no settings, so --reps
    // and --quick do not affect it.
    if (o.bigGlyphOnly) {
        RunBigGlyphBench();
        CoUninitialize();
        return 0;
    }
    if (o.draw)
        RunDrawing(o);
    if (o.geometry)
        RunGeometryBench(o.reps);
    if (o.unicode)
        RunUnicodeBench(o.reps, o.batchSeconds);
    if (o.layout)
        RunLayoutBench(o.reps, o.batchSeconds);
    if (o.unlucky)
        RunUnluckyBench();
    if (o.precision)
        RunPrecisionBench();
    CoUninitialize();
    return 0;
}
