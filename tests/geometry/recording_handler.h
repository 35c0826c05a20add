// Error handlers for tests: they record what the library reports instead of
// showing a box, so tests can check the format and its first int argument.
#pragma once

#include <cstdarg>

#include "engine/error_report.h"

struct sRecordedReports {
    int calls = 0;
    const char* format = nullptr;
    int firstInt = 0;
};

inline sRecordedReports Recorded;

// Records the first integer argument (%d, %c or %X), stepping over any
// leading text argument, as the catalogue's formats have them.
inline void RW_CDECL RecordingHandler(const char* format, ...)
{
    ++Recorded.calls;
    Recorded.format = format;
    Recorded.firstInt = 0;
    va_list args;
    va_start(args, format);
    for (const char* p = format; p && *p; ++p) {
        if (*p != '%')
            continue;
        ++p;
        while (*p >= '0' && *p <= '9')
            ++p;
        if (*p == 's') {
            (void)va_arg(args, const char*);
        } else if (*p == 'd' || *p == 'c' || *p == 'X') {
            Recorded.firstInt = va_arg(args, int);
            break;
        } else if (*p == '\0') {
            break;
        }
    }
    va_end(args);
}

// Records like RecordingHandler, then abandons the call as the library's own
// handler does.
struct sHandlerThrew {};
inline void RW_CDECL ThrowingHandler(const char* format, ...)
{
    ++Recorded.calls;
    Recorded.format = format;
    throw sHandlerThrew{};
}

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
