// pathdemo run as its own process, driven as a user would from outside: its
// controls and their defaults, the knot grid, drawing on each page, the
// region, clearing, the animation, a missing library and the pixel formats.
#include "demo_process.h"

#include "support/dib_canvas.h"
#include "support/screen.h"
#include "support/system_text.h"
#include "support/wait.h"
#include "support/window_capture.h"
#include "support/window_text.h"

#include <gtest/gtest.h>

#include <commctrl.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

namespace {

// The form and its message boxes share this title, so a window is told apart by its class:
// "FormsControl" for the form, "#32770" for a box.
const char* const Title = "Vellumark Library: Demo";
const COLORREF White = RGB(255, 255, 255);

// A length of the form's design (120 pixels per inch) on this screen.
int Scaled(int designLength)
{
    // MulDiv rounds to the nearest pixel instead of cutting off. At 96 pixels per inch a design
    // length of 679 gives 543.2, so 543, and 586 gives 468.8, so 469.
    return MulDiv(designLength, ScreenPixelsPerInch(), 120);
}

// The program with its window open, started with the pointer parked outside it.
class Demo {
public:
    // Without `waitForForm` the window is looked for later (after a box, say).
    explicit Demo(const std::string& arguments = {}, bool waitForForm = true) : process_(arguments)
    {
        // Only EXPECT works here, because the ASSERT macros return from the function and a
        // constructor cannot do that. A window that never came is therefore caught by the test
        // itself, which checks form() before it uses a control.
        EXPECT_TRUE(process_.PointerParked());
        if (waitForForm)
            form_ = process_.WaitForWindow("FormsControl", Title);
    }
    // Closes the program through its window, if one was found and the process still runs. A test
    // that started without waiting must call SetForm, or this step is skipped. The exit code is
    // collected but not judged.
    ~Demo()
    {
        DWORD exitCode = 0;
        if (form_ && process_.Running())
            process_.CloseAndWait(form_, exitCode);
    }

    HWND form() const { return form_; }
    void SetForm(HWND form) { form_ = form; }
    const DemoProcess& process() const { return process_; }

    HWND operator[](const char* name) const
    {
        // Control access by name goes through this lookup. An unknown name records a failure and
        // still returns null, so the test carries on; code that cannot go on without the window
        // has to assert it.
        HWND control = Named(form_, name);
        EXPECT_NE(control, nullptr) << name;
        return control;
    }

    // A click that returns once the program has handled it.
    void Click(const char* name) const { SendMessageA((*this)[name], BM_CLICK, 0, 0); }
    // Reads the state from the button itself, so it also confirms that a Click before it really
    // toggled the box.
    bool Checked(const char* name) const { return SendMessageA((*this)[name], BM_GETCHECK, 0, 0) == BST_CHECKED; }
    void SetText(const char* name, const std::string& text) const
    {
        // Windows copies the text of WM_SETTEXT into the receiving process, so a pointer into this
        // process is good enough. The call returns once the control has taken the text.
        SendMessageA((*this)[name], WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text.c_str()));
    }

    // Selects a list item the way the user does: the list then tells its parent.
    void Choose(const char* name, int index) const
    {
        HWND list = (*this)[name];
        SendMessageA(list, CB_SETCURSEL, static_cast<WPARAM>(index), 0);
        // CB_SETCURSEL changes the selection without notifying the parent, so the notification is
        // made by hand. It is posted, not sent, because its handler may open a modal box, as the
        // choice of pfCustom does, and a sent message would hold the test until that box closed.
        PostMessageA(GetParent(list), WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(list), CBN_SELCHANGE),
                     reinterpret_cast<LPARAM>(list));
    }

    // Turns the page control's tabs with the keyboard, as a user can.
    void ShowPage(int tab) const
    {
        HWND tabs = (*this)["PC_DrawType"];
        SetForegroundWindow(form_);
        // The current tab is read once and then counted along locally, one key press for each
        // step. From tab 0 to tab 2 that is VK_RIGHT twice, from 2 back to 0 VK_LEFT twice, and no
        // key at all when the tab is already right. The count relies on each key turning exactly
        // one tab.
        int current = static_cast<int>(SendMessageA(tabs, TCM_GETCURSEL, 0, 0));
        for (; current != tab; current += current < tab ? 1 : -1) {
            const WPARAM key = current < tab ? VK_RIGHT : VK_LEFT;
            SendMessageA(tabs, WM_KEYDOWN, key, 0);
            SendMessageA(tabs, WM_KEYUP, key, 0);
        }
    }

    // The paint box as the screen shows it, once nothing changes any more.
    std::unique_ptr<DibCanvas> PaintBoxPixels() const { return CaptureSteadyClient(form_)->Part(PaintBoxRect()); }

    // The capture covers the form's client area, so the paint box must be given in the form's
    // client coordinates before it can be cut out.
    RECT PaintBoxRect() const
    {
        RECT box = {};
        HWND paintBox = (*this)["PaintBox"];
        GetWindowRect(paintBox, &box);
        // HWND_DESKTOP as the source means screen coordinates, which is what GetWindowRect
        // returns. The RECT is passed as two points, its top left and bottom right corners.
        MapWindowPoints(HWND_DESKTOP, form_, reinterpret_cast<POINT*>(&box), 2);
        return box;
    }

    // The grid's cells, row by row.
    std::vector<std::vector<std::string>> GridCells() const
    {
        // The grid hands out its whole content as window text: a line for each row, a tab between
        // cells. "X\tY\r\n75\t10" becomes {"X", "Y"} and {"75", "10"}, so row 0 is the heading and
        // knot n is row n.
        std::vector<std::vector<std::string>> rows;
        std::istringstream lines(WindowText((*this)["Cur_Grid"]));
        std::string line;
        while (std::getline(lines, line)) {
            if (!line.empty() && line.back() == '\r')
                line.pop_back();
            // By now the line has lost its carriage return; getline splits at the line feed only,
            // and a return left in place would stick to the last cell and spoil every comparison
            // with it.
            std::vector<std::string> cells;
            std::istringstream fields(line);
            std::string cell;
            // An empty cell at the end of a line yields no entry, so a row can hold fewer cells
            // than the grid has columns. Check the size, or use at(), before indexing.
            while (std::getline(fields, cell, '\t'))
                cells.push_back(cell);
            rows.push_back(cells);
        }
        return rows;
    }

    // Edits a cell of the knot grid as a user does: a double click opens it,
    // Enter keeps the text. False when the grid did not take it.
    bool EditKnotCell(int col, int row, const std::string& text) const
    {
        HWND grid = (*this)["Cur_Grid"];
        // The pitch is the scaled cell size plus one pixel for the grid line. At 96 pixels per
        // inch rows are 14 + 1 = 15 apart and columns 61 + 1 = 62, so cell (1, 3) is hit at x =
        // 72, y = 45 + 7 = 52. This holds only while the grid is not scrolled.
        const int rowPitch = Scaled(18) + 1;
        const int colPitch = Scaled(76) + 1;
        PostMessageA(grid, WM_LBUTTONDBLCLK, MK_LBUTTON,
                     MAKELPARAM(col * colPitch + 10, row * rowPitch + rowPitch / 2));
        HWND editor = nullptr;
        // The double click was only posted, so the editor appears some time later. It is looked up
        // again at each try, and it must be visible too, since an existing but hidden edit window
        // does not mean that the cell is open.
        if (!WaitUntil(
                [&] {
                    editor = FindWindowExA(grid, nullptr, "Edit", nullptr);
                    return editor && IsWindowVisible(editor);
                },
                5000))
            return false;
        SendMessageA(editor, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text.c_str()));
        PostMessageA(editor, WM_KEYDOWN, VK_RETURN, 0);
        // Enter is posted as well, so the result is polled. Success needs both halves: the grid
        // shows the new text in that cell, and the editor has gone. A row or column outside the
        // grid makes at() throw.
        return WaitUntil([&] { return GridCells().at(static_cast<size_t>(row)).at(static_cast<size_t>(col)) == text; },
                         5000) &&
               !IsWindowVisible(editor);
    }

    // The message box the program shows now, or null.
    HWND WaitForBox(DWORD timeoutMs = 10000) const { return process_.WaitForWindow("#32770", Title, timeoutMs); }

