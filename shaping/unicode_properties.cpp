#include "shaping/unicode_properties.h"

#include <algorithm>
#include <iterator>

namespace {

// Runs of code points that share their properties: (first << 8) | properties.
constexpr uint32_t Runs[] = {
#include "shaping/unicode_table.inc"
};

} // namespace

sCodePointProperties CodePointProperties(char32_t cp)
{
    if (cp > 0x10FFFF)
        cp = 0x10FFFF; // unassigned, like every value beyond
    // The last run whose first code point is cp or below; the first run starts at 0.
    const uint32_t key = (static_cast<uint32_t>(cp) << 8) | 0xFF;
    const uint32_t run = *(std::upper_bound(std::begin(Runs), std::end(Runs), key) - 1);
    sCodePointProperties p;
    p.graphemeBreak = static_cast<eGraphemeBreak>(run & 0x0F);
    p.extendedPictographic = (run & 0x10) != 0;
    p.joining = static_cast<eJoiningType>((run >> 5) & 0x07);
    return p;
}
