#include "layout/glyph_draw.h"

#include "geometry/round.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstddef>
#include <cstdint>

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
    anchor.tenths = TurnedTenths(c.angle);
    return anchor;
}

namespace {

int ClampToInt(int64_t v)
{
    return static_cast<int>(std::clamp<int64_t>(v, INT_MIN, INT_MAX));
}

// Towards zero, as a cast would, saturating beyond int (NaN: 0).
int TruncateToInt(double v)
{
    return v >= INT_MAX ? INT_MAX : v <= INT_MIN ? INT_MIN : v == v ? static_cast<int>(v) : 0;
}

} // namespace

int TurnedTenths(double angle)
{
    const int tenths = RoundToInt(angle * (1800.0 / 3.14159265358979323846)) % 3600;
    return tenths < 0 ? tenths + 3600 : tenths;
}

bool PutGlyphRun(HDC dc, TurnedFont& font, const sShapedText& shaped, const std::vector<sLayoutCluster>& clusters,
                 const double* gaps, std::size_t first, std::size_t last, int tenths, int x, int y)
{
    const std::size_t begin = static_cast<std::size_t>(clusters[first].glyphStart);
    const std::size_t end = static_cast<std::size_t>(clusters[last].glyphEnd);
    if (end <= begin)
        return true;
    if (!font.Select(clusters[first].font, tenths))
        return false;
    // Runs are short; a long one (a line of text, a run of marks) takes the heap.
    constexpr std::size_t LocalGlyphs = 32;
    INT local[2 * LocalGlyphs];
    std::vector<INT> heap;
    INT* deltas = local;
    if (end - begin > LocalGlyphs) {
        heap.resize(2 * (end - begin));
        deltas = heap.data();
    }
    INT* out = deltas;
    for (std::size_t k = first; k <= last; ++k) {
        const sLayoutCluster& c = clusters[k];
        // In 64 bits, clamped where a delta goes to GDI: a huge spacing moves
        // the next glyph as far as GDI goes, never back past this one.
        int64_t pen = 0; // inside the cluster
        for (int32_t g = c.glyphStart; g < c.glyphEnd; ++g) {
            const std::size_t i = static_cast<std::size_t>(g);
            const GOFFSET here = shaped.Offsets[i];
            int64_t advance = shaped.Advances[i];
            GOFFSET next = here;
            if (g + 1 < c.glyphEnd) {
                next = shaped.Offsets[i + 1];
            } else if (k < last) {
                // On to the next cluster's first glyph.
                next = shaped.Offsets[static_cast<std::size_t>(clusters[k + 1].glyphStart)];
                advance = TruncateToInt(c.advance) - pen + RoundToInt(gaps[k]);
            } else {
                advance = 0;
            }
            pen += shaped.Advances[i];
            // ETO_PDY deltas turn with the font; a positive dy is up.
            *out++ = ClampToInt(advance + next.du - here.du);
            *out++ = ClampToInt(int64_t{next.dv} - here.dv);
        }
    }
    return ExtTextOutW(dc, x, y, ETO_GLYPH_INDEX | ETO_PDY, nullptr, reinterpret_cast<LPCWSTR>(&shaped.Glyphs[begin]),
                       static_cast<UINT>(end - begin), deltas) != 0;
}
