// The library's own work in a flat call, timed section by section without
// GDI: setting the engine up (for a curve, its sample table), the per
// character geometry, and the handle-table traffic of the three fonts.
#include "bench/own_work.h"

#include "bench/case_engine.h"
#include "bench/timing.h"

#include "base/error_report.h"
#include "gdi/gdi_objects.h"
#include "geometry/round.h"

namespace {

using From_OWL::GDI_KIND_FONT;
using From_OWL::TGdiObject;

int reports = 0;
void __cdecl CountReport(const char*, ...)
{
    ++reports;
}

template <class F>
double MedianPerCall(int reps, F&& f)
{
    const int batch = CalibrateBatch(0.01, f);
    std::vector<double> t;
    for (int r = 0; r < reps; ++r)
        t.push_back(TimeBatch(batch, f) / batch);
    return Median(t);
}

} // namespace

OwnWork MeasureOwnWork(const DrawCase& c, const StringPlan& plan, int reps)
{
    OwnWork w;
    const tErrorHandler saved = ErrorHandler;
    ErrorHandler = CountReport;
    reports = 0;

    w.setupSec = MedianPerCall(reps, [&] { WithCaseEngine(c, [](clsTextByTrace&) {}); });
    WithCaseEngine(c, [&](clsTextByTrace& e) {
        if (const auto* curve = dynamic_cast<const clsTextByCurve*>(&e)) {
            if (!curve->curve.Samples().empty()) {
                w.samples = static_cast<int>(curve->curve.Samples().size());
                w.length = curve->curve.Length();
            }
        }
    });

    // What DrawChar computes for each character (trace point, angle, alignment
    // offset, rounding, the font's tenths), without GDI, on an engine set up once.
    WithCaseEngine(c, [&](clsTextByTrace& e) {
        volatile int sink = 0;
        w.geometrySec = MedianPerCall(reps, [&] {
            e.CurDist = 0.0;
            int acc = 0;
            for (const CharPlace& ch : plan.chars) {
                const double s = e.TracePosition();
                const sPointF p = e.vDistPoint(s);
                const double theta = e.CharAngle(s, plan.chordHalf);
                const sPointF off = e.CharAlignOffset(theta, ch.cell, e.CharAlign);
                const float qx = p.x + off.x;
                const float qy = p.y + off.y;
                acc += RoundToInt(qx) + RoundToInt(qy) + From_OWL::TGdiFont::AngleToTenths(theta);
                e.CurDist += ch.advance;
            }
            sink = sink + acc;
        });
    });

    // The counting pattern of one flat call: the measuring font once, then
    // per character the measuring font (its measurements select it
    // uncounted), the drawing font (one selection, released last) and the
    // advance font (one selection): ten table operations per character.
    // Stock fonts stand in for the handles, so the deletions at count 0 do
    // nothing; their cost is measured alone and taken off.
    HGDIOBJ f0 = GetStockObject(ANSI_VAR_FONT);
    HGDIOBJ f1 = GetStockObject(ANSI_FIXED_FONT);
    HGDIOBJ f2 = GetStockObject(SYSTEM_FONT);
    const size_t n = plan.chars.size();
    const double withDeletes = MedianPerCall(reps, [&] {
        TGdiObject::RefAdd(f0, GDI_KIND_FONT);
        TGdiObject::RefDec(f0);
        for (size_t i = 0; i < n; ++i) {
            TGdiObject::RefAdd(f0, GDI_KIND_FONT);
            TGdiObject::RefDec(f0);
            TGdiObject::RefAdd(f1, GDI_KIND_FONT);
            TGdiObject::RefInc(f1);
            TGdiObject::RefDec(f1);
            TGdiObject::RefAdd(f2, GDI_KIND_FONT);
            TGdiObject::RefInc(f2);
            TGdiObject::RefDec(f2);
            TGdiObject::RefDec(f2);
            TGdiObject::RefDec(f1);
        }
    });
    const double deletesOnly = MedianPerCall(reps, [&] {
        DeleteObject(f0);
        for (size_t i = 0; i < n; ++i) {
            DeleteObject(f0);
            DeleteObject(f2);
            DeleteObject(f1);
        }
    });
    w.tableSec = withDeletes > deletesOnly ? withDeletes - deletesOnly : 0.0;
    w.reports = reports;
    ErrorHandler = saved;
    return w;
}
