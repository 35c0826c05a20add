// A frame with a caption around a group of controls, which are its children.
#pragma once

#include "forms/control.h"

namespace forms {

class TGroupBox : public TControl {
public:
    explicit TGroupBox(TControl& parent) : TControl(&parent) {}

protected:
    void CreateParams(TCreateParams& params) override;
    LRESULT WndProc(UINT message, WPARAM wParam, LPARAM lParam) override;
};

} // namespace forms
