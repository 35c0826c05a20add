// The statistics the tables print, and batch timing on any clock: shared by
// the Windows benchmark (QueryPerformanceCounter) and the native one
// (std::chrono::steady_clock). Free of Windows headers.
#pragma once

#include <algorithm>
#include <vector>

inline double Median(std::vector<double> v)
{
    if (v.empty())
        return 0.0;
    std::sort(v.begin(), v.end());
    const size_t n = v.size();
    return n % 2 ? v[n / 2] : 0.5 * (v[n / 2 - 1] + v[n / 2]);
}

// Half the interquartile range as a percentage of the median: how far a
// typical repetition strays. Other programs share these cores, so a figure
// with a wide spread is worth running again.
inline double SpreadPercent(std::vector<double> v)
{
    if (v.size() < 4)
        return 0.0;
    std::sort(v.begin(), v.end());
    const double q1 = v[v.size() / 4];
    const double q3 = v[(3 * v.size()) / 4];
    const double m = Median(v);
    return m > 0 ? 50.0 * (q3 - q1) / m : 0.0;
}

// Seconds taken by `batch` calls of f, read from now() (seconds).
template <class Now, class F>
double TimeBatchOn(Now&& now, int batch, F&& f)
{
    const double start = now();
    for (int i = 0; i < batch; ++i)
        f();
    return now() - start;
}

// The number of calls of f that take at least `seconds`, so that timer
// resolution and one-off interruptions weigh little in each repetition.
template <class Now, class F>
int CalibrateBatchOn(Now&& now, double seconds, F&& f)
{
    int batch = 1;
    for (;;) {
        const double t = TimeBatchOn(now, batch, f);
        if (t >= seconds || batch >= (1 << 24))
            return batch;
        const double scale = t > 0 ? seconds / t * 1.2 : 16.0;
        batch = static_cast<int>(std::min(16.0, std::max(2.0, scale)) * batch);
    }
}
