// Runs a program of this build as its own process, the way a user starts it,
// and finds and captures the windows it opens (from another process, as
// Wine allows under X11: FindWindow, GetDC of the window, BitBlt).
#pragma once

#include "support/dib_canvas.h"

#include <windows.h>

#include <memory>
#include <string>
#include <vector>

// The folder of the running test, where the programs are built too.
std::string BinaryDir();

class SampleProcess {
public:
    // Parks the pointer, then starts `exePath` in `workDir` (the program's own
    // folder when empty), with `arguments` appended to its command line.
    explicit SampleProcess(const std::string& exePath, const std::string& workDir = {},
                           const std::string& arguments = {});
    // Ends the program if it still runs.
    ~SampleProcess();
    SampleProcess(const SampleProcess&) = delete;
    SampleProcess& operator=(const SampleProcess&) = delete;

    bool Started() const { return info_.hProcess != nullptr; }
    // Whether the pointer was confirmed parked in a screen corner before the start.
    bool PointerParked() const { return pointerParked_; }
    HANDLE Handle() const { return info_.hProcess; }
    bool Running() const;

    // Visible top-level windows of this process; `className` and `title` are
    // matched exactly unless null.
    std::vector<HWND> Windows(const char* className, const char* title = nullptr) const;
    // The first such window, waiting up to `timeoutMs` for it; null if none came.
    HWND WaitForWindow(const char* className, const char* title, DWORD timeoutMs = 30000) const;

    // Waits for the program to end; false on timeout.
    bool WaitForExit(DWORD timeoutMs, DWORD& exitCode) const;
    // WM_CLOSE to `window`, then WaitForExit.
    bool CloseAndWait(HWND window, DWORD& exitCode, DWORD timeoutMs = 10000) const;

private:
    PROCESS_INFORMATION info_ = {};
    bool pointerParked_ = false;
};

std::string WindowText(HWND window);

// Texts of the children of `parent` with this window class ("Static", "Button").
std::vector<std::string> ChildTexts(HWND parent, const char* className);

// The client area as it is on the screen now. For a top-level window only:
// Wine 8 gives another process a blank DC for a child window, whose pixels
// are read through its top-level window instead.
std::unique_ptr<DibCanvas> CaptureClient(HWND window);

// The client area once the window has handled what was queued for it and its
// pixels have stopped changing.
std::unique_ptr<DibCanvas> CaptureSteadyClient(HWND window, DWORD timeoutMs = 10000);

// Polls `done` every few milliseconds, up to `timeoutMs`.
template <class Condition>
bool WaitUntil(Condition done, DWORD timeoutMs)
{
    const DWORD start = GetTickCount();
    while (!done()) {
        if (GetTickCount() - start > timeoutMs)
            return false;
        Sleep(20);
    }
    return true;
}
