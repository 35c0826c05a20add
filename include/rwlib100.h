/* rwlib100: draws a string character by character along a line, a circle, a
 * polyline or a natural cubic spline on a GDI device context.
 *
 * The flat API. Every drawing function builds its own engine for one call,
 * takes the font and (by default) the text colour from the device context,
 * and answers one of the RW_RESULT_ codes. When `region` is not null and the
 * result is RW_RESULT_DRAWN, *region receives the region covered by the drawn
 * characters, in the device units of dc (as PathToRegion gives it and
 * SelectClipRgn takes it; FillRgn and PaintRgn take logical units, which differ
 * once dc has a mapping mode, origin or world transform); the caller owns it
 * and deletes it with DeleteObject. On every other result *region is left
 * untouched.
 *
 * Safe device range: positions reach GDI in single precision, which holds
 * whole numbers exactly only up to 2^24, and GDI faults on device coordinates
 * far beyond that. A character whose cell, once turned and placed, would leave
 * +/-2^23 (8,388,608) device units of dc, or whose place is not finite, is
 * skipped: nothing of it is drawn, outlined or marked and nothing is reported,
 * but the following characters keep their places. A character whose cell is
 * wider or higher than 2^14 (16,384) device units, at any angle (the platform's
 * rasteriser fails on turned glyphs far larger), is skipped the same way. When
 * every character was skipped the call answers RW_RESULT_NOT_DRAWN; when some
 * were drawn it answers RW_RESULT_DRAWN with the region of those.
 *
 * 32-bit builds export the decorated stdcall names (_RunewayByLine@48, ...);
 * 64-bit builds, which have one calling convention, export the plain names.
 * Usable from C and C++. */
#ifndef RWLIB100_H
#define RWLIB100_H

#include <windows.h>

