#include "shaping/shaped_text.h"

#include "base/lru_cache.h"
#include "base/utf16.h"
#include "gdi/plain_font.h"
#include "shaping/base_direction.h"
#include "shaping/cursive_joins.h"
#include "shaping/font_fallback.h"
#include "shaping/grapheme_break.h"
#include "shaping/grapheme_clusters.h"
#include "shaping/itemize.h"
#include "shaping/reference_font.h"
#include "shaping/shaping_font.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <string>

namespace {

// One run shaped and placed with one font.
struct sRun {
    std::vector<WORD> glyphs;
    std::vector<WORD> clusters; // per character: its first glyph
    std::vector<SCRIPT_VISATTR> attributes;
    std::vector<int> advances;
    std::vector<GOFFSET> offsets;
};

bool ShapeRun(ShapingFont::Use& use, SCRIPT_ANALYSIS analysis, const wchar_t* chars, int length, sRun* run)
{
    run->clusters.resize(static_cast<std::size_t>(length));
    std::size_t capacity = static_cast<std::size_t>(length) * 3 / 2 + 16;
    int count = 0;
    for (;;) {
        run->glyphs.resize(capacity);
        run->attributes.resize(capacity);
        HRESULT hr = ScriptShape(use.Dc(), use.Cache(), chars, length, static_cast<int>(capacity), &analysis,
                                 run->glyphs.data(), run->clusters.data(), run->attributes.data(), &count);
        if (hr == USP_E_SCRIPT_NOT_IN_FONT) {
            // Shape as plain glyphs by the character map instead.
            analysis.eScript = SCRIPT_UNDEFINED;
            hr = ScriptShape(use.Dc(), use.Cache(), chars, length, static_cast<int>(capacity), &analysis,
                             run->glyphs.data(), run->clusters.data(), run->attributes.data(), &count);
        }
        if (hr == E_OUTOFMEMORY && capacity < static_cast<std::size_t>(length) * 4 + 64) {
            capacity = static_cast<std::size_t>(length) * 4 + 64;
            continue;
        }
        if (FAILED(hr))
            return false;
        break;
    }
    run->glyphs.resize(static_cast<std::size_t>(count));
    run->attributes.resize(static_cast<std::size_t>(count));
    run->advances.resize(static_cast<std::size_t>(count));
    run->offsets.resize(static_cast<std::size_t>(count));
    ABC abc;
    return SUCCEEDED(ScriptPlace(use.Dc(), use.Cache(), run->glyphs.data(), count, run->attributes.data(), &analysis,
                                 run->advances.data(), run->offsets.data(), &abc));
}

// The font's kerning pairs, added only where shaping applied none: the
// advances equal the glyphs' own widths and each character has its glyph.
void KernWhereShapingDidNot(ShapingFont::Use& use, const wchar_t* chars, int length, bool rtl, sRun* run)
{
    const std::size_t n = run->glyphs.size();
    if (n < 2 || n != static_cast<std::size_t>(length))
        return;
    std::vector<int> widths(n);
    if (!use.GlyphWidths(run->glyphs.data(), n, widths.data()))
        return;
    for (std::size_t g = 0; g < n; ++g) {
        if (widths[g] != run->advances[g])
            return;
    }
    // Pairs are read left to right as the glyphs stand.
    for (std::size_t g = 0; g + 1 < n; ++g) {
        const wchar_t left = rtl ? chars[n - 1 - g] : chars[g];
        const wchar_t right = rtl ? chars[n - 2 - g] : chars[g + 1];
        run->advances[g] += use.Kerning(left, right);
    }
}

// The run's clusters in logical order, with glyph indices of the run.
std::vector<sShapedCluster> RunClusters(const sRun& run, int length, bool rtl)
{
    std::vector<sShapedCluster> clusters;
    const int glyphCount = static_cast<int>(run.glyphs.size());
    for (int start = 0; start < length;) {
        int end = start + 1;
        while (end < length && run.clusters[end] == run.clusters[start])
            ++end;
        sShapedCluster c;
        c.TextStart = start;
        c.TextEnd = end;
        if (rtl) {
            c.GlyphStart = end < length ? run.clusters[end] + 1 : 0;
            c.GlyphEnd = run.clusters[start] + 1;
        } else {
            c.GlyphStart = run.clusters[start];
            c.GlyphEnd = end < length ? run.clusters[end] : glyphCount;
        }
        c.Rtl = rtl;
        clusters.push_back(c);
        start = end;
    }
    return clusters;
}

// A plain memory DC for the whole of one shaping: fonts at the reference
// size are realised there, whatever the caller's DC maps.
class DesignDc {
public:
    DesignDc() : dc_(CreateCompatibleDC(nullptr)) {}
    ~DesignDc()
    {
        if (dc_)
            DeleteDC(dc_);
    }
    DesignDc(const DesignDc&) = delete;
    DesignDc& operator=(const DesignDc&) = delete;
    HDC Get() const { return dc_; }

private:
    HDC dc_;
};

// The height a font of height 0 gets on dc: its cell's, as realised there.
bool DefaultHeight(HDC dc, LOGFONTW* font)
{
    const std::shared_ptr<ShapingFont> realised = AcquireShapingFont(dc, *font);
    if (!realised)
        return false;
    ShapingFont::Use use(*realised, dc);
    if (!use.Selected())
        return false;
    font->lfHeight = use.Metrics().tmHeight > 0 ? use.Metrics().tmHeight : 1;
    return true;
}

} // namespace

