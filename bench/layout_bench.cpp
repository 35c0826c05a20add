// A 100-character text on a circle: a layout drawn once before and drawn
// again (from its glyph outlines on this raster DC) against RunewayByCircle
// and RunewayByCircleW drawing the same text, in turns within each
// repetition; then the first draw of a fresh layout from outlines and
// through GDI's turned fonts, making one (plainly, with every readability
// option, with each alone), a fresh layout whose outlines are already
// cached, a 4000 px glyph, and the bytes a layout holds per cluster.
#include "bench/layout_bench.h"

#include "bench/canvas.h"
#include "bench/timing.h"
#include "geometry/path.h"
#include "geometry/path_measure.h"
#include "include/rwlib100.h"
#include "layout/layout.h"
#include "geometry/pi.h"

#include <cmath>
#include <cstdio>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr int Width = 1024;
constexpr int Height = 768;
constexpr int FontPixels = 20;
const char* const Face = "Arial";
constexpr int CentreX = 512, CentreY = 400;
constexpr double Radius = 260.0;
constexpr double StartAngle = 2.35; // radians, upper left
constexpr int Interspace = 2;

std::string HundredCharacters()
{
    std::string text;
    while (text.size() < 100)
        text += "The quick brown fox jumps over the lazy dog. ";
    text.resize(100);
    return text;
}

// The circle of the flat calls as a path, clockwise on the screen from the
// same start angle (counter-clockwise on the screen, as the flat calls take it).
sPath Circle(double startAngle = StartAngle)
{
    const double c = std::cos(startAngle), s = std::sin(startAngle);
    const double x0 = CentreX + Radius * c, y0 = CentreY - Radius * s;
    const double x1 = CentreX - Radius * c, y1 = CentreY + Radius * s;
    sPath path;
    path.MoveTo(x0, y0);
    path.ArcTo(Radius, Radius, 0, false, true, x1, y1);
    path.ArcTo(Radius, Radius, 0, false, true, x0, y0);
    path.Close();
    return path;
}

// The same circle as four cubic Beziers: a path whose offset is sampled
// rather than known from its segments, as a circle's arcs are.
sPath BezierCircle()
{
    constexpr double K = 0.5522847498307936; // a quarter circle's handle, in radii
    auto at = [](double a) { return sPathPoint{CentreX + Radius * std::cos(a), CentreY - Radius * std::sin(a)}; };
    sPath path;
    const sPathPoint first = at(StartAngle);
    path.MoveTo(first.x, first.y);
    for (int q = 0; q < 4; ++q) {
        const double a0 = StartAngle - q * Pi / 2, a1 = a0 - Pi / 2;
        const sPathPoint p0 = at(a0), p1 = at(a1);
        path.CubicTo(p0.x + K * Radius * std::sin(a0), p0.y + K * Radius * std::cos(a0),
                     p1.x - K * Radius * std::sin(a1), p1.y - K * Radius * std::cos(a1), p1.x, p1.y);
    }
    path.Close();
    return path;
}

struct Timed {
    const char* name;
    std::function<void()> draw;
    int batch = 1;
    std::vector<double> seconds; // per call, one per repetition
};

// Each variant calibrated on its own, then all timed in a rotating order
// within every repetition.
void TimeInTurns(std::vector<Timed>& all, int reps, double batchSeconds)
{
    for (Timed& t : all) {
        t.draw(); // warm the font caches
        t.batch = CalibrateBatch(batchSeconds, t.draw);
    }
    for (int r = 0; r < reps; ++r)
        for (size_t k = 0; k < all.size(); ++k) {
            Timed& t = all[(k + static_cast<size_t>(r)) % all.size()];
            t.seconds.push_back(TimeBatch(t.batch, t.draw) / t.batch);
        }
}

double PairedRatio(const Timed& a, const Timed& b)
{
    std::vector<double> r;
    for (size_t i = 0; i < a.seconds.size() && i < b.seconds.size(); ++i)
        r.push_back(a.seconds[i] / b.seconds[i]);
    return Median(r);
}

void DrawBigGlyph(BenchCanvas& canvas);

} // namespace

