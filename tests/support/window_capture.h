// Pixels as the display shows them, read into a DibCanvas: a window's client
// area (this process's window or another's, as Wine allows under X11: GetDC
// of the window and BitBlt), or a rectangle of the screen.
#pragma once

#include "support/dib_canvas.h"

#include <windows.h>

#include <memory>

// The client area as it is on the screen now. For a top-level window of
// another process only: Wine 8 gives another process a blank DC for a child
// window, whose pixels are read through its top-level window instead.
std::unique_ptr<DibCanvas> CaptureClient(HWND window);

// The client area once the window has handled what was queued for it and its
// pixels have stopped changing.
std::unique_ptr<DibCanvas> CaptureSteadyClient(HWND window, DWORD timeoutMs = 10000);

// A rectangle of the screen, in screen coordinates.
std::unique_ptr<DibCanvas> CaptureScreen(const RECT& area);
