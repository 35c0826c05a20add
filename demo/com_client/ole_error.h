// A COM call that answered a failure code: OleCheck raises EOleSysError with
// the system's text for the code.
#pragma once

#include "forms/exception.h"

#include <windows.h>

namespace com_client {

class EOleSysError : public forms::Exception {
public:
    explicit EOleSysError(HRESULT errorCode);
    HRESULT ErrorCode() const { return errorCode_; }

private:
    HRESULT errorCode_;
};

// The system's message for a result code, or "OLE error XXXXXXXX" when it has none.
std::string OleErrorText(HRESULT errorCode);

// Passes success codes through; raises EOleSysError for failure codes.
inline HRESULT OleCheck(HRESULT result)
{
    if (FAILED(result))
        throw EOleSysError(result);
    return result;
}

} // namespace com_client
