#include "com/font_region_objects.h"

HRESULT STDMETHODCALLTYPE iiRegion::QueryInterface(REFIID riid, void** ppv)
{
    if (!ppv)
        return E_POINTER;
    if (riid == IID_IUnknown || riid == IID_IRegion) {
        *ppv = static_cast<IRegion*>(this);
        AddRef();
        return S_OK;
    }
    *ppv = nullptr;
    return E_NOINTERFACE;
}

ULONG STDMETHODCALLTYPE iiRegion::AddRef()
{
    return static_cast<ULONG>(++RefCount);
}

ULONG STDMETHODCALLTYPE iiRegion::Release()
{
    const LONG count = --RefCount;
    if (count == 0)
        delete this; // the region goes with it; a failed deletion is reported
    return static_cast<ULONG>(count);
}

HRESULT STDMETHODCALLTYPE iiRegion::get_Handle(LONG* Value)
{
    if (!Value)
        return E_POINTER;
    // GDI handles fit in 32 bits on 64-bit Windows too (sign-extended).
    *Value = static_cast<LONG>(reinterpret_cast<LONG_PTR>(Region.handle));
    return S_OK;
}
