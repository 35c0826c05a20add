// Drawing a layout from glyph outlines on raster DCs, and its outlines as
// polygons.
#include "layout/outline_draw.h"
#include "layout/coverage_blend.h"
#include "layout/layout.h"

#include "gdi/device_range.h"
#include "gdi/region_union.h"
#include "geometry/area_raster.h"

#include <algorithm>
#include <cmath>
#include <new>

// Control points count as well: a curve lies within the hull of its control points, so the box
// holds the whole curve, though it may be somewhat larger.
sBoxF MappedBox(const sGlyphOutline& o, const sGlyphMap& map)
{
    // Every point, not the mapped corners of the outline's own box: turned,
    // those enclose up to twice the area, and the area is what rasterising
    // and blending cost.
    if (o.xy.size() < 2)
        return sBoxF{0, 0, 0, 0};
    double left = map.MapX(o.xy[0], o.xy[1]), right = left;
    double top = map.MapY(o.xy[0], o.xy[1]), bottom = top;
    for (std::size_t k = 2; k + 1 < o.xy.size(); k += 2) {
        const double x = map.MapX(o.xy[k], o.xy[k + 1]), y = map.MapY(o.xy[k], o.xy[k + 1]);
        left = std::min(left, x);
        right = std::max(right, x);
        top = std::min(top, y);
        bottom = std::max(bottom, y);
    }
    return sBoxF{left, top, right, bottom};
}

namespace {

// Calls move(x, y) at each contour's start and line(x, y) for each chord of
// outline mapped by map, curves flattened to tolerance (as sAreaRaster
// flattens: chords of equal parameter steps).
template <typename Move, typename Line>
void WalkOutline(const sGlyphOutline& o, const sGlyphMap& map, double tolerance, Move move, Line line)
{
    // p moves on by the floats each verb takes: two for Move and Line, four for Quad, six for
    // Cubic. Verbs and xy have to agree, since the length of xy is not checked here.
    const float* p = o.xy.data();
    double cx = 0.0, cy = 0.0; // the current point, mapped
    for (const uint8_t verb : o.verbs) {
        switch (verb) {
        case sGlyphOutline::Move:
            cx = map.MapX(p[0], p[1]);
            cy = map.MapY(p[0], p[1]);
            move(cx, cy);
            p += 2;
            break;
        case sGlyphOutline::Line:
            cx = map.MapX(p[0], p[1]);
            cy = map.MapY(p[0], p[1]);
            line(cx, cy);
            p += 2;
            break;
        case sGlyphOutline::Quad:
        case sGlyphOutline::Cubic: {
            const bool cubic = verb == sGlyphOutline::Cubic;
            const double x0 = cx, y0 = cy;
            const double x1 = map.MapX(p[0], p[1]), y1 = map.MapY(p[0], p[1]);
            const double x2 = map.MapX(p[2], p[3]), y2 = map.MapY(p[2], p[3]);
            const double x3 = cubic ? map.MapX(p[4], p[5]) : x2, y3 = cubic ? map.MapY(p[4], p[5]) : y2;
            double dd, k;
            // dd is the largest second difference of the control points; k times dd bounds the
            // curve's second derivative, with k 2 for a quadratic (degree 2 times 1) and 6 for a
            // cubic (3 times 2).
            if (cubic) {
                dd = std::max(std::hypot(x0 - 2 * x1 + x2, y0 - 2 * y1 + y2),
                              std::hypot(x1 - 2 * x2 + x3, y1 - 2 * y2 + y3));
                k = 6.0;
            } else {
                dd = std::hypot(x0 - 2 * x1 + x2, y0 - 2 * y1 + y2);
                k = 2.0;
            }
            // A chord over a step of 1/n strays from the curve by at most k * dd / (8 * n * n);
            // solved for n. A quadratic with dd 16 and tolerance 0.25 gives sqrt(32 / 2) = 4
            // chords.
            const double steps = std::ceil(std::sqrt(k * dd / (8.0 * tolerance)));
            // Capped while still a double, so the cast cannot overflow. A curve with no bend gives
            // 0 steps and takes the one chord; so does NaN, which fails the comparison.
            const int n = steps >= 1.0 ? static_cast<int>(std::min(steps, 4096.0)) : 1;
            for (int i = 1; i <= n; ++i) {
                const double t = static_cast<double>(i) / n, s = 1.0 - t;
                if (i == n) {
                    cx = x3;
                    cy = y3;
                } else if (cubic) {
                    cx = s * s * s * x0 + 3 * s * s * t * x1 + 3 * s * t * t * x2 + t * t * t * x3;
                    cy = s * s * s * y0 + 3 * s * s * t * y1 + 3 * s * t * t * y2 + t * t * t * y3;
                } else {
                    cx = s * s * x0 + 2 * s * t * x1 + t * t * x2;
                    cy = s * s * y0 + 2 * s * t * y1 + t * t * y2;
                }
                line(cx, cy);
            }
            p += cubic ? 6 : 4;
            break;
        }
        // How many floats an unknown verb takes cannot be told, so p could not be moved past it:
        // the walk ends here.
        default: return;
        }
    }
}

} // namespace

