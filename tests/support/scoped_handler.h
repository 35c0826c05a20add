// Installs one of the recording handlers in the engine linked into a test
// (not in a DLL, which has its own slot: use SetErrorHandler there).
#pragma once

#include "support/recording_handler.h"

// Installs a handler for one scope, clearing the record, and puts the
// previous handler back afterwards.
class ScopedHandler {
public:
    explicit ScopedHandler(tErrorHandler handler) : saved_(ErrorHandler)
    {
        Recorded = sRecordedReports{};
        ErrorHandler = handler;
    }
    ~ScopedHandler() { ErrorHandler = saved_; }
    ScopedHandler(const ScopedHandler&) = delete;
    ScopedHandler& operator=(const ScopedHandler&) = delete;

private:
    tErrorHandler saved_;
};
