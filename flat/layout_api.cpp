// The layout exports: an RW_LAYOUT made from a DC's font, an RW_PATH and a
// UTF-16 text, its queries by the two-call pattern, hit-testing, drawing and
// regions. Every failure is a result code (flat_boundary.h).
#include "flat/flat_boundary.h"
#include "flat/flat_objects.h"

#include <cstddef>
#include <cstring>
#include <memory>
#include <vector>

namespace {

// 180 divided by pi. The layout's cluster angles are in radians and the flat API reports degrees,
// so 0.5 becomes about 28.65.
constexpr double DegreesPerRadian = 57.295779513082320877;

// Turns the layout's results into flat result codes for creation, drawing, halo and region alike.
// The switch has no default, so a compiler that checks enumerations can point out a newly added
// value; until it gets a case here, such a value falls through to RW_RESULT_PLATFORM_FAILED.
INT32 FromLayoutResult(eLayoutResult r)
{
    switch (r) {
    case eLayoutResult::Ok: return RW_RESULT_OK;
    case eLayoutResult::InvalidArg: return RW_RESULT_INVALID_ARG;
    case eLayoutResult::EmptyPath: return RW_RESULT_EMPTY_PATH;
    case eLayoutResult::NoMemory: return RW_RESULT_NO_MEMORY;
    case eLayoutResult::PlatformFailed: return RW_RESULT_PLATFORM_FAILED;
    case eLayoutResult::DcMismatch: return RW_RESULT_DC_MISMATCH;
    case eLayoutResult::Overflow: return RW_RESULT_OVERFLOW;
    case eLayoutResult::BendLimit: return RW_RESULT_BEND_LIMIT;
    }
    return RW_RESULT_PLATFORM_FAILED;
}

// The first structure ended in four bytes of padding, and keepUpright now sits in them. A caller's
// V1 size therefore covers keepUpright's bytes although that caller never set them, which is why
// ReadOptions must not read the field for V1.
static_assert(offsetof(RW_LAYOUT_OPTIONS, keepUpright) == RW_LAYOUT_OPTIONS_SIZE_V1 - 4,
              "the first version's fields keep their places, its size includes its padding");
// From here on the next version's first field starts exactly where the previous structure ended.
// Copying or reading by the caller's size then stays within whole fields; a field inserted in the
// middle instead of appended stops the build here.
static_assert(offsetof(RW_LAYOUT_OPTIONS, fit) == RW_LAYOUT_OPTIONS_SIZE_V2, "the second version's fields keep theirs");
static_assert(offsetof(RW_LAYOUT_OPTIONS, overflowFlags) == RW_LAYOUT_OPTIONS_SIZE_V3, "and the third's");
static_assert(offsetof(RW_LAYOUT_INFO, glyphScale) == RW_LAYOUT_INFO_SIZE_V1, "so do the first RW_LAYOUT_INFO's");
static_assert(offsetof(RW_LAYOUT_INFO, width) == RW_LAYOUT_INFO_SIZE_V2, "and the second's");
// The header repeats limits that the layout defines for itself. Changing one side alone fails to
// compile, so callers are not told a range the code does not apply.
static_assert(RW_HALO_MAX_WIDTH == sLayout::MaxHaloWidth, "the header says the halo's limit");
static_assert(RW_FIT_GLYPH_SCALE_MIN == FitMinGlyphScale && RW_FIT_GLYPH_SCALE_MAX == FitMaxGlyphScale,
              "the header's glyph scale range is the layout's");

// The caller's options as the layout's: the size must be this version's or
// an earlier one's (a later, larger structure may carry options this version
// cannot honour), every enumeration one of its values, every number finite
// and distances within the coordinate limit. Fields beyond an earlier
// version's structure keep their defaults.
INT32 ReadOptions(const RW_LAYOUT_OPTIONS* in, sLayoutOptions* out)
{
    // Out is left untouched, so the layout runs with the values sLayoutOptions gives itself.
    if (!in)
        return RW_RESULT_OK; // the defaults
    // Each version's fields: v4 (this one), v3 from fit, v2 from keepUpright.
    const bool v4 = in->size == sizeof(RW_LAYOUT_OPTIONS);
    // The three flags nest: v4 implies latest, and latest implies current. A V2 size gives false,
    // false, true; a V1 size leaves all three false. A field may be read only under the flag of
    // the version that brought it in, because an older caller's memory ends before it.
    const bool latest = v4 || in->size == RW_LAYOUT_OPTIONS_SIZE_V3;
    const bool current = latest || in->size == RW_LAYOUT_OPTIONS_SIZE_V2;
    if (!current && in->size != RW_LAYOUT_OPTIONS_SIZE_V1)
        return RW_RESULT_INVALID_ARG;
    // Testing latest first keeps fit and fitLength from being read past a shorter structure. A
    // fitLength that is not finite is an invalid argument here, so the distance check further down
    // can refuse it only for its magnitude.
    if (latest &&
        (in->fit < RW_FIT_NONE || in->fit > RW_FIT_SHRINK || !std::isfinite(in->fitLength) || in->fitLength < 0.0))
        return RW_RESULT_INVALID_ARG;
    // From here on out is filled while checks are still to come, so after a failure it may hold
    // part of the caller's options. RunewayLayoutCreateEx drops its settings whenever the result
    // is not RW_RESULT_OK.
    if (v4) {
        // A bit outside the label mask is refused rather than ignored, so a caller learns that an
        // option it asked for would have no effect.
        if ((in->overflowFlags & ~RW_OVERFLOW_FLAGS_LABEL) != 0 || in->startUnit < RW_START_UNITS ||
            in->startUnit > RW_START_PATH_FRACTION || in->startSubpath < 0)
            return RW_RESULT_INVALID_ARG;
        out->wholeCells = (in->overflowFlags & RW_OVERFLOW_FLAG_WHOLE_CELLS) != 0;
        out->dropAtWords = (in->overflowFlags & RW_OVERFLOW_FLAG_WORDS) != 0;
        out->dropEllipsis = (in->overflowFlags & RW_OVERFLOW_FLAG_ELLIPSIS) != 0;
        out->startUnit = static_cast<eStartUnit>(in->startUnit);
        out->startSubpath = in->startSubpath;
    }
    if (latest) {
        // Not finite is invalid here, like the limit outside [0, 180]: the
        // range's ends are anchors, any finite distance wraps or clips.
        if (!std::isfinite(in->bendLimit) || in->bendLimit < 0.0 || in->bendLimit > 180.0 ||
            !std::isfinite(in->rangeStart) || !std::isfinite(in->rangeEnd))
            return RW_RESULT_INVALID_ARG;
        out->bendLimitDeg = in->bendLimit;
        out->rangeStart = in->rangeStart;
        out->rangeEnd = in->rangeEnd;
    }
    // The range tests rely on each enumeration's values being contiguous between the two names
    // compared. Orientation is instead matched against its two accepted values.
    if (in->textAlign < TXT_AL_LEFT || in->textAlign > TXT_AL_RIGHT || in->charAlign < CH_AL_TOP ||
        in->charAlign > CH_AL_BASELINE || (in->orientation != CO_DIR_VERT && in->orientation != CO_DIR_ORT) ||
        in->direction < RW_DIR_AUTO || in->direction > RW_DIR_RTL)
        return RW_RESULT_INVALID_ARG;
    // previouslyFlipped must be exactly 0 or 1; another nonzero value is refused, not taken as
    // true.
    if (current && (in->keepUpright < RW_UPRIGHT_NEVER || in->keepUpright > RW_UPRIGHT_KEEP ||
                    (in->previouslyFlipped != 0 && in->previouslyFlipped != 1) || in->side < RW_SIDE_LEFT ||
                    in->side > RW_SIDE_BELOW || in->overflow < RW_OVERFLOW_NONE || in->overflow > RW_OVERFLOW_REFUSE))
        return RW_RESULT_INVALID_ARG;
    if (!std::isfinite(in->rotation))
        return RW_RESULT_NOT_FINITE;
    // A field the caller's version lacks is replaced by 0.0, which passes both tests, so one call
    // serves every version without reading beyond the structure.
    const INT32 distances = CheckCoordinates(
        {in->startOffset, in->letterSpacing, current ? in->offset : 0.0, latest ? in->fitLength : 0.0});
    if (distances != RW_RESULT_OK)
        return distances;
    // Tested after the coordinate check so that the more specific answer wins: NaN gives
    // RW_RESULT_NOT_FINITE, a huge negative offset RW_RESULT_OUT_OF_RANGE, and -5
    // RW_RESULT_INVALID_ARG.
    if (current && in->offset < 0.0)
        return RW_RESULT_INVALID_ARG;
    out->startOffset = in->startOffset;
    // This cast and those below convert by number, so the layout's enumerations must keep the same
    // values as the header's. The range checks above ensure that no value outside them gets this
    // far.
    out->align = static_cast<eLayoutAlign>(in->textAlign);
    out->line = static_cast<eLayoutLine>(in->charAlign);
    out->upright = in->orientation == CO_DIR_VERT;
    out->rotationDeg = in->rotation;
    out->letterSpacing = in->letterSpacing;
    out->direction = static_cast<eLayoutDirection>(in->direction);
    if (current) {
        out->keepUpright = static_cast<eKeepUpright>(in->keepUpright);
        out->previouslyFlipped = in->previouslyFlipped == 1;
        out->offset = in->offset;
        out->side = static_cast<eLayoutSide>(in->side);
        out->overflow = static_cast<eOverflow>(in->overflow);
    }
    if (latest) {
        out->fit = static_cast<eFit>(in->fit);
        out->fitLength = in->fitLength;
    }
    return RW_RESULT_OK;
}

RW_POINTD Point(const sPathPoint& p)
{
    return RW_POINTD{p.x, p.y};
}

// Flattens one cluster and its cell into the record handed to callers. The layout keeps half-open
// ranges, the record a start and a count: text from 3 to 5 becomes textStart 3, textLength 2.
RW_CLUSTER ClusterRecord(const sLayout& layout, std::size_t i)
{
    const sLayoutCluster& c = layout.Cluster(i);
    const sLayoutCell cell = layout.Cell(i);
    RW_CLUSTER out = {};
    out.textStart = c.textStart;
    out.textLength = c.textEnd - c.textStart;
    out.glyphStart = c.glyphStart;
    out.glyphCount = c.glyphEnd - c.glyphStart;
    out.placed = c.placed ? 1 : 0;
    out.rtl = c.rtl ? 1 : 0;
    out.origin = RW_POINTD{c.x, c.y};
    out.angle = c.angle * DegreesPerRadian;
    out.advance = c.advance;
    out.distance = c.distance;
    for (int k = 0; k < 4; ++k)
        out.cell[k] = Point(cell.corner[k]);
    return out;
}

// The two-call pattern: needed always written; the array written whole when
// it holds count items, otherwise not at all.
template <class Item, class Fill>
INT32 TwoCall(const RW_LAYOUT* layout, Item* items, INT32 capacity, INT32* needed, std::size_t count, Fill&& fill)
{
    // A null array is accepted only with capacity 0, which is the sizing call. Arguments refused
    // here leave needed unwritten.
    if (!layout || !needed || capacity < 0 || (capacity > 0 && !items))
        return RW_RESULT_INVALID_ARG;
    return Guarded([&] {
        *needed = static_cast<INT32>(count);
        // With 5 items and room for 3, needed becomes 5 and the array stays untouched. With no
        // items, capacity 0 is enough and the sizing call already answers RW_RESULT_OK.
        if (static_cast<std::size_t>(capacity) < count)
            return RW_RESULT_MORE_DATA;
        for (std::size_t i = 0; i < count; ++i)
            items[i] = fill(i);
        return RW_RESULT_OK;
    });
}

// A query on a layout that writes one value.
template <class Out, class Body>
INT32 Query(const RW_LAYOUT* layout, Out* out, Body&& body)
{
    if (!layout || !out)
        return RW_RESULT_INVALID_ARG;
    // The value is stored after body has returned, so if body throws, *out keeps what it held.
    return Guarded([&] {
        *out = body(*layout->layout);
        return RW_RESULT_OK;
    });
}

// Tells whether the caller set size to a structure known here. Info must not be null, and FillInfo
// and the copy in RunewayLayoutCreateEx depend on this test having passed.
bool InfoSize(const RW_LAYOUT_INFO* info)
{
    return info->size == sizeof(RW_LAYOUT_INFO) || info->size == RW_LAYOUT_INFO_SIZE_V1 ||
           info->size == RW_LAYOUT_INFO_SIZE_V2;
}

// The fields the caller's size covers.
void FillInfo(const sLayout& l, RW_LAYOUT_INFO* info)
{
    info->placedCount = static_cast<INT32>(l.PlacedCount());
    info->flipped = l.Flipped() ? 1 : 0;
    info->overflow = static_cast<INT32>(l.Overflowed());
    // An older caller's structure ends here, and writing on would overwrite memory behind it. New
    // fields belong after a further check of this kind.
    if (info->size == RW_LAYOUT_INFO_SIZE_V1)
        return;
    info->glyphScale = l.GlyphScale();
    info->fitSpacing = l.FitSpacing();
    info->anchor = l.Anchor();
    info->largestBend = l.LargestBend();
    if (info->size == RW_LAYOUT_INFO_SIZE_V2)
        return;
    info->width = l.Width();
    info->curveLength = l.CurveLength();
}

} // namespace

