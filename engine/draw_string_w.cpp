// Unicode strings along the trace: a layout made on the trace and drawn once.
// Each cluster is placed by the trace point of its centre and turned there as
// one piece; the string is aligned on CurDist, which moves on past it.
#include "engine/debug_marks.h"
#include "engine/defaults.h"
#include "engine/text_by_trace.h"
#include "gdi/device_range.h"
#include "gdi/stock.h"
#include "geometry/round.h"
#include "layout/layout.h"

#include <cmath>
#include <cstddef>
#include <cstring>
#include <cwchar>
#include <memory>
#include <vector>

using namespace From_OWL;

LOGFONTW clsTextByTrace::WideFont(HDC hdc) const
{
    LOGFONTW wide = {};
    if (LogFont.lfFaceName[0] == '\0') {
        if (GetObjectW(GetCurrentObject(hdc, OBJ_FONT), sizeof wide, &wide) == sizeof wide)
            return wide;
    }
    std::memcpy(&wide, &LogFont, offsetof(LOGFONTA, lfFaceName));
    MultiByteToWideChar(CP_ACP, 0, LogFont.lfFaceName, -1, wide.lfFaceName, LF_FACESIZE);
    wide.lfFaceName[LF_FACESIZE - 1] = L'\0';
    return wide;
}

bool clsTextByTrace::DrawStringW(HDC hdc, const wchar_t* text, int32_t len, TRegion* result, sDrawCount* count)
{
    if (!text || GetObjectType(hdc) == 0)
        return false;
    // Read before AttachDC adopts the DC's font under its ANSI name.
    const LOGFONTW font = WideFont(hdc);
    if (!AttachDC(hdc))
        return false;
    if (len < -1)
        len = 0;

    // The trace as the layout follows it. A cluster whose cell would leave the
    // safe device range, or has no finite place, is left unplaced: nothing of
    // it reaches GDI, and the rest keep their places.
    struct EngineTrace : sClusterTrace {
        clsTextByTrace& engine;
        const DeviceRange range;
        sDrawCount* count;
        std::vector<sPointF> starts; // with the trace mark: the trace point where each cluster begins
        double chordHalf = 0.0;      // half the chord the angle is taken over
        double ascent = 0.0, height = 0.0;

        EngineTrace(clsTextByTrace& e, HDC dc, sDrawCount* c) : engine(e), range(dc), count(c) {}
        void Begin(double width, const sCellMetrics& firstFont) override
        {
            chordHalf = 1.5 * firstFont.aveCharWidth;
            ascent = firstFont.ascent;
            height = firstFont.height;
            engine.StartString(width);
        }
        sPlacedCluster Next(double advance, double gap) override
        {
            if (ShowTrace)
                starts.push_back(engine.vDistPoint(engine.TracePosition()));
            const double centre = engine.CurDist + advance * 0.5;
            const double s = (engine.Direct ? centre : -centre) + engine.ShiftBP;
            const sPointF p = engine.vDistPoint(s);
            const double theta = engine.CharAngle(s, chordHalf);
            const SIZE cell = {static_cast<LONG>(advance), static_cast<LONG>(height)};
            const sPointF off = engine.CharAlignOffset(theta, cell, engine.CharAlign);
            // Along the turned baseline, and down across it: the cell's top
            // left, then its baseline start.
            const double ax = std::cos(theta), ay = -std::sin(theta);
            const double dx = std::sin(theta), dy = std::cos(theta);
            const double qx = p.x + off.x - advance * 0.5 * ax, qy = p.y + off.y - advance * 0.5 * ay;
            sPlacedCluster placed;
            placed.x = qx + ascent * dx;
            placed.y = qy + ascent * dy;
            placed.angle = placed.pathAngle = theta;
            placed.distance = s;
            placed.placed = std::isfinite(s) && std::isfinite(theta) && std::isfinite(placed.x) &&
                            std::isfinite(placed.y) && range.HoldsCell(advance, height) &&
                            range.Holds(qx, qy, std::fabs(advance) + std::fabs(height));
            engine.CurDist += advance + gap;
            if (count)
                ++(placed.placed ? count->Drawn : count->Skipped);
            return placed;
        }
    } trace(*this, hdc, count);
    std::unique_ptr<sLayout> layout;
    if (sLayout::CreateOnTrace(hdc, font, text, len, Interspace, trace, &layout) != eLayoutResult::Ok)
        return false;
    if (layout->ClusterCount() == 0)
        return true; // nothing to lay; CurDist stays

    // The outline only when someone asks for it; the pieces' regions united.
    std::function<bool(HRGN)> outline;
    if (result || ShowCharPlace) {
        outline = [&](HRGN r) {
            TRegion part(r, 1);
            if (result)
                result->Union(part);
            if (ShowCharPlace)
                FrameDeviceBox(hdc, r);
            return true;
        };
    }
    // On a straight trace a run of one font goes out in one call; the
    // character-place mark frames each cluster alone.
    const COLORREF color = TextColor != -1 ? static_cast<COLORREF>(TextColor) : CLR_INVALID;
    if (layout->DrawOnce(hdc, color, vIsStraight(), ShowCharPlace, outline) != eLayoutResult::Ok)
        return false;

    for (std::size_t k = 0; k < layout->ClusterCount(); ++k) {
        const sLayoutCluster& c = layout->Cluster(k);
        if (!c.placed)
            continue;
        if (ShowOrigin) {
            const sLayoutCell cell = layout->Cell(k);
            DrawOriginMark(sDC, RoundToInt(cell.corner[0].x), RoundToInt(cell.corner[0].y), 2,
                           TGdiPen(TGdiColor::Red, 1, PS_SOLID));
        }
        if (ShowTrace) {
            const sPointF next = k + 1 < trace.starts.size() ? trace.starts[k + 1] : vDistPoint(TracePosition());
            if (trace.range.Holds(next.x, next.y, 0.0))
                DrawTraceLine(sDC, trace.starts[k], next, StockBlackPen());
        }
    }
    return true;
}
