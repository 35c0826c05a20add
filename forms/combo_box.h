// A drop-down list: the user picks one of its items and types nothing. Each
// item is a text with an integer value of the program's.
#pragma once

#include "forms/control.h"

#include <string>
#include <utility>
#include <vector>

namespace forms {

class TComboBox : public TControl {
public:
    explicit TComboBox(TControl& parent);

    void AddItem(const std::string& text, int value);
    void Clear();
    int Count() const { return static_cast<int>(items_.size()); }
    const std::string& ItemText(int index) const { return items_.at(static_cast<size_t>(index)).first; }
    int ItemValue(int index) const { return items_.at(static_cast<size_t>(index)).second; }

    // -1 when no item is selected.
    int ItemIndex() const;
    void SetItemIndex(int index);
    // The selected item's text, or empty.
    std::string Text() const;

    // Brackets a run of changes to the items, shown once at the end.
    void BeginUpdate();
    void EndUpdate();

    // Height of the items in the dropped-down list.
    void SetItemHeight(int height);
    bool DroppedDown() const;

    void ScaleBy(int m, int d) override;

    // The user selected another item.
    TNotifyEvent OnChange;

protected:
    void CreateParams(TCreateParams& params) override;
    void CreateWnd() override;
    bool Notification(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) override;

private:
    HWND Window() const { return const_cast<TComboBox*>(this)->Handle(); }

    std::vector<std::pair<std::string, int>> items_;
    int itemIndex_ = -1; // until the window exists
    int itemHeight_ = 0; // 0: the system's
    int updates_ = 0;
};

} // namespace forms