// Checks arguments, reads the options, measures the path and then creates the layout, stopping at
// the first step that fails. The handle is stored last, so on failure *layout keeps its value,
// while info is written on success and when the text is refused for overflowing.
extern "C" INT32 __stdcall RunewayLayoutCreateEx(HDC dc, RW_PATH* path, const WCHAR* text, INT32 len,
                                                 const RW_LAYOUT_OPTIONS* options, RW_LAYOUT** layout,
                                                 RW_LAYOUT_INFO* info)
{
    // A len of -1 is passed on to the layout as it is. Null text is accepted only with len 0.
    if (!dc || !path || !layout || len < -1 || (!text && len != 0) || (info && !InfoSize(info)))
        return RW_RESULT_INVALID_ARG;
    sLayoutOptions settings;
    const INT32 read = ReadOptions(options, &settings);
    if (read != RW_RESULT_OK)
        return read;
    return Guarded([&] {
        eMeasureResult why = eMeasureResult::Empty;
        const sPathMeasure* measure = path->measured.Measured(&why);
        // With no measure, why selects the answer; a reason other than TooLong or NoMemory is
        // reported as an empty path.
        if (!measure)
            return why == eMeasureResult::TooLong    ? RW_RESULT_OUT_OF_RANGE
                   : why == eMeasureResult::NoMemory ? RW_RESULT_NO_MEMORY
                                                     : RW_RESULT_EMPTY_PATH;
        // The unique_ptr owns the new object until release, so an early return or an exception
        // below destroys it.
        auto made = std::make_unique<RW_LAYOUT>();
        sOverflowReport refused;
        const eLayoutResult r = sLayout::Create(dc, *measure, text, len, settings, &made->layout, &refused);
        // A refused text leaves no layout to query, so the figures come from the report instead
        // and let the caller see by how much it failed to fit. Other failures leave info as it
        // was.
        if (r == eLayoutResult::Overflow && info) {
            RW_LAYOUT_INFO out = {};
            out.size = info->size;
            out.overflow = RW_OVERFLOW_REFUSE;
            out.placedCount = static_cast<INT32>(refused.placed);
            out.glyphScale = refused.glyphScale;
            out.fitSpacing = refused.fitSpacing;
            out.anchor = refused.anchor;
            out.largestBend = refused.largestBend;
            out.width = refused.width;
            out.curveLength = refused.curveLength;
            // Copies only the leading part that the caller's size covers. The size was put into
            // out first, because this copy overwrites the caller's own size field too.
            std::memcpy(info, &out, info->size);
        }
        if (r != eLayoutResult::Ok)
            return FromLayoutResult(r);
        // Filled while made still owns the layout: were this to throw, the layout would be freed
        // and no handle handed out.
        if (info)
            FillInfo(*made->layout, info);
        *layout = made.release();
        return RW_RESULT_OK;
    });
}

