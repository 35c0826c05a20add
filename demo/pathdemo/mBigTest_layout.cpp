// Where every control of Frm_mBigTest sits, what it says and its limits, in
// design units (the form was designed at 120 pixels per inch; the form layer
// scales it to the screen when it is made).
#include "mBigTest.h"

namespace {

// Heights the form's font needs, in design units.
constexpr int EditHeight = 26;
constexpr int CheckHeight = 21;

// The place of a control in its parent, in design units.
void Place(forms::TControl& control, int left, int top, int width, int height)
{
    control.SetBounds(left, top, width, height);
}

// A label whose right edge stays where the layout puts it.
void PlaceRightLabel(forms::TLabel& label, const char* caption, int left, int top, int width)
{
    label.SetCaption(caption);
    // Auto-sizing has to go before the bounds are set; a label that shrank to its caption would
    // lose the fixed right edge that lines up with the field beside it.
    label.SetAutoSize(false);
    label.SetAlignment(forms::TAlignment::taRightJustify);
    Place(label, left, top, width, 17);
}

void PlaceLabel(forms::TLabel& label, const char* caption, int left, int top)
{
    label.SetCaption(caption);
    // The width of 0 is only a start: auto-sizing is not switched off here, so the caption sets
    // the width.
    Place(label, left, top, 0, 17);
}

void PlaceSpin(forms::TSpinEdit& spin, int left, int top, int width, int value, int minValue, int maxValue,
               int increment)
{
    Place(spin, left, top, width, EditHeight);
    // The limits come before the value, so the value is set under the limits that are to hold.
    // Equal limits, 0 and 0, stand for no limits at all, which is how Ln_X can start at 40.
    spin.SetLimits(minValue, maxValue);
    spin.SetIncrement(increment);
    spin.SetValue(value);
}

void PlaceCheck(forms::TCheckBox& check, const char* caption, int left, int top, int width, bool checked)
{
    check.SetCaption(caption);
    Place(check, left, top, width, CheckHeight);
    check.SetChecked(checked);
}

void PlaceButton(forms::TButtonControl& button, const char* caption, int left, int top, int width, int height)
{
    button.SetCaption(caption);
    Place(button, left, top, width, height);
}

} // namespace

