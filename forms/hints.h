// Tooltips ("hints"): a window's text shown while the pointer rests on it.
// One tooltip control serves each top-level window and goes with it.
#pragma once

#include <windows.h>

#include <string>

namespace forms {

// Gives `window` the hint `text` (UTF-8), or takes its hint away when empty.
void SetWindowHint(HWND window, const std::string& text);

} // namespace forms
