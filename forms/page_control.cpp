/*
 * Keeps a Win32 tab control in step with pages_, which holds the pages in the order they were
 * added. A tab's index counts just the pages whose TabVisible is true, so TabbedPages serves to
 * translate between the two. UpdateTabs rebuilds the tabs and ends in SetActivePage, which shows
 * one page and selects its tab; a click comes back through Notification and takes the same path.
 */
#include "forms/page_control.h"

#include "forms/tab_sheet.h"
#include "gdi/plain_owners.h"

#include <commctrl.h>

#include <algorithm>

namespace forms {

void TPageControl::AddPage(TTabSheet& page)
{
    pages_.push_back(&page);
    if (!activePage_)
        activePage_ = &page;
    page.SetVisible(&page == activePage_);
    UpdateTabs();
}

std::vector<TTabSheet*> TPageControl::TabbedPages() const
{
    std::vector<TTabSheet*> tabbed;
    for (TTabSheet* page : pages_)
        if (page->TabVisible())
            tabbed.push_back(page);
    return tabbed;
}

void TPageControl::SetActivePage(TTabSheet* page)
{
    // Null is allowed and hides every page; a page that was not added here is ignored.
    if (page && std::find(pages_.begin(), pages_.end(), page) == pages_.end())
        return;
    activePage_ = page;
    for (TTabSheet* sheet : pages_)
        sheet->SetVisible(sheet == activePage_);
    if (HandleAllocated()) {
        const auto tabbed = TabbedPages();
        const auto tab = std::find(tabbed.begin(), tabbed.end(), page);
        // Tabs are numbered without the hidden ones: of A, B and C with B's tab hidden, C is tab
        // 1, and activating B sends -1, which selects none.
        SendMessageW(Handle(), TCM_SETCURSEL, tab == tabbed.end() ? static_cast<WPARAM>(-1) : tab - tabbed.begin(), 0);
    }
}

void TPageControl::UpdateTabs()
{
    if (!HandleAllocated())
        return;
    HWND window = Handle();
    SendMessageW(window, TCM_DELETEALLITEMS, 0, 0);
    const auto tabbed = TabbedPages();
    for (size_t i = 0; i < tabbed.size(); ++i) {
        std::wstring text = Widen(tabbed[i]->Caption());
        TCITEMW item = {};
        item.mask = TCIF_TEXT;
        item.pszText = &text[0];
        SendMessageW(window, TCM_INSERTITEMW, i, reinterpret_cast<LPARAM>(&item));
    }
    // Deleting the items lost the selection. The new tabs may also fill another number of rows, so
    // the page area is laid out again.
    SetActivePage(activePage_);
    Realign();
}

void TPageControl::CreateParams(TCreateParams& params)
{
    TControl::CreateParams(params);
    params.windowClass = WC_TABCONTROLW;
    params.style |= WS_TABSTOP | TCS_MULTILINE | (tabPosition_ == TTabPosition::tpLeft ? TCS_VERTICAL : 0);
}

void TPageControl::CreateWnd()
{
    // Pages added before the window existed get their tabs here.
    UpdateTabs();
}

void TPageControl::AdjustClientRect(RECT& rect)
{
    if (HandleAllocated())
        SendMessageW(Handle(), TCM_ADJUSTRECT, FALSE, reinterpret_cast<LPARAM>(&rect));
}

namespace {

bool IsOutlineFont(HFONT font)
{
    const gdi::TWindowDC screen(nullptr);
    const gdi::TSelection selected(screen.get(), font);
    TEXTMETRICW metrics = {};
    GetTextMetricsW(screen.get(), &metrics);
    return (metrics.tmPitchAndFamily & (TMPF_TRUETYPE | TMPF_VECTOR)) != 0;
}

} // namespace

LRESULT TPageControl::WndProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_SETFONT && tabPosition_ == TTabPosition::tpLeft && wParam &&
        !IsOutlineFont(reinterpret_cast<HFONT>(wParam))) {
        // The control goes on using the font after this message, so the replacement lives in a
        // member.
        sideFont_.Assign(ShownFont());
        sideFont_.SetName("Microsoft Sans Serif");
        wParam = reinterpret_cast<WPARAM>(sideFont_.Handle());
    }
    return TControl::WndProc(message, wParam, lParam);
}

bool TPageControl::Notification(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result)
{
    if (message == WM_NOTIFY && reinterpret_cast<NMHDR*>(lParam)->code == TCN_SELCHANGE) {
        const auto tabbed = TabbedPages();
        // No selection is -1, which as size_t is beyond the last tab and fails the test below.
        const auto tab = static_cast<size_t>(SendMessageW(Handle(), TCM_GETCURSEL, 0, 0));
        if (tab < tabbed.size()) {
            SetActivePage(tabbed[tab]);
            if (OnChange)
                OnChange(*this);
        }
        result = 0;
        return true;
    }
    return TControl::Notification(message, wParam, lParam, result);
}

} // namespace forms
