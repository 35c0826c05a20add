// The library's own (non-GDI) work in one flat call, section by section.
#pragma once

#include "bench/draw_cases.h"

struct OwnWork {
    double setupSec = 0;    // engine built and set up; for a curve the knots converted and sampled
    double geometrySec = 0; // trace points, angles, cell offsets and rounding of every character
    double tableSec = 0;    // handle-table counting of the fonts (RefAdd/RefInc/RefDec)
    int samples = 0;        // a cubic curve's sample table entries (0 for other traces)
    double length = 0;      // that curve's length
    int reports = 0;        // reports made while measuring (0 expected)
};

// Median seconds per flat call of each section for the case and its plan.
OwnWork MeasureOwnWork(const DrawCase& c, const StringPlan& plan, int reps);
