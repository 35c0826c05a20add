#include "layout/polygon_region.h"

#include "gdi/region_union.h"

HRGN UnitePolygons(const std::vector<POINT>& points, const std::vector<INT>& counts, const std::vector<INT>& shapeSizes)
{
    // Non-zero winding: polygons wound alike unite where they overlap.
    return UniteShapes(points.data(), counts.data(), shapeSizes.data(), shapeSizes.size(), WINDING);
}
