// A layout's halo: every point within a width of its glyphs' ink, in one
// colour, made from the glyph outlines the text is drawn from. On raster DCs
// in device units the ink is filled with exact area coverage and each
// flattened outline edge adds the disc-swept band around it, its coverage
// from the exact distance of each pixel centre to the edge; elsewhere GDI
// strokes and fills the glyphs' own path with a round pen.
#include "layout/coverage_blend.h"
#include "layout/dc_mapping.h"
#include "layout/layout.h"

#include "gdi/plain_owners.h"
#include "gdi/saved_dc.h"
#include "geometry/area_raster.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <new>
#include <vector>

namespace {

// An outline edge from a to b, with what every row and pixel asks of it.
struct sEdge {
    double ax, ay, bx, by;
    double ux = 0.0, uy = 0.0, length = 0.0; // unit direction, length
    double top = 0.0, bottom = 0.0;          // its rows' extent
    sEdge(double x0, double y0, double x1, double y1) : ax(x0), ay(y0), bx(x1), by(y1)
    {
        length = std::sqrt((bx - ax) * (bx - ax) + (by - ay) * (by - ay));
        if (length > 0.0) {
            ux = (bx - ax) / length;
            uy = (by - ay) / length;
        }
        top = std::min(ay, by);
        bottom = std::max(ay, by);
    }
};

// An interval of x along a row; empty while lo > hi.
struct sSpan {
    double lo = std::numeric_limits<double>::infinity(), hi = -std::numeric_limits<double>::infinity();
    bool Empty() const { return lo > hi; }
    void Add(double from, double to)
    {
        lo = std::min(lo, from);
        hi = std::max(hi, to);
    }
};

// The x intervals of the row y where points lie within outer, and within
// inner (when above 0), of edge e and the disc round its start: each is one
// interval, of the disc and the band beside the edge. The disc round its end
// is the next edge's: every contour is closed.
void RowSpans(const sEdge& e, double outer, double inner, double y, sSpan* out, sSpan* in)
{
    const double da = y - e.ay;
    auto discs = [&](double r, sSpan* span) {
        const double h = r * r - da * da;
        if (h >= 0.0) {
            const double q = std::sqrt(h);
            span->Add(e.ax - q, e.ax + q);
        }
    };
    discs(outer, out);
    if (inner > 0.0)
        discs(inner, in);
    if (!(e.length > 0.0))
        return;
    // Beside the edge: 0 <= along <= length, the same for both radii, and
    // |across| <= r; both are linear in x along the row.
    double from = -std::numeric_limits<double>::infinity(), to = -from;
    if (e.ux != 0.0) {
        const double x0 = e.ax - da * e.uy / e.ux, x1 = e.ax + (e.length - da * e.uy) / e.ux;
        from = std::min(x0, x1);
        to = std::max(x0, x1);
    } else if (da * e.uy < 0.0 || da * e.uy > e.length) {
        return;
    }
    const double c = da * e.ux; // across = c - (x - ax) uy
    auto band = [&](double r, sSpan* span) {
        double f = from, t = to;
        if (e.uy != 0.0) {
            const double x0 = e.ax + (c - r) / e.uy, x1 = e.ax + (c + r) / e.uy;
            f = std::max(f, std::min(x0, x1));
            t = std::min(t, std::max(x0, x1));
        } else if (c < -r || c > r) {
            return;
        }
        if (f <= t)
            span->Add(f, t);
    };
    band(outer, out);
    if (inner > 0.0)
        band(inner, in);
}

double Distance(const sEdge& e, double x, double y)
{
    const double along = std::clamp((x - e.ax) * e.ux + (y - e.ay) * e.uy, 0.0, e.length);
    const double px = x - (e.ax + along * e.ux), py = y - (e.ay + along * e.uy);
    return std::sqrt(px * px + py * py);
}

// Raises the coverage of band rows [top, top + rows) of columns [left, left +
// width) to that of the capsule of radius w round e: a pixel whose centre
// lies d from the edge is covered by min(1, max(0, w + 1/2 - d)), so pixels
// wholly inside are filled at once and only those on its rim are measured.
void AddCapsule(const sEdge& e, double w, int left, int width, int top, int rows, uint8_t* band)
{
    const double outer = w + 0.5, inner = w - 0.5;
    // Held within the band (and so in int range) before they become ints.
    const double minY = top - 1.0, maxY = top + rows + 1.0, minX = left - 1.0, maxX = left + width + 1.0;
    const int first = static_cast<int>(std::ceil(std::clamp(e.top - outer - 0.5, minY, maxY)));
    const int last = static_cast<int>(std::floor(std::clamp(e.bottom + outer - 0.5, minY, maxY)));
    for (int y = std::max(first, top); y <= std::min(last, top + rows - 1); ++y) {
        const double cy = y + 0.5;
        sSpan span, full;
        RowSpans(e, outer, inner, cy, &span, &full);
        if (span.Empty())
            continue;
        const int c0 = std::max(left, static_cast<int>(std::ceil(std::clamp(span.lo, minX, maxX) - 0.5)));
        const int c1 = std::min(left + width - 1, static_cast<int>(std::floor(std::clamp(span.hi, minX, maxX) - 0.5)));
        if (c0 > c1)
            continue;
        int f0 = c1 + 1, f1 = c1;
        if (!full.Empty()) {
            f0 = std::max(c0, static_cast<int>(std::ceil(std::clamp(full.lo, minX, maxX) - 0.5)));
            f1 = std::min(c1, static_cast<int>(std::floor(std::clamp(full.hi, minX, maxX) - 0.5)));
            if (f0 > f1) {
                f0 = c1 + 1;
                f1 = c1;
            }
        }
        uint8_t* row = band + static_cast<std::size_t>(y - top) * static_cast<std::size_t>(width) - left;
        auto rim = [&](int x) {
            if (row[x] == 255) // inside the ink, or another edge's band
                return;
            const double c = outer - Distance(e, x + 0.5, cy);
            if (c > 0.0) {
                const uint8_t level = c >= 1.0 ? 255 : static_cast<uint8_t>(c * 255.0 + 0.5);
                row[x] = std::max(row[x], level);
            }
        };
        for (int x = c0; x < f0; ++x)
            rim(x);
        if (f1 >= f0)
            std::memset(row + f0, 255, static_cast<std::size_t>(f1 - f0 + 1));
        for (int x = std::max(f0, f1 + 1); x <= c1; ++x)
            rim(x);
    }
}

} // namespace

