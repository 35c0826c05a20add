// labelshow: labels in several scripts along Bezier paths and around a
// circle, their handles dragged with the mouse, the letter under the pointer
// named, the layout options switched on a panel.
//   labelshow                      opens the window
//   labelshow --screenshot FILE    opens it, saves it as a BMP file and ends
//   labelshow --bench [FRAMES]     prints frame times and ends (no window)
#include "bench_mode.h"
#include "main_window.h"

#include <shellapi.h>

#include <cstdlib>
#include <string>

namespace {

void RunMessages()
{
    MSG message;
    while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
}

} // namespace

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int show)
{
    int count = 0;
    LPWSTR* arguments = CommandLineToArgvW(GetCommandLineW(), &count);
    std::wstring mode = count > 1 ? arguments[1] : L"";
    std::wstring value = count > 2 ? arguments[2] : L"";
    LocalFree(arguments);

    if (mode == L"--bench")
        return labelshow::RunBench(value.empty() ? 200 : _wtoi(value.c_str()));

    labelshow::MainWindow main;
    HWND window = labelshow::MainWindow::Open(instance, &main);
    if (!window)
        return 1;
    ShowWindow(window, mode == L"--screenshot" ? SW_SHOWNORMAL : show);
    UpdateWindow(window);

    if (mode == L"--screenshot") {
        // The ligature of "office" highlighted as if the pointer were on it, then the window
        // as the screen shows it.
        main.Highlight({0, 1}, true);
        for (int round = 0; round < 10; ++round) {
            RunMessages();
            Sleep(50);
        }
        const bool saved = !value.empty() && main.SaveScreenshot(value);
        DestroyWindow(window);
        RunMessages();
        return saved ? 0 : 1;
    }

    MSG message;
    while (GetMessageW(&message, nullptr, 0, 0) > 0) {
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
    return static_cast<int>(message.wParam);
}
