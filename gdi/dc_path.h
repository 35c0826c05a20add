// Reads the path a device context holds (what the caller drew between
// BeginPath and EndPath) into an sPath, in logical units of the DC, or ends
// it as a region. ReadDcPath only reads: the path stays for the caller's
// StrokePath, FillPath or PathToRegion.
#pragma once

#include <windows.h>

#include "geometry/path.h"

enum class eDcPathResult {
    Ok,
    NoPath,   // no closed path bracket, no points in it, or not a DC
    Malformed // points GDI should never give (a Bezier cut short, a line before a move)
};

// Replaces path on Ok; otherwise leaves it as it was. GDI keeps the path in
// whole device pixels and answers logical points rounded to whole units: the
// path is exact under MM_TEXT, within one unit where a device pixel is no
// larger than a logical unit, and within half a pixel and half a unit where it
// is larger. An allocation failure throws std::bad_alloc, leaving path as it was.
eDcPathResult ReadDcPath(HDC dc, sPath& path);

// Ends dc's closed path bracket as a region in device units, filled by the
// DC's fill mode: true with *region null for a path of no points (the
// outline of a space), false without a closed bracket or when GDI refuses
// the region. PathToRegion alone answers null for both.
bool TakePathRegion(HDC dc, HRGN* region);
