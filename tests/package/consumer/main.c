/* Draws along a line through the installed package's import library. */
#include <rwlib100.h>

#include <stdio.h>

/* Draws one string on a memory bitmap, prints the library's version and the raw result, and makes
   that result the exit code, 0 for RW_RESULT_DRAWN and 1 otherwise. */
int main(void)
{
    HDC dc = CreateCompatibleDC(NULL);
    HBITMAP bitmap = CreateCompatibleBitmap(dc, 200, 50);
    HGDIOBJ old = SelectObject(dc, bitmap);
    INT32 result = RunewayByLine(dc, 5, 25, 0.0, 1, TXT_AL_LEFT, CH_AL_CENTER, CO_DIR_ORT, NULL, "package", -1);
    SelectObject(dc, old);
    DeleteObject(bitmap);
    DeleteDC(dc);
    printf("consumer: rwlib100 %s, result %d\n", RunewayAPIVersion(), (int)result);
    return result == RW_RESULT_DRAWN ? 0 : 1;
}
