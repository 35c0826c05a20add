// Frm_mBigTest's drawing: the window's settings written on a new text object
// of the library for every drawing, the test string drawn into the text
// layer (whole, with its region in red, or character by character with
// random colours and growing heights), and the animation that slides the
// text along its path by stepping the server's base-point shift.
#include "mBigTest.h"

#include "forms/assertion_failed.h"
#include "demo/com_client/ole_error.h"

#include <oleauto.h>

#include <cerrno>
#include <cstdlib>
#include <string>

namespace {

constexpr double Pi = 3.14159265358979323846;
// What a knot cell that does not hold an integer counts as.
constexpr long NotAKnot = -999;
// The animation turns back once the shift reaches this far either way (pixels).
constexpr double AnimationTurn = 300.0;

// The form shows degrees and the library is given radians: 180 becomes Pi, 45 about 0.785.
double DegreesToRadians(int degrees)
{
    return degrees * Pi / 180.0;
}

// VARIANT_TRUE is -1, not 1, so a plain cast from bool would give a value that fails a comparison
// with VARIANT_TRUE.
VARIANT_BOOL AsVariantBool(bool value)
{
    return value ? VARIANT_TRUE : VARIANT_FALSE;
}

tHDC AsTHdc(HDC dc)
{
    // The handle first becomes an integer as wide as a pointer, and only then the library's type,
    // because reinterpret_cast may not turn a pointer into a narrower integer.
    return static_cast<tHDC>(reinterpret_cast<LONG_PTR>(dc));
}

// The integer a cell holds (an optional sign and digits, blanks around), or NotAKnot.
long CellInteger(const std::string& text)
{
    const char* begin = text.c_str();
    char* end = nullptr;
    // strtol sets errno on overflow but does not reset it on success, so an old ERANGE would make
    // a good number look bad.
    errno = 0;
    const long value = std::strtol(begin, &end, 10);
    // An empty cell or one without digits leaves end at begin. The explicit bounds keep the result
    // within 32 bits where long is wider, and the lower one is written as a subtraction because
    // 2147483648 does not fit a 32-bit long.
    if (end == begin || errno == ERANGE || value < -2147483647L - 1 || value > 2147483647L)
        return NotAKnot;
    // strtol skips blanks before the number but not after it. So " 12 " gives 12, while "12a"
    // stops at the letter and gives NotAKnot.
    while (*end == ' ')
        ++end;
    return *end == '\0' ? value : NotAKnot;
}

// The edit's text in the process's ANSI code page: the library's characters.
std::string AnsiText(const std::wstring& wide)
{
    // WideCharToMultiByte fails for a length of 0, so empty text never reaches it.
    if (wide.empty())
        return {};
    // The first call has no buffer and only returns the size needed. Since the input length is
    // given explicitly, no terminating zero is counted, and the string gets exactly the converted
    // bytes.
    const int length =
        WideCharToMultiByte(CP_ACP, 0, wide.data(), static_cast<int>(wide.size()), nullptr, 0, nullptr, nullptr);
    std::string ansi(static_cast<size_t>(length), '\0');
    WideCharToMultiByte(CP_ACP, 0, wide.data(), static_cast<int>(wide.size()), &ansi[0], length, nullptr, nullptr);
    return ansi;
}

} // namespace

// Picks the path from the active page, lets the matching Setup method fill textObject, then writes
// the settings common to all paths. It runs anew for every drawing, so changes made in the
// controls show at the next one, and colours or heights altered during the last
// character-by-character run are overwritten.
void TFrm_mBigTest::PrepareTextObject(RW_utils::ITextByTracePtr& textObject)
{
    textObject.Clear();
    forms::TTabSheet* page = PC_DrawType.ActivePage();
    if (page == &ts_Line)
        SetupLine(textObject);
    else if (page == &ts_Circle)
        SetupCircle(textObject);
    else if (page == &ts_Curve)
        SetupCurve(textObject);
    FORMS_ASSERT(textObject, "No interface");

    ITextByTrace& text = *textObject.Get();
    com_client::OleCheck(text.put_Orientation(static_cast<eCharOrientation>(ComboValue(Orientation))));
    com_client::OleCheck(text.put_TextAlign(static_cast<eTxtAligment>(ComboValue(TextAlign))));
    // The form layer's colour value as it is: system colours keep their code.
    com_client::OleCheck(text.put_TextColor(static_cast<LONG>(FontDialog1.Font().Color())));
    com_client::OleCheck(text.put_CharAlign(static_cast<eCharAligment>(ComboValue(CharAlign))));
    com_client::OleCheck(text.put_Interspace(InterSpace.Value()));
    com_client::OleCheck(text.put_Direct(AsVariantBool(Direct.Checked())));
    com_client::TInterfacePtr<ILogFont> font;
    // The font is changed through the interface the text object hands out; there is no call that
    // puts it back.
    com_client::OleCheck(text.get_LogFont(font.Out()));
    RW_utils::AssignLogFont(font.Get(), FontDialog1.Font());
    com_client::OleCheck(text.put_AngleShift(DegreesToRadians(ed_AngleShift.Value())));
    // DrawChar is given no position by DrawTestString, so the distance along the path has to be
    // back at 0 before the first character.
    com_client::OleCheck(text.put_CurDist(0.0));

    // The debugging marks are set through the Server's defaults interface, not through the text
    // object.
    const auto defaults = Server.As<IRW_Defaults>();
    com_client::OleCheck(defaults->put_ShowOrigin(AsVariantBool(ShowOrigin.Checked())));
    com_client::OleCheck(defaults->put_ShowTrace(AsVariantBool(ShowTrace.Checked())));
    com_client::OleCheck(defaults->put_ShowCharPlace(AsVariantBool(CharPlace.Checked())));
}

