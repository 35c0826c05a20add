#include "com/defaults_object.h"

#include "com/boundary.h"
#include "com/bstr_text.h"
#include "com/font_region_objects.h"
#include "com/text_objects.h"

#include <cstring>

namespace {

template <class T, class V>
HRESULT Get(T* out, V value)
{
    if (!out)
        return E_POINTER;
    *out = static_cast<T>(value);
    return S_OK;
}

HRESULT GetBool(VARIANT_BOOL* out, bool value)
{
    return Get(out, value ? 1 : 0);
}

} // namespace

HRESULT STDMETHODCALLTYPE iiRW_Defaults::QueryInterface(REFIID riid, void** ppv)
{
    if (!ppv)
        return E_POINTER;
    if (riid == IID_IUnknown) {
        *ppv = static_cast<IRW_Defaults*>(this);
        AddRef();
        return S_OK;
    }
    return QueryViaTrace(nullptr, riid, ppv);
}

ULONG STDMETHODCALLTYPE iiRW_Defaults::AddRef()
{
    return static_cast<ULONG>(++RefCount);
}

ULONG STDMETHODCALLTYPE iiRW_Defaults::Release()
{
    const LONG count = --RefCount;
    if (count == 0)
        delete this; // the settings stay as they are
    return static_cast<ULONG>(count);
}

HRESULT STDMETHODCALLTYPE iiRW_Defaults::get_DefLogFont(ILogFont** Value)
{
    if (!Value)
        return E_POINTER;
    *Value = nullptr;
    return ComBoundary([&] {
        *Value = new iiLogFont(&DefLogFont);
        return S_OK;
    });
}

HRESULT STDMETHODCALLTYPE iiRW_Defaults::get_DefInterspace(LONG* v) { return Get(v, DefInterspace); }
HRESULT STDMETHODCALLTYPE iiRW_Defaults::put_DefInterspace(LONG v) { DefInterspace = v; return S_OK; }
HRESULT STDMETHODCALLTYPE iiRW_Defaults::get_DefDirection(VARIANT_BOOL* v) { return GetBool(v, DefDirection); }
HRESULT STDMETHODCALLTYPE iiRW_Defaults::put_DefDirection(VARIANT_BOOL v) { DefDirection = v != 0; return S_OK; }
HRESULT STDMETHODCALLTYPE iiRW_Defaults::get_DefCharAligment(eCharAligment* v) { return Get(v, DefCharAligment); }
HRESULT STDMETHODCALLTYPE iiRW_Defaults::put_DefCharAligment(eCharAligment v) { DefCharAligment = v; return S_OK; }
HRESULT STDMETHODCALLTYPE iiRW_Defaults::get_DefTextAligment(eTxtAligment* v) { return Get(v, DefTextAligment); }
HRESULT STDMETHODCALLTYPE iiRW_Defaults::put_DefTextAligment(eTxtAligment v) { DefTextAligment = v; return S_OK; }
HRESULT STDMETHODCALLTYPE iiRW_Defaults::get_DefTextColor(LONG* v) { return Get(v, DefTextColor); }
HRESULT STDMETHODCALLTYPE iiRW_Defaults::put_DefTextColor(LONG v) { DefTextColor = v; return S_OK; }
HRESULT STDMETHODCALLTYPE iiRW_Defaults::get_DefAngleShift(double* v) { return Get(v, DefAngleShift); }
HRESULT STDMETHODCALLTYPE iiRW_Defaults::put_DefAngleShift(double v) { DefAngleShift = v; return S_OK; }
HRESULT STDMETHODCALLTYPE iiRW_Defaults::get_DefOrientation(eCharOrientation* v) { return Get(v, DefOrientation); }
HRESULT STDMETHODCALLTYPE iiRW_Defaults::put_DefOrientation(eCharOrientation v) { DefOrientation = v; return S_OK; }
HRESULT STDMETHODCALLTYPE iiRW_Defaults::get_ShowTrace(VARIANT_BOOL* v) { return GetBool(v, ShowTrace); }
HRESULT STDMETHODCALLTYPE iiRW_Defaults::put_ShowTrace(VARIANT_BOOL v) { ShowTrace = v != 0; return S_OK; }
HRESULT STDMETHODCALLTYPE iiRW_Defaults::get_ShowOrigin(VARIANT_BOOL* v) { return GetBool(v, ShowOrigin); }
HRESULT STDMETHODCALLTYPE iiRW_Defaults::put_ShowOrigin(VARIANT_BOOL v) { ShowOrigin = v != 0; return S_OK; }
HRESULT STDMETHODCALLTYPE iiRW_Defaults::get_ShowCharPlace(VARIANT_BOOL* v) { return GetBool(v, ShowCharPlace); }
HRESULT STDMETHODCALLTYPE iiRW_Defaults::put_ShowCharPlace(VARIANT_BOOL v) { ShowCharPlace = v != 0; return S_OK; }

HRESULT STDMETHODCALLTYPE iiRW_Defaults::get_LibraryVersion(tString* Value)
{
    if (!Value)
        return E_POINTER;
    *Value = nullptr;
    return ComBoundary([&] {
        *Value = AnsiToBstr(LibraryVersion, std::strlen(LibraryVersion));
        return S_OK;
    });
}
