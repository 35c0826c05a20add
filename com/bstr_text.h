// Text between the interfaces (BSTR) and the engine (ANSI, one byte a
// character), converted with the process's ANSI code page.
#pragma once

#include <windows.h>
#include <oleauto.h>

#include <string>

// Up to the first zero character; a null BSTR is the empty string.
std::string BstrToAnsi(BSTR text);
// A new BSTR the caller frees; throws std::bad_alloc when none can be had.
BSTR AnsiToBstr(const char* text, size_t length);