extern "C" INT32 __stdcall RunewayLayoutCreate(HDC dc, RW_PATH* path, const WCHAR* text, INT32 len,
                                               const RW_LAYOUT_OPTIONS* options, RW_LAYOUT** layout)
{
    return RunewayLayoutCreateEx(dc, path, text, len, options, layout, nullptr);
}

extern "C" INT32 __stdcall RunewayLayoutOptionsInit(RW_LAYOUT_OPTIONS* options, UINT32 size)
{
    if (!options || (size != sizeof(RW_LAYOUT_OPTIONS) && size != RW_LAYOUT_OPTIONS_SIZE_V3 &&
                     size != RW_LAYOUT_OPTIONS_SIZE_V2 && size != RW_LAYOUT_OPTIONS_SIZE_V1))
        return RW_RESULT_INVALID_ARG;
    const RW_LAYOUT_OPTIONS defaults = RW_LAYOUT_OPTIONS_INIT;
    std::memcpy(options, &defaults, size);
    // Replaces the size that came with the defaults, so that ReadOptions later recognises the
    // version the caller asked for and reads no further than its fields.
    options->size = size;
    return RW_RESULT_OK;
}

extern "C" INT32 __stdcall RunewayLayoutFree(RW_LAYOUT* layout)
{
    // Deleting null does nothing, so freeing a null handle also answers RW_RESULT_OK.
    delete layout; // the destructors throw nothing
    return RW_RESULT_OK;
}

