// The native test build's reporter, in place of the message box of
// engine/message_box_reporter.cpp. The Windows test build links the real one;
// this file then compiles to nothing.
#if !defined(_WIN32)

#include <cstdarg>
#include <cstdio>

#include "base/error_report.h"

// Like the library's own reporter, but to stderr instead of a message box.
extern "C" void DefaultErrorReporter(const char* format, ...)
{
    va_list args;
    va_start(args, format);
    std::vfprintf(stderr, format ? format : "", args);
    va_end(args);
    std::fputc('\n', stderr);
    throw ReportAbandoned{};
}

#endif