#ifdef __cplusplus
extern "C" {
#endif

#ifndef RWAPI
#define RWAPI __declspec(dllimport)
#endif

/* Orientation of each character. The three enumerations carry the names the
 * type library's generated header (rwlib100_com.h) declares and skips under
 * the same guard, so either header may come first. */
#ifndef RW_ENUMS_DEFINED
#define RW_ENUMS_DEFINED
typedef enum eCharOrientation {
    CO_DIR_VERT = 0, /* upright, turned only by the angle shift */
    CO_DIR_ORT = 1   /* turned to the local direction of the path */
} eCharOrientation;
/* Where the string lies relative to its start position. */
typedef enum eTxtAligment { TXT_AL_LEFT = 0, TXT_AL_CENTER = 1, TXT_AL_RIGHT = 2 } eTxtAligment;
/* Which line of the character cell lies on the path. */
typedef enum eCharAligment { CH_AL_TOP = 0, CH_AL_CENTER = 1, CH_AL_BOTTOM = 2 } eCharAligment;
#endif

/* Results of the drawing functions. */
/* Drawn; *region written when asked for. */
#define RW_RESULT_DRAWN 0
/* Base point or base knot refused (indexBP outside 0..count-1). */
#define RW_RESULT_BASE_REFUSED 1
/* The string was not drawn: dc unusable, str null, angle or radius not
 * finite, every character outside the safe device range, larger than the
 * cell-size limit or without a finite place, or a report abandoned the call
 * while drawing or while the result region was made. */
#define RW_RESULT_NOT_DRAWN 2
/* The curve refused the knots (too few, polyOrder not 1 or 3, non-finite or
 * a curve too long to sample). */
#define RW_RESULT_KNOTS_REFUSED 3
/* Result of SetErrorHandler. */
#define RW_RESULT_NULL_HANDLER 4

/* Receives every failure the library detects: a printf-style format and its
 * arguments (integers as 32-bit values, texts as pointers). The library's own
 * handler shows a message box captioned "Error" and abandons the call, which
 * then answers its failure result. A handler that returns lets drawing go on. */
typedef void(__cdecl* tErrorHandler)(const char* format, ...);

/* A knot of RunewayByCurve: x then y, in logical units of dc. */
typedef struct RW_KNOT {
    INT32 x;
    INT32 y;
} RW_KNOT;

/* Along the line through (X, Y) at dirAngle radians, counter-clockwise on the screen. */
RWAPI INT32 __stdcall RunewayByLine(HDC dc, INT32 X, INT32 Y, double dirAngle, INT32 interspace, INT32 textAlign,
                                    INT32 charAlign, INT32 orientation, HRGN* region, const char* str, INT32 len);

/* Around the circle from startAngle radians; clockwise on the screen when the
 * low-order byte of direct is not 0. */
RWAPI INT32 __stdcall RunewayByCircle(HDC dc, INT32 centerX, INT32 centerY, double radius, double startAngle,
                                      INT32 direct, INT32 interspace, INT32 textAlign, INT32 charAlign,
                                      INT32 orientation, HRGN* region, const char* str, INT32 len);

/* Along the polyline (polyOrder 1) or natural cubic spline (polyOrder 3)
 * through count knots, starting at knot indexBP. */
RWAPI INT32 __stdcall RunewayByCurve(HDC dc, INT32 count, const RW_KNOT* knots, INT32 indexBP, INT32 polyOrder,
                                     INT32 interspace, INT32 textAlign, INT32 charAlign, INT32 orientation,
                                     HRGN* region, const char* str, INT32 len);

/* The same three calls for UTF-16 text: len counts UTF-16 code units (-1: up
 * to the terminating zero). The text is shaped (ligatures, joined scripts,
 * marks on their letters, right-to-left runs in visual order, kerning, font
 * fallback per run) and laid by cluster: each cluster is placed by the trace
 * point of its centre and turned there as one piece (the ANSI calls place
 * each character by its start point). A cluster is never less than a
 * grapheme. interspace goes between clusters, never inside one nor between
 * two letters that join. The outline is made only when region
 * is not null. Results as for the ANSI calls; an unpaired surrogate is drawn
 * as U+FFFD. See docs/unicode.md. */
RWAPI INT32 __stdcall RunewayByLineW(HDC dc, INT32 X, INT32 Y, double dirAngle, INT32 interspace, INT32 textAlign,
                                     INT32 charAlign, INT32 orientation, HRGN* region, const WCHAR* str, INT32 len);
RWAPI INT32 __stdcall RunewayByCircleW(HDC dc, INT32 centerX, INT32 centerY, double radius, double startAngle,
                                       INT32 direct, INT32 interspace, INT32 textAlign, INT32 charAlign,
                                       INT32 orientation, HRGN* region, const WCHAR* str, INT32 len);
RWAPI INT32 __stdcall RunewayByCurveW(HDC dc, INT32 count, const RW_KNOT* knots, INT32 indexBP, INT32 polyOrder,
                                      INT32 interspace, INT32 textAlign, INT32 charAlign, INT32 orientation,
                                      HRGN* region, const WCHAR* str, INT32 len);

/* ---- Paths and layouts ------------------------------------------------
 * A path (RW_PATH) is any number of subpaths of lines, elliptical arcs and
 * quadratic and cubic Bezier curves, in double-precision logical units (y
 * down, as GDI draws). It is measured once, on the first query after a change:
 * flattened to a distance tolerance into a table of cumulative lengths, then
 * read by distance. A layout (RW_LAYOUT) is a UTF-16 text shaped once and laid
 * along a path: immutable, queried without drawing, and drawn again on any
 * device context of the same font resolution without shaping or measuring.
 * Both are opaque; see docs/layout.md.
 *
 * Every function here answers one of the results below and writes its out
 * parameters only when it answers RW_RESULT_OK. Arrays come back by the
 * two-call pattern: pass a capacity (0 with a null array asks for the count);
 * the count needed is always written, and the array is written whole or, when
 * the capacity is too small, not at all (RW_RESULT_MORE_DATA). A path may be
 * queried by several threads at once; changing it while another thread uses
 * it is the caller's fault. A layout may be queried and drawn by any number of
 * threads at once. Nothing here shows a message box or calls the error
 * handler: the result says what went wrong. */
#define RW_RESULT_OK 0
/* A null pointer, an unknown option value, a wrong size field, a negative count. */
#define RW_RESULT_INVALID_ARG 5
/* A NaN or infinite coordinate, radius, angle, distance or tolerance. */
#define RW_RESULT_NOT_FINITE 6
/* A coordinate or radius beyond 1e100 in magnitude, or a path too long to
 * measure (more than 4,194,304 flattened pieces). */
#define RW_RESULT_OUT_OF_RANGE 7
/* A drawing segment or close before the first move. */
#define RW_RESULT_NO_CURRENT_POINT 8
/* SVG path data that does not parse; *errorOffset is the UTF-16 offset of the
 * bad token. */
#define RW_RESULT_SYNTAX 9
/* Memory ran out; nothing was changed. */
#define RW_RESULT_NO_MEMORY 10
/* The path has no length to lay text on (empty, or only moves), a path query
 * finds no segment at all, or the device context holds no closed path bracket. */
#define RW_RESULT_EMPTY_PATH 11
/* The array's capacity is too small; the count needed was written. */
#define RW_RESULT_MORE_DATA 12
/* The device context differs from the layout's in mapping mode, scale or
 * LOGPIXELSY, or is not a device context at all. */
#define RW_RESULT_DC_MISMATCH 13
/* The platform failed (no font could be made, the script processor or GDI
 * refused). */
#define RW_RESULT_PLATFORM_FAILED 14
/* The text does not fit its path and the layout's overflow option is
 * RW_OVERFLOW_REFUSE; no layout is made. */
#define RW_RESULT_OVERFLOW 15
/* A bend between neighbouring placed clusters exceeds the layout's bendLimit,
 * and no anchor within its placement range keeps within it; no layout is made. */
#define RW_RESULT_BEND_LIMIT 16

typedef struct RW_PATH RW_PATH;
typedef struct RW_LAYOUT RW_LAYOUT;

typedef struct RW_POINTD {
    double x;
    double y;
} RW_POINTD;

typedef struct RW_BOUNDS {
    double left;
    double top;
    double right;
    double bottom;
} RW_BOUNDS;

/* The path at one distance: its point, the direction of travel as an angle in
 * radians counter-clockwise on the screen and as a unit vector (tx, ty) in
 * logical units (y down), and the unit normal (nx, ny) = (ty, -tx), which
 * points to the left of travel: where a glyph's top lies. The same angle in
 * degrees, as clusters give theirs: RunewayPathAngleAt. */
typedef struct RW_PATH_SAMPLE {
    double x;
    double y;
    double angle; /* radians, counter-clockwise on the screen */
    double tx;
    double ty;
    double nx;
    double ny;
} RW_PATH_SAMPLE;

/* A new empty path (tolerance 0.05 logical units). Free it with RunewayPathFree. */
RWAPI INT32 __stdcall RunewayPathCreate(RW_PATH** path);
/* Frees a path; null is allowed. Layouts made from it do not need it. */
RWAPI INT32 __stdcall RunewayPathFree(RW_PATH* path);
/* Segments, as SVG path data draws them (ArcTo takes the endpoint form with
 * the rotation in degrees and the two flags 0 or not 0). A failed call leaves
 * the path as it was. */
RWAPI INT32 __stdcall RunewayPathMoveTo(RW_PATH* path, double x, double y);
RWAPI INT32 __stdcall RunewayPathLineTo(RW_PATH* path, double x, double y);
RWAPI INT32 __stdcall RunewayPathQuadTo(RW_PATH* path, double x1, double y1, double x, double y);
RWAPI INT32 __stdcall RunewayPathCubicTo(RW_PATH* path, double x1, double y1, double x2, double y2, double x, double y);
RWAPI INT32 __stdcall RunewayPathArcTo(RW_PATH* path, double rx, double ry, double rotation, INT32 largeArc,
                                       INT32 sweep, double x, double y);
RWAPI INT32 __stdcall RunewayPathClose(RW_PATH* path);
/* The distance the flattened path may stray from the curve; > 0 (else
 * RW_RESULT_INVALID_ARG). */
RWAPI INT32 __stdcall RunewayPathSetTolerance(RW_PATH* path, double tolerance);
/* A new path from SVG path data (M L H V C S Q T A Z, absolute and relative;
 * len -1 up to the terminating zero). On RW_RESULT_SYNTAX, and on
 * RW_RESULT_OUT_OF_RANGE for a number beyond 1e100, *errorOffset (when not
 * null) receives the offset of the bad token and no path is made. */
RWAPI INT32 __stdcall RunewayPathFromSvg(const WCHAR* data, INT32 len, RW_PATH** path, INT32* errorOffset);
/* A new path from the path dc holds (what was drawn between BeginPath and
 * EndPath), in logical units of dc; the DC's path is left as it was. */
RWAPI INT32 __stdcall RunewayPathFromDC(HDC dc, RW_PATH** path);
/* A new path through the knots of RunewayByCurve: a polyline (polyOrder 1) or
 * the natural cubic spline that RunewayByCurve follows (polyOrder 3). Knots the
 * curve refuses (too few, another polyOrder) answer RW_RESULT_INVALID_ARG. */
RWAPI INT32 __stdcall RunewayPathFromKnots(INT32 count, const RW_KNOT* knots, INT32 polyOrder, RW_PATH** path);
/* Queries; each measures the path first when it changed since. */
RWAPI INT32 __stdcall RunewayPathLength(RW_PATH* path, double* length);
RWAPI INT32 __stdcall RunewayPathBounds(RW_PATH* path, RW_BOUNDS* bounds);
/* *closed: 1 when every subpath that draws ends with a close (a lone move
 * draws nothing), else 0; the COM path's IsClosed answers alike. */
RWAPI INT32 __stdcall RunewayPathIsClosed(RW_PATH* path, INT32* closed);
/* The path at a distance from its start, clamped to its ends. The end is the
 * end of the last segment that draws (lone moves after it are passed over);
 * a segment of no length there takes the direction of the last segment with
 * length in its subpath (SVG's rule), else +x. */
RWAPI INT32 __stdcall RunewayPathSampleAt(RW_PATH* path, double distance, RW_PATH_SAMPLE* sample);

/* Which line of the cell lies on the path, beside CH_AL_TOP, CH_AL_CENTER and
 * CH_AL_BOTTOM. */
#define CH_AL_BASELINE 3
/* Base direction of a layout's text. */
#define RW_DIR_AUTO 0 /* by its first strong character */
#define RW_DIR_LTR 1
#define RW_DIR_RTL 2

/* Keep upright: never flip a label, or lay one that would mostly read upside
 * down from the other end of its span. */
#define RW_UPRIGHT_NEVER 0
#define RW_UPRIGHT_KEEP 1
/* Which side an offset text lies on: left or right of the path's direction
 * of travel; or above or below the text as it reads (left and right of the
 * travel, swapped when keep upright lays the label from its other end). */
#define RW_SIDE_LEFT 0
#define RW_SIDE_RIGHT 1
#define RW_SIDE_ABOVE 2
#define RW_SIDE_BELOW 3
/* When the text does not fit its path (longer than an open path, or than
 * the closed subpath it runs round, or caught by an offset's cusps): clusters
 * off the path are not placed (and text round a closed subpath overlaps
 * itself); the path goes on along its end tangents; clusters are dropped from
 * the end in logical order and the rest shaped again; the label is refused. */
#define RW_OVERFLOW_NONE 0
#define RW_OVERFLOW_EXTEND 1
#define RW_OVERFLOW_DROP 2
#define RW_OVERFLOW_REFUSE 3
/* The options' overflowFlags, any together (RW_OVERFLOW_FLAGS_LABEL: all):
 * a text fits only when every cluster's whole advance lies on the path (not
 * only its centre), so no cell passes an open path's end or lies in an
 * offset's cusp loop; RW_OVERFLOW_DROP cuts only at a line-break opportunity
 * of the text (the platform's script processor's, white space trimmed from
 * the cut), and appends an ellipsis (U+2026), shaped with the kept text. */
#define RW_OVERFLOW_FLAG_WHOLE_CELLS 1
#define RW_OVERFLOW_FLAG_WORDS 2
#define RW_OVERFLOW_FLAG_ELLIPSIS 4
#define RW_OVERFLOW_FLAGS_LABEL 7
/* What the options' startOffset counts: logical units along the path; a
 * fraction of the length of the subpath startSubpath (0 its start, 0.5 its
 * middle, 1 its end; taken modulo 1 on a closed subpath); a fraction of the
 * path's length. */
#define RW_START_UNITS 0
#define RW_START_SUBPATH_FRACTION 1
#define RW_START_PATH_FRACTION 2
/* Fitting the text to a length (the options' fitLength): not at all; by the
 * spacing between clusters only; by the glyphs' width too (scaled within
 * RW_FIT_GLYPH_SCALE_MIN..MAX), the rest by spacing; as that, but only to
 * tighten a text longer than the length. Spacing never goes between two
 * letters that join: a text with such letters is spaced at its word spaces, then by the
 * platform's justification, then by the glyphs' width. */
#define RW_FIT_NONE 0
#define RW_FIT_SPACING 1
#define RW_FIT_SPACING_GLYPHS 2
#define RW_FIT_SHRINK 3
#define RW_FIT_GLYPH_SCALE_MIN 0.5
#define RW_FIT_GLYPH_SCALE_MAX 2.0

/* How a layout lies on its path. Set size to sizeof(RW_LAYOUT_OPTIONS), or to
 * RW_LAYOUT_OPTIONS_SIZE_V1 for the first version's structure (the fields up
 * to direction), RW_LAYOUT_OPTIONS_SIZE_V2 for the second's (up to
 * overflow) or RW_LAYOUT_OPTIONS_SIZE_V3 for the third's (up to rangeEnd);
 * the later fields take their defaults. Any other size answers
 * RW_RESULT_INVALID_ARG. A null options pointer takes the defaults shown;
 * RW_LAYOUT_OPTIONS_INIT (an initialiser) and RunewayLayoutOptionsInit give
 * a structure that holds them. A zeroed structure does not: its charAlign is
 * CH_AL_TOP and its orientation CO_DIR_VERT. */
typedef struct RW_LAYOUT_OPTIONS {
    UINT32 size;
    double startOffset; /* 0: distance along the path where textAlign anchors the text; where one subpath ends and
                           the next begins, on the later one */
    INT32 textAlign;    /* TXT_AL_LEFT: the text starts at startOffset, CENTER: is centred on it, RIGHT: ends there */
    INT32 charAlign;    /* CH_AL_BASELINE, CH_AL_TOP, CH_AL_CENTER or CH_AL_BOTTOM: the line of the cell on the path */
    INT32 orientation;  /* CO_DIR_ORT: turned with the path; CO_DIR_VERT: upright */
    double rotation;    /* 0: extra rotation of every cluster, degrees counter-clockwise on the screen */
    double letterSpacing;    /* 0: logical units between clusters (none between two letters that join) */
    INT32 direction;         /* RW_DIR_AUTO */
    INT32 keepUpright;       /* RW_UPRIGHT_NEVER */
    INT32 previouslyFlipped; /* 0; 1: the last layout of this label was flipped (RW_LAYOUT_INFO), so it stays
                                flipped within a band about the vertical */
    double offset;           /* 0: logical units (>= 0) from the path, along its parallel curve */
    INT32 side;              /* RW_SIDE_LEFT: the offset's side; RW_SIDE_RIGHT, RW_SIDE_ABOVE, RW_SIDE_BELOW */
    INT32 overflow;          /* RW_OVERFLOW_NONE */
    INT32 fit;               /* RW_FIT_NONE */
    double fitLength;        /* 0: the length of the subpath the anchor lies on (measured along the path itself,
                                whatever the offset); > 0: this many logical units */
    double bendLimit;        /* 0: none; else the largest angle, degrees in (0, 180], allowed between the baselines of
                                neighbouring placed clusters (of the path's direction, upright clusters too); beyond it
                                the label moves within the range below, or is refused (RW_RESULT_BEND_LIMIT); the
                                search's work is bounded (docs/layout.md), whatever the text and the path */
    double rangeStart; /* 0, 0: no range; with rangeEnd > rangeStart, where along the path the anchor (startOffset)
                          may move, as little as it can, to keep within bendLimit (RW_LAYOUT_INFO.anchor) */
    double rangeEnd;
    INT32 overflowFlags; /* 0: RW_OVERFLOW_FLAG_ values, how overflow judges a fit and drops */
    INT32 startUnit;     /* RW_START_UNITS: what startOffset counts (fractions may lie beyond 0..1) */
    INT32 startSubpath;  /* 0: the subpath (from 0) RW_START_SUBPATH_FRACTION counts in */
} RW_LAYOUT_OPTIONS;
/* The defaults, in the order of the fields: baseline on the path, turned
 * with it. RW_LAYOUT_OPTIONS o = RW_LAYOUT_OPTIONS_INIT; */
#define RW_LAYOUT_OPTIONS_INIT                                                                                         \
    {                                                                                                                  \
        sizeof(RW_LAYOUT_OPTIONS), 0.0, TXT_AL_LEFT, CH_AL_BASELINE, CO_DIR_ORT, 0.0, 0.0, RW_DIR_AUTO,                \
            RW_UPRIGHT_NEVER, 0, 0.0, RW_SIDE_LEFT, RW_OVERFLOW_NONE, RW_FIT_NONE, 0.0, 0.0, 0.0, 0.0, 0,              \
            RW_START_UNITS, 0                                                                                          \
    }
/* sizeof the first version's RW_LAYOUT_OPTIONS, which ended with direction. */
#define RW_LAYOUT_OPTIONS_SIZE_V1 56
/* sizeof the second version's, which ended with overflow. */
#define RW_LAYOUT_OPTIONS_SIZE_V2 80
/* sizeof the third version's, which ended with rangeEnd. */
#define RW_LAYOUT_OPTIONS_SIZE_V3 120

/* What the options made of a layout. Set size to sizeof(RW_LAYOUT_INFO), or
 * to RW_LAYOUT_INFO_SIZE_V1 for the first version's structure (up to
 * overflow) or RW_LAYOUT_INFO_SIZE_V2 for the second's (up to largestBend):
 * only its fields are written. */
typedef struct RW_LAYOUT_INFO {
    UINT32 size;
    INT32 placedCount;  /* clusters placed on the path */
    INT32 flipped;      /* 1 when keep upright laid it from the other end */
    INT32 overflow;     /* what the overflow option did: RW_OVERFLOW_NONE (the text fit, or the option is none),
                           RW_OVERFLOW_EXTEND or RW_OVERFLOW_DROP; RW_OVERFLOW_REFUSE from
                           RunewayLayoutCreateEx when it refused the text */
    double glyphScale;  /* 1 unless fit scaled the glyphs' advances and ink by this */
    double fitSpacing;  /* the mean spacing fit added to each gap it may space (negative: tightened) */
    double anchor;      /* where the anchor ended up: startOffset, unless the bend limit moved it */
    double largestBend; /* the largest angle between neighbouring placed clusters, degrees */
    double width;       /* the text's width as laid (RunewayLayoutWidth), logical units */
    double curveLength; /* the length of the curve the text lies on: the closed subpath it runs round, else the
                           whole path; with an offset, the anchor subpath's parallel curve (once round) */
} RW_LAYOUT_INFO;
/* sizeof the first version's RW_LAYOUT_INFO, which ended with overflow. */
#define RW_LAYOUT_INFO_SIZE_V1 16
/* sizeof the second version's, which ended with largestBend. */
#define RW_LAYOUT_INFO_SIZE_V2 48

/* One cluster of a layout, in the layout's logical units. Clusters come in
 * visual order, along the path. */
typedef struct RW_CLUSTER {
    INT32 textStart; /* UTF-16 range of the text */
    INT32 textLength;
    INT32 glyphStart; /* range of RunewayLayoutGlyphs */
    INT32 glyphCount;
    INT32 placed;      /* 0 when its centre lies beyond the ends of an open path or in an offset's cusp loop: not drawn,
                          never hit */
    INT32 rtl;         /* 1 for a right-to-left run */
    RW_POINTD origin;  /* where its baseline begins: the pen position of its first glyph */
    double angle;      /* of its baseline, degrees counter-clockwise on the screen */
    double advance;    /* along its baseline, letter spacing excluded */
    double distance;   /* along the path, of its centre */
    RW_POINTD cell[4]; /* its turned cell: top left, top right, bottom right, bottom left as the cluster reads */
} RW_CLUSTER;

/* Lays text[0, len) (-1: up to the terminating zero) along path with the
 * font of dc. dc is read for its font, mapping mode and LOGPIXELSY only; the
 * layout keeps none of it. An empty text gives a layout of no clusters. */
RWAPI INT32 __stdcall RunewayLayoutCreate(HDC dc, RW_PATH* path, const WCHAR* text, INT32 len,
                                          const RW_LAYOUT_OPTIONS* options, RW_LAYOUT** layout);
/* As RunewayLayoutCreate, and when info is not null (its size one that
 * RunewayLayoutInfo takes) it receives what RunewayLayoutInfo would answer,
 * also on RW_RESULT_OVERFLOW: then overflow is RW_OVERFLOW_REFUSE, width the
 * text's and curveLength the curve's it was refused on, placedCount as laid
 * plainly. On other failures info is left untouched. */
RWAPI INT32 __stdcall RunewayLayoutCreateEx(HDC dc, RW_PATH* path, const WCHAR* text, INT32 len,
                                            const RW_LAYOUT_OPTIONS* options, RW_LAYOUT** layout, RW_LAYOUT_INFO* info);
/* Fills the first size bytes of *options with the defaults RW_LAYOUT_OPTIONS_INIT
 * holds, and its size field with size: sizeof(RW_LAYOUT_OPTIONS) or an
 * earlier version's size (else RW_RESULT_INVALID_ARG, nothing written). */
RWAPI INT32 __stdcall RunewayLayoutOptionsInit(RW_LAYOUT_OPTIONS* options, UINT32 size);
/* Frees a layout; null is allowed. */
RWAPI INT32 __stdcall RunewayLayoutFree(RW_LAYOUT* layout);
RWAPI INT32 __stdcall RunewayLayoutClusterCount(const RW_LAYOUT* layout, INT32* count);
/* Clusters [0, count) by the two-call pattern. */
RWAPI INT32 __stdcall RunewayLayoutClusters(const RW_LAYOUT* layout, RW_CLUSTER* clusters, INT32 capacity,
                                            INT32* needed);
/* The middle of cluster's cell (the mean of its four corners), in logical
 * units; cluster from 0 to the cluster count - 1 (else RW_RESULT_INVALID_ARG).
 * Only a placed cluster's cell lies on the path: an unplaced one's means nothing. */
RWAPI INT32 __stdcall RunewayLayoutClusterCenter(const RW_LAYOUT* layout, INT32 cluster, RW_POINTD* center);
/* The glyph indices of the fonts used, by the two-call pattern. */
RWAPI INT32 __stdcall RunewayLayoutGlyphs(const RW_LAYOUT* layout, WORD* glyphs, INT32 capacity, INT32* needed);
/* What the options made of the layout; info->size must be sizeof(RW_LAYOUT_INFO), RW_LAYOUT_INFO_SIZE_V1 or
 * RW_LAYOUT_INFO_SIZE_V2. */
RWAPI INT32 __stdcall RunewayLayoutInfo(const RW_LAYOUT* layout, RW_LAYOUT_INFO* info);
/* The total advance along the path, letter spacing included. */
RWAPI INT32 __stdcall RunewayLayoutWidth(const RW_LAYOUT* layout, double* width);
/* The cluster whose turned cell holds (x, y); where cells overlap, the one
 * with the nearest centre. *cluster is -1 when no placed cell holds it. */
RWAPI INT32 __stdcall RunewayLayoutHitTest(const RW_LAYOUT* layout, double x, double y, INT32* cluster);
/* The bounds of the placed clusters' turned cells (all zero without any). */
RWAPI INT32 __stdcall RunewayLayoutBounds(const RW_LAYOUT* layout, RW_BOUNDS* bounds);
/* Draws the layout moved by (dx, dy) logical units in color (CLR_INVALID:
 * the text colour of dc). Nothing is shaped or measured again. On a raster
 * DC in device units (MM_TEXT, no world transform) every glyph's outline is
 * placed at its cluster's exact place and angle and filled with exact area
 * coverage, through the DC's clipping; elsewhere (metafiles, printers,
 * mapped DCs) the glyphs go out through GDI. */
RWAPI INT32 __stdcall RunewayLayoutDraw(const RW_LAYOUT* layout, HDC dc, double dx, double dy, COLORREF color);
/* Draws only the layout's halo, moved by (dx, dy): every point within width
 * logical units of its glyphs' ink, in color (CLR_INVALID: the background
 * colour of dc), made from the same glyph outlines as the text; the letters'
 * counters further than width from the ink stay open. Draw every label's
 * halo first and then every label's text (RunewayLayoutDraw with the same
 * offset), so that no halo covers another label's letters. On a raster DC in
 * device units the halo is antialiased like the text; elsewhere (metafiles,
 * printers, mapped DCs, fonts without outlines) the glyphs' GDI path is
 * stroked with a round pen 2 * width wide (whole logical units) and filled,
 * so a metafile keeps vectors. width: above 0 and at most RW_HALO_MAX_WIDTH
 * (RW_RESULT_INVALID_ARG at or below 0, RW_RESULT_NOT_FINITE for NaN or an
 * infinity, RW_RESULT_OUT_OF_RANGE beyond it); dc as RunewayLayoutDraw. */
#define RW_HALO_MAX_WIDTH 16384.0
RWAPI INT32 __stdcall RunewayLayoutDrawHalo(const RW_LAYOUT* layout, HDC dc, double dx, double dy, double width,
                                            COLORREF color);
/* The region the layout covers when drawn on dc moved by (dx, dy), in device
 * units of dc like the region of the drawing calls: the union of the turned
 * cells, or with RW_REGION_OUTLINES the glyphs' exact outlines (each
 * cluster's filled by winding). Made in time close to linear in the number
 * of clusters. The caller deletes it. Outlines of no ink (spaces) are an
 * empty region; a region GDI refuses is RW_RESULT_PLATFORM_FAILED. */
#define RW_REGION_CELLS 0
#define RW_REGION_OUTLINES 1
RWAPI INT32 __stdcall RunewayLayoutRegion(const RW_LAYOUT* layout, HDC dc, double dx, double dy, INT32 flags,
                                          HRGN* region);
/* A new path (free it with RunewayPathFree) of every placed glyph's outline
 * as the layout draws it moved by (dx, dy): closed contours of lines and
 * quadratic or cubic Beziers in logical units, to be filled with the
 * non-zero winding rule. RW_RESULT_PLATFORM_FAILED when a font of the
 * layout has no outlines (a bitmap font). */
RWAPI INT32 __stdcall RunewayLayoutOutlines(const RW_LAYOUT* layout, double dx, double dy, RW_PATH** path);

/* ---- Paths drawn and written ------------------------------------------
 * A path moved by (dx, dy) logical units is traced into dc's own path (lines
 * and cubic Beziers; quadratics and arcs as the cubics that match them, an
 * arc within 0.03% of its larger radius) and then stroked with dc's pen
 * (its width, style, joins and caps are GDI's) or filled with dc's brush. The
 * points reach GDI at 1/16 of a logical unit. dc comes back as it was, its
 * own path bracket included. A path without segments answers
 * RW_RESULT_EMPTY_PATH; a dc that is not a device context
 * RW_RESULT_DC_MISMATCH; a point whose device position would leave
 * +/-2^23 units RW_RESULT_OUT_OF_RANGE, drawing nothing; a dc without path
 * calls (a 16-bit metafile) RW_RESULT_PLATFORM_FAILED. */
RWAPI INT32 __stdcall RunewayPathStroke(RW_PATH* path, HDC dc, double dx, double dy);
/* How RunewayPathFill decides what is inside: dc's own mode (SetPolyFillMode),
 * even-odd, or non-zero winding (SVG's fill-rule evenodd and nonzero). Open
 * subpaths are closed by a straight line, as SVG fills them. */
#define RW_FILL_DC_MODE 0
#define RW_FILL_ALTERNATE 1 /* ALTERNATE */
#define RW_FILL_WINDING 2   /* WINDING */
RWAPI INT32 __stdcall RunewayPathFill(RW_PATH* path, HDC dc, double dx, double dy, INT32 fillMode);
/* The path as SVG path data (absolute M L Q C A Z, numbers in the shortest
 * form that reads back exactly; an arc over half a turn as two halves) that
 * RunewayPathFromSvg reads back to the same path. By the two-call pattern:
 * capacity and *needed count UTF-16 units with the terminating zero; an empty
 * path gives "". */
RWAPI INT32 __stdcall RunewayPathToSvg(RW_PATH* path, WCHAR* data, INT32 capacity, INT32* needed);
/* The direction of travel at a distance from the start, clamped to the ends:
 * RW_PATH_SAMPLE's angle in degrees counter-clockwise on the screen, the unit
 * of RW_CLUSTER.angle, the options' rotation and the scripts' AngleAt. */
RWAPI INT32 __stdcall RunewayPathAngleAt(RW_PATH* path, double distance, double* degrees);

/* "1.21b", in static storage. */
RWAPI const char* __stdcall RunewayAPIVersion(void);

/* Replaces the process-wide error handler: 0, or RW_RESULT_NULL_HANDLER for null. */
RWAPI INT32 __stdcall SetErrorHandler(tErrorHandler handler);

/* A starting text object (ITextByTrace, declared by the header generated from
 * the type library) without any registration: it holds settings from the
 * current defaults and is converted with QueryInterface into ITextByLine,
 * ITextByCircle or ITextByCurve objects that draw. The caller owns the one
 * reference. E_POINTER for a null argument. */
struct ITextByTrace;
RWAPI HRESULT __stdcall GetServer(struct ITextByTrace** server);

#ifdef __cplusplus
}
#endif

#endif /* RWLIB100_H */