extern "C" INT32 __stdcall RunewayLayoutClusterCount(const RW_LAYOUT* layout, INT32* count)
{
    return Query(layout, count, [](const sLayout& l) { return static_cast<INT32>(l.ClusterCount()); });
}

extern "C" INT32 __stdcall RunewayLayoutClusters(const RW_LAYOUT* layout, RW_CLUSTER* clusters, INT32 capacity,
                                                 INT32* needed)
{
    // A null layout gets a count of 0 just to reach TwoCall, which refuses it before the count or
    // the lambda is used.
    const std::size_t count = layout ? layout->layout->ClusterCount() : 0;
    return TwoCall(layout, clusters, capacity, needed, count,
                   [&](std::size_t i) { return ClusterRecord(*layout->layout, i); });
}

extern "C" INT32 __stdcall RunewayLayoutClusterCenter(const RW_LAYOUT* layout, INT32 cluster, RW_POINTD* center)
{
    // The index counts from 0. The negative test has to come before the cast, which would turn -1
    // into a huge unsigned number.
    if (!layout || !center || cluster < 0 || static_cast<std::size_t>(cluster) >= layout->layout->ClusterCount())
        return RW_RESULT_INVALID_ARG;
    return Guarded([&] {
        const sPathPoint c = layout->layout->Centre(static_cast<std::size_t>(cluster));
        *center = RW_POINTD{c.x, c.y};
        return RW_RESULT_OK;
    });
}

