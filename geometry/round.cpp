/*
 * Rounds by floor and fraction, then saturates before the cast, which is undefined for doubles
 * outside int's range.
 */
#include "geometry/round.h"

#include <climits>
#include <cmath>

int RoundToInt(double x)
{
    if (std::isnan(x))
        return 0;
    double f = std::floor(x);
    const double d = x - f;
    // For -2.5, f is -3, which is odd, so it steps up to -2.
    if (d > 0.5)
        f += 1.0;
    else if (d == 0.5 && f - 2.0 * std::floor(f / 2.0) == 1.0)
        f += 1.0;
    if (f >= static_cast<double>(INT_MAX))
        return INT_MAX;
    if (f <= static_cast<double>(INT_MIN))
        return INT_MIN;
    return static_cast<int>(f);
}
