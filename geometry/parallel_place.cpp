// Clusters laid along a parallel curve of the path: a table of points at
// the offset, sampled from the anchor outwards over the stretch the text
// covers, with their cumulative length along that curve. Lines and circular
// arcs are measured exactly from their curvature; other curves by sampling
// their turning.
#include "geometry/place_parts.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <vector>

namespace {

// Samples per label at most, whatever its width: a huge label is sampled
// more coarsely rather than without bound.
constexpr double MaxSamples = 4096.0;
// A piece of the path whose halves turn alike is taken whole while it turns
// by at most MaxTurn radians, its halves' turns differ by at most
// UnevenTurn / offset (their parallel lengths by about that many units)
// and each half's chord matches an arc's to EvenTolerance of its length,
// up to LongestPiece units. The tolerance leaves room for the measure's
// distances inside a Bezier, which stray from its true arc length by a few
// thousandths of a unit; a wiggle that would move a cluster visibly still
// fails it.
constexpr double MaxTurn = 1.0;
constexpr double UnevenTurn = 0.02;
constexpr double LongestPiece = 256.0;
constexpr double EvenTolerance = 3e-4;
// How far past its cusps a loop of the parallel curve is looked for, in
// offsets: a corner's loop reaches offset * tan(half its turn) beyond it,
// three offsets for a turn of 143 degrees.
constexpr double LoopReach = 3.0;
// Pairs of table pieces tried for loops' crossings at most, whatever the
// path: an offset far beyond the path's size makes every piece a candidate.
constexpr std::size_t CrossingPairs = std::size_t(1) << 22;

struct sParallelPoint {
    double s = 0.0;     // path distance, unwrapped on a closed subpath
    double along = 0.0; // along the parallel curve, from the anchor's point
    double x = 0.0, y = 0.0;
    double tx = 1.0, ty = 0.0; // the path's direction there
    bool caught = false;       // the piece from here to the next lies in a cusp's loop
};

class sParallel {
public:
    sParallel(const sPathMeasure& path, const sSubpathInfo& subpath, double offset)
        : path_(path), cursor_(path), sub_(subpath), offset_(offset)
    {
    }

    // Samples from anchor (a path distance) until the parallel curve reaches
    // lowest behind it and highest ahead of it, or the subpath's ends when it
    // is open; then marks what the cusps catch. Pieces run from step to
    // longest as the path's turning allows (see Walk).
    void Build(double anchor, double lowest, double highest, double step, double longest)
    {
        longest_ = std::max(step, longest);
        std::vector<sParallelPoint> back;
        Walk(anchor, -step, lowest, &back);
        Walk(anchor, step, highest, &points_);
        // One table in increasing distance: the backward walk reversed, its
        // first point (the anchor's) dropped as the forward walk holds it.
        std::reverse(back.begin(), back.end());
        for (sParallelPoint& p : back)
            p.along = -p.along;
        back.pop_back();
        points_.insert(points_.begin(), back.begin(), back.end());
        MarkCusps(step);
    }

    // The length along the parallel curve from path distance from to to
    // (forward, to > from), with pieces of step to longest; no cusps marked.
    double LengthAlong(double from, double to, double step, double longest)
    {
        longest_ = std::max(step, longest);
        stop_ = to;
        std::vector<sParallelPoint> walked;
        Walk(from, step, HUGE_VAL, &walked);
        stop_ = HUGE_VAL;
        return walked.back().along;
    }

    // Whether the point at distance along the curve from the anchor's point
    // lies in the table and outside every cusp's loop; any order of calls.
    bool Lands(double along) const
    {
        if (points_.size() < 2 || !(along >= points_.front().along && along <= points_.back().along))
            return false;
        auto after = std::upper_bound(points_.begin(), points_.end(), along,
                                      [](double a, const sParallelPoint& p) { return a < p.along; });
        if (after == points_.begin())
            return false;
        const std::size_t i = std::min(static_cast<std::size_t>(after - points_.begin()) - 1, points_.size() - 2);
        return !points_[i].caught;
    }

