// Making a layout and answering its queries. Drawing and regions are in
// layout_draw.cpp, drawing from outlines in outline_draw.cpp.
#include "layout/layout.h"

#include "geometry/place_on_path.h"
#include "geometry/pi.h"

#include <algorithm>
#include <cmath>
#include <cwchar>
#include <limits>
#include <new>

namespace {

// Each enum is checked by one upper bound, since the cast turns a negative value into a huge one:
// -1 becomes 4294967295. The isfinite tests turn away NaN as well as infinities, so the arithmetic
// after this starts from finite numbers. The order of rangeStart and rangeEnd is not checked here.
bool ValidOptions(const sLayoutOptions& o)
{
    return std::isfinite(o.startOffset) && std::isfinite(o.rotationDeg) && std::isfinite(o.letterSpacing) &&
           static_cast<unsigned>(o.align) <= 2 && static_cast<unsigned>(o.line) <= 3 &&
           static_cast<unsigned>(o.direction) <= 2 && static_cast<unsigned>(o.keepUpright) <= 1 &&
           std::isfinite(o.offset) && o.offset >= 0.0 && static_cast<unsigned>(o.side) <= 3 &&
           static_cast<unsigned>(o.startUnit) <= 2 && o.startSubpath >= 0 && static_cast<unsigned>(o.overflow) <= 3 &&
           static_cast<unsigned>(o.fit) <= 3 && std::isfinite(o.fitLength) && o.fitLength >= 0.0 &&
           std::isfinite(o.bendLimitDeg) && o.bendLimitDeg >= 0.0 && o.bendLimitDeg <= 180.0 &&
           std::isfinite(o.rangeStart) && std::isfinite(o.rangeEnd);
}

// Distance of the baseline from the path, measured towards the glyphs' top:
// the path lies on the chosen line of the first font's cell.
double BaselineLift(eLayoutLine line, double ascent, double descent)
{
    // With ascent 12 and descent 4, Top gives -12, Centre -4, Bottom 4 and Baseline 0. For Centre,
    // the middle of the cell lies 4 above the baseline, so the baseline goes 4 below the path.
    switch (line) {
    case eLayoutLine::Top: return -ascent;
    case eLayoutLine::Centre: return (descent - ascent) * 0.5;
    case eLayoutLine::Bottom: return descent;
    case eLayoutLine::Baseline: break;
    }
    return 0.0;
}

// The DC's font, upright.
bool ReadDcFont(HDC dc, LOGFONTW* font)
{
    HGDIOBJ current = GetCurrentObject(dc, OBJ_FONT);
    if (!current || GetObjectW(current, sizeof *font, font) != sizeof *font)
        return false;
    // The layout turns each cluster itself; a slant left in the font would add to that angle.
    font->lfEscapement = font->lfOrientation = 0;
    return true;
}

int32_t TextLength(const wchar_t* text, int32_t length)
{
    // -1 stands for zero-terminated text, which must not be null here; both callers check that
    // first. The count is capped so that it fits the return type.
    return length == -1 ? static_cast<int32_t>(std::min<std::size_t>(std::wcslen(text), INT32_MAX)) : length;
}

// startOffset as a distance along the path; false for a subpath the path
// does not hold. A fraction of a closed subpath is taken modulo 1, so that
// 1 (a whole turn) stays on that subpath rather than where the next begins.
bool ResolveStart(const sPathMeasure& path, const sLayoutOptions& options, double* start)
{
    // A path fraction of 0.25 on a path 200 long starts at 50. Only the subpath fraction goes on
    // below the switch.
    switch (options.startUnit) {
    case eStartUnit::Units: *start = options.startOffset; return true;
    case eStartUnit::PathFraction: *start = options.startOffset * path.Length(); return true;
    case eStartUnit::SubpathFraction: break;
    }
    // ValidOptions has refused negative numbers, so the cast cannot wrap.
    if (static_cast<std::size_t>(options.startSubpath) >= path.SubpathCount())
        return false;
    const sSubpathInfo& s = path.Subpath(static_cast<std::size_t>(options.startSubpath));
    double fraction = options.startOffset;
    if (s.closed) {
        // 1.25 becomes 0.25 and -0.25 becomes 0.75. A tiny negative such as -1e-20 rounds to
        // exactly 1.0, which the next test turns to 0. On an open subpath the fraction is left as
        // it is, so 1.5 lies beyond its end.
        fraction -= std::floor(fraction);
        if (fraction >= 1.0)
            fraction = 0.0; // rounding just below a whole number
    }
    *start = s.start + fraction * s.length;
    return true;
}

} // namespace

