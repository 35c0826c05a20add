/*
 * Converts a path to move, line, cubic and close steps, checks that their points fit, then replays
 * them into a GDI path and strokes or fills it. A wrong handle, an empty path and a point out of
 * range are answered before the DC is changed; after that a saved state covers the exits. Recorder
 * batches points between moves and closes, so its queue must go out before either call uses GDI's
 * current position. The scale it multiplies by is cancelled by the world transform during
 * recording, and that transform is undone before painting.
 */
#include "gdi/path_paint.h"
#include "gdi/device_range.h"
#include "gdi/saved_dc.h"
#include "geometry/path_cubics.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

constexpr double FineUnits = 16.0;    // path points per logical unit while recording
constexpr double GdiWholeLimit = 1e9; // below 2^31 with room for GDI's own sums

bool IsDc(HDC dc)
{
    switch (GetObjectType(dc)) {
    case OBJ_DC:
    case OBJ_MEMDC:
    case OBJ_METADC:
    case OBJ_ENHMETADC: return true;
    default: return false;
    }
}

// The steps moved by (dx, dy) and scaled for recording, as whole numbers.
class Recorder {
public:
    Recorder(HDC dc, double scale) : dc_(dc), scale_(scale) {}

    bool Record(const std::vector<sCubicStep>& steps, double dx, double dy)
    {
        bool ok = true;
        for (const sCubicStep& s : steps) {
            switch (s.kind) {
            case eCubicStepKind::Move:
                // Queued points continue from the current position, so they go out before it
                // moves.
                ok = Flush() && ok;
                ok = MoveToEx(dc_, Whole(s.to.x + dx), Whole(s.to.y + dy), nullptr) && ok;
                break;
            case eCubicStepKind::Line: Queue(DWORD{1}, s.to, s.to, s.to, dx, dy); break;
            case eCubicStepKind::Cubic: Queue(DWORD{3}, s.c1, s.c2, s.to, dx, dy); break;
            case eCubicStepKind::Close:
                ok = Flush() && ok;
                ok = CloseFigure(dc_) && ok;
                break;
            }
        }
        // Flush stands first so that the last run is sent even after an earlier step failed.
        return Flush() && ok;
    }

private:
    LONG Whole(double v) const { return static_cast<LONG>(std::lround(v * scale_)); }

    // Runs of lines go out as one PolylineTo, runs of cubics as one PolyBezierTo.
    void Queue(DWORD perStep, const sPathPoint& a, const sPathPoint& b, const sPathPoint& to, double dx, double dy)
    {
        // Line, line, cubic sends two points through PolylineTo before the first curve is queued.
        // A failure here has no return path, so it is kept for the next Flush to report.
        if (perStep != perStep_ && !points_.empty())
            failed_ = !Flush() || failed_;
        perStep_ = perStep;
        // PolyBezierTo takes three points a curve, both controls and then the end, starting from
        // the current position.
        if (perStep == 3) {
            points_.push_back(POINT{Whole(a.x + dx), Whole(a.y + dy)});
            points_.push_back(POINT{Whole(b.x + dx), Whole(b.y + dy)});
        }
        points_.push_back(POINT{Whole(to.x + dx), Whole(to.y + dy)});
    }

    bool Flush()
    {
        bool ok = !failed_;
        failed_ = false;
        if (!points_.empty()) {
            const DWORD n = static_cast<DWORD>(points_.size());
            ok = (perStep_ == 3 ? PolyBezierTo(dc_, points_.data(), n) : PolylineTo(dc_, points_.data(), n)) && ok;
            points_.clear();
        }
        return ok;
    }

    HDC dc_;
    double scale_;
    std::vector<POINT> points_;
    DWORD perStep_ = 1;
    bool failed_ = false;
};

// Every point is inside the safe device range; the largest magnitude of a
// logical coordinate goes to *largest.
bool InDeviceRange(HDC dc, const std::vector<sCubicStep>& steps, double dx, double dy, double* largest)
{
    const DeviceRange range(dc);
    double most = 0.0;
    for (const sCubicStep& s : steps) {
        const int count = s.kind == eCubicStepKind::Cubic ? 3 : 1;
        // The end comes first, so a count of 1 tests it alone; a cubic's controls are tested too,
        // since the curve stays within the hull of its points.
        const sPathPoint* points[3] = {&s.to, &s.c1, &s.c2};
        for (int i = 0; i < count; ++i) {
            const double x = points[i]->x + dx, y = points[i]->y + dy;
            if (!range.Holds(x, y, 0.0))
                return false;
            most = std::max({most, std::fabs(x), std::fabs(y)});
        }
    }
    *largest = most;
    return true;
}

} // namespace

ePathPaintResult PaintPath(HDC dc, const sPath& path, double dx, double dy, ePathPaint paint, int fillMode)
{
    if (!IsDc(dc))
        return ePathPaintResult::NotADc;
    if (path.Empty())
        return ePathPaintResult::Ok;
    // Conversion and range test precede any change to the DC, so these exits have nothing to undo.
    const std::vector<sCubicStep> steps = ToCubicSteps(path);
    double largest = 0.0;
    if (!InDeviceRange(dc, steps, dx, dy, &largest) || largest > GdiWholeLimit)
        return ePathPaintResult::OutOfRange;
    // Fine units where the whole numbers allow; a shrinking mapping with
    // enormous logical coordinates records in whole logical units.
    const bool fine = largest * FineUnits <= GdiWholeLimit;

    const SavedDc saved(dc);
    if (!saved.Saved())
        return ePathPaintResult::PlatformFailed;
    XFORM original;
    const int mode = GetGraphicsMode(dc);
    // The world transform can change only in GM_ADVANCED, and GDI refuses to leave that mode while
    // the transform is not the identity: hence mode first here, and transform first when
    // restoring.
    if (!GetWorldTransform(dc, &original) || !SetGraphicsMode(dc, GM_ADVANCED) || !BeginPath(dc))
        return ePathPaintResult::PlatformFailed;
    // Multiplied on the left, the shrink acts on recorded points before the caller's transform:
    // 2.53 is recorded as 40, which GDI maps as 2.5 logical units.
    const XFORM shrink = {1.0f / FineUnits, 0.0f, 0.0f, 1.0f / FineUnits, 0.0f, 0.0f};
    if (fine && !ModifyWorldTransform(dc, &shrink, MWT_LEFTMULTIPLY))
        return ePathPaintResult::PlatformFailed;
    // A largest coordinate of 62,500,000 gives exactly 1e9 at 16 per unit and is still recorded
    // finely; anything larger goes out at 1 per unit.
    Recorder recorder(dc, fine ? FineUnits : 1.0);
    const bool recorded = recorder.Record(steps, dx, dy);
    // The pen's width and the brush's origin are the caller's transform's.
    const bool restored = SetWorldTransform(dc, &original) && SetGraphicsMode(dc, mode);
    if (!recorded || !restored || !EndPath(dc))
        return ePathPaintResult::PlatformFailed;
    if (paint == ePathPaint::Fill) {
        if (fillMode != 0 && !SetPolyFillMode(dc, fillMode))
            return ePathPaintResult::PlatformFailed;
        return FillPath(dc) ? ePathPaintResult::Ok : ePathPaintResult::PlatformFailed;
    }
    return StrokePath(dc) ? ePathPaintResult::Ok : ePathPaintResult::PlatformFailed;
}
