// Fitting a layout to a length: the spacing between clusters, the platform's
// justification and the glyphs' width, changed after shaping and before
// placing, so that fitting never shapes again.
#include "layout/layout.h"

#include "geometry/place_parts.h"
#include "geometry/round.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cwctype>
#include <string>
#include <vector>

namespace {

// The fit's target: the given length, or that of the subpath the anchor lies
// on, measured along the path itself (an offset text's parallel curve is
// longer or shorter than that).
double FitTarget(const sPathMeasure& path, const sLayoutOptions& options)
{
    if (options.fitLength > 0.0)
        return options.fitLength;
    if (path.SubpathCount() == 0)
        return path.Length();
    return path.Subpath(AnchorSubpath(path, options.startOffset)).length;
}

bool Blank(const std::wstring& text, const sShapedCluster& c)
{
    return c.TextStart < c.TextEnd && std::iswspace(text[static_cast<std::size_t>(c.TextStart)]);
}

} // namespace

// The order: a text with no cursive joined run takes the whole change in the
// glyphs' scale (modes SpacingGlyphs and Shrink), within [FitMinGlyphScale,
// FitMaxGlyphScale], or in the gaps (mode Spacing). A text with one takes it
// first in the gaps beside its spaces (between words), each widened
// by at most the first font's average character width or narrowed by half
// of it; then from the platform's justification (ScriptJustify), whose
// widening at blanks goes to the gap after them (its kashida widening is not
// drawn, so it is left out); then in the glyphs' scale. Whatever remains goes
// to the gaps between clusters that do not join; a text with none (one
// cluster, one Arabic word whose letters all join) may then miss the length.
void sLayout::Fit(const sPathMeasure& path, const sLayoutOptions& options)
{
    const double target = FitTarget(path, options);
    double change = target - width_;
    // A width already on the length, up to rounding, is left as it is.
    if (options.fit == eFit::None || (options.fit == eFit::Shrink && change >= 0.0) ||
        std::fabs(change) <= 1e-9 * std::max(1.0, target))
        return;
    const std::vector<sShapedCluster>& shaped = shaped_.Clusters;
    const std::size_t n = shaped.size();
    std::vector<bool> spaced(n, false); // the gaps fit may change
    std::vector<bool> words(n, false);  // those of them beside a space
    std::size_t gapCount = 0, wordCount = 0;
    bool cursive = false;
    double advances = 0.0;
    for (std::size_t k = 0; k < n; ++k) {
        spaced[k] = k + 1 < n && !shaped[k].JoinsNext;
        gapCount += spaced[k] ? 1 : 0;
        words[k] = spaced[k] && (Blank(shaped_.Text, shaped[k]) || Blank(shaped_.Text, shaped[k + 1]));
        wordCount += words[k] ? 1 : 0;
        cursive = cursive || shaped[k].JoinsNext;
        advances += clusters_[k].advance;
    }
    std::vector<double> added(n, 0.0);
    // amount shared evenly by the gaps in which.
    auto spread = [&](double amount, const std::vector<bool>& which, std::size_t count) {
        if (count == 0)
            return;
        for (std::size_t k = 0; k < n; ++k)
            added[k] += which[k] ? amount / static_cast<double>(count) : 0.0;
        change -= amount;
    };

    if (cursive) {
        const double unit = shaped_.Scale; // logical units per shaped unit
        const double most = shaped_.Metrics[0].tmAveCharWidth * unit * static_cast<double>(wordCount);
        spread(std::clamp(change, -0.5 * most, most), words, wordCount);
        const int wanted = RoundToInt(change / unit);
        if (wanted != 0 && !shaped_.Glyphs.empty()) {
            std::vector<int> justified(shaped_.Advances.size());
            const std::vector<int> natural(shaped_.Advances.begin(), shaped_.Advances.end());
            if (SUCCEEDED(ScriptJustify(shaped_.Attributes.data(), natural.data(), static_cast<int>(natural.size()),
                                        wanted, 1, justified.data()))) {
                for (std::size_t k = 0; k + 1 < n; ++k) {
                    for (int32_t g = shaped[k].GlyphStart; g < shaped[k].GlyphEnd; ++g) {
                        const std::size_t i = static_cast<std::size_t>(g);
                        const WORD kind = shaped_.Attributes[i].uJustification;
                        const double gain = (justified[i] - natural[i]) * unit;
                        if (gain != 0.0 && spaced[k] &&
                            (kind == SCRIPT_JUSTIFY_BLANK || kind == SCRIPT_JUSTIFY_ARABIC_BLANK)) {
                            added[k] += gain;
                            change -= gain;
                        }
                    }
                }
            }
        }
    }
    if (options.fit != eFit::Spacing && advances > 0.0) {
        const double scale = std::clamp((advances + change) / advances, FitMinGlyphScale, FitMaxGlyphScale);
        if (scale != 1.0) {
            ScaleGlyphs(scale);
            change -= (scale - 1.0) * advances;
        }
    }
    spread(change, spaced, gapCount);

    double total = 0.0;
    width_ = 0.0;
    for (std::size_t k = 0; k < n; ++k) {
        gaps_[k] += added[k];
        total += added[k];
        width_ += clusters_[k].advance + gaps_[k];
    }
    fitSpacing_ = gapCount > 0 ? total / static_cast<double>(gapCount) : 0.0;
}

// Each glyph put out at its scaled pen position, rounded once, so rounding
// never adds up along a cluster; each font made that much wider, by the
// average character width its metrics give.
void sLayout::ScaleGlyphs(double scale)
{
    glyphScale_ = scale;
    const std::vector<sShapedCluster>& shaped = shaped_.Clusters;
    for (std::size_t k = 0; k < shaped.size(); ++k) {
        double pen = 0.0;
        int previous = 0;
        for (int32_t g = shaped[k].GlyphStart; g < shaped[k].GlyphEnd; ++g) {
            const std::size_t i = static_cast<std::size_t>(g);
            pen += shaped_.Advances[i];
            const int next = RoundToInt(pen * scale);
            shaped_.Advances[i] = next - previous;
            previous = next;
            shaped_.Offsets[i].du = RoundToInt(shaped_.Offsets[i].du * scale);
        }
        clusters_[k].advance = shaped[k].Advance * shaped_.Scale * scale;
    }
    for (std::size_t f = 0; f < shaped_.Fonts.size() && f < shaped_.Metrics.size(); ++f) {
        LOGFONTW& font = shaped_.Fonts[f];
        font.lfWidth = ScaledFontWidth(font.lfWidth, shaped_.Metrics[f].tmAveCharWidth * shaped_.Scale, scale);
    }
}

LONG ScaledFontWidth(LONG width, double averageWidth, double scale)
{
    const double natural = width != 0 ? std::fabs(static_cast<double>(width)) : averageWidth;
    if (!(natural > 0.0))
        return width; // no width known to scale: the font keeps its own
    return std::max(1, RoundToInt(natural * scale));
}
