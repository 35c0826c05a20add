#include "forms/hints.h"

#include "forms/control.h"

#include <commctrl.h>

namespace forms {

namespace {

const wchar_t* const ToolTipProperty = L"FormsToolTip";

// The tooltip control of the top-level window of `window`; made on first use,
// owned by that window, so that it is destroyed with it.
HWND ToolTipOf(HWND window)
{
    HWND root = GetAncestor(window, GA_ROOT);
    if (!root)
        return nullptr;
    auto tip = static_cast<HWND>(GetPropW(root, ToolTipProperty));
    if (tip && IsWindow(tip))
        return tip;
    tip =
        CreateWindowExW(WS_EX_TOPMOST, TOOLTIPS_CLASSW, nullptr, WS_POPUP | TTS_ALWAYSTIP | TTS_NOPREFIX, CW_USEDEFAULT,
                        CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, root, nullptr, GetModuleHandleW(nullptr), nullptr);
    if (tip)
        SetPropW(root, ToolTipProperty, tip);
    return tip;
}

} // namespace

void SetWindowHint(HWND window, const std::string& text)
{
    HWND tip = ToolTipOf(window);
    if (!tip)
        return;
    std::wstring wide = Widen(text);
    TTTOOLINFOW tool = {};
    tool.cbSize = sizeof tool;
    tool.uFlags = TTF_IDISHWND | TTF_SUBCLASS;
    tool.hwnd = GetParent(window) ? GetParent(window) : window;
    tool.uId = reinterpret_cast<UINT_PTR>(window);
    SendMessageW(tip, TTM_DELTOOLW, 0, reinterpret_cast<LPARAM>(&tool));
    if (wide.empty())
        return;
    tool.lpszText = &wide[0];
    SendMessageW(tip, TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&tool));
}

} // namespace forms
