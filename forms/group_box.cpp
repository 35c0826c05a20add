#include "forms/group_box.h"

#include <commctrl.h>

namespace forms {

void TGroupBox::CreateParams(TCreateParams& params)
{
    TControl::CreateParams(params);
    params.windowClass = WC_BUTTONW;
    params.style |= BS_GROUPBOX;
}

LRESULT TGroupBox::WndProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    // The system's group box paints only its frame and caption; its parent
    // clips it away, so the inside is the group box's to fill.
    if (message == WM_ERASEBKGND) {
        EraseBackground(reinterpret_cast<HDC>(wParam));
        return 1;
    }
    return TControl::WndProc(message, wParam, lParam);
}

} // namespace forms