void TFrm_mBigTest::SetupLine(RW_utils::ITextByTracePtr& textObject)
{
    const auto line = Server.As<ITextByLine>();
    FORMS_ASSERT(line, "Can't cast as ITextByLine");
    VARIANT_BOOL accepted = VARIANT_FALSE;
    com_client::OleCheck(line->SetBasePoint(Ln_X.Value(), Ln_Y.Value(), &accepted));
    com_client::OleCheck(line->put_DirAngle(DegreesToRadians(Ln_Angle.Value())));
    textObject = line.As<ITextByTrace>();
}

void TFrm_mBigTest::SetupCircle(RW_utils::ITextByTracePtr& textObject)
{
    const auto circle = Server.As<ITextByCircle>();
    FORMS_ASSERT(circle, "Can't cast as ITextByCircle");
    com_client::OleCheck(circle->put_Radius(static_cast<double>(Cir_Radius.Value())));
    com_client::OleCheck(circle->put_CenterX(Cir_X.Value()));
    com_client::OleCheck(circle->put_CenterY(Cir_Y.Value()));
    com_client::OleCheck(circle->put_StartAngle(DegreesToRadians(Cir_Angle.Value())));
    textObject = circle.As<ITextByTrace>();
}

// Collects the knots from the grid, marking them on the layer as it goes, and hands them to the
// curve. Rows with an empty or unreadable cell are left out, so five rows with one blank cell give
// a curve of four knots.
void TFrm_mBigTest::SetupCurve(RW_utils::ITextByTracePtr& textObject)
{
    textObject.Clear();
    // Held only for this drawing: SetKnots copies the knots and keeps no reference.
    auto* knots = new RW_utils::TKnotsI(0);
    // The reference is taken before Attach, which adopts it, so held gives it back on every way
    // out, including the early return and a failed OleCheck.
    const auto held = com_client::TInterfacePtr<IKnots>::Attach((knots->AddRef(), knots));
    // Row 0 is the heading.
    for (int row = 1; row < Cur_Grid.RowCount(); ++row) {
        const long x = CellInteger(Cur_Grid.Cell(0, row));
        const long y = CellInteger(Cur_Grid.Cell(1, row));
        if (x == NotAKnot || y == NotAKnot)
            continue;
        knots->Add(x, y);
        if (Cur_ShowKnots.Checked())
            DrawKnotMark(x, y, 2, TextLayer->Canvas());
    }
    // One point defines no path. Returning here leaves textObject empty, as it was cleared at the
    // top, though a single knot's mark may already be drawn.
    LONG count = 0;
    com_client::OleCheck(knots->get_Count(&count));
    if (count <= 1)
        return;

    const auto curve = Server.As<ITextByCurve>();
    FORMS_ASSERT(curve, "Can't cast as ITextByCurve");
    VARIANT_BOOL accepted = VARIANT_FALSE;
    com_client::OleCheck(curve->SetKnots(flagUseSpline.Checked() ? 3 : 1, knots, 0, &accepted));
    textObject = curve.As<ITextByTrace>();
}

