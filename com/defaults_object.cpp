/*
 * Serves the process-wide default settings as COM properties. Getters go through GetValue, which
 * refuses a null out pointer and casts to the out type; setters write straight to the shared
 * variables, so a change shows through every defaults object. The two members that allocate, the
 * font and the version text, run inside ComBoundary so that an exception becomes an HRESULT.
 */
#include "com/defaults_object.h"

#include "com/boundary.h"
#include "com/bstr_text.h"
#include "com/font_region_objects.h"
#include "com/text_objects.h"

#include <cstring>

namespace {

using RwCom::GetValue;

// True is answered as 1 and false as 0, while the setters take any nonzero value as true, so
// putting VARIANT_TRUE (-1) reads back as 1.
HRESULT GetBool(VARIANT_BOOL* out, bool value)
{
    return GetValue(out, value ? 1 : 0);
}

} // namespace

HRESULT iiRW_Defaults::QueryOther(REFIID riid, void** ppv)
{
    // The base class's table lists only IID_IUnknown, so a query for IRW_Defaults lands here too,
    // and the answer need not be this same object.
    return QueryViaTrace(nullptr, riid, ppv);
}

HRESULT STDMETHODCALLTYPE iiRW_Defaults::get_DefLogFont(ILogFont** Value)
{
    // Checked and cleared before the boundary, so when making the font object throws, the caller
    // finds null beside the error code.
    if (!Value)
        return E_POINTER;
    *Value = nullptr;
    return ComBoundary([&] {
        *Value = new iiLogFont(&DefLogFont);
        return S_OK;
    });
}

// One line a property: the accessors read as a table.
// clang-format off
HRESULT STDMETHODCALLTYPE iiRW_Defaults::get_DefInterspace(LONG* v) { return GetValue(v, DefInterspace); }
// Like the other setters here, stores the value as given and answers S_OK without a range check.
HRESULT STDMETHODCALLTYPE iiRW_Defaults::put_DefInterspace(LONG v) { DefInterspace = v; return S_OK; }
HRESULT STDMETHODCALLTYPE iiRW_Defaults::get_DefDirection(VARIANT_BOOL* v) { return GetBool(v, DefDirection); }
HRESULT STDMETHODCALLTYPE iiRW_Defaults::put_DefDirection(VARIANT_BOOL v) { DefDirection = v != 0; return S_OK; }
HRESULT STDMETHODCALLTYPE iiRW_Defaults::get_DefCharAligment(eCharAligment* v) { return GetValue(v, DefCharAligment); }
HRESULT STDMETHODCALLTYPE iiRW_Defaults::put_DefCharAligment(eCharAligment v) { DefCharAligment = v; return S_OK; }
HRESULT STDMETHODCALLTYPE iiRW_Defaults::get_DefTextAligment(eTxtAligment* v) { return GetValue(v, DefTextAligment); }
HRESULT STDMETHODCALLTYPE iiRW_Defaults::put_DefTextAligment(eTxtAligment v) { DefTextAligment = v; return S_OK; }
HRESULT STDMETHODCALLTYPE iiRW_Defaults::get_DefTextColor(LONG* v) { return GetValue(v, DefTextColor); }
HRESULT STDMETHODCALLTYPE iiRW_Defaults::put_DefTextColor(LONG v) { DefTextColor = v; return S_OK; }
HRESULT STDMETHODCALLTYPE iiRW_Defaults::get_DefAngleShift(double* v) { return GetValue(v, DefAngleShift); }
HRESULT STDMETHODCALLTYPE iiRW_Defaults::put_DefAngleShift(double v) { DefAngleShift = v; return S_OK; }
HRESULT STDMETHODCALLTYPE iiRW_Defaults::get_DefOrientation(eCharOrientation* v) { return GetValue(v, DefOrientation); }
HRESULT STDMETHODCALLTYPE iiRW_Defaults::put_DefOrientation(eCharOrientation v) { DefOrientation = v; return S_OK; }
HRESULT STDMETHODCALLTYPE iiRW_Defaults::get_ShowTrace(VARIANT_BOOL* v) { return GetBool(v, ShowTrace); }
HRESULT STDMETHODCALLTYPE iiRW_Defaults::put_ShowTrace(VARIANT_BOOL v) { ShowTrace = v != 0; return S_OK; }
HRESULT STDMETHODCALLTYPE iiRW_Defaults::get_ShowOrigin(VARIANT_BOOL* v) { return GetBool(v, ShowOrigin); }
HRESULT STDMETHODCALLTYPE iiRW_Defaults::put_ShowOrigin(VARIANT_BOOL v) { ShowOrigin = v != 0; return S_OK; }
HRESULT STDMETHODCALLTYPE iiRW_Defaults::get_ShowCharPlace(VARIANT_BOOL* v) { return GetBool(v, ShowCharPlace); }
HRESULT STDMETHODCALLTYPE iiRW_Defaults::put_ShowCharPlace(VARIANT_BOOL v) { ShowCharPlace = v != 0; return S_OK; }
// clang-format on

HRESULT STDMETHODCALLTYPE iiRW_Defaults::get_LibraryVersion(tString* Value)
{
    if (!Value)
        return E_POINTER;
    *Value = nullptr;
    // AnsiToBstr throws std::bad_alloc when no string can be had; the boundary turns that into
    // E_OUTOFMEMORY and *Value stays null. On success the caller owns the BSTR and frees it.
    return ComBoundary([&] {
        *Value = AnsiToBstr(LibraryVersion, std::strlen(LibraryVersion));
        return S_OK;
    });
}
