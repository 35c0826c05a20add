// A process started by a test and gone when the test is: started from a
// command line, waited for, and ended if it outlives its owner.
#pragma once

#include <windows.h>

#include <string>

// The running test executable, and its folder, where the programs are built too.
std::string ThisExecutable();
std::string BinaryDir();

class ChildProcess {
public:
    ChildProcess() = default;
    // Starts `commandLine` (the program first, quoted) in `workDir` (this
    // process's folder when empty).
    explicit ChildProcess(const std::wstring& commandLine, const std::wstring& workDir = {})
    {
        Start(commandLine, workDir);
    }
    // Ends the program if it still runs.
    ~ChildProcess();
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;

    bool Started() const { return info_.hProcess != nullptr; }
    // GetLastError of a start that failed.
    DWORD StartError() const { return startError_; }
    HANDLE Handle() const { return info_.hProcess; }
    DWORD Id() const { return info_.dwProcessId; }
    bool Running() const;

    // Waits for the program to end; false on timeout.
    bool WaitForExit(DWORD timeoutMs, DWORD& exitCode) const;
    // Ends the program with exit code 1, waiting up to `timeoutMs` for it to go.
    void End(DWORD timeoutMs);

protected:
    bool Start(const std::wstring& commandLine, const std::wstring& workDir);

private:
    PROCESS_INFORMATION info_ = {};
    DWORD startError_ = 0;
};
