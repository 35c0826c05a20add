// Overflow's Drop: the end of a text that does not fit its path is dropped
// and the rest shaped again, so that its last letters take the forms they
// take at an end. Fitting is not monotone in the prefix's length (centred
// text over an offset's cusps, bidirectional text reordered, spacing below
// zero), so the longest cuts are tried first, each in turn.
#include "layout/layout.h"

#include "shaping/line_breaks.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>
#include <vector>

namespace {

// Cuts tried one by one from the longest that could fit; below them, a
// binary search.
constexpr std::size_t DropTries = 32;
constexpr wchar_t Ellipsis = 0x2026;

} // namespace

eLayoutResult sLayout::Drop(HDC dc, const LOGFONTW& font, const sPathMeasure& path, const sLayoutOptions& options,
                            const sLayout& whole, std::unique_ptr<sLayout>* out)
{
    // The prefixes ending at a cluster's end in logical order, or only those
    // ending where a line may break; each with its width as first shaped.
    const std::size_t n = whole.clusters_.size();
    struct sEnd {
        int32_t text;        // where a cluster's text ends
        double advance, gap; // its advance, and the spacing after it
    };
    std::vector<sEnd> ends(n);
    double widest = 0.0;
    for (std::size_t k = 0; k < n; ++k) {
        ends[k] = {whole.clusters_[k].textEnd, whole.clusters_[k].advance, whole.gaps_[k]};
        widest = std::max(widest, std::fabs(whole.clusters_[k].advance));
    }
    std::sort(ends.begin(), ends.end(), [](const sEnd& a, const sEnd& b) { return a.text < b.text; });
    std::vector<int32_t> cuts;
    std::vector<double> widths; // without the spacing after the cut
    double width = 0.0;
    for (std::size_t k = 0; k < n; ++k) {
        width += ends[k].advance;
        if (k + 1 < n && ends[k + 1].text == ends[k].text) {
            width += ends[k].gap;
            continue;
        }
        if (ends[k].text < static_cast<int32_t>(whole.shaped_.Text.size())) {
            cuts.push_back(ends[k].text);
            widths.push_back(width);
        }
        width += ends[k].gap;
    }
    if (options.dropAtWords) {
        std::vector<int32_t> words;
        if (!WordCuts(whole.shaped_.Text, &words))
            return eLayoutResult::PlatformFailed;
        std::size_t kept = 0;
        for (std::size_t i = 0; i < cuts.size(); ++i) {
            if (std::binary_search(words.begin(), words.end(), cuts[i])) {
                cuts[kept] = cuts[i];
                widths[kept++] = widths[i];
            }
        }
        cuts.resize(kept);
        widths.resize(kept);
    }

    // The kept text keeps the whole text's direction.
    const int base = whole.shaped_.BaseRtl ? 1 : 0;
    std::wstring kept;
    auto lay = [&](std::size_t cut, std::unique_ptr<sLayout>* probe) {
        kept.assign(whole.shaped_.Text, 0, static_cast<std::size_t>(cuts[cut]));
        if (options.dropEllipsis)
            kept.push_back(Ellipsis);
        return Lay(dc, font, kept.c_str(), static_cast<int32_t>(kept.size()), base, path, options, probe);
    };

    // No centre-placed text is wider than its curve by more than its widest
    // cluster; shaped again, a prefix may narrow by about another. Fitting
    // changes widths: then every cut may fit.
    const double most = options.fit == eFit::None ? whole.curveLength_ + 2.0 * widest + 1.0 : HUGE_VAL;
    std::ptrdiff_t failed = static_cast<std::ptrdiff_t>(cuts.size()); // the shortest cut tried that did not fit
    std::size_t tries = 0;
    for (std::ptrdiff_t i = failed - 1; i >= 0 && tries < DropTries; --i) {
        if (widths[static_cast<std::size_t>(i)] > most)
            continue;
        ++tries;
        std::unique_ptr<sLayout> probe;
        const eLayoutResult r = lay(static_cast<std::size_t>(i), &probe);
        if (r != eLayoutResult::Ok)
            return r;
        if (probe->Fits(path, options)) {
            *out = std::move(probe);
            return eLayoutResult::Ok;
        }
        failed = i;
    }
    if (tries == DropTries) {
        std::ptrdiff_t lo = -1, hi = failed; // lo fits (the empty text), hi does not
        std::unique_ptr<sLayout> best;
        while (hi - lo > 1) {
            const std::ptrdiff_t mid = lo + (hi - lo) / 2;
            std::unique_ptr<sLayout> probe;
            const eLayoutResult r = lay(static_cast<std::size_t>(mid), &probe);
            if (r != eLayoutResult::Ok)
                return r;
            if (probe->Fits(path, options)) {
                lo = mid;
                best = std::move(probe);
            } else {
                hi = mid;
            }
        }
        if (best) {
            *out = std::move(best);
            return eLayoutResult::Ok;
        }
    }
    // Nothing fits: no clusters, and no ellipsis on its own.
    std::unique_ptr<sLayout> empty;
    const eLayoutResult r = Lay(dc, font, nullptr, 0, base, path, options, &empty);
    if (r == eLayoutResult::Ok) {
        empty->curveLength_ = whole.curveLength_;
        *out = std::move(empty);
    }
    return r;
}