sLayout::~sLayout() = default;

// Lays the text out once, then deals with overflow, then with the bend limit, and hands the layout
// over as the last step, so out stays null on every failure. The report is written only when
// Refuse turns the text down.
eLayoutResult sLayout::Create(HDC dc, const sPathMeasure& path, const wchar_t* text, int32_t length,
                              const sLayoutOptions& asked, std::unique_ptr<sLayout>* out, sOverflowReport* report)
{
    out->reset();
    // A null text is accepted with length 0 alone, and is then laid as an empty one.
    if (!ValidOptions(asked) || length < -1 || (!text && length != 0))
        return eLayoutResult::InvalidArg;
    // Written as a negated comparison so that a NaN length is refused too.
    if (path.Empty() || !(path.Length() > 0.0))
        return eLayoutResult::EmptyPath;
    // Everything after reads startOffset as a distance.
    sLayoutOptions options = asked;
    // The unit has to change along with the offset, which becomes a distance below; otherwise the
    // pair would no longer agree.
    options.startUnit = eStartUnit::Units;
    if (!ResolveStart(path, asked, &options.startOffset))
        return eLayoutResult::InvalidArg;
    try {
        LOGFONTW font;
        if (GetObjectType(dc) == 0 || !ReadDcFont(dc, &font))
            return eLayoutResult::PlatformFailed;
        // The paragraph direction for shaping: -1 leaves it to the text, 1 is right to left, 0
        // left to right.
        const int base = options.direction == eLayoutDirection::Auto  ? -1
                         : options.direction == eLayoutDirection::Rtl ? 1
                                                                      : 0;
        const int32_t whole = text ? TextLength(text, length) : 0;
        std::unique_ptr<sLayout> layout;
        eLayoutResult r = Lay(dc, font, text, whole, base, path, options, &layout);
        if (r != eLayoutResult::Ok)
            return r;
        const bool fits = layout->Fits(path, options); // measures the curve too
        if (options.overflow != eOverflow::None && !fits) {
            switch (options.overflow) {
            case eOverflow::None: break;
            case eOverflow::Refuse:
                if (report)
                    *report = sOverflowReport{layout->width_,       layout->curveLength_, layout->PlacedCount(),
                                              layout->glyphScale_,  layout->fitSpacing_,  options.startOffset,
                                              layout->MeasureBend()};
                return eLayoutResult::Overflow;
            case eOverflow::Extend:
                // Shaping, spacing and fitting still hold, so placing again is enough; it
                // overwrites every cluster's position.
                layout->Place(path, options, true);
                layout->overflowed_ = eOverflow::Extend;
                break;
            case eOverflow::Drop: {
                std::unique_ptr<sLayout> kept;
                // Builds a separate layout from the one that did not fit, which must live until
                // the call returns. The overflow mark is set afterwards, on the replacement.
                r = Drop(dc, font, path, options, *layout, &kept);
                if (r != eLayoutResult::Ok)
                    return r;
                layout = std::move(kept);
                layout->overflowed_ = eOverflow::Drop;
                break;
            }
            }
        }
        // Comes after the overflow step so that it works on the layout that will be returned.
        r = layout->HoldBend(path, options);
        if (r != eLayoutResult::Ok)
            return r;
        // Fits measured the curve at the start asked for, so its length is stale once the anchor
        // differs.
        if (layout->anchor_ != options.startOffset) // the bend limit moved it, maybe to another subpath
            layout->curveLength_ = AnchorCurve(path, layout->anchor_, layout->placedOffset_).length;
        *out = std::move(layout);
        return eLayoutResult::Ok;
    } catch (const std::bad_alloc&) {
        return eLayoutResult::NoMemory;
    }
}

eLayoutResult sLayout::Lay(HDC dc, const LOGFONTW& font, const wchar_t* text, int32_t length, int base,
                           const sPathMeasure& path, const sLayoutOptions& options, std::unique_ptr<sLayout>* out)
{
    std::unique_ptr<sLayout> layout(new sLayout());
    const eLayoutResult shaped = layout->Shape(dc, font, text, length, base);
    if (shaped != eLayoutResult::Ok)
        return shaped;
    // Space works out the gaps and the width afresh, so it has to come before Fit and Place. It
    // returns false for a text without clusters; the layout is then returned empty, with Ok.
    if (layout->Space(options.letterSpacing)) {
        layout->Fit(path, options);
        layout->Place(path, options);
    }
    *out = std::move(layout);
    return eLayoutResult::Ok;
}

