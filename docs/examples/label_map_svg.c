/* Labels saved as vectors: a small map (a river and a road) written as an SVG
 * file whose labels are their glyphs' outlines, as the layouts would draw
 * them, so that any SVG renderer shows them without the fonts. Built and run
 * by the tests (tests/docs), which render the file with rsvg-convert.
 *   label_map_svg [file.svg]                       (default map.svg) */
#include <rwlib100.h>

#include <stdio.h>
#include <stdlib.h>

/* Writes path as the d attribute of an SVG path element with the given paint. */
static int WritePath(FILE* f, RW_PATH* path, const char* paint)
{
    INT32 needed = 0, i;
    WCHAR* data;
    RunewayPathToSvg(path, NULL, 0, &needed); /* the two-call pattern */
    data = (WCHAR*)malloc((size_t)needed * sizeof(WCHAR));
    if (!data || RunewayPathToSvg(path, data, needed, &needed) != RW_RESULT_OK) {
        free(data);
        return 0;
    }
    fputs("<path d=\"", f);
    for (i = 0; data[i]; ++i)
        fputc((char)data[i], f); /* path data is ASCII */
    fprintf(f, "\" %s/>\n", paint);
    free(data);
    return 1;
}

int main(int argc, char** argv)
{
    static const struct {
        const WCHAR* line;
        const WCHAR* name;
        double where; /* the label's middle, a fraction of the line */
        const char* stroke;
        int width;
    } features[] = {
        {L"M 10 210 C 120 120, 220 300, 330 170 S 520 120, 590 60", L"River Wend", 0.75, "#7fb2e5", 14},
        {L"M 40 40 L 300 110 L 560 250", L"Harbour Road \u2022 \u0423\u043B\u0438\u0446\u0430", 0.35, "#d9a441", 10},
    };
    const char* file = argc > 1 ? argv[1] : "map.svg";
    HDC dc = CreateCompatibleDC(NULL);
    HFONT font = CreateFontW(-18, 0, 0, 0, FW_NORMAL, 0, 0, 0, DEFAULT_CHARSET, 0, 0, 0, 0, L"DejaVu Sans");
    HGDIOBJ oldFont = SelectObject(dc, font);
    FILE* f = fopen(file, "w");
    int labels = 0, ok = f != NULL;
    size_t k;

    if (ok)
        fputs("<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"600\" height=\"300\" viewBox=\"0 0 600 300\">\n"
              "<rect width=\"600\" height=\"300\" fill=\"#f4f1e8\"/>\n",
              f);
    for (k = 0; ok && k < sizeof features / sizeof features[0]; ++k) {
        RW_PATH* line = NULL;
        RW_PATH* glyphs = NULL;
        RW_LAYOUT* layout = NULL;
        RW_LAYOUT_OPTIONS options = RW_LAYOUT_OPTIONS_INIT;
        char stroke[96];
        /* Centred on its place along the line, kept upright. */
        options.startUnit = RW_START_PATH_FRACTION;
        options.startOffset = features[k].where;
        options.textAlign = TXT_AL_CENTER;
        options.charAlign = CH_AL_CENTER;
        options.keepUpright = RW_UPRIGHT_KEEP;
        ok = RunewayPathFromSvg(features[k].line, -1, &line, NULL) == RW_RESULT_OK &&
             RunewayLayoutCreate(dc, line, features[k].name, -1, &options, &layout) == RW_RESULT_OK &&
             RunewayLayoutOutlines(layout, 0.0, 0.0, &glyphs) == RW_RESULT_OK;
        sprintf(stroke, "fill=\"none\" stroke=\"%s\" stroke-width=\"%d\" stroke-linecap=\"round\"", features[k].stroke,
                features[k].width);
        /* The line, then its label's glyphs filled by the non-zero rule. */
        ok = ok && WritePath(f, line, stroke) && WritePath(f, glyphs, "fill=\"#1d2b4f\" fill-rule=\"nonzero\"");
        labels += ok;
        RunewayPathFree(glyphs);
        RunewayLayoutFree(layout);
        RunewayPathFree(line);
    }
    if (f) {
        fputs("</svg>\n", f);
        ok = fclose(f) == 0 && ok;
    }
    SelectObject(dc, oldFont);
    DeleteObject(font);
    DeleteDC(dc);
    printf("%s %s: %d labels as outlines\n", ok ? "wrote" : "could not write", file, labels);
    return ok ? 0 : 1;
}
