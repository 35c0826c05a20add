// The range of device positions a character may be drawn at.
//
// Positions reach GDI through single precision, which holds whole numbers
// exactly only up to 2^24, and GDI itself handles device coordinates only
// within about 2^27 (less in its path and region code, where a text output
// far out ends the process). A character whose turned and placed cell would
// leave +/-2^23 device units is therefore never handed to GDI.
//
// The size of the cell is bounded too. The platform rasterises a turned
// glyph as one bitmap of its device bounding box, and faults writing it (the
// process ends) for an Arial 'Q' cell of 86423 by 26813 device units turned
// by 32 degrees, or of 86423 by 36608 turned by 20 to 70 degrees; a cell of
// 24000 by 24000 at 45 degrees already costs 3 s and 740 MB. A cell of at most 2^14 device units each way is safe at
// every angle (about 2 s and 350 MB at the worst) and still about 27 inches
// on a 600 dpi printer, beyond anything drawn; a larger one is skipped.
#pragma once

#include <windows.h>

class DeviceRange {
public:
    static constexpr double Limit = 8388608.0;   // 2^23 device units
    static constexpr double CellLimit = 16384.0; // 2^14 device units

    // Reads the DC's whole logical-to-device mapping (world transform,
    // window/viewport mapping, layout) through LPtoDP of small points only.
    // A DC that converts nothing (LPtoDP fails) is taken as the identity.
    explicit DeviceRange(HDC dc);

    // True when x and y are finite and every point within `reach` logical
    // units of (x, y) maps inside +/-Limit on both device axes.
    bool Holds(double x, double y, double reach) const;

    // True when a cell `width` by `height` logical units, turned any way,
    // spans at most CellLimit device units along each of its sides.
    bool HoldsCell(double width, double height) const;

    // The device point of logical (x, y), unrounded.
    void ToDevice(double x, double y, double* devX, double* devY) const
    {
        *devX = m11_ * x + m21_ * y + dx_;
        *devY = m12_ * x + m22_ * y + dy_;
    }

private:
    // device x = m11 x + m21 y + dx; device y = m12 x + m22 y + dy
    double m11_ = 1.0, m12_ = 0.0, m21_ = 0.0, m22_ = 1.0, dx_ = 0.0, dy_ = 0.0;
};
