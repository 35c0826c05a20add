// A plain message box with an OK button, captioned with the application title.
#pragma once

#include <string>

namespace forms {

void ShowMessage(const std::string& text);

} // namespace forms
