// How many more GDI objects this process can create right now. Wine answers 0
// from GetGuiResources, so the free slots are counted by filling them.
#pragma once

#include <windows.h>

#include <vector>

inline size_t FreeGdiSlots()
{
    std::vector<HGDIOBJ> made;
    made.reserve(1 << 17);
    while (HGDIOBJ h = CreateRectRgn(0, 0, 1, 1))
        made.push_back(h);
    for (HGDIOBJ h : made)
        DeleteObject(h);
    return made.size();
}
