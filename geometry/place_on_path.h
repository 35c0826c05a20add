// Clusters of given advances laid one after another along a measured path:
// each placed by the path point and direction at its centre. The geometry of
// a layout, free of fonts and of Windows headers.
#pragma once

#include <cstddef>

#include "geometry/path_measure.h"

struct sPlaceOptions {
    double startOffset = 0.0; // where the text is anchored, along the path
    int align = 0;            // 0: starts at startOffset, 1: centred on it, 2: ends there
    double lift = 0.0;        // of the baseline above the path, towards the glyphs' top
    bool upright = false;     // not turned with the path
    double rotation = 0.0;    // extra, radians counter-clockwise on the screen
    // Read from the span's far end: the same stretch of path, the clusters in
    // the opposite order, each turned half round (to keep a label upright).
    bool reverse = false;
    // The text runs along the parallel curve this far to the left of the
    // path's travel (negative: to its right), its spacing measured along that
    // curve; see PlaceAlongPath.
    double offset = 0.0;
    // Clusters beyond an open path's ends go on along its end tangents, and
    // those a parallel curve's loop catches are placed on the loop.
    bool extend = false;
};

struct sPlacedCluster {
    double x = 0.0, y = 0.0; // baseline start
    double angle = 0.0;      // of the baseline, radians counter-clockwise on the screen
    double distance = 0.0;   // of the centre, along the path
    bool placed = false;     // false when the centre lies beyond an open path's ends
    // Placed, and its whole advance lies on the path: neither end of it
    // beyond an open path's ends nor in a parallel curve's loop.
    bool whole = false;
    // The path's direction at the centre, as angle but neither upright nor
    // rotated (turned half round when laid from the far end): what bends.
    double pathAngle = 0.0;
};

// Lays n clusters: cluster i advances by advances[i], then gaps[i] of space.
// When the anchor (startOffset) lies on a closed subpath, the distances wrap
// round that subpath, so text runs across its start without a seam and an
// anchor beyond it wraps too (below the path's start the first subpath is
// the anchor's, beyond its end the last). Otherwise a cluster whose centre
// falls beyond the path's ends is not placed. Allocates nothing;
// reads the path with a forward cursor, so placing n clusters costs O(n)
// plus one search. The total width is sum(advances) + sum(gaps).
//
// With an offset the clusters follow the parallel curve of the anchor's
// subpath, built only over the stretch the text covers (it allocates that
// table): distances are measured along it from the anchor's point, so
// spacing holds inside a bend as outside. A cluster's distance is then the
// path distance of the point its centre is offset from. Clusters beyond an
// open subpath's ends, and those caught where the offset exceeds the radius
// of curvature (the parallel curve turns back between cusps, and the loop
// it makes up to where it crosses itself), are not placed.
//
// Returns how far the text reads left to right on the screen as laid
// forward: the mean, weighted by the length each cluster covers (advance and
// gap), of the x component of the path's direction at the path points of the
// centres that land on it (neither extended nor caught in a loop), whatever
// options.reverse; 0 when none lands. Without an offset it is MeanTravelCos.
double PlaceAlongPath(const sPathMeasure& path, const double* advances, const double* gaps, std::size_t n,
                      const sPlaceOptions& options, sPlacedCluster* out);

// The length of the closed subpath the anchor lies on (see PlaceAlongPath),
// 0 when that subpath is open.
double AnchorLoopLength(const sPathMeasure& path, double startOffset);

// The curve a text anchored at startOffset lies on, offset (as
// sPlaceOptions::offset) from the path: without an offset, the closed
// subpath it runs round or else the whole path; with one, the parallel curve
// of the anchor's subpath, once round when it is closed, its loops included
// (measured as PlaceAlongPath measures it, from chords every few units).
struct sAnchorCurve {
    double length = 0.0;
    bool closed = false;
};
sAnchorCurve AnchorCurve(const sPathMeasure& path, double startOffset, double offset);

// How far the text laid with options would read left to right on the screen:
// the mean, weighted by the length each cluster covers (advance and gap), of
// the x component of the path's direction at the centres that land on the
// path (1: all along +x, -1: all along -x). 0 when none lands. Ignores
// options.reverse, upright and rotation.
double MeanTravelCos(const sPathMeasure& path, const double* advances, const double* gaps, std::size_t n,
                     const sPlaceOptions& options);
