#include "forms/inplace_edit.h"

namespace forms {

TInplaceEdit::TInplaceEdit(TControl& grid) : TEdit(grid)
{
    SetVisible(false);
}

void TInplaceEdit::CreateParams(TCreateParams& params)
{
    TEdit::CreateParams(params);
    params.style &= ~WS_TABSTOP;
    params.exStyle = 0;
    params.style |= WS_BORDER;
}

void TInplaceEdit::Done(bool keep, WORD key)
{
    if (!Visible())
        return;
    SetVisible(false); // before the handler, which may move the focus
    if (OnDone)
        OnDone(keep, key);
}

LRESULT TInplaceEdit::WndProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_GETDLGCODE:
        // Enter, Esc and Tab belong to the edit while it is open.
        return DLGC_WANTALLKEYS | DLGC_WANTARROWS | DLGC_WANTCHARS;
    case WM_KEYDOWN:
        switch (wParam) {
        case VK_RETURN:
        case VK_UP:
        case VK_DOWN:
        case VK_TAB: Done(true, static_cast<WORD>(wParam)); return 0;
        case VK_ESCAPE: Done(false, VK_ESCAPE); return 0;
        }
        break;
    case WM_CHAR:
        if (wParam == L'\r' || wParam == 27 || wParam == L'\t')
            return 0; // no beep for the keys handled above
        break;
    case WM_KILLFOCUS: Done(true, 0); break;
    }
    return TEdit::WndProc(message, wParam, lParam);
}

} // namespace forms
