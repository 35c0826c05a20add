// The module loaded at run time, as COM loads an in-process server, with its
// four entry points; and an outer object for aggregation that counts its
// references.
//
// RW_MODULE_PATH names the built module ("Z:/...").
#pragma once

#include "support/com_client.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <string>

#ifndef RW_MODULE_PATH
#error RW_MODULE_PATH must name the module
#endif

class ServerModule {
public:
    ServerModule() { Load(); }
    ~ServerModule() { Unload(); }
    ServerModule(const ServerModule&) = delete;
    ServerModule& operator=(const ServerModule&) = delete;

    void Load()
    {
        handle_ = LoadLibraryA(RW_MODULE_PATH);
        EXPECT_NE(handle_, nullptr);
        if (!handle_)
            return;
        getClassObject_ = Entry<GetClassObjectFn>("DllGetClassObject");
        canUnloadNow_ = Entry<NoArgumentFn>("DllCanUnloadNow");
        register_ = Entry<NoArgumentFn>("DllRegisterServer");
        unregister_ = Entry<NoArgumentFn>("DllUnregisterServer");
    }
    void Unload()
    {
        if (handle_)
            FreeLibrary(handle_);
        handle_ = nullptr;
    }

    HMODULE handle() const { return handle_; }
    // The full path the module was loaded from, as Windows spells it.
    std::wstring Path() const
    {
        wchar_t path[MAX_PATH * 2] = {};
        GetModuleFileNameW(handle_, path, MAX_PATH * 2);
        return path;
    }

    HRESULT GetClassObject(REFCLSID clsid, REFIID iid, void** ppv) const { return getClassObject_(clsid, iid, ppv); }
    HRESULT CanUnloadNow() const { return canUnloadNow_(); }
    HRESULT Register() const { return register_(); }
    HRESULT Unregister() const { return unregister_(); }

    Ref<IClassFactory> Factory() const
    {
        Ref<IClassFactory> factory;
        EXPECT_EQ(GetClassObject(CLSID_RunewayServer, IID_IClassFactory, reinterpret_cast<void**>(factory.out())),
                  S_OK);
        return factory;
    }

    // A new server object, not aggregated, as riid.
    template <class I>
    Ref<I> Create(REFIID riid) const
    {
        Ref<I> object;
        EXPECT_EQ(Factory()->CreateInstance(nullptr, riid, reinterpret_cast<void**>(object.out())), S_OK);
        return object;
    }

private:
    using GetClassObjectFn = HRESULT(STDAPICALLTYPE*)(REFCLSID, REFIID, void**);
    using NoArgumentFn = HRESULT(STDAPICALLTYPE*)();

    template <class Fn>
    Fn Entry(const char* name)
    {
        FARPROC entry = GetProcAddress(handle_, name);
        EXPECT_NE(entry, nullptr) << name;
        return reinterpret_cast<Fn>(reinterpret_cast<void*>(entry));
    }

    HMODULE handle_ = nullptr;
    GetClassObjectFn getClassObject_ = nullptr;
    NoArgumentFn canUnloadNow_ = nullptr;
    NoArgumentFn register_ = nullptr;
    NoArgumentFn unregister_ = nullptr;
};

// Lives on the test's stack; counts what the aggregated object delegates to it.
class CountingOuter : public IUnknown {
public:
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID riid, void** ppv) override
    {
        if (!ppv)
            return E_POINTER;
        *ppv = nullptr;
        if (riid == IID_IUnknown) {
            *ppv = static_cast<IUnknown*>(this);
            AddRef();
            return S_OK;
        }
        return inner ? inner->QueryInterface(riid, ppv) : E_NOINTERFACE;
    }
    ULONG STDMETHODCALLTYPE AddRef() override { return static_cast<ULONG>(++refs); }
    ULONG STDMETHODCALLTYPE Release() override { return static_cast<ULONG>(--refs); }

    LONG refs = 1;
    IUnknown* inner = nullptr; // the aggregated object's own IUnknown, released by the test
};

// COM initialised for the test's thread (apartment model, as the class is registered).
class Apartment {
public:
    Apartment() { EXPECT_TRUE(SUCCEEDED(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED))); }
    ~Apartment() { CoUninitialize(); }
    Apartment(const Apartment&) = delete;
    Apartment& operator=(const Apartment&) = delete;
};
