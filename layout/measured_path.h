// A path together with its measure: changed by calls, measured on the first
// query after a change. Shared by the flat API and the COM objects. Queries
// from several threads at once are safe; a change while another thread
// queries is the caller's fault.
#pragma once

#include "geometry/path.h"
#include "geometry/path_measure.h"

#include <mutex>

enum class eMeasureResult {
    Ok,
    Empty,   // no segment at all (a path of moves only measures, with length 0)
    TooLong, // beyond the measure's table limit
    NoMemory
};

class sMeasuredPath {
public:
    sMeasuredPath() = default;
    sMeasuredPath(const sMeasuredPath&) = delete;
    sMeasuredPath& operator=(const sMeasuredPath&) = delete;

    // The path to change; every change must go through here, since it marks
    // the measure stale.
    sPath& Edit()
    {
        std::lock_guard<std::mutex> lock(mutex_);
        stale_ = true;
        return path_;
    }
    const sPath& Path() const { return path_; }

    double Tolerance() const { return tolerance_; }
    // tolerance must be finite and > 0 (checked by the caller).
    void SetTolerance(double tolerance)
    {
        std::lock_guard<std::mutex> lock(mutex_);
        tolerance_ = tolerance;
        stale_ = true;
    }

    // The measure, made now when the path changed since; null with why not.
    // The pointer stays valid until the next change.
    const sPathMeasure* Measured(eMeasureResult* why) const;

private:
    sPath path_;
    double tolerance_ = sPathMeasure::DefaultTolerance;
    mutable std::mutex mutex_;
    mutable bool stale_ = true;
    mutable eMeasureResult lastResult_ = eMeasureResult::Empty;
    mutable sPathMeasure measure_;
};