    // The path distance and parallel point at distance along the curve from
    // the anchor's point; false beyond the table or inside a cusp's loop
    // (unless extend, which then clears *landed). Calls come at increasing along.
    bool At(double along, bool extend, double* s, sPathSample* p, bool* landed)
    {
        *landed = false;
        if (points_.size() < 2)
            return false;
        if (!(along >= points_.front().along && along <= points_.back().along)) {
            if (!extend)
                return false;
            // On along the tangent at the nearer end of the table.
            const sParallelPoint& end = along < points_.front().along ? points_.front() : points_.back();
            *s = end.s;
            *p = Sample(end.s);
            p->x += (along - end.along) * p->tx;
            p->y += (along - end.along) * p->ty;
            return true;
        }
        if (index_ >= points_.size() - 1 || points_[index_].along > along)
            index_ = 0;
        while (index_ + 2 < points_.size() && points_[index_ + 1].along <= along)
            ++index_;
        const sParallelPoint& a = points_[index_];
        const sParallelPoint& b = points_[index_ + 1];
        if (a.caught && !extend)
            return false;
        *landed = !a.caught;
        const double piece = b.along - a.along;
        *s = piece > 0.0 ? a.s + (b.s - a.s) * (along - a.along) / piece : a.s;
        *p = Sample(*s);
        return true;
    }

private:
    // The path distance an unwrapped distance s stands for.
    double OnSubpath(double s) const { return sub_.closed ? OnLoop(s, sub_.start, sub_.length) : s; }

    // The piece from s towards *next inside the line or circular arc it
    // starts in: its parallel is a line or an arc too, its length known
    // without sampling between. It may end where the stretch does only where
    // the path runs on without a corner into another line or arc (a corner
    // is sampled, its jump measured by a chord): *next is then cut back to
    // that end. The curvature.
    bool EvenPiece(double s, double* next, double* curvature) const
    {
        const bool forward = *next > s;
        double d = OnSubpath(s);
        if (!forward && sub_.closed && d == sub_.start)
            d = sub_.start + sub_.length; // behind the start of a loop lies its end
        sEvenStretch stretch;
        if (!path_.EvenStretchAt(d, !forward, &stretch))
            return false;
        // Walking back from a corner, the point there has the later
        // segment's direction, not this one's.
        if (!forward && d == stretch.to && !stretch.joinedAfter)
            return false;
        const double room = forward ? stretch.to - d : d - stretch.from;
        const double length = std::fabs(*next - s);
        if (!(room > 0.0))
            return false;
        if (room <= length) {
            if (!(forward ? stretch.joinedAfter : stretch.joinedBefore))
                return false; // a corner, or another kind of curve
            *next = forward ? s + room : s - room;
        }
        *curvature = stretch.curvature;
        return true;
    }

    // The parallel point at path distance s; its angle only when asked.
    sPathSample Sample(double s, bool angle = true)
    {
        const double d = OnSubpath(s);
        // Backward walks read at decreasing distances: the measure searches.
        sPathSample p = step_ < 0.0 ? path_.At(d) : cursor_.At(d, angle);
        p.x += offset_ * p.ty;
        p.y -= offset_ * p.tx;
        return p;
    }

