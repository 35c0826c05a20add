/*
 * Registers the main window's class and answers the messages of its window. MainWindowProc loads
 * the greeting, then passes commands, painting and destruction to a handler each and the rest to
 * DefWindowProcA. Leaving goes through destruction: IDM_EXIT destroys the window, that brings
 * WM_DESTROY, and its handler posts the quit message that ends the program's message loop.
 */
#include "main_window.h"

#include "about_box.h"
#include "paint_content.h"
#include "resource.h"

namespace hellopath {

namespace {

constexpr int TextBufferSize = 100;

HINSTANCE Instance(HWND window)
{
    return reinterpret_cast<HINSTANCE>(GetWindowLongPtrA(window, GWLP_HINSTANCE));
}

LRESULT OnCommand(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    // The low word holds the identifier whether the command came from the menu or an accelerator.
    switch (LOWORD(wParam)) {
    case IDM_ABOUT: DialogBoxA(Instance(window), MAKEINTRESOURCEA(IDD_ABOUT), window, AboutProc); return 0;
    case IDM_EXIT: DestroyWindow(window); return 0;
    }
    return DefWindowProcA(window, message, wParam, lParam);
}

LRESULT OnPaint(HWND window, const char* greeting)
{
    PAINTSTRUCT paint;
    // BeginPaint also validates the update region; without it WM_PAINT would keep coming back.
    HDC dc = BeginPaint(window, &paint);
    PaintContent(dc, greeting, GetTickCount());
    EndPaint(window, &paint);
    return 0;
}

LRESULT OnDestroy()
{
    PostQuitMessage(0);
    return 0;
}

} // namespace

ATOM RegisterMainWindowClass(HINSTANCE instance, const char* className)
{
    WNDCLASSEXA windowClass = {};
    windowClass.cbSize = sizeof windowClass;
    // A change of width or height invalidates the whole client area, not just the part uncovered.
    windowClass.style = CS_HREDRAW | CS_VREDRAW;
    windowClass.lpfnWndProc = MainWindowProc;
    windowClass.hInstance = instance;
    windowClass.hIcon = LoadIconA(instance, MAKEINTRESOURCEA(IDI_LARGE));
    windowClass.hIconSm = LoadIconA(instance, MAKEINTRESOURCEA(IDI_SMALL));
    windowClass.hCursor = LoadCursorA(nullptr, IDC_ARROW);
    // A system colour given in place of a brush is its index plus one, so that index 0 differs
    // from a null brush.
    windowClass.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1);
    windowClass.lpszMenuName = MAKEINTRESOURCEA(IDR_MAIN_MENU);
    windowClass.lpszClassName = className;
    return RegisterClassExA(&windowClass);
}

LRESULT CALLBACK MainWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    char greeting[TextBufferSize] = {};
    LoadStringA(Instance(window), IDS_GREETING, greeting, TextBufferSize);

    switch (message) {
    case WM_COMMAND: return OnCommand(window, message, wParam, lParam);
    case WM_PAINT: return OnPaint(window, greeting);
    case WM_DESTROY: return OnDestroy();
    }
    return DefWindowProcA(window, message, wParam, lParam);
}

} // namespace hellopath
