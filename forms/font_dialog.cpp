/*
 * Translates the font into a LOGFONT, lets ChooseFont edit that copy, and writes the result back
 * through the font's setters. A cancelled or failed dialog returns before the first setter, so the
 * font stays as it was. Each setter notifies separately, so one confirmation can call the font's
 * OnChange several times.
 */
#include "forms/font_dialog.h"

#include "forms/control.h"

#include <commdlg.h>

namespace forms {

bool TFontDialog::Execute(HWND owner)
{
    LOGFONTW font = {};
    font.lfHeight = font_.Height();
    font.lfWeight = (font_.Style() & fsBold) ? FW_BOLD : FW_NORMAL;
    font.lfItalic = (font_.Style() & fsItalic) ? TRUE : FALSE;
    font.lfUnderline = (font_.Style() & fsUnderline) ? TRUE : FALSE;
    font.lfStrikeOut = (font_.Style() & fsStrikeOut) ? TRUE : FALSE;
    font.lfCharSet = font_.Charset();
    lstrcpynW(font.lfFaceName, Widen(font_.Name()).c_str(), LF_FACESIZE);

    CHOOSEFONTW choose = {};
    choose.lStructSize = sizeof choose;
    choose.hwndOwner = owner;
    choose.lpLogFont = &font;
    choose.Flags = CF_SCREENFONTS | CF_INITTOLOGFONTSTRUCT;
    if (options_ & fdEffects)
        choose.Flags |= CF_EFFECTS;
    if (options_ & fdTrueTypeOnly)
        choose.Flags |= CF_TTONLY;
    choose.rgbColors = ColorToRGB(font_.Color());
    if (!ChooseFontW(&choose))
        return false;

    font_.SetName(Narrow(font.lfFaceName));
    font_.SetHeight(font.lfHeight);
    TFontStyles style = 0;
    // Weights from 700 up count as bold; a semibold 600 comes back as normal.
    if (font.lfWeight >= FW_BOLD)
        style |= fsBold;
    if (font.lfItalic)
        style |= fsItalic;
    if (font.lfUnderline)
        style |= fsUnderline;
    if (font.lfStrikeOut)
        style |= fsStrikeOut;
    font_.SetStyle(style);
    font_.SetCharset(font.lfCharSet);
    // The low two bits hold the pitch, the higher ones the font family.
    const BYTE pitch = font.lfPitchAndFamily & 3;
    font_.SetPitch(pitch == VARIABLE_PITCH ? TFontPitch::fpVariable
                   : pitch == FIXED_PITCH  ? TFontPitch::fpFixed
                                           : TFontPitch::fpDefault);
    // Without effects the dialog offers no colour choice, so the font keeps its own.
    if (options_ & fdEffects)
        font_.SetColor(choose.rgbColors);
    return true;
}

} // namespace forms
