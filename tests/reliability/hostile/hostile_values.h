// The hostile run's source of values: a small deterministic generator (the
// same seed gives the same calls on every build and machine) and the tables
// of values a careless or malicious host may pass. Each draw mixes hostile
// values with ordinary ones, so that most calls still reach the drawing code.
#pragma once

#include "support/splitmix64.h"

#include <windows.h>

#include <cfloat>
#include <climits>
#include <cstdint>
#include <limits>
#include <vector>

namespace Hostile {

// A type of this namespace, so that the value helpers below are found by
// argument-dependent lookup from the call files' own namespaces.
class Rng : public SplitMix64 {
public:
    using SplitMix64::SplitMix64;
};

// The generator of call `index`: calls can be replayed one by one.
inline Rng CallRng(uint64_t seed, uint64_t index)
{
    Rng mixer(seed ^ (index * 0xD1B54A32D192ED03ull));
    return Rng(mixer.Next());
}

inline const std::vector<INT32>& HostileInts()
{
    static const std::vector<INT32> t = {0,           1,       -1,          INT_MAX,    INT_MIN,   1000000000,
                                         -1000000000, 8388608, -8388608,    134217727,  134217728, 32767,
                                         -32768,      65536,   INT_MAX - 1, INT_MIN + 1};
    return t;
}

inline const std::vector<double>& HostileDoubles()
{
    static const std::vector<double> t = {0.0,
                                          -0.0,
                                          1.0,
                                          -1.0,
                                          1e9,
                                          -1e9,
                                          2e9,
                                          1e300,
                                          -1e300,
                                          std::numeric_limits<double>::quiet_NaN(),
                                          std::numeric_limits<double>::infinity(),
                                          -std::numeric_limits<double>::infinity(),
                                          std::numeric_limits<double>::denorm_min(),
                                          -std::numeric_limits<double>::denorm_min(),
                                          DBL_MIN / 4, // a denormal with more bits set
                                          DBL_MAX,
                                          -DBL_MAX,
                                          2147483647.0,
                                          -2147483648.0,
                                          8388608.0,
                                          1e-300};
    return t;
}

// Every value an enumeration defines, and values outside it.
inline const std::vector<INT32>& EnumValues()
{
    static const std::vector<INT32> t = {0, 1, 2, 0, 1, 2, -1, 3, 77, INT_MAX, INT_MIN};
    return t;
}

inline const std::vector<INT32>& PolyOrders()
{
    static const std::vector<INT32> t = {1, 3, 1, 3, 0, 2, 4, -1, INT_MAX, INT_MIN};
    return t;
}

inline const std::vector<INT32>& DirectValues()
{
    static const std::vector<INT32> t = {0, 1, 256, 0x7F00, -1, INT_MIN, 0x101};
    return t;
}

inline const std::vector<VARIANT_BOOL>& BoolValues()
{
    static const std::vector<VARIANT_BOOL> t = {0, -1, 1, 2, 0x7FFF, static_cast<VARIANT_BOOL>(0x8000)};
    return t;
}

// Mostly ordinary, sometimes hostile.
inline INT32 Int(Rng& rng, int hostilePercent = 50)
{
    return rng.Percent(hostilePercent) ? rng.Pick(HostileInts()) : rng.Below(160) - 5;
}

inline INT32 Length(Rng& rng)
{
    return rng.Percent(40) ? rng.Pick(HostileInts()) : rng.Below(9) - 1;
}

inline double Real(Rng& rng, double ordinaryScale, int hostilePercent = 50)
{
    if (rng.Percent(hostilePercent))
        return rng.Pick(HostileDoubles());
    return ordinaryScale * static_cast<double>(rng.Below(2001) - 1000) / 1000.0;
}

inline INT32 Enum(Rng& rng)
{
    return rng.Pick(EnumValues());
}

} // namespace Hostile
