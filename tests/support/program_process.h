// Runs a program of this build as its own process, the way a user starts it,
// and finds the windows it opens (from another process, as Wine allows under
// X11: FindWindow, GetDC of the window, BitBlt).
#pragma once

#include "support/child_process.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <string>
#include <vector>

// A program built beside the running test, by its file name.
std::string ProgramPath(const char* fileName);

class ProgramProcess : public ChildProcess {
public:
    // Parks the pointer (a program opening under it would see a mouse move
    // first), then starts `exePath` in `workDir` (the program's own folder
    // when empty), with `arguments` appended to its command line.
    explicit ProgramProcess(const std::string& exePath, const std::string& workDir = {},
                            const std::string& arguments = {});

    // Whether the pointer was confirmed parked in a screen corner before the start.
    bool PointerParked() const { return pointerParked_; }

    // Visible top-level windows of this process; `className` and `title` are
    // matched exactly unless null.
    std::vector<HWND> Windows(const char* className, const char* title = nullptr) const;
    // The first such window, waiting up to `timeoutMs` for it; null if none came.
    HWND WaitForWindow(const char* className, const char* title, DWORD timeoutMs = 30000) const;
    // Started, and such a window came (into `window`); the failure says which did not.
    ::testing::AssertionResult OpensWindow(const char* className, const char* title, HWND& window,
                                           DWORD timeoutMs = 30000) const;

    // WM_CLOSE to `window`, then WaitForExit.
    bool CloseAndWait(HWND window, DWORD& exitCode, DWORD timeoutMs = 10000) const;

private:
    bool pointerParked_ = false;
};
