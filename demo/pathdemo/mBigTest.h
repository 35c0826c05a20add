// pathdemo's main window, Frm_mBigTest: every option of the library's text
// objects on one form, a test string drawn along a line, a circle or a curve
// into a transparent layer over a background colour and picture, the result
// region shown in red, and the text animated along its path.
//
// mBigTest.cpp: start-up, the surface, the knot grid and the dialogs;
// mBigTest_layout.cpp: where every control sits and what it says;
// mBigTest_drawing.cpp: the library calls, drawing and animation.
#pragma once

#include "rw_utils.h"

#include "forms/bitmap.h"
#include "forms/button.h"
#include "forms/check_box.h"
#include "forms/color_dialog.h"
#include "forms/combo_box.h"
#include "forms/edit.h"
#include "forms/font_dialog.h"
#include "forms/form.h"
#include "forms/group_box.h"
#include "forms/label.h"
#include "forms/notebook.h"
#include "forms/notebook_page.h"
#include "forms/page_control.h"
#include "forms/paint_box.h"
#include "forms/panel.h"
#include "forms/speed_button.h"
#include "forms/spin_edit.h"
#include "forms/string_grid.h"
#include "forms/tab_sheet.h"
#include "forms/timer.h"

#include <memory>
#include <string>
#include <utility>
#include <vector>

// The controls are plain members, each built with its parent as constructor argument, so a parent
// must be declared above its children. Members are destroyed in reverse order, which takes
// children down before the control that holds them. Moving a declaration above its parent would
// hand over an object that is not built yet.
class TFrm_mBigTest : public forms::TForm {
public:
    TFrm_mBigTest();
    ~TFrm_mBigTest() override;

    // Panel1: the options along the bottom.
    forms::TPanel Panel1{*this};
    forms::TLabel MouseCoord{Panel1};
    forms::TSpeedButton sb_BC_Color{Panel1};
    forms::TSpeedButton sb_Font{Panel1};
    forms::TSpeedButton sb_Background{Panel1};
    forms::TSpeedButton SpeedButton2{Panel1};
    forms::TLabel lb_PixelFormat{Panel1};
    forms::TComboBox PixelFormat{Panel1};
    forms::TEdit Txt{Panel1};
    forms::TLabel lb_Orientation{Panel1};
    forms::TComboBox Orientation{Panel1};
    forms::TLabel lb_TextAlign{Panel1};
    forms::TComboBox TextAlign{Panel1};
    forms::TLabel lb_CharAlign{Panel1};
    forms::TComboBox CharAlign{Panel1};
    forms::TCheckBox Direct{Panel1};
    forms::TLabel lb_InterSpace{Panel1};
    forms::TSpinEdit InterSpace{Panel1};
    forms::TLabel lb_AngleShift{Panel1};
    forms::TSpinEdit ed_AngleShift{Panel1};
    forms::TGroupBox GroupBox1{Panel1};
    // This box and the next two go to the library's IRW_Defaults, while ShowRegion is an argument
    // of DrawString and so has no effect when the text is drawn character by character.
    forms::TCheckBox ShowOrigin{GroupBox1};
    forms::TCheckBox ShowTrace{GroupBox1};
    forms::TCheckBox CharPlace{GroupBox1};
    forms::TCheckBox ShowRegion{GroupBox1};
    forms::TCheckBox cb_Animate{Panel1};
    // cb_AnimateClick turns the pages by index, 1 when Animate is ticked and 0 when it is not, so
    // the order of the two pages matters.
    forms::TNotebook Notebook1{Panel1};
    forms::TNotebookPage Notebook1_Draw{Notebook1};
    forms::TButton BtnGo{Notebook1_Draw};
    forms::TButton btnClear{Notebook1_Draw};
    forms::TNotebookPage Notebook1_Animate{Notebook1};
    forms::TLabel Label4{Notebook1_Animate};
    // Pixels added to the shift at each timer tick. tmAnimateTimer negates the value to turn the
    // text back, so the number shown changes sign while the animation runs.
    forms::TSpinEdit AnimVelosity{Notebook1_Animate};
    forms::TButton btnAnimate{Notebook1_Animate};

