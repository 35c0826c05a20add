// The Unicode calls against the naive loop (a turned font per character,
// TextOutW, at the places the ANSI call computes) and against the ANSI calls
// on the same text, with their targets; then shaping alone, per cluster, for
// three scripts at three lengths.
#include "bench/unicode_bench.h"

#include "bench/canvas.h"
#include "bench/draw_cases.h"
#include "bench/timing.h"
#include "include/rwlib100.h"
#include "shaping/shaped_text.h"

#include <cstdio>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

namespace {

constexpr int Width = 1024;
constexpr int Height = 768;
constexpr int FontPixels = 20;
// The canvas takes its font by this narrow name, while ShapingCost spells the same family as a
// wide literal for its LOGFONTW. Change both together, or the two sections measure different
// fonts.
const char* const Face = "DejaVu Sans";
const char* const Latin = "The quick brown fox jumps over the lazy dog";

// Each char becomes one wchar_t with no code page conversion, which is right for ASCII text such
// as Latin and keeps the character count equal on both sides of the comparison.
std::wstring Widen(const std::string& text)
{
    return std::wstring(text.begin(), text.end());
}

// The naive loop with wide text: per character a font turned to its angle,
// selected, TextOutW, deselected, deleted.
void NaiveDrawW(HDC dc, const StringPlan& plan)
{
    LOGFONTW base;
    // The base is the font already selected in dc, so the loop draws in the same face and height
    // as the calls it is compared with; only the angle changes per character.
    GetObjectW(GetCurrentObject(dc, OBJ_FONT), sizeof base, &base);
    // TA_NOUPDATECP makes TextOutW use the coordinates it is given instead of the current
    // position, so each character lands at its planned place whatever was drawn before.
    SetTextAlign(dc, TA_LEFT | TA_TOP | TA_NOUPDATECP);
    SetBkMode(dc, TRANSPARENT);
    for (const CharPlace& ch : plan.chars) {
        LOGFONTW lf = base;
        // Both fields are in tenths of a degree and are set alike, because GDI's compatible
        // graphics mode wants escapement and orientation equal.
        lf.lfEscapement = lf.lfOrientation = ch.tenths;
        HFONT font = CreateFontIndirectW(&lf);
        HGDIOBJ prior = SelectObject(dc, font);
        // Going through unsigned char keeps a byte of 0x80 or above from being sign-extended into
        // an unrelated wide character.
        const wchar_t c = static_cast<unsigned char>(ch.c);
        TextOutW(dc, ch.x, ch.y, &c, 1);
        // The prior font goes back first because a font must not be deleted while it is selected
        // into a device context; without the deletion each call would leave one font handle per
        // character behind.
        SelectObject(dc, prior);
        DeleteObject(font);
    }
}

// Any kind other than Line takes the circle call. Whether a region is made depends on the pointer
// alone: null asks for none, and c.wantRegion is not read here.
INT32 FlatDrawW(HDC dc, const DrawCase& c, const std::wstring& text, HRGN* region)
{
    const INT32 len = static_cast<INT32>(text.size());
    if (c.kind == TraceKind::Line)
        return RunewayByLineW(dc, c.x, c.y, c.dirAngle, c.interspace, c.textAlign, c.charAlign, c.orientation, region,
                              text.c_str(), len);
    return RunewayByCircleW(dc, c.cx, c.cy, c.radius, c.startAngle, c.direct ? 1 : 0, c.interspace, c.textAlign,
                            c.charAlign, c.orientation, region, text.c_str(), len);
}

// Paired: a's time over b's in each repetition, then the median.
struct Timed {
    // Entry r of seconds is the time per call in repetition r. PairedRatio relies on this, so
    // variants to be compared must go through the same TimeTogether run.
    std::function<void()> draw;
    std::vector<double> seconds;
};

// Dividing within a repetition cancels a slowdown that hits both variants. With a = {10, 30} and b
// = {20, 60} both ratios are 0.5, although the second repetition ran three times slower. b needs
// at least as many entries as a.
double PairedRatio(const Timed& a, const Timed& b)
{
    std::vector<double> r;
    for (size_t i = 0; i < a.seconds.size(); ++i)
        r.push_back(a.seconds[i] / b.seconds[i]);
    return Median(r);
}

// Times are appended, not replaced, so each Timed should arrive with seconds empty; all must hold
// at least one entry, since the first sets the batch size.
void TimeTogether(std::vector<Timed>& all, int reps, double batchSeconds)
{
    for (Timed& t : all)
        t.draw(); // warm every font cache
    // One batch size serves every variant. For 0.01 s and a first draw of 100 us it grows from 1
    // to 16 to about 120 calls; a variant ten times slower then takes about 0.12 s per repetition.
    const int batch = CalibrateBatch(batchSeconds, all[0].draw);
    for (int r = 0; r < reps; ++r)
        for (size_t k = 0; k < all.size(); ++k) {
            // The starting variant moves on by one each repetition, so none always runs first or
            // always follows the same pause. With six variants, repetition 1 runs 1, 2, 3, 4, 5,
            // 0.
            Timed& t = all[(k + r) % all.size()];
            t.seconds.push_back(TimeBatch(batch, t.draw) / batch);
        }
}

// The unrounded ratio is compared and equality counts as met, so 0.2004 against 0.2 prints as
// 0.200 and still reads MISSED.
void Verdict(const char* what, double ratio, double target)
{
    std::printf("  %-46s %8.3f   target <= %.1f   %s\n", what, ratio, target, ratio <= target ? "met" : "MISSED");
}

void DrawingRatios(int reps, double batchSeconds)
{
    BenchCanvas canvas(Width, Height, Face, FontPixels);
    HDC dc = canvas.dc();
    DrawCase line;
    line.kind = TraceKind::Line;
    line.x = 40;
    line.y = 560;
    line.dirAngle = 0.35;
    line.orientation = 1;
    DrawCase circle;
    circle.kind = TraceKind::Circle;
    circle.cx = 512;
    circle.cy = 400;
    circle.radius = 260.0;
    circle.startAngle = 2.35;
    circle.orientation = 1;

    const std::string text = Latin;
    const std::wstring wide = Widen(text);
    std::printf("\nUnicode calls on \"%s\" (%d characters), %s %d px, ORT; time ratios, each the median\n"
                "over the repetitions of the two variants' times in the same repetition:\n\n",
                Latin, static_cast<int>(text.size()), Face, FontPixels);
    for (const DrawCase* c : {&line, &circle}) {
        // Planned once, outside the timed draws, so the naive loop is charged for its fonts and
        // output but not for working out the places.
        const StringPlan plan = PlanString(dc, *c, text);
        HRGN scratch = nullptr;
        // The draws capture this iteration's locals by reference, so they may run only before the
        // iteration ends. The indexes used in the printouts below follow the order of filling.
        std::vector<Timed> t(5);
        t[0].draw = [&] { FlatDrawW(dc, *c, wide, nullptr); };
        t[1].draw = [&] { NaiveDrawW(dc, plan); };
        t[2].draw = [&] {
            FlatDrawW(dc, *c, wide, &scratch);
            // Every call yields a new region that the caller owns. Deleting it inside the draw
            // stops handles piling up over the batches, and its small cost is part of both region
            // timings.
            DeleteObject(scratch);
        };
        DrawCase withRegion = *c;
        withRegion.wantRegion = true;
        t[3].draw = [&] {
            FlatDraw(dc, withRegion, text, &scratch);
            DeleteObject(scratch);
        };
        DrawCase ansi = *c;
        t[4].draw = [&] { FlatDraw(dc, ansi, text, nullptr); };
        // Nothing kept: each call another text (its last three letters
        // counting through 26^3, more than the shaped texts kept) at another
        // angle (no cluster's coverage kept).
        std::wstring fresh = wide;
        DrawCase turned = *c;
        // The counter lives outside the draw, so it runs on through warming, calibration and all
        // batches instead of starting over with each.
        unsigned turn = 0;
        t.push_back(Timed{[&] {
                              ++turn;
                              for (std::size_t k = 0; k < 3; ++k)
                                  fresh[fresh.size() - 1 - k] = static_cast<wchar_t>(L'a' + (turn >> (5 * k)) % 26);
                              // The offset is taken from the case's own angle each time, not
                              // accumulated, so it stays below 0.01 and the drawing hardly moves.
                              // Both angles are set because FlatDrawW reads just the one for its
                              // kind.
                              turned.dirAngle = c->dirAngle + 1e-7 * (turn % 100000);
                              turned.startAngle = c->startAngle + 1e-7 * (turn % 100000);
                              FlatDrawW(dc, turned, fresh, nullptr);
                          },
                          {}});
        TimeTogether(t, reps, batchSeconds);
        const bool isLine = c->kind == TraceKind::Line;
        std::printf("%s: W %.1f us, naive %.1f us, W with region %.1f us, ANSI with region %.1f us, ANSI %.1f us,"
                    " W with nothing kept %.1f us\n",
                    isLine ? "line" : "circle", Median(t[0].seconds) * 1e6, Median(t[1].seconds) * 1e6,
                    Median(t[2].seconds) * 1e6, Median(t[3].seconds) * 1e6, Median(t[4].seconds) * 1e6,
                    Median(t[5].seconds) * 1e6);
        // Drawn from outlines, the W calls make no turned font: the circle
        // should cost a fraction of the naive loop's per-angle fonts.
        const double goal = isLine ? 0.5 : 0.2;
        Verdict(isLine ? "W line, no region / naive loop" : "W circle, no region / naive loop", PairedRatio(t[0], t[1]),
                goal);
        Verdict(isLine ? "W line with region / naive loop" : "W circle with region / naive loop",
                PairedRatio(t[2], t[1]), goal);
        std::printf("  %-46s %8.3f\n",
                    isLine ? "W line with region / ANSI with region" : "W circle with region / ANSI with region",
                    PairedRatio(t[2], t[3]));
        std::printf("  %-46s %8.3f\n", "ANSI, no region / naive loop", PairedRatio(t[4], t[1]));
        std::printf("  %-46s %8.3f\n", "W, nothing kept (new text and angle) / naive", PairedRatio(t[5], t[1]));
        if (!isLine) {
            // Where the circle's time goes: shaping, and the rest (placing,
            // the outlines rasterised and blended).
            LOGFONTW font;
            GetObjectW(GetCurrentObject(dc, OBJ_FONT), sizeof font, &font);
            sShapedText shaped;
            std::vector<Timed> s(1);
            s[0].draw = [&] { ShapeText(dc, font, wide.c_str(), static_cast<int32_t>(wide.size()), &shaped); };
            TimeTogether(s, reps, batchSeconds);
            const double w = Median(t[0].seconds);
            std::printf("  where W's %.0f us go: shaping %.1f us (%.1f%%), the rest placing and drawing: %.1f us"
                        " per cluster\n",
                        w * 1e6, Median(s[0].seconds) * 1e6, 100.0 * Median(s[0].seconds) / w,
                        (w - Median(s[0].seconds)) * 1e6 / static_cast<double>(shaped.Clusters.size()));
        }
        canvas.Clear();
    }
}

// Shaping alone (itemize, fallback check, shape, place, kerning, clusters),
// per cluster, on strings of about n characters made by repeating a word.
void ShapingCost(int reps, double batchSeconds)
{
    // Nothing is drawn here; the canvas only supplies the device context that ShapeText needs,
    // hence its small size.
    BenchCanvas canvas(64, 64, Face, FontPixels);
    LOGFONTW font = {};
    // A negative height asks for the character height rather than the cell height, which would
    // include internal leading.
    font.lfHeight = -FontPixels;
    lstrcpynW(font.lfFaceName, L"DejaVu Sans", LF_FACESIZE);
    const struct {
        const char* script;
        std::wstring word;
    } scripts[] = {
        {"Latin", L"office fix "},
        {"Arabic", L"\u0633\u0644\u0627\u0645 \u0639\u0644\u064A\u0643\u0645 "},
        {"Devanagari", L"\u0928\u092E\u0938\u094D\u0924\u0947 \u0926\u0941\u0928\u093F\u092F\u093E "},
    };
    std::printf("\nShaping alone, microseconds per cluster (ratio: to the 10-character figure; linear cost keeps it"
                " near 1):\n\n");
    std::printf("  %-11s %12s %12s %12s %8s\n", "script", "10 chars", "100 chars", "1000 chars", "ratio");
    for (const auto& s : scripts) {
        double perCluster[3] = {};
        int i = 0;
        for (const int n : {10, 100, 1000}) {
            std::wstring text;
            while (static_cast<int>(text.size()) < n)
                text += s.word;
            // The length is exact in UTF-16 units, even if that cuts a word. "office fix " has 11,
            // so 10 drops the last space, and 100 is ten repeats, 110 units, cut short.
            text.resize(static_cast<size_t>(n));
            sShapedText shaped;
            // This untimed call gives the cluster count to divide by; clusters can span several
            // characters, so n would not do.
            ShapeText(canvas.dc(), font, text.c_str(), n, &shaped);
            const double clusters = static_cast<double>(shaped.Clusters.size());
            std::vector<Timed> t(1);
            t[0].draw = [&] { ShapeText(canvas.dc(), font, text.c_str(), n, &shaped); };
            TimeTogether(t, reps, batchSeconds);
            perCluster[i++] = Median(t[0].seconds) / clusters;
        }
        // A fixed cost per call pulls the ratio below 1: 5 us plus 0.1 us per cluster gives 0.6 at
        // 10 clusters and 0.105 at 1000, a ratio of 0.175. Growth well above 1 points to worse
        // than linear cost.
        std::printf("  %-11s %12.3f %12.3f %12.3f %8.2f\n", s.script, perCluster[0] * 1e6, perCluster[1] * 1e6,
                    perCluster[2] * 1e6, perCluster[2] / perCluster[0]);
    }
}

} // namespace

// Each section makes its own canvas, so neither depends on the other having run. reps must be at
// least 1, since without samples the medians are 0 and are then divided by.
void RunUnicodeBench(int reps, double batchSeconds)
{
    DrawingRatios(reps, batchSeconds);
    ShapingCost(reps, batchSeconds);
}
