// Clusters laid along a parallel curve of the path: a table of points at
// the offset, sampled from the anchor outwards over the stretch the text
// covers, with their cumulative length along that curve.
#include "geometry/place_parts.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

// Samples per label at most, whatever its width: a huge label is sampled
// more coarsely rather than without bound.
constexpr double MaxSamples = 4096.0;
// A piece of the path whose halves turn alike is taken whole while it turns
// by at most MaxTurn radians, its halves' turns differ by at most
// UnevenTurn / offset (their parallel lengths by about that many units)
// and each half's chord matches an arc's to EvenTolerance of its length,
// up to LongestPiece units.
constexpr double MaxTurn = 0.5;
constexpr double UnevenTurn = 0.02;
constexpr double LongestPiece = 128.0;
constexpr double EvenTolerance = 1e-6;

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
    // The parallel point at path distance s; its angle only when asked.
    sPathSample Sample(double s, bool angle = true)
    {
        double d = s;
        if (sub_.closed) {
            d = std::fmod(s - sub_.start, sub_.length);
            if (d < 0.0)
                d += sub_.length;
            d += sub_.start;
            if (d >= sub_.start + sub_.length)
                d = sub_.start;
        }
        // Backward walks read at decreasing distances: the measure searches.
        sPathSample p = step_ < 0.0 ? path_.At(d) : cursor_.At(d, angle);
        p.x += offset_ * p.ty;
        p.y -= offset_ * p.tx;
        return p;
    }

    // A piece of the path whose two halves turn alike (by angles within
    // UnevenTurn / offset of each other, by at most MaxTurn together, each
    // with the chord of an arc turning as its end tangents do) is taken
    // whole, up to longest_: each half's parallel piece is then an arc,
    // measured exactly from its chord, and a cluster placed inside it strays
    // little from the curve's own distances. Elsewhere (a corner, a wiggle, a
    // change of curvature, a bend tighter than the offset) halves of a step
    // are measured by their chords.
    void Walk(double anchor, double step, double until, std::vector<sParallelPoint>* out)
    {
        step_ = step;
        const double lo = sub_.start, hi = sub_.start + sub_.length;
        const std::size_t most = static_cast<std::size_t>(MaxSamples) * 4;
        const double uneven = UnevenTurn / std::fabs(offset_);
        // The first piece as long as may be: halving it costs two samples on
        // a curve, ramping up from a step would cost more.
        double s = anchor, along = 0.0, length = longest_;
        sParallelPoint p = Point(s, 0.0);
        out->push_back(p);
        while (along < until && out->size() < most) {
            if (!sub_.closed && ((step > 0.0 && s >= hi) || (step < 0.0 && s <= lo)))
                break;
            double next = s + (step > 0.0 ? length : -length);
            if (!sub_.closed)
                next = std::min(hi, std::max(lo, next));
            const double half = (next - s) * 0.5;
            sParallelPoint m = Point(s + half, 0.0);
            sParallelPoint q = Point(next, 0.0);
            const double turn1 = Turn(p, m), turn2 = Turn(m, q);
            const double sinc1 = Sinc(turn1), sinc2 = Sinc(turn2);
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
            // The next piece as long as this one's turning allows, so that
            // few samples are thrown away.
            const double turn = std::fabs(turn1 + turn2);
            if (even)
                length =
                    std::max(std::fabs(step),
                             std::min({longest_, length * 2.0, turn > 0.0 ? 0.9 * length * MaxTurn / turn : longest_}));
            else
                length = std::fabs(step);
        }
    }

    // The signed angle the path's direction turns through from a to b.
    static double Turn(const sParallelPoint& a, const sParallelPoint& b)
    {
        return std::atan2(a.tx * b.ty - a.ty * b.tx, a.tx * b.tx + a.ty * b.ty);
    }

    // An arc's chord over its length, for an arc turning by turn.
    static double Sinc(double turn)
    {
        const double h = std::fabs(turn) * 0.5;
        return h > 0.0 ? std::sin(h) / h : 1.0;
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
    // crossing itself: every piece from that crossing to its return is caught.
    void MarkCusps(double step)
    {
        const std::size_t n = points_.size();
        std::vector<bool> back(n, false);
        for (std::size_t i = 0; i + 1 < n; ++i) {
            const sParallelPoint& a = points_[i];
            const sParallelPoint& b = points_[i + 1];
            back[i] = (b.x - a.x) * (a.tx + b.tx) + (b.y - a.y) * (a.ty + b.ty) < 0.0;
        }
        // A loop reaches about the offset beyond its cusps, where the table's
        // pieces are half a step long.
        const std::size_t reach = static_cast<std::size_t>(std::ceil(6.0 * std::fabs(offset_) / step)) + 2;
        for (std::size_t i = 0; i + 1 < n;) {
            if (!back[i]) {
                ++i;
                continue;
            }
            std::size_t end = i;
            while (end + 2 < n && back[end + 1])
                ++end;
            std::size_t from = i, to = end;
            Crossing(i, end, reach, &from, &to);
            for (std::size_t k = from; k <= to; ++k)
                points_[k].caught = true;
            i = end + 1;
        }
    }

    // The pieces before first and after last that cross, nearest the loop
    // first; from and to stay as they are when none do.
    void Crossing(std::size_t first, std::size_t last, std::size_t reach, std::size_t* from, std::size_t* to) const
    {
        const std::size_t n = points_.size();
        for (std::size_t j = first; j-- > 0 && first - j <= reach;) {
            for (std::size_t m = last + 1; m + 1 < n && m - last <= reach; ++m) {
                if (Cross(points_[j], points_[j + 1], points_[m], points_[m + 1])) {
                    *from = j;
                    *to = m;
                    return;
                }
            }
        }
    }

    static bool Cross(const sParallelPoint& a, const sParallelPoint& b, const sParallelPoint& c,
                      const sParallelPoint& d)
    {
        auto side = [](const sParallelPoint& p, const sParallelPoint& q, const sParallelPoint& r) {
            return (q.x - p.x) * (r.y - p.y) - (q.y - p.y) * (r.x - p.x);
        };
        const double d1 = side(a, b, c), d2 = side(a, b, d), d3 = side(c, d, a), d4 = side(c, d, b);
        return ((d1 > 0.0) != (d2 > 0.0)) && ((d3 > 0.0) != (d4 > 0.0)) && d1 != 0.0 && d2 != 0.0 && d3 != 0.0 &&
               d4 != 0.0;
    }

    const sPathMeasure& path_;
    sPathCursor cursor_;
    const sSubpathInfo& sub_;
    double offset_;
    double step_ = 1.0;
    double longest_ = 1.0;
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
    const bool closed = sub.closed;
    const double anchor =
        closed ? options.startOffset : std::min(sub.start + sub.length, std::max(sub.start, options.startOffset));
    const double start = options.startOffset - (options.align == 1 ? width * 0.5 : options.align == 2 ? width : 0.0);
    // The span along the parallel curve, from the anchor's point.
    const double first = start - anchor, last = first + width;
    // Chords of 4 units keep the length of a bend of radius 20 within 0.2%.
    const double step = std::max(width / MaxSamples, std::min(4.0, width / 256.0));
    if (!(step > 0.0))
        return 0.0;

    sParallel parallel(path, sub, options.offset);
    parallel.Build(anchor, std::max(0.0, -first) + step, std::max(0.0, last) + step, step, LongestPiece);

    const sTurn turn{std::cos(options.rotation), std::sin(options.rotation)};
    sTravelMean mean;
    double pen = start - anchor;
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
            c.distance = anchor + centre; // where it would be, as on the path itself
            continue;
        }
        if (landed)
            mean.Add(p.tx, advance + gaps[k]);
        c.distance = s;
        OrientCluster(p.x, p.y, p, advance, options, turn, &c);
    }
    return mean.Mean();
}
