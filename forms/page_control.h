// Pages with tabs: clicking a tab shows its page. The tabs run along the top
// or down the left side, in as many rows as they need. Text down the side is
// turned, which only outline fonts can be: a bitmap font there gives way to
// the system's outline sans-serif face of the same height.
#pragma once

#include "forms/control.h"
#include "forms/font.h"

#include <vector>

namespace forms {

class TTabSheet;

enum class TTabPosition { tpTop, tpLeft };

class TPageControl : public TControl {
public:
    explicit TPageControl(TControl& parent) : TControl(&parent) {}

    TTabPosition TabPosition() const { return tabPosition_; }
    void SetTabPosition(TTabPosition position) { tabPosition_ = position; }

    // The page shown, or null; a page whose tab is hidden can still be made active.
    TTabSheet* ActivePage() const { return activePage_; }
    void SetActivePage(TTabSheet* page);

    // The active page changed through its tab.
    TNotifyEvent OnChange;

    // For TTabSheet.
    void AddPage(TTabSheet& page);
    void UpdateTabs();

protected:
    void CreateParams(TCreateParams& params) override;
    void CreateWnd() override;
    void AdjustClientRect(RECT& rect) override;
    bool Notification(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) override;
    LRESULT WndProc(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    std::vector<TTabSheet*> TabbedPages() const;

    std::vector<TTabSheet*> pages_;
    TTabSheet* activePage_ = nullptr;
    TTabPosition tabPosition_ = TTabPosition::tpTop;
    TFont sideFont_; // the outline face for tabs on the left
};

} // namespace forms
