// One metafile DC taking thousands of layout draws and outline regions, as a
// host recording a long session would: every call keeps answering as on its
// first use, the metafile records them all, and no GDI handle is left behind.
#include "include/rwlib100.h"
#include "support/dib_canvas.h"
#include "support/gdi_slots.h"

#include <gtest/gtest.h>

#include <windows.h>

TEST(MetafileFlat, OneMetafileDcTakesThousandsOfDrawsAndOutlineRegions)
{
    HDC dc = CreateEnhMetaFileW(nullptr, nullptr, nullptr, nullptr);
    ASSERT_NE(nullptr, dc);
    RW_PATH* path = nullptr;
    // A curve: the clusters turn their own ways, so each draw makes, selects
    // and deletes a turned font wherever the angle changes.
    ASSERT_EQ(RW_RESULT_OK, RunewayPathFromSvg(L"M10 100 C100 0 200 200 300 100 S500 0 600 100", -1, &path, nullptr));
    const wchar_t* text = L"Hello path \u0645\u0631\u062D\u0628\u0627";
    RW_LAYOUT* layouts[2] = {};
    {
        // The DC's own (raster) font, then a TrueType face.
        ASSERT_EQ(RW_RESULT_OK, RunewayLayoutCreate(dc, path, text, -1, nullptr, &layouts[0]));
        ScopedFont font(dc, "Arial", -40);
        ASSERT_EQ(RW_RESULT_OK, RunewayLayoutCreate(dc, path, text, -1, nullptr, &layouts[1]));
    }
    const int rounds = 1200;
    int refused = 0, firstRefused = -1;
    size_t freeBefore = 0; // counted once both layouts were drawn: the process-wide caches are filled then
    for (int i = 0; i < rounds; ++i) {
        if (i == 2)
            freeBefore = FreeGdiSlots();
        RW_LAYOUT* layout = layouts[i % 2];
        HRGN region = nullptr;
        const bool drawn = RunewayLayoutDraw(layout, dc, i % 50, i % 7, CLR_INVALID) == RW_RESULT_OK &&
                           RunewayLayoutRegion(layout, dc, 0, i % 3, RW_REGION_OUTLINES, &region) == RW_RESULT_OK;
        DeleteObject(region);
        if (!drawn && refused++ == 0)
            firstRefused = i;
    }
    EXPECT_EQ(0, refused) << "the first refused in round " << firstRefused;
    EXPECT_EQ(freeBefore, FreeGdiSlots());
    for (RW_LAYOUT* layout : layouts)
        RunewayLayoutFree(layout);
    RunewayPathFree(path);
    HENHMETAFILE metafile = CloseEnhMetaFile(dc);
    ASSERT_NE(nullptr, metafile);
    ENHMETAHEADER header = {};
    ASSERT_NE(0u, GetEnhMetaFileHeader(metafile, sizeof header, &header));
    // Each round records a glyph run per cluster for the draw and for the outline.
    EXPECT_GT(header.nRecords, static_cast<DWORD>(rounds * 2 * 10));
    DeleteEnhMetaFile(metafile);
}