// Goes from the form to the panels to what is on them. Bounds are set before anchors and
// alignment, because anchors keep the distances to the parent's edges that the bounds establish.
// The sizes of parents are therefore part of the layout even where an alignment later changes
// them.
void TFrm_mBigTest::LayoutControls()
{
    SetCaption("Vellumark Library: Demo");
    SetBounds(44, 41, 679, 586);
    SetPosition(forms::TPosition::poScreenCenter);
    SetDesignPixelsPerInch(120);
    SetColor(forms::clBtnFace);
    Font().SetName("MS Sans Serif");
    Font().SetHeight(-14);
    // Lets the form see a key before the control that has the focus, which a key handler of the
    // form as a whole depends on.
    SetKeyPreview(true);

    // The form's client area at design: Panel1 below, Panel2 above it.
    constexpr int ClientWidth = 671;
    constexpr int ClientHeight = 554;
    // Panel1 takes 366 to 554 of the client height, and Panel2 gets the 366 above it.
    constexpr int Panel1Height = 188;

    for (forms::TPanel* panel : {&Panel1, &Panel2, &Panel3, &Panel4, &Pan_Left})
        panel->SetBevelOuter(forms::TBevel::bvNone);

    Panel1.SetName("Panel1");
    Place(Panel1, 0, ClientHeight - Panel1Height, ClientWidth, Panel1Height);
    Panel1.SetAlign(forms::TAlign::alBottom);

    MouseCoord.SetName("MouseCoord");
    PlaceLabel(MouseCoord, ".", 10, 10);
    sb_BC_Color.SetName("sb_BC_Color");
    Place(sb_BC_Color, 119, 5, 34, 31);
    sb_BC_Color.SetHint("Select background color");
    sb_Font.SetName("sb_Font");
    Place(sb_Font, 167, 5, 34, 31);
    sb_Font.SetHint("Select font");
    sb_Background.SetName("sb_Background");
    Place(sb_Background, 217, 5, 33, 31);
    sb_Background.SetHint("Load background Image");
    SpeedButton2.SetName("SpeedButton2");
    Place(SpeedButton2, 256, 5, 33, 31);
    SpeedButton2.SetHint("Erase background image");
    PlaceLabel(lb_PixelFormat, "PixelFormat", 305, 15);
    PixelFormat.SetName("PixelFormat");
    Place(PixelFormat, 384, 10, 149, EditHeight);
    PixelFormat.SetItemHeight(16);

    Txt.SetName("Txt");
    Place(Txt, 10, 39, 634, EditHeight);
    // Anchored on both sides, the edit grows with the window and keeps its distance of 27 to the
    // panel's right edge (671 less 644).
    Txt.SetAnchors(forms::akLeft | forms::akTop | forms::akRight);
    Txt.SetText("1234567890");
    Txt.SetHint("Test string");
    Txt.SetAutoSelect(false);

    PlaceRightLabel(lb_Orientation, "Orientation", 2, 79, 79);
    Orientation.SetName("Orientation");
    Place(Orientation, 89, 74, 119, EditHeight);
    PlaceRightLabel(lb_TextAlign, "TextAlign", 2, 108, 79);
    TextAlign.SetName("TextAlign");
    Place(TextAlign, 89, 103, 119, EditHeight);
    PlaceRightLabel(lb_CharAlign, "CharAlign", 2, 138, 79);
    CharAlign.SetName("CharAlign");
    Place(CharAlign, 89, 133, 119, EditHeight);
    for (forms::TComboBox* list : {&Orientation, &TextAlign, &CharAlign})
        list->SetItemHeight(16);
    Direct.SetName("Direct");
    // The lowest control on the left: it ends at 187, one unit short of the panel's height of 188.
    PlaceCheck(Direct, "Direct", 89, 166, 97, true);

    PlaceRightLabel(lb_InterSpace, "InterSpace", 229, 78, 79);
    InterSpace.SetName("InterSpace");
    // Negative spacing down to -5 is allowed, so characters can be moved closer together.
    PlaceSpin(InterSpace, 315, 73, 100, 5, -5, 100, 1);
    PlaceRightLabel(lb_AngleShift, "Char Angle Shift", 207, 107, 101);
    ed_AngleShift.SetName("ed_AngleShift");
    // No limits, so the shift may be negative or more than a full turn; the arrows move it by 45
    // degrees.
    PlaceSpin(ed_AngleShift, 315, 102, 100, 0, 0, 0, 45);

    // Narrower than designed (228), so that Notebook1 fits beside it.
    GroupBox1.SetName("GroupBox1");
    GroupBox1.SetCaption(" Debug tools ");
    // The box ends at 563, and Notebook1 starts at 671 - 106 = 565. At the width of 228 it would
    // reach 661 and cover the buttons.
    Place(GroupBox1, 433, 69, 130, 109);
    ShowOrigin.SetName("ShowOrigin");
    PlaceCheck(ShowOrigin, "Show Origin", 20, 20, 106, false);
    ShowTrace.SetName("ShowTrace");
    PlaceCheck(ShowTrace, "Show Trace", 20, 39, 106, false);
    CharPlace.SetName("CharPlace");
    PlaceCheck(CharPlace, "Char Place", 20, 59, 106, false);
    ShowRegion.SetName("ShowRegion");
    PlaceCheck(ShowRegion, "Show Region", 20, 79, 106, false);

    // The right end of the panel: Animate above, the page of buttons below.
    cb_Animate.SetName("cb_Animate");
    PlaceCheck(cb_Animate, "Animate", ClientWidth - 96, 8, 90, false);
    // Held to the right and bottom edges, so it stays above Notebook1 when the window is resized.
    cb_Animate.SetAnchors(forms::akRight | forms::akBottom);
    Notebook1.SetName("Notebook1");
    Place(Notebook1, ClientWidth - 106, 69, 106, 106);
    Notebook1.SetAnchors(forms::akTop | forms::akRight | forms::akBottom);
    BtnGo.SetName("BtnGo");
    PlaceButton(BtnGo, "Draw string", 4, 26, 92, 31);
    btnClear.SetName("btnClear");
    PlaceButton(btnClear, "Clear", 4, 65, 92, 31);
    // The Cancel property makes the Esc key press this button.
    btnClear.SetCancel(true);
    Label4.SetName("Label4");
    PlaceLabel(Label4, "Rate", 10, 10);
    AnimVelosity.SetName("AnimVelosity");
    // The rate must stay without limits: tmAnimateTimer stores the negated value here, and a
    // minimum of 0 would stop the text from turning back.
    PlaceSpin(AnimVelosity, 10, 30, 70, 5, 0, 0, 1);
    btnAnimate.SetName("btnAnimate");
    // It takes the same place as btnClear, which is possible because they are on different pages
    // of Notebook1.
    PlaceButton(btnAnimate, "Start", 4, 65, 92, 31);

    constexpr int Panel2Height = ClientHeight - Panel1Height;
    constexpr int Panel3Width = 293;
    Panel2.SetName("Panel2");
    Place(Panel2, 0, 0, ClientWidth, Panel2Height);
    Panel2.SetAlign(forms::TAlign::alClient);
    Pan_Left.SetName("Pan_Left");
    // The width is what Panel3 leaves: 671 - 293 = 378. Once aligned, Pan_Left takes all the
    // change in width when the window is resized, and Panel3 keeps its own.
    Place(Pan_Left, 0, 0, 378, 366);
    Pan_Left.SetAlign(forms::TAlign::alClient);
    Pan_Left.Font().SetName("Times New Roman");
    Pan_Left.Font().SetHeight(-15);
    PaintBox.SetName("PaintBox");
    PaintBox.SetAlign(forms::TAlign::alClient);

    Panel3.SetName("Panel3");
    Place(Panel3, ClientWidth - Panel3Width, 0, Panel3Width, Panel2Height);
    Panel3.SetAlign(forms::TAlign::alRight);
    PC_DrawType.SetName("PC_DrawType");
    // Its height of 267 is also the top of Panel4 below. Both are aligned to the top, so these
    // positions must agree for them to stack in this order.
    Place(PC_DrawType, 0, 0, Panel3Width, 267);
    PC_DrawType.SetAlign(forms::TAlign::alTop);
    PC_DrawType.SetTabPosition(forms::TTabPosition::tpLeft);

    // A page's client area at design: the page control less its tabs and border.
    for (forms::TTabSheet* sheet : {&ts_Line, &ts_Circle, &ts_Curve, &ts_Custom})
        Place(*sheet, 0, 0, 257, 259);

    ts_Line.SetName("ts_Line");
    ts_Line.SetCaption("Line");
    PlaceRightLabel(lb_LnAngle, "Angle", 4, 24, 60);
    Ln_Angle.SetName("Ln_Angle");
    // Angles are entered in degrees without limits, and the Setup methods convert them to radians.
    PlaceSpin(Ln_Angle, 69, 20, 100, 0, 0, 0, 5);
    PlaceLabel(lb_LnAngleUnit, "degree", 174, 24);
    PlaceRightLabel(lb_LnX, "X", 4, 73, 60);
    Ln_X.SetName("Ln_X");
    PlaceSpin(Ln_X, 69, 69, 100, 40, 0, 0, 10);
    PlaceRightLabel(lb_LnY, "Y", 4, 112, 60);
    Ln_Y.SetName("Ln_Y");
    PlaceSpin(Ln_Y, 69, 108, 100, 40, 0, 0, 10);

    ts_Circle.SetName("ts_Circle");
    ts_Circle.SetCaption("Circle");
    PlaceRightLabel(lb_CirX, "Center X", 4, 14, 60);
    Cir_X.SetName("Cir_X");
    PlaceSpin(Cir_X, 69, 10, 100, 100, 0, 0, 10);
    PlaceRightLabel(lb_CirY, "Center Y", 4, 53, 60);
    Cir_Y.SetName("Cir_Y");
    PlaceSpin(Cir_Y, 69, 49, 100, 100, 0, 0, 10);
    PlaceRightLabel(lb_CirRadius, "Radius", 4, 93, 60);
    Cir_Radius.SetName("Cir_Radius");
    PlaceSpin(Cir_Radius, 69, 89, 100, 30, 0, 0, 5);
    PlaceRightLabel(lb_CirAngle, "Start Angle", 0, 132, 64);
    Cir_Angle.SetName("Cir_Angle");
    PlaceSpin(Cir_Angle, 69, 128, 100, 0, 0, 0, 10);
    PlaceLabel(lb_CirAngleUnit, "degree", 174, 132);

    ts_Curve.SetName("ts_Curve");
    ts_Curve.SetCaption("Curve");
    PlaceRightLabel(lb_CurKnots, "Knots:", 0, 14, 45);
    Cur_Knots.SetName("Cur_Knots");
    // At least 2, because SetupCurve makes no curve from fewer knots.
    PlaceSpin(Cur_Knots, 49, 10, 61, 5, 2, 100, 1);
    sb_RandGenKnots.SetName("sb_RandGenKnots");
    PlaceButton(sb_RandGenKnots, "Random Generate", 128, 10, 119, 27);
    Cur_Grid.SetName("Cur_Grid");
    Place(Cur_Grid, 20, 49, 188, 171);
    Cur_Grid.SetAnchors(forms::akLeft | forms::akTop | forms::akBottom);
    Cur_Grid.SetColCount(2);
    // No fixed column, since column 0 holds the x values and has to be editable like column 1.
    Cur_Grid.SetFixedCols(0);
    Cur_Grid.SetFixedRows(1);
    Cur_Grid.SetDefaultRowHeight(18);
    // Two columns of 76 take 152 of the grid's 188, which leaves room for a vertical scroll bar
    // when there are many knots.
    Cur_Grid.SetDefaultColWidth(76);
    // With editing on, cells can hold any text, which is why SetupCurve passes each of them
    // through CellInteger.
    Cur_Grid.SetOptions(forms::goGridLines | forms::goEditing);
    Cur_ShowKnots.SetName("Cur_ShowKnots");
    PlaceCheck(Cur_ShowKnots, "Show  Knots", 20, 229, 110, true);
    flagUseSpline.SetName("flagUseSpline");
    PlaceCheck(flagUseSpline, "UseSpline", 138, 226, 100, true);

    ts_Custom.SetName("ts_Custom");
    ts_Custom.SetCaption("Custom");
    // With the tab hidden, the user can choose only Line, Circle and Curve, the three pages
    // PrepareTextObject knows.
    ts_Custom.SetTabVisible(false);
    lb_Custom.SetCaption("Нарисуйте \"мышкой\" линию,\r\nустановите точку отсчета\r\nи нажмите DrawString");
    // A fixed size is needed for the word wrap and for aligning the text to the bottom of the
    // label.
    lb_Custom.SetAutoSize(false);
    lb_Custom.SetAlignment(forms::TAlignment::taCenter);
    lb_Custom.SetLayout(forms::TTextLayout::tlBottom);
    lb_Custom.SetWordWrap(true);
    Place(lb_Custom, 0, 0, 250, 64);
    lb_Custom.SetAlign(forms::TAlign::alTop);
    Place(sb_Custom, 100, 80, 34, 31);
    // Set after all the pages are laid out, so the form opens with the line settings.
    PC_DrawType.SetActivePage(&ts_Line);

    Panel4.SetName("Panel4");
    Panel4.SetCaption("Effects");
    Panel4.SetColor(forms::clSilver);
    // Starts where PC_DrawType ends and reaches 287, so the effect controls from 305 on lie below
    // this heading.
    Place(Panel4, 0, 267, Panel3Width, 20);
    Panel4.SetAlign(forms::TAlign::alTop);
    cb_RandColors.SetName("cb_RandColors");
    PlaceCheck(cb_RandColors, "Random Colors", 10, 305, 130, false);
    HeightInc.SetName("HeightInc");
    // With 0 here and Random Colors off, the form starts in the mode that draws the whole string
    // in one call.
    PlaceSpin(HeightInc, 10, 335, 60, 0, 0, 0, 1);
    PlaceLabel(lb_HeightInc, "Height increment", 79, 340);

    ColorDialog1.SetColor(forms::clWhite);
    // Only TrueType fonts are offered because characters along a path are turned to many angles,
    // which GDI cannot do with raster fonts.
    FontDialog1.SetOptions(forms::fdEffects | forms::fdTrueTypeOnly);
    // Off until SetAnimation starts it, since each tick draws on the text layer.
    tmAnimate.SetEnabled(false);
    // Ten ticks a second: at the starting rate of 5 the text moves about 50 pixels a second and
    // turns back after about six seconds.
    tmAnimate.SetInterval(100);
    TimerClear.SetEnabled(false);
    TimerClear.SetInterval(500);
}
