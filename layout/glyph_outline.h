// Glyph outlines read once per font and glyph: unhinted (GetGlyphOutlineW,
// GGO_NATIVE | GGO_UNHINTED) at the reference size, kept in a process-wide
// cache shared by every layout and thread. A layout transforms them to each
// cluster's exact place, angle and scale when it draws.
#pragma once

#include <windows.h>

#include <cstdint>
#include <memory>
#include <vector>

// One glyph's closed contours in reference units (shaping/reference_font.h),
// x along the baseline from the glyph's origin, y up.
struct sGlyphOutline {
    enum eVerb : uint8_t { Move, Line, Quad, Cubic }; // 1, 1, 2, 3 points each
    std::vector<uint8_t> verbs;
    std::vector<float> xy;
    // The box of every point, control points included; all zero without ink.
    float left = 0, bottom = 0, right = 0, top = 0;
    // The outer contours wind clockwise, y up (TrueType's way); false for
    // the other way (CFF's).
    bool clockwise = true;

    std::size_t Bytes() const;
};

// The outlines of glyphs[0, count) (glyph indices) in the font made from
// reference (a font at the reference size), into out; an entry is null when
// the platform has none (a bitmap font, a glyph it cannot read), and never
// null for a glyph with no ink (its outline is empty). Glyphs not cached yet
// are read through one DC and font, made for the call and deleted after it.
// Thread-safe; std::bad_alloc passes on.
void AcquireGlyphOutlines(const LOGFONTW& reference, const WORD* glyphs, std::size_t count,
                          std::shared_ptr<const sGlyphOutline>* out);

// What the cache holds, keys and bookkeeping included, and its bound: the
// least recently used outlines go first beyond it.
std::size_t GlyphOutlineCacheBytes();
constexpr std::size_t MaxGlyphOutlineBytes = std::size_t(8) << 20;
// Empties the cache (when the module is unloaded).
void ForgetGlyphOutlines();
