// Drawing from several threads at once, each on its own DC: the shared handle
// table and brush cache must keep every thread's pixels exactly as a
// single-threaded run draws them, and end empty.
#include "engine/defaults.h"
#include "engine/text_by_circle.h"
#include "engine/text_by_line.h"
#include "gdi/brush_cache.h"
#include "support/dib_canvas.h"

#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <thread>
#include <vector>

using From_OWL::TGdiObject;
using From_OWL::TRegion;

namespace {

constexpr int Threads = 4;
constexpr int CallsPerThread = 1500;

// One call's worth of drawing: a line string and a circle string, with the
// character frames on (they take solid brushes from the shared cache) and
// a result region.
bool DrawRound(HDC dc, int round)
{
    clsTextByLine line;
    line.SetBasePoint(sPointF{10, 30});
    line.SetDirAngle(0.1 * (round % 3));
    line.Orientation = CO_DIR_ORT;
    TRegion region;
    const bool a = line.DrawString(dc, "Threads", -1, &region);
    clsTextByCircle circle(sCircle{sPointF{120, 110}, 60});
    circle.SetStartAngle(1.0 + round % 2);
    circle.Orientation = CO_DIR_ORT;
    circle.TextColor = static_cast<int32_t>(RGB(round % 7 * 30, 0, 0));
    const bool b = circle.DrawString(dc, "round and round", -1, &region);
    return a && b;
}

} // namespace

TEST(Threads, SharedTablesKeepEveryThreadsPixels)
{
    ShowCharPlace = true;
    ShowOrigin = true;
    DibCanvas reference(240, 200);
    {
        ScopedFont font(reference.dc(), "Liberation Sans", 14);
        for (int round = 0; round < CallsPerThread; ++round)
            ASSERT_TRUE(DrawRound(reference.dc(), round));
    }

    std::vector<std::unique_ptr<DibCanvas>> canvases;
    for (int t = 0; t < Threads; ++t)
        canvases.push_back(std::make_unique<DibCanvas>(240, 200));
    std::atomic<int> failures{0};
    std::vector<std::thread> workers;
    for (int t = 0; t < Threads; ++t) {
        workers.emplace_back([&, t] {
            ScopedFont font(canvases[t]->dc(), "Liberation Sans", 14);
            for (int round = 0; round < CallsPerThread; ++round)
                if (!DrawRound(canvases[t]->dc(), round))
                    ++failures;
        });
    }
    for (auto& w : workers)
        w.join();

    EXPECT_EQ(failures.load(), 0);
    for (int t = 0; t < Threads; ++t)
        EXPECT_TRUE(canvases[t]->SameAs(reference)) << "thread " << t;
    From_OWL::BrushCache::Clear();
    EXPECT_FALSE(TGdiObject::TableExists()) << "the handle table ends empty";
    ResetDefaults();
}
