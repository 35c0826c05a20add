// RunewayLayoutDrawHalo: the ring of a background colour round every glyph,
// checked against a reference made without the library's rasteriser (GDI's
// own glyphs at 8 times the size, and the distance of each pixel centre from
// their ink measured on that grid), then the text over it, its holes, its
// bad input, a metafile's vector halo and the GDI objects it leaves.
#include "include/rwlib100.h"
#include "support/dib_canvas.h"
#include "support/gdi_slots.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

namespace {

const double NaN = std::numeric_limits<double>::quiet_NaN();
const COLORREF White = RGB(255, 255, 255);
const COLORREF Halo = RGB(255, 0, 0);

// A label laid on a straight line in DejaVu Sans, made on canvas's DC.
struct Label {
    Label(HDC dc, const wchar_t* text, int height, double y = 60.0) : font(dc, "DejaVu Sans", height)
    {
        RW_PATH* path = nullptr;
        EXPECT_EQ(RW_RESULT_OK, RunewayPathCreate(&path));
        RunewayPathMoveTo(path, 20, y);
        RunewayPathLineTo(path, 580, y);
        EXPECT_EQ(RW_RESULT_OK, RunewayLayoutCreate(dc, path, text, -1, nullptr, &layout));
        RunewayPathFree(path);
    }
    ~Label() { RunewayLayoutFree(layout); }
    std::vector<RW_CLUSTER> Clusters() const
    {
        INT32 needed = 0;
        RunewayLayoutClusters(layout, nullptr, 0, &needed);
        std::vector<RW_CLUSTER> all(static_cast<size_t>(needed));
        RunewayLayoutClusters(layout, all.data(), needed, &needed);
        return all;
    }
    ScopedFont font;
    RW_LAYOUT* layout = nullptr;
};

// How much red a pixel holds over white: the halo's coverage, 0 to 255.
int Redness(COLORREF c)
{
    return 255 - GetGValue(c);
}

// The distance, in pixels, of each pixel centre of a width x height picture
// from the ink of text drawn by GDI at 8 times the size, each cluster's
// glyphs at its own origin (1/8 pixel), without antialiasing: an ink mask
// the library's outlines and rasteriser play no part in.
std::vector<double> ReferenceDistances(const Label& label, const wchar_t* text, int height, int width, int rows)
{
    const int scale = 8;
    DibCanvas big(width * scale, rows * scale);
    HFONT font = CreateFontW(height * scale, 0, 0, 0, FW_NORMAL, 0, 0, 0, DEFAULT_CHARSET, 0, 0, NONANTIALIASED_QUALITY,
                             0, L"DejaVu Sans");
    HGDIOBJ old = SelectObject(big.dc(), font);
    SetTextAlign(big.dc(), TA_BASELINE | TA_LEFT);
    SetTextColor(big.dc(), RGB(0, 0, 0));
    SetBkMode(big.dc(), TRANSPARENT);
    for (const RW_CLUSTER& c : label.Clusters())
        TextOutW(big.dc(), static_cast<int>(std::lround(c.origin.x * scale)),
                 static_cast<int>(std::lround(c.origin.y * scale)), text + c.textStart, c.textLength);
    SelectObject(big.dc(), old);
    DeleteObject(font);
    std::vector<POINT> ink;
    for (int y = 0; y < rows * scale; ++y)
        for (int x = 0; x < width * scale; ++x)
            if (big.Pixel(x, y) != White)
                ink.push_back(POINT{x, y});
    std::vector<double> distance(static_cast<size_t>(width) * rows, std::numeric_limits<double>::infinity());
    for (const POINT& p : ink) {
        // A subpixel's centre, in pixels.
        const double sx = (p.x + 0.5) / scale, sy = (p.y + 0.5) / scale;
        const int reach = 12;
        for (int y = std::max(0, static_cast<int>(sy) - reach); y < std::min(rows, static_cast<int>(sy) + reach); ++y)
            for (int x = std::max(0, static_cast<int>(sx) - reach); x < std::min(width, static_cast<int>(sx) + reach);
                 ++x) {
                double& d = distance[static_cast<size_t>(y) * width + x];
                d = std::min(d, std::hypot(x + 0.5 - sx, y + 0.5 - sy));
            }
    }
    return distance;
}

// Collects each record's type (EnumEnhMetaFile's callback).
int CALLBACK RecordKind(HDC, HANDLETABLE*, const ENHMETARECORD* record, int, LPARAM kinds)
{
    reinterpret_cast<std::vector<DWORD>*>(kinds)->push_back(record->iType);
    return 1;
}

} // namespace

