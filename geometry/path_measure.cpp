#include "geometry/path_measure.h"
#include "geometry/pi.h"

#include <algorithm>
#include <cmath>
#include <new>

namespace {

sPathPoint Point(const sPathSegment& s, double t)
{
    const double u = 1.0 - t;
    switch (s.kind) {
    case ePathSegKind::Move: return s.to;
    case ePathSegKind::Line:
    case ePathSegKind::Close: return {s.from.x + t * (s.to.x - s.from.x), s.from.y + t * (s.to.y - s.from.y)};
    case ePathSegKind::Quad:
        return {u * u * s.from.x + 2.0 * u * t * s.c1.x + t * t * s.to.x,
                u * u * s.from.y + 2.0 * u * t * s.c1.y + t * t * s.to.y};
    case ePathSegKind::Cubic:
        return {u * u * u * s.from.x + 3.0 * u * u * t * s.c1.x + 3.0 * u * t * t * s.c2.x + t * t * t * s.to.x,
                u * u * u * s.from.y + 3.0 * u * u * t * s.c1.y + 3.0 * u * t * t * s.c2.y + t * t * t * s.to.y};
    case ePathSegKind::Arc: {
        // The ends are stored exactly; the angle form would round them.
        if (t <= 0.0)
            return s.from;
        if (t >= 1.0)
            return s.to;
        const double a = s.theta + t * s.sweep;
        const double ex = s.rx * std::cos(a), ey = s.ry * std::sin(a);
        const double cp = std::cos(s.phi), sp = std::sin(s.phi);
        return {s.centre.x + cp * ex - sp * ey, s.centre.y + sp * ex + cp * ey};
    }
    }
    return s.to;
}

sPathPoint Derivative(const sPathSegment& s, double t)
{
    const double u = 1.0 - t;
    switch (s.kind) {
    case ePathSegKind::Move: return {0.0, 0.0};
    case ePathSegKind::Line:
    case ePathSegKind::Close: return {s.to.x - s.from.x, s.to.y - s.from.y};
    case ePathSegKind::Quad:
        return {2.0 * (u * (s.c1.x - s.from.x) + t * (s.to.x - s.c1.x)),
                2.0 * (u * (s.c1.y - s.from.y) + t * (s.to.y - s.c1.y))};
    case ePathSegKind::Cubic:
        return {3.0 * (u * u * (s.c1.x - s.from.x) + 2.0 * u * t * (s.c2.x - s.c1.x) + t * t * (s.to.x - s.c2.x)),
                3.0 * (u * u * (s.c1.y - s.from.y) + 2.0 * u * t * (s.c2.y - s.c1.y) + t * t * (s.to.y - s.c2.y))};
    case ePathSegKind::Arc: {
        const double a = s.theta + t * s.sweep;
        const double ex = -s.rx * std::sin(a) * s.sweep, ey = s.ry * std::cos(a) * s.sweep;
        const double cp = std::cos(s.phi), sp = std::sin(s.phi);
        return {cp * ex - sp * ey, sp * ex + cp * ey};
    }
    }
    return {0.0, 0.0};
}

// Point and Derivative at once: an arc's sines and cosines are taken once
// (the same values, so the same results as the two calls).
void PointAndDerivative(const sPathSegment& s, double t, sPathPoint* point, sPathPoint* dir)
{
    if (s.kind != ePathSegKind::Arc) {
        *point = Point(s, t);
        *dir = Derivative(s, t);
        return;
    }
    const double a = s.theta + t * s.sweep;
    const double ca = std::cos(a), sa = std::sin(a);
    // An unturned ellipse (the usual arc) skips the exact cos 0 and sin 0.
    const double cp = s.phi == 0.0 ? 1.0 : std::cos(s.phi), sp = s.phi == 0.0 ? 0.0 : std::sin(s.phi);
    if (t <= 0.0) {
        *point = s.from;
    } else if (t >= 1.0) {
        *point = s.to;
    } else {
        const double ex = s.rx * ca, ey = s.ry * sa;
        *point = {s.centre.x + cp * ex - sp * ey, s.centre.y + sp * ex + cp * ey};
    }
    const double ex = -s.rx * sa * s.sweep, ey = s.ry * ca * s.sweep;
    *dir = {cp * ex - sp * ey, sp * ex + cp * ey};
}

// |P - 2Q + R|: how far a Bezier's control polygon bends.
double Bend(const sPathPoint& p, const sPathPoint& q, const sPathPoint& r)
{
    return std::hypot(p.x - 2.0 * q.x + r.x, p.y - 2.0 * q.y + r.y);
}

// Uniform pieces in the parameter that keep every piece within tol of its
// chord: Wang's bound for the Beziers, the sagitta at the largest radius of
// curvature for the arc.
std::size_t Pieces(const sPathSegment& s, double tol)
{
    double n = 1.0;
    switch (s.kind) {
    case ePathSegKind::Move: return 0;
    case ePathSegKind::Line:
    case ePathSegKind::Close: return 1;
    case ePathSegKind::Quad: n = std::ceil(std::sqrt(Bend(s.from, s.c1, s.to) / (4.0 * tol))); break;
    case ePathSegKind::Cubic:
        n = std::ceil(std::sqrt(0.75 * std::max(Bend(s.from, s.c1, s.c2), Bend(s.c1, s.c2, s.to)) / tol));
        break;
    case ePathSegKind::Arc: {
        const double rmax = std::max(s.rx, s.ry), rmin = std::min(s.rx, s.ry);
        const double curvatureRadius = rmax / rmin * rmax;
        // Pieces of at most a quarter turn keep the length integration exact enough.
        double step = Pi / 4.0;
        if (curvatureRadius > tol / 2.0)
            step = std::min(step, 2.0 * std::acos(1.0 - tol / curvatureRadius));
        n = step > 0.0 ? std::ceil(std::fabs(s.sweep) / step) : HUGE_VAL;
        break;
    }
    }
    if (!(n >= 1.0))
        n = 1.0;
    return static_cast<std::size_t>(std::min(n, static_cast<double>(sPathMeasure::MaxPiecesPerSegment)));
}

// Arc length of the segment between t0 and t1: 5-point Gauss-Legendre over
// the speed, which the pieces keep smooth.
double PieceLength(const sPathSegment& s, double t0, double t1)
{
    // A line's length exactly: where one subpath ends and the next begins is
    // then the distance the caller computes from its sides.
    if (s.kind == ePathSegKind::Line || s.kind == ePathSegKind::Close)
        return std::hypot(s.to.x - s.from.x, s.to.y - s.from.y) * (t1 - t0);
    static const double nodes[5] = {0.0, -0.5384693101056831, 0.5384693101056831, -0.9061798459386640,
                                    0.9061798459386640};
    static const double weights[5] = {0.5688888888888889, 0.4786286704993665, 0.4786286704993665, 0.2369268850561891,
                                      0.2369268850561891};
    const double half = (t1 - t0) / 2.0, mid = (t0 + t1) / 2.0;
    double sum = 0.0;
    for (int i = 0; i < 5; ++i) {
        const sPathPoint d = Derivative(s, mid + half * nodes[i]);
        sum += weights[i] * std::hypot(d.x, d.y);
    }
    return sum * half;
}

void Include(sPathBounds& b, const sPathPoint& p, bool first)
{
    if (first) {
        b = sPathBounds{p.x, p.y, p.x, p.y};
        return;
    }
    b.left = std::min(b.left, p.x);
    b.top = std::min(b.top, p.y);
    b.right = std::max(b.right, p.x);
    b.bottom = std::max(b.bottom, p.y);
}

// The curvature of a line or circular arc; false for other segments.
bool EvenCurvature(const sPathSegment& s, double* curvature)
{
    switch (s.kind) {
    case ePathSegKind::Line:
    case ePathSegKind::Close: *curvature = 0.0; return true;
    case ePathSegKind::Arc:
        // ArcTo scales both radii alike, so a circle's stay equal.
        if (!(s.rx > 0.0) || s.rx != s.ry)
            return false;
        *curvature = (s.sweep > 0.0 ? 1.0 : -1.0) / s.rx;
        return true;
    default: return false;
    }
}

// Whether the direction at the end of a runs on unturned at the start of b.
bool RunsOn(const sPathSegment& a, const sPathSegment& b)
{
    const sPathPoint u = Derivative(a, 1.0), v = Derivative(b, 0.0);
    const double lu = std::hypot(u.x, u.y), lv = std::hypot(v.x, v.y);
    if (!(lu > 0.0 && lv > 0.0))
        return false;
    const double cross = (u.x * v.y - u.y * v.x) / (lu * lv), dot = (u.x * v.x + u.y * v.y) / (lu * lv);
    return std::fabs(cross) <= 1e-9 && dot > 0.0;
}

// How far a cursor walks the table before it searches instead.
constexpr std::size_t WalkSteps = 16;

double ClampDistance(double d)
{
    return d > 0.0 ? d : 0.0; // also maps NaN to 0
}

} // namespace

