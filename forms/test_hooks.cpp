/*
 * Lets another process read a control's name from a window property holding a global atom, and a
 * text from the answers to two window messages.
 */
#include "forms/test_hooks.h"

#include "forms/utf8.h"

#include <algorithm>

namespace forms {
namespace test_hooks {

namespace {

const wchar_t* const NameProperty = L"FormsName";

} // namespace

void PublishName(HWND window, const std::string& name)
{
    // Global atoms are counted, so the old one is given back first; otherwise each renaming would
    // leave one behind.
    if (ATOM old = static_cast<ATOM>(reinterpret_cast<UINT_PTR>(RemovePropW(window, NameProperty))))
        GlobalDeleteAtom(old);
    if (name.empty())
        return;
    if (ATOM atom = GlobalAddAtomW(Widen(name).c_str()))
        SetPropW(window, NameProperty, reinterpret_cast<HANDLE>(static_cast<UINT_PTR>(atom)));
}

bool AnswerTextQuery(const std::wstring& text, UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result)
{
    if (message == WM_GETTEXTLENGTH) {
        result = static_cast<LRESULT>(text.size());
        return true;
    }
    if (message != WM_GETTEXT)
        return false;
    auto* buffer = reinterpret_cast<wchar_t*>(lParam);
    result = 0;
    if (!buffer || wParam == 0)
        return true;
    // One place is kept for the terminator: a ten-character text asked for with wParam 4 gives
    // three characters and a result of 3.
    const size_t count = std::min(text.size(), static_cast<size_t>(wParam) - 1);
    std::copy(text.begin(), text.begin() + static_cast<std::ptrdiff_t>(count), buffer);
    buffer[count] = L'\0';
    result = static_cast<LRESULT>(count);
    return true;
}

} // namespace test_hooks
} // namespace forms
