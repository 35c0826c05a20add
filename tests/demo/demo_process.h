// pathdemo run as its own process with a command line, and its controls
// found by the names the form layer publishes on their windows.
#pragma once

#include "support/program_process.h"

#include <windows.h>

#include <string>

class DemoProcess : public ProgramProcess {
public:
    // Starts pathdemo.exe of this build with `arguments` (appended to the command line).
    explicit DemoProcess(const std::string& arguments = {});
};

// The control of that name inside `root`, or null.
HWND Named(HWND root, const char* name);
// Its published name.
std::string NameOf(HWND window);
