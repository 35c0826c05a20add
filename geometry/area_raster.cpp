#include "geometry/area_raster.h"

#include <algorithm>
#include <cmath>

void sAreaRaster::Reset(int left, int top, int width, int height)
{
    left_ = left;
    top_ = top;
    width_ = std::max(0, width);
    height_ = std::max(0, height);
    edges_.clear();
}

void sAreaRaster::Line(double x0, double y0, double x1, double y1)
{
    if (!(std::isfinite(x0) && std::isfinite(y0) && std::isfinite(x1) && std::isfinite(y1)) || y0 == y1 ||
        width_ == 0 || height_ == 0)
        return;
    // Window coordinates, in double: an outline far from the origin keeps its
    // fractions once the window's corner is taken off.
    x0 -= left_;
    x1 -= left_;
    y0 -= top_;
    y1 -= top_;
    double dir = 1.0;
    if (y0 > y1) {
        std::swap(x0, x1);
        std::swap(y0, y1);
        dir = -1.0;
    }
    const double h = height_, w = width_;
    if (y1 <= 0.0 || y0 >= h)
        return;
    // Most edges of a glyph lie wholly inside its window.
    if (y0 >= 0.0 && y1 <= h && x0 >= 0.0 && x1 >= 0.0 && x0 <= w && x1 <= w) {
        AddEdge(x0, y0, x1, y1, dir);
        return;
    }
    const double dxdy = (x1 - x0) / (y1 - y0);
    if (y0 < 0.0) {
        x0 += (0.0 - y0) * dxdy;
        y0 = 0.0;
    }
    if (y1 > h) {
        x1 -= (y1 - h) * dxdy;
        y1 = h;
    }
    // Split where the segment crosses the window's left and right sides:
    // what lies left of it winds around the window's pixels as a vertical
    // edge on the left side would; what lies right of it touches none.
    double ts[4] = {0.0, 0.0, 0.0, 1.0};
    int n = 1;
    if (x0 != x1) {
        for (const double side : {0.0, w}) {
            const double t = (side - x0) / (x1 - x0);
            if (t > 0.0 && t < 1.0)
                ts[n++] = t;
        }
        if (n == 3 && ts[2] < ts[1])
            std::swap(ts[1], ts[2]);
    }
    ts[n] = 1.0;
    for (int i = 0; i < n; ++i) {
        const double ta = ts[i], tb = ts[i + 1];
        const double ya = y0 + (y1 - y0) * ta, yb = tb == 1.0 ? y1 : y0 + (y1 - y0) * tb;
        if (!(yb > ya))
            continue;
        double xa = x0 + (x1 - x0) * ta, xb = tb == 1.0 ? x1 : x0 + (x1 - x0) * tb;
        const double mid = 0.5 * (xa + xb);
        if (mid >= w)
            continue;
        if (mid <= 0.0)
            xa = xb = 0.0;
        AddEdge(std::clamp(xa, 0.0, w), ya, std::clamp(xb, 0.0, w), yb, dir);
    }
}

void sAreaRaster::AddEdge(double x0, double y0, double x1, double y1, double dir)
{
    edges_.push_back(sEdge{x0, y0, x1, y1, dir});
}

namespace {

bool Outside(double minX, double minY, double maxX, double maxY, int left, int top, int width, int height)
{
    return maxY <= top || minY >= static_cast<double>(top) + height || minX >= static_cast<double>(left) + width ||
           maxX <= left;
}

// Chords for a curve whose second difference has length dd: the chord of an
// interval 1/n of a polynomial curve with |B''| <= k dd lies within
// k dd / (8 n^2) of it.
// The ceiling of x >= 0.
inline int CeilInt(double x)
{
    const int i = static_cast<int>(x);
    return i + (i < x ? 1 : 0);
}

// The length of (x, y), without hypot's care for overflow: coordinates here
// are far below where squares overflow, and hypot costs a call.
inline double Length(double x, double y)
{
    return std::sqrt(x * x + y * y);
}

int Chords(double k, double dd)
{
    const double n = std::ceil(std::sqrt(k * dd / (8.0 * sAreaRaster::FlattenTolerance)));
    return n >= 1.0 ? static_cast<int>(std::min(n, 16384.0)) : 1;
}

} // namespace

void sAreaRaster::Quad(double x0, double y0, double x1, double y1, double x2, double y2)
{
    const double dd = Length(x0 - 2.0 * x1 + x2, y0 - 2.0 * y1 + y2);
    // A curve wholly outside the window counts only as its chord (its winding).
    if (!std::isfinite(dd) || Outside(std::min({x0, x1, x2}), std::min({y0, y1, y2}), std::max({x0, x1, x2}),
                                      std::max({y0, y1, y2}), left_, top_, width_, height_)) {
        Line(x0, y0, x2, y2);
        return;
    }
    const int n = Chords(2.0, dd);
    double px = x0, py = y0;
    for (int i = 1; i <= n; ++i) {
        const double t = static_cast<double>(i) / n, s = 1.0 - t;
        const double qx = i == n ? x2 : s * s * x0 + 2.0 * s * t * x1 + t * t * x2;
        const double qy = i == n ? y2 : s * s * y0 + 2.0 * s * t * y1 + t * t * y2;
        Line(px, py, qx, qy);
        px = qx;
        py = qy;
    }
}

