/* The flat API from C: text along a line, its region filled behind it.
 * Built and run by the tests (tests/docs). */
#include <rwlib100.h>

#include <stdio.h>

int main(void)
{
    HDC dc = CreateCompatibleDC(NULL);
    HBITMAP bitmap = CreateCompatibleBitmap(dc, 320, 120);
    HGDIOBJ oldBitmap = SelectObject(dc, bitmap);
    /* Regions come from character outlines: select an outline font. */
    HFONT font = CreateFontA(-20, 0, 0, 0, FW_BOLD, 0, 0, 0, ANSI_CHARSET, 0, 0, 0, 0, "Arial");
    HGDIOBJ oldFont = SelectObject(dc, font);
    HRGN region = NULL;
    HBRUSH yellow = CreateSolidBrush(RGB(255, 230, 0));
    INT32 result;

    PatBlt(dc, 0, 0, 320, 120, WHITENESS);
    SetTextColor(dc, RGB(0, 0, 160));
    result = RunewayByLine(dc, 20, 100, 0.3 /* radians */, 2, TXT_AL_LEFT, CH_AL_BOTTOM, CO_DIR_ORT, &region,
                           "Along a line", -1);
    if (result == RW_RESULT_DRAWN) {
        FillRgn(dc, region, yellow); /* the region is ours now */
        DeleteObject(region);
    }
    printf("RunewayByLine answered %d\n", (int)result);

    DeleteObject(yellow);
    SelectObject(dc, oldFont);
    DeleteObject(font);
    SelectObject(dc, oldBitmap);
    DeleteObject(bitmap);
    DeleteDC(dc);
    return result == RW_RESULT_DRAWN ? 0 : 1;
}
