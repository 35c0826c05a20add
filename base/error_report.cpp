#include "base/error_report.h"

// Constant-initialised: the slot holds the library's own reporter before any
// code runs. That reporter is defined by the platform layer that links this
// (the message box on Windows, stderr in the native test build).
tErrorHandler ErrorHandler = DefaultErrorReporter;
const char* const MessagePrefix = "";
