// The class object of CLSID_RunewayServer. The module makes it on the first
// request and keeps one reference to it until the module ends; while anyone
// else holds it, it holds a module lock. Its count may change on several
// threads at once, so it is changed under a critical section.
#pragma once

#include <windows.h>
#include <unknwn.h>

class RwClassFactory final : public IClassFactory {
public:
    // The module's class object, queried for riid; made on first use.
    static HRESULT Get(REFIID riid, void** ppv) noexcept;
    // Drops the module's own reference; for the end of the module.
    static void ReleaseCached() noexcept;

    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID riid, void** ppv) override;
    ULONG STDMETHODCALLTYPE AddRef() override;
    ULONG STDMETHODCALLTYPE Release() override;
    HRESULT STDMETHODCALLTYPE CreateInstance(IUnknown* outer, REFIID riid, void** ppv) override;
    HRESULT STDMETHODCALLTYPE LockServer(BOOL lock) override;

    RwClassFactory(const RwClassFactory&) = delete;
    RwClassFactory& operator=(const RwClassFactory&) = delete;

private:
    RwClassFactory();
    ~RwClassFactory();

    CRITICAL_SECTION guard_;
    ULONG refs_ = 1; // the module's own reference
};
