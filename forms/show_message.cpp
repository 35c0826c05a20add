#include "forms/show_message.h"

#include "forms/application.h"

namespace forms {

void ShowMessage(const std::string& text)
{
    MessageBoxA(GetActiveWindow(), text.c_str(), Application.Title().c_str(), MB_OK);
}

} // namespace forms
