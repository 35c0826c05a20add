// The hostile calls of the path and layout exports: paths built from hostile
// segments, SVG data, DC paths and knots; layouts made on the world's DCs
// with hostile options and texts, queried, hit-tested, drawn and turned into
// regions. Each answer is checked against the results documented for it, and
// out-values against being written on failure.
#pragma once

#include "reliability/hostile/hostile_calls.h"
#include "reliability/hostile/hostile_values.h"

namespace Hostile {

void ShapeCall(Rng& rng, World& world, uint64_t index, Journal& journal);

} // namespace Hostile
