#include "shaping/cursive_joins.h"

#include "base/utf16.h"
#include "shaping/unicode_properties.h"

void MarkCursiveJoins(const std::wstring& text, int32_t runStart, int32_t runEnd, bool rtl,
                      std::vector<sShapedCluster>* clusters)
{
    using eJ = eJoiningType;
    const std::size_t length = static_cast<std::size_t>(runEnd - runStart);
    const char16_t* chars = reinterpret_cast<const char16_t*>(text.c_str()) + runStart;
    // Each code unit's joining type; the second half of a pair is passed over as transparent.
    std::vector<eJ> types(length, eJ::Transparent);
    for (std::size_t i = 0; i < length;) {
        std::size_t units = 1;
        types[i] = CodePointProperties(CodePointAt(chars, length, i, &units)).joining;
        i += units;
    }
    // joinsOnward[p]: the last joining character before p joins towards p;
    // joinsBack[p]: the first one from p on joins towards what precedes it.
    std::vector<bool> joinsOnward(length + 1, false), joinsBack(length + 1, false);
    for (std::size_t p = 0; p < length; ++p) {
        const eJ t = types[p];
        joinsOnward[p + 1] = t == eJ::Transparent ? joinsOnward[p] : t == eJ::Dual || t == eJ::Left || t == eJ::Causing;
    }
    for (std::size_t p = length; p-- > 0;) {
        const eJ t = types[p];
        joinsBack[p] = t == eJ::Transparent ? joinsBack[p + 1] : t == eJ::Dual || t == eJ::Right || t == eJ::Causing;
    }

    std::vector<sShapedCluster>& all = *clusters;
    for (sShapedCluster& c : all)
        c.JoinsNext = false;
    for (std::size_t k = 0; k + 1 < all.size(); ++k) {
        const std::size_t p = static_cast<std::size_t>(all[k + 1].TextStart - runStart);
        // Right to left, the later cluster stands left of the earlier one.
        all[rtl ? k + 1 : k].JoinsNext = joinsOnward[p] && joinsBack[p];
    }
}
