// Clusters' coverage, rasterised at a 64th of a pixel and kept process-wide.
#include "layout/cluster_ink.h"
#include "layout/layout.h"
#include "layout/outline_draw.h"

#include "base/lru_cache.h"
#include "gdi/plain_font.h"
#include "geometry/area_raster.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace {

LruCache<sClusterInk>& Store()
{
    // Never destroyed: threads may still draw while the process ends.
    static LruCache<sClusterInk>* store = new LruCache<sClusterInk>(MaxClusterInkBytes);
    return *store;
}

// Anchors farther out than this are drawn the long way, clipped in doubles.
constexpr double FarthestAnchor = 1 << 30;

template <typename T>
void Append(std::string* key, const T& value)
{
    key->append(reinterpret_cast<const char*>(&value), sizeof value);
}

} // namespace

std::string InkFontKey(const LOGFONTW& font)
{
    const LOGFONTW plain = PlainFont(font);
    return std::string(reinterpret_cast<const char*>(&plain), sizeof plain);
}

std::size_t ClusterInkCacheBytes()
{
    return Store().Bytes();
}

void ForgetClusterInks()
{
    Store().Clear();
}

std::shared_ptr<const sClusterInk> sLayout::ClusterInk(const sLayoutCluster& c, double dx, double dy,
                                                       sInkScratch& scratch, POINT* whole, const RECT* visible) const
{
    const double ax = c.x + dx, ay = c.y + dy;
    if (!(std::fabs(ax) < FarthestAnchor && std::fabs(ay) < FarthestAnchor))
        return nullptr;
    double wholeX = std::floor(ax), wholeY = std::floor(ay);
    long phaseX = std::lround((ax - wholeX) * InkPhases), phaseY = std::lround((ay - wholeY) * InkPhases);
    if (phaseX == InkPhases) {
        phaseX = 0;
        wholeX += 1.0;
    }
    if (phaseY == InkPhases) {
        phaseY = 0;
        wholeY += 1.0;
    }
    *whole = POINT{static_cast<LONG>(wholeX), static_cast<LONG>(wholeY)};
    // The key: font, turn and scale, phase, and each glyph with ink with
    // where it lies from the anchor.
    std::string& key = scratch.key;
    key = inkFontKeys_[static_cast<std::size_t>(c.font)];
    Append(&key, static_cast<uint8_t>(phaseX));
    Append(&key, static_cast<uint8_t>(phaseY));
    bool inked = false;
    ForEachGlyphAt(c, 0.0, 0.0, [&](const sGlyphOutline&, const sGlyphMap& map) {
        if (!inked) { // the turn and scale, which all its glyphs share
            Append(&key, map.xx);
            Append(&key, map.xy);
            Append(&key, map.yx);
            Append(&key, map.yy);
            inked = true;
        }
        Append(&key, map.x);
        Append(&key, map.y);
    });
    static const std::shared_ptr<const sClusterInk> none = std::make_shared<sClusterInk>();
    if (!inked)
        return none; // no glyph with ink (a space)
    for (int32_t g = c.glyphStart; g < c.glyphEnd; ++g)
        Append(&key, shaped_.Glyphs[static_cast<std::size_t>(g)]);
    if (std::shared_ptr<const sClusterInk> kept = Store().Find(key))
        return kept;

    // Rasterised in its own frame, the anchor at (phaseX, phaseY) / 64 from
    // the origin: the same levels wherever the cluster lies.
    const double fx = static_cast<double>(phaseX) / InkPhases, fy = static_cast<double>(phaseY) / InkPhases;
    sBoxF box{0, 0, 0, 0};
    bool any = false;
    ForEachGlyphAt(c, fx, fy, [&](const sGlyphOutline& o, const sGlyphMap& map) {
        const sBoxF b = MappedBox(o, map);
        box = any ? sBoxF{std::min(box.left, b.left), std::min(box.top, b.top), std::max(box.right, b.right),
                          std::max(box.bottom, b.bottom)}
                  : b;
        any = true;
    });
    const double left = std::floor(box.left), top = std::floor(box.top);
    const double width = std::ceil(box.right) - left, height = std::ceil(box.bottom) - top;
    if (!(width * height <= MaxClusterInkPixels))
        return nullptr;
    if (visible && (wholeX + left >= visible->right || wholeX + left + width <= visible->left ||
                    wholeY + top >= visible->bottom || wholeY + top + height <= visible->top))
        return none; // nothing of it shows: not worth making
    sAreaRaster& raster = scratch.raster;
    raster.Reset(static_cast<int>(left), static_cast<int>(top), static_cast<int>(width), static_cast<int>(height));
    ForEachGlyphAt(c, fx, fy, [&](const sGlyphOutline& o, const sGlyphMap& map) { AddOutline(raster, o, map); });
    const std::vector<uint8_t> levels = raster.Coverage();
    auto ink = std::make_shared<sClusterInk>();
    RECT cropped;
    if (InkedBox(levels.data(), raster.Width(), raster.Height(), 1, &cropped)) {
        ink->left = static_cast<int>(left) + cropped.left;
        ink->top = static_cast<int>(top) + cropped.top;
        ink->width = cropped.right - cropped.left;
        ink->height = cropped.bottom - cropped.top;
        ink->levels.resize(static_cast<std::size_t>(ink->width) * static_cast<std::size_t>(ink->height));
        for (int y = 0; y < ink->height; ++y)
            std::copy_n(&levels[static_cast<std::size_t>(cropped.top + y) * static_cast<std::size_t>(raster.Width()) +
                                static_cast<std::size_t>(cropped.left)],
                        ink->width, &ink->levels[static_cast<std::size_t>(y) * static_cast<std::size_t>(ink->width)]);
    }
    Store().Keep(key, ink, ink->levels.capacity());
    return ink;
}
