// Work a caller cannot bound by the size of its input alone: the bend
// limit's search for an anchor on a zigzag of 400 corners, and the regions
// of layouts of many clusters round a circle. Each search is timed once (the
// slowest take seconds), each region three times; printed with the result.
#include "bench/unlucky_bench.h"

#include "bench/canvas.h"
#include "bench/timing.h"
#include "geometry/path.h"
#include "geometry/path_measure.h"
#include "layout/layout.h"

#include <algorithm>
#include <cstdio>
#include <memory>
#include <string>

namespace {

// Repeats a sentence of 45 characters until the text is long enough, then cuts it to exactly
// length: for 1000, 23 copies make 1035 characters and the last 35 go.
std::wstring Text(std::size_t length)
{
    std::wstring text;
    while (text.size() < length)
        text += L"The quick brown fox jumps over the lazy dog. ";
    text.resize(length);
    return text;
}

const char* Name(eLayoutResult r)
{
    switch (r) {
    case eLayoutResult::Ok: return "laid";
    case eLayoutResult::BendLimit: return "bend limit";
    default: return "other";
    }
}

void BendSearch(HDC dc)
{
    // 400 corners of about 166 degrees, 4 units apart, across the whole path.
    sPath zigzag;
    zigzag.MoveTo(0, 400);
    // Odd k put a corner at y 396 and even k at 400: k = 1 gives (2, 396), and k = 400 ends the
    // path at (800, 400).
    for (int k = 1; k <= 400; ++k)
        zigzag.LineTo(k * 2.0, k % 2 ? 396 : 400);
    sPathMeasure path;
    if (!path.Measure(zigzag))
        return;
    std::printf("  bend limit 1 degree, range over the whole zigzag of 400 corners:\n");
    std::printf("  %-40s %12s %12s\n", "", "seconds", "result");
    for (const std::size_t length : {std::size_t(1000), std::size_t(100000)}) {
        for (const double offset : {0.0, 5.0}) {
            const std::wstring text = Text(length);
            sLayoutOptions o;
            o.bendLimitDeg = 1.0;
            o.offset = offset;
            o.rangeStart = 0.0;
            o.rangeEnd = path.Length();
            std::unique_ptr<sLayout> layout;
            eLayoutResult r = eLayoutResult::Ok;
            // Only the Create call is inside the timed lambda; the text is built before it, and
            // the layout is freed after the row is printed. The result comes out through r, so a
            // refused layout is still a valid row.
            const double seconds = TimeBatch(
                1, [&] { r = sLayout::Create(dc, path, text.c_str(), static_cast<int32_t>(length), o, &layout); });
            char name[64];
            std::snprintf(name, sizeof name, "%zu characters, offset %g", length, offset);
            std::printf("  %-40s %12.3f %12s\n", name, seconds, Name(r));
        }
    }
}

void Regions(HDC dc)
{
    sPath circle;
    // Two half circles, since one arc ending where it starts would not fix a circle. Both ends lie
    // 100 from the centre (512, 400), the middle of the canvas's width.
    circle.MoveTo(612, 400);
    circle.ArcTo(100, 100, 0, false, true, 412, 400);
    circle.ArcTo(100, 100, 0, false, true, 612, 400);
    circle.Close();
    sPathMeasure path;
    if (!path.Measure(circle))
        return;
    // Each region made three times, the median printed: single runs of a
    // loaded machine scatter by half.
    constexpr int RegionRuns = 3;
    std::printf("\n  regions of layouts round a circle of radius 100, every cluster placed (median of %d):\n",
                RegionRuns);
    std::printf("  %-12s %10s %10s %10s %10s\n", "clusters", "cells s", "rects", "outlines s", "rects");
    for (const std::size_t length :
         {std::size_t(2000), std::size_t(8000), std::size_t(16000), std::size_t(32000), std::size_t(100000)}) {
        const std::wstring text = Text(length);
        std::unique_ptr<sLayout> layout;
        // A layout that fails ends the whole table, so the longer texts after it are not tried.
        if (sLayout::Create(dc, path, text.c_str(), static_cast<int32_t>(length), sLayoutOptions(), &layout) !=
            eLayoutResult::Ok)
            return;
        double seconds[2] = {};
        char rects[2][16] = {};
        // The flag doubles as the index into seconds and rects: false fills column 0 (cells), true
        // column 1 (outlines).
        for (const bool outlines : {false, true}) {
            double times[RegionRuns] = {};
            for (double& t : times) {
                HRGN region = nullptr;
                eLayoutResult r = eLayoutResult::Ok;
                t = TimeBatch(1, [&] { r = layout->Region(dc, 0, 0, outlines, &region); });
                if (r != eLayoutResult::Ok) {
                    std::snprintf(rects[outlines], sizeof rects[outlines], "failed");
                    break;
                }
                // With no buffer GetRegionData answers the bytes it would need: a header of 32 and
                // 16 for each rectangle. A region of 3 rectangles gives 80, and (80 - 32) / 16 =
                // 3.
                const DWORD bytes = GetRegionData(region, 0, nullptr);
                std::snprintf(rects[outlines], sizeof rects[outlines], "%lu",
                              static_cast<unsigned long>((bytes - sizeof(RGNDATAHEADER)) / sizeof(RECT)));
                // The region is the caller's to delete; kept, each run would use up another GDI
                // handle.
                DeleteObject(region);
            }
            // Sorted, the middle entry is the median: runs of 0.31, 0.20 and 0.22 seconds give
            // 0.22, so one slow run does not count.
            std::sort(times, times + RegionRuns);
            seconds[outlines] = times[RegionRuns / 2];
        }
        std::printf("  %-12zu %10.3f %10s %10.3f %10s\n", layout->ClusterCount(), seconds[0], rects[0], seconds[1],
                    rects[1]);
        // Rows take longer as the texts grow, so each is flushed to show at once, even when the
        // output is redirected.
        std::fflush(stdout);
    }
}

} // namespace

void RunUnluckyBench()
{
    std::printf("\n== Unlucky input: the bend limit's search and large regions ==\n");
    BenchCanvas canvas(1024, 768, "Arial", 20);
    BendSearch(canvas.dc());
    Regions(canvas.dc());
}
