// Failures that explain themselves: an HRESULT together with an IErrorInfo
// (SetErrorInfo) naming the interface, the object's ProgID and what went
// wrong, so that a script sees a message and not a bare number.
#pragma once

#include <windows.h>
#include <oleauto.h>

namespace RwCom {

// Two of the platform's results that this tool chain's headers lack.
constexpr HRESULT ResultIllegalMethodCall = static_cast<HRESULT>(0x8000000EL); // E_ILLEGAL_METHOD_CALL
constexpr HRESULT ResultBounds = static_cast<HRESULT>(0x8000000BL);            // E_BOUNDS

// Sets this thread's error information and answers hr. Never throws; if the
// information cannot be made, hr is still answered.
HRESULT Fail(HRESULT hr, REFIID iid, const wchar_t* source, const wchar_t* description) noexcept;

// For IDispatch::Invoke failing before the member runs: hr and this
// thread's error information as the exception a script catches
// (DISP_E_EXCEPTION), or hr alone when there is nowhere to put it.
HRESULT ToException(HRESULT hr, EXCEPINFO* exception) noexcept;

} // namespace RwCom
