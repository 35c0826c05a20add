// The module's COM entry points, exported by their plain names.
#include "com/boundary.h"
#include "com/class_factory.h"
#include "com/module.h"
#include "com/registrar.h"

#include "rwlib100_com.h"

#include <oleauto.h>
#include <olectl.h>

#include <string>

namespace {

#ifdef _WIN64
constexpr SYSKIND ThisSysKind = SYS_WIN64;
#else
constexpr SYSKIND ThisSysKind = SYS_WIN32;
#endif

// The type library from the module's own TYPELIB resource, registered as
// living in the module.
HRESULT RegisterOwnTypeLib()
{
    return ComBoundary([] {
        std::wstring path = RwRegistrar::ModuleFileName(RwModule::Instance());
        if (path.empty())
            return E_FAIL;
        ITypeLib* library = nullptr;
        HRESULT hr = LoadTypeLibEx(path.c_str(), REGKIND_NONE, &library);
        if (FAILED(hr))
            return hr;
        hr = RegisterTypeLib(library, &path[0], nullptr); // takes a non-const string
        library->Release();
        return hr;
    });
}

} // namespace

STDAPI DllGetClassObject(REFCLSID rclsid, REFIID riid, LPVOID* ppv)
{
    return RwClassFactory::Get(rclsid, riid, ppv);
}

STDAPI DllCanUnloadNow()
{
    return RwModule::LockCount() == 0 ? S_OK : S_FALSE;
}

STDAPI DllRegisterServer()
{
    const HRESULT hr = RwRegistrar::RunModuleScript(RwModule::Instance(), RwRegistrar::Mode::Register);
    if (FAILED(hr))
        return hr;
    return RegisterOwnTypeLib();
}

// Both halves are attempted, so a failing one leaves as little behind as possible.
STDAPI DllUnregisterServer()
{
    const HRESULT script = RwRegistrar::RunModuleScript(RwModule::Instance(), RwRegistrar::Mode::Unregister);
    const HRESULT library = UnRegisterTypeLib(LIBID_RW_ServerLib, 1, 0, 0, ThisSysKind);
    return FAILED(script) ? script : library;
}
