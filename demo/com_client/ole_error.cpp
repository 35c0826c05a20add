/*
 * Turns a COM result code into readable text, and builds EOleSysError by passing that text to the
 * base exception and keeping the code itself beside it.
 */
#include "demo/com_client/ole_error.h"

#include "forms/utf8.h"

#include <cstdio>

namespace com_client {

std::string OleErrorText(HRESULT errorCode)
{
    wchar_t* text = nullptr;
    // FormatMessageW allocates the buffer and stores its address in `text`, so the text is copied
    // first and then released with LocalFree.
    const DWORD length =
        FormatMessageW(FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
                       nullptr, static_cast<DWORD>(errorCode), 0, reinterpret_cast<wchar_t*>(&text), 0, nullptr);
    std::wstring message = length && text ? std::wstring(text, length) : std::wstring();
    if (text)
        LocalFree(text);
    // System messages end in a full stop and a line break: "Access is denied.\r\n" becomes "Access
    // is denied".
    while (!message.empty() &&
           (message.back() == L'\n' || message.back() == L'\r' || message.back() == L' ' || message.back() == L'.'))
        message.pop_back();
    if (!message.empty())
        return forms::Narrow(message);
    char fallback[32];
    std::snprintf(fallback, sizeof fallback, "OLE error %08lX", static_cast<unsigned long>(errorCode));
    return fallback;
}

EOleSysError::EOleSysError(HRESULT errorCode) : forms::Exception(OleErrorText(errorCode)), errorCode_(errorCode) {}

} // namespace com_client
