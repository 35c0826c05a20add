// The three Unicode calls over a long run, with and without regions, from
// several threads at once on their own DCs: once the shaping fonts are cached,
// no GDI object is left behind and every thread keeps drawing what it drew
// first.
#include "include/rwlib100.h"
#include "support/dib_canvas.h"
#include "support/gdi_slots.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

namespace {

const WCHAR* const Texts[] = {L"office AV", L"\u0633\u0644\u0627\u0645 \u05E9\u05DC\u05D5\u05DD 12",
                              L"\u0928\u092E\u0938\u094D\u0924\u0947 e\u0301"};
const RW_KNOT Knots[4] = {{10, 150}, {80, 40}, {180, 160}, {280, 60}};

// One round: the three calls, each text, with a region every other time.
bool Round(HDC dc, int round)
{
    const WCHAR* text = Texts[round % 3];
    HRGN region = nullptr;
    HRGN* wanted = round % 2 ? &region : nullptr;
    const INT32 results[] = {
        RunewayByLineW(dc, 10, 60, 0.2, 1, TXT_AL_LEFT, CH_AL_CENTER, CO_DIR_ORT, wanted, text, -1),
        RunewayByCircleW(dc, 150, 100, 70, 1.0, round % 2, 2, TXT_AL_CENTER, CH_AL_BOTTOM, CO_DIR_ORT, nullptr, text,
                         -1),
        RunewayByCurveW(dc, 4, Knots, round % 4, round % 2 ? 1 : 3, 0, TXT_AL_LEFT, CH_AL_TOP, CO_DIR_VERT, nullptr,
                        text, -1),
    };
    if (region && !DeleteObject(region))
        return false;
    for (INT32 r : results) {
        if (r != RW_RESULT_DRAWN)
            return false;
    }
    return !wanted || region != nullptr;
}

TEST(UnicodeSoak, ThreadsDrawingLongRunsLeaveNoGdiObjectBehind)
{
    constexpr int Threads = 4;
    constexpr int Rounds = 600; // a multiple of 12
    {
        // The shaping fonts and fallback decisions are made once per process.
        DibCanvas warm(300, 200);
        ScopedFont font(warm.dc(), "DejaVu Sans", 16);
        for (int round = 0; round < 6; ++round)
            ASSERT_TRUE(Round(warm.dc(), round));
    }
    const size_t freeBefore = FreeGdiSlots();

    std::atomic<int> failures{0};
    std::vector<std::thread> threads;
    for (int t = 0; t < Threads; ++t) {
        threads.emplace_back([&] {
            DibCanvas canvas(300, 200), first(300, 200);
            ScopedFont font(canvas.dc(), "DejaVu Sans", 16), firstFont(first.dc(), "DejaVu Sans", 16);
            // The rounds repeat every 12 (texts by 3, regions by 2, base knots by 4).
            for (int round = 0; round < 12; ++round)
                Round(first.dc(), round);
            for (int round = 0; round < Rounds; ++round) {
                if (!Round(canvas.dc(), round))
                    ++failures;
                if (round % 12 == 11) {
                    if (!canvas.SameAs(first))
                        ++failures;
                    canvas.Clear();
                }
            }
        });
    }
    for (std::thread& t : threads)
        t.join();
    EXPECT_EQ(0, failures.load());
    EXPECT_EQ(freeBefore, FreeGdiSlots()) << "GDI objects were left behind";
}

} // namespace