private:
    // Started in the constructor's initialiser list and destroyed after the destructor's body has
    // run, so the process can still be asked and closed there.
    DemoProcess process_;
    HWND form_ = nullptr;
};

// Anything not exactly white counts, including the grey edges of smoothed characters, marks and
// region fill. That is why the tests compare against bounds and not exact numbers.
int Ink(const DibCanvas& pixels)
{
    return pixels.CountWhere([](COLORREF c) { return c != White; });
}

// Only pure red counts; a pixel in which red is blended with another colour does not.
int Red(const DibCanvas& pixels)
{
    return pixels.CountWhere([](COLORREF c) { return c == RGB(255, 0, 0); });
}

// The ink of a picture: how much, and the box around it (empty without ink).
struct sInk {
    int count = 0;
    RECT box = {};
    int width() const { return box.right - box.left; }
    int height() const { return box.bottom - box.top; }
};

// Count and box use the same test for ink, so they always describe the same pixels.
sInk InkOf(const DibCanvas& pixels)
{
    const auto inked = [](COLORREF c) { return c != White; };
    return sInk{pixels.CountWhere(inked), pixels.BoundsWhere(inked)};
}

// Pixels inked in `part` that `whole` leaves white.
int InkMissing(const DibCanvas& part, const DibCanvas& whole)
{
    // Both pictures must have the same size, as the loops run over `part` and read `whole` at the
    // same place. Extra ink in `whole` is ignored: if it keeps all 200 pixels of `part` and adds
    // 12 more, the result is 0.
    int missing = 0;
    for (int y = 0; y < part.height(); ++y)
        for (int x = 0; x < part.width(); ++x)
            if (part.Pixel(x, y) != White && whole.Pixel(x, y) == White)
                ++missing;
    return missing;
}

// The text is compared exactly, blanks included: " Debug tools " has one at each end and "Show
// Knots" has two in the middle.
struct sControlText {
    const char* name;
    const char* text;
};

