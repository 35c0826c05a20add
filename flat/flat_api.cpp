// The exported drawing functions. Each call builds its own engine and result
// region, draws one string and destroys both before it returns.
//
// Boundary rule: nothing thrown inside the library leaves these functions.
// When the error handler abandons a call (the library's own handler does,
// after its message box), or memory runs out, the function answers the
// result code of the step that was abandoned: 1 while the base point or
// knot index is checked, 3 while knots are set, 2 while the result region is
// made, while drawing and while the region is handed over.
#include "curve/text_by_curve.h"
#include "engine/defaults.h"
#include "base/error_report.h"
#include "engine/text_by_circle.h"
#include "engine/text_by_line.h"

// After the engine headers: their enumerations stand in for the header's.
#define RWAPI
#include "include/rwlib100.h"

#include <cmath>
#include <vector>

using From_OWL::TRegion;

namespace {

// The string's own drawing: ANSI text character by character, always with
// the outline (the region is part of what the ANSI calls do); Unicode text by
// cluster, with the outline only when the caller asks for the region.
bool DrawText(clsTextByTrace& engine, HDC dc, bool wantRegion, TRegion* result, const char* str, INT32 len,
              clsTextByTrace::sDrawCount* count)
{
    (void)wantRegion;
    return engine.DrawString(dc, str, len, result, count);
}

bool DrawText(clsTextByTrace& engine, HDC dc, bool wantRegion, TRegion* result, const wchar_t* str, INT32 len,
              clsTextByTrace::sDrawCount* count)
{
    return engine.DrawStringW(dc, str, len, wantRegion ? result : nullptr, count);
}

// The end the three calls share: draw the string, then hand the region over.
// A string whose every character lay outside the safe device range (or had
// no finite place) was not drawn: the region stays with the library.
template <class Char>
INT32 DrawAndHandOver(clsTextByTrace& engine, HDC dc, HRGN* region, const Char* str, INT32 len)
{
    if (!str)
        return RW_RESULT_NOT_DRAWN; // nothing to draw from; never dereferenced
    TRegion result;
    clsTextByTrace::sDrawCount count;
    if (!DrawText(engine, dc, region != nullptr, &result, str, len, &count))
        return RW_RESULT_NOT_DRAWN;
    if (count.Drawn == 0 && count.Skipped > 0)
        return RW_RESULT_NOT_DRAWN;
    if (region)
        *region = result.Release();
    return RW_RESULT_DRAWN;
}

void ApplyTail(clsTextByTrace& engine, INT32 interspace, INT32 textAlign, INT32 charAlign, INT32 orientation)
{
    engine.Interspace = interspace;
    engine.TextAlign = static_cast<eTxtAligment>(textAlign);
    engine.CharAlign = static_cast<eCharAligment>(charAlign);
    engine.Orientation = static_cast<eCharOrientation>(orientation);
    engine.CurDist = 0.0;
}

// The three calls for either kind of text; the exports below name them.
template <class Char>
INT32 ByLine(HDC dc, INT32 X, INT32 Y, double dirAngle, INT32 interspace, INT32 textAlign, INT32 charAlign,
             INT32 orientation, HRGN* region, const Char* str, INT32 len)
{
    INT32 failure = RW_RESULT_BASE_REFUSED;
    try {
        clsTextByLine engine;
        if (!engine.SetBasePoint(sPointF{static_cast<float>(X), static_cast<float>(Y)}))
            return RW_RESULT_BASE_REFUSED;
        failure = RW_RESULT_NOT_DRAWN;
        if (!std::isfinite(dirAngle))
            return RW_RESULT_NOT_DRAWN; // no direction to draw along
        engine.SetDirAngle(dirAngle);
        ApplyTail(engine, interspace, textAlign, charAlign, orientation);
        return DrawAndHandOver(engine, dc, region, str, len);
    } catch (...) {
        return failure;
    }
}

template <class Char>
INT32 ByCircle(HDC dc, INT32 centerX, INT32 centerY, double radius, double startAngle, INT32 direct, INT32 interspace,
               INT32 textAlign, INT32 charAlign, INT32 orientation, HRGN* region, const Char* str, INT32 len)
{
    try {
        if (!std::isfinite(radius) || !std::isfinite(startAngle))
            return RW_RESULT_NOT_DRAWN; // no circle to draw along
        sCircle circle;
        circle.Center = sPointF{static_cast<float>(centerX), static_cast<float>(centerY)};
        circle.Radius = radius;
        clsTextByCircle engine(circle);
        engine.SetStartAngle(startAngle);
        engine.Direct = (direct & 0xFF) != 0;
        ApplyTail(engine, interspace, textAlign, charAlign, orientation);
        return DrawAndHandOver(engine, dc, region, str, len);
    } catch (...) {
        return RW_RESULT_NOT_DRAWN;
    }
}

template <class Char>
INT32 ByCurve(HDC dc, INT32 count, const RW_KNOT* knots, INT32 indexBP, INT32 polyOrder, INT32 interspace,
              INT32 textAlign, INT32 charAlign, INT32 orientation, HRGN* region, const Char* str, INT32 len)
{
    INT32 failure = RW_RESULT_BASE_REFUSED;
    try {
        if (indexBP < 0 || indexBP >= count)
            return RW_RESULT_BASE_REFUSED;
        failure = RW_RESULT_KNOTS_REFUSED;
        if (!knots)
            return RW_RESULT_KNOTS_REFUSED;
        std::vector<sPointF> points(static_cast<size_t>(count));
        for (INT32 i = 0; i < count; ++i)
            points[i] = sPointF{static_cast<float>(knots[i].x), static_cast<float>(knots[i].y)};
        clsTextByCurve engine;
        if (!engine.SetKnots(count, points.data(), polyOrder, indexBP))
            return RW_RESULT_KNOTS_REFUSED;
        failure = RW_RESULT_NOT_DRAWN;
        ApplyTail(engine, interspace, textAlign, charAlign, orientation);
        return DrawAndHandOver(engine, dc, region, str, len);
    } catch (...) {
        return failure;
    }
}

} // namespace

