// A layout's outline region. On a raster DC in plain device units it is the
// very pixels a drawing from outlines inks: the same mapped outlines through
// the same rasteriser, so that a caller who repaints or hit-tests the region
// meets every pixel the text changed, its smoothed edges included. Elsewhere
// (metafiles, printers, mapped DCs) nothing is drawn from coverage, and the
// region is the outlines flattened into polygons.
#include "layout/dc_mapping.h"
#include "layout/layout.h"
#include "layout/outline_draw.h"

#include "gdi/device_range.h"
#include "gdi/region_runs.h"
#include "gdi/region_union.h"
#include "geometry/area_raster.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

// A cluster whose ink box holds more pixels than this (a glyph over about
// 2000 pixels high) goes as polygons: its edge pixels are a tiny share of
// it, and rasterising its whole box for a region would cost far more than
// drawing its visible part.
constexpr double MostRasterPixels = 2048.0 * 2048.0;

// Pixel runs gathered before they are made a region (about 1 MB).
constexpr std::size_t MostRunsHeld = std::size_t(1) << 16;

// Appends the pixels of a width x rows block of levels (stride levels a
// row, its top left at (left, top)) at least at level least: one rectangle
// per run of a row, rows top down.
void AppendRuns(const uint8_t* levels, int stride, int width, int rows, LONG left, LONG top, uint8_t least,
                std::vector<RECT>* runs)
{
    for (int y = 0; y < rows; ++y) {
        const uint8_t* row = levels + static_cast<std::size_t>(y) * static_cast<std::size_t>(stride);
        for (int x = 0; x < width;) {
            if (row[x] < least) {
                ++x;
                continue;
            }
            const int start = x;
            while (x < width && row[x] >= least)
                ++x;
            runs->push_back(RECT{left + start, top + y, left + x, top + y + 1});
        }
    }
}

} // namespace

HRGN sLayout::OutlineRegion(HDC dc, double dx, double dy, std::size_t first, std::size_t end) const
{
    const DeviceRange range(dc);
    // Plain device units differ from logical ones by a whole offset.
    POINT origin = {0, 0};
    const bool pixels = CompositesCoverage(dc) && LPtoDP(dc, &origin, 1);
    const uint8_t least = LeastInkLevel();
    sInkScratch scratch;
    sAreaRaster& raster = scratch.raster;
    std::vector<RECT> runs;
    std::vector<double> xy;
    std::vector<int> counts;
    std::vector<POINT> points;
    // The pixels of clusters drawn from coverage gather as runs, made one
    // region at the end; each cluster of polygons is a region of its own,
    // united pairwise (regions of many overlapping polygons grow costly).
    sRegionUnion all;
    const double reach = DeviceRange::Limit - 1.0;
    auto inRange = [&](double x0, double y0, double x1, double y1) {
        return std::fabs(x0 + origin.x) < reach && std::fabs(y0 + origin.y) < reach &&
               std::fabs(x1 + origin.x) < reach && std::fabs(y1 + origin.y) < reach;
    };
    // Gathered runs become a region of their own now and then, so that a
    // layout of many clusters holds a bounded number at once.
    auto flushRuns = [&] {
        if (runs.empty())
            return true;
        const HRGN inked = RegionFromRuns(&runs);
        runs.clear();
        return inked && all.Add(inked);
    };
    for (std::size_t i = first; i < end && i < clusters_.size(); ++i) {
        const sLayoutCluster& c = clusters_[i];
        if (!c.placed)
            continue;
        if (runs.size() >= MostRunsHeld && !flushRuns())
            return nullptr; // GDI refused
        POINT whole;
        if (const std::shared_ptr<const sClusterInk> kept = pixels ? ClusterInk(c, dx, dy, scratch, &whole) : nullptr) {
            // The pixels its drawing inks, from the same coverage.
            const double x0 = static_cast<double>(whole.x) + kept->left, y0 = static_cast<double>(whole.y) + kept->top;
            if (kept->width > 0 && inRange(x0, y0, x0 + kept->width, y0 + kept->height))
                AppendRuns(kept->levels.data(), kept->width, kept->width, kept->height, whole.x + kept->left + origin.x,
                           whole.y + kept->top + origin.y, least, &runs);
            continue;
        }
        sBoxF ink;
        if (!InkBox(c, dx, dy, &ink))
            continue;
        const double left = std::floor(ink.left), top = std::floor(ink.top);
        const double width = std::ceil(ink.right) - left, height = std::ceil(ink.bottom) - top;
        if (pixels && width * height <= MostRasterPixels && inRange(left, top, left + width, top + height)) {
            raster.Reset(static_cast<int>(left), static_cast<int>(top), static_cast<int>(width),
                         static_cast<int>(height));
            AddOutlines(raster, c, dx, dy);
            raster.Sweep([&](int bandTop, int rows, const uint8_t* coverage) {
                AppendRuns(coverage, raster.Width(), raster.Width(), rows, raster.Left() + origin.x, bandTop + origin.y,
                           least, &runs);
            });
            continue;
        }
        xy.clear();
        counts.clear();
        ForEachGlyph(c, dx, dy, [&](const sGlyphOutline& o, const sGlyphMap& map) {
            // Every glyph's ink wound one way, so that overlapping glyphs unite.
            FlattenOutline(o, map, 0.25, !o.clockwise, &xy, &counts);
        });
        if (counts.empty())
            continue;
        points.resize(xy.size() / 2);
        for (std::size_t k = 0; k < points.size(); ++k) {
            double x, y;
            range.ToDevice(xy[2 * k], xy[2 * k + 1], &x, &y);
            // Held within the safe device range: nothing beyond it reaches GDI.
            // A polygon region holds the pixels whose top left corner it holds:
            // moved by half a pixel, it holds those whose centre it holds.
            x = std::clamp(x - 0.5, -DeviceRange::Limit, DeviceRange::Limit);
            y = std::clamp(y - 0.5, -DeviceRange::Limit, DeviceRange::Limit);
            points[k] = POINT{static_cast<LONG>(std::lround(x)), static_cast<LONG>(std::lround(y))};
        }
        const HRGN region =
            CreatePolyPolygonRgn(points.data(), counts.data(), static_cast<int>(counts.size()), WINDING);
        if (!region || !all.Add(region))
            return nullptr;
    }
    if (!flushRuns())
        return nullptr; // GDI refused
    return all.Take();  // empty when no cluster has ink
}
