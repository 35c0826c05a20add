// Frm_mBigTest: start-up and shut-down, the help key, the mouse read-out, the
// knot grid, the dialogs and the layered drawing surface (a transparent text
// layer over a background colour and picture).
#include "mBigTest.h"

#include "forms/application.h"
#include "forms/assertion_failed.h"
#include "forms/open_picture_dialog.h"
#include "forms/pixel_format.h"

#include <shellapi.h>

#include <cstdio>
#include <cstdlib>
#include <ctime>

// Drives a form whose paint box is composed from a background colour, an optional picture and a
// text layer whose white pixels let the other two show. The constructor sets up the controls and
// connects the events; FormCreate then makes the bitmaps, fills the lists and loads the text
// server, and FormDestroy releases them. Handlers change one of the three parts and redraw at once
// through RefreshPaintBox or PaintBoxPaint, which both end in ComposeRect. TextLayer is null
// outside the span from FormCreate to FormDestroy, which is why resizing and painting test it
// first.
TFrm_mBigTest* Frm_mBigTest = nullptr;

namespace {

// The library the demo loads when its command line names none.
const char* const DefaultLibraryName = "rwlib100.dll";
const char* const HelpFileName = "RWLIB100.HLP";

// Keeps the trailing separator, so a file name can be appended directly: C:\demo\show.exe gives
// C:\demo\. Without a separator find_last_of answers npos, npos + 1 wraps to 0, and the folder is
// empty.
std::string ProgramFolder()
{
    wchar_t path[MAX_PATH] = {};
    GetModuleFileNameW(nullptr, path, MAX_PATH);
    std::string folder = forms::Narrow(path);
    return folder.substr(0, folder.find_last_of("\\/") + 1);
}

// The first command-line argument, or empty.
std::string FirstArgument()
{
    // Entry 0 is the program itself, hence count > 1. The array and its strings are one block, so
    // the argument is copied out before LocalFree; a null from a failed call may be passed there
    // too.
    int count = 0;
    LPWSTR* arguments = CommandLineToArgvW(GetCommandLineW(), &count);
    std::string first = arguments && count > 1 ? forms::Narrow(arguments[1]) : std::string();
    LocalFree(arguments);
    return first;
}

} // namespace

// The events are connected last, so setting up the controls runs none of the handlers below.
TFrm_mBigTest::TFrm_mBigTest()
{
    LayoutControls();
    DrawGlyphs();
    ConnectEvents();
}

TFrm_mBigTest::~TFrm_mBigTest()
{
    // The window (and FormDestroy) must go while the controls still exist.
    DestroyHandle();
}

// The lambdas hold a bare this, so none of these events may fire once the form is gone.
void TFrm_mBigTest::ConnectEvents()
{
    OnCreate = [this](forms::TControl& sender) { FormCreate(sender); };
    OnShow = [this](forms::TControl& sender) { FormShow(sender); };
    OnDestroy = [this](forms::TControl& sender) { FormDestroy(sender); };
    OnKeyDown = [this](forms::TControl& sender, WORD& key, forms::TShiftState shift) {
        FormKeyDown(sender, key, shift);
    };
    sb_BC_Color.OnClick = [this](forms::TControl& sender) { sb_BC_ColorClick(sender); };
    sb_Font.OnClick = [this](forms::TControl& sender) { sb_FontClick(sender); };
    sb_Background.OnClick = [this](forms::TControl& sender) { sb_BackgroundClick(sender); };
    SpeedButton2.OnClick = [this](forms::TControl& sender) { SpeedButton2Click(sender); };
    PixelFormat.OnChange = [this](forms::TControl& sender) { PixelFormatChange(sender); };
    BtnGo.OnClick = [this](forms::TControl& sender) { BtnGoClick(sender); };
    btnClear.OnClick = [this](forms::TControl& sender) { btnClearClick(sender); };
    sb_RandGenKnots.OnClick = [this](forms::TControl& sender) { sb_RandGenKnotsClick(sender); };
    cb_Animate.OnClick = [this](forms::TControl& sender) { cb_AnimateClick(sender); };
    btnAnimate.OnClick = [this](forms::TControl& sender) { btnAnimateClick(sender); };
    tmAnimate.OnTimer = [this](forms::TTimer& sender) { tmAnimateTimer(sender); };
    TimerClear.OnTimer = [this](forms::TTimer& sender) { TimerClearTimer(sender); };
    PaintBox.OnMouseMove = [this](forms::TControl& sender, forms::TShiftState shift, int x, int y) {
        ImageMouseMove(sender, shift, x, y);
    };
    // Passing the sender on marks a real paint; the direct calls elsewhere pass null, and
    // PaintBoxPaint then gives the DC back itself.
    PaintBox.OnPaint = [this](forms::TControl& sender) { PaintBoxPaint(&sender); };
    Pan_Left.OnResize = [this](forms::TControl&) { Pan_LeftResize(); };
}

