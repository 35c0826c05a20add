// RW_API: binds rwlib100 at run time, by file name and export name, for a
// program that does not link its import library.
//
// LoadPathLibrary loads LibraryName and binds the four variables below in
// order; a library that cannot be loaded, or the first export that cannot be
// found, raises forms::EAssertionFailed. Variables after a missing export stay
// null and the library stays loaded. The library is freed at program end.
#pragma once

#include <rwlib100.h>

#include <string>

namespace RW_API {

extern std::string LibraryName; // "rwlib100.dll"
extern HMODULE LibraryHandle;   // null until loaded

extern decltype(&::RunewayAPIVersion) RunewayAPIVersion;
extern decltype(&::RunewayByLine) RunewayByLine;
extern decltype(&::RunewayByCircle) RunewayByCircle;
extern decltype(&::RunewayByCurve) RunewayByCurve;

// Does nothing once the library is loaded.
void LoadPathLibrary();

// Loads the library when needed; whether it is loaded.
bool PathLibraryLoaded();

void FreePathLibrary();

// The address of an export of the loaded library; raises when there is none.
FARPROC FindEntryPoint(const char* exportName);

template <class TFunction>
void BindEntryPoint(TFunction& variable, const char* exportName)
{
    // Through the generic function pointer type, which converts to any other.
    variable = reinterpret_cast<TFunction>(reinterpret_cast<void (*)()>(FindEntryPoint(exportName)));
}

} // namespace RW_API
