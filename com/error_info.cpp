/*
 * Carries an error's text through COM's per-thread error slot: Fail puts it in, ToException takes
 * it out for a script.
 */
#include "com/error_info.h"

namespace RwCom {

HRESULT Fail(HRESULT hr, REFIID iid, const wchar_t* source, const wchar_t* description) noexcept
{
    ICreateErrorInfo* create = nullptr;
    if (FAILED(CreateErrorInfo(&create)))
        return hr;
    create->SetGUID(iid);
    create->SetSource(const_cast<LPOLESTR>(source));
    create->SetDescription(const_cast<LPOLESTR>(description));
    IErrorInfo* info = nullptr;
    if (SUCCEEDED(create->QueryInterface(IID_IErrorInfo, reinterpret_cast<void**>(&info)))) {
        SetErrorInfo(0, info);
        info->Release();
    }
    create->Release();
    return hr;
}

} // namespace RwCom

namespace RwCom {

HRESULT ToException(HRESULT hr, EXCEPINFO* exception) noexcept
{
    if (!exception)
        return hr;
    *exception = EXCEPINFO{};
    exception->scode = hr;
    IErrorInfo* info = nullptr;
    // GetErrorInfo empties the slot as it hands the object over, so a second call finds nothing;
    // the two BSTRs then belong to whoever receives the exception record.
    if (GetErrorInfo(0, &info) == S_OK && info) {
        info->GetSource(&exception->bstrSource);
        info->GetDescription(&exception->bstrDescription);
        info->Release();
    }
    return DISP_E_EXCEPTION;
}

} // namespace RwCom
