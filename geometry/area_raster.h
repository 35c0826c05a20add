// Exact-area coverage of filled outlines on a pixel grid, by signed-area
// accumulation: each line segment adds, to every pixel cell it crosses, the
// signed area it sweeps to the cell's right edge and its signed height; one
// pass of prefix sums along each row turns that into the area of the pixel
// that lies inside the outline.
//
// The contract:
// - Coordinates are in pixels: pixel (x, y) is the square [x, x+1) x [y, y+1).
// - Fill rule: non-zero winding. A pixel's coverage is min(1, |sum of signed
//   areas|) — exact for outlines whose contours do not overlap inside the
//   pixel, and never above 1 where they do (overlapping or self-intersecting
//   parts, as TrueType and CFF glyphs have, are filled once).
// - Levels: coverage * 255 rounded to the nearest integer, 0..255; no
//   hinting, no snapping, no supersampling.
// - Curves are flattened into chords no farther than FlattenTolerance (1/8
//   pixel) from the curve.
// - Only the window set by Reset is computed; an outline may lie partly or
//   wholly outside it (what lies left of it still counts, as its contours
//   wind around the pixels inside). Non-finite points are ignored.
// - Cost: the segments once per band of BandRows rows they touch plus the
//   window's area; memory: (width + 2) * BandRows accumulators.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

class sAreaRaster {
public:
    static constexpr double FlattenTolerance = 0.125;
    static constexpr int BandRows = 64;

    // Empties the raster and sets the window: columns [left, left + width),
    // rows [top, top + height). Negative sizes count as zero.
    void Reset(int left, int top, int width, int height);

    // Edges of closed contours: each contour must end where it began (an
    // open one is closed by the caller, or fills as if its missing edge ran
    // along the window's left).
    void Line(double x0, double y0, double x1, double y1);
    void Quad(double x0, double y0, double x1, double y1, double x2, double y2);
    void Cubic(double x0, double y0, double x1, double y1, double x2, double y2, double x3, double y3);

    // Hands over the window's coverage top down, a band at a time: rows
    // [top, top + rows) of the window in absolute pixel rows, each row width
    // levels long, rows one after another. The buffer is reused after the
    // call returns.
    using BandSink = std::function<void(int top, int rows, const uint8_t* coverage)>;
    void Sweep(const BandSink& sink);

    // The whole window's coverage, width * height levels, rows top down.
    std::vector<uint8_t> Coverage();

    int Left() const { return left_; }
    int Top() const { return top_; }
    int Width() const { return width_; }
    int Height() const { return height_; }
    bool Empty() const { return edges_.empty(); }

private:
    // A segment in window coordinates, y0 < y1, going down (+1) or up (-1),
    // clipped to the window's rows and to x <= width.
    struct sEdge {
        double x0, y0, x1, y1;
        double dir;
    };
    void AddEdge(double x0, double y0, double x1, double y1, double dir);
    void Accumulate(const sEdge& e, int bandTop, int bandRows, double* acc) const;

    int left_ = 0, top_ = 0, width_ = 0, height_ = 0;
    std::vector<sEdge> edges_;
    std::vector<double> acc_;
    std::vector<uint8_t> levels_;
};
