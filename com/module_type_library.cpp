/*
 * Finds interface descriptions in the type library inside the module's own file. The first
 * ModuleTypeInfo call loads the library into a process-wide cache and later calls reuse it.
 * ReleaseModuleTypeLibrary empties the cache, so a call after it would load the library again.
 */
#include "com/module_type_library.h"

#include "com/boundary.h"
#include "com/module.h"
#include "com/registrar.h"

#include <oleauto.h>

#include <string>

namespace RwCom {
namespace {

ITypeLib* volatile cachedLibrary = nullptr;

// The pointer returned is borrowed: the cache owns the one reference, so callers must not release
// it.
HRESULT ModuleTypeLibrary(ITypeLib** library)
{
    *library = cachedLibrary;
    if (*library)
        return S_OK;
    return ComBoundary([&] {
        const std::wstring path = RwRegistrar::ModuleFileName(RwModule::Instance());
        if (path.empty())
            return E_FAIL;
        ITypeLib* loaded = nullptr;
        // REGKIND_NONE loads the library without registering it.
        const HRESULT hr = LoadTypeLibEx(path.c_str(), REGKIND_NONE, &loaded);
        if (FAILED(hr))
            return hr;
        // Objects in other apartments may get here at the same time: the first one keeps its copy.
        void* previous =
            InterlockedCompareExchangePointer(reinterpret_cast<void* volatile*>(&cachedLibrary), loaded, nullptr);
        // Another thread stored its copy first, so this one is dropped and the cached one used.
        if (previous) {
            loaded->Release();
            loaded = static_cast<ITypeLib*>(previous);
        }
        *library = loaded;
        return S_OK;
    });
}

} // namespace

HRESULT ModuleTypeInfo(REFIID iid, ITypeInfo** info) noexcept
{
    if (!info)
        return E_POINTER;
    *info = nullptr;
    ITypeLib* library = nullptr;
    const HRESULT hr = ModuleTypeLibrary(&library);
    if (FAILED(hr))
        return hr;
    return library->GetTypeInfoOfGuid(iid, info);
}

void ReleaseModuleTypeLibrary() noexcept
{
    // Swapping in null first means that two calls cannot release the same reference.
    void* library = InterlockedExchangePointer(reinterpret_cast<void* volatile*>(&cachedLibrary), nullptr);
    if (library)
        static_cast<ITypeLib*>(library)->Release();
}

} // namespace RwCom
