// A layout drawn once and dropped (the Unicode drawing calls): from glyph
// outlines on raster DCs, elsewhere straight through GDI in as few calls as
// the clusters allow, each call outlined right after its pixels when an
// outline is wanted.
#include "layout/dc_mapping.h"
#include "layout/glyph_draw.h"
#include "layout/layout.h"

#include "gdi/dc_path.h"
#include "gdi/device_range.h"
#include "gdi/text_state.h"
#include "geometry/round.h"

#include <cmath>
#include <new>

eLayoutResult sLayout::DrawOnce(HDC dc, COLORREF color, bool straight, bool perCluster,
                                const std::function<bool(HRGN)>& outline) const
{
    try {
        if (CompositesCoverage(dc) && ReadOutlines())
            return DrawOnceFromOutlines(dc, color, perCluster, outline);
        const bool runs = straight && !perCluster;
        // Overlapping glyphs of one outline leave no holes.
        const ScopedTextState state(dc, TA_BASELINE | TA_LEFT | TA_NOUPDATECP, color, outline ? WINDING : 0);
        if (!state.Ok())
            return eLayoutResult::PlatformFailed;
        const DeviceRange range(dc);
        auto drawable = [&](std::size_t i) {
            const sLayoutCluster& c = clusters_[i];
            return c.placed && range.HoldsCell(c.advance, ascent_ + descent_) &&
                   range.Holds(c.x, c.y, c.advance + ascent_ + descent_);
        };
        // A run: drawable clusters of one font turned by one angle (the
        // caller says the clusters lie on a straight line), their gaps whole
        // units, so that the deltas of one call put each where it lies.
        auto joins = [&](std::size_t last) {
            const sLayoutCluster &a = clusters_[last], &b = clusters_[last + 1];
            return drawable(last + 1) && b.font == a.font && TurnedTenths(b.angle) == TurnedTenths(a.angle) &&
                   gaps_[last] == std::round(gaps_[last]);
        };
        TurnedFont font(dc, shaped_.Fonts);
        for (std::size_t k = 0; k < clusters_.size();) {
            if (!drawable(k)) {
                ++k;
                continue;
            }
            std::size_t last = k;
            while (runs && last + 1 < clusters_.size() && joins(last))
                ++last;
            const sGlyphAnchor anchor = GlyphAnchor(shaped_, clusters_[k]);
            const int x = RoundToInt(anchor.x), y = RoundToInt(anchor.y);
            if (!PutGlyphRun(dc, font, shaped_, clusters_, gaps_.data(), k, last, anchor.tenths, x, y))
                return eLayoutResult::PlatformFailed;
            if (outline) {
                if (!BeginPath(dc))
                    return eLayoutResult::PlatformFailed;
                if (!PutGlyphRun(dc, font, shaped_, clusters_, gaps_.data(), k, last, anchor.tenths, x, y) ||
                    !EndPath(dc)) {
                    AbortPath(dc);
                    return eLayoutResult::PlatformFailed;
                }
                HRGN region = nullptr; // none for spaces
                if (!TakePathRegion(dc, &region) || (region && !outline(region)))
                    return eLayoutResult::PlatformFailed;
            }
            k = last + 1;
        }
        return eLayoutResult::Ok;
    } catch (const std::bad_alloc&) {
        return eLayoutResult::NoMemory;
    }
}

eLayoutResult sLayout::DrawOnceFromOutlines(HDC dc, COLORREF color, bool perCluster,
                                            const std::function<bool(HRGN)>& outline) const
{
    if (color == CLR_INVALID)
        color = GetTextColor(dc);
    if (!DrawOutlines(dc, 0.0, 0.0, color))
        return eLayoutResult::PlatformFailed;
    if (!outline)
        return eLayoutResult::Ok;
    // The outline from the same outlines: the whole text at once, or cluster
    // by cluster (each framed on its own).
    const std::size_t n = clusters_.size();
    for (std::size_t k = 0; k < n;) {
        const std::size_t last = perCluster ? k : n - 1;
        const HRGN region = OutlineRegion(dc, 0.0, 0.0, k, last + 1);
        if (!region)
            return eLayoutResult::PlatformFailed;
        RECT box;
        if (GetRgnBox(region, &box) == NULLREGION)
            DeleteObject(region); // a space: nothing to outline or frame
        else if (!outline(region))
            return eLayoutResult::PlatformFailed;
        k = last + 1;
    }
    return eLayoutResult::Ok;
}