TEST(Pathdemo, OpensCentredWithEveryControlAtItsDefault)
{
    Demo demo;
    ASSERT_NE(demo.form(), nullptr);
    EXPECT_TRUE(demo.process().Windows("#32770").empty()) << "no error box";

    RECT bounds = {};
    GetWindowRect(demo.form(), &bounds);
    EXPECT_EQ(bounds.right - bounds.left, Scaled(679));
    EXPECT_EQ(bounds.bottom - bounds.top, Scaled(586));
    // The tolerance of 1 absorbs the halving of odd sums. A window 543 wide on a 1920 screen may
    // lie from 688 to 1231; the middle then comes out as 1919 / 2 = 959 against 960.
    EXPECT_NEAR((bounds.left + bounds.right) / 2, GetSystemMetrics(SM_CXSCREEN) / 2, 1) << "centred";
    EXPECT_NEAR((bounds.top + bounds.bottom) / 2, GetSystemMetrics(SM_CYSCREEN) / 2, 1);

    const sControlText texts[] = {
        {"MouseCoord", "."},
        {"Txt", "1234567890"},
        {"InterSpace", "5"},
        {"ed_AngleShift", "0"},
        {"GroupBox1", " Debug tools "},
        {"ShowOrigin", "Show Origin"},
        {"ShowTrace", "Show Trace"},
        {"CharPlace", "Char Place"},
        {"ShowRegion", "Show Region"},
        {"Direct", "Direct"},
        {"cb_Animate", "Animate"},
        {"BtnGo", "Draw string"},
        {"btnClear", "Clear"},
        {"Label4", "Rate"},
        {"AnimVelosity", "5"},
        {"btnAnimate", "Start"},
        {"ts_Line", "Line"},
        {"Ln_Angle", "0"},
        {"Ln_X", "40"},
        {"Ln_Y", "40"},
        {"ts_Circle", "Circle"},
        {"Cir_X", "100"},
        {"Cir_Y", "100"},
        {"Cir_Radius", "30"},
        {"Cir_Angle", "0"},
        {"ts_Curve", "Curve"},
        {"Cur_Knots", "5"},
        {"sb_RandGenKnots", "Random Generate"},
        {"Cur_ShowKnots", "Show  Knots"},
        {"flagUseSpline", "UseSpline"},
        {"ts_Custom", "Custom"},
        {"Panel4", "Effects"},
        {"cb_RandColors", "Random Colors"},
        {"HeightInc", "0"},
        {"Orientation", "Ortogonal"},
        {"TextAlign", "Left"},
        {"CharAlign", "Bottom"},
        {"PixelFormat", "pfDevice"},
    };
    for (const sControlText& control : texts)
        EXPECT_EQ(WindowText(demo[control.name]), control.text) << control.name;

    const struct {
        const char* name;
        bool checked;
    } checks[] = {{"Direct", true},        {"ShowOrigin", false},   {"ShowTrace", false},
                  {"CharPlace", false},    {"ShowRegion", false},   {"cb_Animate", false},
                  {"Cur_ShowKnots", true}, {"flagUseSpline", true}, {"cb_RandColors", false}};
    for (const auto& check : checks)
        EXPECT_EQ(demo.Checked(check.name), check.checked) << check.name;

    // The option lists: their items and the one selected.
    const struct {
        const char* name;
        std::vector<std::string> items;
        int selected;
    } lists[] = {
        {"Orientation", {"Vertical", "Ortogonal"}, 1},
        {"TextAlign", {"Left", "Center", "Right"}, 0},
        {"CharAlign", {"Top", "Center", "Bottom"}, 2},
        {"PixelFormat",
         {"pfDevice", "pf1bit", "pf4bit", "pf8bit", "pf15bit", "pf16bit", "pf24bit", "pf32bit", "pfCustom"},
         0},
    };
    // The order of the items matters beyond this test, because Choose selects by index:
    // PixelFormat 1 is pf1bit and 8 is pfCustom, TextAlign 2 is Right. Moving an item means
    // changing those calls.
    for (const auto& list : lists) {
        HWND window = demo[list.name];
        // Asserted, because the loop below asks the list for each expected item by index.
        ASSERT_EQ(SendMessageA(window, CB_GETCOUNT, 0, 0), static_cast<LRESULT>(list.items.size())) << list.name;
        for (size_t i = 0; i < list.items.size(); ++i) {
            // CB_GETLBTEXT is given no buffer size, so the array must be longer than the longest
            // item. It is cleared for each item, so nothing of the previous one remains.
            wchar_t text[64] = {};
            SendMessageW(window, CB_GETLBTEXT, i, reinterpret_cast<LPARAM>(text));
            EXPECT_EQ(text, std::wstring(list.items[i].begin(), list.items[i].end())) << list.name;
        }
        EXPECT_EQ(SendMessageA(window, CB_GETCURSEL, 0, 0), list.selected) << list.name;
        // The combo box kind is a number in the two lowest style bits: 1 simple, 2 drop-down, 3
        // drop-down list. The whole field has to be compared, as a test for a single bit would
        // accept the other kinds too.
        EXPECT_EQ(GetWindowLongA(window, GWL_STYLE) & 3, CBS_DROPDOWNLIST) << list.name;
    }

    // Three tabs on the left; the Custom page has none and is never shown.
    HWND tabs = demo["PC_DrawType"];
    EXPECT_EQ(SendMessageA(tabs, TCM_GETITEMCOUNT, 0, 0), 3);
    EXPECT_TRUE(GetWindowLongA(tabs, GWL_STYLE) & TCS_VERTICAL);
    EXPECT_EQ(SendMessageA(tabs, TCM_GETCURSEL, 0, 0), 0);
    EXPECT_TRUE(IsWindowVisible(demo["ts_Line"]));
    EXPECT_FALSE(IsWindowVisible(demo["ts_Custom"]));
    HWND customLabel = GetWindow(demo["ts_Custom"], GW_CHILD);
    ASSERT_NE(customLabel, nullptr);
    // Read as wide text, because Cyrillic letters would come through the ANSI calls only under a
    // matching code page.
    EXPECT_EQ(WideWindowText(customLabel),
              L"Нарисуйте \"мышкой\" линию,\r\nустановите точку отсчета\r\nи нажмите DrawString");

    // Page 0 of the notebook; "Animate" turns to page 1.
    EXPECT_TRUE(IsWindowVisible(demo["BtnGo"]));
    EXPECT_FALSE(IsWindowVisible(demo["btnAnimate"]));

    // The knot grid: a heading row and five knots across the paint box.
    RECT paintBox = {};
    GetClientRect(demo["PaintBox"], &paintBox);
    const auto cells = demo.GridCells();
    // Asserted before rows 1 to 5 are indexed: one heading row plus five knots makes 6.
    ASSERT_EQ(cells.size(), 6u);
    EXPECT_EQ(cells[0], (std::vector<std::string>{"X", "Y"}));
    for (int row = 1; row <= 5; ++row) {
        ASSERT_EQ(cells[row].size(), 2u);
        // Whole-number division, multiplied first: the last knot lands exactly on the right edge.
        // The y values are random, so only their range is checked.
        EXPECT_EQ(std::stoi(cells[row][0]), row * paintBox.right / 5) << row;
        const int y = std::stoi(cells[row][1]);
        EXPECT_GE(y, 0);
        EXPECT_LT(y, paintBox.bottom);
    }

    // Tooltips of the four speed buttons and the test string.
    HWND tip = FindWindowExA(nullptr, nullptr, TOOLTIPS_CLASSA, nullptr);
    // Other programs own tooltip windows as well, so the search goes from one to the next, each
    // time starting after the last one found, until one belongs to the program's process. It ends
    // with null when there is none.
    while (tip) {
        DWORD owner = 0;
        GetWindowThreadProcessId(tip, &owner);
        if (owner == GetProcessId(demo.process().Handle()))
            break;
        tip = FindWindowExA(nullptr, tip, TOOLTIPS_CLASSA, nullptr);
    }
    ASSERT_NE(tip, nullptr) << "no tooltip control";
    // This message carries no pointer, so it can be sent to a control in another process.
    EXPECT_EQ(SendMessageA(tip, TTM_GETTOOLCOUNT, 0, 0), 5);

    EXPECT_TRUE(demo.process().Windows("#32770").empty()) << "no error box";
}

