/*
 * Brings user and program clicks together in Clicked, which calls OnClick if it is set.
 */
#include "forms/button_control.h"

#include <commctrl.h>

namespace forms {

void TButtonControl::Click()
{
    // BM_CLICK makes the button send BN_CLICKED, which comes back through Notification; without a
    // window, Clicked is called directly.
    if (HandleAllocated() && Enabled())
        SendMessageW(Handle(), BM_CLICK, 0, 0);
    else if (Enabled())
        Clicked();
}

void TButtonControl::CreateParams(TCreateParams& params)
{
    TControl::CreateParams(params);
    params.windowClass = WC_BUTTONW;
    params.exStyle = 0;
}

bool TButtonControl::Notification(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result)
{
    if (message == WM_COMMAND && HIWORD(wParam) == BN_CLICKED) {
        Clicked();
        result = 0;
        return true;
    }
    return TControl::Notification(message, wParam, lParam, result);
}

void TButtonControl::Clicked()
{
    if (OnClick)
        OnClick(*this);
}

} // namespace forms
