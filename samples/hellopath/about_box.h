// hellopath's About box (dialog resource IDD_ABOUT).
#pragma once

#include <windows.h>

namespace hellopath {

INT_PTR CALLBACK AboutProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);

} // namespace hellopath