TEST(Pathdemo, MouseReadOutShowsThePointerAndGoesOnceItLeaves)
{
    Demo demo;
    ASSERT_NE(demo.form(), nullptr);
    // The pointer itself stays parked outside the window.
    PostMessageA(demo["PaintBox"], WM_MOUSEMOVE, 0, MAKELPARAM(17, 42));
    ASSERT_TRUE(WaitUntil([&] { return WindowText(demo["MouseCoord"]) == "X = 17, Y = 42"; }, 3000))
        << WindowText(demo["MouseCoord"]);
    // Nothing further is sent: the read-out has to become empty by itself, since the real pointer
    // is not over the paint box.
    EXPECT_TRUE(WaitUntil([&] { return WindowText(demo["MouseCoord"]).empty(); }, 1500))
        << "still " << WindowText(demo["MouseCoord"]);
}

TEST(Pathdemo, KnotColumnSpreadsTheKnotsOverThePaintBoxWidth)
{
    Demo demo;
    ASSERT_NE(demo.form(), nullptr);
    RECT paintBox = {};
    GetClientRect(demo["PaintBox"], &paintBox);
    RECT bounds = {};
    GetWindowRect(demo.form(), &bounds);
    // Wider by what the paint box lacks: it takes all the width the form gains.
    SetWindowPos(demo.form(), nullptr, 0, 0, bounds.right - bounds.left + 378 - paintBox.right,
                 bounds.bottom - bounds.top, SWP_NOMOVE | SWP_NOZORDER);
    // The form lays out its controls in its own process, so the new width is awaited and not
    // assumed. The expected knots below are right for a width of 378 only.
    ASSERT_TRUE(WaitUntil(
        [&] {
            GetClientRect(demo["PaintBox"], &paintBox);
            return paintBox.right == 378;
        },
        5000))
        << "paint box " << paintBox.right << " wide";
    demo.SetText("Cur_Knots", "5");
    demo.Click("sb_RandGenKnots");
    const auto cells = demo.GridCells();
    ASSERT_EQ(cells.size(), 6u);
    std::vector<std::string> xs;
    for (size_t row = 1; row < cells.size(); ++row)
        xs.push_back(cells[row].at(0));
    // Each x is knot * 378 / 5 with the fraction dropped: 75.6 gives 75, 151.2 gives 151, 226.8
    // gives 226, 302.4 gives 302, and the fifth is 378 itself.
    EXPECT_EQ(xs, (std::vector<std::string>{"75", "151", "226", "302", "378"}));

    demo.SetText("Cur_Knots", "3");
    demo.Click("sb_RandGenKnots");
    // Three knots and the heading row: a smaller count must also remove the rows left from the
    // five before.
    EXPECT_EQ(demo.GridCells().size(), 4u);
}

TEST(Pathdemo, DrawStringOnEachPageDrawsTextThatClearWipes)
{
    Demo demo;
    ASSERT_NE(demo.form(), nullptr);
    const auto empty = demo.PaintBoxPixels();
    EXPECT_EQ(Ink(*empty), 0) << "a white background and nothing drawn";

    const char* pages[] = {"ts_Line", "ts_Circle", "ts_Curve"};
    for (int tab = 0; tab < 3; ++tab) {
        SCOPED_TRACE(pages[tab]);
        demo.ShowPage(tab);
        ASSERT_TRUE(IsWindowVisible(demo[pages[tab]]));
        // Cleared first, so that ink found afterwards comes from this page and not from the one
        // before.
        demo.Click("btnClear");
        EXPECT_EQ(Ink(*demo.PaintBoxPixels()), 0);
        demo.Click("BtnGo");
        const auto drawn = demo.PaintBoxPixels();
        EXPECT_GT(Ink(*drawn), 150) << "the test string";
        EXPECT_EQ(Red(*drawn), 0) << "no region asked for";
        EXPECT_TRUE(demo.process().Windows("#32770").empty()) << "no error box";
    }

    // Drawings pile up until "Clear", or Esc, which presses it.
    demo.ShowPage(0);
    demo.Click("btnClear");
    demo.Click("BtnGo");
    const int once = Ink(*demo.PaintBoxPixels());
    demo.SetText("Ln_Y", "120");
    demo.Click("BtnGo");
    // The second string stands at y 120 instead of 40 and adds its own ink. With 400 pixels drawn
    // once, more than 600 are wanted: a drawing that replaced the first one would stay near 400.
    EXPECT_GT(Ink(*demo.PaintBoxPixels()), once + once / 2);
    SetForegroundWindow(demo.form());
    SetFocus(nullptr);
    // Posted, so that the key passes through the program's message loop like a real one. A sent
    // key would go straight to the edit control's window procedure and the loop would never see
    // it.
    PostMessageA(demo["Txt"], WM_KEYDOWN, VK_ESCAPE, 0);
    PostMessageA(demo["Txt"], WM_KEYUP, VK_ESCAPE, 0);
    EXPECT_EQ(Ink(*demo.PaintBoxPixels()), 0);
}

