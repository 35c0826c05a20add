/*
 * Reads the mapping state of a DC, compares two such states, and tells whether a DC's logical
 * units are plain pixels.
 */
#include "layout/dc_mapping.h"

#include <cmath>

bool ReadDcMapping(HDC dc, sDcMapping* mapping)
{
    if (GetObjectType(dc) == 0)
        return false;
    // Filled locally first, so the caller's mapping is untouched on failure.
    sDcMapping m;
    m.mapMode = GetMapMode(dc);
    SIZE window = {1, 1}, viewport = {1, 1};
    if (m.mapMode == 0 || !GetWindowExtEx(dc, &window) || !GetViewportExtEx(dc, &viewport) || window.cx == 0 ||
        window.cy == 0)
        return false;
    m.scaleX = static_cast<double>(viewport.cx) / window.cx;
    m.scaleY = static_cast<double>(viewport.cy) / window.cy;
    m.logPixelsY = GetDeviceCaps(dc, LOGPIXELSY);
    *mapping = m;
    return true;
}

bool SameMapping(const sDcMapping& a, const sDcMapping& b)
{
    // The tolerance is relative to p: 2.0 and 2.000000001 agree, while a p of 0 needs an exact
    // match.
    auto same = [](double p, double q) { return std::fabs(p - q) <= 1e-9 * std::fabs(p); };
    return a.mapMode == b.mapMode && a.logPixelsY == b.logPixelsY && same(a.scaleX, b.scaleX) &&
           same(a.scaleY, b.scaleY);
}

bool CompositesCoverage(HDC dc)
{
    const DWORD type = GetObjectType(dc);
    if ((type != OBJ_DC && type != OBJ_MEMDC) || GetDeviceCaps(dc, TECHNOLOGY) != DT_RASDISPLAY ||
        GetMapMode(dc) != MM_TEXT || GetLayout(dc) != 0)
        return false;
    // Only the advanced graphics mode can hold a world transform; there, even a pure shift is
    // refused.
    if (GetGraphicsMode(dc) == GM_ADVANCED) {
        XFORM x;
        if (!GetWorldTransform(dc, &x) || x.eM11 != 1.0f || x.eM12 != 0.0f || x.eM21 != 0.0f || x.eM22 != 1.0f ||
            x.eDx != 0.0f || x.eDy != 0.0f)
            return false;
    }
    return true;
}