bool sLayout::Fits(const sPathMeasure& path, const sLayoutOptions& options)
{
    // Needs a Place before it, which records placedOffset_, the offset signed for the side the
    // glyphs ended on. The length is stored even when the answer is no, as the Refuse report reads
    // it.
    const sAnchorCurve curve = AnchorCurve(path, options.startOffset, placedOffset_);
    curveLength_ = curve.length;
    // A text fitted to the loop sums to its length only up to rounding.
    if (curve.closed && !(width_ <= curve.length * (1.0 + 1e-12)))
        return false;
    // With wholeCells each cluster must be whole, otherwise placed is enough. A layout without
    // clusters passes.
    return std::all_of(clusters_.begin(), clusters_.end(),
                       [&](const sLayoutCluster& c) { return options.wholeCells ? c.whole : c.placed; });
}

// Like Create, but the font comes from the caller and the positions from a trace, so there is no
// fitting, overflow or bend step. Base -1 leaves the direction to the text.
eLayoutResult sLayout::CreateOnTrace(HDC dc, const LOGFONTW& font, const wchar_t* text, int32_t length,
                                     double letterSpacing, sClusterTrace& trace, std::unique_ptr<sLayout>* out)
{
    out->reset();
    if (length < -1 || (!text && length != 0) || !std::isfinite(letterSpacing))
        return eLayoutResult::InvalidArg;
    try {
        std::unique_ptr<sLayout> layout(new sLayout());
        LOGFONTW upright = font;
        upright.lfEscapement = upright.lfOrientation = 0;
        const eLayoutResult shaped = layout->Shape(dc, upright, text, text ? TextLength(text, length) : 0, -1);
        if (shaped != eLayoutResult::Ok)
            return shaped;
        // The trace is called only when there is at least one cluster; for an empty text it is
        // left as it was.
        if (layout->Space(letterSpacing))
            layout->Place(trace);
        *out = std::move(layout);
        return eLayoutResult::Ok;
    } catch (const std::bad_alloc&) {
        return eLayoutResult::NoMemory;
    }
}

// Sets up what the later steps read: the DC's mapping, the shaped text, one cluster per shaped
// cluster under the same index, and one reference font per shaped font in the same order.
// Positions are left to Place.
eLayoutResult sLayout::Shape(HDC dc, const LOGFONTW& font, const wchar_t* text, int32_t length, int base)
{
    if (!ReadDcMapping(dc, &mapping_))
        return eLayoutResult::PlatformFailed;
    if (!ShapeText(dc, font, text ? text : L"", length, &shaped_, base))
        return eLayoutResult::PlatformFailed;
    const std::vector<sShapedCluster>& shaped = shaped_.Clusters;
    clusters_.resize(shaped.size());
    for (std::size_t k = 0; k < shaped.size(); ++k) {
        const sShapedCluster& s = shaped[k];
        sLayoutCluster& c = clusters_[k];
        c.textStart = s.TextStart;
        c.textEnd = s.TextEnd;
        c.glyphStart = s.GlyphStart;
        c.glyphEnd = s.GlyphEnd;
        c.font = s.Font;
        c.rtl = s.Rtl;
        // Shaping works in its own units; the scale brings the advance to those of the layout.
        c.advance = s.Advance * shaped_.Scale;
    }
    references_.clear();
    for (std::size_t f = 0; f < shaped_.Fonts.size(); ++f) {
        references_.push_back(ReferenceFont(shaped_.Fonts[f], 1));
    }
    return eLayoutResult::Ok;
}

bool sLayout::Space(double letterSpacing)
{
    const std::vector<sShapedCluster>& shaped = shaped_.Clusters;
    const std::size_t n = shaped.size();
    if (n == 0)
        return false;
    // The first font's metrics set the cell height for the whole text, fallback fonts included.
    ascent_ = shaped_.Metrics[0].tmAscent * shaped_.Scale;
    descent_ = shaped_.Metrics[0].tmDescent * shaped_.Scale;
    // Spacing goes between clusters: none after the last, none between two that join.
    gaps_.assign(n, 0.0);
    width_ = 0.0;
    // Three clusters of advance 10 with spacing 2 and no joins get gaps 2, 2, 0 and a width of 34.
    // A negative spacing draws them together in the same way.
    for (std::size_t k = 0; k < n; ++k) {
        if (k + 1 < n && !shaped[k].JoinsNext)
            gaps_[k] = letterSpacing;
        width_ += clusters_[k].advance + gaps_[k];
    }
    return true;
}

