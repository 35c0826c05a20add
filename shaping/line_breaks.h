// Where a text may be cut between words: the platform's line-break
// opportunities (ScriptBreak), for dropping the end of a label that does not
// fit.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

// The lengths of text's prefixes that end before a line-break opportunity,
// white space trimmed from their ends, none empty, each once, in increasing
// order; text's own length is never one. False when the script processor
// fails. std::bad_alloc passes on.
bool WordCuts(const std::wstring& text, std::vector<int32_t>* cuts);
