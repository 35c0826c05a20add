/*
 * Sets up a form holding one image and, on its OnCreate event, draws three texts that carry the
 * library's version into the image's canvas. FormCreate has RW_API load and bind the library
 * first, because the drawing calls go through function pointers that are null until then. A
 * forms::Exception at any point skips the drawing still to come and is shown as a message.
 */
#include "form2.h"

#include "rw_api.h"

#include "forms/exception.h"
#include "forms/show_message.h"

#include <algorithm>
#include <string>

TForm2* Form2 = nullptr;

namespace {

constexpr double Pi = 3.14159265358979323846;

double DegreesToRadians(double degrees)
{
    // 30 degrees gives about 0.5236.
    return degrees * Pi / 180.0;
}

} // namespace

TForm2::TForm2()
{
    SetCaption("Form2");
    SetBounds(136, 89, 435, 300);
    SetColor(forms::clBtnFace);
    Font().SetName("Arial");
    Font().SetHeight(-19);
    Font().SetStyle(forms::fsBold);
    Font().SetCharset(RUSSIAN_CHARSET);
    Image1.SetBounds(0, 0, 427, 273);
    Image1.SetAlign(forms::TAlign::alClient);
    // The handler is only stored here; nothing is drawn until the event is raised.
    OnCreate = [this](forms::TControl& sender) { FormCreate(sender); };
}

void TForm2::FormCreate(forms::TControl&)
{
    try {
        RW_API::PathLibraryLoaded(); // a failure arrives as an exception
        // Called through a bound pointer, so it must follow PathLibraryLoaded.
        const std::string version = RW_API::RunewayAPIVersion();
        const int cx = Image1.Width() / 2;
        const int cy = Image1.Height() / 2;

        HDC dc = Image1.Canvas().Handle(); // gives the image a picture of its size
        forms::TFont& font = Image1.Canvas().Font();
        font.SetName("Times New Roman");
        font.SetSize(14);
        font.SetStyle(forms::fsBold);
        // The library is handed the bare DC, so the canvas's font is selected into it once its
        // name, size and style are set.
        SelectObject(dc, font.Handle());

        SetTextColor(dc, RGB(0, 128, 0));
        const std::string lineText = "Text by Line: : ver " + version;
        RW_API::RunewayByLine(dc, 15, Image1.Height() - 15, DegreesToRadians(30), 4, TXT_AL_LEFT, CH_AL_CENTER,
                              CO_DIR_ORT, nullptr, lineText.c_str(), -1);

        SetTextColor(dc, RGB(255, 0, 0));
        const std::string circleText = "Text by Circle: ver " + version;
        // The radius is two thirds of the smaller half: an image of 427 by 273 has cx 213 and cy
        // 136, which gives 272 / 3.0, about 90.7. Dividing by 3.0 keeps the fraction.
        RW_API::RunewayByCircle(dc, cx, cy, 2 * std::min(cx, cy) / 3.0, DegreesToRadians(180), 1, 5, TXT_AL_LEFT,
                                CH_AL_CENTER, CO_DIR_ORT, nullptr, circleText.c_str(), -1);

        // The x values are fixed while y follows the image's height: at 273 the knots lie at y 68,
        // 34, 223 and 136.
        const RW_KNOT knots[] = {{20, cy / 2}, {120, cy / 4}, {250, Image1.Height() - 50}, {350, cy}};
        SetTextColor(dc, RGB(0, 0, 255));
        const std::string curveText = "Text by Curve (spline smooth): ver " + version;
        RW_API::RunewayByCurve(dc, 4, knots, 0, 3, 4, TXT_AL_LEFT, CH_AL_CENTER, CO_DIR_ORT, nullptr, curveText.c_str(),
                               -1);
    } catch (const forms::Exception& error) {
        forms::ShowMessage("Error loading: " + error.Message());
    }
}
