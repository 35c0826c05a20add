/*
 * Converts text between BSTRs and ANSI strings in two passes each way: the first call only
 * measures, the second fills a buffer of exactly that size.
 */
#include "com/bstr_text.h"

#include <cwchar>
#include <new>

std::string BstrToAnsi(BSTR text)
{
    if (!text)
        return std::string();
    const int chars = static_cast<int>(std::wcslen(text));
    if (chars == 0)
        return std::string();
    const int bytes = WideCharToMultiByte(CP_ACP, 0, text, chars, nullptr, 0, nullptr, nullptr);
    std::string ansi(static_cast<size_t>(bytes), '\0');
    WideCharToMultiByte(CP_ACP, 0, text, chars, &ansi[0], bytes, nullptr, nullptr);
    return ansi;
}

BSTR AnsiToBstr(const char* text, size_t length)
{
    const int bytes = static_cast<int>(length);
    // MultiByteToWideChar fails for a length of 0, so empty text skips it and still gets an
    // allocated, empty BSTR.
    const int chars = bytes ? MultiByteToWideChar(CP_ACP, 0, text, bytes, nullptr, 0) : 0;
    BSTR result = SysAllocStringLen(nullptr, static_cast<UINT>(chars));
    if (!result)
        throw std::bad_alloc();
    if (chars)
        MultiByteToWideChar(CP_ACP, 0, text, bytes, result, chars);
    return result;
}
