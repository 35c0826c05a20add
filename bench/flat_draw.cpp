// The library's flat calls, through the import library.
#include "bench/draw_cases.h"

#include "include/rwlib100.h"

int FlatDraw(HDC dc, const DrawCase& c, const std::string& text, HRGN* region)
{
    // When the case wants no region the library is passed null, so *region keeps its old value and
    // the caller should set it beforehand.
    HRGN* out = c.wantRegion ? region : nullptr;
    const int len = static_cast<int>(text.size());
    switch (c.kind) {
    case TraceKind::Line:
        return RunewayByLine(dc, c.x, c.y, c.dirAngle, c.interspace, c.textAlign, c.charAlign, c.orientation, out,
                             text.c_str(), len);
    case TraceKind::Circle:
        return RunewayByCircle(dc, c.cx, c.cy, c.radius, c.startAngle, c.direct ? 1 : 0, c.interspace, c.textAlign,
                               c.charAlign, c.orientation, out, text.c_str(), len);
    case TraceKind::Curve:
        // The cast relies on BenchKnot and RW_KNOT sharing one layout, x then y; change neither
        // alone.
        return RunewayByCurve(dc, static_cast<INT32>(c.knots.size()), reinterpret_cast<const RW_KNOT*>(c.knots.data()),
                              c.indexBP, c.polyOrder, c.interspace, c.textAlign, c.charAlign, c.orientation, out,
                              text.c_str(), len);
    }
    // Reached only by a kind outside the three enumerators.
    return -1;
}
