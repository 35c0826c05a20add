#include "rw_api.h"

#include "forms/assertion_failed.h"
#include "forms/utf8.h"

namespace RW_API {

namespace {

// The 32-bit library exports only the decorated stdcall names; the 64-bit
// one, having a single calling convention, exports the plain names.
#if defined(_WIN64)
const char* const VersionExport = "RunewayAPIVersion";
const char* const LineExport = "RunewayByLine";
const char* const CircleExport = "RunewayByCircle";
const char* const CurveExport = "RunewayByCurve";
#else
const char* const VersionExport = "_RunewayAPIVersion@0";
const char* const LineExport = "_RunewayByLine@48";
const char* const CircleExport = "_RunewayByCircle@60";
const char* const CurveExport = "_RunewayByCurve@48";
#endif

std::string Quoted(const std::string& text)
{
    return "\"" + text + "\"";
}

} // namespace

std::string LibraryName = "rwlib100.dll";
HMODULE LibraryHandle = nullptr;

decltype(&::RunewayAPIVersion) RunewayAPIVersion = nullptr;
decltype(&::RunewayByLine) RunewayByLine = nullptr;
decltype(&::RunewayByCircle) RunewayByCircle = nullptr;
decltype(&::RunewayByCurve) RunewayByCurve = nullptr;

void LoadPathLibrary()
{
    if (LibraryHandle)
        return;
    // A missing file is this unit's to report, not the system's box.
    const UINT previousMode = SetErrorMode(SEM_NOOPENFILEERRORBOX);
    LibraryHandle = LoadLibraryW(forms::Widen(LibraryName).c_str());
    SetErrorMode(previousMode);
    FORMS_ASSERT(LibraryHandle != nullptr, "Can't load library " + Quoted(LibraryName));

    BindEntryPoint(RunewayAPIVersion, VersionExport);
    BindEntryPoint(RunewayByLine, LineExport);
    BindEntryPoint(RunewayByCircle, CircleExport);
    BindEntryPoint(RunewayByCurve, CurveExport);
}

bool PathLibraryLoaded()
{
    LoadPathLibrary();
    return LibraryHandle != nullptr;
}

void FreePathLibrary()
{
    if (LibraryHandle)
        FreeLibrary(LibraryHandle);
    LibraryHandle = nullptr;
}

FARPROC FindEntryPoint(const char* exportName)
{
    FARPROC entry = GetProcAddress(LibraryHandle, exportName);
    FORMS_ASSERT(entry != nullptr,
                 "Can't find external symbol " + Quoted(exportName) + " in library " + Quoted(LibraryName));
    return entry;
}

namespace {

// At program end. Defined after LibraryName, so it goes before it.
struct sFinalization {
    ~sFinalization()
    {
        FreePathLibrary();
        LibraryName.clear();
    }
} Finalization;

} // namespace

} // namespace RW_API