extern "C" INT32 __stdcall RunewayLayoutGlyphs(const RW_LAYOUT* layout, WORD* glyphs, INT32 capacity, INT32* needed)
{
    const std::size_t count = layout ? layout->layout->Glyphs().size() : 0;
    return TwoCall(layout, glyphs, capacity, needed, count, [&](std::size_t i) { return layout->layout->Glyphs()[i]; });
}

extern "C" INT32 __stdcall RunewayLayoutInfo(const RW_LAYOUT* layout, RW_LAYOUT_INFO* info)
{
    if (!layout || !info || !InfoSize(info))
        return RW_RESULT_INVALID_ARG;
    return Guarded([&] {
        FillInfo(*layout->layout, info);
        return RW_RESULT_OK;
    });
}

extern "C" INT32 __stdcall RunewayLayoutWidth(const RW_LAYOUT* layout, double* width)
{
    return Query(layout, width, [](const sLayout& l) { return l.Width(); });
}

extern "C" INT32 __stdcall RunewayLayoutHitTest(const RW_LAYOUT* layout, double x, double y, INT32* cluster)
{
    // Applies only when both pointers are present, so a null argument is still answered by Query
    // with RW_RESULT_INVALID_ARG, even with a NaN coordinate.
    if (layout && cluster && (!std::isfinite(x) || !std::isfinite(y)))
        return RW_RESULT_NOT_FINITE;
    return Query(layout, cluster, [&](const sLayout& l) { return static_cast<INT32>(l.HitTest(x, y)); });
}

extern "C" INT32 __stdcall RunewayLayoutBounds(const RW_LAYOUT* layout, RW_BOUNDS* bounds)
{
    return Query(layout, bounds, [](const sLayout& l) {
        const sPathBounds b = l.Bounds();
        return RW_BOUNDS{b.left, b.top, b.right, b.bottom};
    });
}

extern "C" INT32 __stdcall RunewayLayoutDraw(const RW_LAYOUT* layout, HDC dc, double dx, double dy, COLORREF color)
{
    if (!layout || !dc)
        return RW_RESULT_INVALID_ARG;
    const INT32 offset = CheckCoordinates({dx, dy});
    if (offset != RW_RESULT_OK)
        return offset;
    return Guarded([&] { return FromLayoutResult(layout->layout->Draw(dc, dx, dy, color)); });
}

