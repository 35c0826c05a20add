// The bend limit: the largest angle between neighbouring placed clusters, and
// the search along a placement range for an anchor that keeps within it. The
// text is shaped once; only its placement is tried again.
#include "layout/layout.h"
#include "geometry/pi.h"
#include "geometry/place_parts.h"

#include <algorithm>
#include <cmath>
#include <vector>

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

// Samples of the path's direction a search may read in all, whatever the
// text and the path (about a second's work at most).
constexpr double SampleBudget = 8.0 * 1024 * 1024;
// Clusters a search that places the text at each candidate may place in
// all (on a parallel curve, about a second's work), and at least 8 placings.
constexpr double ClustersPlacedBudget = 256.0 * 1024;

// The bends of a text laid along the path itself (no offset, never flipped,
// nothing extended) at any anchor, without placing it: each cluster's centre
// lies a fixed distance from the anchor, and its bend is the path's turning
// between neighbouring centres, read where Place reads it. A rejected anchor
// usually fails where the last one did, so that pair is tried first.
class sBendProbe {
public:
    sBendProbe(const sPathMeasure& path, const std::vector<double>& centres, double limit)
        : path_(path), centres_(centres), limit_(limit * (Pi / 180.0))
    {
    }

    // Whether the text anchored there keeps within the limit and places at
    // least placedAtLeast clusters; false too once the budget is spent.
    bool Fits(double anchor, std::size_t placedAtLeast)
    {
        const std::size_t sub = AnchorSubpath(path_, anchor);
        const sSubpathInfo& s = path_.Subpath(sub);
        loop_ = s.closed && s.length > 0.0 ? &s : nullptr;
        anchor_ = anchor;
        const std::size_t n = centres_.size();
        if (offender_ + 1 < n && Exceeds(offender_))
            return false;
        sPathCursor cursor(path_);
        bool havePrevious = false;
        double previous = 0.0;
        std::size_t placed = 0, previousIndex = 0;
        for (std::size_t k = 0; k < n; ++k) {
            double angle = 0.0;
            if (!Angle(k, &cursor, &angle))
                continue;
            ++placed;
            if (havePrevious && Between(previous, angle) > limit_) {
                offender_ = previousIndex;
                return false;
            }
            previous = angle;
            previousIndex = k;
            havePrevious = true;
            if (spent_ > SampleBudget)
                return false;
        }
        return placed >= placedAtLeast;
    }

private:
    // The path's direction at cluster k's centre, as Place turns it; false
    // when the centre lies off an open path.
    bool Angle(std::size_t k, sPathCursor* cursor, double* angle)
    {
        double d = anchor_ + centres_[k];
        if (loop_)
            d = OnLoop(d, loop_->start, loop_->length);
        else if (!(d >= 0.0 && d <= path_.Length()))
            return false;
        spent_ += 1.0;
        const sPathSample p = cursor->At(d);
        *angle = -p.angle;
        return true;
    }

    // Whether the pair k, k + 1 (both placed) bends beyond the limit.
    bool Exceeds(std::size_t k)
    {
        sPathCursor cursor(path_);
        double a = 0.0, b = 0.0;
        return Angle(k, &cursor, &a) && Angle(k + 1, &cursor, &b) && Between(a, b) > limit_;
    }

    const sPathMeasure& path_;
    const std::vector<double>& centres_;
    double limit_;
    const sSubpathInfo* loop_ = nullptr;
    double anchor_ = 0.0;
    std::size_t offender_ = 0;
    double spent_ = 0.0;
};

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
    // Along the path itself each candidate is judged without placing the
    // text; elsewhere (an offset curve, a label that may flip, clusters laid
    // on past the ends) it is placed, on a grid coarse enough that the
    // search places the text at most as many times as the budget allows.
    const bool probed =
        options.offset == 0.0 && options.keepUpright == eKeepUpright::Never && overflowed_ != eOverflow::Extend;
    std::vector<double> centres;
    if (probed) {
        centres.resize(clusters_.size());
        for (std::size_t k = 0; k < clusters_.size(); ++k)
            centres[k] = clusters_[k].distance - options.startOffset;
    }
    sBendProbe probe(path, centres, limit);
    double placings = 0.0;
    const double placingsAllowed = std::max(8.0, ClustersPlacedBudget / static_cast<double>(clusters_.size() + 1));
    auto fits = [&](double anchor) {
        if (probed && !probe.Fits(anchor, placedAtStart))
            return false;
        if (!probed && (placings += 1.0) > placingsAllowed)
            return false;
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
    const double candidates =
        probed ? CandidatesPerRange : std::clamp(placingsAllowed - RefineSteps - 2.0, 8.0, CandidatesPerRange);
    double step = std::max((ascent_ + descent_) * 0.25, span / candidates);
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
    // Placed there again, after the last try.
    moved.startOffset = found;
    Place(path, moved, overflowed_ == eOverflow::Extend);
    largestBend_ = MeasureBend();
    anchor_ = found;
    return eLayoutResult::Ok;
}
