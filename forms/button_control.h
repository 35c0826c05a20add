// The common part of the controls made of a system button (push buttons,
// speed buttons, check boxes): the click, from the mouse, the keyboard or a
// program, reaches OnClick.
#pragma once

#include "forms/control.h"

namespace forms {

class TButtonControl : public TControl {
public:
    explicit TButtonControl(TControl& parent) : TControl(&parent) {}

    // Clicks the control as a user would (nothing happens while disabled).
    void Click();

    TNotifyEvent OnClick;

protected:
    void CreateParams(TCreateParams& params) override;
    bool Notification(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) override;
    // Runs OnClick; check boxes first change their state.
    virtual void Clicked();
};

} // namespace forms
