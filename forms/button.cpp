#include "forms/button.h"

namespace forms {

bool TButton::DialogKey(WORD key)
{
    if ((key == VK_ESCAPE && cancel_) || (key == VK_RETURN && default_)) {
        Click();
        return true;
    }
    return false;
}

void TButton::CreateParams(TCreateParams& params)
{
    TButtonControl::CreateParams(params);
    params.style |= WS_TABSTOP | (default_ ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON);
}

} // namespace forms
