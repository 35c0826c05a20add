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
        const double du = first.du * shaped.Scale, dv = first.dv * shaped.Scale; // a positive dv is up
        anchor.x = c.x + du * ax + dv * ux;
        anchor.y = c.y + du * ay + dv * uy;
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
    // Each glyph's place along and up the turned baseline from the run's
    // start, in logical units; each delta steps between rounded places, so
    // rounding never adds up along the run.
    const double unit = shaped.Scale;
    auto placeOf = [&](double clusterStart, double pen, std::size_t i, double* along, double* up) {
        *along = clusterStart + pen + shaped.Offsets[i].du * unit;
        *up = shaped.Offsets[i].dv * unit;
    };
    INT* out = deltas;
    double clusterStart = 0.0;
    double along0 = 0.0, up0 = 0.0;
    placeOf(0.0, 0.0, begin, &along0, &up0);
    int previousAlong = 0, previousUp = 0;
    for (std::size_t k = first; k <= last; ++k) {
        const sLayoutCluster& c = clusters[k];
        double pen = 0.0; // inside the cluster
        for (int32_t g = c.glyphStart; g < c.glyphEnd; ++g) {
            const std::size_t i = static_cast<std::size_t>(g);
            pen += shaped.Advances[i] * unit;
            double along = 0.0, up = 0.0;
            if (g + 1 < c.glyphEnd) {
                placeOf(clusterStart, pen, i + 1, &along, &up);
            } else if (k < last) {
                // On to the next cluster's first glyph.
                placeOf(clusterStart + c.advance + gaps[k], 0.0, static_cast<std::size_t>(clusters[k + 1].glyphStart),
                        &along, &up);
            } else {
                along = along0 + previousAlong;
                up = up0 + previousUp;
            }
            const int nextAlong = RoundToInt(along - along0), nextUp = RoundToInt(up - up0);
            // ETO_PDY deltas turn with the font; a positive dy is up.
            // In 64 bits, clamped where a delta goes to GDI: the places
            // saturate, so a huge spacing moves the next glyph as far as GDI
            // goes, never back past this one.
            *out++ = ClampToInt(int64_t{nextAlong} - previousAlong);
            *out++ = ClampToInt(int64_t{nextUp} - previousUp);
            previousAlong = nextAlong;
            previousUp = nextUp;
        }
        if (k < last)
            clusterStart += c.advance + gaps[k];
    }
    return ExtTextOutW(dc, x, y, ETO_GLYPH_INDEX | ETO_PDY, nullptr, reinterpret_cast<LPCWSTR>(&shaped.Glyphs[begin]),
                       static_cast<UINT>(end - begin), deltas) != 0;
}
