// Solid brushes by colour, most recently used first, so that repeated
// requests for one colour reuse one GDI brush. The cache, not any brush
// wrapper, holds the table reference of each cached brush.
#pragma once

#include <windows.h>

namespace From_OWL {

namespace BrushCache {
constexpr int Size = 8;

// The cached brush of that resolved colour, moved to the front; null on a miss.
HBRUSH Lookup(COLORREF color);
// Puts the brush in front and registers it; the eighth entry, if any, is
// released. The cache owns the brush from the call on: when the table cannot
// take it (std::bad_alloc), it is deleted and the cache is left as it was.
void Insert(HBRUSH brush, COLORREF color);
// Releases every cached brush (library unload, and tests).
void Clear();
// The cached colour at a position, for tests; false when the slot is empty.
bool EntryAt(int index, HBRUSH* brush, COLORREF* color);
} // namespace BrushCache

} // namespace From_OWL