// Against the reference: every pixel centre well within the width of the ink
// is fully covered, every one well beyond it untouched, and the area agrees.
// The widths cover a ring thinner than the counters of "o", "R" and "e"
// (which stay open) and one that joins the dot of the "i" to its stem.
TEST(HaloFlat, CoversWhatLiesWithinItsWidthOfTheInk)
{
    const wchar_t* text = L"Roof iOe";
    const int height = 40, width = 300, rows = 100;
    struct Case {
        double width;
    } cases[] = {{1.5}, {4.0}};
    DibCanvas canvas(width, rows);
    Label label(canvas.dc(), text, height);
    const std::vector<double> distance = ReferenceDistances(label, text, height, width, rows);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.width);
        canvas.Clear();
        ASSERT_EQ(RW_RESULT_OK, RunewayLayoutDrawHalo(label.layout, canvas.dc(), 0, 0, c.width, Halo));
        int inside = 0, missed = 0, outside = 0, spilled = 0;
        double area = 0.0, expected = 0.0;
        for (int y = 0; y < rows; ++y)
            for (int x = 0; x < width; ++x) {
                const double d = distance[static_cast<size_t>(y) * width + x];
                const int red = Redness(canvas.Pixel(x, y));
                area += red / 255.0;
                expected += d <= c.width ? 1.0 : 0.0;
                if (d <= c.width - 0.75) {
                    ++inside;
                    missed += red < 250;
                } else if (d >= c.width + 0.75) {
                    ++outside;
                    spilled += red > 5;
                }
            }
        EXPECT_GT(inside, 1000);
        EXPECT_LE(missed, inside / 500) << "of " << inside << " pixels within the width";
        EXPECT_LE(spilled, outside / 2000) << "of " << outside << " pixels beyond it";
        EXPECT_NEAR(area, expected, expected * 0.03);
    }
    // The counter of the "O" (wider than twice 1.5) keeps its unpainted centre.
    canvas.Clear();
    ASSERT_EQ(RW_RESULT_OK, RunewayLayoutDrawHalo(label.layout, canvas.dc(), 0, 0, 1.5, Halo));
    const std::vector<RW_CLUSTER> clusters = label.Clusters();
    const RW_CLUSTER& o = clusters[6];
    ASSERT_EQ(L'O', text[o.textStart]);
    const int cx = static_cast<int>(o.origin.x + o.advance / 2), cy = static_cast<int>(o.origin.y - height * 0.36);
    EXPECT_EQ(White, canvas.Pixel(cx, cy)) << "the centre of the O";
    int ring = 0;
    for (int y = cy - 15; y < cy; ++y)
        ring = std::max(ring, Redness(canvas.Pixel(cx, y)));
    EXPECT_GT(ring, 200) << "its top";
}

