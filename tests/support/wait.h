// Waiting for a condition that another thread or process brings about: by
// polling, or by running this thread's messages meanwhile (when this thread
// owns the windows that must act).
#pragma once

#include <windows.h>

// Polls `done` every few milliseconds, up to `timeoutMs`; false on timeout.
template <class Condition>
bool WaitUntil(Condition done, DWORD timeoutMs)
{
    const DWORD start = GetTickCount();
    while (!done()) {
        if (GetTickCount() - start > timeoutMs)
            return false;
        Sleep(20);
    }
    return true;
}

// Runs this thread's messages until `done`; false on timeout.
template <class Condition>
bool PumpUntil(Condition done, DWORD timeoutMs = 10000)
{
    const DWORD start = GetTickCount();
    while (!done()) {
        if (GetTickCount() - start > timeoutMs)
            return false;
        MSG message;
        while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) {
            TranslateMessage(&message);
            DispatchMessageA(&message);
        }
        MsgWaitForMultipleObjects(0, nullptr, FALSE, 20, QS_ALLINPUT);
    }
    return true;
}
