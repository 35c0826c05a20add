#include "shaping/grapheme_break.h"

#include "base/utf16.h"
#include "shaping/unicode_properties.h"

namespace {

using eG = eGraphemeBreak;

bool IsControl(eG g)
{
    return g == eG::Control || g == eG::CR || g == eG::LF;
}

// The pair rules GB3 to GB9b and GB999 (the emoji and regional indicator
// rules need the state the breaker keeps).
bool PairBreaks(eG before, eG after)
{
    if (before == eG::CR && after == eG::LF)
        return false; // GB3
    if (IsControl(before) || IsControl(after))
        return true; // GB4, GB5
    if (before == eG::L && (after == eG::L || after == eG::V || after == eG::LV || after == eG::LVT))
        return false; // GB6
    if ((before == eG::LV || before == eG::V) && (after == eG::V || after == eG::T))
        return false; // GB7
    if ((before == eG::LVT || before == eG::T) && after == eG::T)
        return false; // GB8
    if (after == eG::Extend || after == eG::ZWJ || after == eG::SpacingMark || before == eG::Prepend)
        return false; // GB9, GB9a, GB9b
    return true;
}

} // namespace

bool sGraphemeBreaker::BreakBefore(char32_t cp)
{
    const sCodePointProperties p = CodePointProperties(cp);
    const eG before = static_cast<eG>(previous_), after = p.graphemeBreak;
    bool breaks = !started_ || PairBreaks(before, after);
    if (breaks && started_) {
        if (emoji_ == eEmoji::AfterZwj && p.extendedPictographic)
            breaks = false; // GB11: pictograph Extend* ZWJ x pictograph
        else if (before == eG::RegionalIndicator && after == eG::RegionalIndicator && regionalOdd_)
            breaks = false; // GB12, GB13: flags are pairs
    }
    // What the next code point's rules look back at.
    if (p.extendedPictographic)
        emoji_ = eEmoji::Pictographic;
    else if (emoji_ == eEmoji::Pictographic && after == eG::ZWJ)
        emoji_ = eEmoji::AfterZwj;
    else if (!(emoji_ == eEmoji::Pictographic && after == eG::Extend))
        emoji_ = eEmoji::None;
    regionalOdd_ = after == eG::RegionalIndicator && !regionalOdd_;
    previous_ = static_cast<unsigned char>(after);
    started_ = true;
    return breaks;
}

std::vector<bool> GraphemeBoundaries(const char16_t* text, std::size_t length)
{
    std::vector<bool> boundaries(length + 1, false);
    sGraphemeBreaker breaker;
    for (std::size_t i = 0; i < length;) {
        std::size_t units = 1;
        const char32_t cp = CodePointAt(text, length, i, &units);
        boundaries[i] = breaker.BreakBefore(cp);
        i += units;
    }
    boundaries[length] = true;
    return boundaries;
}
