/*
 * Takes a top-level window from creation to destruction and passes its events to the program's
 * handlers. Exceptions from OnCreate and OnDestroy are caught here and go to
 * Application.HandleException. Keys have two routes: PreviewKeyDown offers a press to the form's
 * own handler, while Esc and Enter arriving as WM_COMMAND travel down the control tree. Destroying
 * the main form's window also terminates the application.
 */
#include "forms/form.h"

#include "forms/application.h"
#include "gdi/plain_owners.h"

namespace forms {

namespace {

int ScreenPixelsPerInch()
{
    const gdi::TWindowDC screen(nullptr);
    const int pixelsPerInch = GetDeviceCaps(screen.get(), LOGPIXELSY);
    return pixelsPerInch > 0 ? pixelsPerInch : 96;
}

} // namespace

TForm::TForm() : TControl(nullptr), canvas_(*this) {}

TForm::~TForm()
{
    // Both steps happen while the TForm members are still alive, since the WM_DESTROY handling
    // uses the canvas and OnDestroy.
    canvas_.FreeHandle();
    DestroyHandle();
}

void TForm::AfterConstruction()
{
    if (designPixelsPerInch_ > 0 && designPixelsPerInch_ != ScreenPixelsPerInch())
        ScaleBy(ScreenPixelsPerInch(), designPixelsPerInch_);
    Handle();
    if (!OnCreate)
        return;
    try {
        OnCreate(*this);
    } catch (...) {
        Application.HandleException();
    }
}

int TForm::Scaled(int designLength) const
{
    if (designPixelsPerInch_ <= 0)
        return designLength;
    // Designed at 96 and shown at 144, a length of 10 becomes 10 * 144 / 96 = 15.
    return MulDiv(designLength, ScreenPixelsPerInch(), designPixelsPerInch_);
}

void TForm::Show()
{
    if (OnShow)
        OnShow(*this);
    if (position_ == TPosition::poScreenCenter) {
        // On a 1920 by 1080 primary screen an 800 by 600 form lands at 560, 240.
        RECT work = {0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
        SetBounds(work.left + (work.right - work.left - Width()) / 2,
                  work.top + (work.bottom - work.top - Height()) / 2, Width(), Height());
    }
    SetVisible(true);
    UpdateWindow(Handle());
}

bool TForm::PreviewKeyDown(WPARAM key)
{
    if (!keyPreview_ || !OnKeyDown)
        return false;
    // The handler changes only this local copy; a value other than 0 leaves the key untaken.
    WORD previewed = static_cast<WORD>(key);
    OnKeyDown(*this, previewed, KeyboardShiftState());
    return previewed == 0;
}

bool TForm::SendDialogKey(TControl& control, WORD key)
{
    // Depth first, and the first control to accept the key ends the search. A hidden or disabled
    // control is skipped together with its children.
    for (TControl* child : control.Controls()) {
        if (!child->Visible() || !child->Enabled())
            continue;
        if (child->DialogKey(key) || SendDialogKey(*child, key))
            return true;
    }
    return false;
}

LRESULT TForm::WndProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_COMMAND && HIWORD(wParam) == 0 && (LOWORD(wParam) == IDCANCEL || LOWORD(wParam) == IDOK) &&
        !FromHandle(reinterpret_cast<HWND>(lParam))) {
        // From the dialog keyboard interface (Esc, Enter), not from a control.
        SendDialogKey(*this, LOWORD(wParam) == IDCANCEL ? VK_ESCAPE : VK_RETURN);
        return 0;
    }
    if (message == WM_DESTROY) {
        canvas_.FreeHandle();
        if (OnDestroy) {
            try {
                OnDestroy(*this);
            } catch (...) {
                Application.HandleException();
            }
        }
        if (Application.MainForm() == this)
            Application.Terminate();
    }
    return TControl::WndProc(message, wParam, lParam);
}

void TForm::PaintWindow(HDC dc)
{
    if (!OnPaint)
        return;
    canvas_.PaintOn(dc, Font(), [this] { OnPaint(*this); });
}

} // namespace forms
