/* A host written in C: includes the public header, links the import library
 * and draws along a line, a circle and a curve into a memory DC. Exit code 0
 * when every call answered as documented. */
#include <base/version.h>
#include <rwlib100.h>

#include <stdio.h>
#include <string.h>

static int failures = 0;

static void check(int ok, const char* what)
{
    if (!ok) {
        printf("FAILED: %s\n", what);
        ++failures;
    }
}

static int region_is_empty(HRGN region)
{
    RECT box;
    return GetRgnBox(region, &box) == NULLREGION;
}

int main(void)
{
    HDC dc = CreateCompatibleDC(NULL);
    HBITMAP bitmap = CreateCompatibleBitmap(dc, 400, 300);
    HGDIOBJ old = SelectObject(dc, bitmap);
    /* Outlines (and so regions) come from outline fonts, not the bitmap system font. */
    HFONT font = CreateFontA(-18, 0, 0, 0, FW_NORMAL, 0, 0, 0, ANSI_CHARSET, 0, 0, 0, 0, "Arial");
    HGDIOBJ oldFont = SelectObject(dc, font);
    HRGN region = NULL;
    RW_KNOT knots[4] = {{20, 200}, {120, 100}, {250, 250}, {350, 150}};

    check(strcmp(RunewayAPIVersion(), RW_API_VERSION) == 0, "version text");

    check(RunewayByLine(dc, 10, 50, 0.0, 2, TXT_AL_LEFT, CH_AL_CENTER, CO_DIR_ORT, &region, "C host", -1) ==
              RW_RESULT_DRAWN,
          "line drawn");
    check(region != NULL && !region_is_empty(region), "line region handed over");
    DeleteObject(region);
    region = NULL;

    check(RunewayByCircle(dc, 200, 150, 80.0, 1.0, 1, 2, TXT_AL_CENTER, CH_AL_BOTTOM, CO_DIR_ORT, &region, "around",
                          -1) == RW_RESULT_DRAWN,
          "circle drawn");
    check(region != NULL && !region_is_empty(region), "circle region handed over");
    DeleteObject(region);

    check(RunewayByCurve(dc, 4, knots, 0, 3, 2, TXT_AL_LEFT, CH_AL_CENTER, CO_DIR_ORT, NULL, "spline", -1) ==
              RW_RESULT_DRAWN,
          "curve drawn");
    check(RunewayByCurve(dc, 0, NULL, 0, 3, 2, TXT_AL_LEFT, CH_AL_CENTER, CO_DIR_ORT, NULL, "x", -1) ==
              RW_RESULT_BASE_REFUSED,
          "curve without knots refused");
    check(SetErrorHandler(NULL) == RW_RESULT_NULL_HANDLER, "null handler refused");

    SelectObject(dc, oldFont);
    DeleteObject(font);
    SelectObject(dc, old);
    DeleteObject(bitmap);
    DeleteDC(dc);
    printf("%s\n", failures ? "c_host: FAILED" : "c_host: all calls answered as documented");
    return failures ? 1 : 0;
}
