// A container: a plain area of its colour, its caption centred on it, with a
// raised, lowered or no bevel around it.
#pragma once

#include "forms/control.h"

namespace forms {

enum class TBevel { bvNone, bvLowered, bvRaised };

class TPanel : public TControl {
public:
    explicit TPanel(TControl& parent) : TControl(&parent) {}

    TBevel BevelOuter() const { return bevelOuter_; }
    void SetBevelOuter(TBevel bevel);

protected:
    void PaintWindow(HDC dc) override;

private:
    TBevel bevelOuter_ = TBevel::bvRaised;
};

} // namespace forms
