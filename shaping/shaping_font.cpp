/*
 * Keeps GDI fonts ready for shaping in one process-wide list and hands them out as shared
 * pointers. AcquireShapingFont finds a font by its description and the DC's scale, or makes it;
 * the caller then opens a Use on it, which takes the font's lock and selects its handle into a DC.
 * Within that scope kerning, metrics, glyph widths and known characters are read on first need and
 * stay in the font for later scopes. The list has a lock separate from the fonts' own, so shaping
 * with one font does not hold up a request for another.
 */
#include "shaping/shaping_font.h"

#include "gdi/plain_font.h"

#include <algorithm>
#include <cstring>
#include <list>
#include <vector>

ShapingFont::ShapingFont(const LOGFONTW& logFont, HFONT handle) : logFont_(logFont), handle_(handle) {}

ShapingFont::~ShapingFont()
{
    ScriptFreeCache(&cache_);
    DeleteObject(handle_);
}

// Members initialise in declaration order, so the lock is held before the handle is selected. The
// destructor's body puts the old font back before lock_ lets go.
ShapingFont::Use::Use(ShapingFont& font, HDC dc)
    : font_(font), lock_(font.mutex_), dc_(dc), previous_(SelectObject(dc, font.handle_))
{
}

ShapingFont::Use::~Use()
{
    if (Selected())
        SelectObject(dc_, previous_);
}

int ShapingFont::Use::Kerning(wchar_t left, wchar_t right)
{
    if (!font_.kerningRead_) {
        // Set before the query, so a font without pairs is asked once and not at each call.
        font_.kerningRead_ = true;
        const DWORD count = GetKerningPairsW(dc_, 0, nullptr);
        if (count > 0) {
            std::vector<KERNINGPAIR> pairs(count);
            const DWORD read = GetKerningPairsW(dc_, count, pairs.data());
            for (DWORD i = 0; i < read && i < count; ++i) {
                // The left character fills the key's high half: 'A' (0x41) before 'V' (0x56) gives
                // 0x00410056.
                if (pairs[i].iKernAmount != 0)
                    font_.kerning_[(static_cast<uint32_t>(pairs[i].wFirst) << 16) | pairs[i].wSecond] =
                        pairs[i].iKernAmount;
            }
        }
    }
    const auto it = font_.kerning_.find((static_cast<uint32_t>(left) << 16) | static_cast<uint16_t>(right));
    return it == font_.kerning_.end() ? 0 : it->second;
}

const TEXTMETRICW& ShapingFont::Use::Metrics()
{
    // A failed read leaves the flag false and is tried again next time. The first DC to ask
    // decides the numbers, so each Use needs a DC of the scale the font was acquired for.
    if (!font_.metricsRead_)
        font_.metricsRead_ = GetTextMetricsW(dc_, &font_.metrics_) != 0;
    return font_.metrics_;
}

bool ShapingFont::Use::GlyphWidths(const WORD* glyphs, std::size_t count, int* widths)
{
    for (std::size_t g = 0; g < count; ++g) {
        auto it = font_.widths_.find(glyphs[g]);
        if (it == font_.widths_.end()) {
            INT width = 0;
            WORD glyph = glyphs[g];
            // On failure the widths already written stay in the caller's array, and nothing is
            // stored for this glyph.
            if (!GetCharWidthI(dc_, 0, 1, &glyph, &width))
                return false;
            it = font_.widths_.emplace(glyph, width).first;
        }
        widths[g] = it->second;
    }
    return true;
}

bool ShapingFont::Use::KnownToHave(const wchar_t* chars, std::size_t count) const
{
    if (font_.has_.empty())
        return false;
    for (std::size_t i = 0; i < count; ++i) {
        // One bit per UTF-16 unit, 64 to a word: 'A' is 65, so word 1, bit 1.
        const unsigned c = static_cast<unsigned>(chars[i]) & 0xFFFF;
        if (!(font_.has_[c >> 6] >> (c & 63) & 1))
            return false;
    }
    return true;
}

void ShapingFont::Use::RememberHas(const wchar_t* chars, std::size_t count)
{
    if (font_.has_.empty())
        font_.has_.assign(65536 / 64, 0);
    for (std::size_t i = 0; i < count; ++i) {
        const unsigned c = static_cast<unsigned>(chars[i]) & 0xFFFF;
        font_.has_[c >> 6] |= uint64_t(1) << (c & 63);
    }
}

namespace {

struct sFontKey {
    LOGFONTW font;
    POINT scale[2]; // device images of (65536, 0) and (0, 65536) less that of the origin

    bool operator==(const sFontKey& other) const { return std::memcmp(this, &other, sizeof *this) == 0; }
};

sFontKey MakeKey(HDC dc, const LOGFONTW& logFont)
{
    sFontKey key;
    // Keys are compared byte by byte, so padding has to be zero as well; scale stays zero if
    // LPtoDP fails.
    std::memset(&key, 0, sizeof key);
    key.font = PlainFont(logFont);
    POINT p[3] = {{0, 0}, {65536, 0}, {0, 65536}};
    if (LPtoDP(dc, p, 3)) {
        key.scale[0] = POINT{p[1].x - p[0].x, p[1].y - p[0].y};
        key.scale[1] = POINT{p[2].x - p[0].x, p[2].y - p[0].y};
    }
    return key;
}

struct sCache {
    std::mutex mutex;
    // Most recently asked first.
    std::list<std::pair<sFontKey, std::shared_ptr<ShapingFont>>> fonts;
};

sCache& Cache()
{
    // Never destroyed: threads may still shape while the process ends.
    static sCache* cache = new sCache;
    return *cache;
}

} // namespace

std::shared_ptr<ShapingFont> AcquireShapingFont(HDC dc, const LOGFONTW& logFont)
{
    const sFontKey key = MakeKey(dc, logFont);
    sCache& cache = Cache();
    std::lock_guard<std::mutex> lock(cache.mutex);
    for (auto it = cache.fonts.begin(); it != cache.fonts.end(); ++it) {
        if (it->first == key) {
            cache.fonts.splice(cache.fonts.begin(), cache.fonts, it);
            return it->second;
        }
    }
    HFONT handle = CreateFontIndirectW(&key.font);
    if (!handle)
        return nullptr;
    std::shared_ptr<ShapingFont> font;
    try {
        font = std::make_shared<ShapingFont>(key.font, handle);
    } catch (...) {
        DeleteObject(handle);
        throw;
    }
    cache.fonts.emplace_front(key, font);
    // Evict from the old end, passing over fonts that someone still holds.
    for (auto it = cache.fonts.end(); cache.fonts.size() > MaxShapingFonts && it != cache.fonts.begin();) {
        --it;
        // A count of 1 means that the list alone holds the font. The one just added is also held
        // by the local pointer, so it is never evicted here.
        if (it->second.use_count() == 1)
            it = cache.fonts.erase(it);
    }
    return font;
}

void ForgetShapingFonts()
{
    sCache& cache = Cache();
    std::lock_guard<std::mutex> lock(cache.mutex);
    cache.fonts.clear(); // a font someone still holds goes when they let go
}

std::size_t ShapingFontCount()
{
    sCache& cache = Cache();
    std::lock_guard<std::mutex> lock(cache.mutex);
    return cache.fonts.size();
}
