// hellopath's main window: its class and its window procedure.
#pragma once

#include <windows.h>

namespace hellopath {

// Registers the window class named by string IDS_CLASS_NAME.
ATOM RegisterMainWindowClass(HINSTANCE instance, const char* className);

LRESULT CALLBACK MainWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

} // namespace hellopath
