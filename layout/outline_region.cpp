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
#include "gdi/region_union.h"
#include "geometry/area_raster.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

namespace {

// A cluster whose ink box holds more pixels than this (a glyph over about
// 2000 pixels high) goes as polygons: its edge pixels are a tiny share of
// it, and rasterising its whole box for a region would cost far more than
// drawing its visible part.
constexpr double MostRasterPixels = 2048.0 * 2048.0;

// The pixels of raster's window at least at level least, moved by (ox, oy),
// as a region: one rectangle per run of a row, rows top down (the banded
// order regions keep). Null when there are none.
HRGN CoverageRegion(sAreaRaster& raster, uint8_t least, LONG ox, LONG oy, std::vector<RECT>* runs)
{
    runs->clear();
    const int width = raster.Width();
    const LONG left = raster.Left() + ox;
    raster.Sweep([&](int top, int rows, const uint8_t* coverage) {
        for (int y = 0; y < rows; ++y) {
            const uint8_t* row = coverage + static_cast<std::size_t>(y) * static_cast<std::size_t>(width);
            const LONG rowTop = top + y + oy;
            for (int x = 0; x < width;) {
                if (row[x] < least) {
                    ++x;
                    continue;
                }
                const int start = x;
                while (x < width && row[x] >= least)
                    ++x;
                runs->push_back(RECT{left + start, rowTop, left + x, rowTop + 1});
            }
        }
    });
    if (runs->empty())
        return nullptr;
    RECT bounds = runs->front();
    for (const RECT& r : *runs) {
        bounds.left = std::min(bounds.left, r.left);
        bounds.right = std::max(bounds.right, r.right);
    }
    bounds.bottom = runs->back().bottom;
    const std::size_t bytes = runs->size() * sizeof(RECT);
    std::vector<BYTE> data(sizeof(RGNDATAHEADER) + bytes);
    RGNDATAHEADER header = {};
    header.dwSize = sizeof header;
    header.iType = RDH_RECTANGLES;
    header.nCount = static_cast<DWORD>(runs->size());
    header.nRgnSize = static_cast<DWORD>(bytes);
    header.rcBound = bounds;
    std::memcpy(data.data(), &header, sizeof header);
    std::memcpy(data.data() + sizeof header, runs->data(), bytes);
    return ExtCreateRegion(nullptr, static_cast<DWORD>(data.size()), reinterpret_cast<const RGNDATA*>(data.data()));
}

} // namespace

HRGN sLayout::OutlineRegion(HDC dc, double dx, double dy, std::size_t first, std::size_t end) const
{
    const DeviceRange range(dc);
    // Plain device units differ from logical ones by a whole offset.
    POINT origin = {0, 0};
    const bool pixels = CompositesCoverage(dc) && LPtoDP(dc, &origin, 1);
    const uint8_t least = LeastInkLevel();
    sAreaRaster raster;
    std::vector<RECT> runs;
    std::vector<double> xy;
    std::vector<int> counts;
    std::vector<POINT> points;
    // Each cluster a region of its own, united pairwise: regions of many
    // overlapping polygons grow costly.
    sRegionUnion all;
    for (std::size_t i = first; i < end && i < clusters_.size(); ++i) {
        const sLayoutCluster& c = clusters_[i];
        sBoxF ink;
        if (!c.placed || !InkBox(c, dx, dy, &ink))
            continue;
        const double left = std::floor(ink.left), top = std::floor(ink.top);
        const double width = std::ceil(ink.right) - left, height = std::ceil(ink.bottom) - top;
        const double reach = DeviceRange::Limit - 1.0;
        HRGN region = nullptr;
        if (pixels && width * height <= MostRasterPixels && std::fabs(left + origin.x) < reach &&
            std::fabs(top + origin.y) < reach && std::fabs(left + width + origin.x) < reach &&
            std::fabs(top + height + origin.y) < reach) {
            raster.Reset(static_cast<int>(left), static_cast<int>(top), static_cast<int>(width),
                         static_cast<int>(height));
            AddOutlines(raster, c, dx, dy);
            region = CoverageRegion(raster, least, origin.x, origin.y, &runs);
            if (!region && !runs.empty())
                return nullptr; // GDI refused
        } else {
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
            region = CreatePolyPolygonRgn(points.data(), counts.data(), static_cast<int>(counts.size()), WINDING);
            if (!region)
                return nullptr;
        }
        if (!region)
            continue; // no pixel inked
        if (!all.Add(region))
            return nullptr;
    }
    return all.Take(); // empty when no cluster has ink
}