extern "C" INT32 __stdcall RunewayByLine(HDC dc, INT32 X, INT32 Y, double dirAngle, INT32 interspace, INT32 textAlign,
                                         INT32 charAlign, INT32 orientation, HRGN* region, const char* str, INT32 len)
{
    return ByLine(dc, X, Y, dirAngle, interspace, textAlign, charAlign, orientation, region, str, len);
}

extern "C" INT32 __stdcall RunewayByCircle(HDC dc, INT32 centerX, INT32 centerY, double radius, double startAngle,
                                           INT32 direct, INT32 interspace, INT32 textAlign, INT32 charAlign,
                                           INT32 orientation, HRGN* region, const char* str, INT32 len)
{
    return ByCircle(dc, centerX, centerY, radius, startAngle, direct, interspace, textAlign, charAlign, orientation,
                    region, str, len);
}

extern "C" INT32 __stdcall RunewayByCurve(HDC dc, INT32 count, const RW_KNOT* knots, INT32 indexBP, INT32 polyOrder,
                                          INT32 interspace, INT32 textAlign, INT32 charAlign, INT32 orientation,
                                          HRGN* region, const char* str, INT32 len)
{
    return ByCurve(dc, count, knots, indexBP, polyOrder, interspace, textAlign, charAlign, orientation, region, str,
                   len);
}

extern "C" INT32 __stdcall RunewayByLineW(HDC dc, INT32 X, INT32 Y, double dirAngle, INT32 interspace, INT32 textAlign,
                                          INT32 charAlign, INT32 orientation, HRGN* region, const WCHAR* str, INT32 len)
{
    return ByLine(dc, X, Y, dirAngle, interspace, textAlign, charAlign, orientation, region, str, len);
}

extern "C" INT32 __stdcall RunewayByCircleW(HDC dc, INT32 centerX, INT32 centerY, double radius, double startAngle,
                                            INT32 direct, INT32 interspace, INT32 textAlign, INT32 charAlign,
                                            INT32 orientation, HRGN* region, const WCHAR* str, INT32 len)
{
    return ByCircle(dc, centerX, centerY, radius, startAngle, direct, interspace, textAlign, charAlign, orientation,
                    region, str, len);
}

extern "C" INT32 __stdcall RunewayByCurveW(HDC dc, INT32 count, const RW_KNOT* knots, INT32 indexBP, INT32 polyOrder,
                                           INT32 interspace, INT32 textAlign, INT32 charAlign, INT32 orientation,
                                           HRGN* region, const WCHAR* str, INT32 len)
{
    return ByCurve(dc, count, knots, indexBP, polyOrder, interspace, textAlign, charAlign, orientation, region, str,
                   len);
}

extern "C" const char* __stdcall RunewayAPIVersion(void)
{
    return LibraryVersion;
}

extern "C" INT32 __stdcall SetErrorHandler(tErrorHandler handler)
{
    if (!handler)
        return RW_RESULT_NULL_HANDLER;
    ErrorHandler = handler;
    return 0;
}
