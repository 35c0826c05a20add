// The library's own error reporter on Windows: a message box, then the call is
// abandoned (base/error_report.h).
#include "base/error_report.h"

#include <windows.h>

#include <cstdarg>
#include <cstdio>

extern "C" void RW_CDECL DefaultErrorReporter(const char* format, ...)
{
    char text[1028];
    va_list args;
    va_start(args, format);
    // vsnprintf bounds the text to the buffer and always terminates it.
    std::vsnprintf(text, sizeof text, format ? format : "", args);
    va_end(args);
    MessageBoxA(nullptr, text, "Error", MB_ICONHAND | MB_OK);
    throw ReportAbandoned{};
}
