/* The Unicode calls from C: a greeting in three scripts around a circle.
 * Built and run by the tests (tests/docs). */
#include <rwlib100.h>

#include <stdio.h>

int main(void)
{
    /* Arabic, Devanagari and Latin: shaped, joined, and each run in its font. */
    static const WCHAR text[] =
        L"\u0645\u0631\u062D\u0628\u0627 \u2022 \u0928\u092E\u0938\u094D\u0924\u0947 \u2022 Hello";
    HDC dc = CreateCompatibleDC(NULL);
    HBITMAP bitmap = CreateCompatibleBitmap(dc, 320, 320);
    HGDIOBJ oldBitmap = SelectObject(dc, bitmap);
    HFONT font = CreateFontW(-22, 0, 0, 0, FW_NORMAL, 0, 0, 0, DEFAULT_CHARSET, 0, 0, 0, 0, L"DejaVu Sans");
    HGDIOBJ oldFont = SelectObject(dc, font);
    INT32 result;

    PatBlt(dc, 0, 0, 320, 320, WHITENESS);
    /* Centred on the top of the circle, clockwise, each cluster turned to it. */
    result = RunewayByCircleW(dc, 160, 160, 110.0, 3.14159265 / 2, 1, 0, TXT_AL_CENTER, CH_AL_BOTTOM, CO_DIR_ORT,
                              NULL /* no region: no outline is made */, text, -1);
    printf("RunewayByCircleW answered %d\n", (int)result);

    SelectObject(dc, oldFont);
    DeleteObject(font);
    SelectObject(dc, oldBitmap);
    DeleteObject(bitmap);
    DeleteDC(dc);
    return result == RW_RESULT_DRAWN ? 0 : 1;
}
