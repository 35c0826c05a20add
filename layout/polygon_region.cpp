#include "layout/polygon_region.h"

HRGN UnitePolygons(const std::vector<POINT>& points, const std::vector<INT>& counts)
{
    if (counts.empty())
        return nullptr;
    // Non-zero winding: polygons wound alike unite where they overlap.
    return CreatePolyPolygonRgn(points.data(), counts.data(), static_cast<int>(counts.size()), WINDING);
}
