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

/* Orientation of each character. */
#ifndef RW_ENUMS_DEFINED
#define RW_ENUMS_DEFINED
enum {
    CO_DIR_VERT = 0, /* upright, turned only by the angle shift */
    CO_DIR_ORT = 1   /* turned to the local direction of the path */
};
/* Where the string lies relative to its start position. */
enum { TXT_AL_LEFT = 0, TXT_AL_CENTER = 1, TXT_AL_RIGHT = 2 };
/* Which line of the character cell lies on the path. */
enum { CH_AL_TOP = 0, CH_AL_CENTER = 1, CH_AL_BOTTOM = 2 };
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
 * each character by its start point). interspace goes between clusters, never
 * inside one nor between joined letters. The outline is made only when region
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
