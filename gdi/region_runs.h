// A region made from pixel runs: rectangles one row high, in any order and
// overlapping at will (the inked pixels of many glyphs). They are put in the
// banded order regions keep (rows top down, runs left to right, those that
// touch or overlap merged), made regions a few rows at a time and united
// pairwise (gdi/region_union.h): the platform's cost for one region of n
// rectangles grows as n^2 where they do not line up in bands.
#pragma once

#include <windows.h>

#include <vector>

// Null when runs is empty or GDI refuses; runs is reordered and merged in
// place. std::bad_alloc passes on.
HRGN RegionFromRuns(std::vector<RECT>* runs);
