// Narrowing a double to the engine's float points. A double beyond the float
// range becomes an infinity on purpose (the conversion itself would be
// undefined); NaN stays NaN. Free of Windows headers.
#pragma once

#include <cfloat>
#include <limits>

inline float ToFloat(double v)
{
    if (v > FLT_MAX)
        return std::numeric_limits<float>::infinity();
    if (v < -FLT_MAX)
        return -std::numeric_limits<float>::infinity();
    return static_cast<float>(v);
}
