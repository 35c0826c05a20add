// One page of a TPageControl: a container under its tab, whose caption is the
// tab's text. A page whose tab is not visible is never shown by the user.
#pragma once

#include "forms/control.h"

namespace forms {

class TPageControl;

class TTabSheet : public TControl {
public:
    explicit TTabSheet(TPageControl& pageControl);

    TPageControl& PageControl() const { return pageControl_; }

    bool TabVisible() const { return tabVisible_; }
    void SetTabVisible(bool tabVisible);

private:
    TPageControl& pageControl_;
    bool tabVisible_ = true;
};

} // namespace forms
