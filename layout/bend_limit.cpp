// The bend limit: the largest angle between neighbouring placed clusters, and
// the search along a placement range for an anchor that keeps within it. The
// text is shaped once; only its placement is tried again.
#include "layout/layout.h"
#include "geometry/pi.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr double DegreesPerRadian = 180.0 / Pi;

// The search's grid: a quarter of the first font's cell height, coarser when
// the range would need more candidates than this.
constexpr double CandidatesPerRange = 2048.0;
// Halvings of the grid step between the nearest fitting candidate and its
// failing neighbour towards startOffset: a quarter em / 4096.
constexpr int RefineSteps = 12;

// The angle between two directions, radians in [0, pi].
double Between(double a, double b)
{
    double d = std::fabs(a - b);
    if (d >= 2.0 * Pi)
        d = std::fmod(d, 2.0 * Pi); // rarely: angles stay within a turn or so of each other
    return d > Pi ? 2.0 * Pi - d : d;
}

} // namespace

double sLayout::MeasureBend() const
{
    // The path's own direction at each cluster: upright clusters, the
    // rotation and a flip to read upright change no bend.
    double largest = 0.0;
    const sLayoutCluster* previous = nullptr;
    for (const sLayoutCluster& c : clusters_) {
        if (!c.placed)
            continue; // the placed clusters on either side of a gap are neighbours
        if (previous)
            largest = std::max(largest, Between(previous->pathAngle, c.pathAngle));
        previous = &c;
    }
    return largest * DegreesPerRadian;
}

eLayoutResult sLayout::HoldBend(const sPathMeasure& path, const sLayoutOptions& options)
{
    anchor_ = options.startOffset;
    largestBend_ = MeasureBend();
    const double limit = options.bendLimitDeg;
    if (limit <= 0.0 || largestBend_ <= limit)
        return eLayoutResult::Ok;
    if (!(options.rangeEnd > options.rangeStart))
        return eLayoutResult::BendLimit;
    // Beyond these an anchor lays the text off an open path, or round a
    // closed first or last subpath once more: no place that is not nearer.
    const double length = path.Length();
    const double first = std::max(options.rangeStart, -(length + width_));
    const double last = std::min(options.rangeEnd, 2.0 * length + width_);
    if (!(last > first))
        return eLayoutResult::BendLimit;

    // A moved label keeps at least the clusters it placed at startOffset:
    // it never slides off an open path's end to dodge a bend.
    const std::size_t placedAtStart = PlacedCount();
    sLayoutOptions moved = options;
    auto fits = [&](double anchor) {
        moved.startOffset = anchor;
        Place(path, moved, overflowed_ == eOverflow::Extend);
        const double bend = MeasureBend();
        if (bend > limit || PlacedCount() < placedAtStart)
            return false;
        largestBend_ = bend;
        return true;
    };

    // Candidates in order of their distance from the range's point nearest
    // to startOffset, on a grid of step, each range end tried as it is passed.
    const double home = std::clamp(options.startOffset, first, last);
    const double span = last - first;
    double step = std::max((ascent_ + descent_) * 0.25, span / CandidatesPerRange);
    if (!(step > 0.0))
        step = span; // a cell of no height and a range too short to divide: its ends only
    double found = 0.0, failed = 0.0;
    bool any = false;
    if (home != options.startOffset && fits(home)) {
        anchor_ = home;
        return eLayoutResult::Ok; // the range's nearest point: nothing nearer to refine towards
    }
    double tried[2] = {home, home}; // the last candidate below and above home
    for (double reach = step; !any && (tried[0] > first || tried[1] < last); reach += step) {
        for (int side = 0; side < 2 && !any; ++side) {
            const double candidate = side == 0 ? std::max(home - reach, first) : std::min(home + reach, last);
            if (candidate == tried[side])
                continue;
            if (fits(candidate)) {
                any = true;
                found = candidate;
                failed = tried[side];
            }
            tried[side] = candidate;
        }
    }
    if (!any)
        return eLayoutResult::BendLimit;
    // Between the nearest fitting candidate and its failing neighbour towards
    // home, a fitting anchor nearer to home.
    for (int k = 0; k < RefineSteps; ++k) {
        const double middle = (found + failed) * 0.5;
        if (fits(middle))
            found = middle;
        else
            failed = middle;
    }
    fits(found); // placed there again, after the last probe
    anchor_ = found;
    return eLayoutResult::Ok;
}
