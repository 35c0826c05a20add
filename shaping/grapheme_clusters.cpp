/*
 * Uses the grapheme boundaries twice: on the items before shaping, then on each run's clusters
 * after it.
 */
#include "shaping/grapheme_clusters.h"

#include <algorithm>

void JoinItemsInsideGraphemes(const std::vector<bool>& boundaries, std::vector<SCRIPT_ITEM>* items)
{
    // The first entry starts at 0 and the closing one at the end: both on boundaries.
    const auto inside = [&](const SCRIPT_ITEM& item) { return !boundaries[static_cast<std::size_t>(item.iCharPos)]; };
    // Needs at least one entry. A dropped item's characters pass to the item before, whose run
    // ends where the next kept item starts.
    items->erase(std::remove_if(items->begin() + 1, items->end(), inside), items->end());
}

void MergeSplitGraphemes(const std::vector<bool>& boundaries, int32_t runStart, std::vector<sShapedCluster>* clusters)
{
    std::vector<sShapedCluster>& all = *clusters;
    std::size_t kept = 0;
    for (std::size_t k = 0; k < all.size(); ++k) {
        const sShapedCluster& c = all[k];
        if (kept > 0 && !boundaries[static_cast<std::size_t>(runStart + c.TextStart)]) {
            sShapedCluster& merged = all[kept - 1];
            merged.TextEnd = c.TextEnd;
            // Right to left, later clusters have lower glyphs: [3, 4) and then [2, 3) become [2,
            // 4).
            merged.GlyphStart = std::min(merged.GlyphStart, c.GlyphStart);
            merged.GlyphEnd = std::max(merged.GlyphEnd, c.GlyphEnd);
        } else {
            all[kept++] = c;
        }
    }
    all.resize(kept);
}
