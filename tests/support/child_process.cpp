/*
 * Starts a process from a command line and keeps its handles until destruction, which first ends a
 * program still running. A null process handle marks an object that started nothing, and the
 * destructor then does nothing.
 */
#include "support/child_process.h"

std::string ThisExecutable()
{
    char path[MAX_PATH] = {};
    GetModuleFileNameA(nullptr, path, MAX_PATH);
    return path;
}

std::string BinaryDir()
{
    const std::string path = ThisExecutable();
    return path.substr(0, path.find_last_of("\\/"));
}

bool ChildProcess::Start(const std::wstring& commandLine, const std::wstring& workDir)
{
    std::wstring command = commandLine; // CreateProcessW may write into it
    STARTUPINFOW startup = {};
    startup.cb = sizeof startup;
    if (!CreateProcessW(nullptr, &command[0], nullptr, nullptr, FALSE, 0, nullptr,
                        workDir.empty() ? nullptr : workDir.c_str(), &startup, &info_)) {
        // Read at once, before another system call can replace the error code.
        startError_ = GetLastError();
        info_ = {};
        return false;
    }
    return true;
}

ChildProcess::~ChildProcess()
{
    if (!Started())
        return;
    // Closing the handles alone would leave the program running.
    if (Running())
        End(10000);
    CloseHandle(info_.hThread);
    CloseHandle(info_.hProcess);
}

bool ChildProcess::Running() const
{
    return Started() && WaitForSingleObject(info_.hProcess, 0) == WAIT_TIMEOUT;
}

bool ChildProcess::WaitForExit(DWORD timeoutMs, DWORD& exitCode) const
{
    // A timeout or a failed wait, as on a null handle, leaves exitCode untouched.
    if (WaitForSingleObject(info_.hProcess, timeoutMs) != WAIT_OBJECT_0)
        return false;
    return GetExitCodeProcess(info_.hProcess, &exitCode) != 0;
}

void ChildProcess::End(DWORD timeoutMs)
{
    TerminateProcess(info_.hProcess, 1);
    WaitForSingleObject(info_.hProcess, timeoutMs);
}
