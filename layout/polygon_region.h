// The union of polygons as a region: the one place a layout's polygons
// (cells, glyph outlines) become a GDI region.
#pragma once

#include <windows.h>

#include <vector>

// The union of the polygons points holds, counts[i] points each, in device
// units, grouped in shapes of shapeSizes[j] polygons (each filled by
// non-zero winding on its own, then united: see UniteShapes); an empty
// region when there are none, null only when GDI refuses. The caller owns it.
HRGN UnitePolygons(const std::vector<POINT>& points, const std::vector<INT>& counts,
                   const std::vector<INT>& shapeSizes);