eLayoutResult sLayout::DrawHalo(HDC dc, double dx, double dy, double width, COLORREF color) const
{
    if (!std::isfinite(dx) || !std::isfinite(dy) || !(width > 0.0 && width <= MaxHaloWidth))
        return eLayoutResult::InvalidArg;
    const eLayoutResult fit = CheckDc(dc);
    if (fit != eLayoutResult::Ok)
        return fit;
    if (color == CLR_INVALID)
        color = GetBkColor(dc);
    try {
        if (CompositesCoverage(dc) && ReadOutlines())
            return HaloFromOutlines(dc, dx, dy, width, color) ? eLayoutResult::Ok : eLayoutResult::PlatformFailed;
        return HaloThroughGdi(dc, dx, dy, width, color) ? eLayoutResult::Ok : eLayoutResult::PlatformFailed;
    } catch (const std::bad_alloc&) {
        return eLayoutResult::NoMemory;
    }
}

bool sLayout::HaloFromOutlines(HDC dc, double dx, double dy, double w, COLORREF color) const
{
    RECT clip;
    const int kind = GetClipBox(dc, &clip);
    if (kind == ERROR)
        return false;
    if (kind == NULLREGION)
        return true;
    uint32_t pixel[256];
    CoverageColors(color, LeastInkLevel(), pixel);
    CoverageBlender blender(dc, clip, pixel);
    sAreaRaster raster;
    std::vector<double> xy;
    std::vector<int> counts;
    std::vector<sEdge> edges;
    std::vector<uint8_t> band;
    bool ok = true;
    // As the text, one cluster at a time, each in its window: its ink's box
    // grown by the halo, within the clip box.
    for (std::size_t i = 0; i < clusters_.size() && ok; ++i) {
        const sLayoutCluster& c = clusters_[i];
        sBoxF ink;
        if (!c.placed || !InkBox(c, dx, dy, &ink))
            continue;
        const double grow = w + 1.0;
        const double left = std::max(std::floor(ink.left - grow), static_cast<double>(clip.left));
        const double top = std::max(std::floor(ink.top - grow), static_cast<double>(clip.top));
        const double right = std::min(std::ceil(ink.right + grow), static_cast<double>(clip.right));
        const double bottom = std::min(std::ceil(ink.bottom + grow), static_cast<double>(clip.bottom));
        if (!(right > left && bottom > top))
            continue;
        const RECT win = {static_cast<LONG>(left), static_cast<LONG>(top), static_cast<LONG>(right),
                          static_cast<LONG>(bottom)};
        const int ww = win.right - win.left;
        raster.Reset(win.left, win.top, ww, win.bottom - win.top);
        xy.clear();
        counts.clear();
        ForEachGlyph(c, dx, dy, [&](const sGlyphOutline& o, const sGlyphMap& map) {
            AddOutline(raster, o, map);
            FlattenOutline(o, map, sAreaRaster::FlattenTolerance, false, &xy, &counts);
        });
        // Every edge of every closed polygon, its closing edge included.
        edges.clear();
        std::size_t at = 0;
        for (const int n : counts) {
            for (int k = 0; k < n; ++k) {
                const std::size_t p = at + 2 * static_cast<std::size_t>(k);
                const std::size_t q = at + 2 * static_cast<std::size_t>((k + 1) % n);
                edges.emplace_back(xy[p], xy[p + 1], xy[q], xy[q + 1]);
            }
            at += 2 * static_cast<std::size_t>(n);
        }
        raster.Sweep([&](int bandTop, int rows, const uint8_t* fill) {
            if (!ok)
                return;
            band.assign(fill, fill + static_cast<std::size_t>(rows) * static_cast<std::size_t>(ww));
            for (const sEdge& e : edges) {
                if (e.bottom + w + 1.0 >= bandTop && e.top - w - 1.0 <= bandTop + rows)
                    AddCapsule(e, w, win.left, ww, bandTop, rows, band.data());
            }
            RECT box;
            if (InkedBox(band.data(), ww, rows, 1, &box))
                ok = blender.Blend(
                    band.data() + static_cast<std::size_t>(box.top) * static_cast<std::size_t>(ww) + box.left, ww,
                    box.right - box.left, box.bottom - box.top, win.left + box.left, bandTop + box.top);
        });
    }
    return ok;
}

