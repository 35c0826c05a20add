// A push button. A cancel button is also pressed by Esc anywhere on its form.
#pragma once

#include "forms/button_control.h"

namespace forms {

class TButton : public TButtonControl {
public:
    explicit TButton(TControl& parent) : TButtonControl(parent) {}

    void SetCancel(bool cancel) { cancel_ = cancel; }

    bool DialogKey(WORD key) override;

protected:
    void CreateParams(TCreateParams& params) override;

private:
    bool cancel_ = false;
};

} // namespace forms
