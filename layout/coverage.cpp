/*
 * Renders clusters of glyphs through GDI, keeps only their levels of ink, and later paints those
 * levels in a given colour. Build works out a box for each cluster it can draw, takes what it can
 * from the process-wide store and renders the rest in one scratch bitmap. Composite turns the kept
 * levels into premultiplied pixels and blends them onto the target. The two are tied by cluster
 * index and by GlyphAnchor, so Composite needs the same shaped text and layout that Build was
 * given.
 */
#include "layout/coverage.h"
#include "layout/coverage_cache.h"

#include "gdi/device_range.h"
#include "geometry/round.h"
#include "layout/glyph_draw.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>

namespace {

// A top-down 32-bit DIB selected into a memory DC, freed with it.
class ScratchBitmap {
public:
    ScratchBitmap(HDC like, int width, int height) : width_(width), height_(height)
    {
        dc_ = CreateCompatibleDC(like);
        BITMAPINFO info = {};
        info.bmiHeader.biSize = sizeof info.bmiHeader;
        info.bmiHeader.biWidth = width;
        // A negative height puts row 0 at the top, so Row can count downwards from bits_.
        info.bmiHeader.biHeight = -height;
        info.bmiHeader.biPlanes = 1;
        info.bmiHeader.biBitCount = 32;
        info.bmiHeader.biCompression = BI_RGB;
        if (dc_)
            bitmap_ = CreateDIBSection(dc_, &info, DIB_RGB_COLORS, reinterpret_cast<void**>(&bits_), nullptr, 0);
        if (bitmap_)
            previous_ = SelectObject(dc_, bitmap_);
    }
    ~ScratchBitmap()
    {
        // GDI does not delete a bitmap that is still selected, so the DC gets its first one back
        // before the bitmap and the DC go.
        if (previous_)
            SelectObject(dc_, previous_);
        if (bitmap_)
            DeleteObject(bitmap_);
        if (dc_)
            DeleteDC(dc_);
    }
    ScratchBitmap(const ScratchBitmap&) = delete;
    ScratchBitmap& operator=(const ScratchBitmap&) = delete;

    // previous_ is set only once both the DC and the bitmap exist, so this covers a failure at any
    // step of the constructor.
    bool Ready() const { return previous_ != nullptr && bits_ != nullptr; }
    HDC Dc() const { return dc_; }
    // Rows of 32-bit pixels need no padding, so they lie exactly width_ pixels apart.
    uint32_t* Row(int y) const { return bits_ + static_cast<std::size_t>(y) * static_cast<std::size_t>(width_); }
    int Width() const { return width_; }
    int Height() const { return height_; }

private:
    int width_, height_;
    HDC dc_ = nullptr;
    HBITMAP bitmap_ = nullptr;
    HGDIOBJ previous_ = nullptr;
    uint32_t* bits_ = nullptr;
};

// The box, relative to the rounded anchor, that holds the cluster's ink: its
// turned cell grown by a cell height each way, room for overhangs such as
// an italic "f" or a mark far above its letter.
RECT InkRoom(const sLayoutCluster& c, const sGlyphAnchor& anchor, double ascent, double descent)
{
    // (ax, ay) points along the baseline and (ux, uy) up from it, with y growing downwards: at
    // angle 0 they are (1, 0) and (0, -1).
    const double ax = std::cos(c.angle), ay = -std::sin(c.angle);
    const double ux = ay, uy = -ax;
    const double margin = ascent + descent + 2.0;
    // Starting from 0 keeps the anchor itself inside the box.
    double minX = 0.0, minY = 0.0, maxX = 0.0, maxY = 0.0;
    const double along[2] = {0.0, c.advance}, across[2] = {ascent, -descent};
    for (double a : along) {
        for (double u : across) {
            const double x = c.x + a * ax + u * ux - anchor.x, y = c.y + a * ay + u * uy - anchor.y;
            minX = std::min(minX, x);
            minY = std::min(minY, y);
            maxX = std::max(maxX, x);
            maxY = std::max(maxY, y);
        }
    }
    // With angle 0, advance 10, ascent 12, descent 4 and the anchor at the cluster's origin, the
    // margin is 18 and the room is {-18, -30, 28, 22}, 46 by 52 pixels.
    return RECT{static_cast<LONG>(std::floor(minX - margin)), static_cast<LONG>(std::floor(minY - margin)),
                static_cast<LONG>(std::ceil(maxX + margin)), static_cast<LONG>(std::ceil(maxY + margin))};
}

} // namespace

