// The library's one conversion from double to int wherever a coordinate or an
// angle meets a GDI call.
#pragma once

// Nearest integer, exact halves to the even neighbour (2.5 -> 2, 3.5 -> 4,
// -2.5 -> -2). Defined for every double: NaN gives 0, values beyond the int
// range (infinities included) saturate to INT_MIN / INT_MAX.
int RoundToInt(double x);
