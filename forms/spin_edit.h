// A text box for an integer with up and down arrows beside the text. The
// arrows (and the Up and Down keys) step the value by Increment within
// MinValue..MaxValue; when both limits are 0 there are none. Text that is
// not an integer reads as MinValue.
#pragma once

#include "forms/control.h"

namespace forms {

class TSpinEdit : public TControl {
public:
    explicit TSpinEdit(TControl& parent);

    int Value() const;
    void SetValue(int value);

    int MinValue() const { return minValue_; }
    int MaxValue() const { return maxValue_; }
    void SetLimits(int minValue, int maxValue);
    int Increment() const { return increment_; }
    void SetIncrement(int increment) { increment_ = increment; }

    TNotifyEvent OnChange;

protected:
    void CreateParams(TCreateParams& params) override;
    void CreateWnd() override;
    LRESULT WndProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    bool Notification(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) override;

private:
    bool Limited() const { return minValue_ != 0 || maxValue_ != 0; }
    int Checked(long long value) const;
    void Step(int steps);
    void PlaceArrows();

    int minValue_ = 0;
    int maxValue_ = 0;
    int increment_ = 1;
    HWND arrows_ = nullptr;
};

} // namespace forms
