// The class object of CLSID_RunewayServer: one static instance for the
// module's whole life, the way the platform's own in-process servers keep
// theirs. Nothing is allocated and nothing is left to release when the module
// ends; its AddRef and Release only take and give back a module lock, so
// DllCanUnloadNow refuses while anyone holds it.
#pragma once

#include <windows.h>
#include <unknwn.h>

class RwClassFactory final : public IClassFactory {
public:
    // The module's class object, queried for riid.
    static HRESULT Get(REFIID riid, void** ppv) noexcept;

    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID riid, void** ppv) override;
    ULONG STDMETHODCALLTYPE AddRef() override;
    ULONG STDMETHODCALLTYPE Release() override;
    HRESULT STDMETHODCALLTYPE CreateInstance(IUnknown* outer, REFIID riid, void** ppv) override;
    HRESULT STDMETHODCALLTYPE LockServer(BOOL lock) override;

    RwClassFactory(const RwClassFactory&) = delete;
    RwClassFactory& operator=(const RwClassFactory&) = delete;

private:
    // Constant-initialised: ready before DllMain runs, with nothing to destroy.
    constexpr RwClassFactory() = default;

    static RwClassFactory instance_;
};
