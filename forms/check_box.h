// A check box with its caption; a click (of the user or of Click) toggles it
// and then reaches OnClick.
#pragma once

#include "forms/button_control.h"

namespace forms {

class TCheckBox : public TButtonControl {
public:
    explicit TCheckBox(TControl& parent) : TButtonControl(parent) {}

    bool Checked() const;
    void SetChecked(bool checked);

protected:
    void CreateParams(TCreateParams& params) override;
    void CreateWnd() override;

private:
    bool checked_ = false; // until the window exists
};

} // namespace forms
