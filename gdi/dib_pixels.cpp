// Coverage blended straight into a memory DC's 32-bit DIB section.
#include "gdi/dib_pixels.h"

#include <algorithm>

namespace {

// The usual 32-bit layout: blue, green, red, then an unused or alpha byte.
bool PlainLayout(const DIBSECTION& ds)
{
    if (ds.dsBmih.biCompression == BI_RGB)
        return true;
    return ds.dsBmih.biCompression == BI_BITFIELDS && ds.dsBitfields[0] == 0xFF0000 && ds.dsBitfields[1] == 0x00FF00 &&
           ds.dsBitfields[2] == 0x0000FF;
}

// Each byte of pixel times keep / 255, rounded to nearest; two bytes at a
// time, each in a 16-bit lane, where (y + y / 256) / 256 with y = x + 128 is
// x / 255 rounded for every x up to 255 * 255.
inline uint32_t Scale(uint32_t pixel, uint32_t keep)
{
    uint32_t rb = (pixel & 0x00FF00FF) * keep + 0x00800080;
    uint32_t ag = ((pixel >> 8) & 0x00FF00FF) * keep + 0x00800080;
    rb = ((rb + ((rb >> 8) & 0x00FF00FF)) >> 8) & 0x00FF00FF;
    ag = (ag + ((ag >> 8) & 0x00FF00FF)) & 0xFF00FF00;
    return rb | ag;
}

// Whether a DIB section's rows lie top down (1) or bottom up (-1) in its
// bits; 0 when GDI cannot say. GetObject reports every DIB section's height
// as positive, so the DC is asked: a device pixel of rows [top, bottom),
// inside the clip, changed in memory as if top down, read back through the
// DC and put back.
int RowOrder(HDC dc, uint8_t* base, long long rowBytes, LONG height, LONG x, LONG top, LONG bottom, POINT origin)
{
    LONG y = top;
    if (y == height - 1 - y)
        y = bottom - 1;
    if (y == height - 1 - y)
        return 1; // only the middle row of an odd height: either order finds it
    uint32_t* pixel = reinterpret_cast<uint32_t*>(base + y * rowBytes) + x;
    const uint32_t was = *pixel;
    const uint32_t probe = was ^ 0x00808080;
    *pixel = probe;
    const COLORREF seen = GetPixel(dc, x - origin.x, y - origin.y);
    *pixel = was;
    if (seen == CLR_INVALID)
        return 0;
    return seen == RGB((probe >> 16) & 0xFF, (probe >> 8) & 0xFF, probe & 0xFF) ? 1 : -1;
}

} // namespace

DibPixels::DibPixels(HDC dc)
{
    if (GetObjectType(dc) != OBJ_MEMDC)
        return;
    DIBSECTION ds;
    const HGDIOBJ bitmap = GetCurrentObject(dc, OBJ_BITMAP);
    if (!bitmap || GetObjectW(bitmap, sizeof ds, &ds) != sizeof ds || !ds.dsBm.bmBits || ds.dsBm.bmBitsPixel != 32 ||
        !PlainLayout(ds))
        return;
    RECT box;
    POINT origin = {0, 0};
    if (GetClipBox(dc, &box) != SIMPLEREGION || !LPtoDP(dc, &origin, 1))
        return;
    const LONG width = ds.dsBm.bmWidth, height = ds.dsBm.bmHeight;
    // The bitmap's bounds in logical units.
    clip_ = RECT{std::max(box.left, -origin.x), std::max(box.top, -origin.y), std::min(box.right, width - origin.x),
                 std::min(box.bottom, height - origin.y)};
    if (clip_.right <= clip_.left || clip_.bottom <= clip_.top)
        return; // nothing may be written here: not ready
    offset_ = origin;
    const long long rowBytes = ds.dsBm.bmWidthBytes;
    uint8_t* base = static_cast<uint8_t*>(ds.dsBm.bmBits);
    GdiFlush(); // what GDI has queued lands before the bits are touched
    const int order = RowOrder(dc, base, rowBytes, height, clip_.left + origin.x, clip_.top + origin.y,
                               clip_.bottom + origin.y, origin);
    if (order == 0)
        return;
    if (order < 0) {
        bits_ = base + (height - 1) * rowBytes;
        stride_ = -rowBytes;
    } else {
        bits_ = base;
        stride_ = rowBytes;
    }
}

void DibPixels::Blend(const uint8_t* levels, int stride, int width, int height, int x, int y,
                      const uint32_t color[256]) const
{
    const int left = std::max<int>(x, clip_.left), right = std::min<int>(x + width, clip_.right);
    const int top = std::max<int>(y, clip_.top), bottom = std::min<int>(y + height, clip_.bottom);
    for (int row = top; row < bottom; ++row) {
        const uint8_t* in = levels + static_cast<long long>(row - y) * stride + (left - x);
        uint32_t* out = reinterpret_cast<uint32_t*>(bits_ + (row + offset_.y) * stride_) + (left + offset_.x);
        for (int k = 0; k < right - left; ++k) {
            const uint32_t src = color[in[k]];
            if (src == 0)
                continue; // clear: below the least level inked
            const uint32_t keep = 255 - (src >> 24);
            if (keep == 0) {
                out[k] = src;
                continue;
            }
            out[k] = src + Scale(out[k], keep);
        }
    }
}
