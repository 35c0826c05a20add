// The COM boundary: nothing thrown inside the library leaves a COM method.
// When the library's own error handler abandons a call (after its message
// box) the method answers E_ABORT; when memory runs out, E_OUTOFMEMORY.
#pragma once

#include "base/error_report.h"

#include <windows.h>

#include <new>

template <class Body>
HRESULT ComBoundary(Body&& body) noexcept
{
    try {
        return body();
    } catch (const ReportAbandoned&) {
        return E_ABORT;
    } catch (const std::bad_alloc&) {
        return E_OUTOFMEMORY;
    } catch (...) {
        return E_UNEXPECTED;
    }
}