namespace {

// Takes over the placement alone; text range, glyph range, font and advance stay as Shape set
// them.
void Adopt(const sPlacedCluster& placed, sLayoutCluster* c)
{
    c->x = placed.x;
    c->y = placed.y;
    c->angle = placed.angle;
    c->pathAngle = placed.pathAngle;
    c->distance = placed.distance;
    c->placed = placed.placed;
    c->whole = placed.whole;
}

} // namespace

void sLayout::Place(const sPathMeasure& path, const sLayoutOptions& options, bool extend)
{
    const std::size_t n = clusters_.size();
    std::vector<double> advances(n);
    for (std::size_t k = 0; k < n; ++k)
        advances[k] = clusters_[k].advance;
    sPlaceOptions place;
    place.startOffset = options.startOffset;
    place.align = static_cast<int>(options.align);
    place.lift = BaselineLift(options.line, ascent_, descent_);
    place.upright = options.upright;
    place.rotation = options.rotationDeg * (Pi / 180.0);
    // Positive offsets lie to the left of the path's travel. Before any flip Above means left and
    // Below right.
    const bool left = options.side == eLayoutSide::Left || options.side == eLayoutSide::Above;
    place.offset = left ? options.offset : -options.offset;
    place.extend = extend;
    // Laid forward first: the same pass tells whether it reads upside down,
    // and only then is it laid again from the other end.
    std::vector<sPlacedCluster> placed(n);
    // The return value is a measure of how the text leans; below zero it tends to read upside
    // down.
    const double lean = PlaceAlongPath(path, advances.data(), gaps_.data(), n, place, placed.data());
    flipped_ = false;
    if (options.keepUpright == eKeepUpright::Upright) {
        // The band keeps a text near the turning point from jumping to and fro: one not flipped
        // before must lean below -KeepUprightBand to flip, while a flipped one stays so until it
        // reaches +KeepUprightBand.
        flipped_ = lean < (options.previouslyFlipped ? KeepUprightBand : -KeepUprightBand);
        // Left and Right keep to their side of the path through a flip, while Above and Below
        // change sign to stay above or below the text: Above with offset 5 goes from 5 to -5.
        place.reverse = flipped_;
        // Flipped, the glyphs' top lies to the right of the path's travel.
        if (flipped_ && (options.side == eLayoutSide::Above || options.side == eLayoutSide::Below))
            place.offset = -place.offset;
        if (flipped_)
            PlaceAlongPath(path, advances.data(), gaps_.data(), n, place, placed.data());
    }
    // The sign after any flip; Fits and Create measure the curve at this offset.
    placedOffset_ = place.offset;
    for (std::size_t k = 0; k < n; ++k)
        Adopt(placed[k], &clusters_[k]);
}

void sLayout::Place(sClusterTrace& trace)
{
    const TEXTMETRICW& m = shaped_.Metrics[0];
    const double unit = shaped_.Scale;
    // Begin comes first and needs the total width, so Space must have run. Next is then called
    // once per cluster in order, each call carrying the trace onward by an advance and its gap.
    trace.Begin(width_, sCellMetrics{m.tmAscent * unit, m.tmHeight * unit, m.tmAveCharWidth * unit});
    for (std::size_t k = 0; k < clusters_.size(); ++k)
        Adopt(trace.Next(clusters_[k].advance, gaps_[k]), &clusters_[k]);
}

std::size_t sLayout::PlacedCount() const
{
    return static_cast<std::size_t>(
        std::count_if(clusters_.begin(), clusters_.end(), [](const sLayoutCluster& c) { return c.placed; }));
}

