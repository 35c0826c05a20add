// The reference loops: where the library puts each character (worked out with
// the engine's own code, before any timing), the bare GDI calls it must make
// there, and the loop a user would write instead.
#include "bench/case_engine.h"

#include "gdi/gdi_objects.h"
#include "geometry/round.h"

namespace {

LOGFONTA Turned(const LOGFONTA& base, int tenths)
{
    LOGFONTA lf = base;
    lf.lfEscapement = lf.lfOrientation = tenths;
    return lf;
}

// The layout steps of DrawString and DrawChar without their drawing: the
// same trace calls, angle, cell offset, rounding and advance.
StringPlan Layout(clsTextByTrace& e, HDC dc, const std::string& text)
{
    StringPlan plan;
    plan.text = text;
    plan.interspace = e.Interspace;
    if (!e.AttachDC(dc))
        return plan;
    const int len = static_cast<int>(text.size());
    const int32_t width = e.MeasureString(dc, text.c_str(), len);
    switch (e.TextAlign) {
    case TXT_AL_CENTER: e.CurDist -= width * 0.5; break;
    case TXT_AL_RIGHT: e.CurDist -= width; break;
    default: break;
    }

    const LOGFONTA upright = Turned(e.LogFont, 0);
    HFONT font = CreateFontIndirectA(&upright);
    HGDIOBJ old = SelectObject(dc, font);
    TEXTMETRICA tm;
    GetTextMetricsA(dc, &tm);
    const double w = 1.5 * tm.tmAveCharWidth;
    plan.chordHalf = w;
    for (const char c : text) {
        SIZE size = {0, 0};
        SetTextCharacterExtra(dc, 0);
        GetTextExtentPoint32A(dc, &c, 1, &size);
        const double s = e.TracePosition();
        const sPointF p = e.vDistPoint(s);
        const double theta = e.CharAngle(s, w);
        const sPointF off = e.CharAlignOffset(theta, size, e.CharAlign);
        const float qx = p.x + off.x;
        const float qy = p.y + off.y;
        SIZE advance = {0, 0};
        SetTextCharacterExtra(dc, e.Interspace);
        GetTextExtentPoint32A(dc, &c, 1, &advance);
        e.CurDist += advance.cx;
        plan.chars.push_back(CharPlace{c, RoundToInt(qx), RoundToInt(qy), From_OWL::TGdiFont::AngleToTenths(theta),
                                       size, static_cast<int>(advance.cx)});
    }
    SelectObject(dc, old);
    DeleteObject(font);
    plan.ok = true;
    return plan;
}

} // namespace

StringPlan PlanString(HDC dc, const DrawCase& c, const std::string& text)
{
    StringPlan plan;
    WithCaseEngine(c, [&](clsTextByTrace& e) { plan = Layout(e, dc, text); });
    return plan;
}

// The calls of one flat call, in its order: the result region; the string's
// attach (a new engine adopts the DC's font) and measurement; per character
// the attach check, the extra reset, the measuring font (extent and metrics,
// each with its own selection), the turned font with the checked settings,
// the outline and the visible output, and the advance font.
HRGN FloorDraw(HDC dc, const StringPlan& plan, bool outline)
{
    HRGN result = CreateRectRgn(0, 0, 0, 0);
    GetObjectType(dc);
    LOGFONTA adopted;
    GetObjectA(GetCurrentObject(dc, OBJ_FONT), sizeof adopted, &adopted);
    const LOGFONTA upright = Turned(adopted, 0);
    const int len = static_cast<int>(plan.text.size());

    GetObjectType(dc);
    const int previous = SetTextCharacterExtra(dc, plan.interspace);
    HFONT measure = CreateFontIndirectA(&upright);
    HGDIOBJ prior = SelectObject(dc, measure);
    SIZE extent;
    GetTextExtentPoint32A(dc, plan.text.c_str(), len, &extent);
    SelectObject(dc, prior);
    SetTextCharacterExtra(dc, previous);
    DeleteObject(measure);

    for (const CharPlace& ch : plan.chars) {
        GetObjectType(dc);
        SetTextCharacterExtra(dc, 0);

        HFONT f0 = CreateFontIndirectA(&upright);
        SIZE size;
        prior = SelectObject(dc, f0);
        GetTextExtentPoint32A(dc, &ch.c, 1, &size);
        SelectObject(dc, prior);
        TEXTMETRICA tm;
        prior = SelectObject(dc, f0);
        GetTextMetricsA(dc, &tm);
        SelectObject(dc, prior);
        DeleteObject(f0);

        const LOGFONTA turned = Turned(adopted, ch.tenths);
        HFONT f1 = CreateFontIndirectA(&turned);
        prior = SelectObject(dc, f1);
        if (SetTextAlign(dc, 0) != GDI_ERROR && SetBkMode(dc, TRANSPARENT) != 0) {
            if (outline) {
                SetLastError(0);
                if (BeginPath(dc) && TextOutA(dc, ch.x, ch.y, &ch.c, 1) && EndPath(dc)) {
                    if (HRGN r = PathToRegion(dc)) {
                        CombineRgn(result, result, r, RGN_OR);
                        DeleteObject(r);
                    }
                }
            }
            TextOutA(dc, ch.x, ch.y, &ch.c, 1);
        }
        SelectObject(dc, prior);

        HFONT f2 = CreateFontIndirectA(&upright);
        prior = SelectObject(dc, f2);
        SetTextCharacterExtra(dc, plan.interspace);
        SIZE advance;
        GetTextExtentPoint32A(dc, &ch.c, 1, &advance);
        SelectObject(dc, prior);
        DeleteObject(f2);
        DeleteObject(f1);
    }
    return result;
}

void NaiveDraw(HDC dc, const StringPlan& plan)
{
    LOGFONTA base;
    GetObjectA(GetCurrentObject(dc, OBJ_FONT), sizeof base, &base);
    SetTextAlign(dc, TA_LEFT | TA_TOP | TA_NOUPDATECP);
    SetBkMode(dc, TRANSPARENT);
    for (const CharPlace& ch : plan.chars) {
        const LOGFONTA lf = Turned(base, ch.tenths);
        HFONT font = CreateFontIndirectA(&lf);
        HGDIOBJ prior = SelectObject(dc, font);
        TextOutA(dc, ch.x, ch.y, &ch.c, 1);
        SelectObject(dc, prior);
        DeleteObject(font);
    }
}