void sAreaRaster::Cubic(double x0, double y0, double x1, double y1, double x2, double y2, double x3, double y3)
{
    const double dd =
        std::max(Length(x0 - 2.0 * x1 + x2, y0 - 2.0 * y1 + y2), Length(x1 - 2.0 * x2 + x3, y1 - 2.0 * y2 + y3));
    if (!std::isfinite(dd) ||
        Outside(std::min({x0, x1, x2, x3}), std::min({y0, y1, y2, y3}), std::max({x0, x1, x2, x3}),
                std::max({y0, y1, y2, y3}), left_, top_, width_, height_)) {
        Line(x0, y0, x3, y3);
        return;
    }
    const int n = Chords(6.0, dd);
    double px = x0, py = y0;
    for (int i = 1; i <= n; ++i) {
        const double t = static_cast<double>(i) / n, s = 1.0 - t;
        const double a = s * s * s, b = 3.0 * s * s * t, c = 3.0 * s * t * t, d = t * t * t;
        const double qx = i == n ? x3 : a * x0 + b * x1 + c * x2 + d * x3;
        const double qy = i == n ? y3 : a * y0 + b * y1 + c * y2 + d * y3;
        Line(px, py, qx, qy);
        px = qx;
        py = qy;
    }
}

// Adds the edge's part in rows [bandTop, bandTop + bandRows) to the band's
// accumulators, (width + 2) per row: to each cell it crosses the signed area
// between it and the cell's right side, to the next cell the rest of its
// height, so that a row's prefix sum is the winding area.
void sAreaRaster::Accumulate(const sEdge& e, int bandTop, int bandRows, double* acc) const
{
    const std::size_t stride = static_cast<std::size_t>(width_) + 2;
    const double dxdy = (e.x1 - e.x0) / (e.y1 - e.y0);
    // Edges lie within the window, at coordinates of 0 or more: a cast floors.
    const int first = std::max(static_cast<int>(e.y0), bandTop);
    const int end = std::min(CeilInt(e.y1), bandTop + bandRows);
    for (int row = first; row < end; ++row) {
        const double ya = std::max(e.y0, static_cast<double>(row)), yb = std::min(e.y1, row + 1.0);
        if (!(yb > ya))
            continue;
        const double xa = ya == e.y0 ? e.x0 : e.x0 + (ya - e.y0) * dxdy;
        const double xb = yb == e.y1 ? e.x1 : e.x0 + (yb - e.y0) * dxdy;
        const double d = (yb - ya) * e.dir;
        double* cells = acc + static_cast<std::size_t>(row - bandTop) * stride;
        const double lo = std::min(xa, xb), hi = std::max(xa, xb);
        const int i0 = static_cast<int>(lo);
        const double loFloor = i0;
        const int i1 = CeilInt(hi);
        if (i1 <= i0 + 1) {
            // Within one cell: the part of it right of the edge's middle.
            const double mid = 0.5 * (xa + xb) - loFloor;
            cells[i0] += d * (1.0 - mid);
            cells[i0 + 1] += d * mid;
            continue;
        }
        // Across cells: the swept area grows linearly between the first and
        // the last cell, as triangles at both ends.
        const double s = 1.0 / (hi - lo);
        const double f0 = lo - loFloor;
        const double a0 = 0.5 * s * (1.0 - f0) * (1.0 - f0);
        const double f1 = hi - i1 + 1.0;
        const double am = 0.5 * s * f1 * f1;
        cells[i0] += d * a0;
        if (i1 == i0 + 2) {
            cells[i0 + 1] += d * (1.0 - a0 - am);
        } else {
            const double a1 = s * (1.5 - f0);
            cells[i0 + 1] += d * (a1 - a0);
            for (int i = i0 + 2; i < i1 - 1; ++i)
                cells[i] += d * s;
            const double a2 = a1 + (i1 - i0 - 3) * s;
            cells[i1 - 1] += d * (1.0 - a2 - am);
        }
        cells[i1] += d * am;
    }
}

void sAreaRaster::Sweep(const BandSink& sink)
{
    if (width_ == 0 || height_ == 0)
        return;
    // Sorted by their tops, the edges of a band end where the next band
    // begins; a window of one band needs no order.
    if (height_ > BandRows)
        std::sort(edges_.begin(), edges_.end(), [](const sEdge& a, const sEdge& b) { return a.y0 < b.y0; });
    const std::size_t stride = static_cast<std::size_t>(width_) + 2;
    const int bandRows = std::min(BandRows, height_);
    acc_.assign(stride * static_cast<std::size_t>(bandRows), 0.0);
    levels_.resize(static_cast<std::size_t>(width_) * static_cast<std::size_t>(bandRows));
    for (int bandTop = 0; bandTop < height_; bandTop += bandRows) {
        const int rows = std::min(bandRows, height_ - bandTop);
        for (const sEdge& e : edges_) {
            if (e.y0 >= bandTop + rows)
                break;
            if (e.y1 > bandTop)
                Accumulate(e, bandTop, rows, acc_.data());
        }
        for (int r = 0; r < rows; ++r) {
            double* cells = acc_.data() + static_cast<std::size_t>(r) * stride;
            uint8_t* out = levels_.data() + static_cast<std::size_t>(r) * static_cast<std::size_t>(width_);
            double sum = 0.0;
            for (int x = 0; x < width_; ++x) {
                sum += cells[x];
                cells[x] = 0.0; // ready for the next band
                const double a = std::min(1.0, std::fabs(sum));
                out[x] = static_cast<uint8_t>(a * 255.0 + 0.5);
            }
            cells[width_] = cells[width_ + 1] = 0.0;
        }
        sink(top_ + bandTop, rows, levels_.data());
    }
}

std::vector<uint8_t> sAreaRaster::Coverage()
{
    std::vector<uint8_t> all(static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_));
    const std::size_t w = static_cast<std::size_t>(width_);
    Sweep([&](int top, int rows, const uint8_t* coverage) {
        std::copy(coverage, coverage + static_cast<std::size_t>(rows) * w,
                  all.begin() + static_cast<std::ptrdiff_t>(static_cast<std::size_t>(top - top_) * w));
    });
    return all;
}
