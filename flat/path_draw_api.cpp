// The path exports that draw a path on a DC (stroked with its pen, filled
// with its brush), write it as SVG path data, and give its direction in
// degrees.
#include "flat/flat_boundary.h"
#include "flat/flat_objects.h"
#include "gdi/path_paint.h"
#include "geometry/svg_write.h"

#include <climits>
#include <string>

namespace {

// Stroke and fill share this body: null handles and coordinates that CheckCoordinates refuses are
// turned away before the path is read.
INT32 Paint(RW_PATH* path, HDC dc, double dx, double dy, ePathPaint paint, int fillMode)
{
    if (!path || !dc)
        return RW_RESULT_INVALID_ARG;
    const INT32 r = CheckCoordinates({dx, dy});
    if (r != RW_RESULT_OK)
        return r;
    return Guarded([&] {
        const sPath& p = path->measured.Path();
        if (p.Empty())
            return RW_RESULT_EMPTY_PATH;
        // PlatformFailed breaks out to the return below the switch, so a result that matches no
        // case is also reported as a platform failure.
        switch (PaintPath(dc, p, dx, dy, paint, fillMode)) {
        case ePathPaintResult::Ok: return RW_RESULT_OK;
        case ePathPaintResult::NotADc: return RW_RESULT_DC_MISMATCH;
        case ePathPaintResult::OutOfRange: return RW_RESULT_OUT_OF_RANGE;
        case ePathPaintResult::PlatformFailed: break;
        }
        return RW_RESULT_PLATFORM_FAILED;
    });
}

} // namespace

extern "C" INT32 __stdcall RunewayPathStroke(RW_PATH* path, HDC dc, double dx, double dy)
{
    return Paint(path, dc, dx, dy, ePathPaint::Stroke, 0);
}

extern "C" INT32 __stdcall RunewayPathFill(RW_PATH* path, HDC dc, double dx, double dy, INT32 fillMode)
{
    // Checked here because Paint hands the mode on without looking at it; the stroke export just
    // passes 0.
    if (fillMode != RW_FILL_DC_MODE && fillMode != RW_FILL_ALTERNATE && fillMode != RW_FILL_WINDING)
        return RW_RESULT_INVALID_ARG;
    return Paint(path, dc, dx, dy, ePathPaint::Fill, fillMode);
}

// Works in two calls: one with capacity 0 yields RW_RESULT_MORE_DATA and the size to allocate, the
// next fills the buffer. For a text of 4 characters, needed becomes 5, and a capacity of 4 leaves
// data untouched.
extern "C" INT32 __stdcall RunewayPathToSvg(RW_PATH* path, WCHAR* data, INT32 capacity, INT32* needed)
{
    if (!path || !needed || capacity < 0 || (capacity > 0 && !data))
        return RW_RESULT_INVALID_ARG;
    return Guarded([&] {
        const std::string svg = ToSvgPathData(path->measured.Path());
        // Refusing INT_MAX itself leaves room for the terminating zero, so adding 1 below cannot
        // overflow.
        if (svg.size() >= static_cast<std::size_t>(INT_MAX))
            return RW_RESULT_OUT_OF_RANGE;
        const INT32 count = static_cast<INT32>(svg.size()) + 1; // with the terminating zero
        *needed = count;
        if (capacity < count)
            return RW_RESULT_MORE_DATA;
        // Going through unsigned char keeps a byte above 127 from being sign-extended when it is
        // widened.
        for (std::size_t i = 0; i < svg.size(); ++i)
            data[i] = static_cast<WCHAR>(static_cast<unsigned char>(svg[i]));
        data[svg.size()] = L'\0';
        return RW_RESULT_OK;
    });
}

extern "C" INT32 __stdcall RunewayPathAngleAt(RW_PATH* path, double distance, double* degrees)
{
    RW_PATH_SAMPLE sample = {};
    // A null degrees goes on as a null sample, which leaves the argument checks to
    // RunewayPathSampleAt.
    const INT32 r = RunewayPathSampleAt(path, distance, degrees ? &sample : nullptr);
    // The angle arrives in radians, so pi/2 becomes 90; degrees is written only on success.
    if (r == RW_RESULT_OK)
        *degrees = sample.angle * (180.0 / 3.14159265358979323846) + 0.0; // no -0
    return r;
}