bool sPathMeasure::Measure(const sPath& path, double tolerance)
{
    Clear();
    const std::vector<sPathSegment>& segs = path.Segments();
    if (segs.empty() || !(tolerance > 0.0) || !std::isfinite(tolerance) || segs.size() > MaxEntries)
        return false;
    std::vector<std::size_t> pieces(segs.size());
    std::size_t total = 0;
    for (std::size_t k = 0; k < segs.size(); ++k) {
        pieces[k] = Pieces(segs[k], tolerance);
        total += pieces[k] + 1;
        if (total > MaxEntries)
            return false;
    }
    try {
        std::vector<sEntry> table;
        std::vector<sSubpathInfo> subpaths;
        std::vector<double> starts(segs.size() + 1);
        table.reserve(total);
        sPathBounds bounds;
        double dist = 0.0;
        for (std::size_t k = 0; k < segs.size(); ++k) {
            const sPathSegment& s = segs[k];
            const uint32_t seg = static_cast<uint32_t>(k);
            if (s.kind == ePathSegKind::Move || subpaths.empty()) {
                subpaths.push_back(sSubpathInfo{});
                subpaths.back().start = dist;
                Include(subpaths.back().bounds, s.kind == ePathSegKind::Move ? s.to : s.from, true);
            }
            sSubpathInfo& sub = subpaths.back();
            table.push_back(sEntry{dist, 0.0, seg});
            starts[k] = dist;
            const std::size_t n = pieces[k];
            for (std::size_t j = 1; j <= n; ++j) {
                const double t0 = static_cast<double>(j - 1) / n, t1 = j == n ? 1.0 : static_cast<double>(j) / n;
                dist += PieceLength(s, t0, t1);
                table.push_back(sEntry{dist, t1, seg});
                Include(sub.bounds, Point(s, t1), false);
            }
            sub.length = dist - sub.start;
            sub.closed = s.kind == ePathSegKind::Close;
        }
        for (std::size_t i = 0; i < subpaths.size(); ++i)
            Include(bounds, {subpaths[i].bounds.left, subpaths[i].bounds.top}, i == 0);
        for (const sSubpathInfo& sub : subpaths)
            Include(bounds, {sub.bounds.right, sub.bounds.bottom}, false);
        starts.back() = dist;
        Join(segs, starts);
        Tail(segs, starts, table);
        segments_ = segs;
        segmentStarts_ = std::move(starts);
        table_ = std::move(table);
        subpaths_ = std::move(subpaths);
        length_ = dist;
        bounds_ = bounds;
    } catch (const std::bad_alloc&) {
        Clear();
        throw;
    }
    return true;
}

