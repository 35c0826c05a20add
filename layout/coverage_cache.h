// Cluster coverages shared by every layout in the process, by what fixes
// their pixels: the font, the escapement and the glyphs with their shaper's
// advances and offsets. A label laid again unchanged (another frame, another
// option elsewhere) then realises no turned font when it is first drawn.
// Bounded; the least recently used coverage goes first.
#pragma once

#include <windows.h>

#include <cstdint>
#include <vector>

#include "layout/coverage.h"

// What a cluster's coverage is rendered from, as plain bytes.
class sCoverageKey {
public:
    sCoverageKey(const sShapedText& shaped, const sLayoutCluster& cluster, int tenths);
    bool operator==(const sCoverageKey& other) const { return bytes_ == other.bytes_; }
    std::size_t Hash() const;

private:
    std::vector<uint8_t> bytes_;
};

// A copy of the coverage made for key, true when there is one.
bool FindSharedCoverage(const sCoverageKey& key, sClusterCoverage* out);
// Keeps a copy of coverage for key.
void ShareCoverage(const sCoverageKey& key, const sClusterCoverage& coverage);
