// What hellopath shows: its greeting along a line, around a circle and three
// times along a curve through five random knots. Used by WM_PAINT; works on
// any device context.
#pragma once

#include <windows.h>

#include <cstdint>

namespace hellopath {

// `seed` seeds the knots' generator: WM_PAINT passes the tick count, so
// every repaint draws new curves.
void PaintContent(HDC dc, const char* greeting, std::uint32_t seed);

} // namespace hellopath
