// formpath, run as its own process: "String by circle" around the circle of
// its form, compared with the same circle call drawn here, and centred on
// the circle's start point, at the designed size and after resizing.
#include "include/rwlib100.h"
#include "support/dib_canvas.h"
#include "support/program_process.h"
#include "support/window_capture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <memory>

namespace {

// The form's font, as its canvas selects it: "Arial" -21, Russian character set.
LOGFONTA FormFont()
{
    LOGFONTA lf = ScopedFont::Describe("Arial", -21);
    lf.lfCharSet = RUSSIAN_CHARSET;
    return lf;
}

// The client area as formpath should paint it for the outer size (width, height).
std::unique_ptr<DibCanvas> Expected(const DibCanvas& client, int width, int height)
{
    auto canvas = std::make_unique<DibCanvas>(client.width(), client.height());
    canvas->Clear(GetSysColor(COLOR_BTNFACE));
    ScopedFont font(canvas->dc(), FormFont());
    SetTextColor(canvas->dc(), GetSysColor(COLOR_WINDOWTEXT));
    RunewayByCircle(canvas->dc(), width / 2, height / 2, std::min(width, height) * 0.25, 0.0, 0, 2, TXT_AL_CENTER,
                    CH_AL_CENTER, CO_DIR_ORT, nullptr, "String by circle", -1);
    return canvas;
}

struct sSize {
    const char* name;
    int width; // outer size; 0 leaves the form as designed (435 x 300)
    int height;
};

TEST(Formpath, DrawsTheStringCentredOnTheStartPointOfACircleThatFollowsTheFormSize)
{
    ProgramProcess program(ProgramPath("formpath.exe"));
    HWND form = nullptr;
    ASSERT_TRUE(program.OpensWindow(nullptr, "Form2", form));

    RECT bounds = {};
    GetWindowRect(form, &bounds);
    EXPECT_EQ(bounds.left, 245);
    EXPECT_EQ(bounds.top, 107);

    for (const sSize& size : {sSize{"as designed", 0, 0}, sSize{"wide", 600, 260}, sSize{"very small", 170, 140}}) {
        SCOPED_TRACE(size.name);
        if (size.width)
            SetWindowPos(form, nullptr, 0, 0, size.width, size.height, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
        GetWindowRect(form, &bounds);
        const int width = bounds.right - bounds.left;
        const int height = bounds.bottom - bounds.top;
        if (!size.width) {
            EXPECT_EQ(width, 435);
            EXPECT_EQ(height, 300);
        }

        auto shown = CaptureSteadyClient(form);
        auto expected = Expected(*shown, width, height);
        EXPECT_EQ(shown->DifferentPixels(*expected), 0) << "drawn as the circle call draws it, in the form's font";

        // The circle call gets the outer size, but draws on the client area:
        // its start point (rightmost) is (W/2 + r, H/2) in client coordinates.
        const COLORREF face = GetSysColor(COLOR_BTNFACE);
        const RECT ink = shown->BoundsWhere([&](COLORREF c) { return c != face; });
        ASSERT_LT(ink.left, ink.right) << "nothing drawn";
        const int radius = static_cast<int>(std::min(width, height) * 0.25);
        const int startX = width / 2 + radius;
        const int startY = height / 2;
        EXPECT_LE(std::abs((ink.top + ink.bottom) / 2 - startY), 8) << "as much text above the start point as below";
        EXPECT_GT(ink.right, startX);
        int inkNearStart = 0;
        for (int y = startY - 14; y <= startY + 14; ++y)
            for (int x = startX - 14; x <= startX + 14; ++x)
                if (x >= 0 && y >= 0 && x < shown->width() && y < shown->height())
                    inkNearStart += shown->Pixel(x, y) != face;
        EXPECT_GT(inkNearStart, 20) << "the middle of the text lies at the start point";

        EXPECT_TRUE(program.Windows("#32770").empty()) << "formpath reports nothing";
    }

    DWORD exitCode = 1;
    ASSERT_TRUE(program.CloseAndWait(form, exitCode));
    EXPECT_EQ(exitCode, 0u);
}

} // namespace
