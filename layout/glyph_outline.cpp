/*
 * Turns GDI's native glyph polygons into verb and point arrays and keeps them in one cache with
 * least-recently-used eviction. A request runs from AcquireGlyphOutlines to Acquire, which gives
 * the font a number and looks each glyph up under it; a miss goes to a reader, which fetches the
 * platform's buffer and hands it to ParseNative. One mutex guards the whole cache and stays held
 * through the GDI calls, so threads asking for outlines take turns. Outlines are handed out as
 * shared pointers to const, so an evicted one lives on while a caller still holds it.
 */
#include "layout/glyph_outline.h"

#include "gdi/plain_font.h"

#include <algorithm>
#include <cstring>
#include <list>
#include <mutex>
#include <unordered_map>

std::size_t sGlyphOutline::Bytes() const
{
    // Capacity, not size, since that is the memory held; a verb is one byte and needs no factor.
    return sizeof *this + verbs.capacity() + xy.capacity() * sizeof(float);
}

namespace {

double FromFixed(FIXED f)
{
    // The fraction is unsigned and adds to a signed whole part: -0.25 arrives as value -1 and
    // fract 49152, and -1 + 0.75 gives -0.25.
    return f.value + f.fract / 65536.0;
}

// The platform's polygon records (TTPOLYGONHEADER, then TTPOLYCURVEs) as moves,
// lines, quadratic and cubic curves; every contour closed.
bool ParseNative(const uint8_t* data, std::size_t size, sGlyphOutline* out)
{
    std::vector<double> xy; // doubles while reading; the outline keeps floats
    auto add = [&](double x, double y) {
        xy.push_back(x);
        xy.push_back(y);
    };
    std::size_t at = 0;
    while (at + sizeof(TTPOLYGONHEADER) <= size) {
        TTPOLYGONHEADER header;
        std::memcpy(&header, data + at, sizeof header);
        // cb counts the header and its curves. Held between the header's size and the bytes left,
        // it keeps every read below inside the buffer and makes each round move forward.
        if (header.dwType != TT_POLYGON_TYPE || header.cb < sizeof header || header.cb > size - at)
            return false;
        const double sx = FromFixed(header.pfxStart.x), sy = FromFixed(header.pfxStart.y);
        out->verbs.push_back(sGlyphOutline::Move);
        add(sx, sy);
        double lx = sx, ly = sy;
        std::size_t p = at + sizeof header;
        const std::size_t end = at + header.cb;
        while (p + 2 * sizeof(WORD) <= end) {
            WORD type, count;
            std::memcpy(&type, data + p, sizeof type);
            std::memcpy(&count, data + p + sizeof(WORD), sizeof count);
            p += 2 * sizeof(WORD);
            // Compared by division before the points are copied, so a count larger than the
            // contour's remaining bytes fails the glyph instead of reading past them.
            if (count > (end - p) / sizeof(POINTFX))
                return false;
            std::vector<POINTFX> pts(count);
            std::memcpy(pts.data(), data + p, count * sizeof(POINTFX));
            p += count * sizeof(POINTFX);
            auto px = [&](std::size_t i) { return FromFixed(pts[i].x); };
            auto py = [&](std::size_t i) { return FromFixed(pts[i].y); };
            if (type == TT_PRIM_LINE) {
                for (std::size_t i = 0; i < count; ++i) {
                    out->verbs.push_back(sGlyphOutline::Line);
                    add(lx = px(i), ly = py(i));
                }
            } else if (type == TT_PRIM_QSPLINE) {
                // A B-spline: on-curve points implied halfway between controls.
                for (std::size_t i = 0; i + 1 < count; ++i) {
                    // The final point is on the curve, the others are controls. Points A, B, C
                    // give two curves: control A ending halfway between A and B, then control B
                    // ending at C.
                    const bool last = i + 2 == count;
                    const double ex = last ? px(i + 1) : (px(i) + px(i + 1)) * 0.5;
                    const double ey = last ? py(i + 1) : (py(i) + py(i + 1)) * 0.5;
                    out->verbs.push_back(sGlyphOutline::Quad);
                    add(px(i), py(i));
                    add(lx = ex, ly = ey);
                }
            } else if (type == TT_PRIM_CSPLINE) {
                // Two controls and an end point each; the curve starts where the previous piece
                // ended.
                for (std::size_t i = 0; i + 2 < count; i += 3) {
                    out->verbs.push_back(sGlyphOutline::Cubic);
                    add(px(i), py(i));
                    add(px(i + 1), py(i + 1));
                    add(lx = px(i + 2), ly = py(i + 2));
                }
            } else {
                return false;
            }
        }
        // lx, ly is the last point reached. It and the start come from the same conversion, so an
        // exact comparison tells whether a closing line is needed.
        if (lx != sx || ly != sy) {
            out->verbs.push_back(sGlyphOutline::Line);
            add(sx, sy);
        }
        at = end;
    }
    // The winding by the signed area of the polygon through every point (its
    // controls included: near enough to tell the way round).
    double twice = 0.0;
    std::size_t contourStart = 0, point = 0;
    // Runs one step past the last verb so that the last contour, which no Move follows, is summed
    // too. The first Move finds no points yet and adds nothing.
    for (std::size_t v = 0; v <= out->verbs.size(); ++v) {
        const bool ends = v == out->verbs.size() || out->verbs[v] == sGlyphOutline::Move;
        if (ends && point > contourStart) {
            for (std::size_t i = contourStart; i < point; ++i) {
                const std::size_t j = i + 1 < point ? i + 1 : contourStart;
                // Twice the signed area: the square (0,0), (1,0), (1,1), (0,1) sums to 2, which is
                // anticlockwise with y up, so clockwise becomes false.
                twice += xy[2 * i] * xy[2 * j + 1] - xy[2 * j] * xy[2 * i + 1];
            }
            contourStart = point;
        }
        if (v < out->verbs.size())
            point += out->verbs[v] == sGlyphOutline::Move || out->verbs[v] == sGlyphOutline::Line ? 1
                     : out->verbs[v] == sGlyphOutline::Quad                                       ? 2
                                                                                                  : 3;
    }
    // y up: a clockwise contour on the screen has a negative area here.
    out->clockwise = twice <= 0.0;
    out->xy.assign(xy.begin(), xy.end());
    if (!xy.empty()) {
        // Seeded from the first point, as the zero defaults would stretch the box to the origin.
        // The stored floats are measured, not the doubles, so rounding cannot put a point outside
        // it.
        out->left = out->right = out->xy[0];
        out->bottom = out->top = out->xy[1];
        for (std::size_t i = 0; i < out->xy.size(); i += 2) {
            out->left = std::min(out->left, out->xy[i]);
            out->right = std::max(out->right, out->xy[i]);
            out->bottom = std::min(out->bottom, out->xy[i + 1]);
            out->top = std::max(out->top, out->xy[i + 1]);
        }
    }
    // The outline may stay cached for long, and Bytes counts capacity.
    out->verbs.shrink_to_fit();
    return true;
}

// Fonts are interned: a glyph's key is the font's number and the glyph.
struct sFontEntry {
    LOGFONTW font;
    uint32_t id;
};

struct sGlyphKey {
    uint32_t font;
    WORD glyph;
    bool operator==(const sGlyphKey& o) const { return font == o.font && glyph == o.glyph; }
};

struct sGlyphKeyHash {
    // The glyph fills the low 16 bits and the font number sits above: font 3, glyph 5 gives
    // 196613. Keys that still collide are told apart by operator==.
    std::size_t operator()(const sGlyphKey& k) const { return (static_cast<std::size_t>(k.font) << 16) ^ k.glyph; }
};

class sOutlineCache {
public:
    void Acquire(const LOGFONTW& reference, const WORD* glyphs, std::size_t count,
                 std::shared_ptr<const sGlyphOutline>* out)
    {
        const LOGFONTW font = PlainFont(reference);
        std::lock_guard<std::mutex> lock(mutex_);
        // Has to come before the lookups: it may empty the cache, and the number it returns then
        // holds for the whole loop under the lock.
        const uint32_t id = FontId(font);
        sReader reader(font);
        for (std::size_t i = 0; i < count; ++i)
            out[i] = Find(id, glyphs[i], reader);
    }

