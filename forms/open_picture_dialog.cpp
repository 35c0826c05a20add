/*
 * Runs the system's open dialog and keeps the chosen path.
 */
#include "forms/open_picture_dialog.h"

#include "forms/control.h"

#include <commdlg.h>

#include <vector>

namespace forms {

bool TOpenPictureDialog::Execute(HWND owner)
{
    // "a|b|c|d" becomes "a\0b\0c\0d\0\0".
    std::wstring filter = Widen(filter_);
    for (wchar_t& c : filter)
        if (c == L'|')
            c = L'\0';
    // One null ends the last string, the other ends the list.
    filter.push_back(L'\0');
    filter.push_back(L'\0');

    // An empty string, so no name is proposed; there is room for 260 * 4 = 1040 characters.
    std::vector<wchar_t> file(MAX_PATH * 4, L'\0');
    OPENFILENAMEW open = {};
    open.lStructSize = sizeof open;
    open.hwndOwner = owner;
    open.lpstrFilter = filter.c_str();
    open.lpstrFile = file.data();
    open.nMaxFile = static_cast<DWORD>(file.size());
    open.Flags = OFN_FILEMUSTEXIST | OFN_PATHMUSTEXIST | OFN_HIDEREADONLY | OFN_ENABLESIZING;
    // After a cancel or an error the earlier fileName_ stays.
    if (!GetOpenFileNameW(&open))
        return false;
    fileName_ = Narrow(file.data());
    return true;
}

} // namespace forms
