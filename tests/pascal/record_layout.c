/* The C compiler's sizes and field offsets of every record of rwlib100.h, as
 * named constants; compiled to assembly (never run), so that the i686
 * compiler's answers are read on any machine. compare_layouts.sh sets them
 * against record_layout.pas. */
#include <rwlib100.h>

#include <stddef.h>

/* Two macros turn a record's sizeof and its fields' offsetof into constants whose names carry
   record and field, such as layout_RW_KNOT__y for where y begins in RW_KNOT. File-scope constants
   have external linkage in C, so the compiler emits them although nothing here reads them;
   compiled as C++ they would be internal and could be missing from the assembly. The list is kept
   by hand, so a new field needs its own line. */
#define SIZE(T) const int layout_##T##__sizeof = sizeof(T)
#define FIELD(T, f) const int layout_##T##__##f = offsetof(T, f)

/* The size is recorded beside the offsets because padding after the last field changes sizeof and
   leaves each offset as it was. */
SIZE(RW_KNOT);
FIELD(RW_KNOT, x);
FIELD(RW_KNOT, y);

SIZE(RW_POINTD);
FIELD(RW_POINTD, x);
FIELD(RW_POINTD, y);

SIZE(RW_BOUNDS);
FIELD(RW_BOUNDS, left);
FIELD(RW_BOUNDS, top);
FIELD(RW_BOUNDS, right);
FIELD(RW_BOUNDS, bottom);

SIZE(RW_PATH_SAMPLE);
FIELD(RW_PATH_SAMPLE, x);
FIELD(RW_PATH_SAMPLE, y);
FIELD(RW_PATH_SAMPLE, angle);
FIELD(RW_PATH_SAMPLE, tx);
FIELD(RW_PATH_SAMPLE, ty);
FIELD(RW_PATH_SAMPLE, nx);
FIELD(RW_PATH_SAMPLE, ny);

SIZE(RW_LAYOUT_OPTIONS);
/* This makes layout_RW_LAYOUT_OPTIONS__size, the offset of the field named size; the record's own
   size ends in __sizeof, and the sizes of its versions in __size_v1 to __size_v3. */
FIELD(RW_LAYOUT_OPTIONS, size);
FIELD(RW_LAYOUT_OPTIONS, startOffset);
FIELD(RW_LAYOUT_OPTIONS, textAlign);
FIELD(RW_LAYOUT_OPTIONS, charAlign);
FIELD(RW_LAYOUT_OPTIONS, orientation);
FIELD(RW_LAYOUT_OPTIONS, rotation);
FIELD(RW_LAYOUT_OPTIONS, letterSpacing);
FIELD(RW_LAYOUT_OPTIONS, direction);
FIELD(RW_LAYOUT_OPTIONS, keepUpright);
FIELD(RW_LAYOUT_OPTIONS, previouslyFlipped);
FIELD(RW_LAYOUT_OPTIONS, offset);
FIELD(RW_LAYOUT_OPTIONS, side);
FIELD(RW_LAYOUT_OPTIONS, overflow);
FIELD(RW_LAYOUT_OPTIONS, fit);
FIELD(RW_LAYOUT_OPTIONS, fitLength);
FIELD(RW_LAYOUT_OPTIONS, bendLimit);
FIELD(RW_LAYOUT_OPTIONS, rangeStart);
FIELD(RW_LAYOUT_OPTIONS, rangeEnd);
FIELD(RW_LAYOUT_OPTIONS, overflowFlags);
FIELD(RW_LAYOUT_OPTIONS, startUnit);
FIELD(RW_LAYOUT_OPTIONS, startSubpath);

SIZE(RW_LAYOUT_INFO);
FIELD(RW_LAYOUT_INFO, size);
FIELD(RW_LAYOUT_INFO, placedCount);
FIELD(RW_LAYOUT_INFO, flipped);
FIELD(RW_LAYOUT_INFO, overflow);
FIELD(RW_LAYOUT_INFO, glyphScale);
FIELD(RW_LAYOUT_INFO, fitSpacing);
FIELD(RW_LAYOUT_INFO, anchor);
FIELD(RW_LAYOUT_INFO, largestBend);
FIELD(RW_LAYOUT_INFO, width);
FIELD(RW_LAYOUT_INFO, curveLength);

SIZE(RW_CLUSTER);
FIELD(RW_CLUSTER, textStart);
FIELD(RW_CLUSTER, textLength);
FIELD(RW_CLUSTER, glyphStart);
FIELD(RW_CLUSTER, glyphCount);
FIELD(RW_CLUSTER, placed);
FIELD(RW_CLUSTER, rtl);
FIELD(RW_CLUSTER, origin);
FIELD(RW_CLUSTER, angle);
FIELD(RW_CLUSTER, advance);
FIELD(RW_CLUSTER, distance);
FIELD(RW_CLUSTER, cell);

/* The versions' sizes the header names. */
const int layout_RW_LAYOUT_OPTIONS__size_v1 = RW_LAYOUT_OPTIONS_SIZE_V1;
const int layout_RW_LAYOUT_OPTIONS__size_v2 = RW_LAYOUT_OPTIONS_SIZE_V2;
const int layout_RW_LAYOUT_OPTIONS__size_v3 = RW_LAYOUT_OPTIONS_SIZE_V3;
const int layout_RW_LAYOUT_INFO__size_v1 = RW_LAYOUT_INFO_SIZE_V1;
const int layout_RW_LAYOUT_INFO__size_v2 = RW_LAYOUT_INFO_SIZE_V2;
