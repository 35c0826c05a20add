// The path exports: an RW_PATH built by segment calls, from SVG path data,
// from a device context's path or from the curve trace's knots, and queried
// through its measure. Every failure is a result code (flat_boundary.h).
#include "flat/flat_boundary.h"
#include "flat/flat_objects.h"
#include "gdi/dc_path.h"
#include "geometry/knot_path.h"
#include "geometry/svg_path.h"

#include <cwchar>
#include <memory>
#include <string>
#include <vector>

namespace {

INT32 FromPathResult(ePathResult r)
{
    switch (r) {
    case ePathResult::Ok: return RW_RESULT_OK;
    case ePathResult::NotFinite: return RW_RESULT_NOT_FINITE;
    case ePathResult::OutOfRange: return RW_RESULT_OUT_OF_RANGE;
    case ePathResult::NoCurrentPoint: return RW_RESULT_NO_CURRENT_POINT;
    }
    return RW_RESULT_INVALID_ARG;
}

// One segment call on a path: null refused, the path changed only on success.
template <class Call>
INT32 Edit(RW_PATH* path, Call&& call)
{
    if (!path)
        return RW_RESULT_INVALID_ARG;
    return Guarded([&] { return FromPathResult(call(path->measured.Edit())); });
}

// The measure of a path for a query, or the result that says why there is none.
INT32 Measure(RW_PATH* path, const sPathMeasure** measure)
{
    eMeasureResult why = eMeasureResult::Empty;
    *measure = path->measured.Measured(&why);
    switch (why) {
    case eMeasureResult::Ok: return RW_RESULT_OK;
    case eMeasureResult::Empty: return RW_RESULT_EMPTY_PATH;
    case eMeasureResult::TooLong: return RW_RESULT_OUT_OF_RANGE;
    case eMeasureResult::NoMemory: return RW_RESULT_NO_MEMORY;
    }
    return RW_RESULT_PLATFORM_FAILED;
}

// A query that needs the measure: null arguments refused first.
template <class Out, class Body>
INT32 Query(RW_PATH* path, Out* out, Body&& body)
{
    if (!path || !out)
        return RW_RESULT_INVALID_ARG;
    return Guarded([&] {
        const sPathMeasure* measure = nullptr;
        const INT32 r = Measure(path, &measure);
        return r == RW_RESULT_OK ? body(*measure) : r;
    });
}

// A new path handed out through *out once body has filled it with RW_RESULT_OK.
template <class Body>
INT32 MakePath(RW_PATH** out, Body&& body)
{
    if (!out)
        return RW_RESULT_INVALID_ARG;
    return Guarded([&] {
        auto made = std::make_unique<RW_PATH>();
        const INT32 r = body(made->measured.Edit());
        if (r == RW_RESULT_OK)
            *out = made.release();
        return r;
    });
}

// UTF-16 path data as the parser's ASCII: a character beyond ASCII becomes
// one that starts no token anywhere, so the parser stops at its offset (one
// character per UTF-16 unit, so offsets carry over unchanged).
std::string ToAscii(const WCHAR* data, std::size_t length)
{
    std::string ascii(length, '\0');
    for (std::size_t i = 0; i < length; ++i)
        ascii[i] = data[i] < 0x80 ? static_cast<char>(data[i]) : '\x7F';
    return ascii;
}

} // namespace

extern "C" INT32 __stdcall RunewayPathCreate(RW_PATH** path)
{
    return MakePath(path, [](sPath&) { return RW_RESULT_OK; });
}

extern "C" INT32 __stdcall RunewayPathFree(RW_PATH* path)
{
    delete path; // the destructors throw nothing
    return RW_RESULT_OK;
}

extern "C" INT32 __stdcall RunewayPathMoveTo(RW_PATH* path, double x, double y)
{
    return Edit(path, [&](sPath& p) { return p.MoveTo(x, y); });
}

extern "C" INT32 __stdcall RunewayPathLineTo(RW_PATH* path, double x, double y)
{
    return Edit(path, [&](sPath& p) { return p.LineTo(x, y); });
}

extern "C" INT32 __stdcall RunewayPathQuadTo(RW_PATH* path, double x1, double y1, double x, double y)
{
    return Edit(path, [&](sPath& p) { return p.QuadTo(x1, y1, x, y); });
}

extern "C" INT32 __stdcall RunewayPathCubicTo(RW_PATH* path, double x1, double y1, double x2, double y2, double x,
                                              double y)
{
    return Edit(path, [&](sPath& p) { return p.CubicTo(x1, y1, x2, y2, x, y); });
}

