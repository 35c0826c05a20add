// The union of many regions or polygons in time close to linear in their
// number. The platform's polygon-to-region call grows much faster than the
// number of overlapping polygons it is given, and uniting one region after
// another into a growing one costs the size of that one each time; uniting
// neighbours pairwise, as a balanced tree, keeps every step small.
#pragma once

#include <windows.h>

#include <cstddef>
#include <vector>

class sRegionUnion {
public:
    sRegionUnion() = default;
    sRegionUnion(const sRegionUnion&) = delete;
    sRegionUnion& operator=(const sRegionUnion&) = delete;
    ~sRegionUnion();

    // Takes region over (deleting it on failure too). Regions added one
    // after another are best neighbours on the device: they are united
    // first. False when GDI refuses.
    bool Add(HRGN region);
    // The union of all added, an empty region when none was; the caller
    // owns it. Null when GDI refuses.
    HRGN Take();

private:
    struct sLevel {
        HRGN region;
        std::size_t size; // regions added into it
    };
    std::vector<sLevel> stack_; // sizes fall towards the top: at most log2(n) held at once
    bool failed_ = false;
};

// The union of shapes, in device units: points holds polygons of counts[i]
// points each, and shapes of shapeSizes[j] polygons each (a glyph's
// contours together, whose holes need each other). Each shape is made a
// region by the platform, filled with fillMode, and the regions united:
// the platform's own union of the shapes, one after another. The
// caller owns the region; null when GDI refuses. An allocation failure
// throws std::bad_alloc, leaking nothing.
HRGN UniteShapes(const POINT* points, const INT* counts, const INT* shapeSizes, std::size_t shapes, int fillMode);
