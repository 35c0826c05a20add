// Paths stroked and filled by the library on a DC, and a label's glyph
// outlines drawn by its layout, against the same paths rendered by a real SVG
// renderer from the data RunewayPathToSvg writes.
//   svg_reference write    writes <case>.svg for each case into the current folder
//   svg_reference compare  reads <case>.png (the renderer's, on white) and
//                          compares it with the library's pixels
// A pixel is a fault when the two disagree about it and no pixel within two
// (5x5) agrees: the platform keeps a path in whole device pixels and flattens
// its Beziers until the control points lie within a pixel of the chord, so an
// aliased GDI edge may sit up to two pixels off the renderer's anti-aliased
// one on a curve, and a pixel on a straight edge. The inked areas must agree
// within a margin.
#include "include/rwlib100.h"
#include "support/dib_canvas.h"
#include "support/image_reader.h"

#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

namespace {

// The cases are written in a 200 by 160 box and drawn 4 times larger (the
// SVG's viewBox, the DC's world transform), so a shape a logical unit off
// shows as 4 pixels, beyond what the platform's flattening explains.
constexpr int Scale = 4;
constexpr int Width = 200 * Scale, Height = 160 * Scale;
constexpr int Reach = 2; // pixels an edge may sit off the renderer's (see above)

struct Case {
    const char* name;
    const wchar_t* data;
    INT32 fill; // RW_FILL_ALTERNATE or RW_FILL_WINDING; 0: stroked
    int penWidth;
};

const Case Cases[] = {
    {"cubics-nonzero", L"M20 80 C20 10 100 10 100 80 S180 150 180 80 L180 140 L20 140 Z", RW_FILL_WINDING, 0},
    {"star-evenodd", L"M100 10 L130 140 L20 55 L180 55 L70 140 Z", RW_FILL_ALTERNATE, 0},
    {"star-nonzero", L"M100 10 L130 140 L20 55 L180 55 L70 140 Z", RW_FILL_WINDING, 0},
    {"ellipse-ring-evenodd",
     L"M40 80 A60 40 0 0 1 160 80 A60 40 0 0 1 40 80 Z M70 80 A32 20 30 1 1 130 80 A32 20 30 1 1 70 80 Z",
     RW_FILL_ALTERNATE, 0},
    {"turned-arc-nonzero", L"M30 120 A70 40 -25 0 0 170 60 L170 140 Z", RW_FILL_WINDING, 0},
    {"open-quads-nonzero", L"M20 140 Q60 0 100 80 T180 40", RW_FILL_WINDING, 0},
    {"quads-stroke", L"M20 120 Q60 10 100 80 T180 40", 0, 8},
    {"mixed-stroke", L"M20 20 L180 30 A50 30 10 1 1 60 140 C20 140 40 60 90 90 Z", 0, 6},
    {"two-figures-stroke", L"M30 30 h40 v40 h-40 z m100 0 a25 25 0 1 0 0.5 0", 0, 5},
};

std::string Narrow(const std::wstring& w)
{
    return std::string(w.begin(), w.end());
}

bool PathOf(const Case& c, RW_PATH** path)
{
    INT32 offset = -1;
    const INT32 r = RunewayPathFromSvg(c.data, -1, path, &offset);
    if (r != RW_RESULT_OK)
        std::printf("%s: the data does not parse (%d at %d)\n", c.name, r, offset);
    return r == RW_RESULT_OK;
}

bool Write(const Case& c)
{
    RW_PATH* path = nullptr;
    if (!PathOf(c, &path))
        return false;
    INT32 needed = 0;
    RunewayPathToSvg(path, nullptr, 0, &needed);
    std::wstring data(static_cast<std::size_t>(needed), L'\0');
    const INT32 r = RunewayPathToSvg(path, &data[0], needed, &needed);
    RunewayPathFree(path);
    if (r != RW_RESULT_OK)
        return false;
    data.pop_back();
    std::string paint = c.fill ? std::string("fill=\"black\" fill-rule=\"") +
                                     (c.fill == RW_FILL_ALTERNATE ? "evenodd" : "nonzero") + "\" stroke=\"none\""
                               : "fill=\"none\" stroke=\"black\" stroke-width=\"" + std::to_string(c.penWidth) +
                                     "\" stroke-linecap=\"round\" stroke-linejoin=\"round\"";
    FILE* f = std::fopen((std::string(c.name) + ".svg").c_str(), "wb");
    if (!f)
        return false;
    std::fprintf(f,
                 "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"%d\" height=\"%d\" viewBox=\"0 0 %d %d\">\n"
                 "<path d=\"%s\" %s/>\n</svg>\n",
                 Width, Height, Width / Scale, Height / Scale, Narrow(data).c_str(), paint.c_str());
    return std::fclose(f) == 0;
}

// The library's pixels: black where it painted.
std::vector<bool> Paint(const Case& c)
{
    std::vector<bool> ink;
    RW_PATH* path = nullptr;
    if (!PathOf(c, &path))
        return ink;
    DibCanvas canvas(Width, Height);
    HDC dc = canvas.dc();
    SetGraphicsMode(dc, GM_ADVANCED);
    const XFORM larger = {Scale, 0, 0, Scale, 0, 0};
    SetWorldTransform(dc, &larger);
    LOGBRUSH black = {BS_SOLID, RGB(0, 0, 0), 0};
    HPEN pen = ExtCreatePen(PS_GEOMETRIC | PS_SOLID | PS_ENDCAP_ROUND | PS_JOIN_ROUND, c.penWidth ? c.penWidth : 1,
                            &black, 0, nullptr);
    HGDIOBJ oldPen = SelectObject(dc, pen);
    HGDIOBJ oldBrush = SelectObject(dc, GetStockObject(BLACK_BRUSH));
    const INT32 r = c.fill ? RunewayPathFill(path, dc, 0, 0, c.fill) : RunewayPathStroke(path, dc, 0, 0);
    SelectObject(dc, oldPen);
    SelectObject(dc, oldBrush);
    DeleteObject(pen);
    RunewayPathFree(path);
    if (r != RW_RESULT_OK) {
        std::printf("%s: drawing answered %d\n", c.name, r);
        return ink;
    }
    ink.resize(Width * Height);
    for (int y = 0; y < Height; ++y)
        for (int x = 0; x < Width; ++x)
            ink[y * Width + x] = canvas.Pixel(x, y) == RGB(0, 0, 0);
    return ink;
}

bool Compare(const Case& c)
{
    const std::vector<bool> gdi = Paint(c);
    DecodedImage reference;
    const std::wstring png = std::wstring(c.name, c.name + std::strlen(c.name)) + L".png";
    if (FAILED(ReadImage(png, &reference)) || reference.width != Width || reference.height != Height || gdi.empty()) {
        std::printf("%s: no picture to compare\n", c.name);
        return false;
    }
    // Coverage from the renderer's grey on white.
    std::vector<double> cover(Width * Height);
    for (int i = 0; i < Width * Height; ++i) {
        const uint32_t p = reference.pixels[i];
        const double grey = (((p >> 16) & 0xFF) + ((p >> 8) & 0xFF) + (p & 0xFF)) / 3.0;
        cover[i] = 1.0 - grey / 255.0;
    }
    double referenceArea = 0, gdiArea = 0;
    int differ = 0, faults = 0;
    std::string where; // the first faults, for the report
    for (int y = 0; y < Height; ++y)
        for (int x = 0; x < Width; ++x) {
            const int i = y * Width + x;
            referenceArea += cover[i];
            gdiArea += gdi[i];
            if (gdi[i] == (cover[i] >= 0.5))
                continue;
            ++differ;
            bool agreed = false;
            for (int v = std::max(0, y - Reach); v <= std::min(Height - 1, y + Reach) && !agreed; ++v)
                for (int u = std::max(0, x - Reach); u <= std::min(Width - 1, x + Reach) && !agreed; ++u)
                    agreed = gdi[i] == (cover[v * Width + u] >= 0.5);
            if (!agreed && ++faults <= 4)
                where += " (" + std::to_string(x) + "," + std::to_string(y) + (gdi[i] ? " library" : " renderer") +
                         " " + std::to_string(static_cast<int>(cover[i] * 100)) + "%)";
        }
    const double areaError = std::fabs(gdiArea - referenceArea) / referenceArea;
    const double areaLimit = c.fill ? 0.01 : 0.04; // a stroke's edge is a larger share of its area
    const bool ok = faults == 0 && areaError <= areaLimit && referenceArea > 500 * Scale * Scale;
    std::printf("%-22s %s: renderer's area %.0f px, library's %.0f px (%.1f%%, limit %.0f%%); %d px on an edge "
                "differ, %d further than two pixels%s\n",
                c.name, ok ? "ok  " : "FAIL", referenceArea, gdiArea, 100 * areaError, 100 * areaLimit, differ, faults,
                where.c_str());
    return ok;
}

// A label's glyph outlines (RunewayLayoutOutlines) written as SVG and filled
// by the renderer, against the layout's own drawing of them: both are the
// exact area of each pixel the outlines cover, so they must agree pixel by
// pixel up to the flattening of curves (1/8 pixel here, the renderer's own).
constexpr int LabelWidth = 480, LabelHeight = 200;
const char* const LabelName = "label-outlines";

bool MakeLabel(HDC dc, RW_LAYOUT** layout)
{
    HFONT font =
        CreateFontW(-26, 0, 0, 0, FW_NORMAL, 0, 0, 0, DEFAULT_CHARSET, 0, 0, ANTIALIASED_QUALITY, 0, L"DejaVu Sans");
    HGDIOBJ old = SelectObject(dc, font);
    RW_PATH* path = nullptr;
    INT32 r = RunewayPathFromSvg(L"M20 150 C120 20 260 200 460 60", -1, &path, nullptr);
    if (r == RW_RESULT_OK)
        r = RunewayLayoutCreate(dc, path, L"Gr\u00FC\u00DFe office \u043C\u0438\u0440 \u0633\u0644\u0627\u0645", -1,
                                nullptr, layout);
    RunewayPathFree(path);
    SelectObject(dc, old);
    DeleteObject(font);
    if (r != RW_RESULT_OK)
        std::printf("%s: the layout answered %d\n", LabelName, r);
    return r == RW_RESULT_OK;
}

bool WriteLabel()
{
    DibCanvas canvas(LabelWidth, LabelHeight);
    RW_LAYOUT* layout = nullptr;
    if (!MakeLabel(canvas.dc(), &layout))
        return false;
    RW_PATH* outlines = nullptr;
    INT32 r = RunewayLayoutOutlines(layout, 0, 0, &outlines);
    RunewayLayoutFree(layout);
    INT32 needed = 0;
    std::wstring data;
    if (r == RW_RESULT_OK) {
        RunewayPathToSvg(outlines, nullptr, 0, &needed);
        data.assign(static_cast<std::size_t>(needed), L'\0');
        r = RunewayPathToSvg(outlines, &data[0], needed, &needed);
        data.pop_back();
    }
    RunewayPathFree(outlines);
    if (r != RW_RESULT_OK)
        return false;
    FILE* f = std::fopen((std::string(LabelName) + ".svg").c_str(), "wb");
    if (!f)
        return false;
    std::fprintf(f,
                 "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"%d\" height=\"%d\" viewBox=\"0 0 %d %d\">\n"
                 "<path d=\"%s\" fill=\"black\" fill-rule=\"nonzero\"/>\n</svg>\n",
                 LabelWidth, LabelHeight, LabelWidth, LabelHeight, Narrow(data).c_str());
    return std::fclose(f) == 0;
}

bool CompareLabel()
{
    DibCanvas canvas(LabelWidth, LabelHeight);
    RW_LAYOUT* layout = nullptr;
    if (!MakeLabel(canvas.dc(), &layout))
        return false;
    const INT32 r = RunewayLayoutDraw(layout, canvas.dc(), 0, 0, RGB(0, 0, 0));
    RunewayLayoutFree(layout);
    DecodedImage reference;
    if (r != RW_RESULT_OK || FAILED(ReadImage(L"label-outlines.png", &reference)) || reference.width != LabelWidth ||
        reference.height != LabelHeight) {
        std::printf("%s: no picture to compare\n", LabelName);
        return false;
    }
    auto cover = [](uint32_t p) { return 1.0 - (((p >> 16) & 0xFF) + ((p >> 8) & 0xFF) + (p & 0xFF)) / (3.0 * 255.0); };
    double both = 0, either = 0, worst = 0;
    int apart = 0; // pixels whose coverage differs by more than a fifth
    for (int y = 0; y < LabelHeight; ++y)
        for (int x = 0; x < LabelWidth; ++x) {
            const COLORREF c = canvas.Pixel(x, y);
            const double mine = cover((GetRValue(c) << 16) | (GetGValue(c) << 8) | GetBValue(c));
            const double theirs = cover(reference.pixels[y * LabelWidth + x]);
            both += std::min(mine, theirs);
            either += std::max(mine, theirs);
            worst = std::max(worst, std::fabs(mine - theirs));
            apart += std::fabs(mine - theirs) > 0.2;
        }
    const double overlap = either > 0 ? both / either : 0;
    const bool ok = either > 1000 && overlap >= 0.97 && apart == 0;
    std::printf("%-22s %s: ink %.0f px, shared by both %.1f%% (limit 97%%); largest coverage difference %.2f, %d px "
                "apart by more than 0.2\n",
                LabelName, ok ? "ok  " : "FAIL", either, 100 * overlap, worst, apart);
    return ok;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 2 || (std::strcmp(argv[1], "write") != 0 && std::strcmp(argv[1], "compare") != 0)) {
        std::printf("usage: svg_reference write|compare\n");
        return 2;
    }
    const bool write = std::strcmp(argv[1], "write") == 0;
    if (!write && FAILED(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED)))
        return 1;
    bool ok = true;
    for (const Case& c : Cases)
        ok = (write ? Write(c) : Compare(c)) && ok;
    ok = (write ? WriteLabel() : CompareLabel()) && ok;
    if (!write)
        CoUninitialize();
    return ok ? 0 : 1;
}
