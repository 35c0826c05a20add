// The paragraph direction of a text, by rules P2 and P3 of the Unicode
// bidirectional algorithm: the first strong character (L, R or AL) outside
// isolates decides; with none the text runs left to right.
#pragma once

#include <cstddef>

// True when the text's base direction is right to left.
bool BaseDirectionIsRtl(const wchar_t* text, std::size_t length);
