/*
 * Copies pixels from a window's or the screen's DC into a new DibCanvas, and repeats client
 * captures until two in a row agree.
 */
#include "support/window_capture.h"

std::unique_ptr<DibCanvas> CaptureClient(HWND window)
{
    RECT client = {};
    GetClientRect(window, &client);
    // An empty client area still gets a 1x1 canvas, as a DIB section cannot have a zero size.
    auto canvas =
        std::make_unique<DibCanvas>(client.right > 0 ? client.right : 1, client.bottom > 0 ? client.bottom : 1);
    HDC screen = GetDC(window);
    BitBlt(canvas->dc(), 0, 0, client.right, client.bottom, screen, 0, 0, SRCCOPY);
    ReleaseDC(window, screen);
    return canvas;
}

std::unique_ptr<DibCanvas> CaptureSteadyClient(HWND window, DWORD timeoutMs)
{
    DWORD_PTR ignored = 0;
    SendMessageTimeoutA(window, WM_NULL, 0, 0, SMTO_ABORTIFHUNG, 5000, &ignored);
    auto previous = CaptureClient(window);
    const DWORD start = GetTickCount();
    for (;;) {
        Sleep(150);
        auto now = CaptureClient(window);
        // SameAs also compares sizes, so a resize counts as a change. On timeout the latest
        // capture is returned even if still changing.
        if (now->SameAs(*previous) || GetTickCount() - start > timeoutMs)
            return now;
        previous = std::move(now);
    }
}

std::unique_ptr<DibCanvas> CaptureScreen(const RECT& area)
{
    auto shot = std::make_unique<DibCanvas>(area.right - area.left, area.bottom - area.top);
    HDC screen = GetDC(nullptr);
    BitBlt(shot->dc(), 0, 0, shot->width(), shot->height(), screen, area.left, area.top, SRCCOPY);
    ReleaseDC(nullptr, screen);
    return shot;
}
