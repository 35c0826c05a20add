// The form layer keeps text in UTF-8; the system's wide calls take UTF-16.
// Every text bound for the system goes through these, never through an A call.
#pragma once

#include <string>

namespace forms {

std::wstring Widen(const std::string& text);
std::string Narrow(const std::wstring& text);

} // namespace forms