    // A piece inside one line or circular arc, turning by at most MaxTurn,
    // is measured exactly from its curvature with one sample. Elsewhere a
    // piece whose two halves turn alike (by angles within UnevenTurn /
    // offset of each other, by at most MaxTurn together, each with the chord
    // of an arc turning as its end tangents do) is taken whole, up to
    // longest_: each half's parallel piece is then nearly an arc, measured
    // from its chord, and a cluster placed inside it strays little from the
    // curve's own distances. Elsewhere again (a corner, a wiggle, a change of
    // curvature, a bend tighter than the offset) halves of a step are
    // measured by their chords.
    void Walk(double anchor, double step, double until, std::vector<sParallelPoint>* out)
    {
        step_ = step;
        const double lo = sub_.start, hi = sub_.start + sub_.length;
        const std::size_t most = static_cast<std::size_t>(MaxSamples) * 4;
        const double uneven = UnevenTurn / std::fabs(offset_);
        // The first piece as long as may be (up to the stretch asked for):
        // halving it costs two samples on a curve, ramping up from a step
        // would cost more.
        double s = anchor, along = 0.0, length = std::max(std::fabs(step), std::min(longest_, until));
        sParallelPoint p = Point(s, 0.0);
        // Two samples a piece; pieces as long as the longest on a gentle curve.
        out->reserve(static_cast<std::size_t>(std::min(static_cast<double>(most), 2.0 * until / longest_ + 16.0)));
        out->push_back(p);
        while (along < until && out->size() < most) {
            if (!sub_.closed && ((step > 0.0 && s >= hi) || (step < 0.0 && s <= lo)))
                break;
            if (step > 0.0 && s >= stop_)
                break;
            double next = s + (step > 0.0 ? length : -length);
            if (!sub_.closed)
                next = std::min(hi, std::max(lo, next));
            if (step > 0.0)
                next = std::min(next, stop_);
            // Inside a line or a circular arc: one sample a piece.
            if (next == s)
                break; // a step too small for the distance: no progress
            double cut = next, curvature = 0.0;
            if (EvenPiece(s, &cut, &curvature)) {
                if (cut == s)
                    break;
                const double turn = curvature * (cut - s);
                if (std::fabs(turn) > MaxTurn && length > std::fabs(step)) {
                    length = std::max(std::fabs(step), length * 0.5);
                    continue;
                }
                // The parallel's speed is 1 + offset * curvature of the path's.
                sParallelPoint q = Point(cut, 0.0);
                along += std::fabs((cut - s) + offset_ * turn);
                q.along = along;
                out->push_back(q);
                p = q;
                s = cut;
                if (cut == next)
                    length = NextLength(length, std::fabs(turn), std::fabs(step));
                continue;
            }
            const double half = (next - s) * 0.5;
            sParallelPoint m = Point(s + half, 0.0);
            sParallelPoint q = Point(next, 0.0);
            const sArcTurn first = ArcTurn(p, m), second = ArcTurn(m, q);
            const double turn1 = first.turn, turn2 = second.turn;
            const double sinc1 = first.sinc, sinc2 = second.sinc;
            const bool even = std::fabs(turn1 + turn2) <= MaxTurn && std::fabs(turn1 - turn2) <= uneven &&
                              EvenArc(p, m, std::fabs(half), sinc1) && EvenArc(m, q, std::fabs(half), sinc2);
            if (!even && length > std::fabs(step)) {
                length = std::max(std::fabs(step), length * 0.5);
                continue;
            }
            along += even ? Chord(p, m) / sinc1 : Chord(p, m);
            m.along = along;
            along += even ? Chord(m, q) / sinc2 : Chord(m, q);
            q.along = along;
            out->push_back(m);
            out->push_back(q);
            p = q;
            s = next;
            length = even ? NextLength(length, std::fabs(turn1 + turn2), std::fabs(step)) : std::fabs(step);
        }
    }

    // The piece after an even one of this length and turn: as long as its
    // turning allows, so that few samples are thrown away.
    double NextLength(double length, double turn, double step) const
    {
        return std::max(step,
                        std::min({longest_, length * 2.0, turn > 0.0 ? 0.9 * length * MaxTurn / turn : longest_}));
    }

