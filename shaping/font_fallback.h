// Which installed face to shape a run with when the font asked for lacks its
// glyphs: first the face documented for the run's script, then any installed
// face that covers the whole run. Decisions are remembered per requested face
// and block of 128 code points.
#pragma once

#include "shaping/shaping_font.h"

#include <memory>
#include <string>

// True when the font selected into use's DC has a glyph for every character
// of run that needs one (format and variation characters need none). The
// character map answers for the basic plane; a run with surrogate pairs is
// shaped and its glyphs are checked instead (the platform's character map
// may not read pairs).
bool FontCoversRun(ShapingFont::Use& use, const SCRIPT_ANALYSIS& analysis, const wchar_t* run, int length);

// A font that covers run, made from requested with another face; null when
// no installed face covers it.
std::shared_ptr<ShapingFont> FallbackFont(HDC dc, const LOGFONTW& requested, const SCRIPT_ANALYSIS& analysis,
                                          const wchar_t* run, int length);

// The face documented for the script of code point cp (docs/unicode.md);
// empty when none is.
std::wstring DocumentedFallbackFace(char32_t cp);
