// Hooks through which tests in another process read a program's controls:
// each control's name as a window property ("FormsName", a global atom) and
// a grid's cells as its window text. Built only with the CMake option
// RW_TEST_HOOKS, which is on in a developer's build and off in what
// scripts/package.sh ships.
#pragma once

#include <windows.h>

#include <string>

namespace forms {
namespace test_hooks {

// Publishes `name` on `window` (an empty name takes it away).
void PublishName(HWND window, const std::string& name);

// Answers WM_GETTEXT and WM_GETTEXTLENGTH with `text`: true when `message`
// was one of them, with the answer in `result`.
bool AnswerTextQuery(const std::wstring& text, UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result);

} // namespace test_hooks
} // namespace forms
