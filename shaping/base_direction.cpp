#include "shaping/base_direction.h"

#include "base/utf16.h"

#include <windows.h>

namespace {

enum class eStrong { None, Ltr, Rtl };

// Supplementary-plane characters: the right-to-left blocks by range; symbols
// and emoji are neutral; the rest (letters of historic scripts, mathematical
// letters) are strong left to right.
eStrong SupplementaryClass(char32_t cp)
{
    if ((cp >= 0x10800 && cp <= 0x10FFF) || (cp >= 0x1E800 && cp <= 0x1EFFF))
        return eStrong::Rtl;
    if ((cp >= 0x1F000 && cp <= 0x1FAFF) || cp >= 0xE0000)
        return eStrong::None;
    return eStrong::Ltr;
}

// Basic-plane characters: the platform's bidirectional classes.
eStrong BasicClass(wchar_t c)
{
    WORD type = 0;
    if (!GetStringTypeW(CT_CTYPE2, &c, 1, &type))
        return eStrong::None;
    if (type == C2_LEFTTORIGHT)
        return eStrong::Ltr;
    if (type == C2_RIGHTTOLEFT)
        return eStrong::Rtl;
    return eStrong::None;
}

constexpr wchar_t FirstIsolateInitiator = 0x2066; // LRI, RLI, FSI
constexpr wchar_t LastIsolateInitiator = 0x2068;
constexpr wchar_t PopDirectionalIsolate = 0x2069;

} // namespace

bool BaseDirectionIsRtl(const wchar_t* text, std::size_t length)
{
    const auto* units = reinterpret_cast<const char16_t*>(text);
    int isolates = 0;
    for (std::size_t i = 0; i < length;) {
        std::size_t n = 1;
        const char32_t cp = CodePointAt(units, length, i, &n);
        if (cp >= FirstIsolateInitiator && cp <= LastIsolateInitiator) {
            ++isolates;
        } else if (cp == PopDirectionalIsolate) {
            if (isolates > 0)
                --isolates;
        } else if (isolates == 0) {
            const eStrong strong = n == 2 ? SupplementaryClass(cp) : BasicClass(text[i]);
            if (strong != eStrong::None)
                return strong == eStrong::Rtl;
        }
        i += n;
    }
    return false;
}
