/*
 * Holds the part of the engine that does not depend on a trace's shape: loading settings, binding
 * a DC and sampling points. SetBasePoint and GetPoints work through the virtual vSetBasePoint and
 * vDistPoint. The versions here report an error, so a usable trace has to override both.
 */
#include "engine/text_by_trace.h"

#include "engine/defaults.h"
#include "base/error_report.h"
#include "geometry/round.h"

#include <cstring>

clsTextByTrace::sDC::~sDC() = default;

clsTextByTrace::clsTextByTrace()
{
    InitFromDefaults();
}

// A new setting must be added to this list by hand, or copies start with its default value.
clsTextByTrace::clsTextByTrace(const clsTextByTrace& source)
    : LogFont(source.LogFont), BasePointSet(source.BasePointSet), BasePoint(source.BasePoint), ShiftBP(source.ShiftBP),
      AngleShift(source.AngleShift), CurDist(source.CurDist), Orientation(source.Orientation),
      Interspace(source.Interspace), TextAlign(source.TextAlign), TextColor(source.TextColor),
      CharAlign(source.CharAlign), Direct(source.Direct)
{
}

void clsTextByTrace::InitFromDefaults()
{
    LogFont = DefLogFont;
    LogFont.lfWeight = DefLogFont.lfWeight;
    std::memset(LogFont.lfFaceName, 0, sizeof LogFont.lfFaceName);
    // At most 31 bytes go into the zeroed 32-byte name, so it stays terminated even when the
    // default fills its whole array.
    std::memcpy(LogFont.lfFaceName, DefLogFont.lfFaceName, strnlen(DefLogFont.lfFaceName, 31));
    Interspace = DefInterspace;
    Direct = DefDirection;
    CharAlign = static_cast<eCharAligment>(DefCharAligment);
    TextAlign = static_cast<eTxtAligment>(DefTextAligment);
    TextColor = DefTextColor;
    AngleShift = DefAngleShift;
    Orientation = static_cast<eCharOrientation>(DefOrientation);
}

bool clsTextByTrace::vSetBasePoint(const sPointF&)
{
    ErrorHandler(ErrorFormat::SetBasePointNotImplemented, MessagePrefix);
    return false;
}

sPointF clsTextByTrace::vDistPoint(double)
{
    ErrorHandler(ErrorFormat::DistPointNotImplemented, MessagePrefix);
    return BasePoint; // a bare engine has no trace: every distance is its base point
}

bool clsTextByTrace::AttachDC(HDC hdc)
{
    sDC.handle = hdc;
    sDC.ownsHandle = false;
    if (GetObjectType(hdc) == 0)
        return false;
    // The adopted font stays in LogFont, so once that has a face name, later DCs no longer change
    // it.
    if (LogFont.lfFaceName[0] == '\0') {
        LOGFONTA current;
        if (GetObjectA(GetCurrentObject(hdc, OBJ_FONT), sizeof current, &current) == sizeof current)
            LogFont = current;
    }
    return true;
}

bool clsTextByTrace::SetBasePoint(const sPointF& point)
{
    return vSetBasePoint(point);
}

void clsTextByTrace::GetPoints(int32_t qntPoints, POINT* points, double distStep)
{
    double d = 0.0;
    for (int32_t i = 0; i < qntPoints; ++i) {
        // A negative step is negated back, so steps of 5 and -5 both sample 0, 5, 10.
        const sPointF p = vDistPoint(distStep > 0 ? d : -d);
        points[i].x = RoundToInt(p.x);
        points[i].y = RoundToInt(p.y);
        d += distStep;
    }
}