int64_t sShapedText::Width() const
{
    int64_t width = 0;
    for (const sShapedCluster& c : Clusters)
        width += c.Advance;
    return width;
}

namespace {

// Shaped texts kept for the next call with the same text and font: a label
// drawn again (every paint, every frame of an animation) is not shaped
// again. Font fallback and the shaper answer the same for the same input
// while the process lives, as the fonts prepared for shaping are kept too.
constexpr std::size_t MaxShapedTextBytes = std::size_t(2) << 20;

LruCache<sShapedText>& ShapedTexts()
{
    // Never destroyed: threads may still shape while the process ends.
    static LruCache<sShapedText>* store = new LruCache<sShapedText>(MaxShapedTextBytes);
    return *store;
}

std::size_t ShapedBytes(const sShapedText& s)
{
    return s.Text.capacity() * sizeof(wchar_t) + s.Fonts.capacity() * sizeof(LOGFONTW) +
           s.Metrics.capacity() * sizeof(TEXTMETRICW) + s.Glyphs.capacity() * sizeof(WORD) +
           s.Advances.capacity() * sizeof(int32_t) + s.Offsets.capacity() * sizeof(GOFFSET) +
           s.Attributes.capacity() * sizeof(SCRIPT_VISATTR) + s.Clusters.capacity() * sizeof(sShapedCluster);
}

// The input's bytes: the font, the base direction, the text.
std::string ShapingKey(const LOGFONTW& font, bool rtl, const std::wstring& text)
{
    const LOGFONTW plain = PlainFont(font);
    std::string key(reinterpret_cast<const char*>(&plain), sizeof plain);
    key.push_back(rtl ? 1 : 0);
    key.append(reinterpret_cast<const char*>(text.data()), text.size() * sizeof(wchar_t));
    return key;
}

} // namespace

void ForgetShapedTexts()
{
    ShapedTexts().Clear();
}

