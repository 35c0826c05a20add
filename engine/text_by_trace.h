// The drawing engine: every setting that governs how a string is laid out
// along a trace, plus the caller's DC for the length of one operation.
//
// A trace maps a signed distance to a point and decides which base points it
// accepts (vSetBasePoint, vDistPoint); everything else works through those
// two, so any trace can carry text. This class alone has no trace: it holds
// settings and is the source of copies.
#pragma once

#include "engine/enums.h"
#include "geometry/point.h"
#include "gdi/dc.h"
#include "gdi/region.h"

#include <windows.h>

#include <cstdint>

class DeviceRange;

class clsTextByTrace {
public:
    LOGFONTA LogFont;
    // Binds the caller's DC for one operation; never owns it. The destructor
    // puts back anything still saved.
    struct sDC : From_OWL::TDC {
        ~sDC() override;
    } sDC;
    bool BasePointSet = false;
    sPointF BasePoint{-1.0f, -1.0f};
    double ShiftBP = 0.0;
    double AngleShift = 0.0;
    double CurDist = 0.0;
    eCharOrientation Orientation = CO_DIR_VERT;
    int32_t Interspace = 0;
    eTxtAligment TextAlign = TXT_AL_LEFT;
    int32_t TextColor = -1;
    eCharAligment CharAlign = CH_AL_TOP;
    bool Direct = true;

    // Settings from the process-wide defaults.
    clsTextByTrace();
    // Settings, base point and CurDist of source (of any trace class); a
    // fresh detached DC. Each trace class starts its own geometry afresh.
    clsTextByTrace(const clsTextByTrace& source);
    clsTextByTrace& operator=(const clsTextByTrace&) = delete;
    // Not virtual: an owner destroys an engine through its exact class.
    ~clsTextByTrace() = default;

    virtual bool vSetBasePoint(const sPointF& point);
    virtual sPointF vDistPoint(double distance);
    // True when the trace is a straight line: every cluster of a Unicode
    // string then shares one angle and the whole string goes out in one call.
    virtual bool vIsStraight() const { return false; }

    void InitFromDefaults();
    // False when hdc is not a GDI object. Adopts the DC's font when the face
    // name is empty.
    bool AttachDC(HDC hdc);
    bool SetBasePoint(const sPointF& point);
    // points[i] = trace point at distance i * |distStep|; state unchanged.
    void GetPoints(int32_t qntPoints, POINT* points, double distStep);

    // Skipped: the character's geometry is not finite or its cell would
    // leave the safe device range (gdi/device_range.h); nothing of it
    // reached GDI, nothing was reported, CurDist advanced as usual.
    enum class eCharOutcome { Drawn, Skipped, Failed };
    struct sDrawCount {
        int32_t Drawn = 0;
        int32_t Skipped = 0;
    };

    // False only when the character failed (an unusable DC or DC settings).
    bool DrawChar(HDC hdc, char c, From_OWL::TRegion* result);
    // range: the DC's device range when the caller read it already (a whole
    // string shares one); null reads it here.
    eCharOutcome PlaceChar(HDC hdc, char c, From_OWL::TRegion* result, const DeviceRange* range = nullptr);
    // Stops at the first character that fails; count, when given, receives
    // how many characters were drawn and skipped.
    bool DrawString(HDC hdc, const char* text, int32_t len, From_OWL::TRegion* result, sDrawCount* count = nullptr);
    int32_t MeasureString(HDC hdc, const char* text, int32_t len);

    // A UTF-16 string (len in code units, -1: up to the terminating zero),
    // shaped into clusters (shaping/shaped_text.h) and laid cluster by
    // cluster: each cluster is placed by the trace point of its centre and
    // turned there as one piece; Interspace goes between clusters, never
    // inside one nor between two joined letters. Results as DrawString.
    bool DrawStringW(HDC hdc, const wchar_t* text, int32_t len, From_OWL::TRegion* result, sDrawCount* count = nullptr);
    // The font for Unicode text: the engine's font, or the DC's own read as
    // a LOGFONTW (so that face names outside the ANSI code page survive)
    // when the engine adopts the DC's font.
    LOGFONTW WideFont(HDC hdc) const;

    double CharAngle(double s, double w);
    sPointF CharAlignOffset(double angle, SIZE size, eCharAligment charAlign);
    // Angle of (x, y) counter-clockwise from the positive x axis, in [0, 2 pi).
    static double PolarAngle(double x, double y);

    // Where the next character starts on the trace.
    double TracePosition() const { return (Direct ? CurDist : -CurDist) + ShiftBP; }

private:
    // Where a string starts: the base point at the origin when none is set,
    // and CurDist moved back by the string's width as TextAlign says.
    void StartString(double width);
    void OutlineChar(HDC hdc, int ix, int iy, char c, From_OWL::TRegion* result);
};