// Corners run top start, top end, bottom end, bottom start. A cluster at (100, 50) with angle 0,
// ascent 12, descent 4 and advance 10 gives (100, 38), (110, 38), (110, 54), (100, 54).
sLayoutCell sLayout::Cell(std::size_t i) const
{
    const sLayoutCluster& c = clusters_[i];
    // Device y grows downwards, hence the minus: a positive angle turns anticlockwise on the
    // screen. (ux, uy) is the same direction turned a quarter towards the glyphs' top.
    const double ax = std::cos(c.angle), ay = -std::sin(c.angle);
    const double ux = ay, uy = -ax;
    sLayoutCell cell;
    cell.corner[0] = {c.x + ascent_ * ux, c.y + ascent_ * uy};
    cell.corner[1] = {cell.corner[0].x + c.advance * ax, cell.corner[0].y + c.advance * ay};
    cell.corner[3] = {c.x - descent_ * ux, c.y - descent_ * uy};
    cell.corner[2] = {cell.corner[3].x + c.advance * ax, cell.corner[3].y + c.advance * ay};
    return cell;
}

sPathPoint sLayout::Centre(std::size_t i) const
{
    const sLayoutCell cell = Cell(i);
    // The middle of a diagonal is the middle of the rectangle, whatever its angle.
    return {(cell.corner[0].x + cell.corner[2].x) * 0.5, (cell.corner[0].y + cell.corner[2].y) * 0.5};
}

// Among overlapping cells the one with the nearest centre wins, and on a tie the earlier cluster.
// Returns -1 when no placed cell holds the point, and for a NaN coordinate, whose distance never
// compares as smaller.
int sLayout::HitTest(double x, double y) const
{
    int best = -1;
    double bestDist = std::numeric_limits<double>::infinity();
    for (std::size_t i = 0; i < clusters_.size(); ++i) {
        if (!clusters_[i].placed)
            continue;
        const sLayoutCell cell = Cell(i);
        // Inside a convex quadrilateral: on one side of all four edges.
        int sides = 0;
        for (int e = 0; e < 4; ++e) {
            const sPathPoint a = cell.corner[e], b = cell.corner[(e + 1) % 4];
            const double cross = (b.x - a.x) * (y - a.y) - (b.y - a.y) * (x - a.x);
            // Bit 1 marks one side, bit 2 the other, and 3 means both were seen, so the point is
            // outside. A point on an edge sets no bit for it and counts as inside.
            sides |= cross > 0.0 ? 1 : cross < 0.0 ? 2 : 0;
        }
        if (sides == 3)
            continue;
        const sPathPoint centre = Centre(i);
        // Squared distances order the same way, so no root is needed.
        const double dist = (x - centre.x) * (x - centre.x) + (y - centre.y) * (y - centre.y);
        if (dist < bestDist) {
            bestDist = dist;
            best = static_cast<int>(i);
        }
    }
    return best;
}

// The box of the placed cells, not of the ink. It starts from the first corner, so the origin is
// not drawn in; with nothing placed the default box comes back.
sPathBounds sLayout::Bounds() const
{
    sPathBounds b;
    bool any = false;
    for (std::size_t i = 0; i < clusters_.size(); ++i) {
        if (!clusters_[i].placed)
            continue;
        for (const sPathPoint& p : Cell(i).corner) {
            if (!any) {
                b = {p.x, p.y, p.x, p.y};
                any = true;
            }
            b.left = std::min(b.left, p.x);
            b.top = std::min(b.top, p.y);
            b.right = std::max(b.right, p.x);
            b.bottom = std::max(b.bottom, p.y);
        }
    }
    return b;
}

std::size_t sLayout::Bytes() const
{
    std::size_t bytes =
        sizeof *this + shaped_.Text.capacity() * sizeof(wchar_t) + shaped_.Fonts.capacity() * sizeof(LOGFONTW) +
        shaped_.Metrics.capacity() * sizeof(TEXTMETRICW) + shaped_.Glyphs.capacity() * sizeof(WORD) +
        shaped_.Advances.capacity() * sizeof(int32_t) + shaped_.Offsets.capacity() * sizeof(GOFFSET) +
        shaped_.Attributes.capacity() * sizeof(SCRIPT_VISATTR) + shaped_.Clusters.capacity() * sizeof(sShapedCluster) +
        clusters_.capacity() * sizeof(sLayoutCluster) + gaps_.capacity() * sizeof(double);
    bytes += references_.capacity() * sizeof(sReferenceFont);
    // outlines_ has its own mutex, so even this const query takes it. The sizeof below does not
    // evaluate outlines_[0], so an empty vector is fine.
    std::lock_guard<std::mutex> lock(outlineMutex_);
    // The outlines themselves belong to the process-wide cache.
    return bytes + outlines_.capacity() * sizeof(outlines_[0]);
}
