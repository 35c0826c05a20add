// Keeps every grapheme cluster (shaping/grapheme_break.h) inside one of the
// shaper's clusters: the platform's shaper splits some (a Hebrew letter with
// two points, conjoining Hangul jamo, emoji sequences, flags, CR LF, ...).
// Applied to the shaper's output; what the shaper joined stays joined.
#pragma once

#include "shaping/shaped_text.h"

#include <vector>

// The items of ScriptItemize (with its closing entry at the text's end), with
// every item that starts inside a grapheme joined to the one before, so that
// no grapheme is shaped in two runs. boundaries: GraphemeBoundaries of the
// text itemized.
void JoinItemsInsideGraphemes(const std::vector<bool>& boundaries, std::vector<SCRIPT_ITEM>* items);

// One run's clusters, in logical order with text offsets relative to the run
// at runStart: neighbours with no grapheme boundary between them become one
// cluster, its glyphs those of both in the shaper's order (the run's glyph
// ranges of logical neighbours touch, so their union is one range).
void MergeSplitGraphemes(const std::vector<bool>& boundaries, int32_t runStart, std::vector<sShapedCluster>* clusters);
