/*
 * Shows the text over the thread's active window and waits for OK.
 */
#include "forms/show_message.h"

#include "forms/application.h"

namespace forms {

void ShowMessage(const std::string& text)
{
    MessageBoxW(GetActiveWindow(), Widen(text).c_str(), Widen(Application.Title()).c_str(), MB_OK);
}

} // namespace forms
