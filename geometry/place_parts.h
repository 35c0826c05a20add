// The pieces PlaceAlongPath shares with its placing on a parallel curve.
#pragma once

#include <cmath>
#include <cstddef>

#include "geometry/path_measure.h"
#include "geometry/place_on_path.h"

struct sTurn {
    double cos = 1.0, sin = 0.0; // of options.rotation
};

// The length-weighted mean of the path's x direction at the centres that land.
class sTravelMean {
public:
    void Add(double tx, double covered)
    {
        if (covered > 0.0) {
            sum_ += tx * covered;
            weight_ += covered;
        }
    }
    double Mean() const { return weight_ > 0.0 ? sum_ / weight_ : 0.0; }

private:
    double sum_ = 0.0, weight_ = 0.0;
};

// The distance on a closed subpath (its start and length) that the
// unwrapped distance s stands for: within [start, start + length).
inline double OnLoop(double s, double start, double length)
{
    // Within a turn of the loop (the usual case) no remainder is taken.
    double d = s >= start + length ? s - length : s < start ? s + length : s;
    if (!(d >= start && d < start + length)) {
        d = std::fmod(s - start, length);
        if (d < 0.0)
            d += length;
        d += start;
    }
    return d < start + length ? d : start; // rounding at the seam
}

// The subpath the anchor lies in: the one whose span holds it (at a distance
// shared by two, the later), the first below the path's start, the last
// beyond its end, lone moves passed over; O(log n). The path must hold a
// subpath.
std::size_t AnchorSubpath(const sPathMeasure& path, double anchor);

// The cluster's baseline start and angle for a centre at (x, y), where the
// path reads p (its direction, possibly of a point the centre is offset from).
void OrientCluster(double x, double y, const sPathSample& p, double advance, const sPlaceOptions& options,
                   const sTurn& turn, sPlacedCluster* c);

// PlaceAlongPath with an offset (see sPlaceOptions::offset), and its result.
double PlaceAlongParallel(const sPathMeasure& path, const double* advances, const double* gaps, std::size_t n,
                          const sPlaceOptions& options, sPlacedCluster* out);

// The length of the subpath's parallel curve at offset, from its start to
// its end (once round when it is closed), measured as PlaceAlongParallel
// measures a text of the subpath's length.
double ParallelLength(const sPathMeasure& path, const sSubpathInfo& subpath, double offset);
