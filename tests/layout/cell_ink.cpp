/*
 * Measures drawn text against its layout, pixel by pixel, where a pixel counts as ink unless it is
 * exactly white. CellOverhang turns glyph metrics into a margin, which InkOutsideCells takes as
 * grow when it tests ink against the cells. InkApart needs no layout, as it compares two canvases
 * directly.
 */
#include "cell_ink.h"

#include "support/gdi_slots.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

double CellOverhang(HDC dc, const LOGFONTW& font, const sLayout& layout)
{
    double grow = 2.0;
    ScopedFontW selected(dc, font);
    TEXTMETRICW m;
    GetTextMetricsW(dc, &m);
    for (WORD g : layout.Glyphs()) {
        GLYPHMETRICS gm;
        const MAT2 identity = {{0, 1}, {0, 0}, {0, 0}, {0, 1}};
        // A glyph whose metrics can't be had is skipped, so it adds nothing to the margin.
        if (GetGlyphOutlineW(dc, g, GGO_METRICS | GGO_GLYPH_INDEX, &gm, 0, nullptr, &identity) == GDI_ERROR)
            continue;
        // Left, right, top and bottom overhang in turn: an origin.x of -3 gives 3 + 2 = 5. The
        // LONG casts keep the unsigned box sizes from turning negative differences into huge
        // values.
        grow = std::max(
            {grow, -static_cast<double>(gm.gmptGlyphOrigin.x) + 2.0,
             static_cast<double>(gm.gmptGlyphOrigin.x + static_cast<LONG>(gm.gmBlackBoxX) - gm.gmCellIncX) + 2.0,
             static_cast<double>(gm.gmptGlyphOrigin.y - m.tmAscent) + 2.0,
             static_cast<double>(static_cast<LONG>(gm.gmBlackBoxY) - gm.gmptGlyphOrigin.y - m.tmDescent) + 2.0});
    }
    return grow;
}

int InkOutsideCells(const DibCanvas& canvas, const sLayout& layout, double grow, double alongScale, int* ink)
{
    int stray = 0;
    *ink = 0;
    const double growAlong = grow * alongScale;
    for (int y = 0; y < canvas.height(); ++y) {
        for (int x = 0; x < canvas.width(); ++x) {
            if (canvas.Pixel(x, y) == RGB(255, 255, 255))
                continue;
            ++*ink;
            bool inside = false;
            for (std::size_t i = 0; i < layout.ClusterCount() && !inside; ++i) {
                const sLayoutCluster& k = layout.Cluster(i);
                // The pixel in the cluster's frame: along its baseline and up from it.
                const double px = x + 0.5 - k.x, py = y + 0.5 - k.y;
                // Angles turn counterclockwise while y runs down: at 90 degrees, a pixel 10 above
                // the origin has along = 10 and up = 0.
                const double along = px * std::cos(k.angle) - py * std::sin(k.angle);
                const double up = -px * std::sin(k.angle) - py * std::cos(k.angle);
                const sLayoutCell cell = layout.Cell(i);
                // Distances from the origin to the corners don't change with the cell's rotation.
                const double ascent = std::hypot(cell.corner[0].x - k.x, cell.corner[0].y - k.y);
                const double descent = std::hypot(cell.corner[3].x - k.x, cell.corner[3].y - k.y);
                inside = along >= -growAlong && along <= k.advance + growAlong && up <= ascent + grow &&
                         up >= -descent - grow;
            }
            stray += !inside;
        }
    }
    return stray;
}

int InkApart(const DibCanvas& a, const DibCanvas& b)
{
    // Neighbours beyond the canvas edge count as blank.
    auto inked = [](const DibCanvas& c, int x, int y) {
        return x >= 0 && y >= 0 && x < c.width() && y < c.height() && c.Pixel(x, y) != RGB(255, 255, 255);
    };
    auto strays = [&](const DibCanvas& from, const DibCanvas& to, int* ink) {
        int stray = 0;
        *ink = 0;
        for (int y = 0; y < from.height(); ++y) {
            for (int x = 0; x < from.width(); ++x) {
                if (!inked(from, x, y))
                    continue;
                ++*ink;
                bool found = false;
                for (int v = -1; v <= 1 && !found; ++v)
                    for (int u = -1; u <= 1 && !found; ++u)
                        found = inked(to, x + u, y + v);
                stray += !found;
            }
        }
        return stray;
    };
    int inkA = 0, inkB = 0;
    // Both directions are needed, as ink found only in b is no stray of a.
    const int stray = strays(a, b, &inkA) + strays(b, a, &inkB);
    // Amounts of 100 and 91 pass (90 <= 100), while 100 and 89 fail and add 11. Two blank canvases
    // give 0.
    const bool amounts = std::abs(inkA - inkB) * 10 <= std::max(inkA, inkB);
    return stray + (amounts ? 0 : std::max(1, std::abs(inkA - inkB)));
}
