/*
 * Runs windowless system timers and leads each tick back to its object through a map keyed by the
 * system's identifier. The setters record the wanted state and Update starts or stops the timer to
 * match, so id_ is nonzero just while one runs.
 */
#include "forms/timer.h"

#include "forms/application.h"

#include <map>
#include <set>

namespace forms {

namespace {

// The running timers by their system identifier.
std::map<UINT_PTR, TTimer*>& RunningTimers()
{
    static std::map<UINT_PTR, TTimer*> timers;
    return timers;
}

// Every timer that exists: a handler may destroy its own.
std::set<TTimer*>& LivingTimers()
{
    static std::set<TTimer*> timers;
    return timers;
}

} // namespace

TTimer::TTimer()
{
    LivingTimers().insert(this);
}

TTimer::~TTimer()
{
    LivingTimers().erase(this);
    enabled_ = false;
    Update();
}

void TTimer::SetEnabled(bool enabled)
{
    if (enabled == enabled_)
        return;
    enabled_ = enabled;
    Update();
}

void TTimer::SetInterval(UINT interval)
{
    if (interval == interval_)
        return;
    interval_ = interval;
    // A running timer would keep its old period, so it is ended here and Update starts it afresh
    // if it should still run.
    if (id_) {
        KillTimer(nullptr, id_);
        RunningTimers().erase(id_);
        id_ = 0;
    }
    Update();
}

void TTimer::Update()
{
    const bool run = enabled_ && interval_ > 0;
    if (run && !id_) {
        id_ = SetTimer(nullptr, 0, interval_, TimerProc);
        if (id_)
            RunningTimers()[id_] = this;
    } else if (!run && id_) {
        KillTimer(nullptr, id_);
        RunningTimers().erase(id_);
        id_ = 0;
    }
}

void CALLBACK TTimer::TimerProc(HWND, UINT, UINT_PTR id, DWORD)
{
    // A WM_TIMER already queued survives KillTimer, so a tick may arrive for an identifier no
    // longer in the map.
    const auto found = RunningTimers().find(id);
    if (found == RunningTimers().end())
        return;
    TTimer& timer = *found->second;
    if (timer.ticking_ || !timer.OnTimer)
        return;
    timer.ticking_ = true;
    // No exception may unwind through the system's callback frames.
    try {
        timer.OnTimer(timer);
    } catch (...) {
        Application.HandleException();
    }
    // Compares the address alone; the object may be gone by now.
    if (LivingTimers().count(&timer))
        timer.ticking_ = false;
}

} // namespace forms
