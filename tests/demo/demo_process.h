// pathdemo run as its own process with a command line, and its controls
// found by the names the form layer publishes on their windows.
#pragma once

#include "samples/sample_process.h"

#include <windows.h>

#include <string>
#include <vector>

class DemoProcess {
public:
    // Starts pathdemo.exe of this build with `arguments` (appended to the command line).
    explicit DemoProcess(const std::string& arguments = {});
    ~DemoProcess();
    DemoProcess(const DemoProcess&) = delete;
    DemoProcess& operator=(const DemoProcess&) = delete;

    bool Started() const { return info_.hProcess != nullptr; }
    HANDLE Handle() const { return info_.hProcess; }
    bool Running() const;

    // The first visible top-level window of the process with this class
    // (any when null) and title, waiting up to `timeoutMs`.
    HWND WaitForWindow(const char* className, const char* title, DWORD timeoutMs = 30000) const;
    std::vector<HWND> Windows(const char* className) const;

    bool CloseAndWait(HWND window, DWORD& exitCode, DWORD timeoutMs = 10000) const;

private:
    PROCESS_INFORMATION info_ = {};
};

// The control of that name inside `root`, or null.
HWND Named(HWND root, const char* name);
// Its published name.
std::string NameOf(HWND window);

// The text of a message box: its first non-empty static text.
std::string BoxText(HWND box);
