/*
 * Puts the glyph, if there is one, on the button's new window.
 */
#include "forms/speed_button.h"

namespace forms {

void TSpeedButton::CreateParams(TCreateParams& params)
{
    TButtonControl::CreateParams(params);
    params.style |= BS_PUSHBUTTON | (glyph_.Empty() ? 0 : BS_BITMAP);
}

void TSpeedButton::CreateWnd()
{
    if (glyph_.Empty())
        return;
    // A bitmap can be selected into only one DC at a time.
    glyph_.ReleaseCanvasHandle();
    SendMessageW(Handle(), BM_SETIMAGE, IMAGE_BITMAP, reinterpret_cast<LPARAM>(glyph_.Handle()));
}

} // namespace forms
