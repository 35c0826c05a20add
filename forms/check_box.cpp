/*
 * Keeps a check box's state in checked_ until the window exists, and reads it from the system
 * button from then on.
 */
#include "forms/check_box.h"

namespace forms {

bool TCheckBox::Checked() const
{
    TControl& self = const_cast<TCheckBox&>(*this);
    // A click toggles the BS_AUTOCHECKBOX button itself and leaves checked_ behind, so an existing
    // window is asked.
    if (HandleAllocated())
        return SendMessageW(self.Handle(), BM_GETCHECK, 0, 0) == BST_CHECKED;
    return checked_;
}

void TCheckBox::SetChecked(bool checked)
{
    checked_ = checked;
    if (HandleAllocated())
        SendMessageW(Handle(), BM_SETCHECK, checked ? BST_CHECKED : BST_UNCHECKED, 0);
}

void TCheckBox::CreateParams(TCreateParams& params)
{
    TButtonControl::CreateParams(params);
    params.style |= WS_TABSTOP | BS_AUTOCHECKBOX;
}

void TCheckBox::CreateWnd()
{
    SendMessageW(Handle(), BM_SETCHECK, checked_ ? BST_CHECKED : BST_UNCHECKED, 0);
}

} // namespace forms
