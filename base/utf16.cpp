/*
 * Repairs or decodes UTF-16 one unit at a time, pairing a high surrogate only with a low one
 * directly after it.
 */
#include "base/utf16.h"

std::u16string ReplaceUnpairedSurrogates(const char16_t* text, std::size_t length)
{
    std::u16string out(text, length);
    for (std::size_t i = 0; i < length; ++i) {
        if (IsHighSurrogate(out[i]) && i + 1 < length && IsLowSurrogate(out[i + 1]))
            ++i;
        else if (IsHighSurrogate(out[i]) || IsLowSurrogate(out[i]))
            out[i] = u'\uFFFD';
    }
    return out;
}

char32_t CodePointAt(const char16_t* text, std::size_t length, std::size_t i, std::size_t* units)
{
    const char16_t c = text[i];
    if (IsHighSurrogate(c) && i + 1 < length && IsLowSurrogate(text[i + 1])) {
        *units = 2;
        // Each half carries ten bits: D83D DE00 gives 0x10000 + (0x3D << 10) + 0x200 = 0x1F600.
        return 0x10000 + ((static_cast<char32_t>(c) - 0xD800) << 10) + (static_cast<char32_t>(text[i + 1]) - 0xDC00);
    }
    *units = 1;
    return c;
}
