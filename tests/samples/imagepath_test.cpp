// imagepath, run as its own process: the picture it draws once into its image
// through the library it loads at run time, and what it does when that
// library is missing or lacks an export.
#include "include/rwlib100.h"
#include "support/dib_canvas.h"
#include "support/program_process.h"
#include "support/screen.h"
#include "support/window_capture.h"
#include "support/window_text.h"

#include <gtest/gtest.h>
#include <psapi.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <regex>
#include <string>

namespace {

constexpr double Pi = 3.14159265358979323846;

// The export imagepath binds third, and the stand-in library lacks.
#if defined(_WIN64)
#define CIRCLE_EXPORT "RunewayByCircle"
#else
#define CIRCLE_EXPORT "_RunewayByCircle@60"
#endif

// The image: the form's only child window. Its pixels are read through the
// form, which it fills: Wine 8 gives another process a blank DC for a child.
HWND ImageOf(HWND form)
{
    return GetWindow(form, GW_CHILD);
}

// "Times New Roman", 14 points, bold: how imagepath sets its image's canvas font.
LOGFONTA ImageFont()
{
    LOGFONTA lf = ScopedFont::Describe("Times New Roman", -MulDiv(14, ScreenPixelsPerInch(), 72), FW_BOLD);
    lf.lfCharSet = DEFAULT_CHARSET;
    return lf;
}

// The picture as the three calls of the quick-start table draw it.
std::unique_ptr<DibCanvas> ExpectedPicture(int width, int height)
{
    auto canvas = std::make_unique<DibCanvas>(width, height);
    HDC dc = canvas->dc();
    ScopedFont font(dc, ImageFont());
    const std::string version = RunewayAPIVersion();
    const int cx = width / 2;
    const int cy = height / 2;
    SetTextColor(dc, RGB(0, 128, 0));
    RunewayByLine(dc, 15, height - 15, Pi / 6, 4, TXT_AL_LEFT, CH_AL_CENTER, CO_DIR_ORT, nullptr,
                  ("Text by Line: : ver " + version).c_str(), -1);
    SetTextColor(dc, RGB(255, 0, 0));
    RunewayByCircle(dc, cx, cy, 2 * std::min(cx, cy) / 3.0, Pi, 1, 5, TXT_AL_LEFT, CH_AL_CENTER, CO_DIR_ORT, nullptr,
                    ("Text by Circle: ver " + version).c_str(), -1);
    const RW_KNOT knots[] = {{20, cy / 2}, {120, cy / 4}, {250, height - 50}, {350, cy}};
    SetTextColor(dc, RGB(0, 0, 255));
    RunewayByCurve(dc, 4, knots, 0, 3, 4, TXT_AL_LEFT, CH_AL_CENTER, CO_DIR_ORT, nullptr,
                   ("Text by Curve (spline smooth): ver " + version).c_str(), -1);
    return canvas;
}

bool HasModule(HANDLE process, const char* name)
{
    HMODULE modules[512];
    DWORD bytes = 0;
    if (!EnumProcessModules(process, modules, sizeof modules, &bytes))
        return false;
    for (DWORD i = 0; i < bytes / sizeof(HMODULE); ++i) {
        char base[MAX_PATH] = {};
        GetModuleBaseNameA(process, modules[i], base, MAX_PATH);
        if (lstrcmpiA(base, name) == 0)
            return true;
    }
    return false;
}

TEST(Imagepath, DrawsGreenRedAndBlueTextOnceIntoAPictureOfItsImageSize)
{
    ProgramProcess program(ProgramPath("imagepath.exe"));
    HWND form = nullptr;
    ASSERT_TRUE(program.OpensWindow(nullptr, "Form2", form));
    RECT bounds = {};
    GetWindowRect(form, &bounds);
    EXPECT_EQ(bounds.left, 136);
    EXPECT_EQ(bounds.top, 89);
    EXPECT_EQ(bounds.right - bounds.left, 435);
    EXPECT_EQ(bounds.bottom - bounds.top, 300);

    HWND image = ImageOf(form);
    ASSERT_NE(image, nullptr);
    RECT formClient = {}, imageClient = {};
    GetClientRect(form, &formClient);
    GetClientRect(image, &imageClient);
    EXPECT_EQ(imageClient.right, formClient.right) << "the image fills the client area";
    EXPECT_EQ(imageClient.bottom, formClient.bottom);

    auto shown = CaptureSteadyClient(form);
    auto expected = ExpectedPicture(shown->width(), shown->height());
    EXPECT_EQ(shown->DifferentPixels(*expected), 0);
    for (COLORREF colour : {RGB(0, 128, 0), RGB(255, 0, 0), RGB(0, 0, 255)})
        EXPECT_GT(shown->CountWhere([&](COLORREF c) { return c == colour; }), 200) << std::hex << colour;
    EXPECT_EQ(shown->Pixel(shown->width() - 1, 0), RGB(255, 255, 255)) << "a white picture";
    EXPECT_TRUE(program.Windows("#32770").empty()) << "no error box";

    // Drawn once: a repaint shows the same picture.
    InvalidateRect(image, nullptr, TRUE);
    EXPECT_TRUE(CaptureSteadyClient(form)->SameAs(*shown));

    DWORD exitCode = 1;
    ASSERT_TRUE(program.CloseAndWait(form, exitCode));
    EXPECT_EQ(exitCode, 0u);
}

// A folder of its own holding imagepath.exe and, for some cases, a stand-in
// rwlib100.dll; removed afterwards.
class LonelyFolder {
public:
    explicit LonelyFolder(const char* name)
    {
        char temp[MAX_PATH] = {};
        GetTempPathA(MAX_PATH, temp);
        path_ = std::string(temp) + name + "-" + std::to_string(GetCurrentProcessId());
        CreateDirectoryA(path_.c_str(), nullptr);
    }
    ~LonelyFolder()
    {
        for (const std::string& file : files_)
            DeleteFileA(file.c_str());
        RemoveDirectoryA(path_.c_str());
    }
    bool Copy(const std::string& source, const char* name)
    {
        files_.push_back(path_ + "\\" + name);
        return CopyFileA(source.c_str(), files_.back().c_str(), FALSE) != 0;
    }
    const std::string& path() const { return path_; }

private:
    std::string path_;
    std::vector<std::string> files_;
};

struct sBrokenLibrary {
    const char* name;
    const char* standIn; // a stand-in rwlib100.dll to put beside the program, or null
    const char* message; // what the box says before the source position
    bool libraryStaysLoaded;
};

TEST(Imagepath, ReportsABrokenLibraryInOneBoxAndStillOpensWithAnEmptyImage)
{
    const sBrokenLibrary cases[] = {
        {"library missing", nullptr, "Error loading: Can't load library \"rwlib100.dll\"", false},
        {"circle export missing", "partial\\rwlib100.dll",
         "Error loading: Can't find external symbol \"" CIRCLE_EXPORT "\" in library \"rwlib100.dll\"", true},
    };
    for (const sBrokenLibrary& broken : cases) {
        SCOPED_TRACE(broken.name);
        LonelyFolder folder("imagepath-alone");
        ASSERT_TRUE(folder.Copy(ProgramPath("imagepath.exe"), "imagepath.exe"));
        if (broken.standIn) {
            ASSERT_TRUE(folder.Copy(ProgramPath(broken.standIn), "rwlib100.dll"));
        }

        ProgramProcess program(folder.path() + "\\imagepath.exe", folder.path());
        HWND box = nullptr;
        ASSERT_TRUE(program.OpensWindow("#32770", "imagepath", box)) << "no message box";
        EXPECT_EQ(program.Windows("#32770").size(), 1u);
        const std::string text = BoxText(box);
        ASSERT_FALSE(text.empty());
        const std::string expected = std::string(broken.message) + " (rw_api.cpp, line ";
        EXPECT_EQ(text.substr(0, expected.size()), expected);
        EXPECT_TRUE(std::regex_match(text.substr(std::min(text.size(), expected.size())), std::regex("[0-9]+\\)")))
            << text;
        EXPECT_EQ(HasModule(program.Handle(), "rwlib100.dll"), broken.libraryStaysLoaded);

        PostMessageA(box, WM_COMMAND, IDOK, 0);
        HWND form = program.WaitForWindow(nullptr, "Form2");
        ASSERT_NE(form, nullptr) << "the form did not open after the box";
        ASSERT_NE(ImageOf(form), nullptr);
        auto shown = CaptureSteadyClient(form);
        const COLORREF face = GetSysColor(COLOR_BTNFACE);
        EXPECT_EQ(shown->CountWhere([&](COLORREF c) { return c != face; }), 0) << "an empty image";
        Sleep(500);
        EXPECT_TRUE(program.Windows("#32770").empty()) << "a second box";

        DWORD exitCode = 1;
        ASSERT_TRUE(program.CloseAndWait(form, exitCode));
        EXPECT_EQ(exitCode, 0u) << "no crash";
    }
}

} // namespace