void TFrm_mBigTest::FormCreate(forms::TControl&)
{
    // Seeds the random heights of GenerateKnots. The tick count lets two starts within the same
    // second differ.
    std::srand(static_cast<unsigned>(std::time(nullptr)) ^ GetTickCount());

    const std::string helpFile = ProgramFolder() + HelpFileName;
    if (GetFileAttributesW(forms::Widen(helpFile).c_str()) != INVALID_FILE_ATTRIBUTES)
        forms::Application.SetHelpFile(helpFile);

    // Must exist before Pan_LeftResize, which does nothing without it, and before
    // FillPixelFormats, which reads its format.
    TextLayer = std::make_unique<forms::TBitmap>();
    TextLayer->SetTransparent(true);
    TextLayer->SetTransparentColor(forms::clWhite);
    Pan_LeftResize();
    BackImage = std::make_unique<forms::TBitmap>();

    // The last argument picks the initial item by its value, not its position: CO_DIR_ORT selects
    // the second entry here.
    FillCombo(Orientation, {{"Vertical", CO_DIR_VERT}, {"Ortogonal", CO_DIR_ORT}}, CO_DIR_ORT);
    FillCombo(TextAlign, {{"Left", TXT_AL_LEFT}, {"Center", TXT_AL_CENTER}, {"Right", TXT_AL_RIGHT}}, TXT_AL_LEFT);
    FillCombo(CharAlign, {{"Top", CH_AL_TOP}, {"Center", CH_AL_CENTER}, {"Bottom", CH_AL_BOTTOM}}, CH_AL_BOTTOM);

    GenerateKnots();
    FillPixelFormats();

    std::string libraryName = FirstArgument();
    if (libraryName.empty())
        libraryName = DefaultLibraryName;
    RW_utils::GetTextServer(libraryName, Server);
    if (!Server) {
        // Raised and caught on the spot, so the failure goes through the application's handler
        // while FormCreate carries on and disables the controls below.
        try {
            FORMS_ASSERT(false, "Can't load server");
        } catch (...) {
            forms::Application.HandleException();
        }
        BtnGo.SetEnabled(false);
        btnClear.SetEnabled(false);
        cb_Animate.SetEnabled(false);
    }
}

void TFrm_mBigTest::FormShow(forms::TControl&)
{
    forms::TFont& font = FontDialog1.Font();
    font.SetName("Times New Roman");
    font.SetSize(16);
    font.SetStyle(forms::fsBold);
}

void TFrm_mBigTest::FormDestroy(forms::TControl&)
{
    // The timers stop first, so no tick arrives once the server and the bitmaps are gone.
    tmAnimate.SetEnabled(false);
    TimerClear.SetEnabled(false);
    Server.Clear();
    TextLayer.reset();
    BackImage.reset();
}

void TFrm_mBigTest::FormKeyDown(forms::TControl&, WORD& key, forms::TShiftState)
{
    if (key == VK_F1)
        forms::Application.HelpCommand(HELP_FINDER, 0);
}

void TFrm_mBigTest::sb_FontClick(forms::TControl&)
{
    FontDialog1.Execute(Handle());
}

void TFrm_mBigTest::sb_BC_ColorClick(forms::TControl&)
{
    if (ColorDialog1.Execute(Handle()))
        PaintBoxPaint(nullptr);
}

void TFrm_mBigTest::sb_BackgroundClick(forms::TControl&)
{
    forms::TOpenPictureDialog dialog;
    dialog.SetFilter("Bitmap|*.bmp");
    if (!dialog.Execute(Handle()))
        return;
    // SpeedButton2Click drops the bitmap, so there may be none to load into.
    if (!BackImage)
        BackImage = std::make_unique<forms::TBitmap>();
    BackImage->LoadFromFile(dialog.FileName());
    PaintBoxPaint(nullptr);
}

