// The screen the tests' windows open on: its resolution, and the pointer
// parked out of every window's way.
#pragma once

#include <windows.h>

inline int ScreenPixelsPerInch()
{
    HDC screen = GetDC(nullptr);
    const int dpi = GetDeviceCaps(screen, LOGPIXELSY);
    ReleaseDC(nullptr, screen);
    return dpi;
}

// Puts the pointer in the screen's bottom-right corner, outside every window a
// test opens, so that no program sees a mouse move it did not ask for. True
// once GetCursorPos reads the corner back.
inline bool ParkPointer()
{
    const POINT corner = {GetSystemMetrics(SM_CXSCREEN) - 1, GetSystemMetrics(SM_CYSCREEN) - 1};
    for (int attempt = 0; attempt < 50; ++attempt) {
        SetCursorPos(corner.x, corner.y);
        POINT now = {};
        if (GetCursorPos(&now) && now.x == corner.x && now.y == corner.y)
            return true;
        Sleep(20);
    }
    return false;
}
