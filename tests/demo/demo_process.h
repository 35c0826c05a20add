// pathdemo run as its own process with a command line, and its controls
// found by the names the form layer publishes on their windows.
#pragma once

#include "samples/sample_process.h"

#include <windows.h>

#include <string>
#include <vector>

class DemoProcess : public SampleProcess {
public:
    // Starts pathdemo.exe of this build with `arguments` (appended to the command line).
    explicit DemoProcess(const std::string& arguments = {});
};

// The control of that name inside `root`, or null.
HWND Named(HWND root, const char* name);
// Its published name.
std::string NameOf(HWND window);

// The text of a message box: its first non-empty static text.
std::string BoxText(HWND box);
