// The texts of windows, this process's or another's: read with WM_GETTEXT,
// which, unlike GetWindowText, asks another process's window too.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

std::string WindowText(HWND window);
std::wstring WideWindowText(HWND window);

// Texts of the children of `parent` with this window class ("Static", "Button").
std::vector<std::string> ChildTexts(HWND parent, const char* className);

// The text of a message box: its first non-empty static text.
std::string BoxText(HWND box);
