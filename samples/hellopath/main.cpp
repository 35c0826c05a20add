// hellopath: a plain Win32 window that draws its greeting with rwlib100's
// flat functions, linked through the import table.
#include "main_window.h"
#include "resource.h"

namespace {

constexpr int TextBufferSize = 100;

} // namespace

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int showCommand)
{
    char title[TextBufferSize] = {};
    char className[TextBufferSize] = {};
    LoadStringA(instance, IDS_TITLE, title, TextBufferSize);
    LoadStringA(instance, IDS_CLASS_NAME, className, TextBufferSize);

    // The class must be registered before CreateWindowA names it; a failed registration shows up
    // there as a null window.
    hellopath::RegisterMainWindowClass(instance, className);
    HWND window = CreateWindowA(className, title, WS_OVERLAPPEDWINDOW, CW_USEDEFAULT, 0, CW_USEDEFAULT, 0, nullptr,
                                nullptr, instance, nullptr);
    if (!window)
        return 0;
    ShowWindow(window, showCommand);
    UpdateWindow(window);

    HACCEL accelerators = LoadAcceleratorsA(instance, MAKEINTRESOURCEA(IDR_ACCELERATORS));
    MSG message;
    // GetMessageA returns 0 for WM_QUIT and -1 on an error, so the comparison with 0 ends the loop
    // on both.
    while (GetMessageA(&message, nullptr, 0, 0) > 0) {
        // A keystroke found in the accelerator table has already been sent as a command;
        // dispatching it too would handle it twice.
        if (!TranslateAcceleratorA(message.hwnd, accelerators, &message)) {
            TranslateMessage(&message);
            DispatchMessageA(&message);
        }
    }
    // WM_QUIT carries the code given to PostQuitMessage.
    return static_cast<int>(message.wParam);
}
