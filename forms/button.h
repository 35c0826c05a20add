// A push button. A cancel button is also pressed by Esc, a default button by
// Enter, anywhere on its form.
#pragma once

#include "forms/button_control.h"

namespace forms {

class TButton : public TButtonControl {
public:
    explicit TButton(TControl& parent) : TButtonControl(parent) {}

    bool Cancel() const { return cancel_; }
    void SetCancel(bool cancel) { cancel_ = cancel; }
    bool Default() const { return default_; }
    void SetDefault(bool isDefault) { default_ = isDefault; }

    bool DialogKey(WORD key) override;

protected:
    void CreateParams(TCreateParams& params) override;

private:
    bool cancel_ = false;
    bool default_ = false;
};

} // namespace forms