// The same walk as WalkOutline's, but curves go to the raster whole, which flattens them itself. A
// Move only sets the current point, from which the next segment starts.
void AddOutline(sAreaRaster& raster, const sGlyphOutline& o, const sGlyphMap& map)
{
    const float* p = o.xy.data();
    double cx = 0.0, cy = 0.0;
    for (const uint8_t verb : o.verbs) {
        switch (verb) {
        case sGlyphOutline::Move:
            cx = map.MapX(p[0], p[1]);
            cy = map.MapY(p[0], p[1]);
            p += 2;
            break;
        case sGlyphOutline::Line: {
            const double x = map.MapX(p[0], p[1]), y = map.MapY(p[0], p[1]);
            raster.Line(cx, cy, x, y);
            cx = x;
            cy = y;
            p += 2;
            break;
        }
        case sGlyphOutline::Quad: {
            const double x1 = map.MapX(p[0], p[1]), y1 = map.MapY(p[0], p[1]);
            const double x2 = map.MapX(p[2], p[3]), y2 = map.MapY(p[2], p[3]);
            raster.Quad(cx, cy, x1, y1, x2, y2);
            cx = x2;
            cy = y2;
            p += 4;
            break;
        }
        case sGlyphOutline::Cubic: {
            const double x1 = map.MapX(p[0], p[1]), y1 = map.MapY(p[0], p[1]);
            const double x2 = map.MapX(p[2], p[3]), y2 = map.MapY(p[2], p[3]);
            const double x3 = map.MapX(p[4], p[5]), y3 = map.MapY(p[4], p[5]);
            raster.Cubic(cx, cy, x1, y1, x2, y2, x3, y3);
            cx = x3;
            cy = y3;
            p += 6;
            break;
        }
        default: return;
        }
    }
}

// Appends one polygon per contour to xy, and its number of points to counts; what both already
// hold is kept, so several glyphs can be gathered by repeated calls. With reverse, each contour's
// points are put in the opposite order, which turns its winding round.
void FlattenOutline(const sGlyphOutline& outline, const sGlyphMap& map, double tolerance, bool reverse,
                    std::vector<double>* xy, std::vector<int>* counts)
{
    std::size_t start = xy->size();
    // Ends the contour that began at start. One with fewer than three points encloses nothing and
    // is taken out of xy again, so that counts and xy stay in step.
    auto close = [&] {
        const std::size_t n = (xy->size() - start) / 2;
        if (n >= 3) {
            if (reverse) {
                // Swaps whole points from both ends inwards, x with x and y with y: A B C D
                // becomes D C B A.
                for (std::size_t i = 0, j = n - 1; i < j; ++i, --j) {
                    std::swap((*xy)[start + 2 * i], (*xy)[start + 2 * j]);
                    std::swap((*xy)[start + 2 * i + 1], (*xy)[start + 2 * j + 1]);
                }
            }
            counts->push_back(static_cast<int>(n));
        } else {
            xy->resize(start);
        }
        start = xy->size();
    };
    WalkOutline(
        outline, map, tolerance,
        [&](double x, double y) {
            // A contour's end shows only when the next one starts, so each Move closes the one
            // before. At the first Move there are no points yet and nothing is recorded; the last
            // contour is closed after the walk.
            close();
            xy->push_back(x);
            xy->push_back(y);
        },
        [&](double x, double y) {
            xy->push_back(x);
            xy->push_back(y);
        });
    close();
}

// Maps a glyph's outline, whose y runs up, to the drawing's coordinates, whose y runs down. pen is
// the glyph's distance along the baseline from the cluster's anchor.
sGlyphMap sLayout::GlyphMapAt(const sLayoutCluster& c, int32_t glyph, double pen, double anchorX, double anchorY) const
{
    const std::size_t i = static_cast<std::size_t>(glyph);
    // The sine is negated because y runs down while angles turn counterclockwise. At angle 0 the
    // baseline is (1, 0) and up is (0, -1); at a quarter turn the baseline is (0, -1) and up is
    // (-1, 0).
    const double ax = std::cos(c.angle), ay = -std::sin(c.angle); // along the baseline
    const double ux = ay, uy = -ax;                               // up
    const double unit = shaped_.Scale;
    const double along = pen + shaped_.Offsets[i].du * unit, up = shaped_.Offsets[i].dv * unit;
    const double s = references_[static_cast<std::size_t>(c.font)].scale;
    // Fitting widens or narrows glyphs along the baseline only, so their height keeps the plain
    // scale. The offset du is not scaled here, as ScaleGlyphs has already done so.
    const double sx = s * glyphScale_;
    sGlyphMap map;
    // The glyph's place from the anchor first: the same bits wherever the
    // anchor lies (the cluster inks' keys hold it).
    map.x = anchorX + (along * ax + up * ux);
    map.y = anchorY + (along * ay + up * uy);
    map.xx = sx * ax;
    map.yx = sx * ay;
    map.xy = s * ux;
    map.yy = s * uy;
    return map;
}

