// One frame of labelshow: see frame.h.
#include "frame.h"

#include "control_ids.h"

#include "gdi/plain_owners.h"

#include <cmath>
#include <vector>

namespace labelshow {

namespace {

const COLORREF Background = RGB(255, 255, 255);
const COLORREF PathColour = RGB(190, 200, 215);
const COLORREF ControlColour = RGB(150, 150, 150);
const COLORREF HandleColour = RGB(200, 60, 40);
const int HandleHalf = 4;

// Rounds to the nearest pixel, halves away from zero: 10.5 gives 11, where a plain cast would give
// 10.
POINT Pixel(const RW_POINTD& point)
{
    return {static_cast<LONG>(std::lround(point.x)), static_cast<LONG>(std::lround(point.y))};
}

void PaintPath(HDC dc, const LabelDesign& design)
{
    gdi::TPenOwner pathPen(CreatePen(PS_SOLID, 2, PathColour));
    // A dotted pen needs width 1; CreatePen makes wider ones solid.
    gdi::TPenOwner controlPen(CreatePen(PS_DOT, 1, ControlColour));
    gdi::TBrushOwner handleBrush(CreateSolidBrush(HandleColour));
    std::vector<POINT> points;
    for (const RW_POINTD& handle : design.handles)
        points.push_back(Pixel(handle));
    {
        gdi::TSelection pen(dc, pathPen.get());
        if (design.kind == PathKind::Cubic) {
            PolyBezier(dc, points.data(), 4);
        } else {
            const double r =
                std::hypot(design.handles[1].x - design.handles[0].x, design.handles[1].y - design.handles[0].y);
            const int radius = static_cast<int>(std::lround(r));
            gdi::TSelection brush(dc, GetStockObject(NULL_BRUSH));
            // Ellipse leaves out the right and bottom edge of its box, hence the + 1 that keeps
            // the circle centred. Handles at (100, 100) and (130, 140) give radius 50 and a box
            // from 50 to 151 across.
            Ellipse(dc, points[0].x - radius, points[0].y - radius, points[0].x + radius + 1, points[0].y + radius + 1);
        }
    }
    {
        gdi::TSelection pen(dc, controlPen.get());
        Polyline(dc, points.data(), static_cast<int>(points.size()));
    }
    gdi::TSelection brush(dc, handleBrush.get());
    gdi::TSelection pen(dc, GetStockObject(NULL_PEN));
    // Rectangle leaves out the right and bottom edge, and with a null pen it is one pixel smaller
    // still, hence the + 2: a handle covers -4 to +4 around its point, nine pixels across.
    for (const POINT& point : points)
        Rectangle(dc, point.x - HandleHalf, point.y - HandleHalf, point.x + HandleHalf + 2, point.y + HandleHalf + 2);
}

void PaintHighlight(HDC dc, const Scene& scene, ClusterRef highlight)
{
    // A reference to no cluster, or to one the present layout does not have, paints nothing.
    if (highlight.label < 0 || highlight.label >= scene.LabelCount())
        return;
    const std::vector<RW_CLUSTER> clusters = scene.Clusters(highlight.label);
    if (highlight.cluster < 0 || highlight.cluster >= static_cast<int>(clusters.size()))
        return;
    POINT cell[4];
    for (int corner = 0; corner < 4; ++corner)
        cell[corner] = Pixel(clusters[highlight.cluster].cell[corner]);
    gdi::TBrushOwner brush(CreateSolidBrush(HighlightColour));
    gdi::TSelection selectedBrush(dc, brush.get());
    gdi::TSelection pen(dc, GetStockObject(NULL_PEN));
    Polygon(dc, cell, 4);
}

} // namespace

void PaintFrame(HDC dc, const RECT& area, const Scene& scene, ClusterRef highlight)
{
    gdi::TBrushOwner background(CreateSolidBrush(Background));
    FillRect(dc, &area, background.get());
    for (int label = 0; label < scene.LabelCount(); ++label)
        PaintPath(dc, scene.Label(label));
    // Painted before the labels, so that the text stays on top of the highlighted cell.
    PaintHighlight(dc, scene, highlight);
    // A label without a layout is skipped here, but its path and handles are already painted and
    // can still be dragged.
    for (int label = 0; label < scene.LabelCount(); ++label)
        if (scene.Layout(label))
            RunewayLayoutDraw(scene.Layout(label), dc, 0, 0, TextColour);
}

HBITMAP CreateCanvasBitmap(HDC like)
{
    BITMAPINFO info = {};
    info.bmiHeader.biSize = sizeof(info.bmiHeader);
    info.bmiHeader.biWidth = CanvasWidth;
    // A negative height makes the rows run top-down. `bits` is not kept: frames are painted
    // through GDI, and the memory belongs to the bitmap and goes with it.
    info.bmiHeader.biHeight = -CanvasHeight;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    void* bits = nullptr;
    return CreateDIBSection(like, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
}

} // namespace labelshow
