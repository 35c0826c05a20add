// The class objects of the module's classes (RunewayServer, RunewayPath,
// RunewayLayout): one static instance each for the module's whole life, the
// way the platform's own in-process servers keep theirs. Nothing is allocated
// and nothing is left to release when the module ends; their AddRef and
// Release only take and give back a module lock, so DllCanUnloadNow refuses
// while anyone holds one.
#pragma once

#include <windows.h>
#include <unknwn.h>

class RwClassFactory final : public IClassFactory {
public:
    // Makes a new object of the class under outer (null: not aggregated),
    // queried for riid.
    using Creator = HRESULT (*)(IUnknown* outer, REFIID riid, void** ppv) noexcept;

    // The class object of clsid queried for riid; CLASS_E_CLASSNOTAVAILABLE
    // for a class the module does not serve.
    static HRESULT Get(REFCLSID clsid, REFIID riid, void** ppv) noexcept;

    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID riid, void** ppv) override;
    ULONG STDMETHODCALLTYPE AddRef() override;
    ULONG STDMETHODCALLTYPE Release() override;
    HRESULT STDMETHODCALLTYPE CreateInstance(IUnknown* outer, REFIID riid, void** ppv) override;
    HRESULT STDMETHODCALLTYPE LockServer(BOOL lock) override;

    // Constant-initialised: ready before DllMain runs, with nothing to destroy.
    constexpr explicit RwClassFactory(Creator create) : create_(create) {}
    RwClassFactory(const RwClassFactory&) = delete;
    RwClassFactory& operator=(const RwClassFactory&) = delete;

private:
    Creator create_;
};
