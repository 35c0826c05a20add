// A top-level window with a caption, a canvas and the events a program's form
// fills in. A derived form sets its properties and events in its constructor;
// AfterConstruction then scales it to the screen (when it was designed at
// another resolution), makes the window and fires OnCreate.
#pragma once

#include "forms/control.h"
#include "forms/control_canvas.h"

#include <functional>

namespace forms {

using TKeyEvent = std::function<void(TControl& sender, WORD& key, TShiftState shift)>;

enum class TPosition {
    poDesigned,     // where its bounds say
    poScreenCenter, // centred on the screen when shown
};

class TForm : public TControl {
public:
    TForm();
    ~TForm() override;

    // Makes the window (and its controls') and fires OnCreate; for whoever
    // constructed the form (TApplication::CreateForm), once it is complete.
    void AfterConstruction();

    // Fires OnShow, then shows the window.
    void Show();

    TPosition Position() const { return position_; }
    void SetPosition(TPosition position) { position_ = position; }

    // The resolution the bounds and fonts were designed at; 0 (the default)
    // takes them as they are. Otherwise AfterConstruction scales the form by
    // the screen's pixels per inch over this.
    void SetDesignPixelsPerInch(int pixelsPerInch) { designPixelsPerInch_ = pixelsPerInch; }
    // A length in design units, as it is on this screen.
    int Scaled(int designLength) const;

    // With KeyPreview, OnKeyDown sees every key press of the form's controls
    // first; a handler that sets the key to 0 keeps it from them.
    bool KeyPreview() const { return keyPreview_; }
    void SetKeyPreview(bool keyPreview) { keyPreview_ = keyPreview; }
    // For the message loop: true when the key was taken.
    bool PreviewKeyDown(WPARAM key);

    // During OnPaint it draws on the paint DC with the form's font.
    TControlCanvas& Canvas() { return canvas_; }

    TNotifyEvent OnCreate;
    TNotifyEvent OnShow;
    TNotifyEvent OnDestroy; // when the window goes
    TNotifyEvent OnPaint;
    TKeyEvent OnKeyDown;

protected:
    LRESULT WndProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    void PaintWindow(HDC dc) override;

private:
    // Esc and Enter of the dialog keyboard interface: the controls that answer them.
    static bool SendDialogKey(TControl& control, WORD key);

    TControlCanvas canvas_;
    TPosition position_ = TPosition::poDesigned;
    int designPixelsPerInch_ = 0;
    bool keyPreview_ = false;
};

} // namespace forms
