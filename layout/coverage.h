// Each cluster's turned coverage, rendered once by GDI and composited on
// later draws: redrawing then costs a blend per cluster instead of a turned
// font's realisation. Plain memory, no GDI object.
#pragma once

#include <windows.h>

#include <cstdint>
#include <vector>

#include "layout/layout.h"

struct sClusterCoverage {
    int left = 0, top = 0;      // of the ink box, relative to the rounded glyph anchor
    int width = 0, height = 0;  // 0 when the cluster has no ink (or was not placed)
    std::vector<uint8_t> alpha; // width * height, rows top down
};

struct sLayout::sCoverage {
    std::vector<sClusterCoverage> clusters; // by cluster index

    // Renders every placed cluster white on black in a DIB compatible with
    // dc; false when GDI refuses.
    bool Build(HDC dc, const sShapedText& shaped, const std::vector<sLayoutCluster>& layout, double ascent,
               double descent);
    // Blends each cluster's coverage in color onto dc, its anchor moved by (dx, dy).
    bool Composite(HDC dc, const sShapedText& shaped, const std::vector<sLayoutCluster>& layout, double dx, double dy,
                   COLORREF color) const;
    std::size_t Bytes() const;
};
