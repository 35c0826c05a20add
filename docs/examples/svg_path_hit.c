/* A path from SVG path data, a text laid along it once, then asked which
 * cluster lies under a point and drawn. Built and run by the tests (tests/docs). */
#include <rwlib100.h>

#include <stdio.h>

int main(void)
{
    HDC dc = CreateCompatibleDC(NULL);
    HBITMAP bitmap = CreateCompatibleBitmap(dc, 480, 240);
    HGDIOBJ oldBitmap = SelectObject(dc, bitmap);
    HFONT font = CreateFontW(-28, 0, 0, 0, FW_NORMAL, 0, 0, 0, DEFAULT_CHARSET, 0, 0, 0, 0, L"DejaVu Sans");
    HGDIOBJ oldFont = SelectObject(dc, font);
    RW_PATH* path = NULL;
    RW_LAYOUT* layout = NULL;
    RW_LAYOUT_OPTIONS options = {0};
    RW_CLUSTER clusters[64];
    INT32 errorOffset = -1, count = 0, hit = -1;
    INT32 result;

    PatBlt(dc, 0, 0, 480, 240, WHITENESS);
    /* A wave of two cubic Beziers, the second smooth (S) after the first. */
    result = RunewayPathFromSvg(L"M20 160 C120 40 200 40 240 120 S380 220 460 80", -1, &path, &errorOffset);
    if (result != RW_RESULT_OK) {
        printf("RunewayPathFromSvg answered %d at offset %d\n", (int)result, (int)errorOffset);
        return 1;
    }
    options.size = sizeof options;
    options.textAlign = TXT_AL_CENTER;
    options.charAlign = CH_AL_BASELINE;
    options.orientation = CO_DIR_ORT;
    RunewayPathLength(path, &options.startOffset);
    options.startOffset /= 2; /* centred on the middle of the path */
    result = RunewayLayoutCreate(dc, path, L"Gr\u00FC\u00DFe, \u043C\u0438\u0440", -1, &options, &layout);
    RunewayPathFree(path); /* the layout does not need it */
    if (result == RW_RESULT_OK)
        result = RunewayLayoutClusters(layout, clusters, 64, &count);
    if (result == RW_RESULT_OK) {
        /* The centre of the third cluster's turned cell. */
        const RW_CLUSTER* c = &clusters[2];
        RunewayLayoutHitTest(layout, (c->cell[0].x + c->cell[2].x) / 2, (c->cell[0].y + c->cell[2].y) / 2, &hit);
        printf("%d clusters; under the centre of cluster 2: cluster %d, text [%d, +%d), at %.1f degrees\n",
               (int)count, (int)hit, (int)c->textStart, (int)c->textLength, c->angle);
        result = RunewayLayoutDraw(layout, dc, 0.0, 0.0, RGB(0, 0, 128));
        printf("RunewayLayoutDraw answered %d\n", (int)result);
    }
    RunewayLayoutFree(layout);

    SelectObject(dc, oldFont);
    DeleteObject(font);
    SelectObject(dc, oldBitmap);
    DeleteObject(bitmap);
    DeleteDC(dc);
    return result == RW_RESULT_OK && hit == 2 ? 0 : 1;
}
