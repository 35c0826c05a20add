// One character at the engine's current position: trace point, rotation,
// cell alignment, output, outline region, advance and the debug marks.
#include "engine/defaults.h"
#include "engine/debug_marks.h"
#include "gdi/device_range.h"
#include "base/error_report.h"
#include "engine/text_by_trace.h"
#include "geometry/round.h"
#include "gdi/stock.h"
#include "geometry/pi.h"

#include <climits>
#include <cmath>
#include <optional>

using namespace From_OWL;

double clsTextByTrace::PolarAngle(double x, double y)
{
    // When x is this small beside y, y / x would overflow a double, so the direction counts as
    // vertical. The origin itself answers 0.
    if (x == 0.0 || std::fabs(x) <= std::fabs(y) * std::ldexp(1.0, -1024)) {
        if (y > 0)
            return Pi / 2;
        if (y < 0)
            return 3 * Pi / 2;
        return 0.0;
    }
    if (y == 0.0)
        return x > 0 ? 0.0 : Pi;
    // atan covers only the right half plane, so the other quadrants are shifted: (-1, 1) gives
    // -pi/4 + pi = 3 pi/4, and (1, -1) gives -pi/4 + 2 pi = 7 pi/4.
    const double a = std::atan(y / x);
    if (x < 0)
        return a + Pi;
    return y > 0 ? a : a + 2 * Pi;
}

// The direction at s is that of the chord from w behind to w ahead, reversed when the text runs
// towards falling distances. With any orientation but CO_DIR_ORT the trace is not consulted and
// the angle is AngleShift alone.
double clsTextByTrace::CharAngle(double s, double w)
{
    double angle = 0.0;
    if (Orientation == CO_DIR_ORT) {
        const sPointF a = vDistPoint(s + w);
        const sPointF b = vDistPoint(s - w);
        double dx = static_cast<double>(a.x) - b.x;
        double dy = static_cast<double>(a.y) - b.y;
        if (!Direct) {
            dx = -dx;
            dy = -dy;
        }
        // The test is negated so that a NaN chord still goes to PolarAngle and comes back as a NaN
        // angle, which PlaceChar skips. A chord too short to have a direction leaves the angle at
        // 0.
        if (!(std::fabs(dx) < 1e-6 && std::fabs(dy) < 1e-6))
            angle = PolarAngle(dx, -dy); // screen y grows downwards
    }
    return angle + AngleShift;
}

// Moves the cell's top left corner back across the turned baseline, so that the trace point falls
// on the top, middle or bottom of the cell's left edge. A centred cell 20 high gets (0, -10) at
// angle 0 and (-10, 0) at pi/2. If the report of an undefined alignment returns, the cell is
// aligned at its top.
sPointF clsTextByTrace::CharAlignOffset(double angle, SIZE size, eCharAligment charAlign)
{
    double k = 0.0;
    switch (charAlign) {
    case CH_AL_TOP: k = 0.0; break;
    case CH_AL_CENTER: k = 0.5; break;
    case CH_AL_BOTTOM: k = 1.0; break;
    default: ErrorHandler(ErrorFormat::UndefinedCharAlign, static_cast<int>(charAlign)); break;
    }
    const double h = size.cy;
    sPointF offset;
    offset.x = static_cast<float>(-k * h * std::sin(angle));
    offset.y = static_cast<float>(-k * h * std::cos(angle));
    return offset;
}

bool clsTextByTrace::DrawChar(HDC hdc, char c, TRegion* result)
{
    return PlaceChar(hdc, c, result) != eCharOutcome::Failed;
}

