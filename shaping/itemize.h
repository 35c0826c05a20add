// The text cut into runs of one script and one direction by the platform.
#pragma once

#include <windows.h>
#include <usp10.h>

#include <string>
#include <vector>

using ItemizeCall = decltype(&ScriptItemize);

// The items of text, with the end item after them; empty when the platform
// refuses. It asks again with room for an item per character when the first
// buffer was too small, and no more: a lasting allocation failure throws
// std::bad_alloc. itemize is the platform's, or a stand-in for tests.
std::vector<SCRIPT_ITEM> Itemize(const std::wstring& text, bool baseRtl, ItemizeCall itemize = ScriptItemize);