// Reads the outlines once and keeps the outcome: state 0 is not yet read, 1 every glyph of the
// clusters has its outline, -1 at least one has none. A failure is kept too, and later calls
// return false without asking again.
bool sLayout::ReadOutlines() const
{
    std::lock_guard<std::mutex> lock(outlineMutex_);
    if (outlineState_ == 0) {
        std::vector<std::shared_ptr<const sGlyphOutline>> outlines(shaped_.Glyphs.size());
        bool all = true;
        // Glyphs are gathered by font, so that each font is asked once; where holds the place of
        // each in the layout's glyph order. If a font has glyphs 0, 1 and 4, its third outline
        // goes to slot 4.
        for (std::size_t f = 0; f < references_.size(); ++f) {
            std::vector<WORD> glyphs;
            std::vector<std::size_t> where;
            for (const sLayoutCluster& c : clusters_) {
                if (static_cast<std::size_t>(c.font) != f)
                    continue;
                for (int32_t g = c.glyphStart; g < c.glyphEnd; ++g) {
                    glyphs.push_back(shaped_.Glyphs[static_cast<std::size_t>(g)]);
                    where.push_back(static_cast<std::size_t>(g));
                }
            }
            if (glyphs.empty())
                continue;
            std::vector<std::shared_ptr<const sGlyphOutline>> got(glyphs.size());
            AcquireGlyphOutlines(references_[f].font, glyphs.data(), glyphs.size(), got.data());
            for (std::size_t k = 0; k < got.size(); ++k) {
                all = all && got[k] != nullptr;
                outlines[where[k]] = std::move(got[k]);
            }
        }
        std::vector<std::string> fontKeys;
        for (const sReferenceFont& f : references_)
            fontKeys.push_back(InkFontKey(f.font));
        // The members are set only now, after the allocations: if one of those throws, the state
        // is still 0 and the next call starts afresh.
        outlines_ = std::move(outlines);
        inkFontKeys_ = std::move(fontKeys);
        outlineState_ = all ? 1 : -1;
    }
    return outlineState_ == 1;
}

// Fills a table from coverage to a premultiplied pixel: alpha in the top byte, then red, green and
// blue, where a COLORREF has red lowest.
void CoverageColors(COLORREF color, uint8_t least, uint32_t pixel[256])
{
    const uint32_t r = GetRValue(color), g = GetGValue(color), b = GetBValue(color);
    for (uint32_t level = 0; level < 256; ++level) {
        // With least at 128, level 127 becomes fully clear and 128 fully opaque; with least at 1
        // the level itself is the alpha.
        const uint32_t a = least <= 1 ? level : level >= least ? 255 : 0;
        // Adding 127 rounds the division to the nearest: red 200 at alpha 128 gives 25727 / 255 =
        // 100.
        pixel[level] = (a << 24) | (((r * a + 127) / 255) << 16) | (((g * a + 127) / 255) << 8) | ((b * a + 127) / 255);
    }
}

// The first glyph's box replaces whatever box held, so callers need not set it; if no glyph is
// visited, box is left alone and the result is false.
bool sLayout::InkBox(const sLayoutCluster& c, double dx, double dy, sBoxF* box) const
{
    bool any = false;
    ForEachGlyph(c, dx, dy, [&](const sGlyphOutline& o, const sGlyphMap& map) {
        const sBoxF b = MappedBox(o, map);
        *box = any ? sBoxF{std::min(box->left, b.left), std::min(box->top, b.top), std::max(box->right, b.right),
                           std::max(box->bottom, b.bottom)}
                   : b;
        any = true;
    });
    return any;
}

// Puts all the cluster's glyphs into one raster, so that a letter and its mark are blended as one
// coverage and not one over the other. The caller resets the raster first.
void sLayout::AddOutlines(sAreaRaster& raster, const sLayoutCluster& c, double dx, double dy) const
{
    ForEachGlyph(c, dx, dy, [&](const sGlyphOutline& o, const sGlyphMap& map) { AddOutline(raster, o, map); });
}