    std::size_t Bytes()
    {
        std::lock_guard<std::mutex> lock(mutex_);
        return bytes_ + fonts_.capacity() * sizeof(sFontEntry);
    }

    // Font numbers are never given again: a number never meets another font.
    void Clear()
    {
        std::lock_guard<std::mutex> lock(mutex_);
        fonts_.clear();
        index_.clear();
        order_.clear();
        bytes_ = 0;
    }

private:
    // A DC with the font selected, made on the first glyph not cached.
    class sReader {
    public:
        explicit sReader(const LOGFONTW& font) : font_(font) {}
        ~sReader()
        {
            if (dc_) {
                // The font is selected out before the DC goes and deleted last, since GDI does not
                // delete a font that a DC still has selected.
                SelectObject(dc_, previous_);
                DeleteDC(dc_);
            }
            if (handle_)
                DeleteObject(handle_);
        }
        sReader(const sReader&) = delete;
        sReader& operator=(const sReader&) = delete;

        std::shared_ptr<const sGlyphOutline> Read(WORD glyph);

    private:
        // A reference: the font must outlive the reader, as the local in Acquire does.
        const LOGFONTW& font_;
        HDC dc_ = nullptr;
        HFONT handle_ = nullptr;
        HGDIOBJ previous_ = nullptr;
        bool failed_ = false;
    };

