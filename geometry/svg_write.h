// A path written as SVG path data, the form RunewayPathFromSvg reads: one
// command letter per segment (M L Q C A Z, absolute), each number in the
// shortest form that reads back to the same double. An arc of more than half
// a turn is written as two halves, so no renderer has to pick between two
// arcs through nearly the same end points.
#pragma once

#include "geometry/path.h"

#include <string>

// Allocation failure throws std::bad_alloc.
std::string ToSvgPathData(const sPath& path);