// A false return leaves the clusters not yet reached without ink, which Composite cannot tell from
// blank ones, so such a result must not be drawn as if complete.
bool sLayout::sCoverage::Build(HDC dc, const sShapedText& shaped, const std::vector<sLayoutCluster>& layout,
                               double ascent, double descent)
{
    clusters.assign(layout.size(), sClusterCoverage());
    const DeviceRange range(dc);
    std::vector<RECT> rooms(layout.size(), RECT{0, 0, 0, 0});
    int width = 0, height = 0;
    for (std::size_t i = 0; i < layout.size(); ++i) {
        const sLayoutCluster& c = layout[i];
        // A cluster skipped here keeps its empty room, which makes the second pass leave it out,
        // and its width of 0 makes Composite do the same.
        if (!c.placed || c.glyphStart == c.glyphEnd || !range.HoldsCell(c.advance, ascent + descent))
            continue;
        rooms[i] = InkRoom(c, GlyphAnchor(shaped, c), ascent, descent);
        width = std::max(width, static_cast<int>(rooms[i].right - rooms[i].left));
        height = std::max(height, static_cast<int>(rooms[i].bottom - rooms[i].top));
    }
    if (width == 0 || height == 0)
        return true; // nothing to render
    // The scratch bitmap and the turned font only once a cluster is not
    // found among the shared coverages.
    std::unique_ptr<ScratchBitmap> scratch;
    // Declared after scratch so that it is destroyed first, while the DC it was given still
    // exists.
    std::unique_ptr<TurnedFont> font;
    for (std::size_t i = 0; i < layout.size(); ++i) {
        const RECT room = rooms[i];
        const int w = room.right - room.left, h = room.bottom - room.top;
        if (w == 0 || h == 0)
            continue;
        const sGlyphAnchor anchor = GlyphAnchor(shaped, layout[i]);
        // The anchor's fraction of a pixel is not part of the key: glyphs are put out at a whole
        // pixel below, so it cannot change the levels.
        const sCoverageKey key(shaped, layout[i], anchor.tenths);
        if (FindSharedCoverage(key, &clusters[i]))
            continue;
        if (!scratch) {
            scratch.reset(new ScratchBitmap(dc, width, height));
            if (!scratch->Ready())
                return false;
            // PutGlyphRun needs baseline alignment. White text on cleared black makes each
            // channel's value the level of ink itself.
            SetTextAlign(scratch->Dc(), TA_BASELINE | TA_LEFT | TA_NOUPDATECP);
            SetBkMode(scratch->Dc(), TRANSPARENT);
            SetTextColor(scratch->Dc(), RGB(255, 255, 255));
            font.reset(new TurnedFont(scratch->Dc(), shaped.Fonts));
        }
        // The bitmap is shared by clusters of different sizes, so each clears the w by h corner it
        // will read, and leftovers outside that corner do not matter.
        for (int y = 0; y < h; ++y)
            std::memset(scratch->Row(y), 0, static_cast<std::size_t>(w) * 4);
        // The anchor lands at (-room.left, -room.top), so a room starting at -18 puts it at column
        // 18. With one cluster as both first and last, the null gaps are not read.
        if (!PutGlyphRun(scratch->Dc(), *font, shaped, layout, nullptr, i, i, anchor.tenths, -room.left, -room.top))
            return false;
        // GDI may still hold the text in its batch; the bits are read directly below, so the
        // drawing has to be finished first.
        GdiFlush();
        // Crop to the ink; coverage is the brightest channel (subpixel
        // rendering gives each channel its own).
        auto level = [&](int x, int y) {
            // The top byte is left out, as it holds no colour: 0x00406080 gives 0x80, a level of
            // 128.
            const uint32_t p = scratch->Row(y)[x];
            return static_cast<uint8_t>(std::max({p & 0xFF, (p >> 8) & 0xFF, (p >> 16) & 0xFF}));
        };
        // The bounds start inside out, so the first inked pixel sets all four and x1 stays -1 when
        // there is none.
        int x0 = w, y0 = h, x1 = -1, y1 = -1;
        for (int y = 0; y < h; ++y) {
            for (int x = 0; x < w; ++x) {
                if (level(x, y)) {
                    x0 = std::min(x0, x);
                    x1 = std::max(x1, x);
                    y0 = std::min(y0, y);
                    y1 = std::max(y1, y);
                }
            }
        }
        sClusterCoverage& cov = clusters[i];
        if (x1 >= 0) { // else no ink (a space)
            // Adding room.left undoes the shift used for drawing, so the box is again relative to
            // the anchor: a room at -18 with ink from column 20 gives 2.
            cov.left = room.left + x0;
            cov.top = room.top + y0;
            cov.width = x1 - x0 + 1;
            cov.height = y1 - y0 + 1;
            cov.alpha.resize(static_cast<std::size_t>(cov.width) * static_cast<std::size_t>(cov.height));
            for (int y = 0; y < cov.height; ++y)
                for (int x = 0; x < cov.width; ++x)
                    cov.alpha[static_cast<std::size_t>(y) * static_cast<std::size_t>(cov.width) +
                              static_cast<std::size_t>(x)] = level(x0 + x, y0 + y);
        }
        // Blank results are shared too, so a space is not rendered again for the same key.
        ShareCoverage(key, cov);
    }
    return true;
}

