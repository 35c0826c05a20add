/*
 * Answers the modal dialog's messages: OK or Cancel, which the Esc key also sends, ends it with
 * that button's identifier as the result.
 */
#include "about_box.h"

namespace hellopath {

INT_PTR CALLBACK AboutProc(HWND dialog, UINT message, WPARAM wParam, LPARAM)
{
    switch (message) {
    case WM_INITDIALOG: return TRUE;
    case WM_COMMAND:
        if (LOWORD(wParam) == IDOK || LOWORD(wParam) == IDCANCEL) {
            EndDialog(dialog, LOWORD(wParam));
            return TRUE;
        }
        break;
    }
    return FALSE;
}

} // namespace hellopath
