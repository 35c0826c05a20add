/*
 * Wraps the system edit control: CreateParams picks its class and styles, and its change
 * notification comes back as OnChange. Text reads the window once there is one, and Caption before
 * that.
 */
#include "forms/edit.h"

#include <commctrl.h>

#include <vector>

namespace forms {

std::string WindowTextOf(HWND window)
{
    const int length = GetWindowTextLengthW(window);
    // One more than the length for the terminating null, so empty text still gets a valid buffer.
    std::vector<wchar_t> text(static_cast<size_t>(length) + 1);
    GetWindowTextW(window, text.data(), length + 1);
    return Narrow(text.data());
}

TEdit::TEdit(TControl& parent) : TControl(&parent)
{
    SetColor(clWindow);
}

std::string TEdit::Text() const
{
    if (HandleAllocated())
        return WindowTextOf(const_cast<TEdit*>(this)->Handle());
    return Caption();
}

void TEdit::SetText(const std::string& text)
{
    SetCaption(text);
}

void TEdit::CreateParams(TCreateParams& params)
{
    TControl::CreateParams(params);
    params.windowClass = WC_EDITW;
    params.style |= WS_TABSTOP | ES_AUTOHSCROLL;
    params.exStyle = WS_EX_CLIENTEDGE;
}

LRESULT TEdit::WndProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    // Without DLGC_HASSETSEL the dialog keyboard code does not select the text when Tab moves
    // here.
    if (message == WM_GETDLGCODE && !autoSelect_)
        return DefaultHandler(message, wParam, lParam) & ~DLGC_HASSETSEL;
    return TControl::WndProc(message, wParam, lParam);
}

bool TEdit::Notification(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result)
{
    if (message == WM_COMMAND && HIWORD(wParam) == EN_CHANGE) {
        if (OnChange)
            OnChange(*this);
        result = 0;
        return true;
    }
    return TControl::Notification(message, wParam, lParam, result);
}

} // namespace forms