// Draws the whole string in one call when it can. Random colours or a height increment need
// settings that change between characters, so either of them switches to one DrawChar call per
// character.
void TFrm_mBigTest::DrawTestString()
{
    RW_utils::ITextByTracePtr textObject;
    PrepareTextObject(textObject);
    if (!textObject)
        return;
    const std::wstring wide = forms::Widen(Txt.Text());
    const std::string text = AnsiText(wide);
    const LONG length = static_cast<LONG>(text.size());
    forms::TCanvas& layer = TextLayer->Canvas();
    const tHDC dc = AsTHdc(layer.Handle());

    // Released before the text object, whose engine they belong to.
    com_client::TInterfacePtr<IRegion> region;
    com_client::TInterfacePtr<ILogFont> font;
    const int heightIncrement = HeightInc.Value();
    if (cb_RandColors.Checked() || heightIncrement != 0) {
        for (const char character : text) {
            if (cb_RandColors.Checked())
                com_client::OleCheck(textObject->put_TextColor(static_cast<LONG>(RandomColor())));
            if (heightIncrement != 0) {
                // The height is read back for every character, so the increments add up: from 20
                // with an increment of 2 the characters are drawn at 22, 24, 26. The first one is
                // already changed.
                com_client::OleCheck(textObject->get_LogFont(font.Out()));
                LONG height = 0;
                com_client::OleCheck(font->get_Height(&height));
                com_client::OleCheck(font->put_Height(height + heightIncrement));
            }
            com_client::OleCheck(textObject->DrawChar(dc, character, VARIANT_FALSE, region.Out()));
        }
    } else {
        BSTR string = SysAllocStringLen(wide.data(), static_cast<UINT>(wide.size()));
        const HRESULT drawn =
            textObject->DrawString(dc, string, length, AsVariantBool(ShowRegion.Checked()), region.Out());
        // The string is freed before the result is checked, because OleCheck may leave the
        // function on failure and the BSTR has no owner to free it.
        SysFreeString(string);
        com_client::OleCheck(drawn);
    }
    if (region) {
        LONG handle = 0;
        com_client::OleCheck(region->get_Handle(&handle));
        // The layer's brush is also the one tmAnimateTimer clears with. Left red, it would fill
        // the whole layer with red at the next tick.
        const forms::TColor previous = layer.Brush().Color();
        layer.Brush().SetColor(forms::clRed);
        FillRgn(layer.Handle(), reinterpret_cast<HRGN>(static_cast<LONG_PTR>(handle)), layer.Brush().Handle());
        layer.Brush().SetColor(previous);
    }
}

COLORREF TFrm_mBigTest::RandomColor()
{
    // Below 255, not 256: each component runs from 0 to 254.
    const COLORREF high = static_cast<COLORREF>(std::rand() % 255);
    const COLORREF middle = static_cast<COLORREF>(std::rand() % 255);
    const COLORREF low = static_cast<COLORREF>(std::rand() % 255);
    // A COLORREF holds blue in the high byte and red in the low one: 1, 2 and 3 for high, middle
    // and low give 0x010203, which is red 3, green 2, blue 1.
    return (high << 16) | (middle << 8) | low;
}

void TFrm_mBigTest::DrawKnotMark(int x, int y, int r, forms::TCanvas& canvas)
{
    // The point is the centre of the mark: 50, 40 with r 2 gives a box from 48, 38 to 52, 42.
    canvas.Ellipse(x - r, y - r, x + r, y + r);
}

// Starting and stopping both put the shift back to 0 and then run one tick by hand, so the window
// changes at once instead of at the next timer event. That tick already moves the text: with a
// rate of 5 the shift is 5 when this returns.
void TFrm_mBigTest::SetAnimation(bool on)
{
    tmAnimate.SetEnabled(on);
    if (Server)
        com_client::OleCheck(Server->put_ShiftBP(0.0));
    btnAnimate.SetCaption(on ? "Stop" : "Start");
    tmAnimateTimer(tmAnimate);
}

void TFrm_mBigTest::cb_AnimateClick(forms::TControl&)
{
    if (cb_Animate.Checked()) {
        Notebook1.SetPageIndex(1);
    } else {
        // Stopped before the page turns, since the Stop button disappears with it.
        SetAnimation(false);
        Notebook1.SetPageIndex(0);
    }
}

void TFrm_mBigTest::btnAnimateClick(forms::TControl&)
{
    SetAnimation(!tmAnimate.Enabled());
}

// One animation step: move the shift, clear the layer, draw the text again and paint it.
// SetAnimation calls it too, so it must also work with the timer off.
void TFrm_mBigTest::tmAnimateTimer(forms::TTimer&)
{
    if (Server) {
        double shift = 0.0;
        com_client::OleCheck(Server->get_ShiftBP(&shift));
        // The test comes before the step. With a rate of 7 the shift reaches 301, the next tick
        // makes the rate -7 and the shift 294, and the text runs back until it passes -300.
        if (shift >= AnimationTurn || shift <= -AnimationTurn)
            AnimVelosity.SetValue(-AnimVelosity.Value());
        com_client::OleCheck(Server->put_ShiftBP(shift + AnimVelosity.Value()));
    }
    forms::TCanvas& layer = TextLayer->Canvas();
    // Without this the text of earlier ticks would stay on the layer and smear along the path.
    layer.FillRect(layer.ClipRect());
    DrawTestString();
    PaintBoxPaint(nullptr);
}