TEST(Pathdemo, AKnotCellEditedToTextIsSkippedAndTheCurveStillDrawn)
{
    Demo demo;
    ASSERT_NE(demo.form(), nullptr);
    demo.ShowPage(2);
    ASSERT_TRUE(IsWindowVisible(demo["Cur_Grid"]));
    // Column 0, row 1 is the X of the first knot, as row 0 is the heading. The Curve page has to
    // be showing before this, because the grid is edited by a click at a place on it.
    ASSERT_TRUE(demo.EditKnotCell(0, 1, "abc")) << WindowText(demo["Cur_Grid"]);

    demo.Click("BtnGo");
    EXPECT_GT(Ink(*demo.PaintBoxPixels()), 150) << "drawn through the four other knots";
    EXPECT_TRUE(demo.process().Windows("#32770").empty()) << "skipped, not reported";
}

TEST(Pathdemo, ShowRegionFillsTheDrawnCharactersInRed)
{
    Demo demo;
    ASSERT_NE(demo.form(), nullptr);
    demo.Click("BtnGo");
    const int plain = Ink(*demo.PaintBoxPixels());
    demo.Click("btnClear");
    demo.Click("ShowRegion");
    ASSERT_TRUE(demo.Checked("ShowRegion"));
    demo.Click("BtnGo");
    const auto filled = demo.PaintBoxPixels();
    // Half of the plain ink is enough, because that count includes the edge pixels, which need not
    // turn pure red.
    EXPECT_GT(Red(*filled), plain / 2) << "the characters' region in red";

    // Per character (random colours) no region is asked for.
    demo.Click("btnClear");
    // ShowRegion is still ticked here, so the missing red is the effect of the random colours
    // alone.
    demo.Click("cb_RandColors");
    demo.Click("BtnGo");
    const auto coloured = demo.PaintBoxPixels();
    EXPECT_GT(Ink(*coloured), 150);
    EXPECT_LT(Red(*coloured), 10);
    demo.Click("btnClear");
    EXPECT_EQ(Ink(*demo.PaintBoxPixels()), 0);
}

TEST(Pathdemo, AnimationStepsTheShiftEveryTickAndTurnsBackAt300)
{
    Demo demo;
    ASSERT_NE(demo.form(), nullptr);
    demo.Click("BtnGo");
    // Kept for later: the picture at shift 0 is what the stopped animation must differ from.
    const auto unshifted = demo.PaintBoxPixels();
    demo.Click("btnClear");

    demo.Click("cb_Animate");
    ASSERT_TRUE(IsWindowVisible(demo["btnAnimate"]));
    EXPECT_FALSE(IsWindowVisible(demo["BtnGo"]));
    demo.SetText("AnimVelosity", "100");
    demo.Click("btnAnimate");
    EXPECT_EQ(WindowText(demo["btnAnimate"]), "Stop");
    // Shifts 100, 200, 300; the tick after sees 300 and turns the rate.
    EXPECT_TRUE(WaitUntil([&] { return WindowText(demo["AnimVelosity"]) == "-100"; }, 3000))
        << "rate " << WindowText(demo["AnimVelosity"]);

    // Stopping sets the shift to 0 and runs one more tick: the text stays
    // drawn one step (-100) along, where a drawing at shift 0 was not.
    demo.Click("btnAnimate");
    EXPECT_EQ(WindowText(demo["btnAnimate"]), "Start");
    const auto stopped = demo.PaintBoxPixels();
    // The bound is lower than the 150 asked of a whole string elsewhere, as a step back along the
    // line can carry part of the text out of the paint box.
    EXPECT_GT(Ink(*stopped), 50);
    EXPECT_FALSE(stopped->SameAs(*unshifted)) << "moved along the line";
    // Leaves time in which a timer still running would redraw. The picture and the rate must both
    // be unchanged afterwards, so a tick that altered either one is noticed.
    Sleep(350);
    EXPECT_TRUE(demo.PaintBoxPixels()->SameAs(*stopped)) << "no more ticks";
    EXPECT_EQ(WindowText(demo["AnimVelosity"]), "-100");

    demo.Click("cb_Animate");
    EXPECT_TRUE(IsWindowVisible(demo["BtnGo"]));
    EXPECT_TRUE(demo.process().Windows("#32770").empty()) << "no error box";
}

