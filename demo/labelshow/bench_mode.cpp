// labelshow --bench: see bench_mode.h.
#include "bench_mode.h"

#include "control_ids.h"
#include "frame.h"
#include "scene.h"

#include "gdi/plain_owners.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

namespace labelshow {

namespace {

const size_t BenchLength = 50;

// The four multilingual labels, each text repeated to 50 UTF-16 units.
std::vector<LabelDesign> BenchLabels()
{
    std::vector<LabelDesign> labels = DefaultLabels();
    labels.resize(4);
    for (LabelDesign& label : labels) {
        std::wstring text;
        // Text and a space are appended until 50 units are reached, then the surplus is cut. A
        // text of 12 units grows through 13, 26 and 39 to 52 and keeps the first 50. The space
        // makes even an empty text grow, so the loop ends.
        while (text.size() < BenchLength)
            text += label.text + L" ";
        label.text = text.substr(0, BenchLength);
    }
    return labels;
}

// `values` is a copy, so sorting leaves the caller's frame order alone. For an even count the
// upper of the two middle values is taken, index 100 of 200. An empty vector has no such element,
// so callers must pass at least one time.
double Median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

// What a drag in the window does, on its default scene: the first label's
// second handle moved (on the same spiral), that label laid out again and
// drawn; then the whole frame the window paints for it.
int DragDefaultScene(int frames, HDC dc, const LARGE_INTEGER& frequency)
{
    Scene scene(DefaultLabels());
    if (scene.LayOut(dc) != RW_RESULT_OK) {
        std::fprintf(stderr, "labelshow --bench: the default labels could not be laid out\n");
        return 1;
    }
    const RECT canvas = {0, 0, CanvasWidth, CanvasHeight};
    gdi::TBrushOwner white(CreateSolidBrush(RGB(255, 255, 255)));
    auto milliseconds = [&](const LARGE_INTEGER& from, const LARGE_INTEGER& to) {
        return 1000.0 * static_cast<double>(to.QuadPart - from.QuadPart) / static_cast<double>(frequency.QuadPart);
    };
    // Read before the first move: each position is an offset from where the handle stood at the
    // start, so the steps do not add up.
    const RW_POINTD centre = scene.Label(0).handles[1];
    std::vector<double> label, frame;
    for (int f = 0; f < frames; ++f) {
        // One turn takes 40 frames while the reach grows from 30 towards 90. With 200 frames,
        // frame 40 points the same way as frame 0 but at reach 42, so no position repeats.
        const double turn = 6.283185307179586 * f / 40;
        const double reach = 30 + 60.0 * f / frames;
        scene.MoveHandle(0, 1, {centre.x + reach * std::cos(turn), centre.y + reach * std::sin(turn)});
        FillRect(dc, &canvas, white.get());
        // GDI may hold calls back in a batch. This flush keeps the clearing of the canvas out of
        // the measured time, and the flush before each later reading gets the drawing into it.
        GdiFlush();
        LARGE_INTEGER start, drawn, painted;
        QueryPerformanceCounter(&start);
        scene.LayOut(dc, 0);
        RunewayLayoutDraw(scene.Layout(0), dc, 0, 0, TextColour);
        GdiFlush();
        QueryPerformanceCounter(&drawn);
        PaintFrame(dc, canvas, scene, {});
        GdiFlush();
        QueryPerformanceCounter(&painted);
        label.push_back(milliseconds(start, drawn));
        frame.push_back(milliseconds(drawn, painted));
    }
    std::sort(label.begin(), label.end());
    // With 200 sorted times these are the entries at 100 and 180: `slowest` is the 90th-percentile
    // time, not the maximum.
    const double median = label[label.size() / 2], slowest = label[label.size() * 9 / 10];
    std::printf("\nlabelshow's default scene, its first label (\"%ls\", %u UTF-16 units) dragged, %d frames; ms:\n",
                scene.Label(0).text.c_str(), static_cast<unsigned>(scene.Label(0).text.size()), frames);
    std::printf("  %-47s %8.3f   target <= 2   %s\n", "dragged label laid out again and drawn, median", median,
                median <= 2.0 ? "met" : "MISSED");
    std::printf("  %-47s %8.3f\n", "  the same, 9 frames in 10 within", slowest);
    std::printf("  %-47s %8.3f\n", "then the frame painted (five labels, paths)", Median(frame));
    std::fflush(stdout);
    return 0;
}

} // namespace

int RunBench(int frames)
{
    // Keeps the vectors of times non-empty for Median whatever number the caller passes; 0 becomes
    // 20.
    frames = std::max(frames, 20);
    Scene scene(BenchLabels());
    gdi::TWindowDC screen(nullptr);
    gdi::TMemoryDC dc(CreateCompatibleDC(screen.get()));
    gdi::TBitmapOwner bitmap(CreateCanvasBitmap(screen.get()));
    if (!dc || !bitmap) {
        std::fprintf(stderr, "labelshow --bench: no offscreen bitmap\n");
        return 1;
    }
    // Declared after the DC and the bitmap, so it is destroyed before either of them. It still
    // holds during DragDefaultScene, which runs before the locals go.
    gdi::TSelection selected(dc.get(), bitmap.get());
    if (scene.LayOut(dc.get()) != RW_RESULT_OK) {
        std::fprintf(stderr, "labelshow --bench: the labels could not be laid out\n");
        return 1;
    }
    const RECT canvas = {0, 0, CanvasWidth, CanvasHeight};
    LARGE_INTEGER frequency;
    QueryPerformanceFrequency(&frequency);
    auto milliseconds = [&](const LARGE_INTEGER& from, const LARGE_INTEGER& to) {
        return 1000.0 * static_cast<double>(to.QuadPart - from.QuadPart) / static_cast<double>(frequency.QuadPart);
    };
    // The first label's second control point spirals out, as under a
    // dragging hand, never coming back to a place it had: every frame lays
    // the labels again and paints them all.
    const RW_POINTD centre = scene.Label(0).handles[1];
    std::vector<double> dragged, all, layingAll, drawingAll;
    for (int frame = 0; frame < frames; ++frame) {
        const double turn = 6.283185307179586 * frame / 40;
        const double reach = 30 + 60.0 * frame / frames;
        scene.MoveHandle(0, 1, {centre.x + reach * std::cos(turn), centre.y + reach * std::sin(turn)});
        LARGE_INTEGER start, laidOne, paintedOne, laidAll, paintedAll;
        QueryPerformanceCounter(&start);
        scene.LayOut(dc.get(), 0);
        QueryPerformanceCounter(&laidOne);
        PaintFrame(dc.get(), canvas, scene, {});
        GdiFlush();
        QueryPerformanceCounter(&paintedOne);
        scene.LayOut(dc.get());
        QueryPerformanceCounter(&laidAll);
        PaintFrame(dc.get(), canvas, scene, {});
        GdiFlush();
        QueryPerformanceCounter(&paintedAll);
        // `dragged` covers one label's layout and a full paint, `all` covers the layout of all
        // four and a full paint. The last two split `all` at laidAll, so within one frame they add
        // up to it; their medians need not.
        dragged.push_back(milliseconds(start, paintedOne));
        all.push_back(milliseconds(paintedOne, paintedAll));
        layingAll.push_back(milliseconds(paintedOne, laidAll));
        drawingAll.push_back(milliseconds(laidAll, paintedAll));
    }
    // A double, so that the division keeps its fraction. The dragged row is divided by all four
    // labels too, though just one of them is laid out again there.
    const double labels = static_cast<double>(scene.LabelCount());
    std::printf("labelshow frame, four labels of %u UTF-16 units (Latin, Arabic, Devanagari, Cyrillic),\n"
                "%dx%d 32-bpp offscreen DIB, %d frames while a handle moves; medians, ms per frame and per label:\n",
                static_cast<unsigned>(BenchLength), CanvasWidth, CanvasHeight, frames);
    std::printf("  %-47s %8s %10s\n", "", "frame", "per label");
    auto line = [&](const char* name, const std::vector<double>& times) {
        std::printf("  %-47s %8.3f %10.3f\n", name, Median(times), Median(times) / labels);
    };
    line("frame: dragged label laid out again, all drawn", dragged);
    line("frame: all four laid out again and drawn", all);
    line("  of which laying out (shaping, placing)", layingAll);
    line("  of which drawing (paths, handles, labels)", drawingAll);
    std::fflush(stdout);
    return DragDefaultScene(frames, dc.get(), frequency);
}

} // namespace labelshow
