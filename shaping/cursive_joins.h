// Which neighbouring clusters are joined by cursive script (Arabic, Syriac,
// N'Ko, Mongolian, ...), by the joining types of Unicode's data: letter
// spacing must not go between them, and goes between letters that do not
// join, such as after Arabic alef, dal, reh and waw.
#pragma once

#include "shaping/shaped_text.h"

#include <string>
#include <vector>

// Sets JoinsNext on one run's clusters, given in logical order with offsets
// into text; the run is text[runStart, runEnd), shaped right to left when
// rtl. Two clusters join when the last character of the first that is not
// transparent to joining (a mark, a format character) joins towards the
// characters after it (dual-joining, left-joining or join-causing, as U+200D
// and the tatweel are) and the first such character of the second joins
// towards those before it (dual-joining, right-joining or join-causing).
// Joins never cross runs: the shaper draws none there.
void MarkCursiveJoins(const std::wstring& text, int32_t runStart, int32_t runEnd, bool rtl,
                      std::vector<sShapedCluster>* clusters);