    // How the path's direction turns from a to b: the signed angle, and the
    // chord over the length of an arc that turns so.
    struct sArcTurn {
        double turn = 0.0, sinc = 1.0;
    };
    static sArcTurn ArcTurn(const sParallelPoint& a, const sParallelPoint& b)
    {
        const double cross = a.tx * b.ty - a.ty * b.tx, dot = a.tx * b.tx + a.ty * b.ty;
        // The unit directions lie 2 sin(h) apart, h half the turn. Over
        // the small turns of most pieces, g = asin(x) / x by its series
        // (to 1e-12 for x up to 0.25) gives h = x g and sin(h) / h = 1 / g
        // with no arctangent and no sine.
        static constexpr double AsinOverX[] = {1.0,         1.0 / 6,       3.0 / 40,      5.0 / 112,      35.0 / 1152,
                                               63.0 / 2816, 231.0 / 13312, 143.0 / 10240, 6435.0 / 557056};
        const double dx = b.tx - a.tx, dy = b.ty - a.ty;
        const double x2 = 0.25 * (dx * dx + dy * dy);
        if (x2 <= 0.25 * 0.25 && dot > 0.0) {
            double g = 0.0;
            for (std::size_t k = std::size(AsinOverX); k-- > 0;)
                g = g * x2 + AsinOverX[k];
            return {std::copysign(2.0 * std::sqrt(x2) * g, cross), 1.0 / g};
        }
        sArcTurn r;
        r.turn = std::atan2(cross, dot);
        const double h = std::fabs(r.turn) * 0.5;
        r.sinc = h > 0.0 ? std::sin(h) / h : 1.0;
        return r;
    }

    static double Chord(const sParallelPoint& a, const sParallelPoint& b)
    {
        return std::sqrt((b.x - a.x) * (b.x - a.x) + (b.y - a.y) * (b.y - a.y));
    }

    // The path's own chord from a to b is that of an arc of this length
    // turning as their tangents do (sinc: its chord over its length): the
    // piece turns evenly, with no wiggle between.
    bool EvenArc(const sParallelPoint& a, const sParallelPoint& b, double length, double sinc) const
    {
        const double dx = (b.x - offset_ * b.ty) - (a.x - offset_ * a.ty);
        const double dy = (b.y + offset_ * b.tx) - (a.y + offset_ * a.tx);
        return std::fabs(std::sqrt(dx * dx + dy * dy) - length * sinc) <= EvenTolerance * length;
    }

    sParallelPoint Point(double s, double along)
    {
        const sPathSample p = Sample(s, false);
        sParallelPoint q;
        q.s = s;
        q.along = along;
        q.x = p.x;
        q.y = p.y;
        q.tx = p.tx;
        q.ty = p.ty;
        return q;
    }

    // Where the offset exceeds the radius of curvature the parallel curve
    // runs against the path between two cusps, inside a loop it closes by
    // crossing itself: what lies from that crossing to its return is caught.
    // The table gains a point at each crossing, so that no more is caught.
    void MarkCusps(double step)
    {
        const std::size_t n = points_.size();
        std::vector<char> back(n, 0);
        for (std::size_t i = 0; i + 1 < n; ++i) {
            const sParallelPoint& a = points_[i];
            const sParallelPoint& b = points_[i + 1];
            back[i] = (b.x - a.x) * (a.tx + b.tx) + (b.y - a.y) * (a.ty + b.ty) < 0.0;
        }
        // Counted in pieces as short as half a step.
        const std::size_t reach =
            static_cast<std::size_t>(std::min(std::ceil(2.0 * LoopReach * std::fabs(offset_) / step), double(n))) + 2;
        std::vector<sCaught> caught;
        std::vector<sParallelPoint> crossings;
        std::size_t budget = CrossingPairs;
        for (std::size_t i = 0; i + 1 < n;) {
            if (!back[i]) {
                ++i;
                continue;
            }
            std::size_t end = i;
            while (end + 2 < n && back[end + 1])
                ++end;
            Crossing(i, end, reach, &budget, &caught, &crossings);
            i = end + 1;
        }
        if (caught.empty())
            return;
        auto byAlong = [](const sParallelPoint& a, const sParallelPoint& b) { return a.along < b.along; };
        std::sort(crossings.begin(), crossings.end(), byAlong);
        std::vector<sParallelPoint> merged(points_.size() + crossings.size());
        std::merge(points_.begin(), points_.end(), crossings.begin(), crossings.end(), merged.begin(), byAlong);
        points_.swap(merged);
        // One sweep: a point is caught while a loop begun at or before it
        // has not ended.
        std::sort(caught.begin(), caught.end(), [](const sCaught& a, const sCaught& b) { return a.start < b.start; });
        std::size_t r = 0;
        double until = -HUGE_VAL;
        for (sParallelPoint& p : points_) {
            for (; r < caught.size() && caught[r].start <= p.along; ++r)
                until = std::max(until, caught[r].end);
            p.caught = p.along < until;
        }
    }

