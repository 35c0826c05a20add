// hellopath, run as its own process and checked from outside: what it draws
// (compared with the same flat calls drawn here), its About box from the menu
// command and from both accelerators, and its exit through the menu.
#include "include/rwlib100.h"
#include "support/dib_canvas.h"
#include "support/program_process.h"
#include "support/wait.h"
#include "support/window_capture.h"
#include "support/window_text.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace {

const char* const Greeting = "Hello World!";
constexpr WPARAM CommandAbout = 104;
constexpr WPARAM CommandExit = 105;

// The text is red, anti-aliased over white: every pixel it touches is red
// mixed with white, (255, v, v); "ink" is where it covers at least half.
bool IsRedOverWhite(COLORREF c)
{
    return GetRValue(c) >= 0xF0 && GetGValue(c) == GetBValue(c) && GetGValue(c) < 0xF8;
}

bool IsRedInk(COLORREF c)
{
    return IsRedOverWhite(c) && GetGValue(c) <= 0x80;
}

// The font hellopath draws with: heavy italic, default sans-serif face and
// size (CreateFont with those values and no face name); it draws in red.
LOGFONTA GreetingFont()
{
    LOGFONTA lf = {};
    lf.lfWeight = 800;
    lf.lfItalic = TRUE;
    lf.lfCharSet = DEFAULT_CHARSET;
    lf.lfOutPrecision = OUT_DEFAULT_PRECIS;
    lf.lfClipPrecision = CLIP_DEFAULT_PRECIS;
    lf.lfQuality = DEFAULT_QUALITY;
    lf.lfPitchAndFamily = FF_SWISS;
    return lf;
}
const COLORREF GreetingColour = RGB(255, 0, 0);

// The line and the circle of hellopath, drawn here on a canvas of its client size.
std::unique_ptr<DibCanvas> LineAndCircle(int width, int height)
{
    auto canvas = std::make_unique<DibCanvas>(width, height);
    canvas->Clear(GetSysColor(COLOR_WINDOW));
    ScopedFont font(canvas->dc(), GreetingFont());
    SetTextColor(canvas->dc(), GreetingColour);
    const INT32 length = lstrlenA(Greeting);
    RunewayByLine(canvas->dc(), 300, 250, 45.0, 1, TXT_AL_LEFT, CH_AL_CENTER, CO_DIR_ORT, nullptr, Greeting, length);
    RunewayByCircle(canvas->dc(), 200, 100, 100.0, 3.1415, 1, 10, TXT_AL_LEFT, CH_AL_CENTER, CO_DIR_ORT, nullptr,
                    Greeting, length);
    return canvas;
}

// Ink of one copy of the greeting, for judging how much the curves drew.
int InkOfOneGreeting()
{
    DibCanvas canvas(400, 100);
    ScopedFont font(canvas.dc(), GreetingFont());
    SetTextColor(canvas.dc(), GreetingColour);
    RunewayByLine(canvas.dc(), 20, 50, 0.0, 5, TXT_AL_LEFT, CH_AL_CENTER, CO_DIR_ORT, nullptr, Greeting, -1);
    return canvas.CountWhere(IsRedInk);
}

bool NearInk(const DibCanvas& reference, int x, int y, COLORREF background)
{
    for (int dy = -1; dy <= 1; ++dy)
        for (int dx = -1; dx <= 1; ++dx) {
            const int px = x + dx, py = y + dy;
            if (px >= 0 && py >= 0 && px < reference.width() && py < reference.height() &&
                reference.Pixel(px, py) != background)
                return true;
        }
    return false;
}

struct sComparison {
    int referenceInk = 0; // ink of the line and the circle drawn here
    int missingInk = 0;   // of those pixels, the ones the window does not show as ink
    int curveInk = 0;     // ink away from the line and the circle: the curves
    int otherColours = 0; // pixels neither background nor red over white
};

