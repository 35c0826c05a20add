/*
 * Measures the path on the first query after a change and answers later queries from the kept
 * result, holding the mutex from the stale check to the return.
 */
#include "layout/measured_path.h"

#include <new>

const sPathMeasure* sMeasuredPath::Measured(eMeasureResult* why) const
{
    std::lock_guard<std::mutex> lock(mutex_);
    if (stale_) {
        // Cleared first, so a path found empty or too long is not measured again until a change.
        stale_ = false;
        measure_.Clear();
        if (path_.Empty()) {
            lastResult_ = eMeasureResult::Empty;
        } else {
            try {
                if (measure_.Measure(path_, tolerance_))
                    lastResult_ = eMeasureResult::Ok;
                else
                    lastResult_ = eMeasureResult::TooLong;
            } catch (const std::bad_alloc&) {
                measure_.Clear();
                lastResult_ = eMeasureResult::NoMemory;
                stale_ = true; // may succeed once memory is back
            }
        }
    }
    if (why)
        *why = lastResult_;
    return lastResult_ == eMeasureResult::Ok ? &measure_ : nullptr;
}
