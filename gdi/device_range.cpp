#include "gdi/device_range.h"

#include <algorithm>
#include <cmath>

DeviceRange::DeviceRange(HDC dc)
{
    // LPtoDP answers whole device units, so a unit step under a shrinking
    // mapping (MM_LOMETRIC) would lose the scale: the step grows by 256 until
    // the mapped steps span enough device units to read the matrix closely.
    // Each step stays below 2^20 device units, so no conversion overflows.
    for (LONG step = 1;; step *= 256) {
        POINT p[3] = {{0, 0}, {step, 0}, {0, step}};
        if (!LPtoDP(dc, p, 3))
            return; // keep the identity
        const double ax = static_cast<double>(p[1].x) - p[0].x;
        const double ay = static_cast<double>(p[1].y) - p[0].y;
        const double bx = static_cast<double>(p[2].x) - p[0].x;
        const double by = static_cast<double>(p[2].y) - p[0].y;
        const double spread = std::max({std::fabs(ax), std::fabs(ay), std::fabs(bx), std::fabs(by)});
        if (spread >= 4096 || step >= (1L << 24)) {
            m11_ = ax / step;
            m12_ = ay / step;
            m21_ = bx / step;
            m22_ = by / step;
            dx_ = p[0].x;
            dy_ = p[0].y;
            return;
        }
    }
}

bool DeviceRange::Holds(double x, double y, double reach) const
{
    if (!std::isfinite(x) || !std::isfinite(y) || !std::isfinite(reach))
        return false;
    const double r = std::fabs(reach);
    const double devX = m11_ * x + m21_ * y + dx_;
    const double devY = m12_ * x + m22_ * y + dy_;
    const double spanX = (std::fabs(m11_) + std::fabs(m21_)) * r;
    const double spanY = (std::fabs(m12_) + std::fabs(m22_)) * r;
    return std::fabs(devX) + spanX <= Limit && std::fabs(devY) + spanY <= Limit;
}

bool DeviceRange::HoldsCell(double width, double height) const
{
    // The mapping stretches no logical length by more than its largest
    // singular value, whatever the direction the cell is turned to.
    const double squares = m11_ * m11_ + m12_ * m12_ + m21_ * m21_ + m22_ * m22_;
    const double det = m11_ * m22_ - m12_ * m21_;
    const double stretch = std::sqrt((squares + std::sqrt(std::max(0.0, squares * squares - 4 * det * det))) / 2);
    const double side = std::max(std::fabs(width), std::fabs(height)) * stretch;
    return std::isfinite(side) && side <= CellLimit;
}
