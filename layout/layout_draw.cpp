// Drawing a layout and its region: from glyph outlines on raster DCs, glyph
// by glyph through GDI elsewhere (metafiles, printers, mapped DCs) and for
// fonts without outlines.
#include "layout/dc_mapping.h"
#include "layout/glyph_draw.h"
#include "layout/layout.h"

#include "gdi/dc_path.h"
#include "gdi/device_range.h"
#include "gdi/region_union.h"
#include "gdi/saved_dc.h"
#include "gdi/text_state.h"
#include "geometry/round.h"

#include <cmath>
#include <new>
#include <vector>

// Works on clusters [first, end), with end cut to the cluster count, so SIZE_MAX means up to the
// last one. True means that nothing was refused, not that every cluster was drawn: unplaced and
// out-of-range ones are passed over silently.
bool sLayout::PutGlyphs(HDC dc, double dx, double dy, std::size_t first, std::size_t end, sRegionUnion* outlines) const
{
    int extra = 0; // put back by the caller's saved state
    if (SetTextAlign(dc, TA_BASELINE | TA_LEFT | TA_NOUPDATECP) == GDI_ERROR || !SetCharacterExtra(dc, 0, &extra))
        return false;
    const DeviceRange range(dc);
    TurnedFont font(dc, shaped_.Fonts);
    for (std::size_t i = first; i < end && i < clusters_.size(); ++i) {
        const sLayoutCluster& c = clusters_[i];
        if (!c.placed)
            continue;
        const sGlyphAnchor anchor = GlyphAnchor(shaped_, c);
        // The shift is added before rounding, so the sum is rounded once: 10.4 moved by 0.3 goes
        // to 11, where rounding each part first would give 10.
        const double x = anchor.x + dx, y = anchor.y + dy;
        // The reach given is advance plus cell height, which no corner of the cell exceeds at any
        // angle: advance 12, ascent 9 and descent 3 give 24. A cluster beyond the range is skipped
        // before its position becomes an integer.
        if (!range.HoldsCell(c.advance, ascent_ + descent_) || !range.Holds(x, y, c.advance + ascent_ + descent_))
            continue;
        if (outlines && !BeginPath(dc))
            return false;
        if (!PutGlyphRun(dc, font, shaped_, clusters_, nullptr, i, i, anchor.tenths, RoundToInt(x), RoundToInt(y))) {
            // Drops the path begun for this cluster, so that a failure leaves no open path bracket
            // in the DC.
            if (outlines)
                AbortPath(dc);
            return false;
        }
        if (outlines) {
            // The bracket has to be closed first: GDI makes regions from closed paths only.
            if (!EndPath(dc))
                return false;
            HRGN outline = nullptr; // none for a space
            if (!TakePathRegion(dc, &outline) || (outline && !outlines->Add(outline)))
                return false;
        }
    }
    return true;
}

// Positions and fonts are held in logical units of the mapping the layout was made for, so another
// mapping would misplace them. A DC whose mapping cannot be read counts as a mismatch too.
eLayoutResult sLayout::CheckDc(HDC dc) const
{
    sDcMapping mapping;
    if (!ReadDcMapping(dc, &mapping) || !SameMapping(mapping, mapping_))
        return eLayoutResult::DcMismatch;
    return eLayoutResult::Ok;
}

eLayoutResult sLayout::Draw(HDC dc, double dx, double dy, COLORREF color) const
{
    return DrawClusters(dc, 0, clusters_.size(), dx, dy, color, false);
}

eLayoutResult sLayout::DrawThroughGdi(HDC dc, double dx, double dy, COLORREF color) const
{
    return DrawClusters(dc, 0, clusters_.size(), dx, dy, color, true);
}

eLayoutResult sLayout::DrawClusters(HDC dc, std::size_t first, std::size_t end, double dx, double dy, COLORREF color,
                                    bool throughGdi) const
{
    if (!std::isfinite(dx) || !std::isfinite(dy))
        return eLayoutResult::InvalidArg;
    const eLayoutResult fit = CheckDc(dc);
    if (fit != eLayoutResult::Ok)
        return fit;
    // Resolved before the ways part, so both get a real colour; CLR_INVALID is also what
    // SetTextColor returns on failure.
    if (color == CLR_INVALID)
        color = GetTextColor(dc);
    try {
        // Outlines are read only once the DC qualifies. A font without them falls through to GDI,
        // but a failure while drawing from outlines is returned, not retried there.
        if (!throughGdi && CompositesCoverage(dc) && ReadOutlines())
            return DrawOutlines(dc, dx, dy, color, first, end) ? eLayoutResult::Ok : eLayoutResult::PlatformFailed;
        SavedDc saved(dc);
        if (!saved.Saved() || SetBkMode(dc, TRANSPARENT) == 0 || SetTextColor(dc, color) == CLR_INVALID)
            return eLayoutResult::PlatformFailed;
        return PutGlyphs(dc, dx, dy, first, end) ? eLayoutResult::Ok : eLayoutResult::PlatformFailed;
    } catch (const std::bad_alloc&) {
        return eLayoutResult::NoMemory;
    }
}

// Three ways to one region: from cached outlines, from GDI paths when a font has no outlines, or
// from the turned cells. *region is written only on success.
eLayoutResult sLayout::Region(HDC dc, double dx, double dy, bool outlines, HRGN* region) const
{
    if (!region || !std::isfinite(dx) || !std::isfinite(dy))
        return eLayoutResult::InvalidArg;
    const eLayoutResult fit = CheckDc(dc);
    if (fit != eLayoutResult::Ok)
        return fit;
    try {
        HRGN made = nullptr;
        if (outlines && ReadOutlines()) {
            made = OutlineRegion(dc, dx, dy);
        } else if (outlines) {
            // Inside a saved state, so that the caller's own path survives.
            // Each cluster's outline is a region of its own (filled by
            // winding, so that its overlapping glyphs leave no holes), and
            // those are united.
            SavedDc saved(dc);
            sRegionUnion all;
            if (!saved.Saved() || !SetPolyFillMode(dc, WINDING) || !PutGlyphs(dc, dx, dy, 0, SIZE_MAX, &all))
                return eLayoutResult::PlatformFailed;
            made = all.Take();
        } else {
            const DeviceRange range(dc);
            std::vector<POINT> points;
            std::vector<INT> counts;
            for (std::size_t i = 0; i < clusters_.size(); ++i) {
                const sLayoutCluster& c = clusters_[i];
                if (!c.placed || !range.Holds(c.x + dx, c.y + dy, c.advance + ascent_ + descent_))
                    continue;
                const sLayoutCell cell = Cell(i);
                POINT quad[4];
                for (int k = 0; k < 4; ++k)
                    quad[k] = POINT{RoundToInt(cell.corner[k].x + dx), RoundToInt(cell.corner[k].y + dy)};
                // Regions are in device units, so the corners are converted before they are
                // gathered.
                if (!LPtoDP(dc, quad, 4))
                    return eLayoutResult::PlatformFailed;
                points.insert(points.end(), quad, quad + 4);
                counts.push_back(4);
            }
            // Each cell a shape of its own.
            const std::vector<INT> shapes(counts.size(), 1);
            made = UniteShapes(points.data(), counts.data(), shapes.data(), shapes.size(), WINDING);
        }
        if (!made)
            return eLayoutResult::PlatformFailed;
        *region = made;
        return eLayoutResult::Ok;
    } catch (const std::bad_alloc&) {
        return eLayoutResult::NoMemory;
    }
}
