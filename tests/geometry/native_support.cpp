// Stand-ins for the Windows-only error_report.cpp, for test builds with the
// host compiler. The Windows test build links the real one; this file then
// compiles to nothing.
#if !defined(_WIN32)

#include <cstdarg>
#include <cstdio>

#include "engine/error_report.h"

tErrorHandler ErrorHandler = DefaultErrorReporter;
const char* const MessagePrefix = "";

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
