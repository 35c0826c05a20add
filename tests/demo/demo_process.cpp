#include "demo_process.h"

DemoProcess::DemoProcess(const std::string& arguments)
{
    const std::string dir = BinaryDir();
    const std::string exe = dir + "\\pathdemo.exe";
    std::string commandLine = "\"" + exe + "\"";
    if (!arguments.empty())
        commandLine += " " + arguments;
    STARTUPINFOA startup = {};
    startup.cb = sizeof startup;
    if (!CreateProcessA(exe.c_str(), &commandLine[0], nullptr, nullptr, FALSE, 0, nullptr, dir.c_str(), &startup,
                        &info_))
        info_ = {};
}

DemoProcess::~DemoProcess()
{
    if (!Started())
        return;
    if (Running()) {
        TerminateProcess(info_.hProcess, 1);
        WaitForSingleObject(info_.hProcess, 10000);
    }
    CloseHandle(info_.hThread);
    CloseHandle(info_.hProcess);
}

bool DemoProcess::Running() const
{
    return Started() && WaitForSingleObject(info_.hProcess, 0) == WAIT_TIMEOUT;
}

namespace {

struct sQuery {
    DWORD processId;
    const char* className;
    std::vector<HWND> found;
};

BOOL CALLBACK CollectWindow(HWND window, LPARAM param)
{
    auto& query = *reinterpret_cast<sQuery*>(param);
    DWORD owner = 0;
    GetWindowThreadProcessId(window, &owner);
    char className[256] = {};
    GetClassNameA(window, className, sizeof className);
    if (owner == query.processId && IsWindowVisible(window) &&
        (!query.className || lstrcmpA(className, query.className) == 0))
        query.found.push_back(window);
    return TRUE;
}

struct sNameQuery {
    const char* name;
    HWND found;
};

BOOL CALLBACK FindNamed(HWND window, LPARAM param)
{
    auto& query = *reinterpret_cast<sNameQuery*>(param);
    if (NameOf(window) == query.name) {
        query.found = window;
        return FALSE;
    }
    return TRUE;
}

BOOL CALLBACK CollectStatic(HWND child, LPARAM param)
{
    char className[32] = {};
    GetClassNameA(child, className, sizeof className);
    const std::string text = WindowText(child);
    auto& found = *reinterpret_cast<std::string*>(param);
    if (lstrcmpiA(className, "Static") == 0 && !text.empty() && found.empty())
        found = text;
    return TRUE;
}

} // namespace

std::vector<HWND> DemoProcess::Windows(const char* className) const
{
    sQuery query{info_.dwProcessId, className, {}};
    EnumWindows(CollectWindow, reinterpret_cast<LPARAM>(&query));
    return query.found;
}

HWND DemoProcess::WaitForWindow(const char* className, const char* title, DWORD timeoutMs) const
{
    HWND window = nullptr;
    WaitUntil(
        [&] {
            for (HWND candidate : Windows(className))
                if (!title || WindowText(candidate) == title)
                    window = candidate;
            return window != nullptr || !Running();
        },
        timeoutMs);
    return window;
}

bool DemoProcess::CloseAndWait(HWND window, DWORD& exitCode, DWORD timeoutMs) const
{
    PostMessageA(window, WM_CLOSE, 0, 0);
    if (WaitForSingleObject(info_.hProcess, timeoutMs) != WAIT_OBJECT_0)
        return false;
    return GetExitCodeProcess(info_.hProcess, &exitCode) != 0;
}

std::string NameOf(HWND window)
{
    const auto atom = static_cast<ATOM>(reinterpret_cast<UINT_PTR>(GetPropW(window, L"FormsName")));
    char name[256] = {};
    if (!atom || !GlobalGetAtomNameA(atom, name, sizeof name))
        return {};
    return name;
}

HWND Named(HWND root, const char* name)
{
    sNameQuery query{name, nullptr};
    EnumChildWindows(root, FindNamed, reinterpret_cast<LPARAM>(&query));
    return query.found;
}

std::string BoxText(HWND box)
{
    std::string text;
    EnumChildWindows(box, CollectStatic, reinterpret_cast<LPARAM>(&text));
    return text;
}