void RunBigGlyphBench()
{
    BenchCanvas canvas(Width, Height, Face, FontPixels);
    if (canvas.Ok())
        DrawBigGlyph(canvas);
}

void RunLayoutBench(int reps, double batchSeconds)
{
    BenchCanvas canvas(Width, Height, Face, FontPixels);
    if (!canvas.Ok()) {
        std::printf("cannot make the drawing surface\n");
        return;
    }
    HDC dc = canvas.dc();
    const std::string text = HundredCharacters();
    const std::wstring wide(text.begin(), text.end());
    const INT32 len = static_cast<INT32>(text.size());

    sPathMeasure circle;
    if (!circle.Measure(Circle())) {
        std::printf("cannot measure the circle\n");
        return;
    }
    sLayoutOptions options;
    options.line = eLayoutLine::Centre; // cells centred on the path, as the flat calls' charAlign 1
    options.letterSpacing = Interspace;
    std::unique_ptr<sLayout> layout;
    if (sLayout::Create(dc, circle, wide.c_str(), len, options, &layout) != eLayoutResult::Ok) {
        std::printf("cannot make the layout\n");
        return;
    }
    const double clusters = static_cast<double>(layout->ClusterCount());
    const double bytesBefore = static_cast<double>(layout->Bytes()) / clusters;
    canvas.Clear();
    const bool drawn = layout->Draw(dc, 0, 0, CLR_INVALID) == eLayoutResult::Ok && canvas.HasInk();
    const double bytesAfter = static_cast<double>(layout->Bytes()) / clusters;

    std::printf("\nPaths and layouts: \"%.20s...\" (%d characters, %.0f clusters), %s %d px, turned along a circle"
                " of radius %.0f,\non a memory DC over a %dx%d 32-bpp DIB section; microseconds per drawing, the median"
                " of %d repetitions,\nthe variants in turns (ratios: the median over the repetitions of the two"
                " variants' times in the same one):\n\n",
                text.c_str(), len, clusters, Face, FontPixels, Radius, Width, Height, reps);
    if (!drawn) {
        std::printf("the layout drew nothing: no figures\n");
        return;
    }

    std::vector<Timed> t;
    t.push_back(Timed{"layout redrawn (drawn once before)", [&] { layout->Draw(dc, 0, 0, CLR_INVALID); }, 1, {}});
    t.push_back(Timed{"RunewayByCircle (ANSI)",
                      [&] {
                          RunewayByCircle(dc, CentreX, CentreY, Radius, StartAngle, 1, Interspace, 0, 1, 1, nullptr,
                                          text.c_str(), len);
                      },
                      1,
                      {}});
    t.push_back(Timed{"RunewayByCircleW",
                      [&] {
                          RunewayByCircleW(dc, CentreX, CentreY, Radius, StartAngle, 1, Interspace, 0, 1, 1, nullptr,
                                           wide.c_str(), len);
                      },
                      1,
                      {}});
    // Started 0.7 degrees further round each time (through 600 circles),
    // every cluster has an angle GDI has not turned a font to lately; the
    // outlines do not depend on the angle.
    std::vector<sPathMeasure> turned(600);
    for (std::size_t k = 0; k < turned.size(); ++k)
        turned[k].Measure(Circle(StartAngle + 0.0123 * static_cast<double>(k)));
    std::size_t nextTurned = 0;
    t.push_back(Timed{"layout made and drawn the first time",
                      [&] {
                          std::unique_ptr<sLayout> fresh;
                          const sPathMeasure& path = turned[nextTurned++ % turned.size()];
                          if (sLayout::Create(dc, path, wide.c_str(), len, options, &fresh) == eLayoutResult::Ok)
                              fresh->Draw(dc, 0, 0, CLR_INVALID);
                      },
                      1,
                      {}});
    // Today's other way: each cluster through GDI with a font turned to its
    // angle (what every first draw did before outlines).
    t.push_back(Timed{"layout made and drawn first through GDI (turned fonts)",
                      [&] {
                          std::unique_ptr<sLayout> fresh;
                          const sPathMeasure& path = turned[nextTurned++ % turned.size()];
                          if (sLayout::Create(dc, path, wide.c_str(), len, options, &fresh) == eLayoutResult::Ok)
                              fresh->DrawThroughGdi(dc, 0, 0, CLR_INVALID);
                      },
                      1,
                      {}});
    t.push_back(Timed{"layout made (shaped and placed), not drawn",
                      [&] {
                          std::unique_ptr<sLayout> fresh;
                          sLayout::Create(dc, circle, wide.c_str(), len, options, &fresh);
                      },
                      1,
                      {}});
    // Every readability option that has a switch, on (a circle is closed:
    // the text wraps round it in both variants).
    sLayoutOptions every = options;
    every.keepUpright = eKeepUpright::Upright;
    every.offset = 10.0;
    every.overflow = eOverflow::Extend;
    every.fit = eFit::Spacing;
    every.bendLimitDeg = 45.0; // kept by the circle: measured, never searched
    {
        std::unique_ptr<sLayout> probe;
        if (sLayout::Create(dc, circle, wide.c_str(), len, every, &probe) != eLayoutResult::Ok) {
            std::printf("every layout option on: not laid out\n");
            return;
        }
    }
    t.push_back(Timed{"the same, every layout option on",
                      [&] {
                          std::unique_ptr<sLayout> fresh;
                          sLayout::Create(dc, circle, wide.c_str(), len, every, &fresh);
                      },
                      1,
                      {}});
    // Each option alone, to show where the cost of them all goes.
    const struct {
        const char* name;
        void (*set)(sLayoutOptions&);
    } alone[] = {
        {"  keep upright alone", [](sLayoutOptions& o) { o.keepUpright = eKeepUpright::Upright; }},
        {"  offset 10 alone", [](sLayoutOptions& o) { o.offset = 10.0; }},
        {"  overflow extend alone", [](sLayoutOptions& o) { o.overflow = eOverflow::Extend; }},
        {"  fit spacing to the circle alone", [](sLayoutOptions& o) { o.fit = eFit::Spacing; }},
        {"  bend limit 45 degrees alone", [](sLayoutOptions& o) { o.bendLimitDeg = 45.0; }},
    };
    std::vector<sLayoutOptions> single;
    for (const auto& a : alone) {
        single.push_back(options);
        a.set(single.back());
    }
    for (std::size_t i = 0; i < single.size(); ++i)
        t.push_back(Timed{alone[i].name,
                          [&, i] {
                              std::unique_ptr<sLayout> fresh;
                              sLayout::Create(dc, circle, wide.c_str(), len, single[i], &fresh);
                          },
                          1,
                          {}});
    const std::size_t sharedRow = t.size();
    t.push_back(Timed{"made and drawn, its outlines already cached",
                      [&] {
                          std::unique_ptr<sLayout> fresh;
                          if (sLayout::Create(dc, circle, wide.c_str(), len, options, &fresh) == eLayoutResult::Ok)
                              fresh->Draw(dc, 0, 0, CLR_INVALID);
                      },
                      1,
                      {}});
    // The options on a path whose offset must be sampled.
    sPathMeasure bezier;
    if (!bezier.Measure(BezierCircle())) {
        std::printf("cannot measure the circle of Beziers\n");
        return;
    }
    const std::size_t bezierRow = t.size();
    t.push_back(Timed{"layout made on the circle of Beziers",
                      [&] {
                          std::unique_ptr<sLayout> fresh;
                          sLayout::Create(dc, bezier, wide.c_str(), len, options, &fresh);
                      },
                      1,
                      {}});
    t.push_back(Timed{"the same, every layout option on",
                      [&] {
                          std::unique_ptr<sLayout> fresh;
                          sLayout::Create(dc, bezier, wide.c_str(), len, every, &fresh);
                      },
                      1,
                      {}});
    // The halo, under the text on maps: its cost beside the text's own.
    const std::size_t haloRow = t.size();
    t.push_back(
        Timed{"halo 2 wide drawn (the text not)", [&] { layout->DrawHalo(dc, 0, 0, 2.0, RGB(255, 255, 255)); }, 1, {}});
    t.push_back(
        Timed{"halo 6 wide drawn (the text not)", [&] { layout->DrawHalo(dc, 0, 0, 6.0, RGB(255, 255, 255)); }, 1, {}});
    TimeInTurns(t, reps, batchSeconds);
    canvas.Clear();

    std::printf("  %-52s %10s %6s %12s\n", "", "us", "+-%", "us/cluster");
    for (const Timed& x : t)
        std::printf("  %-52s %10.1f %6.1f %12.2f\n", x.name, Median(x.seconds) * 1e6, SpreadPercent(x.seconds),
                    Median(x.seconds) * 1e6 / clusters);
    const double ansi = PairedRatio(t[1], t[0]);
    std::printf("\n  %-52s %10.1f   target >= 5   %s\n", "RunewayByCircle / layout redrawn", ansi,
                ansi >= 5.0 ? "met" : "MISSED");
    std::printf("  %-52s %10.1f\n", "RunewayByCircleW / layout redrawn", PairedRatio(t[2], t[0]));
    std::printf("  %-52s %10.2f\n", "first draw / RunewayByCircleW", PairedRatio(t[3], t[2]));
    const double firstGain = PairedRatio(t[4], t[3]);
    std::printf("  %-52s %10.1f   target >= 20   %s\n", "first draw through GDI / first draw from outlines", firstGain,
                firstGain >= 20.0 ? "met" : "MISSED");
    const double optionsCost = PairedRatio(t[6], t[5]);
    std::printf("  %-52s %10.3f   target <= 1.10   %s\n", "every option on / plain layout made", optionsCost,
                optionsCost <= 1.10 ? "met" : "MISSED");
    for (std::size_t i = 7; i < sharedRow; ++i)
        std::printf("  %-52s %10.3f\n", (std::string(t[i].name + 2) + " / plain layout made").c_str(),
                    PairedRatio(t[i], t[5]));
    std::printf("  %-52s %10.3f\n", "every option on / plain, on Beziers", PairedRatio(t[bezierRow + 1], t[bezierRow]));
    std::printf("  %-52s %10.2f\n", "halo 2 wide / layout redrawn", PairedRatio(t[haloRow], t[0]));
    std::printf("  %-52s %10.2f\n", "halo 6 wide / layout redrawn", PairedRatio(t[haloRow + 1], t[0]));
    std::printf("\n  memory: %.0f bytes per cluster before the first draw, %.0f after (its outlines, shared)\n",
                bytesBefore, bytesAfter);

    DrawBigGlyph(canvas);
}

