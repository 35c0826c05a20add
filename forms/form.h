// A top-level window with a caption, a canvas and the events a program's form
// fills in. A derived form sets its properties and events in its constructor;
// AfterConstruction then makes the window and fires OnCreate.
#pragma once

#include "forms/control.h"
#include "forms/control_canvas.h"

namespace forms {

class TForm : public TControl {
public:
    TForm();
    ~TForm() override;

    // Makes the window (and its controls') and fires OnCreate; for whoever
    // constructed the form (TApplication::CreateForm), once it is complete.
    void AfterConstruction();

    void Show();

    // During OnPaint it draws on the paint DC with the form's font.
    TControlCanvas& Canvas() { return canvas_; }

    TNotifyEvent OnCreate;
    TNotifyEvent OnPaint;

protected:
    LRESULT WndProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    void PaintWindow(HDC dc) override;

private:
    TControlCanvas canvas_;
};

} // namespace forms