    // What a loop catches: the pieces that start from start to end along the curve.
    struct sCaught {
        double start = 0.0, end = 0.0;
    };

    // The loop of the back pieces first to last: from where a piece before
    // crosses one after (nearest the loop first), a point added at each
    // crossing; the back pieces alone when none do, or when the table's
    // pairs of pieces to try (*budget) run out.
    void Crossing(std::size_t first, std::size_t last, std::size_t reach, std::size_t* budget,
                  std::vector<sCaught>* caught, std::vector<sParallelPoint>* crossings) const
    {
        const std::size_t n = points_.size();
        double u = 0.0, v = 0.0;
        for (std::size_t j = first; j-- > 0 && first - j <= reach && *budget > 0;) {
            for (std::size_t m = last + 1; m + 1 < n && m - last <= reach && *budget > 0; ++m, --*budget) {
                if (Cross(points_[j], points_[j + 1], points_[m], points_[m + 1], &u, &v)) {
                    crossings->push_back(Between(j, u));
                    crossings->push_back(Between(m, v));
                    caught->push_back({crossings->rbegin()[1].along, crossings->back().along});
                    return;
                }
            }
        }
        caught->push_back({points_[first].along, points_[last + 1].along});
    }

    // Whether a-b crosses c-d, and where: at the fractions *u of a-b and *v of c-d.
    static bool Cross(const sParallelPoint& a, const sParallelPoint& b, const sParallelPoint& c,
                      const sParallelPoint& d, double* u, double* v)
    {
        auto side = [](const sParallelPoint& p, const sParallelPoint& q, const sParallelPoint& r) {
            return (q.x - p.x) * (r.y - p.y) - (q.y - p.y) * (r.x - p.x);
        };
        const double d1 = side(a, b, c), d2 = side(a, b, d), d3 = side(c, d, a), d4 = side(c, d, b);
        if (!(((d1 > 0.0) != (d2 > 0.0)) && ((d3 > 0.0) != (d4 > 0.0)) && d1 != 0.0 && d2 != 0.0 && d3 != 0.0 &&
              d4 != 0.0))
            return false;
        *u = d3 / (d3 - d4);
        *v = d1 / (d1 - d2);
        return true;
    }

    // The point at fraction u of the piece from point i to the next, whose
    // distances are read linearly between, as they were.
    sParallelPoint Between(std::size_t i, double u) const
    {
        const sParallelPoint& a = points_[i];
        const sParallelPoint& b = points_[i + 1];
        sParallelPoint p = a;
        p.s = a.s + u * (b.s - a.s);
        p.along = a.along + u * (b.along - a.along);
        p.x = a.x + u * (b.x - a.x);
        p.y = a.y + u * (b.y - a.y);
        return p;
    }

    const sPathMeasure& path_;
    sPathCursor cursor_;
    const sSubpathInfo& sub_;
    double offset_;
    double step_ = 1.0;
    double longest_ = 1.0;
    double stop_ = HUGE_VAL; // a forward walk ends at this path distance
    std::vector<sParallelPoint> points_;
    std::size_t index_ = 0;
};

} // namespace