void TFrm_mBigTest::SpeedButton2Click(forms::TControl&)
{
    // Without a picture ComposeRect leaves the plain background colour under the text.
    BackImage.reset();
    PaintBoxPaint(nullptr);
}

void TFrm_mBigTest::PixelFormatChange(forms::TControl&)
{
    // Changes made while the list is still open are ignored.
    if (PixelFormat.DroppedDown())
        return;
    const std::string name = PixelFormat.Text();
    if (name.empty())
        return;
    // The index of a name is cast straight to TPixelFormat, so PixelFormatNames must keep the
    // order of that enumeration.
    for (size_t i = 0; i < forms::PixelFormatNames.size(); ++i) {
        if (name == forms::PixelFormatNames[i]) {
            TextLayer->SetPixelFormat(static_cast<forms::TPixelFormat>(i));
            break;
        }
    }
    RefreshPaintBox();
}

void TFrm_mBigTest::BtnGoClick(forms::TControl&)
{
    DrawTestString();
    RefreshPaintBox();
}

void TFrm_mBigTest::btnClearClick(forms::TControl&)
{
    forms::TCanvas& layer = TextLayer->Canvas();
    // Wipes only the text layer, with its canvas's current brush; the colour and the picture show
    // through again only where that brush is the transparent white.
    layer.FillRect(layer.ClipRect());
    PaintBoxPaint(nullptr);
}

void TFrm_mBigTest::sb_RandGenKnotsClick(forms::TControl&)
{
    GenerateKnots();
}

// ImageMouseMove starts this timer. Each tick looks for the window under the pointer, and the
// first one that finds it outside the paint box clears the read-out and stops the timer.
void TFrm_mBigTest::TimerClearTimer(forms::TTimer&)
{
    POINT pointer = {};
    GetCursorPos(&pointer);
    // Disabled controls count too: ChildWindowFromPointEx skips none of them.
    HWND under = WindowFromPoint(pointer);
    // ChildWindowFromPointEx looks at immediate children only, so the loop goes down level by
    // level. It ends when the answer is the window itself (no child there) or null (the point is
    // outside).
    while (under) {
        POINT inside = pointer;
        // ScreenToClient overwrites its point, so each level starts from a fresh copy of the
        // screen position.
        ScreenToClient(under, &inside);
        HWND child = ChildWindowFromPointEx(under, inside, CWP_SKIPINVISIBLE);
        if (!child || child == under)
            break;
        under = child;
    }
    if (under == PaintBox.Handle())
        return;
    MouseCoord.SetCaption("");
    TimerClear.SetEnabled(false);
}

void TFrm_mBigTest::ImageMouseMove(forms::TControl&, forms::TShiftState, int x, int y)
{
    char text[64];
    std::snprintf(text, sizeof text, "X = %d, Y = %d", x, y);
    MouseCoord.SetCaption(text);
    TimerClear.SetEnabled(true);
}

void TFrm_mBigTest::Pan_LeftResize()
{
    if (!TextLayer)
        return;
    TextLayer->SetWidth(Pan_Left.ClientWidth());
    TextLayer->SetHeight(Pan_Left.ClientHeight());
}

void TFrm_mBigTest::FillCombo(forms::TComboBox& list, const TComboPairs& pairs, int value)
{
    list.BeginUpdate();
    for (const auto& pair : pairs)
        list.AddItem(pair.first, pair.second);
    list.EndUpdate();
    // The first item with the value wins; if none has it, the index stays -1 and nothing is
    // selected.
    int selected = -1;
    for (int i = 0; i < list.Count() && selected < 0; ++i)
        if (list.ItemValue(i) == value)
            selected = i;
    list.SetItemIndex(selected);
}

// Answers -1 when nothing is selected, so -1 cannot also serve as an item's value.
int TFrm_mBigTest::ComboValue(const forms::TComboBox& list)
{
    const int index = list.ItemIndex();
    return index >= 0 && index < list.Count() ? list.ItemValue(index) : -1;
}

