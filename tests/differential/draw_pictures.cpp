// Draws random pictures through rwlib100.dll and prints one line per picture,
// so that two builds of the library can be compared picture by picture:
//
//   draw_pictures <seed> <count> [--plant <index>]
//
//   <index> result=<r> reports=<n> pixels=<hash> ink=<count>@<box> region=<box>|none|- | <font> <path> <settings>
//
// Every parameter is drawn from integers (angles and radii are integer ticks
// divided once), so both builds draw from bit-identical input. --plant sets
// one pixel of one picture after drawing: a known difference for the
// comparison to catch.
#include "include/rwlib100.h"
#include "support/dib_canvas.h"
#include "support/splitmix64.h"

#include <cinttypes>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

namespace {

constexpr int Width = 240;
constexpr int Height = 180;

int Reports = 0;
void __cdecl CountingHandler(const char*, ...)
{
    ++Reports; // returning lets drawing go on, as a host's handler may
}

// FNV-1a over the colour of every pixel, the count of non-white pixels and their box.
std::string Summary(const DibCanvas& picture)
{
    uint64_t hash = 0xCBF29CE484222325ull;
    for (int y = 0; y < Height; ++y)
        for (int x = 0; x < Width; ++x) {
            const COLORREF c = picture.Pixel(x, y);
            for (const BYTE channel : {GetRValue(c), GetGValue(c), GetBValue(c)})
                hash = (hash ^ channel) * 0x100000001B3ull;
        }
    const RECT box = picture.InkBounds();
    const int ink = picture.CountWhere([](COLORREF c) { return c != RGB(255, 255, 255); });
    char text[128];
    std::snprintf(text, sizeof text, "pixels=%016" PRIx64 " ink=%d@%ld,%ld,%ld,%ld", hash, ink, box.left, box.top,
                  box.right, box.bottom);
    return text;
}

// Stock font (the memory DC's bitmap face) or one of the outline faces the test prefix maps.
const char* const Faces[] = {nullptr, "Liberation Sans", "Liberation Serif", "Liberation Mono", "Arial"};

struct Drawn {
    INT32 result = 0;
    std::string parameters;
};

std::string RandomText(SplitMix64& random)
{
    std::string text;
    const int length = random.Between(1, 24);
    for (int i = 0; i < length; ++i)
        text += static_cast<char>(random.Between(32, 126));
    return text;
}

// Angles in thousandths of a radian: integer ticks, divided once.
double Angle(SplitMix64& random)
{
    return random.Between(-7000, 7000) / 1000.0;
}

Drawn DrawOne(SplitMix64& random, HDC dc, HRGN* region)
{
    const int kind = random.Between(0, 2);
    const int textAlign = random.Between(TXT_AL_LEFT, TXT_AL_RIGHT);
    const int charAlign = random.Between(CH_AL_TOP, CH_AL_BOTTOM);
    const int orientation = random.Between(CO_DIR_VERT, CO_DIR_ORT);
    const int interspace = random.Between(-2, 8);
    const std::string text = RandomText(random);
    char head[160];
    std::snprintf(head, sizeof head, "textAlign=%d charAlign=%d orientation=%d interspace=%d text=\"%s\"", textAlign,
                  charAlign, orientation, interspace, text.c_str());
    char shape[512];
    Drawn drawn;
    if (kind == 0) {
        const int x = random.Between(0, Width), y = random.Between(0, Height);
        const double angle = Angle(random);
        drawn.result =
            RunewayByLine(dc, x, y, angle, interspace, textAlign, charAlign, orientation, region, text.c_str(), -1);
        std::snprintf(shape, sizeof shape, "line X=%d Y=%d dirAngle=%.17g", x, y, angle);
    } else if (kind == 1) {
        const int x = random.Between(40, Width - 40), y = random.Between(40, Height - 40);
        const double radius = random.Between(500, 12000) / 100.0;
        const double start = Angle(random);
        const int direct = random.Between(0, 1);
        drawn.result = RunewayByCircle(dc, x, y, radius, start, direct, interspace, textAlign, charAlign, orientation,
                                       region, text.c_str(), -1);
        std::snprintf(shape, sizeof shape, "circle center=%d,%d radius=%.17g startAngle=%.17g direct=%d", x, y, radius,
                      start, direct);
    } else {
        RW_KNOT knots[8];
        const int count = random.Between(2, 8);
        std::string list;
        for (int i = 0; i < count; ++i) {
            knots[i] = RW_KNOT{random.Between(0, Width), random.Between(0, Height)};
            list += (i ? " " : "") + std::to_string(knots[i].x) + "," + std::to_string(knots[i].y);
        }
        const int order = random.Between(0, 1) ? 3 : 1;
        const int indexBP = random.Between(0, count - 1);
        drawn.result = RunewayByCurve(dc, count, knots, indexBP, order, interspace, textAlign, charAlign, orientation,
                                      region, text.c_str(), -1);
        std::snprintf(shape, sizeof shape, "curve polyOrder=%d indexBP=%d knots=%s", order, indexBP, list.c_str());
    }
    drawn.parameters = std::string(shape) + " " + head;
    return drawn;
}

std::string RegionText(bool asked, INT32 result, HRGN region)
{
    if (!asked || result != RW_RESULT_DRAWN)
        return "-";
    RECT box = {};
    const int type = GetRgnBox(region, &box);
    DeleteObject(region);
    if (type == NULLREGION)
        return "none";
    char text[64];
    std::snprintf(text, sizeof text, "%ld,%ld,%ld,%ld", box.left, box.top, box.right, box.bottom);
    return text;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 3 && !(argc == 5 && std::strcmp(argv[3], "--plant") == 0)) {
        std::fprintf(stderr, "usage: draw_pictures <seed> <count> [--plant <index>]\n");
        return 2;
    }
    const uint64_t seed = std::strtoull(argv[1], nullptr, 10);
    const int count = std::atoi(argv[2]);
    const int planted = argc == 5 ? std::atoi(argv[4]) : -1;
    SetErrorHandler(CountingHandler);
    SplitMix64 random(seed);
    for (int index = 0; index < count; ++index) {
        DibCanvas picture(Width, Height);
        const char* face = Faces[random.Between(0, 4)];
        const int height = random.Between(8, 36);
        const bool askRegion = random.Between(0, 1) != 0;
        std::optional<ScopedFont> font;
        if (face)
            font.emplace(picture.dc(), face, height);
        Reports = 0;
        HRGN region = nullptr;
        const Drawn drawn = DrawOne(random, picture.dc(), askRegion ? &region : nullptr);
        if (index == planted)
            SetPixel(picture.dc(), Width / 2, Height / 2, RGB(1, 2, 3));
        const std::string regionText = RegionText(askRegion, drawn.result, region);
        font.reset();
        std::printf("%d result=%d reports=%d %s region=%s | font=%s/%d %s\n", index, drawn.result, Reports,
                    Summary(picture).c_str(), regionText.c_str(), face ? face : "stock", height,
                    drawn.parameters.c_str());
    }
    return 0;
}
