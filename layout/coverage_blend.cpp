/*
 * Paints a block of coverage levels in one colour by looking each level up in a table of
 * premultiplied pixels. Blend hands the block to direct_ when that is ready; otherwise it clips
 * the block, copies it band by band into a scratch bitmap and lets AlphaBlend put each band out.
 */
#include "layout/coverage_blend.h"

#include "gdi/dib_section.h"

#include <algorithm>

namespace {

// Rows a scratch bitmap holds: a band of the rasteriser's, or a small glyph whole.
constexpr int ScratchRows = 64;

} // namespace

CoverageBlender::CoverageBlender(HDC dc, const RECT& clip, const uint32_t color[256])
    : dc_(dc), clip_(clip), color_(color), direct_(dc)
{
}

// Defined here because scratch_ needs the complete DibSection type to delete it, and the header
// only declares that class.
CoverageBlender::~CoverageBlender() = default;

bool CoverageBlender::Blend(const uint8_t* levels, int stride, int width, int height, int x, int y)
{
    if (direct_.Ready()) {
        direct_.Blend(levels, stride, width, height, x, y, color_);
        return true;
    }
    return BlendThroughScratch(levels, stride, width, height, x, y);
}

bool CoverageBlender::BlendThroughScratch(const uint8_t* levels, int stride, int width, int height, int x, int y)
{
    // Clipped first: AlphaBlend would clip too, but after the copying.
    const int left = std::max<int>(x, clip_.left), right = std::min<int>(x + width, clip_.right);
    const int top = std::max<int>(y, clip_.top), bottom = std::min<int>(y + height, clip_.bottom);
    if (right <= left || bottom <= top)
        return true;
    const int w = right - left;
    if (!scratch_ || scratch_->Width() < w) {
        scratch_.reset();
        scratch_.reset(new DibSection(dc_, std::max(w, 64), ScratchRows));
        if (!scratch_->Ready())
            return false;
    }
    const BLENDFUNCTION blend = {AC_SRC_OVER, 0, 255, AC_SRC_ALPHA};
    // A block of 150 visible rows goes out as bands of 64, 64 and 22.
    for (int row = top; row < bottom; row += ScratchRows) {
        const int rows = std::min(ScratchRows, bottom - row);
        for (int k = 0; k < rows; ++k) {
            uint32_t* out = scratch_->Row(k);
            // Steps over what was clipped: with x at -5 and left at 0, reading starts at the sixth
            // level of the row.
            const uint8_t* in = levels + static_cast<long long>(row + k - y) * stride + (left - x);
            for (int c = 0; c < w; ++c)
                out[c] = color_[in[c]];
        }
        GdiFlush();
        if (!AlphaBlend(dc_, left, row, w, rows, scratch_->Dc(), 0, 0, w, rows, blend))
            return false;
    }
    return true;
}
