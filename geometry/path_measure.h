// Measure once, query many: a path flattened to a distance tolerance into a
// table of cumulative arc lengths, then read by distance. Queries are const
// and allocate nothing, so any number of threads may query one measure at
// once while nobody measures into it. Free of Windows headers.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "geometry/path.h"

struct sPathBounds {
    double left = 0.0, top = 0.0, right = 0.0, bottom = 0.0;
};

// The curve at one distance: its point, the direction of travel as an angle
// atan2(ty, tx) in radians and as a unit vector, and the unit normal
// (-ty, tx), the tangent turned by +90 degrees.
struct sPathSample {
    double x = 0.0, y = 0.0;
    double angle = 0.0;
    double tx = 1.0, ty = 0.0;
    double nx = 0.0, ny = 1.0;
};

// A stretch of the curve whose direction turns at a constant rate: a line
// (curvature 0) or a circular arc, from distance `from` to `to`. Curvatures
// are in radians per unit of length, positive turning from +x towards +y.
struct sEvenStretch {
    double from = 0.0, to = 0.0;
    double curvature = 0.0;
    // Whether the curve runs on into another line or circular arc without
    // a corner across `from` and across `to` (round a closed subpath's
    // start too): false where the subpath ends, turns a corner, or runs on
    // into another kind of curve.
    bool joinedBefore = false, joinedAfter = false;
};

struct sSubpathInfo {
    double start = 0.0;  // distance of its first point from the path's start
    double length = 0.0; // a jump between subpaths adds no length
    bool closed = false; // ends with Close
    sPathBounds bounds;  // of the flattened points, so within the tolerance
};

class sPathMeasure {
public:
    static constexpr double DefaultTolerance = 0.05;
    // One segment is cut into at most this many pieces (a huge curve at a
    // tiny tolerance meets the tolerance less closely), and the whole table
    // holds at most MaxEntries (24 bytes each); longer paths are refused.
    static constexpr std::size_t MaxPiecesPerSegment = std::size_t(1) << 16;
    static constexpr std::size_t MaxEntries = std::size_t(1) << 22;

    // Flattens the path so that no piece strays more than tolerance from its
    // chord, and integrates each piece's length along the curve itself (so
    // lengths are far closer than the tolerance). False, leaving nothing
    // measured: an empty path, a tolerance not finite and positive, a table
    // beyond MaxEntries. An allocation failure throws std::bad_alloc, also
    // leaving nothing measured.
    bool Measure(const sPath& path, double tolerance = DefaultTolerance);
    void Clear();

    bool Empty() const { return table_.empty(); }
    double Length() const { return length_; }
    sPathBounds Bounds() const { return bounds_; }
    std::size_t SubpathCount() const { return subpaths_.size(); }
    // Rows of the length table, 24 bytes each: what the measure's size grows with.
    std::size_t TableEntries() const { return table_.size(); }
    // 0 <= i < SubpathCount() is the caller's duty.
    const sSubpathInfo& Subpath(std::size_t i) const { return subpaths_[i]; }
    // The first and last subpaths that hold a segment besides their move: a
    // lone move (followed by another move or by nothing) opens a subpath that
    // draws nothing. Both 0 when nothing draws.
    std::size_t FirstDrawnSubpath() const { return firstDrawn_; }
    std::size_t LastDrawnSubpath() const { return lastDrawn_; }

    // The curve at distance d from the start, O(log n). The point lies on the
    // segment itself and the tangent comes from its derivative. d below 0
    // (or NaN) answers the start point, d beyond Length() the end point, each
    // with its segment's end tangent. The end is that of the last segment
    // that draws: lone moves after it are passed over. Segments of no length
    // at the end take the direction of the last one with length in their
    // subpath (as SVG gives a zero-length segment the direction of the
    // nearest one with length). Where the derivative vanishes the direction
    // comes from just inside the segment, else from its chord, else angle 0.
    // At a distance shared by the end of one segment and the start of the
    // next, the next one answers. Nothing measured: a default sample.
    sPathSample At(double d) const;

    // The segment at distance d, when it is a line or a circular arc: what
    // lies inside such a stretch is known without sampling it. At a distance
    // two segments share, the later one (as At), or with before the earlier.
    // False for any other segment, or with nothing measured.
    bool EvenStretchAt(double d, bool before, sEvenStretch* out) const;

private:
    friend class sPathCursor;
    struct sEntry {
        double dist;  // from the path's start
        double t;     // parameter on the segment, 0..1
        uint32_t seg; // index into segments_
    };

    // The last entry at or before d (d already clamped), by binary search.
    std::size_t Find(double d) const { return std::min(FindEntry(d), tail_); }
    std::size_t FindEntry(double d) const;
    sPathSample SampleAt(std::size_t i, double d, bool angle) const;

    // Whether a line or circular arc runs on into another without a corner.
    struct sJoins {
        bool before = false, after = false;
    };
    void Join(const std::vector<sPathSegment>& segs, const std::vector<double>& starts);
    void Tail(const std::vector<sPathSegment>& segs, const std::vector<double>& starts,
              const std::vector<sEntry>& table);

    std::vector<sPathSegment> segments_;
    std::vector<double> segmentStarts_; // each segment's first distance, then the length
    std::vector<sJoins> joins_;
    std::vector<sEntry> table_;
    std::vector<sSubpathInfo> subpaths_;
    double length_ = 0.0;
    sPathBounds bounds_;
    // The last entry that is not a lone move's, and the segment whose end
    // direction it answers with (itself, or the last with length before it
    // in its subpath when it has none).
    std::size_t tail_ = 0;
    uint32_t tailSegment_ = 0;
    std::size_t firstDrawn_ = 0, lastDrawn_ = 0;
};

// Reads one measure at increasing distances in O(1) amortised, walking the
// table from where the last query ended; a smaller distance, or one more
// than a few rows ahead (such as the first query), is found by binary
// search. Each thread keeps its own cursor; the measure must outlive it.
class sPathCursor {
public:
    explicit sPathCursor(const sPathMeasure& measure) : measure_(measure) {}
    // As sPathMeasure::At; without angle, the sample's angle is left 0 (no
    // arctangent taken) for callers that need only the point and direction.
    sPathSample At(double d, bool angle = true);

private:
    const sPathMeasure& measure_;
    std::size_t index_ = 0;
};
