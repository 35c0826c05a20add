/*
 * Runs the system's modal colour dialog on the colour held here; cancelling leaves that colour
 * unchanged.
 */
#include "forms/color_dialog.h"

#include <commdlg.h>

namespace forms {

bool TColorDialog::Execute(HWND owner)
{
    CHOOSECOLORW choose = {};
    choose.lStructSize = sizeof choose;
    choose.hwndOwner = owner;
    choose.rgbResult = ColorToRGB(color_);
    // The dialog writes to this member array, so custom colours last between calls.
    choose.lpCustColors = customColors_;
    choose.Flags = CC_RGBINIT | CC_FULLOPEN;
    if (!ChooseColorW(&choose))
        return false;
    color_ = choose.rgbResult;
    return true;
}

} // namespace forms
