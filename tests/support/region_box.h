// A region's box, and a rectangle as text for failure messages.
#pragma once

#include <windows.h>

#include <string>

inline RECT RegionBox(HRGN region)
{
    RECT box = {};
    GetRgnBox(region, &box);
    return box;
}

// "(left,top)-(right,bottom)"
inline std::string Describe(const RECT& r)
{
    return "(" + std::to_string(r.left) + "," + std::to_string(r.top) + ")-(" + std::to_string(r.right) + "," +
           std::to_string(r.bottom) + ")";
}
