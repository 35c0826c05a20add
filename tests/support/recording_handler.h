// Error handlers for tests: they record what the library reports instead of
// showing a box, so tests can check each format and its arguments exactly.
#pragma once

#include "base/error_report.h"

#include <cstdarg>
#include <string>
#include <vector>

struct sReport {
    std::string format;
    std::vector<int> ints;          // %d, %c and %X arguments, in order
    std::vector<std::string> texts; // %s arguments, in order
};

struct sRecordedReports {
    int calls = 0;
    const char* format = nullptr; // the last report's format, as passed
    int firstInt = 0;             // the last report's first integer argument
    std::vector<sReport> all;
};

inline sRecordedReports Recorded;

// Walks the format the way the catalogue's formats use conversions.
inline sReport DecodeReport(const char* format, va_list args)
{
    sReport report;
    report.format = format ? format : "";
    for (const char* p = format; p && *p; ++p) {
        if (*p != '%')
            continue;
        ++p;
        while (*p >= '0' && *p <= '9')
            ++p;
        if (*p == 's') {
            const char* s = va_arg(args, const char*);
            report.texts.push_back(s ? s : "(null)");
        } else if (*p == 'd' || *p == 'c' || *p == 'X') {
            report.ints.push_back(va_arg(args, int));
        } else if (*p == '\0') {
            break;
        }
    }
    return report;
}

// Adds one report to the record; answers its first integer argument (0 without one).
inline int Record(const char* format, va_list args)
{
    sReport report = DecodeReport(format, args);
    const int firstInt = report.ints.empty() ? 0 : report.ints.front();
    ++Recorded.calls;
    Recorded.format = format;
    Recorded.all.push_back(std::move(report));
    return firstInt;
}

inline void RW_CDECL RecordingHandler(const char* format, ...)
{
    va_list args;
    va_start(args, format);
    Recorded.firstInt = Record(format, args);
    va_end(args);
}

// Records, then abandons the call as the library's own handler does (the
// record's firstInt stays as it was).
struct sHandlerThrew {};
inline void RW_CDECL ThrowingHandler(const char* format, ...)
{
    va_list args;
    va_start(args, format);
    Record(format, args);
    va_end(args);
    throw sHandlerThrew{};
}