// Text drawn over text only gets redder, so the curves cannot hide the
// line's or the circle's ink.
sComparison Compare(const DibCanvas& window, const DibCanvas& reference)
{
    const COLORREF background = GetSysColor(COLOR_WINDOW);
    sComparison result;
    for (int y = 0; y < window.height(); ++y)
        for (int x = 0; x < window.width(); ++x) {
            const COLORREF shown = window.Pixel(x, y);
            if (IsRedInk(reference.Pixel(x, y))) {
                ++result.referenceInk;
                result.missingInk += !IsRedInk(shown);
            } else if (IsRedInk(shown) && !NearInk(reference, x, y, background)) {
                ++result.curveInk;
            }
            result.otherColours += shown != background && !IsRedOverWhite(shown);
        }
    return result;
}

class Hellopath : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(program.OpensWindow("hellopath", "hellopath", window)); }

    void TearDown() override
    {
        DWORD exitCode = 0;
        if (window && program.Running()) {
            EXPECT_TRUE(program.CloseAndWait(window, exitCode));
        }
    }

    // The About box of this program, waiting for it up to `timeoutMs`.
    HWND AboutBox(DWORD timeoutMs = 10000) const { return program.WaitForWindow("#32770", "About", timeoutMs); }

    void CloseAboutWithOk(HWND about)
    {
        HWND ok = GetDlgItem(about, IDOK);
        ASSERT_NE(ok, nullptr);
        EXPECT_EQ(WindowText(ok), "OK");
        PostMessageA(ok, BM_CLICK, 0, 0);
        EXPECT_TRUE(WaitUntil([&] { return !IsWindow(about); }, 10000)) << "OK did not close the About box";
    }

    ProgramProcess program{ProgramPath("hellopath.exe")};
    HWND window = nullptr;
};

TEST_F(Hellopath, DrawsInRedAlongTheLineTheCircleAndNewCurvesOnEveryPaint)
{
    auto first = CaptureSteadyClient(window);
    auto reference = LineAndCircle(first->width(), first->height());
    const int oneGreeting = InkOfOneGreeting();
    ASSERT_GT(oneGreeting, 100);

    const sComparison seen = Compare(*first, *reference);
    ASSERT_GT(seen.referenceInk, oneGreeting) << "the line and the circle draw something";
    EXPECT_EQ(seen.missingInk, 0) << "the line and the circle are drawn as the flat calls draw them";
    EXPECT_GT(seen.curveInk, oneGreeting / 2) << "the curves draw red text elsewhere";
    EXPECT_EQ(seen.otherColours, 0) << "all the text is red";

    // Every paint draws the curves over new random knots.
    InvalidateRect(window, nullptr, TRUE);
    auto second = CaptureSteadyClient(window);
    const sComparison again = Compare(*second, *reference);
    EXPECT_EQ(again.missingInk, 0);
    EXPECT_GT(again.curveInk, oneGreeting / 2);
    EXPECT_FALSE(second->SameAs(*first)) << "the curves did not move on repaint";
}

void PressWithAlt(char character)
{
    const SHORT key = VkKeyScanA(character);
    ASSERT_NE(key, -1) << "no key gives '" << character << "'";
    const WORD virtualKey = LOBYTE(key);
    const bool shift = (HIBYTE(key) & 1) != 0;
    std::vector<INPUT> inputs;
    auto stroke = [&](WORD vk, bool up) {
        INPUT input = {};
        input.type = INPUT_KEYBOARD;
        input.ki.wVk = vk;
        input.ki.wScan = static_cast<WORD>(MapVirtualKeyA(vk, MAPVK_VK_TO_VSC));
        input.ki.dwFlags = up ? KEYEVENTF_KEYUP : 0;
        inputs.push_back(input);
    };
    stroke(VK_MENU, false);
    if (shift)
        stroke(VK_SHIFT, false);
    stroke(virtualKey, false);
    stroke(virtualKey, true);
    if (shift)
        stroke(VK_SHIFT, true);
    stroke(VK_MENU, true);
    ASSERT_EQ(SendInput(static_cast<UINT>(inputs.size()), inputs.data(), sizeof(INPUT)), inputs.size());
}