extern "C" INT32 __stdcall RunewayLayoutDrawHalo(const RW_LAYOUT* layout, HDC dc, double dx, double dy, double width,
                                                 COLORREF color)
{
    if (!layout || !dc)
        return RW_RESULT_INVALID_ARG;
    const INT32 offset = CheckCoordinates({dx, dy});
    if (offset != RW_RESULT_OK)
        return offset;
    if (!std::isfinite(width))
        return RW_RESULT_NOT_FINITE;
    // The order of the tests decides the answer: NaN or infinity is not finite, 0 or less is
    // invalid, above the maximum is out of range. The maximum itself is accepted.
    if (!(width > 0.0))
        return RW_RESULT_INVALID_ARG;
    if (width > sLayout::MaxHaloWidth)
        return RW_RESULT_OUT_OF_RANGE;
    return Guarded([&] { return FromLayoutResult(layout->layout->DrawHalo(dc, dx, dy, width, color)); });
}

// Builds a new path from the placed glyphs' outlines, shifted by dx and dy. It can then be used
// like a path from the path exports, and the caller frees it with RunewayPathFree.
extern "C" INT32 __stdcall RunewayLayoutOutlines(const RW_LAYOUT* layout, double dx, double dy, RW_PATH** path)
{
    if (!layout || !path)
        return RW_RESULT_INVALID_ARG;
    const INT32 offset = CheckCoordinates({dx, dy});
    if (offset != RW_RESULT_OK)
        return offset;
    return Guarded([&] {
        auto made = std::make_unique<RW_PATH>();
        sPath& out = made->measured.Edit();
        // An affine map takes a Bezier to the Bezier of the mapped points.
        const bool read = layout->layout->ForEachPlacedGlyph(dx, dy, [&](const sGlyphOutline& o, const sGlyphMap& map) {
            const float* p = o.xy.data();
            // x(k) and y(k) map the k-th point of the current verb. They capture p by reference,
            // so they follow it as it advances, and both need the point's two coordinates because
            // the map may mix them.
            auto x = [&](int k) { return map.MapX(p[2 * k], p[2 * k + 1]); };
            auto y = [&](int k) { return map.MapY(p[2 * k], p[2 * k + 1]); };
            const std::size_t n = o.verbs.size();
            for (std::size_t v = 0; v < n; ++v) {
                switch (o.verbs[v]) {
                case sGlyphOutline::Move: out.MoveTo(x(0), y(0)); break;
                case sGlyphOutline::Line: out.LineTo(x(0), y(0)); break;
                case sGlyphOutline::Quad: out.QuadTo(x(0), y(0), x(1), y(1)); break;
                case sGlyphOutline::Cubic: out.CubicTo(x(0), y(0), x(1), y(1), x(2), y(2)); break;
                default: break;
                }
                // Steps over the floats the verb used: one point for a move or line, two for a
                // quad, three for a cubic. Move, Line, Quad read from offsets 0, 2 and 4 and end
                // at 8. A wrong step would misplace everything after it in the glyph.
                p += o.verbs[v] == sGlyphOutline::Quad ? 4 : o.verbs[v] == sGlyphOutline::Cubic ? 6 : 2;
                // Each contour ends where it began: closed, as the glyph is.
                if (v + 1 == n || o.verbs[v + 1] == sGlyphOutline::Move)
                    out.Close();
            }
        });
        // Returning here destroys the partly built path, and the caller's pointer is not changed.
        if (!read)
            return RW_RESULT_PLATFORM_FAILED;
        *path = made.release();
        return RW_RESULT_OK;
    });
}

extern "C" INT32 __stdcall RunewayLayoutRegion(const RW_LAYOUT* layout, HDC dc, double dx, double dy, INT32 flags,
                                               HRGN* region)
{
    // Flags must equal one of the two values; a combination of them is refused.
    if (!layout || !dc || !region || (flags != RW_REGION_CELLS && flags != RW_REGION_OUTLINES))
        return RW_RESULT_INVALID_ARG;
    const INT32 offset = CheckCoordinates({dx, dy});
    if (offset != RW_RESULT_OK)
        return offset;
    return Guarded([&] {
        // Received in a local first, so the caller's *region changes only when the layout reports
        // success.
        HRGN made = nullptr;
        const eLayoutResult r = layout->layout->Region(dc, dx, dy, flags == RW_REGION_OUTLINES, &made);
        if (r == eLayoutResult::Ok)
            *region = made;
        return FromLayoutResult(r);
    });
}
