#include "gdi/region_runs.h"
#include "gdi/region_union.h"

#include <algorithm>
#include <cstring>

namespace {

// Rows sorted by a count of each row when their span is small beside the
// number of runs, else by comparison.
void SortByRow(std::vector<RECT>* runs)
{
    LONG top = runs->front().top, bottom = top;
    for (const RECT& r : *runs) {
        top = std::min(top, r.top);
        bottom = std::max(bottom, r.top);
    }
    const unsigned long long span = static_cast<unsigned long long>(static_cast<long long>(bottom) - top) + 1;
    if (span > 4 * runs->size() + 64) {
        std::sort(runs->begin(), runs->end(),
                  [](const RECT& a, const RECT& b) { return a.top != b.top ? a.top < b.top : a.left < b.left; });
        return;
    }
    std::vector<std::size_t> start(static_cast<std::size_t>(span) + 1, 0);
    for (const RECT& r : *runs)
        ++start[static_cast<std::size_t>(r.top - top) + 1];
    for (std::size_t k = 1; k < start.size(); ++k)
        start[k] += start[k - 1];
    std::vector<RECT> sorted(runs->size());
    for (const RECT& r : *runs)
        sorted[start[static_cast<std::size_t>(r.top - top)]++] = r;
    // Within each row by left edge; after the scatter, start[row] is where
    // the row ends.
    std::size_t first = 0;
    for (std::size_t row = 0; row < static_cast<std::size_t>(span); ++row) {
        std::sort(sorted.begin() + static_cast<std::ptrdiff_t>(first),
                  sorted.begin() + static_cast<std::ptrdiff_t>(start[row]),
                  [](const RECT& a, const RECT& b) { return a.left < b.left; });
        first = start[row];
    }
    runs->swap(sorted);
}

HRGN MakeRegion(const RECT* rects, std::size_t count)
{
    RECT bounds = rects[0];
    for (std::size_t k = 0; k < count; ++k) {
        bounds.left = std::min(bounds.left, rects[k].left);
        bounds.right = std::max(bounds.right, rects[k].right);
    }
    bounds.bottom = rects[count - 1].bottom;
    const std::size_t bytes = count * sizeof(RECT);
    std::vector<BYTE> data(sizeof(RGNDATAHEADER) + bytes);
    RGNDATAHEADER header = {};
    header.dwSize = sizeof header;
    header.iType = RDH_RECTANGLES;
    header.nCount = static_cast<DWORD>(count);
    header.nRgnSize = static_cast<DWORD>(bytes);
    header.rcBound = bounds;
    std::memcpy(data.data(), &header, sizeof header);
    std::memcpy(data.data() + sizeof header, rects, bytes);
    return ExtCreateRegion(nullptr, static_cast<DWORD>(data.size()), reinterpret_cast<const RGNDATA*>(data.data()));
}

} // namespace

HRGN RegionFromRuns(std::vector<RECT>* runs)
{
    if (runs->empty())
        return nullptr;
    SortByRow(runs);
    // Runs of a row that touch or overlap become one.
    std::size_t kept = 0;
    for (const RECT& r : *runs) {
        RECT& last = (*runs)[kept > 0 ? kept - 1 : 0];
        if (kept > 0 && last.top == r.top && r.left <= last.right)
            last.right = std::max(last.right, r.right);
        else
            (*runs)[kept++] = r;
    }
    runs->resize(kept);
    // The platform makes a region of n rectangles in time growing as n^2
    // (each is united on its own) unless they line up in bands it can
    // merge: so a few rows at a time, and those united pairwise.
    constexpr std::size_t chunk = 16;
    sRegionUnion all;
    for (std::size_t first = 0; first < runs->size();) {
        std::size_t end = std::min(first + chunk, runs->size());
        while (end < runs->size() && (*runs)[end].top == (*runs)[end - 1].top)
            ++end; // whole rows
        if (!all.Add(MakeRegion(runs->data() + first, end - first)))
            return nullptr;
        first = end;
    }
    return all.Take();
}