TEST(Pathdemo, AMissingLibraryIsReportedAndDrawingIsDisabled)
{
    // The box comes before the form, so the constructor must not wait for the form; the test
    // closes the box first and then looks for it.
    Demo demo("no-such-rwlib.dll", false);
    HWND box = demo.WaitForBox();
    ASSERT_NE(box, nullptr) << "no box";
    const std::string text = BoxText(box);
    // regex_match must cover the whole text. The source file name is fixed but the line number is
    // left open, so that edits to that file do not break the test.
    EXPECT_TRUE(std::regex_match(text, std::regex(R"(Can't load server \(mBigTest\.cpp, line [0-9]+\))"))) << text;
    PostMessageA(box, WM_COMMAND, IDOK, 0);
    HWND form = demo.process().WaitForWindow("FormsControl", Title);
    ASSERT_NE(form, nullptr) << "the window opens after the box";
    // Needed for looking up controls through `demo`, and for the destructor to close the program.
    demo.SetForm(form);
    for (const char* name : {"BtnGo", "btnClear", "cb_Animate"})
        EXPECT_FALSE(IsWindowEnabled(Named(form, name))) << name;
    EXPECT_TRUE(IsWindowEnabled(Named(form, "sb_RandGenKnots")));
}

TEST(Pathdemo, OcxWithoutTheRegisteredClassShowsTheClassErrorAndStillOpens)
{
    Demo demo("OCX", false);
    HWND box = demo.WaitForBox();
    ASSERT_NE(box, nullptr) << "no box";
    // The system's words, or the code when it has none (Wine has none for it).
    const std::string words = SystemText(REGDB_E_CLASSNOTREG);
    EXPECT_EQ(BoxText(box), words.empty() ? "OLE error 80040154" : words);
    PostMessageA(box, WM_COMMAND, IDOK, 0);
    HWND form = demo.process().WaitForWindow("FormsControl", Title);
    ASSERT_NE(form, nullptr) << "the window opens after the box";
    demo.SetForm(form);

    // Start-up went no further: drawing stays enabled and finds no server.
    ASSERT_TRUE(IsWindowEnabled(demo["BtnGo"]));
    // Posted, because this click ends in a modal box; a sent BM_CLICK would return only after the
    // box had been closed, which is this test's own job.
    PostMessageA(demo["BtnGo"], BM_CLICK, 0, 0);
    box = demo.WaitForBox();
    ASSERT_NE(box, nullptr);
    const std::string text = BoxText(box);
    EXPECT_TRUE(
        std::regex_match(text, std::regex(R"(Can't cast as ITextByLine \(mBigTest_drawing\.cpp, line [0-9]+\))")))
        << text;
    // The box has to go before the test ends, because a modal box stands in the way of closing the
    // form in Demo's destructor.
    PostMessageA(box, WM_COMMAND, IDOK, 0);
}

TEST(Pathdemo, CustomPixelFormatIsRefusedAndChangesNothing)
{
    Demo demo;
    ASSERT_NE(demo.form(), nullptr);
    demo.Click("BtnGo");
    const auto before = demo.PaintBoxPixels();
    ASSERT_GT(Ink(*before), 150);

    demo.Choose("PixelFormat", 8);
    HWND box = demo.WaitForBox();
    ASSERT_NE(box, nullptr) << "no box";
    EXPECT_EQ(BoxText(box), "Invalid pixel format");
    PostMessageA(box, WM_COMMAND, IDOK, 0);
    // The program handles the posted OK in its own time, so the picture is compared only once the
    // box has really gone.
    ASSERT_TRUE(WaitUntil([&] { return demo.process().Windows("#32770").empty(); }, 5000));
    EXPECT_TRUE(demo.PaintBoxPixels()->SameAs(*before));

    // A real format converts the layer: one bit per pixel leaves black and
    // white only (the text's grey edges go one way or the other).
    demo.Choose("PixelFormat", 1);
    // Choose only posts its notification and nothing reports when the conversion is done, so it is
    // given a moment before boxes and pixels are checked.
    Sleep(300);
    EXPECT_TRUE(demo.process().Windows("#32770").empty());
    const auto converted = demo.PaintBoxPixels();
    // Edge pixels that turn white are lost as ink, so the count may fall, but not below half.
    EXPECT_GT(Ink(*converted), Ink(*before) / 2);
    EXPECT_EQ(converted->CountWhere([](COLORREF c) { return c != White && c != RGB(0, 0, 0); }), 0);
    // Guards the check above it: had the first picture been pure black and white already, finding
    // no grey after the conversion would prove nothing.
    EXPECT_GT(before->CountWhere([](COLORREF c) { return c != White && c != RGB(0, 0, 0); }), 0)
        << "the device format had grey edges to lose";
    demo.SetText("Ln_Y", "150");
    demo.Click("BtnGo");
    EXPECT_GT(Ink(*demo.PaintBoxPixels()), Ink(*before)) << "drawing goes on in one bit per pixel";
}

TEST(Pathdemo, MinimisingAndRestoringKeepsTheDrawing)
{
    Demo demo;
    ASSERT_NE(demo.form(), nullptr);
    demo.Click("BtnGo");
    const auto drawn = demo.PaintBoxPixels();
    ASSERT_GT(Ink(*drawn), 150);

    SendMessageA(demo.form(), WM_SYSCOMMAND, SC_MINIMIZE, 0);
    // Restoring is meaningful only after the window has really been minimised, so each state is
    // awaited before the next step.
    ASSERT_TRUE(WaitUntil([&] { return IsIconic(demo.form()) != FALSE; }, 5000));
    SendMessageA(demo.form(), WM_SYSCOMMAND, SC_RESTORE, 0);
    ASSERT_TRUE(WaitUntil([&] { return !IsIconic(demo.form()); }, 5000));
    EXPECT_TRUE(demo.PaintBoxPixels()->SameAs(*drawn)) << "the text layer survives the minimised window";
}

// The base point of these drawings: the line page's start, well inside the paint box.
constexpr int BaseX = 150;
constexpr int BaseY = 150;

