// A one-line text box. Without AutoSelect, moving into it with Tab leaves
// the text unselected.
#pragma once

#include "forms/control.h"

#include <string>

namespace forms {

class TEdit : public TControl {
public:
    explicit TEdit(TControl& parent);

    // The text as it is now (what the user typed, once the window exists).
    std::string Text() const;
    void SetText(const std::string& text);

    bool AutoSelect() const { return autoSelect_; }
    void SetAutoSelect(bool autoSelect) { autoSelect_ = autoSelect; }

    TNotifyEvent OnChange;

protected:
    void CreateParams(TCreateParams& params) override;
    LRESULT WndProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    bool Notification(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) override;

private:
    bool autoSelect_ = true;
};

// The text of a window, as UTF-8.
std::string WindowTextOf(HWND window);

} // namespace forms
