/*
 * Turns ten successive draws of the generator into five knots, scaled in integers with the
 * fraction cut off.
 */
#include "random_knots.h"

namespace hellopath {

namespace {

constexpr int RandMax = 32767;
constexpr int KnotsWidth = 800;
constexpr int KnotsHeight = 300;

} // namespace

std::array<RW_KNOT, KnotCount> RandomKnots(CrtRandom& random)
{
    std::array<RW_KNOT, KnotCount> knots{};
    for (RW_KNOT& knot : knots) {
        // Multiplied before dividing, or nearly every draw would give 0: 16384 * 800 / 32767 is
        // 400. The largest product, 32767 * 800, still fits an int.
        knot.x = random.Next() * KnotsWidth / RandMax;
        knot.y = random.Next() * KnotsHeight / RandMax;
    }
    return knots;
}

} // namespace hellopath
