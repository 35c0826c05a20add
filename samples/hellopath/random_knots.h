// The five random knots of hellopath's curves, from the classic linear
// congruential generator of the C run time, written out so that the sequence
// does not depend on which run time the program is linked with.
#pragma once

#include <rwlib100.h>

#include <array>
#include <cstdint>

namespace hellopath {

class CrtRandom {
public:
    explicit CrtRandom(std::uint32_t seed) : state_(seed) {}

    // 0 .. 32767.
    int Next()
    {
        state_ = state_ * 214013u + 2531011u; // wraps around at 32 bits
        return static_cast<int>((state_ >> 16) & 0x7FFF);
    }

private:
    std::uint32_t state_;
};

constexpr int KnotCount = 5;

// x in 0..800 and y in 0..300, drawn alternately (x first).
std::array<RW_KNOT, KnotCount> RandomKnots(CrtRandom& random);

} // namespace hellopath
