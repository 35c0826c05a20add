// The module's own type library (its TYPELIB resource), loaded on first use
// and kept until the module ends: the dual objects serve IDispatch from it,
// so scripts can call them whether or not the library was registered.
#pragma once

#include <windows.h>
#include <oaidl.h>

namespace RwCom {

// The description of iid, with a reference the caller releases.
HRESULT ModuleTypeInfo(REFIID iid, ITypeInfo** info) noexcept;

// Lets the library go; for the end of the module.
void ReleaseModuleTypeLibrary() noexcept;

} // namespace RwCom
