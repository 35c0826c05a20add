// The base of the module's scriptable objects: one dual interface whose
// IDispatch half is served from the module's type library, and
// ISupportErrorInfo, so that a failing member's IErrorInfo reaches both
// vtable callers and scripts (the type library's Invoke turns it into the
// exception a script catches).
//
// Derived provides `static constexpr const wchar_t* ProgId`, the source
// named in its errors.
#pragma once

#include "com/com_object.h"
#include "com/error_info.h"
#include "com/module_type_library.h"

#include <windows.h>
#include <oaidl.h>
#include <oleauto.h>

#include <string>

namespace RwCom {

template <class Derived, class Interface, const IID& InterfaceId>
class DualObject : public Object<Derived, Interface, IID_IUnknown, IID_IDispatch, InterfaceId>,
                   public ISupportErrorInfo {
    using Base = Object<Derived, Interface, IID_IUnknown, IID_IDispatch, InterfaceId>;

public:
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID riid, void** ppv) override { return Base::QueryOwn(riid, ppv); }
    ULONG STDMETHODCALLTYPE AddRef() override { return Base::AddRef(); }
    ULONG STDMETHODCALLTYPE Release() override { return Base::Release(); }

    // ISupportErrorInfo, and whatever Derived adds after it.
    HRESULT QueryOther(REFIID riid, void** ppv)
    {
        if (riid != IID_ISupportErrorInfo)
            return E_NOINTERFACE;
        *ppv = static_cast<ISupportErrorInfo*>(this);
        AddRef();
        return S_OK;
    }

    HRESULT STDMETHODCALLTYPE InterfaceSupportsErrorInfo(REFIID riid) override
    {
        return riid == InterfaceId ? S_OK : S_FALSE;
    }

    HRESULT STDMETHODCALLTYPE GetTypeInfoCount(UINT* count) override { return GetValue(count, 1u); }

    HRESULT STDMETHODCALLTYPE GetTypeInfo(UINT index, LCID, ITypeInfo** info) override
    {
        if (!info)
            return E_POINTER;
        *info = nullptr;
        if (index != 0)
            return DISP_E_BADINDEX;
        return ModuleTypeInfo(InterfaceId, info);
    }

    HRESULT STDMETHODCALLTYPE GetIDsOfNames(REFIID riid, LPOLESTR* names, UINT count, LCID, DISPID* ids) override
    {
        if (riid != IID_NULL)
            return DISP_E_UNKNOWNINTERFACE;
        if (count != 0 && (!names || !ids))
            return E_POINTER;
        ITypeInfo* info = nullptr;
        HRESULT hr = ModuleTypeInfo(InterfaceId, &info);
        if (FAILED(hr))
            return hr;
        hr = DispGetIDsOfNames(info, names, count, ids);
        info->Release();
        return hr;
    }

    HRESULT STDMETHODCALLTYPE Invoke(DISPID id, REFIID riid, LCID, WORD flags, DISPPARAMS* params, VARIANT* result,
                                     EXCEPINFO* exception, UINT* argError) override
    {
        if (riid != IID_NULL)
            return DISP_E_UNKNOWNINTERFACE;
        ITypeInfo* info = nullptr;
        HRESULT hr = ModuleTypeInfo(InterfaceId, &info);
        if (FAILED(hr))
            return hr;
        hr = DispInvoke(static_cast<Interface*>(this), info, id, flags, params, result, exception, argError);
        // A script that calls a property with arguments as a statement
        // ("l.TextStart(3);") asks for a method; the property answers.
        if (hr == DISP_E_MEMBERNOTFOUND && flags == DISPATCH_METHOD)
            hr = DispInvoke(static_cast<Interface*>(this), info, id, DISPATCH_METHOD | DISPATCH_PROPERTYGET, params,
                            result, exception, argError);
        hr = Explained(hr, info, id, exception);
        info->Release();
        return hr;
    }

protected:
    DualObject() = default;

    // The arguments the type library refused before any member ran, as the
    // exception a script catches: the same code, and a description naming
    // the member.
    static HRESULT Explained(HRESULT hr, ITypeInfo* info, DISPID id, EXCEPINFO* exception) noexcept
    {
        // The platforms disagree on how argError counts, so no argument is named.
        const wchar_t* why = nullptr;
        switch (hr) {
        case DISP_E_TYPEMISMATCH: why = L": an argument has a type it cannot take"; break;
        case DISP_E_OVERFLOW: why = L": an argument is beyond the range of its type"; break;
        case DISP_E_BADPARAMCOUNT: why = L" takes another number of arguments"; break;
        case DISP_E_PARAMNOTOPTIONAL: why = L" needs every argument"; break;
        case DISP_E_MEMBERNOTFOUND: why = L" cannot be called that way"; break;
        default: return hr;
        }
        if (!exception)
            return hr;
        try {
            BSTR name = nullptr;
            UINT count = 0;
            std::wstring member = L"the member";
            if (SUCCEEDED(info->GetNames(id, &name, 1, &count)) && count == 1 && name)
                member = name;
            SysFreeString(name);
            Fail(hr, member + why);
        } catch (...) {
            return hr;
        }
        return ToException(hr, exception);
    }

    // A failure with its description, for the caller's IErrorInfo.
    static HRESULT Fail(HRESULT hr, const wchar_t* description) noexcept
    {
        return RwCom::Fail(hr, InterfaceId, Derived::ProgId, description);
    }
    static HRESULT Fail(HRESULT hr, const std::wstring& description) noexcept { return Fail(hr, description.c_str()); }
};

} // namespace RwCom
