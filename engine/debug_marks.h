// What the character drawing of both string kinds shares: the guard that
// takes the engine's selections out of the caller's DC, and the three debug
// marks (origin, trace, character place).
#pragma once

#include "gdi/dc.h"
#include "geometry/point.h"

#include <windows.h>

// Whatever the engine selected leaves the caller's DC on every path,
// including an abandonment raised by the error handler.
class RestoreObjectsOnExit {
public:
    explicit RestoreObjectsOnExit(From_OWL::TDC& dc) : dc_(dc) {}
    ~RestoreObjectsOnExit() { dc_.RestoreObjects(); }
    RestoreObjectsOnExit(const RestoreObjectsOnExit&) = delete;
    RestoreObjectsOnExit& operator=(const RestoreObjectsOnExit&) = delete;

private:
    From_OWL::TDC& dc_;
};

// A square of 2 * halfSize around (x, y), without overflowing at the int limits.
void DrawOriginMark(From_OWL::TDC& dc, int x, int y, int halfSize, const From_OWL::TGdiPen& pen);
// A line between two trace points; the DC's current position is kept.
void DrawTraceLine(From_OWL::TDC& dc, const sPointF& from, const sPointF& to, const From_OWL::TGdiPen& pen);
// Frames the region's box, which is in device units, exactly where it lies
// under any mapping: the frame is drawn with the DC's mapping, world
// transform and layout set aside for the moment.
void FrameDeviceBox(HDC hdc, HRGN region);