// One setting is judged by two drawings in the same program. What `setUp` does holds for both,
// which suits a setting whose effect needs a certain base: Orientation is compared on a line
// already turned by 90 degrees.
struct sSettingCase {
    const char* what;
    std::function<void(const Demo&)> setUp;  // before both drawings
    std::function<void(const Demo&)> change; // before the second
    // The first drawing, the second, and their pictures.
    std::function<void(const sInk&, const sInk&, const DibCanvas&, const DibCanvas&)> check;
};

// Each setting of the window reaches the library: the picture changes as that
// setting says, compared with the same drawing before the change.
TEST(Pathdemo, EachSettingChangesThePictureAsItShould)
{
    const auto none = [](const Demo&) {};
    // Shared by the settings that only add marks. The ink must grow by more than 10 pixels and no
    // pixel of the first drawing may turn white, so a setting that moved or replaced the text
    // would fail.
    const auto marksAdd = [](const sInk& plain, const sInk& marked, const DibCanvas& before, const DibCanvas& after) {
        EXPECT_GT(marked.count, plain.count + 10) << "marks drawn";
        EXPECT_EQ(InkMissing(before, after), 0) << "the text is still all there";
    };
    const sSettingCase cases[] = {
        {"TextAlign Right ends the text at the base point", none, [](const Demo& demo) { demo.Choose("TextAlign", 2); },
         [](const sInk& plain, const sInk& right, const DibCanvas&, const DibCanvas&) {
             EXPECT_GE(plain.box.left, BaseX - 1) << "Left starts there";
             // With the base point at x 150 the text must now end between 142 and 151. The almost
             // unchanged width shows that it was moved and not cut off at an edge.
             EXPECT_LE(right.box.right, BaseX + 1);
             EXPECT_GE(right.box.right, BaseX - 8);
             EXPECT_NEAR(right.width(), plain.width(), 2);
         }},
        {"TextAlign Center puts the base point in the middle", none,
         [](const Demo& demo) { demo.Choose("TextAlign", 1); },
         [](const sInk& plain, const sInk& centred, const DibCanvas&, const DibCanvas&) {
             EXPECT_NEAR((centred.box.left + centred.box.right) / 2, BaseX, 5);
             EXPECT_NEAR(centred.width(), plain.width(), 2);
         }},
        {"CharAlign Top hangs the characters below the line", none,
         [](const Demo& demo) { demo.Choose("CharAlign", 0); },
         [](const sInk& plain, const sInk& top, const DibCanvas&, const DibCanvas&) {
             // Screen y grows downwards, so standing on the line means that the ink ends at 151 or
             // less, and hanging from it that the ink starts at 149 or more.
             EXPECT_LE(plain.box.bottom, BaseY + 1) << "Bottom stands them on it";
             EXPECT_GE(top.box.top, BaseY - 1);
         }},
        {"CharAlign Center centres the characters on the line", none,
         [](const Demo& demo) { demo.Choose("CharAlign", 1); },
         [](const sInk&, const sInk& centred, const DibCanvas&, const DibCanvas&) {
             EXPECT_LT(centred.box.top, BaseY);
             EXPECT_GT(centred.box.bottom, BaseY);
         }},
        {"InterSpace 0 takes its 5 pixels from between the ten characters", none,
         [](const Demo& demo) { demo.SetText("InterSpace", "0"); },
         [](const sInk& plain, const sInk& closed, const DibCanvas&, const DibCanvas&) {
             // Ten characters have nine gaps, so removing 5 pixels from each narrows the text by
             // 45. The left edge stays, because the text is aligned to the base point on that
             // side.
             EXPECT_NEAR(plain.width() - closed.width(), 9 * 5, 2);
             EXPECT_EQ(closed.box.left, plain.box.left);
         }},
        {"Direct off runs the text back from the base point", none, [](const Demo& demo) { demo.Click("Direct"); },
         [](const sInk& plain, const sInk& back, const DibCanvas&, const DibCanvas&) {
             EXPECT_LE(back.box.right, BaseX + 1);
             EXPECT_NEAR(back.width(), plain.width(), 12);
         }},
        {"Ln_Angle 90 turns the line and the text with it", none,
         [](const Demo& demo) { demo.SetText("Ln_Angle", "90"); },
         [](const sInk& plain, const sInk& turned, const DibCanvas&, const DibCanvas&) {
             // Makes sure that the level text is clearly longer than tall; only then does the swap
             // of width and height below show a turn.
             EXPECT_GT(plain.width(), 3 * plain.height());
             EXPECT_GT(turned.height(), 3 * turned.width());
             EXPECT_NEAR(turned.height(), plain.width(), 4);
         }},
        {"Orientation Vertical keeps the characters upright on a turned line",
         [](const Demo& demo) { demo.SetText("Ln_Angle", "90"); },
         [](const Demo& demo) { demo.Choose("Orientation", 0); },
         [](const sInk& turned, const sInk& upright, const DibCanvas&, const DibCanvas&) {
             // On the upright line the turned characters lie on their sides, so the ink is as wide
             // as a digit is tall. Kept upright, it is only as wide as a digit.
             EXPECT_LT(upright.width(), turned.width()) << "digits are narrower than they are tall";
             EXPECT_NEAR(upright.count, turned.count, turned.count / 4);
         }},
        {"ed_AngleShift 90 turns every character on its place", none,
         [](const Demo& demo) { demo.SetText("ed_AngleShift", "90"); },
         [](const sInk& plain, const sInk& turned, const DibCanvas& before, const DibCanvas& after) {
             EXPECT_FALSE(after.SameAs(before));
             EXPECT_NEAR(turned.count, plain.count, plain.count / 4);
         }},
        {"HeightInc grows each character over the one before", none,
         [](const Demo& demo) { demo.SetText("HeightInc", "3"); },
         [](const sInk& plain, const sInk& grown, const DibCanvas&, const DibCanvas&) {
             // Nine steps of 3 make the tenth character 27 larger than the first. The bound of 15
             // leaves room, because a digit's ink does not fill the whole character height.
             EXPECT_GT(grown.height(), plain.height() + 15);
             EXPECT_GT(grown.count, plain.count);
         }},
        {"Show Origin marks the base point", none, [](const Demo& demo) { demo.Click("ShowOrigin"); }, marksAdd},
        {"Show Trace draws the line", none, [](const Demo& demo) { demo.Click("ShowTrace"); }, marksAdd},
        {"Char Place frames the characters", none, [](const Demo& demo) { demo.Click("CharPlace"); }, marksAdd},
    };
    for (const sSettingCase& setting : cases) {
        SCOPED_TRACE(setting.what);
        // A new program for each case, closed at the end of the round, so a changed setting cannot
        // reach the next case. An ASSERT that fails in the loop ends the whole test, not only its
        // case.
        Demo demo;
        ASSERT_NE(demo.form(), nullptr);
        // The default start at x 40 would be too near the edge: the nine gaps of 5 pixels alone
        // take 45, so text running left from there could not fit.
        demo.SetText("Ln_X", std::to_string(BaseX));
        demo.SetText("Ln_Y", std::to_string(BaseY));
        setting.setUp(demo);
        demo.Click("BtnGo");
        const auto before = demo.PaintBoxPixels();
        // Removes the first drawing, as drawings pile up and the second picture must show the
        // changed text alone.
        demo.Click("btnClear");
        setting.change(demo);
        demo.Click("BtnGo");
        const auto after = demo.PaintBoxPixels();
        const sInk plain = InkOf(*before);
        const sInk changed = InkOf(*after);
        // Both pictures need real text before the boxes are compared; the box of an empty picture
        // says nothing about position or size.
        ASSERT_GT(plain.count, 150);
        ASSERT_GT(changed.count, 150);
        setting.check(plain, changed, *before, *after);
        EXPECT_TRUE(demo.process().Windows("#32770").empty()) << "no error box";
    }
}

