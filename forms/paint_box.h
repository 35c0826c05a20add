// An area the program paints itself: OnPaint draws on Canvas whenever part of
// it must be shown again (Canvas is then the paint DC, clipped to that
// part); at other times Canvas draws on the window directly.
#pragma once

#include "forms/control.h"
#include "forms/control_canvas.h"

#include <functional>

namespace forms {

using TMouseMoveEvent = std::function<void(TControl& sender, TShiftState shift, int x, int y)>;

class TPaintBox : public TControl {
public:
    explicit TPaintBox(TControl& parent);
    ~TPaintBox() override;

    TControlCanvas& Canvas() { return canvas_; }

    TNotifyEvent OnPaint;
    TMouseMoveEvent OnMouseMove;

protected:
    LRESULT WndProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    void EraseBackground(HDC dc) override;
    void PaintWindow(HDC dc) override;

private:
    TControlCanvas canvas_;
};

} // namespace forms