TEST_F(Hellopath, AboutBoxOpensFromTheMenuCommandAndClosesWithOk)
{
    PostMessageA(window, WM_COMMAND, CommandAbout, 0);
    HWND about = AboutBox();
    ASSERT_NE(about, nullptr);
    EXPECT_EQ(GetWindow(about, GW_OWNER), window) << "owned by the main window";
    const auto texts = ChildTexts(about, "Static");
    EXPECT_NE(std::find(texts.begin(), texts.end(), "hellopath Version 1.0"), texts.end());
    EXPECT_EQ(texts.size(), 3u) << "icon and two lines of text";
    CloseAboutWithOk(about);
    EXPECT_TRUE(program.Running());
    EXPECT_TRUE(IsWindow(window));
}

// Real keystrokes, so that the accelerator table (character keys with Alt)
// is what turns them into the About command.
TEST_F(Hellopath, AboutBoxOpensFromAltQuestionMarkAndAltSlash)
{
    for (char key : {'?', '/'}) {
        SCOPED_TRACE(std::string("Alt+") + key);
        SetForegroundWindow(window);
        ASSERT_TRUE(WaitUntil([&] { return GetForegroundWindow() == window; }, 5000));
        PressWithAlt(key);
        HWND about = AboutBox();
        ASSERT_NE(about, nullptr) << "no About box";
        CloseAboutWithOk(about);
    }
}

TEST_F(Hellopath, ExitEndsTheProgramWithCodeZero)
{
    PostMessageA(window, WM_COMMAND, CommandExit, 0);
    DWORD exitCode = 1;
    ASSERT_TRUE(program.WaitForExit(10000, exitCode));
    EXPECT_EQ(exitCode, 0u);
    EXPECT_FALSE(IsWindow(window));
}

// The resources as built into the program, read from the file itself.
class HellopathResources : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_NE(module, nullptr); }
    void TearDown() override { FreeLibrary(module); }

    std::string String(UINT id) const
    {
        char text[100] = {};
        LoadStringA(module, id, text, sizeof text);
        return text;
    }

    HMODULE module = LoadLibraryExA(ProgramPath("hellopath.exe").c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE);
};

TEST_F(HellopathResources, StringsMenuAcceleratorsAndIcons)
{
    EXPECT_EQ(String(103), "hellopath");
    EXPECT_EQ(String(106), "Hello World!");
    EXPECT_EQ(String(109), "hellopath");

    HMENU menu = LoadMenuA(module, MAKEINTRESOURCEA(109));
    ASSERT_NE(menu, nullptr);
    struct sItem {
        int popup;
        const char* popupText;
        const char* itemText;
        UINT command;
    };
    for (const sItem& item : {sItem{0, "&File", "E&xit", 105}, sItem{1, "&Help", "&About ...", 104}}) {
        char text[64] = {};
        GetMenuStringA(menu, item.popup, text, sizeof text, MF_BYPOSITION);
        EXPECT_STREQ(text, item.popupText);
        HMENU popup = GetSubMenu(menu, item.popup);
        ASSERT_NE(popup, nullptr);
        EXPECT_EQ(GetMenuItemCount(popup), 1);
        EXPECT_EQ(GetMenuItemID(popup, 0), item.command);
        GetMenuStringA(popup, 0, text, sizeof text, MF_BYPOSITION);
        EXPECT_STREQ(text, item.itemText);
    }
    DestroyMenu(menu);

    HACCEL table = LoadAcceleratorsA(module, MAKEINTRESOURCEA(109));
    ASSERT_NE(table, nullptr);
    ACCEL entries[4] = {};
    ASSERT_EQ(CopyAcceleratorTableA(table, entries, 4), 2);
    for (int i = 0; i < 2; ++i) {
        EXPECT_EQ(entries[i].fVirt & ~FNOINVERT, FALT) << "a character key with Alt, not a virtual key";
        EXPECT_EQ(entries[i].cmd, 104);
    }
    EXPECT_EQ(entries[0].key, '?');
    EXPECT_EQ(entries[1].key, '/');
    DestroyAcceleratorTable(table);

    for (const auto& icon : {std::make_pair(107, 32), std::make_pair(108, 16)}) {
        HICON handle = static_cast<HICON>(
            LoadImageA(module, MAKEINTRESOURCEA(icon.first), IMAGE_ICON, icon.second, icon.second, 0));
        EXPECT_NE(handle, nullptr) << "icon " << icon.first << " at " << icon.second << " pixels";
        DestroyIcon(handle);
    }
}

} // namespace
