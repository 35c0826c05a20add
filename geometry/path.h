// A path of subpaths made of segments (move, line, elliptical arc, quadratic
// and cubic Bezier, close), built by calls, in double precision. Free of
// Windows headers: builds natively as well as with mingw.
#pragma once

#include <cstddef>
#include <initializer_list>
#include <vector>

struct sPathPoint {
    double x = 0.0;
    double y = 0.0;
};

enum class ePathSegKind { Move, Line, Quad, Cubic, Arc, Close };

// One segment from `from` to `to`. Quad uses c1; Cubic c1 and c2. Arc is kept
// in centre form: the point at angle a is centre + R(phi) (rx cos a, ry sin a),
// for a from theta to theta + sweep (sweep > 0 turns from +x towards +y).
// Close is the straight line back to the subpath's start.
struct sPathSegment {
    ePathSegKind kind = ePathSegKind::Move;
    sPathPoint from, c1, c2, to;
    sPathPoint centre;
    double rx = 0.0, ry = 0.0, phi = 0.0, theta = 0.0, sweep = 0.0;
};

enum class ePathResult {
    Ok,
    NotFinite,     // a NaN or infinite argument
    OutOfRange,    // a coordinate or radius beyond PathCoordLimit in magnitude
    NoCurrentPoint // a drawing call or Close before the first MoveTo
};

// Coordinates stay below this so that squares and sums of them never
// overflow while the path is measured.
constexpr double PathCoordLimit = 1e100;

class sPath {
public:
    // Each call either appends its segment and answers Ok, or answers why not
    // and leaves the path as it was. A drawing call right after Close starts
    // a new subpath at the closed one's start (an implicit Move). An
    // allocation failure throws std::bad_alloc, also leaving the path as it was.
    ePathResult MoveTo(double x, double y);
    ePathResult LineTo(double x, double y);
    ePathResult QuadTo(double x1, double y1, double x, double y);
    ePathResult CubicTo(double x1, double y1, double x2, double y2, double x, double y);
    // Endpoint form, as SVG path data writes it (rotation in degrees). Radii
    // too small to reach the end point are scaled up until they do; a zero
    // radius, or a set-up that cannot be computed in double, gives a line; an
    // end point equal to the current point adds nothing.
    ePathResult ArcTo(double rx, double ry, double rotationDeg, bool largeArc, bool sweep, double x, double y);
    ePathResult Close();

    void Clear();
    bool Empty() const { return segments_.empty(); }
    bool HasCurrentPoint() const { return !segments_.empty(); }
    // The end of the last segment (after Close, the subpath's start); (0, 0) when empty.
    sPathPoint CurrentPoint() const { return current_; }
    const std::vector<sPathSegment>& Segments() const { return segments_; }

private:
    ePathResult Begin(std::initializer_list<double> values);
    void Append(const sPathSegment& s);

    std::vector<sPathSegment> segments_;
    sPathPoint current_, start_;
    bool closed_ = false;
};

// Whether the path is closed: every subpath that draws something ends with
// a close (a lone move draws nothing); false for a path that draws nothing
// at all. The one rule for every caller.
bool EverySubpathClosed(const sPath& path);