bool sLayout::sCoverage::Composite(HDC dc, const sShapedText& shaped, const std::vector<sLayoutCluster>& layout,
                                   double dx, double dy, COLORREF color) const
{
    int width = 0, height = 0;
    for (const sClusterCoverage& cov : clusters) {
        width = std::max(width, cov.width);
        height = std::max(height, cov.height);
    }
    if (width == 0 || height == 0)
        return true;
    // One bitmap, as large as the widest and the tallest coverage need, serves every cluster in
    // turn.
    ScratchBitmap scratch(dc, width, height);
    if (!scratch.Ready())
        return false;
    const uint32_t r = GetRValue(color), g = GetGValue(color), b = GetBValue(color);
    const DeviceRange range(dc);
    const BLENDFUNCTION blend = {AC_SRC_OVER, 0, 255, AC_SRC_ALPHA};
    for (std::size_t i = 0; i < clusters.size(); ++i) {
        const sClusterCoverage& cov = clusters[i];
        if (cov.width == 0)
            continue;
        const sGlyphAnchor anchor = GlyphAnchor(shaped, layout[i]);
        const double x = anchor.x + dx, y = anchor.y + dy;
        // Only this cluster is dropped when its position is out of range; the others are still
        // drawn.
        if (!range.Holds(x, y, layout[i].advance + cov.width + cov.height))
            continue;
        // Premultiplied, as AlphaBlend takes per-pixel alpha.
        for (int row = 0; row < cov.height; ++row) {
            uint32_t* out = scratch.Row(row);
            const uint8_t* in = &cov.alpha[static_cast<std::size_t>(row) * static_cast<std::size_t>(cov.width)];
            for (int col = 0; col < cov.width; ++col) {
                const uint32_t a = in[col];
                // Adding 127 rounds to the nearest value: red 200 at level 128 gives 25727 / 255 =
                // 100. No channel can exceed its alpha, as premultiplied pixels require.
                out[col] =
                    (a << 24) | (((r * a + 127) / 255) << 16) | (((g * a + 127) / 255) << 8) | ((b * a + 127) / 255);
            }
        }
        GdiFlush();
        // The offset is added before rounding, so a cluster moves by whole pixels and its levels
        // are never resampled.
        if (!AlphaBlend(dc, RoundToInt(x) + cov.left, RoundToInt(y) + cov.top, cov.width, cov.height, scratch.Dc(), 0,
                        0, cov.width, cov.height, blend))
            return false;
    }
    return true;
}

std::size_t sLayout::sCoverage::Bytes() const
{
    // Capacity is counted rather than size, since that is the memory actually held.
    std::size_t bytes = sizeof *this + clusters.capacity() * sizeof(sClusterCoverage);
    for (const sClusterCoverage& cov : clusters)
        bytes += cov.alpha.capacity();
    return bytes;
}