double PlaceAlongParallel(const sPathMeasure& path, const double* advances, const double* gaps, std::size_t n,
                          const sPlaceOptions& options, sPlacedCluster* out)
{
    double width = 0.0;
    for (std::size_t k = 0; k < n; ++k)
        width += advances[k] + gaps[k];
    for (std::size_t k = 0; k < n; ++k)
        out[k] = sPlacedCluster();
    if (path.SubpathCount() == 0 || n == 0)
        return 0.0;
    const sSubpathInfo& sub = path.Subpath(AnchorSubpath(path, options.startOffset));
    if (!(sub.length > 0.0))
        return 0.0;
    // The anchor's point on the subpath: an anchor beyond an open subpath's
    // end lies that much further along the parallel curve from the end's point.
    // On a loop the anchor is taken to its first turn: beside a huge start
    // offset a double holds no step of the walk. Distances keep the turns.
    const bool closed = sub.closed;
    const double anchor = closed ? OnLoop(options.startOffset, sub.start, sub.length)
                                 : std::min(sub.start + sub.length, std::max(sub.start, options.startOffset));
    const double turns = closed ? options.startOffset - anchor : 0.0;
    const double before = options.align == 1 ? width * 0.5 : options.align == 2 ? width : 0.0;
    // The text's start along the parallel curve, from the anchor's point.
    const double lead = (closed ? 0.0 : options.startOffset - anchor) - before;
    // What the clusters' advances cover from the text's start, read either
    // way: [0, width] unless spacing below zero moves clusters back past it.
    double low = 0.0, high = width, pen = 0.0;
    for (std::size_t k = 0; k < n; ++k) {
        low = std::min({low, pen, width - pen - advances[k]});
        high = std::max({high, pen + advances[k], width - pen});
        pen += advances[k] + gaps[k];
    }
    // The span along the parallel curve, from the anchor's point.
    const double first = lead + low, last = lead + high;
    // Chords of 4 units keep the length of a bend of radius 20 within 0.2%.
    double step = std::max((high - low) / MaxSamples, std::min(4.0, (high - low) / 256.0));
    if (!(step > 0.0))
        step = 1.0; // clusters of no advance, all at one point

    // Beyond the text's ends by as far as a loop reaches past its cusps, so
    // that a loop near an end is found with its crossing.
    const double margin = step + LoopReach * std::fabs(options.offset);
    sParallel parallel(path, sub, options.offset);
    parallel.Build(anchor, std::max(0.0, -first) + margin, std::max(0.0, last) + margin, step, LongestPiece);

    const sTurn turn{std::cos(options.rotation), std::sin(options.rotation)};
    sTravelMean mean;
    pen = lead;
    for (std::size_t i = 0; i < n; ++i) {
        const std::size_t k = options.reverse ? n - 1 - i : i;
        sPlacedCluster& c = out[k];
        const double advance = advances[k];
        if (options.reverse)
            pen += gaps[k];
        const double centre = pen + advance * 0.5;
        pen += advance + (options.reverse ? 0.0 : gaps[k]);

        double s = 0.0;
        sPathSample p;
        bool landed = false;
        if (!parallel.At(centre, options.extend, &s, &p, &landed)) {
            c.distance = turns + anchor + centre; // where it would be, as on the path itself
            continue;
        }
        if (landed)
            mean.Add(p.tx, advance + gaps[k]);
        c.distance = turns + s;
        OrientCluster(p.x, p.y, p, advance, options, turn, &c);
        c.whole =
            c.placed && landed && parallel.Lands(centre - advance * 0.5) && parallel.Lands(centre + advance * 0.5);
    }
    return mean.Mean();
}

double ParallelLength(const sPathMeasure& path, const sSubpathInfo& subpath, double offset)
{
    if (!(subpath.length > 0.0))
        return 0.0;
    const double step = std::max(subpath.length / MaxSamples, std::min(4.0, subpath.length / 256.0));
    sParallel parallel(path, subpath, offset);
    return parallel.LengthAlong(subpath.start, subpath.start + subpath.length, step, LongestPiece);
}