extern "C" INT32 __stdcall RunewayPathArcTo(RW_PATH* path, double rx, double ry, double rotation, INT32 largeArc,
                                            INT32 sweep, double x, double y)
{
    return Edit(path, [&](sPath& p) { return p.ArcTo(rx, ry, rotation, largeArc != 0, sweep != 0, x, y); });
}

extern "C" INT32 __stdcall RunewayPathClose(RW_PATH* path)
{
    return Edit(path, [](sPath& p) { return p.Close(); });
}

extern "C" INT32 __stdcall RunewayPathSetTolerance(RW_PATH* path, double tolerance)
{
    if (!path)
        return RW_RESULT_INVALID_ARG;
    if (!std::isfinite(tolerance))
        return RW_RESULT_NOT_FINITE;
    if (!(tolerance > 0.0))
        return RW_RESULT_INVALID_ARG;
    return Guarded([&] {
        path->measured.SetTolerance(tolerance);
        return RW_RESULT_OK;
    });
}

extern "C" INT32 __stdcall RunewayPathFromSvg(const WCHAR* data, INT32 len, RW_PATH** path, INT32* errorOffset)
{
    if (!data || len < -1)
        return RW_RESULT_INVALID_ARG;
    return MakePath(path, [&](sPath& p) {
        const std::size_t length = len == -1 ? std::wcslen(data) : static_cast<std::size_t>(len);
        const std::string ascii = ToAscii(data, length);
        const sSvgPathResult r = ParseSvgPath(ascii.data(), ascii.size(), p);
        if (r.error == eSvgPathError::Ok)
            return RW_RESULT_OK;
        if (errorOffset)
            *errorOffset = static_cast<INT32>(r.offset);
        return r.error == eSvgPathError::OutOfRange ? RW_RESULT_OUT_OF_RANGE : RW_RESULT_SYNTAX;
    });
}

extern "C" INT32 __stdcall RunewayPathFromDC(HDC dc, RW_PATH** path)
{
    if (!dc)
        return RW_RESULT_INVALID_ARG;
    return MakePath(path, [&](sPath& p) {
        switch (ReadDcPath(dc, p)) {
        case eDcPathResult::Ok: return RW_RESULT_OK;
        case eDcPathResult::NoPath: return RW_RESULT_EMPTY_PATH;
        case eDcPathResult::Malformed: break;
        }
        return RW_RESULT_PLATFORM_FAILED;
    });
}

extern "C" INT32 __stdcall RunewayPathFromKnots(INT32 count, const RW_KNOT* knots, INT32 polyOrder, RW_PATH** path)
{
    if (count < 0 || !knots)
        return RW_RESULT_INVALID_ARG;
    return MakePath(path, [&](sPath& p) {
        // Through float, as RunewayByCurve takes them, so both follow one curve.
        std::vector<sPointF> points(static_cast<std::size_t>(count));
        for (INT32 i = 0; i < count; ++i)
            points[i] = sPointF{static_cast<float>(knots[i].x), static_cast<float>(knots[i].y)};
        return KnotPath(count, points.data(), polyOrder, p) == eKnotPathResult::Ok ? RW_RESULT_OK
                                                                                   : RW_RESULT_INVALID_ARG;
    });
}

extern "C" INT32 __stdcall RunewayPathLength(RW_PATH* path, double* length)
{
    return Query(path, length, [&](const sPathMeasure& m) {
        *length = m.Length();
        return RW_RESULT_OK;
    });
}

extern "C" INT32 __stdcall RunewayPathBounds(RW_PATH* path, RW_BOUNDS* bounds)
{
    return Query(path, bounds, [&](const sPathMeasure& m) {
        const sPathBounds b = m.Bounds();
        *bounds = RW_BOUNDS{b.left, b.top, b.right, b.bottom};
        return RW_RESULT_OK;
    });
}

extern "C" INT32 __stdcall RunewayPathIsClosed(RW_PATH* path, INT32* closed)
{
    return Query(path, closed, [&](const sPathMeasure&) {
        *closed = EverySubpathClosed(path->measured.Path()) ? 1 : 0;
        return RW_RESULT_OK;
    });
}

extern "C" INT32 __stdcall RunewayPathSampleAt(RW_PATH* path, double distance, RW_PATH_SAMPLE* sample)
{
    if (path && sample && !std::isfinite(distance))
        return RW_RESULT_NOT_FINITE;
    return Query(path, sample, [&](const sPathMeasure& m) {
        // The measure turns its angle and normal the way y grows (down the
        // screen); the flat API turns them counter-clockwise on the screen.
        const sPathSample s = m.At(distance);
        *sample = RW_PATH_SAMPLE{s.x, s.y, -s.angle, s.tx, s.ty, s.ty, -s.tx};
        return RW_RESULT_OK;
    });
}
