/*
 * Lets Esc click a cancel button, and gives the window push-button and tab-stop styles.
 */
#include "forms/button.h"

namespace forms {

bool TButton::DialogKey(WORD key)
{
    if (key == VK_ESCAPE && cancel_) {
        Click();
        return true;
    }
    return false;
}

void TButton::CreateParams(TCreateParams& params)
{
    TButtonControl::CreateParams(params);
    params.style |= WS_TABSTOP | BS_PUSHBUTTON;
}

} // namespace forms