    // Panel2: the drawing area and, on the right, the path settings.
    forms::TPanel Panel2{*this};
    // The cast picks the constructor that takes a parent. Panel2 is itself a TPanel, so without it
    // the braces would select the copy constructor.
    forms::TPanel Panel3{static_cast<forms::TControl&>(Panel2)};
    // The active page decides which Setup method PrepareTextObject calls, and so the kind of path.
    forms::TPageControl PC_DrawType{Panel3};
    forms::TTabSheet ts_Line{PC_DrawType};
    forms::TLabel lb_LnAngle{ts_Line};
    forms::TSpinEdit Ln_Angle{ts_Line};
    forms::TLabel lb_LnAngleUnit{ts_Line};
    forms::TLabel lb_LnX{ts_Line};
    forms::TSpinEdit Ln_X{ts_Line};
    forms::TLabel lb_LnY{ts_Line};
    forms::TSpinEdit Ln_Y{ts_Line};
    forms::TTabSheet ts_Circle{PC_DrawType};
    forms::TLabel lb_CirX{ts_Circle};
    forms::TSpinEdit Cir_X{ts_Circle};
    forms::TLabel lb_CirY{ts_Circle};
    forms::TSpinEdit Cir_Y{ts_Circle};
    forms::TLabel lb_CirRadius{ts_Circle};
    forms::TSpinEdit Cir_Radius{ts_Circle};
    forms::TLabel lb_CirAngle{ts_Circle};
    forms::TSpinEdit Cir_Angle{ts_Circle};
    forms::TLabel lb_CirAngleUnit{ts_Circle};
    forms::TTabSheet ts_Curve{PC_DrawType};
    forms::TLabel lb_CurKnots{ts_Curve};
    forms::TSpinEdit Cur_Knots{ts_Curve};
    forms::TSpeedButton sb_RandGenKnots{ts_Curve};
    // Column 0 holds x and column 1 holds y. Row 0 is the fixed heading, so the knots start at row
    // 1.
    forms::TStringGrid Cur_Grid{ts_Curve};
    forms::TCheckBox Cur_ShowKnots{ts_Curve};
    forms::TCheckBox flagUseSpline{ts_Curve};
    forms::TTabSheet ts_Custom{PC_DrawType};
    forms::TLabel lb_Custom{ts_Custom};
    forms::TSpeedButton sb_Custom{ts_Custom};
    forms::TPanel Panel4{static_cast<forms::TControl&>(Panel3)};
    forms::TCheckBox cb_RandColors{Panel3};
    // Any value but 0, negative ones included, makes DrawTestString draw character by character.
    forms::TSpinEdit HeightInc{Panel3};
    forms::TLabel lb_HeightInc{Panel3};
    forms::TPanel Pan_Left{static_cast<forms::TControl&>(Panel2)};
    forms::TPaintBox PaintBox{Pan_Left};

    forms::TFontDialog FontDialog1;
    forms::TColorDialog ColorDialog1;
    // Its enabled state is also the record of whether the animation runs: btnAnimateClick reads it
    // to choose between start and stop.
    forms::TTimer tmAnimate;
    forms::TTimer TimerClear;

private:
    using TComboPairs = std::vector<std::pair<const char*, int>>;

    // Where everything sits and what it says (mBigTest_layout.cpp).
    void LayoutControls();
    void DrawGlyphs();
    void ConnectEvents();

    void FormCreate(forms::TControl& sender);
    void FormShow(forms::TControl& sender);
    void FormDestroy(forms::TControl& sender);
    void FormKeyDown(forms::TControl& sender, WORD& key, forms::TShiftState shift);
    void sb_FontClick(forms::TControl& sender);
    void sb_BC_ColorClick(forms::TControl& sender);
    void sb_BackgroundClick(forms::TControl& sender);
    void SpeedButton2Click(forms::TControl& sender);
    void PixelFormatChange(forms::TControl& sender);
    void BtnGoClick(forms::TControl& sender);
    void btnClearClick(forms::TControl& sender);
    void sb_RandGenKnotsClick(forms::TControl& sender);
    void TimerClearTimer(forms::TTimer& sender);
    void ImageMouseMove(forms::TControl& sender, forms::TShiftState shift, int x, int y);
    // The sender may be null: tmAnimateTimer calls this directly with nullptr to show a new frame.
    void PaintBoxPaint(forms::TControl* sender);
    void Pan_LeftResize();

    static void FillCombo(forms::TComboBox& list, const TComboPairs& pairs, int value);
    // The result is cast straight to the library's enumerations in PrepareTextObject, so the
    // numbers paired with the captions must be valid enumerators there.
    static int ComboValue(const forms::TComboBox& list);
    void GenerateKnots();
    void FillPixelFormats();
    void ComposeRect(forms::TCanvas& canvas, const RECT& rect);
    void RefreshPaintBox();

    // Drawing and animation (mBigTest_drawing.cpp).
    void PrepareTextObject(RW_utils::ITextByTracePtr& textObject);
    void SetupLine(RW_utils::ITextByTracePtr& textObject);
    void SetupCircle(RW_utils::ITextByTracePtr& textObject);
    // Leaves textObject empty when the grid gives fewer than two knots.
    void SetupCurve(RW_utils::ITextByTracePtr& textObject);
    // Adds to what the text layer already holds. It neither clears the layer nor repaints the
    // window; tmAnimateTimer does both around it.
    void DrawTestString();
    static COLORREF RandomColor();
    static void DrawKnotMark(int x, int y, int r, forms::TCanvas& canvas);
    void SetAnimation(bool on);
    void cb_AnimateClick(forms::TControl& sender);
    void btnAnimateClick(forms::TControl& sender);
    void tmAnimateTimer(forms::TTimer& sender);

    // The one library object the form keeps. The Setup methods ask it for the line, circle or
    // curve interface, and it carries the base-point shift from one animation tick to the next.
    RW_utils::ITextByTracePtr Server;
    // Text, knot marks and the red region are drawn here, not on the window. The drawing methods
    // use it without a null check, so it must exist before the first of them runs.
    std::unique_ptr<forms::TBitmap> TextLayer;
    std::unique_ptr<forms::TBitmap> BackImage;
};

extern TFrm_mBigTest* Frm_mBigTest;