// Knots come from the grid; a cell that holds no number drops its knot. With
// one knot left there is no curve: the program refuses with its "No interface"
// box, draws no text, and goes on.
TEST(Pathdemo, CurvePageWithASingleKnotIsRefusedAndGoesOn)
{
    Demo demo;
    ASSERT_NE(demo.form(), nullptr);
    demo.ShowPage(2);
    demo.SetText("Cur_Knots", "3");
    demo.Click("sb_RandGenKnots");
    ASSERT_EQ(demo.GridCells().size(), 4u);
    // This spoils the X of knot 2 and the next edit the Y of knot 3. One bad cell is enough to
    // drop a knot, so of the three only knot 1 remains.
    ASSERT_TRUE(demo.EditKnotCell(0, 2, "-")) << WindowText(demo["Cur_Grid"]);
    ASSERT_TRUE(demo.EditKnotCell(1, 3, "-")) << WindowText(demo["Cur_Grid"]);

    // Posted: the click returns only once its box is closed.
    PostMessageA(demo["BtnGo"], BM_CLICK, 0, 0);
    HWND box = demo.WaitForBox();
    ASSERT_NE(box, nullptr) << "no box";
    const std::string text = BoxText(box);
    EXPECT_TRUE(std::regex_match(text, std::regex(R"(No interface \(mBigTest_drawing\.cpp, line [0-9]+\))"))) << text;
    PostMessageA(box, WM_COMMAND, IDOK, 0);
    ASSERT_TRUE(WaitUntil([&] { return demo.process().Windows("#32770").empty(); }, 5000));
    // Cur_ShowKnots is ticked by default, so the one knot may still be marked. A mark of radius 2
    // spans 2 + 1 + 2 = 5 pixels each way, at most 5 * 5 = 25.
    EXPECT_LE(Ink(*demo.PaintBoxPixels()), 25) << "at most the knot's mark of radius 2, no text";

    // With new knots the curve carries the text again.
    demo.SetText("Cur_Knots", "5");
    // Generating writes new numbers over the dashes, so all five knots count again.
    demo.Click("sb_RandGenKnots");
    demo.Click("BtnGo");
    EXPECT_GT(Ink(*demo.PaintBoxPixels()), 150);
    EXPECT_TRUE(demo.process().Windows("#32770").empty()) << "no box";
}

} // namespace

// Frames drawn by the timer are read from the screen: a capture through
// another process's window DC lags behind them under Wine.
TEST(Pathdemo, AnimationMovesTheTextOnScreen)
{
    Demo demo;
    ASSERT_NE(demo.form(), nullptr);
    demo.Click("cb_Animate");
    demo.SetText("AnimVelosity", "20");
    demo.Click("btnAnimate");
    auto screenShot = [&] {
        // Screen coordinates, unlike PaintBoxRect, because the whole screen is the source.
        // PaintBoxPixels would not do here: it waits until the picture stops changing, and a
        // running animation keeps changing it. The window must not be covered by another.
        RECT r;
        GetWindowRect(demo["PaintBox"], &r);
        return CaptureScreen(r);
    };
    Sleep(400);
    const auto first = screenShot();
    Sleep(450);
    const auto later = screenShot();
    // Both frames are already taken, so stopping the animation, which redraws the text, cannot
    // affect the comparison.
    demo.Click("btnAnimate");
    EXPECT_GT(Ink(*first), 50) << "the text is on screen while it moves";
    EXPECT_GT(Ink(*later), 50);
    EXPECT_FALSE(first->SameAs(*later)) << "the text moved between the two frames";
    EXPECT_TRUE(demo.process().Windows("#32770").empty()) << "no error box";
}