bool sLayout::HaloThroughGdi(HDC dc, double dx, double dy, double w, COLORREF color) const
{
    // The glyphs as GDI puts them out, into the DC's path, then widened by a
    // round pen twice the halo's width and filled: a metafile keeps vectors.
    // The owners come before the saved state, which unselects them first.
    const LOGBRUSH solid = {BS_SOLID, color, 0};
    const DWORD penWidth = static_cast<DWORD>(std::max(1.0, std::round(2.0 * w)));
    const gdi::TPenOwner pen(
        ExtCreatePen(PS_GEOMETRIC | PS_SOLID | PS_ENDCAP_ROUND | PS_JOIN_ROUND, penWidth, &solid, 0, nullptr));
    const gdi::TBrushOwner brush(CreateSolidBrush(color));
    if (!pen || !brush)
        return false;
    SavedDc saved(dc);
    if (!saved.Saved() || !SetPolyFillMode(dc, WINDING) || SetBkMode(dc, TRANSPARENT) == 0 || !BeginPath(dc))
        return false;
    if (!PutGlyphs(dc, dx, dy) || !EndPath(dc)) {
        AbortPath(dc);
        return false;
    }
    if (!SelectObject(dc, pen.get()) || !SelectObject(dc, brush.get()))
        return false;
    // A path with no figure (spaces only) has nothing to stroke: no halo.
    if (GetPath(dc, nullptr, nullptr, 0) == 0)
        return true;
    return StrokeAndFillPath(dc) != 0;
}
