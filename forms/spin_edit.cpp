/*
 * Makes an integer box from an edit window with an up-down control as its child. The text itself
 * is the value: Value parses it on each call and SetValue writes it, both through Checked, so
 * there is no second copy to keep in step. The arrows and the Up and Down keys end in Step, and
 * the window's EN_CHANGE comes through Notification to OnChange.
 */
#include "forms/spin_edit.h"

#include "forms/edit.h"

#include <commctrl.h>

#include <climits>
#include <cstdlib>
#include <string>

namespace forms {

TSpinEdit::TSpinEdit(TControl& parent) : TControl(&parent)
{
    SetColor(clWindow);
    SetCaption("0");
}

int TSpinEdit::Checked(long long value) const
{
    if (Limited()) {
        if (value < minValue_)
            value = minValue_;
        if (value > maxValue_)
            value = maxValue_;
    }
    if (value < INT_MIN)
        value = INT_MIN;
    if (value > INT_MAX)
        value = INT_MAX;
    return static_cast<int>(value);
}

int TSpinEdit::Value() const
{
    const std::string text = HandleAllocated() ? WindowTextOf(const_cast<TSpinEdit*>(this)->Handle()) : Caption();
    char* end = nullptr;
    const long long value = std::strtoll(text.c_str(), &end, 10);
    // The whole text must be a number: "12-" stops at the minus sign and reads as minValue_.
    if (text.empty() || end == text.c_str() || *end != '\0')
        return minValue_;
    return Checked(value);
}

void TSpinEdit::SetValue(int value)
{
    SetCaption(std::to_string(Checked(value)));
}

void TSpinEdit::SetLimits(int minValue, int maxValue)
{
    // The text shown stays as it is; Value clamps it when it is next read.
    minValue_ = minValue;
    maxValue_ = maxValue;
}

void TSpinEdit::Step(int steps)
{
    // The sum is made in long long so that it cannot wrap before it is clamped: with limits 0..10
    // and an increment of 5, one step up from 9 gives 14 and then 10.
    SetValue(Checked(static_cast<long long>(Value()) + static_cast<long long>(steps) * increment_));
    SendMessageW(Handle(), EM_SETSEL, 0, -1);
}

void TSpinEdit::CreateParams(TCreateParams& params)
{
    TControl::CreateParams(params);
    params.windowClass = WC_EDITW;
    params.style |= WS_TABSTOP | ES_AUTOHSCROLL;
    params.exStyle = WS_EX_CLIENTEDGE;
}

void TSpinEdit::CreateWnd()
{
    // The arrows live inside the text box, so the box is one control.
    arrows_ = CreateWindowExW(0, UPDOWN_CLASSW, nullptr, WS_CHILD | WS_VISIBLE, 0, 0, 0, 0, Handle(), nullptr,
                              GetModuleHandleW(nullptr), nullptr);
    // The position means nothing but must stay clear of both ends, so that either arrow has room
    // to move; WndProc refuses each move and it remains 50.
    SendMessageW(arrows_, UDM_SETRANGE32, 0, 100);
    SendMessageW(arrows_, UDM_SETPOS32, 0, 50);
    PlaceArrows();
}

void TSpinEdit::PlaceArrows()
{
    // WM_SIZE can arrive before CreateWnd has made the arrows.
    if (!arrows_)
        return;
    RECT client;
    GetClientRect(Handle(), &client);
    const int width = GetSystemMetrics(SM_CXVSCROLL);
    SetWindowPos(arrows_, nullptr, client.right - width, 0, width, client.bottom, SWP_NOZORDER | SWP_NOACTIVATE);
    // The high word is the right margin, which keeps the text from running under the arrows.
    SendMessageW(Handle(), EM_SETMARGINS, EC_RIGHTMARGIN, MAKELPARAM(0, width + 1));
}

LRESULT TSpinEdit::WndProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_NOTIFY: {
        auto* header = reinterpret_cast<NMHDR*>(lParam);
        if (header->hwndFrom == arrows_ && header->code == UDN_DELTAPOS) {
            const int delta = reinterpret_cast<NMUPDOWN*>(lParam)->iDelta;
            // Holding an arrow down makes the delta grow; just its sign counts here, so each
            // notification is one increment.
            Step(delta > 0 ? 1 : delta < 0 ? -1 : 0);
            return 1; // the arrows keep their own position: the value is ours
        }
        break;
    }
    case WM_KEYDOWN:
        if (wParam == VK_UP || wParam == VK_DOWN) {
            Step(wParam == VK_UP ? 1 : -1);
            return 0;
        }
        break;
    case WM_CHAR:
        // Digits and the minus sign; control characters (editing keys) pass.
        if (wParam >= L' ' && !(wParam >= L'0' && wParam <= L'9') && wParam != L'-') {
            MessageBeep(0);
            return 0;
        }
        break;
    case WM_SIZE: {
        const LRESULT result = TControl::WndProc(message, wParam, lParam);
        PlaceArrows();
        return result;
    }
    case WM_ENABLE:
        // Disabling a window does not grey its children, so the arrows are told too.
        if (arrows_)
            EnableWindow(arrows_, static_cast<BOOL>(wParam));
        break;
    }
    return TControl::WndProc(message, wParam, lParam);
}

bool TSpinEdit::Notification(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result)
{
    // This comes with each edit, so OnChange can meet half-typed text such as "-", which Value
    // reads as minValue_.
    if (message == WM_COMMAND && HIWORD(wParam) == EN_CHANGE) {
        if (OnChange)
            OnChange(*this);
        result = 0;
        return true;
    }
    return TControl::Notification(message, wParam, lParam, result);
}

} // namespace forms
