// A font's description as a key: nothing after the face name's end (and the
// name's last place always its end), so that two descriptions of one font,
// whose buffers may differ past the name, compare and hash alike.
#pragma once

#include <windows.h>

#include <algorithm>
#include <cwchar>

inline LOGFONTW PlainFont(const LOGFONTW& font)
{
    LOGFONTW plain = font;
    const std::size_t name = wcsnlen(plain.lfFaceName, LF_FACESIZE);
    std::fill(plain.lfFaceName + std::min<std::size_t>(name, LF_FACESIZE - 1), plain.lfFaceName + LF_FACESIZE, L'\0');
    return plain;
}