clsTextByTrace::eCharOutcome clsTextByTrace::PlaceChar(HDC hdc, char c, TRegion* result, const DeviceRange* range)
{
    if (!AttachDC(hdc))
        return eCharOutcome::Failed;
    // Extra spacing goes to zero first so that the cell is measured without Interspace; 0x80000000
    // is GDI's answer for a failed call.
    if (sDC.SetTextCharacterExtra(0) == static_cast<int>(0x80000000))
        return eCharOutcome::Failed;
    RestoreObjectsOnExit restore(sDC);

    SIZE size;
    double w;
    {
        // Measured with an unturned font, because CharAlignOffset applies the rotation to the
        // plain width and height itself.
        TGdiFont f0(LogFont, 0);
        size = f0.GetTextExtent(sDC, &c, 1);
        w = 1.5 * f0.GetTextMetrics(sDC).tmAveCharWidth;
    }
    const double s = TracePosition();
    const sPointF p = vDistPoint(s);
    const double theta = CharAngle(s, w);
    const sPointF off = CharAlignOffset(theta, size, CharAlign);
    const float qx = p.x + off.x;
    const float qy = p.y + off.y;
    const int ix = RoundToInt(qx);
    const int iy = RoundToInt(qy);

    // The turned cell lies within its width plus its height of the origin.
    // Out of range, too large or not finite: no GDI call at all, but the
    // advance below still runs so that later characters land where they would.
    std::optional<DeviceRange> own;
    if (!range)
        range = &own.emplace(hdc);
    const double cellW = size.cx;
    const double cellH = size.cy;
    const bool placed = std::isfinite(s) && std::isfinite(theta) && std::isfinite(p.x) && std::isfinite(p.y) &&
                        range->HoldsCell(cellW, cellH) && range->Holds(qx, qy, std::fabs(cellW) + std::fabs(cellH));

    bool answer = true;
    if (placed) {
        TGdiFont f1(LogFont, theta);
        sDC.SelectFont(f1);
        // The first setting that fails stops the rest and suppresses the output, but CurDist still
        // advances before Failed is returned.
        answer = sDC.SetTextAlign(0) != GDI_ERROR && sDC.SetBkMode(TRANSPARENT) != 0 &&
                 (TextColor == -1 || sDC.SetTextColor(static_cast<uint32_t>(TextColor)) != CLR_INVALID);
        if (answer) {
            if (result || ShowCharPlace)
                OutlineChar(hdc, ix, iy, c, result);
            sDC.PutText(ix, iy, &c, 1);
        }
        sDC.RestoreFont();
    }

    {
        // The advance is taken from the unturned font with Interspace switched on, so the extent
        // already contains the gap: a character 8 wide with Interspace 3 moves CurDist by 11.
        TGdiFont f2(LogFont, 0);
        sDC.SelectFont(f2);
        sDC.SetTextCharacterExtra(Interspace);
        SIZE advance = {0, 0};
        GetTextExtentPoint32A(sDC.AttributeDC(), &c, 1, &advance);
        CurDist += advance.cx;
        sDC.RestoreFont();
    }

    if (!placed)
        return eCharOutcome::Skipped;
    if (ShowOrigin)
        DrawOriginMark(sDC, ix, iy, 2, TGdiPen(TGdiColor::Red, 1, PS_SOLID));
    if (ShowTrace) {
        // CurDist has already moved on, so this is the point where the next character starts.
        const sPointF next = vDistPoint(TracePosition());
        if (range->Holds(next.x, next.y, 0.0))
            DrawTraceLine(sDC, p, next, StockBlackPen());
    }
    return answer ? eCharOutcome::Drawn : eCharOutcome::Failed;
}

// The character's outline as a region (device units, as the path gives it),
// added to result and framed in blue when the character-place mark is on.
void clsTextByTrace::OutlineChar(HDC hdc, int ix, int iy, char c, TRegion* result)
{
    // Clearing the last error ties the code read below to these calls; a failure that leaves it at
    // 0 is passed over without a report.
    SetLastError(0);
    const bool begun = BeginPath(hdc) != 0;
    // Inside the path bracket PutText records the glyph's outline instead of painting it, so
    // PlaceChar calls PutText again for the visible character.
    const bool outlined = begun && sDC.PutText(ix, iy, &c, 1) && EndPath(hdc) != 0;
    if (!outlined) {
        // Read before AbortPath, which could replace the code.
        const DWORD code = GetLastError();
        if (begun)
            AbortPath(hdc); // leave no open path bracket in the caller's DC
        if (code != 0)
            ErrorHandler(ErrorFormat::DrawCharPath, MessagePrefix, static_cast<int>(static_cast<signed char>(c)),
                         static_cast<int>(code));
        return;
    }
    HRGN r = PathToRegion(hdc);
    if (!r)
        return;
    TRegion outline(r, 1);
    if (result)
        result->Union(outline);
    if (ShowCharPlace)
        FrameDeviceBox(hdc, r);
}
