// The boundary of the path and layout exports: nothing thrown inside leaves
// them. Memory running out answers RW_RESULT_NO_MEMORY; anything else thrown
// (a platform call of the standard library failing) RW_RESULT_PLATFORM_FAILED.
#pragma once

#include "geometry/path.h"

#define RWAPI
#include "include/rwlib100.h"

#include <cmath>
#include <initializer_list>
#include <new>
#include <stdexcept>

template <class Body>
INT32 Guarded(Body&& body) noexcept
{
    try {
        return body();
    } catch (const std::bad_alloc&) {
        return RW_RESULT_NO_MEMORY;
    } catch (const std::length_error&) {
        return RW_RESULT_NO_MEMORY; // a vector asked for more than it can hold
    } catch (...) {
        return RW_RESULT_PLATFORM_FAILED;
    }
}

// RW_RESULT_OK, RW_RESULT_NOT_FINITE or RW_RESULT_OUT_OF_RANGE for values that
// become coordinates or distances (beyond PathCoordLimit in magnitude); any
// value not finite decides before any value out of range, as for segments.
inline INT32 CheckCoordinates(std::initializer_list<double> values)
{
    for (double v : values) {
        if (!std::isfinite(v))
            return RW_RESULT_NOT_FINITE;
    }
    for (double v : values) {
        if (std::fabs(v) > PathCoordLimit)
            return RW_RESULT_OUT_OF_RANGE;
    }
    return RW_RESULT_OK;
}
