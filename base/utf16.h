// UTF-16 helpers shared by the text layers. Free of Windows headers.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

inline bool IsHighSurrogate(char16_t c)
{
    return c >= 0xD800 && c <= 0xDBFF;
}
inline bool IsLowSurrogate(char16_t c)
{
    return c >= 0xDC00 && c <= 0xDFFF;
}

// The text with every unpaired surrogate replaced by U+FFFD, so that the
// shaper and the font only ever see well-formed UTF-16. Same length.
std::u16string ReplaceUnpairedSurrogates(const char16_t* text, std::size_t length);

// The code point starting at text[i] (a pair counts once); i < length is the
// caller's duty. *units receives 1 or 2.
char32_t CodePointAt(const char16_t* text, std::size_t length, std::size_t i, std::size_t* units);
