/*
 * Turns the path held by a DC either into an sPath, replaying GDI's point list as moves, lines,
 * curves and closes, or into a region. Reading leaves the DC's path in place, while taking the
 * region uses it up, so a caller wanting both must read first.
 */
#include "gdi/dc_path.h"

#include <cstddef>
#include <utility>
#include <vector>

namespace {

bool Closes(BYTE type)
{
    return (type & PT_CLOSEFIGURE) != 0;
}

// The points and their types, from GetPath's two calls; false when the DC
// holds no path of any points (GetPath answers -1 without a closed bracket).
bool FetchPoints(HDC dc, std::vector<POINT>& points, std::vector<BYTE>& types)
{
    // A size of 0 asks only for the number of points, which then sizes both arrays.
    const int count = GetPath(dc, nullptr, nullptr, 0);
    if (count <= 0)
        return false;
    points.resize(static_cast<std::size_t>(count));
    types.resize(static_cast<std::size_t>(count));
    return GetPath(dc, points.data(), types.data(), count) == count;
}

} // namespace

eDcPathResult ReadDcPath(HDC dc, sPath& path)
{
    if (!dc)
        return eDcPathResult::NoPath;
    std::vector<POINT> points;
    std::vector<BYTE> types;
    if (!FetchPoints(dc, points, types))
        return eDcPathResult::NoPath;

    // Built aside, so that a malformed list or an exception leaves the caller's path untouched.
    sPath built;
    const std::size_t n = points.size();
    for (std::size_t i = 0; i < n; ++i) {
        // The close flag is a bit added to the kind: a closing line is 3, which masks to
        // PT_LINETO, 2. Kinds are compared whole because PT_MOVETO, 6, shares bits with the other
        // two.
        const BYTE kind = types[i] & ~PT_CLOSEFIGURE;
        ePathResult r = ePathResult::Ok;
        BYTE last = types[i];
        if (kind == PT_MOVETO) {
            r = built.MoveTo(points[i].x, points[i].y);
        } else if (kind == PT_LINETO) {
            r = built.LineTo(points[i].x, points[i].y);
        } else if (kind == PT_BEZIERTO) {
            // Three points in a row, the end point last; only it may close.
            if (i + 2 >= n || (types[i + 1] & ~PT_CLOSEFIGURE) != PT_BEZIERTO ||
                (types[i + 2] & ~PT_CLOSEFIGURE) != PT_BEZIERTO || Closes(types[i]) || Closes(types[i + 1]))
                return eDcPathResult::Malformed;
            r = built.CubicTo(points[i].x, points[i].y, points[i + 1].x, points[i + 1].y, points[i + 2].x,
                              points[i + 2].y);
            // The curve's end point carries the close flag. Skipping two here and one in the loop
            // consumes all three points.
            last = types[i + 2];
            i += 2;
        } else {
            return eDcPathResult::Malformed;
        }
        // Closing comes after the segment is accepted, since the flag marks the figure's last
        // point.
        if (r == ePathResult::Ok && Closes(last))
            r = built.Close();
        if (r != ePathResult::Ok)
            return eDcPathResult::Malformed;
    }
    path = std::move(built);
    return eDcPathResult::Ok;
}

bool TakePathRegion(HDC dc, HRGN* region)
{
    *region = nullptr;
    const int points = GetPath(dc, nullptr, nullptr, 0);
    if (points < 0)
        return false;
    // AbortPath discards the empty bracket, so the DC is left without a path here too, as after a
    // successful PathToRegion.
    if (points == 0)
        return AbortPath(dc) != 0;
    *region = PathToRegion(dc);
    return *region != nullptr;
}
