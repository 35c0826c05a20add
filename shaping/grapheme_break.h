// Extended grapheme clusters of UTF-16 text, by the rules of Unicode's text
// segmentation (UAX #29, Unicode 15.0: GB1 to GB999, without GB9c, which
// came later) over the properties in shaping/unicode_properties.h: what a
// reader takes for one character, such as a letter with its marks, a Hangul
// syllable of jamo, an emoji sequence joined by U+200D, a flag of two
// regional indicators, or CR LF. Free of Windows headers.
#pragma once

#include <cstddef>
#include <vector>

// Finds breaks one code point at a time.
class sGraphemeBreaker {
public:
    // True when a grapheme cluster starts at cp (always for the first).
    bool BreakBefore(char32_t cp);

private:
    bool started_ = false;
    unsigned char previous_ = 0; // eGraphemeBreak of the code point before
    bool regionalOdd_ = false;   // an odd number of regional indicators just before
    enum class eEmoji : unsigned char { None, Pictographic, AfterZwj } emoji_ = eEmoji::None;
};

// Flags at [0, length]: true where a grapheme cluster starts, and at length.
// Never true between the two halves of a surrogate pair; an unpaired
// surrogate is a character of its own.
std::vector<bool> GraphemeBoundaries(const char16_t* text, std::size_t length);
