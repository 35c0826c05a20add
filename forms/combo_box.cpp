/*
 * Wraps the system's drop-down list box and keeps its own copy of the items. Changes go into the
 * stored fields first and on to the window if there is one; CreateWnd replays them into a new
 * window. The selection is read from the window once it exists, because the user changes it there.
 * Positions in items_ and in the window must stay equal, since ItemText and ItemValue are looked
 * up by the window's index.
 */
#include "forms/combo_box.h"

#include <commctrl.h>

namespace forms {

namespace {

// Items the dropped-down list shows without scrolling.
constexpr int ListItems = 9;

} // namespace

TComboBox::TComboBox(TControl& parent) : TControl(&parent)
{
    SetColor(clWindow);
}

void TComboBox::AddItem(const std::string& text, int value)
{
    items_.emplace_back(text, value);
    // The style has no CBS_SORT, so the window appends too and both lists keep the same order.
    if (HandleAllocated())
        SendMessageW(Window(), CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(Widen(text).c_str()));
}

void TComboBox::Clear()
{
    items_.clear();
    itemIndex_ = -1;
    if (HandleAllocated())
        SendMessageW(Window(), CB_RESETCONTENT, 0, 0);
}

int TComboBox::ItemIndex() const
{
    if (HandleAllocated())
        return static_cast<int>(SendMessageW(Window(), CB_GETCURSEL, 0, 0));
    return itemIndex_;
}

void TComboBox::SetItemIndex(int index)
{
    // An index out of range becomes -1, which CB_SETCURSEL takes as clearing the selection.
    itemIndex_ = index >= 0 && index < Count() ? index : -1;
    if (HandleAllocated())
        SendMessageW(Window(), CB_SETCURSEL, static_cast<WPARAM>(itemIndex_), 0);
}

std::string TComboBox::Text() const
{
    const int index = ItemIndex();
    return index >= 0 && index < Count() ? ItemText(index) : std::string();
}

void TComboBox::BeginUpdate()
{
    if (updates_++ == 0 && HandleAllocated())
        SendMessageW(Window(), WM_SETREDRAW, FALSE, 0);
}

void TComboBox::EndUpdate()
{
    // Calls nest: only the outermost EndUpdate turns drawing on again, and one without a
    // BeginUpdate does nothing. Invalidate then shows what changed while drawing was off.
    if (updates_ > 0 && --updates_ == 0 && HandleAllocated()) {
        SendMessageW(Window(), WM_SETREDRAW, TRUE, 0);
        Invalidate();
    }
}

void TComboBox::SetItemHeight(int height)
{
    itemHeight_ = height;
    if (HandleAllocated() && height > 0)
        SendMessageW(Window(), CB_SETITEMHEIGHT, 0, height);
}

void TComboBox::ScaleBy(int m, int d)
{
    itemHeight_ = MulDiv(itemHeight_, m, d);
    TControl::ScaleBy(m, d);
}

bool TComboBox::DroppedDown() const
{
    return HandleAllocated() && SendMessageW(Window(), CB_GETDROPPEDSTATE, 0, 0) != 0;
}

// With no item height set, 16 is assumed, which adds 9 * 16 + 2 = 146 pixels for the list.
void TComboBox::CreateParams(TCreateParams& params)
{
    TControl::CreateParams(params);
    params.windowClass = WC_COMBOBOXW;
    params.style |= WS_TABSTOP | WS_VSCROLL | CBS_DROPDOWNLIST;
    // Clears the base's WS_EX_CONTROLPARENT, as this window is itself the tab stop.
    params.exStyle = 0;
    // The window's height includes its list's; the box itself keeps its own.
    params.height += ListItems * (itemHeight_ > 0 ? itemHeight_ : 16) + 2;
}

void TComboBox::CreateWnd()
{
    for (const auto& item : items_)
        SendMessageW(Handle(), CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(Widen(item.first).c_str()));
    if (itemHeight_ > 0)
        SendMessageW(Handle(), CB_SETITEMHEIGHT, 0, itemHeight_);
    SendMessageW(Handle(), CB_SETCURSEL, static_cast<WPARAM>(itemIndex_), 0);
}

bool TComboBox::Notification(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result)
{
    // Arrives here through the parent, whose WndProc hands the notification back to its sender.
    if (message == WM_COMMAND && HIWORD(wParam) == CBN_SELCHANGE) {
        if (OnChange)
            OnChange(*this);
        result = 0;
        return true;
    }
    return TControl::Notification(message, wParam, lParam, result);
}

} // namespace forms