void sPathMeasure::Clear()
{
    tail_ = 0;
    tailSegment_ = 0;
    firstDrawn_ = lastDrawn_ = 0;
    segments_.clear();
    segmentStarts_.clear();
    joins_.clear();
    table_.clear();
    subpaths_.clear();
    length_ = 0.0;
    bounds_ = sPathBounds{};
}

void sPathMeasure::Tail(const std::vector<sPathSegment>& segs, const std::vector<double>& starts,
                        const std::vector<sEntry>& table)
{
    tail_ = table.size() - 1;
    while (tail_ > 0 && segs[table[tail_].seg].kind == ePathSegKind::Move)
        --tail_;
    tailSegment_ = table[tail_].seg;
    auto drawing = [&](uint32_t k) { return segs[k].kind != ePathSegKind::Move && starts[k + 1] > starts[k]; };
    for (uint32_t k = tailSegment_; !drawing(tailSegment_) && k > 0 && segs[k].kind != ePathSegKind::Move;) {
        if (drawing(--k))
            tailSegment_ = k;
    }
    // A subpath begins at a move (the first, at the first segment): it draws
    // when a segment other than a move follows.
    std::size_t sub = 0;
    bool any = false;
    firstDrawn_ = lastDrawn_ = 0;
    for (std::size_t k = 0; k < segs.size(); ++k) {
        if (segs[k].kind == ePathSegKind::Move) {
            sub += k > 0 ? 1 : 0;
            continue;
        }
        firstDrawn_ = any ? firstDrawn_ : sub;
        lastDrawn_ = sub;
        any = true;
    }
}

std::size_t sPathMeasure::FindEntry(double d) const
{
    const auto it =
        std::upper_bound(table_.begin(), table_.end(), d, [](double v, const sEntry& e) { return v < e.dist; });
    return it == table_.begin() ? 0 : static_cast<std::size_t>(it - table_.begin()) - 1;
}

