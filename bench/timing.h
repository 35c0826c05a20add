// Wall-clock timing with QueryPerformanceCounter; the statistics the tables
// print are in stats.h.
#pragma once

#include <windows.h>

#include "bench/stats.h"

inline double NowSeconds()
{
    static const double period = [] {
        LARGE_INTEGER f;
        QueryPerformanceFrequency(&f);
        return 1.0 / static_cast<double>(f.QuadPart);
    }();
    LARGE_INTEGER t;
    QueryPerformanceCounter(&t);
    return static_cast<double>(t.QuadPart) * period;
}

// Seconds taken by `batch` calls of f.
template <class F>
double TimeBatch(int batch, F&& f)
{
    return TimeBatchOn(NowSeconds, batch, f);
}

// The number of calls of f that take at least `seconds`.
template <class F>
int CalibrateBatch(double seconds, F&& f)
{
    return CalibrateBatchOn(NowSeconds, seconds, f);
}