namespace {

// One glyph 4000 px high, turned by 20 degrees, most of it on the surface:
// each way drawn once, the first time its font and angle are used.
void DrawBigGlyph(BenchCanvas& canvas)
{
    HDC dc = canvas.dc();
    std::printf("\n  a \"W\" 4000 px high turned by 20 degrees, drawn the first time:\n");
    LOGFONTW big = {};
    big.lfHeight = -4000;
    lstrcpynW(big.lfFaceName, L"DejaVu Sans", LF_FACESIZE);
    HFONT bigFont = CreateFontIndirectW(&big);
    HGDIOBJ previous = SelectObject(dc, bigFont);
    for (const bool gdi : {false, true}) {
        sPath line;
        const double a = 20.0 * Pi / 180.0;
        line.MoveTo(-1200, 2600);
        sPathMeasure measure;
        std::unique_ptr<sLayout> glyph;
        // A slightly other angle each way, so that neither finds the other's work.
        line.LineTo(-1200 + 6000 * std::cos(a), 2600 - 6000 * std::sin(a + (gdi ? 0.01 : 0.0)));
        if (!measure.Measure(line) ||
            sLayout::Create(dc, measure, L"W", 1, sLayoutOptions(), &glyph) != eLayoutResult::Ok) {
            std::printf("  not laid out\n");
            continue;
        }
        canvas.Clear();
        const double seconds = TimeBatch(1, [&] {
            if (gdi)
                glyph->DrawThroughGdi(dc, 0, 0, CLR_INVALID);
            else
                glyph->Draw(dc, 0, 0, CLR_INVALID);
        });
        std::printf("  %-52s %10.1f ms%s\n", gdi ? "through GDI (turned font)" : "from outlines", seconds * 1e3,
                    canvas.HasInk() ? "" : "  (no ink!)");
    }
    SelectObject(dc, previous);
    DeleteObject(bigFont);
    canvas.Clear();
}

} // namespace
