// Strokes or fills an sPath on a device context through the DC's own path
// calls (BeginPath, MoveToEx, PolylineTo, PolyBezierTo, CloseFigure, EndPath,
// then StrokePath or FillPath), so the DC's pen draws it with GDI's widths,
// joins, caps and styles, and its brush fills it. Arcs and quadratics reach
// GDI as cubic Beziers (geometry/path_cubics.h).
//
// The points reach GDI at 1/16 of a logical unit (a scale in the world
// transform while the path is recorded, undone before it is painted), so a
// path in fractional units keeps its shape under a magnifying mapping. The
// caller's DC comes back as it was: objects, modes, transform and its own
// path (SaveDC keeps it).
#pragma once

#include <windows.h>

#include "geometry/path.h"

enum class ePathPaint { Stroke, Fill };

enum class ePathPaintResult {
    Ok,
    NotADc,         // not a device context at all
    OutOfRange,     // a point beyond the safe device range (DeviceRange) or GDI's whole numbers
    PlatformFailed, // GDI refused a call (a DC without paths, such as a 16-bit metafile's)
};

// Paints path moved by (dx, dy) logical units. fillMode is ALTERNATE or
// WINDING for this fill, or 0 for the DC's own (SetPolyFillMode). A path
// without segments paints nothing and answers Ok. Allocation failure throws
// std::bad_alloc with the DC untouched.
ePathPaintResult PaintPath(HDC dc, const sPath& path, double dx, double dy, ePathPaint paint, int fillMode);