sPathSample sPathMeasure::SampleAt(std::size_t i, double d, bool angle) const
{
    const sEntry& e = table_[i];
    // The end on segments of no length: the last one with length in their
    // subpath answers with its end, their point.
    const bool tail = i == tail_ && tailSegment_ != e.seg;
    const sPathSegment& s = segments_[tail ? tailSegment_ : e.seg];
    double t = tail ? 1.0 : e.t;
    if (!tail && i + 1 < table_.size() && table_[i + 1].seg == e.seg) {
        const sEntry& next = table_[i + 1];
        const double span = next.dist - e.dist;
        if (span > 0.0)
            t = e.t + std::min(std::max((d - e.dist) / span, 0.0), 1.0) * (next.t - e.t);
    }
    sPathSample r;
    sPathPoint p, dir;
    PointAndDerivative(s, t, &p, &dir);
    r.x = p.x;
    r.y = p.y;
    if (dir.x == 0.0 && dir.y == 0.0)
        dir = Derivative(s, t < 0.5 ? t + 1e-3 : t - 1e-3);
    if (dir.x == 0.0 && dir.y == 0.0)
        dir = sPathPoint{s.to.x - s.from.x, s.to.y - s.from.y};
    const double len = std::hypot(dir.x, dir.y);
    if (len > 0.0 && std::isfinite(len)) {
        r.tx = dir.x / len;
        r.ty = dir.y / len;
        r.angle = angle ? std::atan2(r.ty, r.tx) : 0.0;
        r.nx = -r.ty;
        r.ny = r.tx;
    }
    return r;
}

sPathSample sPathMeasure::At(double d) const
{
    if (table_.empty())
        return sPathSample{};
    d = ClampDistance(d);
    return SampleAt(Find(d), d, true);
}

void sPathMeasure::Join(const std::vector<sPathSegment>& segs, const std::vector<double>& starts)
{
    std::vector<sJoins> joins(segs.size());
    double curvature = 0.0;
    auto join = [&](std::size_t a, std::size_t b) {
        if (EvenCurvature(segs[a], &curvature) && EvenCurvature(segs[b], &curvature) && RunsOn(segs[a], segs[b])) {
            joins[a].after = true;
            joins[b].before = true;
        }
    };
    // Each subpath's segments of some length in order, the first joined to
    // the last round a closed one; segments of no length are passed over.
    std::size_t first = segs.size(), last = segs.size();
    for (std::size_t k = 0; k <= segs.size(); ++k) {
        if (k == segs.size() || segs[k].kind == ePathSegKind::Move) {
            if (first != segs.size() && segs[k - 1].kind == ePathSegKind::Close && first != last)
                join(last, first);
            first = last = segs.size();
            continue;
        }
        if (!(starts[k + 1] > starts[k]))
            continue;
        if (first == segs.size())
            first = k;
        else
            join(last, k);
        last = k;
    }
    joins_ = std::move(joins);
}

bool sPathMeasure::EvenStretchAt(double d, bool before, sEvenStretch* out) const
{
    if (table_.empty())
        return false;
    d = ClampDistance(d);
    std::size_t i = Find(d);
    if (before) {
        // The last entry below d: its segment runs up to d at least.
        const auto it =
            std::lower_bound(table_.begin(), table_.end(), d, [](const sEntry& e, double v) { return e.dist < v; });
        i = it == table_.begin() ? 0 : static_cast<std::size_t>(it - table_.begin()) - 1;
    }
    const uint32_t seg = table_[i].seg;
    if (!EvenCurvature(segments_[seg], &out->curvature))
        return false;
    out->from = segmentStarts_[seg];
    out->to = segmentStarts_[seg + 1];
    out->joinedBefore = joins_[seg].before;
    out->joinedAfter = joins_[seg].after;
    return true;
}

sPathSample sPathCursor::At(double d, bool angle)
{
    const std::vector<sPathMeasure::sEntry>& table = measure_.table_;
    if (table.empty())
        return sPathSample{};
    d = ClampDistance(d);
    if (index_ < table.size() && table[index_].dist <= d) {
        // A few steps forward cover the usual small advance; a longer jump
        // (the first query, a label starting far along) searches the rest.
        std::size_t steps = 0;
        while (index_ + 1 < table.size() && table[index_ + 1].dist <= d) {
            if (++steps > WalkSteps) {
                const auto it = std::upper_bound(table.begin() + static_cast<std::ptrdiff_t>(index_), table.end(), d,
                                                 [](double v, const sPathMeasure::sEntry& e) { return v < e.dist; });
                index_ = static_cast<std::size_t>(it - table.begin()) - 1;
                break;
            }
            ++index_;
        }
    } else {
        index_ = measure_.Find(d);
    }
    index_ = std::min(index_, measure_.tail_);
    return measure_.SampleAt(index_, d, angle);
}