bool ShapeText(HDC callerDc, const LOGFONTW& asked, const wchar_t* text, int32_t length, sShapedText* out, int base)
{
    *out = sShapedText();
    if (length < 0)
        return false;
    const std::u16string clean =
        ReplaceUnpairedSurrogates(reinterpret_cast<const char16_t*>(text), static_cast<std::size_t>(length));
    sShapedText shaped;
    shaped.Text.assign(clean.begin(), clean.end());
    shaped.BaseRtl = base < 0 ? BaseDirectionIsRtl(shaped.Text.c_str(), shaped.Text.size()) : base == 1;
    LOGFONTW font = asked;
    if (font.lfHeight == 0 && !shaped.Text.empty() && !DefaultHeight(callerDc, &font))
        return false;
    // Shaped at the reference size and scaled: design advances, the same
    // geometry at every size.
    const sReferenceFont reference = ReferenceFont(font, 1);
    shaped.Scale = reference.scale;
    shaped.Fonts.push_back(font);
    if (shaped.Text.empty()) {
        *out = std::move(shaped);
        return true;
    }
    if (GetObjectType(callerDc) == 0)
        return false;
    const std::string key = ShapingKey(font, shaped.BaseRtl, shaped.Text);
    if (const std::shared_ptr<const sShapedText> kept = ShapedTexts().Find(key)) {
        *out = *kept;
        return true;
    }
    const DesignDc design;
    const HDC dc = design.Get();
    if (!dc)
        return false;
    // A fallback face at the size asked for.
    auto asAsked = [&](LOGFONTW f) {
        f.lfHeight = font.lfHeight;
        f.lfWidth = font.lfWidth;
        return f;
    };

    const std::shared_ptr<ShapingFont> primary = AcquireShapingFont(dc, reference.font);
    if (!primary)
        return false;
    std::vector<SCRIPT_ITEM> items = Itemize(shaped.Text, shaped.BaseRtl);
    if (items.empty())
        return false;
    const std::vector<bool> graphemes =
        GraphemeBoundaries(reinterpret_cast<const char16_t*>(shaped.Text.c_str()), shaped.Text.size());
    JoinItemsInsideGraphemes(graphemes, &items);
    const int itemCount = static_cast<int>(items.size()) - 1;

    // Each item shaped on its own, then all put in visual order.
    struct sItem {
        sRun run;
        std::vector<sShapedCluster> clusters; // left to right, glyphs of run
    };
    std::vector<sItem> shapedItems(static_cast<std::size_t>(itemCount));
    std::vector<BYTE> levels(static_cast<std::size_t>(itemCount));
    std::vector<bool> metricsRead;
    for (int i = 0; i < itemCount; ++i) {
        const int start = items[i].iCharPos;
        const int runLength = items[i + 1].iCharPos - start;
        const wchar_t* chars = shaped.Text.c_str() + start;
        const SCRIPT_ANALYSIS& analysis = items[i].a;
        levels[i] = static_cast<BYTE>(analysis.s.uBidiLevel);

        // The run's font and its index in shaped.Fonts; the metrics of each
        // font are read while it is selected.
        sItem& item = shapedItems[static_cast<std::size_t>(i)];
        auto shapeWith = [&](ShapingFont::Use& use, int fontIndex) {
            shaped.Metrics.resize(shaped.Fonts.size());
            metricsRead.resize(shaped.Fonts.size());
            if (!metricsRead[static_cast<std::size_t>(fontIndex)]) {
                shaped.Metrics[static_cast<std::size_t>(fontIndex)] = use.Metrics();
                metricsRead[static_cast<std::size_t>(fontIndex)] = true;
            }
            if (!ShapeRun(use, analysis, chars, runLength, &item.run))
                return false;
            KernWhereShapingDidNot(use, chars, runLength, analysis.fRTL, &item.run);
            return true;
        };
        int fontIndex = 0;
        bool covered;
        {
            ShapingFont::Use use(*primary, dc);
            if (!use.Selected())
                return false;
            covered = FontCoversRun(use, analysis, chars, runLength);
            if (covered && !shapeWith(use, 0))
                return false;
        }
        // Never two fonts locked at once: another thread may take them in the
        // other order. So the fallback is sought with the first font let go.
        if (!covered) {
            std::shared_ptr<ShapingFont> runFont = FallbackFont(dc, reference.font, analysis, chars, runLength);
            if (!runFont)
                runFont = primary; // no installed face has the run: the font's own missing glyphs
            const LOGFONTW runAsked = asAsked(runFont->LogFont());
            const auto known = std::find_if(shaped.Fonts.begin(), shaped.Fonts.end(), [&](const LOGFONTW& f) {
                return std::memcmp(&f, &runAsked, sizeof f) == 0;
            });
            fontIndex = static_cast<int>(known - shaped.Fonts.begin());
            if (known == shaped.Fonts.end())
                shaped.Fonts.push_back(runAsked);
            ShapingFont::Use use(*runFont, dc);
            if (!use.Selected() || !shapeWith(use, fontIndex))
                return false;
        }
        item.clusters = RunClusters(item.run, runLength, analysis.fRTL);
        MergeSplitGraphemes(graphemes, start, &item.clusters);
        for (sShapedCluster& c : item.clusters) {
            for (int32_t g = c.GlyphStart; g < c.GlyphEnd; ++g)
                c.Advance += item.run.advances[static_cast<std::size_t>(g)];
            c.TextStart += start;
            c.TextEnd += start;
            c.Font = fontIndex;
        }
        MarkCursiveJoins(shaped.Text, start, start + runLength, analysis.fRTL, &item.clusters);
        // Left to right as the glyphs stand.
        if (analysis.fRTL)
            std::reverse(item.clusters.begin(), item.clusters.end());
    }

    // The first font's cell sets the line even when every run fell back.
    if (metricsRead.empty() || !metricsRead[0]) {
        ShapingFont::Use use(*primary, dc);
        if (!use.Selected())
            return false;
        shaped.Metrics.resize(shaped.Fonts.size());
        shaped.Metrics[0] = use.Metrics();
    }

    std::vector<int> visualToLogical(static_cast<std::size_t>(itemCount));
    if (FAILED(ScriptLayout(itemCount, levels.data(), visualToLogical.data(), nullptr)))
        return false;
    for (const int i : visualToLogical) {
        const sItem& item = shapedItems[static_cast<std::size_t>(i)];
        const int32_t glyphBase = static_cast<int32_t>(shaped.Glyphs.size());
        shaped.Glyphs.insert(shaped.Glyphs.end(), item.run.glyphs.begin(), item.run.glyphs.end());
        shaped.Advances.insert(shaped.Advances.end(), item.run.advances.begin(), item.run.advances.end());
        shaped.Offsets.insert(shaped.Offsets.end(), item.run.offsets.begin(), item.run.offsets.end());
        shaped.Attributes.insert(shaped.Attributes.end(), item.run.attributes.begin(), item.run.attributes.end());
        for (sShapedCluster c : item.clusters) {
            c.GlyphStart += glyphBase;
            c.GlyphEnd += glyphBase;
            shaped.Clusters.push_back(c);
        }
    }
    auto kept = std::make_shared<sShapedText>(shaped);
    ShapedTexts().Keep(key, kept, ShapedBytes(*kept));
    *out = std::move(shaped);
    return true;
}