// The first font decides for the whole text, including clusters set in another font.
uint8_t sLayout::LeastInkLevel() const
{
    // A font asked for without smoothing gets whole pixels: those at least
    // half covered.
    return shaped_.Fonts[0].lfQuality == NONANTIALIASED_QUALITY ? 128 : 1;
}

bool InkedBox(const uint8_t* levels, int width, int height, uint8_t least, RECT* box)
{
    // Starts inside out, so that the first inked row sets every side; with no ink it stays so and
    // the result is false.
    int left = width, right = 0, top = height, bottom = 0;
    for (int y = 0; y < height; ++y) {
        const uint8_t* row = levels + static_cast<std::size_t>(y) * static_cast<std::size_t>(width);
        int x0 = 0;
        while (x0 < width && row[x0] < least)
            ++x0;
        if (x0 == width)
            continue;
        int x1 = width;
        // Needs no lower bound, since the pixel at x0 stops it. Ink at 3 and 6 gives x0 = 3 and x1
        // = 7, the end being one past the last.
        while (row[x1 - 1] < least)
            --x1;
        left = std::min(left, x0);
        right = std::max(right, x1);
        top = std::min(top, y);
        bottom = y + 1;
    }
    *box = RECT{left, top, right, bottom};
    return right > left;
}

// Draws the placed clusters from first up to end, shifted by dx, dy, each from its kept ink or, if
// that is not to be had, rasterised on the spot. DrawOnce calls it only after ReadOutlines has
// succeeded. When it returns false, clusters before the failure may already be drawn.
bool sLayout::DrawOutlines(HDC dc, double dx, double dy, COLORREF color, std::size_t first, std::size_t end) const
{
    RECT clip;
    const int kind = GetClipBox(dc, &clip);
    if (kind == ERROR)
        return false;
    // Nothing of the DC is visible, which is no failure.
    if (kind == NULLREGION)
        return true;
    const uint8_t least = LeastInkLevel();
    uint32_t pixel[256];
    CoverageColors(color, least, pixel);
    CoverageBlender blender(dc, clip, pixel);
    // One scratch serves all the clusters, and ClusterInk is handed it too, so raster may hold
    // another cluster's state and has to be Reset before use below.
    sInkScratch scratch;
    sAreaRaster& raster = scratch.raster;
    for (std::size_t i = first; i < end && i < clusters_.size(); ++i) {
        const sLayoutCluster& c = clusters_[i];
        if (!c.placed)
            continue;
        POINT whole;
        // Ink of zero width is an answer as well: there is nothing to blend, and the cluster must
        // not fall through to the path for big ones.
        if (const std::shared_ptr<const sClusterInk> ink = ClusterInk(c, dx, dy, scratch, &whole, &clip)) {
            if (ink->width > 0 && !blender.Blend(ink->levels.data(), ink->width, ink->width, ink->height,
                                                 whole.x + ink->left, whole.y + ink->top))
                return false;
            continue;
        }
        // Too big to keep: rasterised where it shows, a band at a time.
        // Clipped in double first: ink beyond any integer range is simply outside.
        sBoxF ink;
        if (!InkBox(c, dx, dy, &ink))
            continue;
        // Rounded outwards to whole pixels, then cut to the clip: ink from 10.3 to 14.2 under a
        // clip ending at 12 gives 10 to 12. The clip's sides are integers, so the casts below stay
        // in range.
        const double left = std::max(std::floor(ink.left), static_cast<double>(clip.left));
        const double top = std::max(std::floor(ink.top), static_cast<double>(clip.top));
        const double right = std::min(std::ceil(ink.right), static_cast<double>(clip.right));
        const double bottom = std::min(std::ceil(ink.bottom), static_cast<double>(clip.bottom));
        // Written as a negation so that NaN is skipped as well as an empty box.
        if (!(right > left && bottom > top))
            continue;
        const int wl = static_cast<int>(left), wt = static_cast<int>(top);
        const int ww = static_cast<int>(right) - wl;
        raster.Reset(wl, wt, ww, static_cast<int>(bottom) - wt);
        AddOutlines(raster, c, dx, dy);
        bool ok = true;
        // The callback returns nothing and so cannot end the sweep; after a failed blend, ok makes
        // it pass over the remaining bands.
        raster.Sweep([&](int rowTop, int rows, const uint8_t* coverage) {
            RECT box;
            if (ok && InkedBox(coverage, ww, rows, least, &box))
                ok = blender.Blend(coverage + static_cast<std::size_t>(box.top) * static_cast<std::size_t>(ww) +
                                       box.left,
                                   ww, box.right - box.left, box.bottom - box.top, wl + box.left, rowTop + box.top);
        });
        if (!ok)
            return false;
    }
    return true;
}
