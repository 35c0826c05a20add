// A cluster's coverage as drawn from its outlines, kept process-wide: made
// once for its font, glyphs, turn, scale and the 64th of a pixel its anchor
// falls on, then blended by every draw that meets them again (a redraw at a
// whole offset, the same label drawn again by the Unicode calls, the same
// letter anywhere on a straight line). The anchor is moved to that 64th for
// every draw, cached or not, so that a cluster's pixels never depend on what
// the cache holds; the move, at most 1/128 pixel, is below what anyone sees.
#pragma once

#include "geometry/area_raster.h"

#include <windows.h>

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

struct sClusterInk {
    // The block of levels above 0, relative to the anchor's whole pixel;
    // width 0 when no pixel is inked.
    int left = 0, top = 0, width = 0, height = 0;
    std::vector<uint8_t> levels;
};

// What making and finding clusters' inks reuses from one cluster to the next.
struct sInkScratch {
    sAreaRaster raster;
    std::string key;
};

// A font's description as the first bytes of its clusters' keys.
std::string InkFontKey(const LOGFONTW& font);

constexpr int InkPhases = 64; // anchor positions per pixel, each way
// A cluster whose ink box is bigger is rasterised every time, and only
// where it shows.
constexpr double MaxClusterInkPixels = 256.0 * 256.0;
// What the process-wide store may hold, keys and bookkeeping included.
constexpr std::size_t MaxClusterInkBytes = std::size_t(8) << 20;
std::size_t ClusterInkCacheBytes();
// Empties the store (when the module is unloaded).
void ForgetClusterInks();