    std::shared_ptr<const sGlyphOutline> Find(uint32_t fontId, WORD glyph, sReader& reader)
    {
        const sGlyphKey key{fontId, glyph};
        const auto it = index_.find(key);
        if (it != index_.end()) {
            // Splicing moves the list node without allocating, and the iterator kept in the entry
            // stays valid.
            order_.splice(order_.begin(), order_, it->second.place);
            return it->second.outline;
        }
        std::shared_ptr<const sGlyphOutline> outline = reader.Read(glyph);
        // A failure is not cached, so the next request asks GDI again.
        if (!outline)
            return nullptr;
        order_.push_front(key);
        // Kept in the entry so that eviction takes off exactly what was added here.
        const std::size_t bytes = EntryBytes(*outline);
        index_.emplace(key, sEntry{outline, order_.begin(), bytes});
        bytes_ += bytes;
        // The newest entry stays even when it alone exceeds the limit.
        while (bytes_ > MaxGlyphOutlineBytes && order_.size() > 1) {
            const auto old = index_.find(order_.back());
            bytes_ -= old->second.bytes;
            index_.erase(old);
            order_.pop_back();
        }
        return outline;
    }

    struct sEntry {
        std::shared_ptr<const sGlyphOutline> outline;
        std::list<sGlyphKey>::iterator place;
        std::size_t bytes;
    };

    // The outline, its control block, the key in the index and in the
    // order, and the nodes holding them.
    static std::size_t EntryBytes(const sGlyphOutline& outline)
    {
        return outline.Bytes() + 2 * sizeof(void*) + 2 * sizeof(long) // shared_ptr's control block
               + sizeof(sGlyphKey) + sizeof(sEntry) + 2 * sizeof(void*) + sizeof(std::size_t) // index node
               + sizeof(sGlyphKey) + 2 * sizeof(void*);                                       // order node
    }

    uint32_t FontId(const LOGFONTW& font)
    {
        for (const sFontEntry& f : fonts_) {
            // Compares raw bytes, so characters behind the end of the face name count as well.
            if (std::memcmp(&f.font, &font, sizeof font) == 0)
                return f.id;
        }
        // Bounded too: past 256 fonts the cache starts again.
        if (fonts_.size() >= 256) {
            fonts_.clear();
            index_.clear();
            order_.clear();
            bytes_ = 0;
        }
        fonts_.push_back(sFontEntry{font, nextId_});
        return nextId_++;
    }

    std::mutex mutex_;
    std::vector<sFontEntry> fonts_;
    uint32_t nextId_ = 0;
    std::list<sGlyphKey> order_; // most recently used first
    std::unordered_map<sGlyphKey, sEntry, sGlyphKeyHash> index_;
    std::size_t bytes_ = 0;
};

std::shared_ptr<const sGlyphOutline> sOutlineCache::sReader::Read(WORD glyph)
{
    if (!dc_ && !failed_) {
        // Set before the attempt and cleared on success, so a failed setup is not tried again for
        // the other glyphs of the call.
        failed_ = true;
        dc_ = CreateCompatibleDC(nullptr);
        handle_ = CreateFontIndirectW(&font_);
        if (!dc_ || !handle_)
            return nullptr;
        previous_ = SelectObject(dc_, handle_);
        failed_ = previous_ == nullptr || previous_ == HGDI_ERROR;
    }
    if (failed_)
        return nullptr;
    // FIXED holds the fraction first, so {0, 1} is 1.0.
    const MAT2 identity = {{0, 1}, {0, 0}, {0, 0}, {0, 1}};
    GLYPHMETRICS metrics;
    const UINT format = GGO_NATIVE | GGO_UNHINTED | GGO_GLYPH_INDEX;
    // Without a buffer the call returns the size needed; GDI_ERROR must be told from 0, which
    // means a glyph without ink.
    const DWORD size = GetGlyphOutlineW(dc_, glyph, format, &metrics, 0, nullptr, &identity);
    if (size == GDI_ERROR)
        return nullptr;
    auto outline = std::make_shared<sGlyphOutline>();
    if (size == 0)
        return outline; // no ink
    std::vector<uint8_t> data(size);
    if (GetGlyphOutlineW(dc_, glyph, format, &metrics, size, data.data(), &identity) == GDI_ERROR ||
        !ParseNative(data.data(), size, outline.get()))
        return nullptr;
    return outline;
}

// The language runs a local static's initialiser once, even when several threads arrive together.
sOutlineCache& Cache()
{
    // Never destroyed: threads may still draw while the process ends.
    static sOutlineCache* cache = new sOutlineCache;
    return *cache;
}

} // namespace

void AcquireGlyphOutlines(const LOGFONTW& reference, const WORD* glyphs, std::size_t count,
                          std::shared_ptr<const sGlyphOutline>* out)
{
    Cache().Acquire(reference, glyphs, count, out);
}

std::size_t GlyphOutlineCacheBytes()
{
    return Cache().Bytes();
}

void ForgetGlyphOutlines()
{
    Cache().Clear();
}
