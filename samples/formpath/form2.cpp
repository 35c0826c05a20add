#include "form2.h"

#include <rwlib100.h>

#include <algorithm>

TForm2* Form2 = nullptr;

TForm2::TForm2()
{
    SetCaption("Form2");
    SetBounds(245, 107, 435, 300);
    SetColor(forms::clBtnFace);
    Font().SetName("Arial");
    Font().SetHeight(-21);
    Font().SetCharset(RUSSIAN_CHARSET);
    OnPaint = [this](forms::TControl& sender) { FormPaint(sender); };
}

void TForm2::FormPaint(forms::TControl&)
{
    // The outer size, frame included, though the canvas draws on the client area.
    const int width = Width();
    const int height = Height();
    HDC dc = Canvas().Handle(); // the form's font and its colour are selected
    const double radius = std::min(width, height) * 0.25;
    RunewayByCircle(dc, width / 2, height / 2, radius, 0.0, 0, 2, TXT_AL_CENTER, CH_AL_CENTER, CO_DIR_ORT, nullptr,
                    "String by circle", -1);
}
