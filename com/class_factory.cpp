#include "com/class_factory.h"

#include "com/module.h"
#include "com/server_object.h"

#include <new>

namespace {

RwClassFactory* volatile cached = nullptr;

} // namespace

HRESULT RwClassFactory::Get(REFIID riid, void** ppv) noexcept
{
    if (!ppv)
        return E_POINTER;
    *ppv = nullptr;
    RwClassFactory* factory = cached;
    if (!factory) {
        RwClassFactory* made = new (std::nothrow) RwClassFactory;
        if (!made)
            return E_OUTOFMEMORY;
        // Two threads may ask first at once: the one that loses uses the winner's.
        void* previous = InterlockedCompareExchangePointer(reinterpret_cast<void* volatile*>(&cached), made, nullptr);
        if (previous) {
            made->Release();
            factory = static_cast<RwClassFactory*>(previous);
        } else {
            factory = made;
        }
    }
    return factory->QueryInterface(riid, ppv);
}

void RwClassFactory::ReleaseCached() noexcept
{
    void* factory = InterlockedExchangePointer(reinterpret_cast<void* volatile*>(&cached), nullptr);
    if (factory)
        static_cast<RwClassFactory*>(factory)->Release();
}

RwClassFactory::RwClassFactory()
{
    InitializeCriticalSection(&guard_);
}

RwClassFactory::~RwClassFactory()
{
    DeleteCriticalSection(&guard_);
}

HRESULT STDMETHODCALLTYPE RwClassFactory::QueryInterface(REFIID riid, void** ppv)
{
    if (!ppv)
        return E_POINTER;
    *ppv = nullptr;
    if (riid != IID_IUnknown && riid != IID_IClassFactory)
        return E_NOINTERFACE;
    *ppv = static_cast<IClassFactory*>(this);
    AddRef();
    return S_OK;
}

ULONG STDMETHODCALLTYPE RwClassFactory::AddRef()
{
    EnterCriticalSection(&guard_);
    const ULONG count = ++refs_;
    if (count == 2)
        RwModule::Lock(); // someone besides the module holds it now
    LeaveCriticalSection(&guard_);
    return count;
}

ULONG STDMETHODCALLTYPE RwClassFactory::Release()
{
    EnterCriticalSection(&guard_);
    const ULONG count = --refs_;
    if (count == 1)
        RwModule::Unlock();
    LeaveCriticalSection(&guard_);
    if (count == 0)
        delete this;
    return count;
}

HRESULT STDMETHODCALLTYPE RwClassFactory::CreateInstance(IUnknown* outer, REFIID riid, void** ppv)
{
    return CRunewayServer::Create(outer, riid, ppv);
}

HRESULT STDMETHODCALLTYPE RwClassFactory::LockServer(BOOL lock)
{
    if (lock)
        RwModule::Lock();
    else
        RwModule::Unlock();
    return S_OK;
}
