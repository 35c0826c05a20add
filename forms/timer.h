// Calls OnTimer every Interval milliseconds while enabled, on the thread that
// runs the message loop. A tick never starts while the previous one still
// runs (an error box shown by it, say).
#pragma once

#include "forms/control.h"

#include <windows.h>

namespace forms {

class TTimer {
public:
    TTimer();
    ~TTimer();
    TTimer(const TTimer&) = delete;
    TTimer& operator=(const TTimer&) = delete;

    bool Enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    UINT Interval() const { return interval_; }
    void SetInterval(UINT interval);

    std::function<void(TTimer& sender)> OnTimer;

private:
    static void CALLBACK TimerProc(HWND, UINT, UINT_PTR id, DWORD);
    void Update();

    bool enabled_ = true;
    UINT interval_ = 1000;
    UINT_PTR id_ = 0;
    bool ticking_ = false;
};

} // namespace forms
