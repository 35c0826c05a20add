// A whole string along the trace: measured once, aligned on CurDist, then
// drawn character by character until the first character that fails;
// characters outside the safe device range are skipped, not failed.
#include "gdi/device_range.h"
#include "base/error_report.h"
#include "engine/text_by_trace.h"

#include <cstring>

using namespace From_OWL;

int32_t clsTextByTrace::MeasureString(HDC hdc, const char* text, int32_t len)
{
    if (!text || !AttachDC(hdc))
        return 0;
    if (len == -1)
        len = static_cast<int32_t>(std::strlen(text));
    if (len <= 0)
        return 0;
    const int previous = sDC.SetTextCharacterExtra(Interspace);
    TGdiFont font(LogFont, 0);
    const SIZE extent = font.GetTextExtent(sDC, text, len);
    if (previous != static_cast<int>(0x80000000))
        sDC.SetTextCharacterExtra(previous);
    return extent.cx;
}

void clsTextByTrace::StartString(double width)
{
    if (!BasePointSet)
        SetBasePoint(sPointF{0.0f, 0.0f});
    switch (TextAlign) {
    case TXT_AL_LEFT: break;
    case TXT_AL_CENTER: CurDist -= width * 0.5; break;
    case TXT_AL_RIGHT: CurDist -= width; break;
    default: ErrorHandler(ErrorFormat::UnknownTextAlign, static_cast<int>(TextAlign)); break;
    }
}

bool clsTextByTrace::DrawString(HDC hdc, const char* text, int32_t len, TRegion* result, sDrawCount* count)
{
    if (!text)
        return false; // nothing to draw from; never dereferenced
    if (!AttachDC(hdc))
        return false;
    if (len == -1)
        len = static_cast<int32_t>(std::strlen(text));
    const int32_t width = MeasureString(hdc, text, len);
    StartString(width);

    // The DC's mapping stays as it is for the whole string: read it once.
    const DeviceRange range(hdc);
    for (int32_t i = 0; i < len; ++i) {
        const eCharOutcome outcome = PlaceChar(hdc, text[i], result, &range);
        if (outcome == eCharOutcome::Failed)
            return false;
        if (count)
            ++(outcome == eCharOutcome::Drawn ? count->Drawn : count->Skipped);
    }
    return true;
}