// The text drawn after its halo is the text alone wherever the text covers
// its pixel fully, and the halo reaches beyond the text's ink on every side.
TEST(HaloFlat, TextDrawnOverItsHaloIsUnchanged)
{
    DibCanvas text(400, 120), both(400, 120);
    Label label(text.dc(), L"Halo \u043A\u0430\u0440\u0442\u0430", 32);
    ASSERT_EQ(RW_RESULT_OK, RunewayLayoutDraw(label.layout, text.dc(), 0, 0, RGB(0, 0, 0)));
    ASSERT_EQ(RW_RESULT_OK, RunewayLayoutDrawHalo(label.layout, both.dc(), 0, 0, 3.0, RGB(255, 255, 0)));
    const RECT halo = both.InkBounds();
    ASSERT_EQ(RW_RESULT_OK, RunewayLayoutDraw(label.layout, both.dc(), 0, 0, RGB(0, 0, 0)));
    int black = 0, changed = 0;
    for (int y = 0; y < text.height(); ++y)
        for (int x = 0; x < text.width(); ++x)
            if (text.Pixel(x, y) == RGB(0, 0, 0)) {
                ++black;
                changed += both.Pixel(x, y) != RGB(0, 0, 0);
            }
    EXPECT_GT(black, 300);
    EXPECT_EQ(0, changed);
    const RECT ink = text.InkBounds();
    EXPECT_LE(halo.left, ink.left - 2);
    EXPECT_LE(halo.top, ink.top - 2);
    EXPECT_GE(halo.right, ink.right + 2);
    EXPECT_GE(halo.bottom, ink.bottom + 2);
    EXPECT_GE(halo.left, ink.left - 4);
    EXPECT_LE(halo.right, ink.right + 4);
    // The halo of a text moved is the halo moved.
    DibCanvas moved(400, 120);
    ASSERT_EQ(RW_RESULT_OK, RunewayLayoutDrawHalo(label.layout, moved.dc(), 10, 7, 3.0, RGB(255, 255, 0)));
    const RECT shifted = moved.InkBounds();
    EXPECT_EQ(halo.left + 10, shifted.left);
    EXPECT_EQ(halo.top + 7, shifted.top);
}

TEST(HaloFlat, AnswersItsResultForEveryBadArgument)
{
    DibCanvas canvas(200, 100);
    Label label(canvas.dc(), L"Halo", 20);
    HDC mapped = CreateCompatibleDC(canvas.dc());
    SetMapMode(mapped, MM_LOMETRIC);
    const HDC notADc = reinterpret_cast<HDC>(static_cast<UINT_PTR>(0x12345678));
    const double inf = std::numeric_limits<double>::infinity();
    struct Case {
        const char* name;
        const RW_LAYOUT* layout;
        HDC dc;
        double dx, width;
        INT32 want;
    } cases[] = {
        {"null layout", nullptr, canvas.dc(), 0, 2, RW_RESULT_INVALID_ARG},
        {"null dc", label.layout, nullptr, 0, 2, RW_RESULT_INVALID_ARG},
        {"NaN offset", label.layout, canvas.dc(), NaN, 2, RW_RESULT_NOT_FINITE},
        {"offset beyond 1e100", label.layout, canvas.dc(), 1e101, 2, RW_RESULT_OUT_OF_RANGE},
        {"width 0", label.layout, canvas.dc(), 0, 0, RW_RESULT_INVALID_ARG},
        {"width below 0", label.layout, canvas.dc(), 0, -1, RW_RESULT_INVALID_ARG},
        {"width NaN", label.layout, canvas.dc(), 0, NaN, RW_RESULT_NOT_FINITE},
        {"width infinite", label.layout, canvas.dc(), 0, inf, RW_RESULT_NOT_FINITE},
        {"width beyond the limit", label.layout, canvas.dc(), 0, RW_HALO_MAX_WIDTH * 1.001, RW_RESULT_OUT_OF_RANGE},
        {"no DC", label.layout, notADc, 0, 2, RW_RESULT_DC_MISMATCH},
        {"another mapping", label.layout, mapped, 0, 2, RW_RESULT_DC_MISMATCH},
        {"the widest", label.layout, canvas.dc(), 0, RW_HALO_MAX_WIDTH, RW_RESULT_OK},
    };
    for (const Case& c : cases) {
        canvas.Clear();
        EXPECT_EQ(c.want, RunewayLayoutDrawHalo(c.layout, c.dc, c.dx, 0, c.width, Halo)) << c.name;
        if (c.want != RW_RESULT_OK) {
            EXPECT_EQ(0, canvas.InkBounds().right) << c.name << ": nothing drawn";
        }
    }
    // The widest halo covers the whole canvas, the clip box bounding its work.
    EXPECT_EQ(Halo, canvas.Pixel(0, 0));
    EXPECT_EQ(Halo, canvas.Pixel(199, 99));
    DeleteDC(mapped);
    // CLR_INVALID takes the DC's background colour.
    canvas.Clear();
    SetBkColor(canvas.dc(), RGB(0, 0, 255));
    ASSERT_EQ(RW_RESULT_OK, RunewayLayoutDrawHalo(label.layout, canvas.dc(), 0, 0, 2, CLR_INVALID));
    EXPECT_GT(canvas.CountWhere([](COLORREF c) { return c == RGB(0, 0, 255); }), 100);
}

