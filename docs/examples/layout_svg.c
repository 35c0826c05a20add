/* Paths and layouts from C: a greeting laid along SVG path data, drawn twice
 * and asked which character lies under a point. Built and run by the tests
 * (tests/docs). */
#include <rwlib100.h>

#include <stdio.h>

int main(void)
{
    static const WCHAR text[] = L"Gr\u00FC\u00DFe, \u043C\u0438\u0440, \u0633\u0644\u0627\u0645";
    HDC dc = CreateCompatibleDC(NULL);
    HBITMAP bitmap = CreateCompatibleBitmap(dc, 480, 320);
    HGDIOBJ oldBitmap = SelectObject(dc, bitmap);
    HFONT font = CreateFontW(-28, 0, 0, 0, FW_NORMAL, 0, 0, 0, DEFAULT_CHARSET, 0, 0, 0, 0, L"DejaVu Sans");
    HGDIOBJ oldFont = SelectObject(dc, font);
    RW_PATH* path = NULL;
    RW_LAYOUT* layout = NULL;
    RW_LAYOUT_OPTIONS options = RW_LAYOUT_OPTIONS_INIT; /* baseline on the path, turned with it */
    RW_CLUSTER clusters[64];
    double length = 0.0;
    RW_POINTD centre = {0.0, 0.0};
    INT32 errorOffset = -1, count = 0, needed = 0, hit = -1, result, i;

    /* A syntax error names the offset of the bad token and makes no path. */
    result = RunewayPathFromSvg(L"M 40 240 C 120 40, 360 x", -1, &path, &errorOffset);
    printf("bad path data: result %d at offset %d\n", (int)result, (int)errorOffset);

    /* A cubic Bezier arch, measured once on the first question. */
    result = RunewayPathFromSvg(L"M 40 260 C 120 20, 360 20, 440 260", -1, &path, &errorOffset);
    if (result != RW_RESULT_OK)
        return 1;
    RunewayPathLength(path, &length);
    printf("path length %.2f\n", length);

    /* Centred on the arch's midpoint: half its length. */
    options.startUnit = RW_START_PATH_FRACTION;
    options.startOffset = 0.5;
    options.textAlign = TXT_AL_CENTER;
    result = RunewayLayoutCreate(dc, path, text, -1, &options, &layout);
    RunewayPathFree(path); /* the layout does not need it */
    if (result != RW_RESULT_OK)
        return 1;

    /* The two-call pattern: ask for the count, then fetch the clusters. */
    RunewayLayoutClusters(layout, NULL, 0, &count);
    if (count > 64 || RunewayLayoutClusters(layout, clusters, count, &needed) != RW_RESULT_OK)
        return 1;
    for (i = 0; i < count; ++i)
        printf("cluster %2d: text [%d, +%d) at (%.1f, %.1f), %.1f degrees\n", (int)i, (int)clusters[i].textStart,
               (int)clusters[i].textLength, clusters[i].origin.x, clusters[i].origin.y, clusters[i].angle);

    /* Drawn twice: the second draw shapes, measures and realises nothing. */
    PatBlt(dc, 0, 0, 480, 320, WHITENESS);
    RunewayLayoutDraw(layout, dc, 0, 0, RGB(0, 0, 128));
    PatBlt(dc, 0, 0, 480, 320, WHITENESS);
    result = RunewayLayoutDraw(layout, dc, 0, 0, RGB(0, 0, 128));
    printf("RunewayLayoutDraw answered %d\n", (int)result);

    /* Which character lies under the centre of the fourth cluster's cell? */
    RunewayLayoutClusterCenter(layout, 3, &centre);
    RunewayLayoutHitTest(layout, centre.x, centre.y, &hit);
    printf("under (%.1f, %.1f): cluster %d\n", centre.x, centre.y, (int)hit);

    RunewayLayoutFree(layout);
    SelectObject(dc, oldFont);
    DeleteObject(font);
    SelectObject(dc, oldBitmap);
    DeleteObject(bitmap);
    DeleteDC(dc);
    return result == RW_RESULT_OK && hit == 3 ? 0 : 1;
}
