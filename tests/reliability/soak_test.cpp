// More GDI objects made and released than a process can hold at once (Wine
// allows about 65,000 handles): through the flat calls and the COM objects,
// with regions and every debug mark on. A leak of one handle per call would
// end drawing long before the end.
#include "support/com_client.h"
#include "support/dib_canvas.h"

#include <thread>

namespace {

// The marks are process-wide defaults, so they stay on for later drawing until a call with 0 turns
// them off.
void SetMarks(VARIANT_BOOL on)
{
    auto defaults = As<IRW_Defaults>(Server().get(), IID_IRW_Defaults);
    defaults->put_ShowTrace(on);
    defaults->put_ShowOrigin(on);
    defaults->put_ShowCharPlace(on);
}

} // namespace

TEST(Soak, FlatAndComBeyondTheHandleLimit)
{
    constexpr int Rounds = 12000;
    DibCanvas canvas(300, 200);
    ScopedFont font(canvas.dc(), "Liberation Sans", 16);
    SetMarks(1);
    const RW_KNOT knots[4] = {{10, 150}, {80, 40}, {180, 160}, {280, 60}};
    auto server = Server();
    Bstr text(L"ab");
    for (int i = 0; i < Rounds; ++i) {
        HRGN region = nullptr;
        // The base knot index runs through 0 to 3, so each of the four knots serves in turn.
        ASSERT_EQ(RunewayByCurve(canvas.dc(), 4, knots, i % 4, 3, 1, 0, 1, 1, &region, "ab", -1), RW_RESULT_DRAWN)
            << "round " << i;
        // DeleteObject fails on a null handle, so this also proves that the call handed back a
        // real region.
        ASSERT_TRUE(DeleteObject(region));

        auto circle = As<ITextByCircle>(server.get(), IID_ITextByCircle);
        circle->put_Radius(60);
        circle->put_CenterX(150);
        circle->put_CenterY(100);
        Ref<ILogFont> logFont;
        circle->get_LogFont(logFont.out());
        // Heights run from 12 to 20, so consecutive rounds never ask for the same font size.
        logFont->put_Height(12 + i % 9);
        Ref<IRegion> drawn;
        ASSERT_EQ(circle->DrawString(AsHdc(canvas.dc()), text, -1, 1, drawn.out()), S_OK) << "round " << i;
        ASSERT_TRUE(drawn) << "round " << i;
    }
    // The references made in the loop ended with their rounds; this one must go too, because
    // CanUnloadNow answers S_OK only when no object is left alive.
    server.reset();
    EXPECT_EQ(CanUnloadNow(), S_OK) << "every object was released";

    SetMarks(0);
    canvas.Clear();
    HRGN region = nullptr;
    ASSERT_EQ(RunewayByLine(canvas.dc(), 10, 100, 0, 1, 0, 1, 1, &region, "still drawing", -1), RW_RESULT_DRAWN);
    RECT box;
    // COMPLEXREGION means more than one rectangle, so an empty region or a plain box would fail
    // here.
    EXPECT_EQ(GetRgnBox(region, &box), COMPLEXREGION);
    EXPECT_GT(canvas.CountWhere([](COLORREF c) { return c != RGB(255, 255, 255); }), 50);
    DeleteObject(region);
}

TEST(Soak, FlatCallsFromSeveralThreadsDrawAsOneThreadDoes)
{
    constexpr int Threads = 4;
    constexpr int Calls = 1500;
    const RW_KNOT knots[3] = {{10, 150}, {150, 20}, {290, 150}};
    // Failures are counted and returned rather than asserted, so the workers only report numbers
    // and the main thread does the checking. Each comparison adds 0 or 1, and a null region counts
    // as a failure through DeleteObject.
    auto draw = [&](HDC dc) {
        int failures = 0;
        for (int i = 0; i < Calls; ++i) {
            HRGN region = nullptr;
            failures += RunewayByLine(dc, 10, 40, 0.2, 2, 0, 1, 1, &region, "parallel", -1) != RW_RESULT_DRAWN;
            failures += !DeleteObject(region);
            failures += RunewayByCurve(dc, 3, knots, 1, 3, 2, 1, 1, 1, nullptr, "threads", -1) != RW_RESULT_DRAWN;
        }
        return failures;
    };
    // The reference is finished before any worker starts, with the same calls, font and canvas
    // size, so a differing pixel points to interference between threads.
    DibCanvas reference(300, 200);
    {
        ScopedFont font(reference.dc(), "Liberation Sans", 14);
        ASSERT_EQ(draw(reference.dc()), 0);
    }
    DibCanvas canvases[Threads] = {{300, 200}, {300, 200}, {300, 200}, {300, 200}};
    int failures[Threads] = {};
    std::thread workers[Threads];
    // Each worker gets its own copy of t and touches only the canvas and counter at that index, so
    // neither array needs a lock.
    for (int t = 0; t < Threads; ++t)
        workers[t] = std::thread([&, t] {
            ScopedFont font(canvases[t].dc(), "Liberation Sans", 14);
            failures[t] = draw(canvases[t].dc());
        });
    // Joining comes before any result is read: it makes the counters visible here and ends all
    // drawing on the canvases.
    for (auto& w : workers)
        w.join();
    for (int t = 0; t < Threads; ++t) {
        EXPECT_EQ(failures[t], 0) << "thread " << t;
        EXPECT_TRUE(canvases[t].SameAs(reference)) << "thread " << t;
    }
}