// On a metafile the halo is vectors: the glyphs' path stroked with a round
// pen and filled, which replayed paints about what the raster halo paints.
// Neither way leaves a GDI object behind.
TEST(HaloFlat, MetafileKeepsAVectorHaloAndNothingLeaks)
{
    const wchar_t* text = L"Halo path";
    DibCanvas raster(400, 120), replayed(400, 120);
    Label label(raster.dc(), text, 36);
    ASSERT_EQ(RW_RESULT_OK, RunewayLayoutDrawHalo(label.layout, raster.dc(), 0, 0, 3.0, Halo));

    // The picture frame is the canvas, in 0.01 mm, so that it plays back
    // pixel for pixel onto the canvas.
    const RECT frame = {0, 0,
                        MulDiv(400, GetDeviceCaps(raster.dc(), HORZSIZE) * 100, GetDeviceCaps(raster.dc(), HORZRES)),
                        MulDiv(120, GetDeviceCaps(raster.dc(), VERTSIZE) * 100, GetDeviceCaps(raster.dc(), VERTRES))};
    HDC recording = CreateEnhMetaFileW(raster.dc(), nullptr, &frame, nullptr);
    ASSERT_NE(nullptr, recording);
    ASSERT_EQ(RW_RESULT_OK, RunewayLayoutDrawHalo(label.layout, recording, 0, 0, 3.0, Halo));
    HENHMETAFILE metafile = CloseEnhMetaFile(recording);
    ASSERT_NE(nullptr, metafile);
    std::vector<DWORD> kinds;
    EnumEnhMetaFile(nullptr, metafile, RecordKind, &kinds, nullptr);
    auto has = [&](DWORD kind) { return std::find(kinds.begin(), kinds.end(), kind) != kinds.end(); };
    EXPECT_TRUE(has(EMR_BEGINPATH));
    EXPECT_TRUE(has(EMR_STROKEANDFILLPATH));
    const RECT target = {0, 0, 400, 120};
    ASSERT_TRUE(PlayEnhMetaFile(replayed.dc(), metafile, &target));
    DeleteEnhMetaFile(metafile);
    int both = 0, onlyRaster = 0, onlyReplayed = 0;
    for (int y = 0; y < raster.height(); ++y)
        for (int x = 0; x < raster.width(); ++x) {
            const bool a = Redness(raster.Pixel(x, y)) >= 128, b = replayed.Pixel(x, y) == Halo;
            both += a && b;
            onlyRaster += a && !b;
            onlyReplayed += b && !a;
        }
    EXPECT_GT(both, 2000);
    EXPECT_LT(onlyRaster + onlyReplayed, both / 5)
        << onlyRaster << " only in the raster halo, " << onlyReplayed << " only in the replayed one";

    HDC again = CreateEnhMetaFileW(raster.dc(), nullptr, nullptr, nullptr);
    const size_t freeBefore = FreeGdiSlots();
    for (int i = 0; i < 200; ++i) {
        EXPECT_EQ(RW_RESULT_OK, RunewayLayoutDrawHalo(label.layout, raster.dc(), i % 9, 0, 1 + i % 5, Halo));
        EXPECT_EQ(RW_RESULT_OK, RunewayLayoutDrawHalo(label.layout, again, i % 9, 0, 1 + i % 5, Halo));
    }
    EXPECT_EQ(freeBefore, FreeGdiSlots());
    DeleteEnhMetaFile(CloseEnhMetaFile(again));
}
