// Coverage blended straight into a DIB section's bits: the platform's
// AlphaBlend of the same premultiplied pixels is the reference, in either
// row order, under a moved origin and a clip; and the DCs whose bits may not
// be written directly are refused.
#include "gdi/dib_pixels.h"
#include "support/splitmix64.h"
#include "support/two_rect_clip.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <vector>

namespace {

constexpr int W = 40, H = 30;

// A memory DC over a 32-bit DIB section, rows top down or bottom up, filled
// with a pattern in every channel, alpha included.
class Section {
public:
    explicit Section(bool topDown, int bits = 32) : dc_(CreateCompatibleDC(nullptr)), topDown_(topDown)
    {
        BITMAPINFO info = {};
        info.bmiHeader.biSize = sizeof info.bmiHeader;
        info.bmiHeader.biWidth = W;
        info.bmiHeader.biHeight = topDown ? -H : H;
        info.bmiHeader.biPlanes = 1;
        info.bmiHeader.biBitCount = static_cast<WORD>(bits);
        bitmap_ = CreateDIBSection(dc_, &info, DIB_RGB_COLORS, &bits_, nullptr, 0);
        previous_ = SelectObject(dc_, bitmap_);
        if (bits == 32) {
            for (int y = 0; y < H; ++y)
                for (int x = 0; x < W; ++x)
                    Memory(x, y) = (uint32_t(y * 8) << 24) | (uint32_t(x * 6) << 16) | (uint32_t(y * 8) << 8) |
                                   uint32_t(255 - x * 6);
        }
    }
    ~Section()
    {
        SelectObject(dc_, previous_);
        DeleteObject(bitmap_);
        DeleteDC(dc_);
    }
    HDC Dc() const { return dc_; }
    // The pixel at device (x, y), whichever way the rows lie.
    uint32_t& Memory(int x, int y)
    {
        GdiFlush();
        const int row = topDown_ ? y : H - 1 - y;
        return static_cast<uint32_t*>(bits_)[row * W + x];
    }

private:
    HDC dc_;
    bool topDown_;
    HBITMAP bitmap_ = nullptr;
    HGDIOBJ previous_ = nullptr;
    void* bits_ = nullptr;
};

// Premultiplied pixels of a colour for each level.
void Colors(uint32_t color[256])
{
    for (uint32_t a = 0; a < 256; ++a)
        color[a] = (a << 24) | (((200 * a + 127) / 255) << 16) | (((40 * a + 127) / 255) << 8) | ((90 * a + 127) / 255);
}

int LargestChannelDifference(uint32_t a, uint32_t b)
{
    int d = 0;
    for (int shift = 0; shift < 32; shift += 8)
        d = std::max(d, std::abs(int((a >> shift) & 0xFF) - int((b >> shift) & 0xFF)));
    return d;
}

} // namespace

TEST(DibPixels, BlendsAsAlphaBlendDoesInEitherRowOrderThroughAMovedOriginAndAClip)
{
    uint32_t color[256];
    Colors(color);
    // Levels of every kind: clear, opaque, in between; a block larger than
    // the clip, partly outside the bitmap.
    SplitMix64 random(20261218);
    constexpr int BW = 30, BH = 24;
    std::vector<uint8_t> levels(BW * BH);
    for (uint8_t& l : levels)
        l = static_cast<uint8_t>(random.Percent(20) ? 0 : random.Percent(20) ? 255 : random.Below(256));
    const int x = 4, y = -3; // logical
    const POINT origin = {7, 5};
    const RECT clip = {3, 2, 28, 20}; // logical
    for (const bool topDown : {true, false}) {
        SCOPED_TRACE(topDown ? "top down" : "bottom up");
        Section direct(topDown), reference(topDown), untouched(topDown);
        for (Section* s : {&direct, &reference}) {
            SetViewportOrgEx(s->Dc(), origin.x, origin.y, nullptr);
            IntersectClipRect(s->Dc(), clip.left, clip.top, clip.right, clip.bottom);
        }
        const DibPixels pixels(direct.Dc());
        ASSERT_TRUE(pixels.Ready());
        pixels.Blend(levels.data(), BW, BW, BH, x, y, color);

        // The platform's blend of the same pixels, from a scratch section.
        Section scratch(true);
        for (int r = 0; r < BH; ++r)
            for (int c = 0; c < BW; ++c)
                scratch.Memory(c, r) = color[levels[r * BW + c]];
        const BLENDFUNCTION blend = {AC_SRC_OVER, 0, 255, AC_SRC_ALPHA};
        ASSERT_TRUE(AlphaBlend(reference.Dc(), x, y, BW, BH, scratch.Dc(), 0, 0, BW, BH, blend));

        int changed = 0;
        for (int dy = 0; dy < H; ++dy) {
            for (int dx = 0; dx < W; ++dx) {
                const uint32_t a = direct.Memory(dx, dy), b = reference.Memory(dx, dy);
                ASSERT_LE(LargestChannelDifference(a, b), 1) << dx << "," << dy << ": " << std::hex << a << " " << b;
                const int lx = dx - origin.x, ly = dy - origin.y;
                const bool inside = lx >= clip.left && lx < clip.right && ly >= clip.top && ly < clip.bottom;
                if (!inside) {
                    ASSERT_EQ(untouched.Memory(dx, dy), a) << "outside the clip, at " << dx << "," << dy;
                }
                changed += a != untouched.Memory(dx, dy);
            }
        }
        EXPECT_GT(changed, 200);
    }
}

TEST(DibPixels, RefusesWhatItCannotWriteDirectly)
{
    Section plain(true);
    EXPECT_TRUE(DibPixels(plain.Dc()).Ready());

    Section complex(true);
    ClipToTwoRectangles(complex.Dc(), RECT{0, 0, 10, 10}, RECT{20, 20, 30, 30});
    EXPECT_FALSE(DibPixels(complex.Dc()).Ready()) << "a clip of two rectangles";

    Section outside(true);
    IntersectClipRect(outside.Dc(), W + 5, 0, W + 10, 10);
    EXPECT_FALSE(DibPixels(outside.Dc()).Ready()) << "a clip beside the bitmap";

    Section deep(true, 24);
    EXPECT_FALSE(DibPixels(deep.Dc()).Ready()) << "24 bits a pixel";

    HDC screen = GetDC(nullptr);
    HDC memory = CreateCompatibleDC(screen);
    HBITMAP ddb = CreateCompatibleBitmap(screen, 16, 16);
    HGDIOBJ previous = SelectObject(memory, ddb);
    EXPECT_FALSE(DibPixels(memory).Ready()) << "a device-dependent bitmap";
    SelectObject(memory, previous);
    DeleteObject(ddb);
    DeleteDC(memory);
    EXPECT_FALSE(DibPixels(screen).Ready()) << "the screen";
    ReleaseDC(nullptr, screen);
}
