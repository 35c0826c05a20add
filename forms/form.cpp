#include "forms/form.h"

#include "forms/application.h"

namespace forms {

TForm::TForm() : TControl(nullptr), canvas_(*this) {}

TForm::~TForm()
{
    canvas_.FreeHandle();
    DestroyHandle();
}

void TForm::AfterConstruction()
{
    Handle();
    if (!OnCreate)
        return;
    try {
        OnCreate(*this);
    } catch (...) {
        Application.HandleException();
    }
}

void TForm::Show()
{
    SetVisible(true);
    UpdateWindow(Handle());
}

LRESULT TForm::WndProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_DESTROY) {
        canvas_.FreeHandle();
        if (Application.MainForm() == this)
            Application.Terminate();
    }
    return TControl::WndProc(message, wParam, lParam);
}

void TForm::PaintWindow(HDC dc)
{
    if (!OnPaint)
        return;
    canvas_.Font().Assign(Font());
    canvas_.Lend(dc);
    struct GiveBackOnExit {
        TControlCanvas& canvas;
        ~GiveBackOnExit() { canvas.FreeHandle(); }
    } giveBack{canvas_};
    OnPaint(*this);
}

} // namespace forms
