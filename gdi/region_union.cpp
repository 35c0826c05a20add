/*
 * Merges regions on a stack whose sizes strictly fall towards the top. Add pushes a region and
 * merges equal neighbours, Take folds what is left from the top down, and UniteShapes feeds both
 * with one region per shape. The stack owns its handles until Take gives the last one away, and a
 * failed Add makes later calls fail too.
 */
#include "gdi/region_union.h"

sRegionUnion::~sRegionUnion()
{
    for (const sLevel& level : stack_)
        DeleteObject(level.region);
}

bool sRegionUnion::Add(HRGN region)
{
    if (!region || failed_) {
        failed_ = true;
        if (region)
            DeleteObject(region);
        return false;
    }
    try {
        stack_.push_back({region, 1});
    } catch (...) {
        DeleteObject(region);
        throw;
    }
    // As a binary counter: two of one size become one of twice the size.
    while (stack_.size() >= 2 && stack_[stack_.size() - 2].size <= stack_.back().size) {
        // After five adds the sizes are 4, 1; a sixth gives 4, 1, 1, which merges to 4, 2 and
        // stops.
        const sLevel top = stack_.back();
        sLevel& below = stack_[stack_.size() - 2];
        const bool united = CombineRgn(below.region, below.region, top.region, RGN_OR) != ERROR;
        DeleteObject(top.region);
        stack_.pop_back();
        below.size += top.size;
        if (!united) {
            failed_ = true;
            return false;
        }
    }
    return true;
}

HRGN sRegionUnion::Take()
{
    if (failed_)
        return nullptr;
    if (stack_.empty())
        return CreateRectRgn(0, 0, 0, 0);
    while (stack_.size() >= 2) {
        const sLevel top = stack_.back();
        sLevel& below = stack_[stack_.size() - 2];
        const bool united = CombineRgn(below.region, below.region, top.region, RGN_OR) != ERROR;
        DeleteObject(top.region);
        stack_.pop_back();
        if (!united)
            return nullptr;
    }
    const HRGN all = stack_.back().region;
    // Without this the destructor would delete the region just handed to the caller.
    stack_.clear();
    return all;
}

HRGN UniteShapes(const POINT* points, const INT* counts, const INT* shapeSizes, std::size_t shapes, int fillMode)
{
    sRegionUnion all;
    std::size_t polygon = 0, point = 0;
    for (std::size_t shape = 0; shape < shapes; ++shape) {
        const INT size = shapeSizes[shape];
        if (size <= 0)
            continue;
        if (!all.Add(CreatePolyPolygonRgn(points + point, counts + polygon, size, fillMode)))
            return nullptr;
        // Both cursors step past this shape: with sizes {2, 1} and counts {4, 3, 5}, the second
        // shape starts at point 7, polygon 2.
        for (INT k = 0; k < size; ++k)
            point += static_cast<std::size_t>(counts[polygon++]);
    }
    return all.Take();
}
