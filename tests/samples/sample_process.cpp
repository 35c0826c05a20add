/*
 * Starts a program as a separate process, finds its visible windows by filtering the system's
 * top-level ones by process id, and copies client pixels into a DibCanvas. The handles in info_
 * carry the state: null means nothing was started, and the destructor closes them. Each search
 * passes a query struct by address to an enumeration callback, which fills it. Waiting for a
 * window polls that search, while waiting for an exit blocks on the process handle.
 */
#include "sample_process.h"

#include "support/park_pointer.h"

#include <vector>

std::string BinaryDir()
{
    char path[MAX_PATH] = {};
    GetModuleFileNameA(nullptr, path, MAX_PATH);
    std::string dir = path;
    return dir.substr(0, dir.find_last_of("\\/"));
}

SampleProcess::SampleProcess(const std::string& exePath, const std::string& workDir, const std::string& arguments)
{
    std::string dir = workDir.empty() ? exePath.substr(0, exePath.find_last_of("\\/")) : workDir;
    // The quotes keep a path with spaces in one piece: C:\my dir\a.exe with argument -x becomes
    // "C:\my dir\a.exe" -x.
    std::string commandLine = "\"" + exePath + "\"";
    if (!arguments.empty())
        commandLine += " " + arguments;
    // A program opening under the pointer would see a mouse move first.
    pointerParked_ = ParkPointer();
    STARTUPINFOA startup = {};
    startup.cb = sizeof startup;
    // A failed start leaves info_ zeroed, so Started() is false and the destructor has nothing to
    // close.
    if (!CreateProcessA(exePath.c_str(), &commandLine[0], nullptr, nullptr, FALSE, 0, nullptr, dir.c_str(), &startup,
                        &info_))
        info_ = {};
}

SampleProcess::~SampleProcess()
{
    if (!Started())
        return;
    if (Running()) {
        TerminateProcess(info_.hProcess, 1);
        // Termination is asynchronous, so wait up to ten seconds for the process to be gone.
        WaitForSingleObject(info_.hProcess, 10000);
    }
    CloseHandle(info_.hThread);
    CloseHandle(info_.hProcess);
}

bool SampleProcess::Running() const
{
    return Started() && WaitForSingleObject(info_.hProcess, 0) == WAIT_TIMEOUT;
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
    // TRUE continues the enumeration; FALSE would end it at the first window that does not match.
    if (owner != query.processId || !IsWindowVisible(window))
        return TRUE;
    char className[256] = {};
    GetClassNameA(window, className, sizeof className);
    if (query.className && lstrcmpA(className, query.className) != 0)
        return TRUE;
    // Checked last because reading the title sends a message, which can take up to five seconds on
    // an unresponsive window.
    if (query.title && WindowText(window) != query.title)
        return TRUE;
    query.found.push_back(window);
    return TRUE;
}

struct sChildQuery {
    const char* className;
    std::vector<std::string> texts;
};

BOOL CALLBACK CollectChildText(HWND child, LPARAM param)
{
    auto& query = *reinterpret_cast<sChildQuery*>(param);
    char className[256] = {};
    GetClassNameA(child, className, sizeof className);
    if (lstrcmpiA(className, query.className) == 0)
        query.texts.push_back(WindowText(child));
    return TRUE;
}

} // namespace

std::vector<HWND> SampleProcess::Windows(const char* className, const char* title) const
{
    sWindowQuery query{info_.dwProcessId, className, title, {}};
    EnumWindows(CollectWindow, reinterpret_cast<LPARAM>(&query));
    return query.found;
}

HWND SampleProcess::WaitForWindow(const char* className, const char* title, DWORD timeoutMs) const
{
    HWND window = nullptr;
    // An exit of the program also ends the wait, so a crash at startup gives null without using up
    // the timeout.
    WaitUntil(
        [&] {
            const auto found = Windows(className, title);
            window = found.empty() ? nullptr : found.front();
            return window != nullptr || !Running();
        },
        timeoutMs);
    return window;
}

bool SampleProcess::WaitForExit(DWORD timeoutMs, DWORD& exitCode) const
{
    if (WaitForSingleObject(info_.hProcess, timeoutMs) != WAIT_OBJECT_0)
        return false;
    return GetExitCodeProcess(info_.hProcess, &exitCode) != 0;
}

bool SampleProcess::CloseAndWait(HWND window, DWORD& exitCode, DWORD timeoutMs) const
{
    // Posted rather than sent, so a program that is slow to close cannot block the caller beyond
    // timeoutMs.
    PostMessageA(window, WM_CLOSE, 0, 0);
    return WaitForExit(timeoutMs, exitCode);
}

std::string WindowText(HWND window)
{
    // WM_GETTEXT, not GetWindowText, which does not ask another process's window.
    char text[1024] = {};
    SendMessageTimeoutA(window, WM_GETTEXT, sizeof text, reinterpret_cast<LPARAM>(text), SMTO_ABORTIFHUNG, 5000,
                        nullptr);
    return text;
}

std::vector<std::string> ChildTexts(HWND parent, const char* className)
{
    sChildQuery query{className, {}};
    EnumChildWindows(parent, CollectChildText, reinterpret_cast<LPARAM>(&query));
    return query.texts;
}

std::unique_ptr<DibCanvas> CaptureClient(HWND window)
{
    RECT client = {};
    GetClientRect(window, &client);
    // An empty client area, as of a minimized window, still gets a 1x1 canvas.
    auto canvas = std::make_unique<DibCanvas>(client.right > 0 ? client.right : 1, client.bottom > 0 ? client.bottom : 1);
    HDC screen = GetDC(window);
    BitBlt(canvas->dc(), 0, 0, client.right, client.bottom, screen, 0, 0, SRCCOPY);
    ReleaseDC(window, screen);
    return canvas;
}

std::unique_ptr<DibCanvas> CaptureSteadyClient(HWND window, DWORD timeoutMs)
{
    DWORD_PTR ignored = 0;
    SendMessageTimeoutA(window, WM_NULL, 0, 0, SMTO_ABORTIFHUNG, 5000, &ignored);
    auto previous = CaptureClient(window);
    const DWORD start = GetTickCount();
    for (;;) {
        Sleep(150);
        auto now = CaptureClient(window);
        // Two equal captures 150 ms apart count as steady; on timeout the latest one is returned
        // although it still differs. The unsigned subtraction survives a tick counter wrap: from
        // 0xFFFFFF00 to 0x100 is 0x200, or 512 ms.
        if (now->SameAs(*previous) || GetTickCount() - start > timeoutMs)
            return now;
        previous = std::move(now);
    }
}
