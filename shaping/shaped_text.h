// A UTF-16 text shaped by the platform's script processor: glyphs, their
// advances and offsets, and the clusters the text is laid out by, all in
// visual order (left to right as the text reads on a straight line).
#pragma once

#include <windows.h>
#include <usp10.h>

#include <cstdint>
#include <string>
#include <vector>

// The glyphs of one or more characters that may not be split: a ligature, a
// letter with its marks, an Indic syllable, a surrogate pair, any grapheme
// cluster of Unicode's text segmentation (shaping/grapheme_clusters.h).
struct sShapedCluster {
    int32_t TextStart = 0, TextEnd = 0;   // UTF-16 range [start, end) of Text
    int32_t GlyphStart = 0, GlyphEnd = 0; // range of Glyphs, left to right
    int32_t Advance = 0;                  // in units of Scale, kerning included
    int32_t Font = 0;                     // index into Fonts
    bool Rtl = false;                     // of a right-to-left run
    // Cursively joined to the next cluster to its right (Arabic, Syriac, N'Ko,
    // Mongolian letters that join: shaping/cursive_joins.h): letter spacing
    // must not go between the two.
    bool JoinsNext = false;
};

struct sShapedText {
    std::wstring Text; // the text shaped: unpaired surrogates became U+FFFD
    // Logical units of the font asked for per unit of Advances, Offsets,
    // cluster advances and Metrics.
    double Scale = 1.0;
    bool BaseRtl = false;
    // [0] is the font asked for; later entries are the fallbacks used.
    std::vector<LOGFONTW> Fonts;
    // Each used font's metrics at the reference size (in units of Scale), by
    // index into Fonts (none for an empty text).
    std::vector<TEXTMETRICW> Metrics;
    std::vector<WORD> Glyphs;
    std::vector<int32_t> Advances;
    std::vector<GOFFSET> Offsets;
    // Per glyph, as the shaper marked it: where justification may widen.
    std::vector<SCRIPT_VISATTR> Attributes;
    std::vector<sShapedCluster> Clusters;

    // Sum of the clusters' advances.
    int64_t Width() const;
};

// Shapes text[0, length) with font in design units: the font made at the
// reference size (shaping/reference_font.h) on a DC of its own, its unhinted
// advances, offsets and metrics scaled to font's logical units by Scale, so
// that a text's geometry does not depend on its size or on dc's mapping
// (dc only stands in for a font of height 0). Base direction by the
// first strong character, runs itemized by script and bidirectional level,
// each shaped with the font or, where it lacks the run's glyphs, a fallback
// (docs/unicode.md lists the faces tried), then put in visual order.
// False when the DC cannot take a font or the script processor fails; out
// is then empty. std::bad_alloc passes on.
// base forces the base direction: -1 by the text, 0 left to right, 1 right
// to left.
bool ShapeText(HDC dc, const LOGFONTW& font, const wchar_t* text, int32_t length, sShapedText* out, int base = -1);

// Shaped texts are kept process-wide for the next call with the same text,
// font and base direction (at most 2 MB, keys included); this empties the
// store (when the module is unloaded).
void ForgetShapedTexts();
