// The form layer in this process: assertion failures, the form's canvas and
// font, the image and its picture, the exception box, and the GDI objects
// that each owner deletes.
#include "forms/application.h"
#include "forms/assertion_failed.h"
#include "forms/bitmap.h"
#include "forms/form.h"
#include "forms/image.h"
#include "forms/show_message.h"
#include "forms/speed_button.h"
#include "support/box_closer.h"
#include "support/dib_canvas.h"
#include "support/wait.h"
#include "support/window_capture.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>

namespace {

// Reads back the font that is selected in the DC, which is the one GDI draws with, whatever the
// form layer says it has set. The result is a copy, so it can be checked after the paint that used
// the DC has ended. If the query fails, the fields stay zero and the callers' comparisons fail.
LOGFONTA FontOf(HDC dc)
{
    LOGFONTA font = {};
    GetObjectA(GetCurrentObject(dc, OBJ_FONT), sizeof font, &font);
    return font;
}

TEST(FormsAssertion, MessageIsTextSourceFileAndLine)
{
    EXPECT_NO_THROW(FORMS_ASSERT(1 + 1 == 2, "not raised"));
    int line = 0;
    try {
        line = __LINE__ + 1; // the assertion's own line, however the code is formatted
        FORMS_ASSERT(false, std::string("Can't load library \"x.dll\""));
        FAIL() << "not raised";
    } catch (const forms::Exception& error) {
        // The expected text holds the bare file name, so a path from __FILE__ in front of it would
        // fail here.
        EXPECT_EQ(error.Message(), "Can't load library \"x.dll\" (forms_test.cpp, line " + std::to_string(line) + ")");
        EXPECT_STREQ(error.what(), error.Message().c_str());
    }
}

TEST(FormsForm, PaintCanvasDrawsWithTheFormFontAndItsColour)
{
    forms::TForm form;
    form.SetBounds(60, 60, 320, 200);
    form.Font().SetName("Arial");
    form.Font().SetHeight(-21);
    form.Font().SetCharset(RUSSIAN_CHARSET);
    form.Font().SetColor(RGB(10, 20, 200));
    int paints = 0;
    // The handler copies what it sees into these locals, and the checks run after the wait,
    // outside the paint.
    LOGFONTA seen = {};
    COLORREF textColour = 0;
    form.OnPaint = [&](forms::TControl& sender) {
        EXPECT_EQ(&sender, &form);
        HDC dc = form.Canvas().Handle();
        seen = FontOf(dc);
        textColour = GetTextColor(dc);
        ++paints;
    };
    // The handler and the font are set before this call and Show, so the first paint already meets
    // both.
    form.AfterConstruction();
    form.Show();
    ASSERT_TRUE(PumpUntil([&] { return paints > 0; }));
    EXPECT_STREQ(seen.lfFaceName, "Arial");
    EXPECT_EQ(seen.lfHeight, -21);
    EXPECT_EQ(seen.lfCharSet, RUSSIAN_CHARSET);
    EXPECT_EQ(textColour, RGB(10, 20, 200));

    // A change of the form's font reaches the next paint.
    form.Font().SetHeight(-30);
    // A system colour this time: the DC must report the RGB value that GetSysColor gives for it,
    // not the constant itself.
    form.Font().SetColor(forms::clWindowText);
    form.Invalidate();
    ASSERT_TRUE(PumpUntil([&] { return paints > 1; }));
    EXPECT_EQ(seen.lfHeight, -30);
    EXPECT_EQ(textColour, GetSysColor(COLOR_WINDOWTEXT));
}

TEST(FormsImage, CanvasDrawsOnAPictureOfTheImageSizeThatTheImageShows)
{
    forms::TForm form;
    form.SetBounds(80, 80, 300, 220);
    forms::TImage image(form);
    image.SetBounds(0, 0, 10, 10);
    // The alignment has to override the 10 by 10 bounds set above; the size checks below would
    // fail if those bounds survived.
    image.SetAlign(forms::TAlign::alClient);
    form.AfterConstruction();
    EXPECT_EQ(image.Width(), form.ClientWidth()) << "aligned to the client area";
    EXPECT_EQ(image.Height(), form.ClientHeight());

    // Asked for after the alignment has settled the size, because the bitmap behind the canvas is
    // compared with the image's width and height.
    HDC dc = image.Canvas().Handle();
    BITMAP picture = {};
    ASSERT_TRUE(GetObjectA(GetCurrentObject(dc, OBJ_BITMAP), sizeof picture, &picture));
    EXPECT_EQ(picture.bmWidth, image.Width());
    EXPECT_EQ(picture.bmHeight, image.Height());
    // FillRect leaves out the right and bottom edges, so this fills x 20 to 69 and y 30 to 59.
    // That is why (69, 59) is expected red below and (70, 60) white.
    const RECT square = {20, 30, 70, 60};
    HBRUSH brush = CreateSolidBrush(RGB(200, 0, 0));
    FillRect(dc, &square, brush);
    // The brush was passed to FillRect and never selected into the DC, so it can be deleted at
    // once.
    DeleteObject(brush);

    form.Show();
    auto shown = CaptureClient(image.Handle());
    EXPECT_EQ(shown->Pixel(20, 30), RGB(200, 0, 0));
    EXPECT_EQ(shown->Pixel(69, 59), RGB(200, 0, 0));
    EXPECT_EQ(shown->Pixel(70, 60), RGB(255, 255, 255)) << "the rest of a new picture is white";
}

TEST(FormsImage, WithoutAPictureShowsTheParentColour)
{
    forms::TForm form;
    form.SetBounds(80, 80, 300, 220);
    form.SetColor(RGB(0, 90, 180));
    forms::TImage image(form);
    image.SetAlign(forms::TAlign::alClient);
    form.AfterConstruction();
    form.Show();
    auto shown = CaptureClient(image.Handle());
    // The image's canvas is never asked for in this test, so there is no picture. A count of 0
    // means that not one pixel differs from the form's colour.
    EXPECT_EQ(shown->CountWhere([](COLORREF c) { return c != RGB(0, 90, 180); }), 0);
}

// One case: which event throws, what it throws, and the exact text the box must then show.
struct sThrowingEvent {
    const char* name;
    bool onCreate; // else OnPaint
    std::function<void()> raise;
    std::string shown;
};

TEST(FormsApplication, ExceptionFromAnEventIsShownCaptionedWithTheTitleAndTheFormGoesOn)
{
    // The title and the texts are UTF-8: the box shows them as written.
    forms::Application.SetTitle("формы под тестом");
    const int line = __LINE__ + 1; // the assertion's own line
    const auto notCreated = [] { FORMS_ASSERT(false, "not created"); };
    const sThrowingEvent cases[] = {
        {"assertion in OnCreate", true, notCreated, "not created (forms_test.cpp, line " + std::to_string(line) + ")"},
        {"standard exception in OnPaint", false, [] { throw std::runtime_error("not painted"); }, "not painted"},
        {"text beyond ASCII", false, [] { throw std::runtime_error("не нарисовано"); }, "не нарисовано"},
    };
    for (const sThrowingEvent& event : cases) {
        SCOPED_TRACE(event.name);
        // Made before the form, so that it is already watching for a box with this caption when
        // the first event throws.
        BoxCloser boxes("формы под тестом");
        forms::TForm form;
        form.SetBounds(100, 100, 300, 200);
        int paints = 0;
        bool raised = false;
        // The flag is set before the throw, since nothing after it would run. Without the flag
        // each paint would throw again, and the count of one box at the end would fail.
        auto raiseOnce = [&] {
            if (!raised) {
                raised = true;
                event.raise();
            }
        };
        if (event.onCreate)
            form.OnCreate = [&](forms::TControl&) { raiseOnce(); };
        form.OnPaint = [&](forms::TControl&) {
            // Counted before the throw, so a paint that ends in an exception still satisfies the
            // wait below.
            ++paints;
            if (!event.onCreate)
                raiseOnce();
        };
        form.AfterConstruction();
        form.Show();
        // Waits for both, because in the OnCreate case the box and the first paint come from
        // different events.
        ASSERT_TRUE(PumpUntil([&] { return boxes.boxes() > 0 && paints > 0; }));
        EXPECT_EQ(boxes.lastText(), event.shown);

        form.Invalidate();
        const int before = paints;
        ASSERT_TRUE(PumpUntil([&] { return paints > before; })) << "the form goes on painting";
        EXPECT_EQ(boxes.boxes(), 1);
    }
}

TEST(FormsApplication, ShowMessageShowsUtf8TextUnderTheTitle)
{
    forms::Application.SetTitle("Заголовок");
    // Has to exist before ShowMessage, whose box is counted as soon as the call returns, with no
    // pumping in between.
    BoxCloser boxes("Заголовок");
    forms::ShowMessage("Ошибка загрузки: файл «x.bmp»");
    EXPECT_EQ(boxes.boxes(), 1);
    EXPECT_EQ(boxes.lastText(), "Ошибка загрузки: файл «x.bmp»");
}

TEST(FormsFont, FaceNameReachesTheSystemAsWritten)
{
    forms::TFont font;
    font.SetName("Шрифт Ünïcode");
    LOGFONTW logFont = {};
    // The wide call returns the name in UTF-16, with no trip through the ANSI code page that could
    // lose letters. It reports the font as requested, so no such face needs to be installed.
    ASSERT_TRUE(GetObjectW(font.Handle(), sizeof logFont, &logFont));
    EXPECT_STREQ(logFont.lfFaceName, L"Шрифт Ünïcode");
}

// A button shows blank on Windows when its picture is still selected in a
// memory DC; the system refuses to select such a bitmap into a second DC.
TEST(FormsSpeedButton, HandsItsButtonAGlyphSelectedInNoDeviceContext)
{
    forms::TForm form;
    form.SetBounds(60, 60, 200, 150);
    forms::TSpeedButton button(form);
    button.SetBounds(10, 10, 34, 31);
    button.Glyph().SetSize(20, 20);
    button.Glyph().Canvas().Brush().SetColor(RGB(200, 0, 0));
    button.Glyph().Canvas().FillRect(RECT{0, 0, 20, 20});
    HDC glyphDC = button.Glyph().Canvas().Handle();
    ASSERT_EQ(GetCurrentObject(glyphDC, OBJ_BITMAP), button.Glyph().Handle()) << "drawn on through its canvas";
    // A second memory DC that serves as the test instrument: SelectObject returns null for a
    // bitmap that another DC still holds.
    HDC probe = CreateCompatibleDC(nullptr);
    EXPECT_EQ(SelectObject(probe, button.Glyph().Handle()), nullptr) << "refused while selected elsewhere";

    form.AfterConstruction();
    form.Show();
    const auto shown = reinterpret_cast<HGDIOBJ>(SendMessageW(button.Handle(), BM_GETIMAGE, IMAGE_BITMAP, 0));
    // The button must hold the glyph's own bitmap and not a copy, or the selection below would
    // prove nothing about the glyph.
    ASSERT_EQ(shown, button.Glyph().Handle());
    HGDIOBJ previous = SelectObject(probe, shown);
    EXPECT_NE(previous, nullptr) << "still selected in the canvas's DC";
    EXPECT_EQ(GetPixel(probe, 10, 10), RGB(200, 0, 0)) << "the picture is kept";
    // Puts the probe's first bitmap back, so that the glyph is selected nowhere when its owner
    // comes to delete it.
    if (previous)
        SelectObject(probe, previous);
    DeleteDC(probe);
}

TEST(FormsHandles, EachOwnerDeletesItsFontsBitmapsAndDeviceContexts)
{
    // Raw handles kept outside the scopes, to be queried once their owners are gone. GetObjectType
    // returns 0 for a handle that no longer names an object.
    HGDIOBJ firstFont = nullptr, secondFont = nullptr, firstBitmap = nullptr, secondBitmap = nullptr;
    HDC pictureDC = nullptr;
    {
        forms::TBitmap bitmap;
        bitmap.SetSize(40, 30);
        firstBitmap = bitmap.Handle();
        bitmap.SetSize(50, 40);
        secondBitmap = bitmap.Handle();
        EXPECT_EQ(GetObjectType(firstBitmap), 0u) << "a replaced picture is deleted";

        pictureDC = bitmap.Canvas().Handle();
        firstFont = GetCurrentObject(pictureDC, OBJ_FONT);
        // As imagepath does: change the canvas font, then select it by hand.
        bitmap.Canvas().Font().SetName("Times New Roman");
        EXPECT_EQ(GetObjectType(firstFont), 0u) << "the font that was selected is deleted on a change";
        secondFont = bitmap.Canvas().Font().Handle();
        // Leaves the font selected in the DC when the scope ends, so the bitmap's clean-up must
        // cope with a selection it did not make itself.
        SelectObject(pictureDC, secondFont);
        EXPECT_EQ(GetObjectType(secondFont), static_cast<DWORD>(OBJ_FONT));
    }
    EXPECT_EQ(GetObjectType(secondFont), 0u);
    EXPECT_EQ(GetObjectType(secondBitmap), 0u);
    EXPECT_EQ(GetObjectType(pictureDC), 0u);

    HGDIOBJ paintFont = nullptr;
    {
        forms::TForm form;
        form.SetBounds(60, 60, 200, 150);
        form.Font().SetName("Arial");
        form.OnPaint = [&](forms::TControl&) { paintFont = GetCurrentObject(form.Canvas().Handle(), OBJ_FONT); };
        form.AfterConstruction();
        form.Show();
        ASSERT_TRUE(PumpUntil([&] { return paintFont != nullptr; }));
        // The paint is over but the form still lives, so the font must still exist here; the check
        // after the scope expects it gone.
        EXPECT_EQ(GetObjectType(paintFont), static_cast<DWORD>(OBJ_FONT));
    }
    EXPECT_EQ(GetObjectType(paintFont), 0u) << "the canvas font goes with the form";
}

} // namespace
