// The one process-wide error reporter.
//
// Every failure the engine, the curve code and the GDI wrappers detect is one
// call of ErrorHandler with a printf-style format from the catalogue below and
// its arguments. The library's own handler (DefaultErrorReporter) shows a
// message box and then abandons the library call by throwing ReportAbandoned.
// That exception never leaves the library: every exported function and COM
// method catches it at its boundary and answers its own failure value.
//
// Free of Windows headers: every layer, the native geometry build included,
// reports through this slot. DefaultErrorReporter itself belongs to the
// platform layer (engine/message_box_reporter.cpp on Windows).
#pragma once

#if defined(_WIN32)
#define RW_CDECL __cdecl
#else
#define RW_CDECL
#endif

extern "C" {
typedef void(RW_CDECL* tErrorHandler)(const char* format, ...);
}

// Never null: SetErrorHandler refuses a null pointer.
extern tErrorHandler ErrorHandler;

// Passed for the leading "%s" of the engine's messages; always empty.
extern const char* const MessagePrefix;

// Shows the text and throws ReportAbandoned; defined by the platform layer.
extern "C" void RW_CDECL DefaultErrorReporter(const char* format, ...);

// Thrown by DefaultErrorReporter after its box is closed. Carries -1.
struct ReportAbandoned {
    int code = -1;
};

// Message catalogue: the formats are part of the interface, a replacement
// handler receives them unformatted.
namespace ErrorFormat {
inline constexpr const char* DrawCharPath = "%sDrawChar (..., c '%c') GetLastError () = %d";
inline constexpr const char* UndefinedCharAlign = "Undefined CharAlign %d";
inline constexpr const char* UnknownTextAlign = "DrawString (...) unknown text aligment %d";
inline constexpr const char* DistPointNotImplemented = "%svDistPoint (...) not implemented";
inline constexpr const char* SetBasePointNotImplemented = "%svSetBasePoint (...) not implemented";
inline constexpr const char* SetBasePointUseKnots = "%svSetBasePoint (...) can't be used. See SetKnots";
inline constexpr const char* SetKnotsOrder = "sFuncXY::SetKnots (..., order %d ?]";
inline constexpr const char* RegionDeleteFailed = "TRegion: DeleteObject (Handle %08X) failed";
inline constexpr const char* CheckValidFailed = "TGdiBase::CheckValid (resId %d) failed";
inline constexpr const char* RefDecDeleteFailed = "TGdiObject::RefDec (handle %08X) DeleteObject failed";
} // namespace ErrorFormat
