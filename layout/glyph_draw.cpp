#include "layout/glyph_draw.h"

#include "geometry/round.h"

#include <cmath>
#include <cstddef>

sGlyphAnchor GlyphAnchor(const sShapedText& shaped, const sLayoutCluster& c)
{
    const double ax = std::cos(c.angle), ay = -std::sin(c.angle);
    const double ux = ay, uy = -ax;
    sGlyphAnchor anchor;
    if (c.glyphStart < c.glyphEnd) {
        const GOFFSET first = shaped.Offsets[static_cast<std::size_t>(c.glyphStart)];
        anchor.x = c.x + first.du * ax + first.dv * ux; // a positive dv is up
        anchor.y = c.y + first.du * ay + first.dv * uy;
    } else {
        anchor.x = c.x;
        anchor.y = c.y;
    }
    int tenths = RoundToInt(c.angle * (1800.0 / 3.14159265358979323846)) % 3600;
    anchor.tenths = tenths < 0 ? tenths + 3600 : tenths;
    return anchor;
}

bool PutClusterGlyphs(HDC dc, TurnedFont& font, const sShapedText& shaped, const sLayoutCluster& c, int tenths, int x,
                      int y)
{
    const int count = c.glyphEnd - c.glyphStart;
    if (count <= 0)
        return true;
    if (!font.Select(c.font, tenths))
        return false;
    // Clusters hold a handful of glyphs; a long one (a run of marks) takes the heap.
    INT local[2 * 16];
    std::vector<INT> heap;
    INT* deltas = local;
    if (count > 16) {
        heap.resize(2 * static_cast<std::size_t>(count));
        deltas = heap.data();
    }
    for (int i = 0; i < count; ++i) {
        const std::size_t g = static_cast<std::size_t>(c.glyphStart + i);
        const GOFFSET here = shaped.Offsets[g];
        const GOFFSET next = i + 1 < count ? shaped.Offsets[g + 1] : here;
        // ETO_PDY deltas turn with the font; a positive dy is up.
        deltas[2 * i] = i + 1 < count ? shaped.Advances[g] + next.du - here.du : 0;
        deltas[2 * i + 1] = next.dv - here.dv;
    }
    return ExtTextOutW(dc, x, y, ETO_GLYPH_INDEX | ETO_PDY, nullptr,
                       reinterpret_cast<LPCWSTR>(&shaped.Glyphs[static_cast<std::size_t>(c.glyphStart)]),
                       static_cast<UINT>(count), deltas) != 0;
}