void TFrm_mBigTest::GenerateKnots()
{
    const int count = Cur_Knots.Value();
    // Row 0 holds the headings, so the knots take rows 1 to count.
    Cur_Grid.SetRowCount(count + 1);
    Cur_Grid.SetCell(0, 0, "X");
    Cur_Grid.SetCell(1, 0, "Y");
    const int width = PaintBox.Width();
    const int height = PaintBox.Height();
    for (int row = 1; row <= count; ++row) {
        // Multiplying before dividing puts the last knot exactly on the right edge: a width of 400
        // with 3 knots gives 133, 266 and 400, where dividing first would end at 399. With a count
        // of 0 the loop does not run, so nothing is divided by zero.
        Cur_Grid.SetCell(0, row, std::to_string(row * width / count));
        // Heights run from 0 to height - 1; the test keeps a box without height from taking a
        // remainder by zero.
        Cur_Grid.SetCell(1, row, std::to_string(height > 0 ? std::rand() % height : 0));
    }
}

void TFrm_mBigTest::FillPixelFormats()
{
    // The names are added only while the list is empty, so a repeated call just selects the
    // layer's current format again.
    if (PixelFormat.Count() == 0)
        for (size_t i = 0; i < forms::PixelFormatNames.size(); ++i)
            PixelFormat.AddItem(forms::PixelFormatNames[i], static_cast<int>(i));
    PixelFormat.SetItemIndex(static_cast<int>(TextLayer->PixelFormat()));
}

// Builds one part of the picture off screen and puts it on the canvas in a single draw, so the
// bare background is not seen in between. A rect of {100, 50, 300, 150} makes bitmaps of 200 by
// 100, filled from (100, 50) of each source and drawn back at (100, 50).
void TFrm_mBigTest::ComposeRect(forms::TCanvas& canvas, const RECT& rect)
{
    const int width = rect.right - rect.left;
    const int height = rect.bottom - rect.top;
    // Both go at the end of the scope, also when a step fails.
    forms::TBitmap textCopy;
    forms::TBitmap composite;
    textCopy.SetSize(width, height);
    composite.SetSize(width, height);
    if (textCopy.Empty() || composite.Empty())
        return;

    BitBlt(textCopy.Canvas().Handle(), 0, 0, width, height, TextLayer->Canvas().Handle(), rect.left, rect.top, SRCCOPY);
    // The copy needs its own transparent colour, or the final Draw would cover the colour and the
    // picture with the layer's white.
    textCopy.SetTransparent(true);
    textCopy.SetTransparentColor(TextLayer->TransparentColor());

    forms::TCanvas& target = composite.Canvas();
    target.Brush().SetColor(ColorDialog1.Color());
    target.FillRect(RECT{0, 0, width, height});
    if (BackImage && !BackImage->Empty())
        BitBlt(target.Handle(), 0, 0, width, height, BackImage->Canvas().Handle(), rect.left, rect.top, SRCCOPY);
    // The text goes last, as the fill and the picture are copied opaquely and would hide it.
    target.Draw(0, 0, textCopy);
    canvas.Draw(rect.left, rect.top, composite);
}

// Composes the whole client area at once, whereas PaintBoxPaint composes only what the clipping
// region covers.
void TFrm_mBigTest::RefreshPaintBox()
{
    forms::TControlCanvas& canvas = PaintBox.Canvas();
    ComposeRect(canvas, RECT{0, 0, PaintBox.ClientWidth(), PaintBox.ClientHeight()});
    // A window's DC shows what was drawn on it once it is given back.
    canvas.FreeHandle();
}

void TFrm_mBigTest::PaintBoxPaint(forms::TControl* sender)
{
    if (!TextLayer)
        return;
    forms::TControlCanvas& canvas = PaintBox.Canvas();
    HDC dc = canvas.Handle();
    if (!dc)
        return;
    // The loop empties the clipping region; what was drawn counts as drawn
    // (and reaches the screen) only once the region is back.
    const int saved = SaveDC(dc);
    RECT box;
    for (;;) {
        // The box bounds the whole region, so excluding it leaves nothing and the next pass gets
        // NULLREGION and ends the loop. An error ends it too.
        const int kind = GetClipBox(dc, &box);
        if (kind != SIMPLEREGION && kind != COMPLEXREGION)
            break;
        ComposeRect(canvas, box);
        ExcludeClipRect(dc, box.left, box.top, box.right, box.bottom);
    }
    RestoreDC(dc, saved);
    // Called directly, not to paint: a window's DC shows what was drawn on it
    // once it is given back.
    if (!sender)
        canvas.FreeHandle();
}
