/*
 * Starts a program as a child process and finds its windows by enumerating the top-level ones.
 * Every search is a fresh EnumWindows pass whose callback filters by process id, visibility, class
 * and title. WaitForWindow repeats that pass until something matches, and OpensWindow turns the
 * outcome into a test assertion. No handles are kept between calls, so one returned earlier may
 * since have been destroyed.
 */
#include "support/program_process.h"

#include "support/screen.h"
#include "support/text_encoding.h"
#include "support/wait.h"
#include "support/window_text.h"

std::string ProgramPath(const char* fileName)
{
    return BinaryDir() + "\\" + fileName;
}

ProgramProcess::ProgramProcess(const std::string& exePath, const std::string& workDir, const std::string& arguments)
{
    // With an empty workDir, exePath needs a folder part: C:\b\app.exe gives C:\b.
    const std::string dir = workDir.empty() ? exePath.substr(0, exePath.find_last_of("\\/")) : workDir;
    // The quotes keep a path with spaces together as the program name.
    std::string commandLine = "\"" + exePath + "\"";
    if (!arguments.empty())
        commandLine += " " + arguments;
    pointerParked_ = ParkPointer();
    Start(Wide(commandLine, CP_ACP), Wide(dir, CP_ACP));
}

namespace {

struct sWindowQuery {
    DWORD processId;
    const char* className;
    const char* title;
    std::vector<HWND> found;
};

BOOL CALLBACK CollectWindow(HWND window, LPARAM param)
{
    auto& query = *reinterpret_cast<sWindowQuery*>(param);
    DWORD owner = 0;
    GetWindowThreadProcessId(window, &owner);
    if (owner != query.processId || !IsWindowVisible(window))
        return TRUE;
    char className[256] = {};
    GetClassNameA(window, className, sizeof className);
    if (query.className && lstrcmpA(className, query.className) != 0)
        return TRUE;
    // Checked last because reading the title sends the window a message and may wait on it.
    if (query.title && WindowText(window) != query.title)
        return TRUE;
    query.found.push_back(window);
    return TRUE;
}

} // namespace

std::vector<HWND> ProgramProcess::Windows(const char* className, const char* title) const
{
    sWindowQuery query{Id(), className, title, {}};
    EnumWindows(CollectWindow, reinterpret_cast<LPARAM>(&query));
    return query.found;
}

HWND ProgramProcess::WaitForWindow(const char* className, const char* title, DWORD timeoutMs) const
{
    HWND window = nullptr;
    WaitUntil(
        [&] {
            const auto found = Windows(className, title);
            window = found.empty() ? nullptr : found.front();
            // A program that has ended can open nothing more, so the wait stops early and leaves
            // the result null.
            return window != nullptr || !Running();
        },
        timeoutMs);
    return window;
}

::testing::AssertionResult ProgramProcess::OpensWindow(const char* className, const char* title, HWND& window,
                                                       DWORD timeoutMs) const
{
    window = nullptr;
    if (!Started())
        return ::testing::AssertionFailure() << "the program did not start (error " << StartError() << ")";
    window = WaitForWindow(className, title, timeoutMs);
    if (!window)
        return ::testing::AssertionFailure()
               << "no window of class \"" << (className ? className : "(any)") << "\" titled \""
               << (title ? title : "(any)") << "\"" << (Running() ? "" : ": the program ended");
    return ::testing::AssertionSuccess();
}

bool ProgramProcess::CloseAndWait(HWND window, DWORD& exitCode, DWORD timeoutMs) const
{
    // Posted rather than sent, so a box the program shows on closing cannot block this call past
    // the timeout.
    PostMessageA(window, WM_CLOSE, 0, 0);
    return WaitForExit(timeoutMs, exitCode);
}
