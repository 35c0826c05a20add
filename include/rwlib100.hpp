// rwlib100 for C++17: owners over the flat path and layout calls of
// rwlib100.h, header-only, nothing new exported.
//
// - rw::Path, rw::Layout and rw::Region own an RW_PATH*, an RW_LAYOUT* and an
//   HRGN: movable, never copyable, freed once by their destructor. A moved-from
//   owner is empty; calls on an empty owner answer RW_RESULT_INVALID_ARG.
// - Every call answers its result code with its value: rw::Status for calls
//   without a value, rw::Result<T> otherwise. Nothing here throws, so a build
//   with exceptions off compiles it; where exceptions are on, orThrow() turns
//   a failure into rw::Error (the code and a message).
// - Arrays come back as std::vector (the two-call pattern is in one place),
//   text goes in as std::wstring_view, options are built with their size set.
#ifndef RWLIB100_HPP
#define RWLIB100_HPP

#include "rwlib100.h"

#include <climits>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#if defined(__cpp_exceptions) || defined(_CPPUNWIND)
#define RW_HPP_EXCEPTIONS 1
#include <stdexcept>
#endif

namespace rw {

// What a result code means, in a few words (static storage).
inline const char* ResultMessage(INT32 code) noexcept
{
    switch (code) {
    case RW_RESULT_OK: return "done";
    case RW_RESULT_BASE_REFUSED: return "base point refused";
    case RW_RESULT_NOT_DRAWN: return "not drawn";
    case RW_RESULT_KNOTS_REFUSED: return "knots refused";
    case RW_RESULT_NULL_HANDLER: return "null error handler";
    case RW_RESULT_INVALID_ARG: return "invalid argument";
    case RW_RESULT_NOT_FINITE: return "a value is not finite";
    case RW_RESULT_OUT_OF_RANGE: return "a value is out of range";
    case RW_RESULT_NO_CURRENT_POINT: return "no current point";
    case RW_RESULT_SYNTAX: return "SVG path data does not parse";
    case RW_RESULT_NO_MEMORY: return "out of memory";
    case RW_RESULT_EMPTY_PATH: return "the path is empty";
    case RW_RESULT_MORE_DATA: return "the array is too small";
    case RW_RESULT_DC_MISMATCH: return "the device context differs from the layout's";
    case RW_RESULT_PLATFORM_FAILED: return "the platform failed";
    case RW_RESULT_OVERFLOW: return "the text does not fit its path";
    case RW_RESULT_BEND_LIMIT: return "the path bends more than the bend limit";
    default: return "unknown result";
    }
}

#ifdef RW_HPP_EXCEPTIONS
// Thrown by orThrow(): the result code, and the offset of the bad token for
// SVG path data (-1 otherwise).
class Error : public std::runtime_error {
public:
    Error(INT32 code, INT32 offset)
        : std::runtime_error(offset >= 0 ? std::string(ResultMessage(code)) + " at offset " + std::to_string(offset)
                                         : std::string(ResultMessage(code))),
          code_(code), offset_(offset)
    {
    }
    INT32 code() const noexcept { return code_; }
    INT32 offset() const noexcept { return offset_; }

private:
    INT32 code_;
    INT32 offset_;
};
#endif

// A result code; offset() is where SVG path data failed to parse, else -1.
class Status {
public:
    constexpr Status(INT32 code = RW_RESULT_OK, INT32 offset = -1) noexcept : code_(code), offset_(offset) {}
    constexpr bool ok() const noexcept { return code_ == RW_RESULT_OK; }
    constexpr explicit operator bool() const noexcept { return ok(); }
    constexpr INT32 code() const noexcept { return code_; }
    constexpr INT32 offset() const noexcept { return offset_; }
    const char* message() const noexcept { return ResultMessage(code_); }
#ifdef RW_HPP_EXCEPTIONS
    void orThrow() const
    {
        if (!ok())
            throw Error(code_, offset_);
    }
#endif

private:
    INT32 code_;
    INT32 offset_;
};

// A value with the code that made it: the value is there exactly when ok().
template <class T>
class Result {
public:
    Result(T value) noexcept(std::is_nothrow_move_constructible_v<T>) : value_(std::move(value)) {}
    Result(Status failure) noexcept : status_(failure) {}

    bool ok() const noexcept { return status_.ok(); }
    explicit operator bool() const noexcept { return ok(); }
    const Status& status() const noexcept { return status_; }
    INT32 code() const noexcept { return status_.code(); }

    // Only when ok().
    T& value() & noexcept { return *value_; }
    const T& value() const& noexcept { return *value_; }
    T&& value() && noexcept { return std::move(*value_); }
    T* operator->() noexcept { return &*value_; }
    const T* operator->() const noexcept { return &*value_; }
    T& operator*() & noexcept { return *value_; }
    const T& operator*() const& noexcept { return *value_; }

    // The value, or fallback on failure (for copyable values).
    T valueOr(T fallback) const& { return ok() ? *value_ : std::move(fallback); }

#ifdef RW_HPP_EXCEPTIONS
    T orThrow() &&
    {
        status_.orThrow();
        return std::move(*value_);
    }
#endif

private:
    std::optional<T> value_;
    Status status_;
};

namespace detail {

// One owner for each kind of handle: moves hand the handle over, copies do
// not exist, the destructor frees it once. Free must accept what it is given.
template <class Handle, class Free>
class Owner {
public:
    Owner() noexcept = default;
    explicit Owner(Handle handle) noexcept : handle_(handle) {}
    Owner(const Owner&) = delete;
    Owner& operator=(const Owner&) = delete;
    Owner(Owner&& other) noexcept : handle_(other.release()) {}
    Owner& operator=(Owner&& other) noexcept
    {
        if (this != &other)
            reset(other.release());
        return *this;
    }
    ~Owner() { reset(); }

    Handle get() const noexcept { return handle_; }
    explicit operator bool() const noexcept { return handle_ != Handle(); }
    // Gives the handle up: the caller frees it.
    Handle release() noexcept { return std::exchange(handle_, Handle()); }
    // Frees the handle held (if any) and takes this one.
    void reset(Handle handle = Handle()) noexcept
    {
        Handle old = std::exchange(handle_, handle);
        if (old != Handle())
            Free()(old);
    }

private:
    Handle handle_ = Handle();
};

struct FreePath {
    void operator()(RW_PATH* p) const noexcept { RunewayPathFree(p); }
};
struct FreeLayout {
    void operator()(RW_LAYOUT* l) const noexcept { RunewayLayoutFree(l); }
};
struct FreeRegion {
    void operator()(HRGN r) const noexcept { DeleteObject(r); }
};

// Text lengths beyond INT32 are refused rather than cut.
inline bool TextLength(std::wstring_view text, INT32* len) noexcept
{
    if (text.size() > static_cast<size_t>(INT_MAX))
        return false;
    *len = static_cast<INT32>(text.size());
    return true;
}

// The two-call pattern: ask the count, fetch into a vector of that size; ask
// again should the count have grown in between.
template <class T, class Fetch>
Result<std::vector<T>> FetchArray(Fetch fetch)
{
    std::vector<T> items;
    INT32 needed = 0;
    INT32 r = fetch(nullptr, 0, &needed);
    while (r == RW_RESULT_OK || r == RW_RESULT_MORE_DATA) {
        if (needed < 0)
            return Status(RW_RESULT_PLATFORM_FAILED);
        if (r == RW_RESULT_OK && static_cast<size_t>(needed) <= items.size()) {
            items.resize(static_cast<size_t>(needed));
            return items;
        }
        items.resize(static_cast<size_t>(needed));
        r = fetch(items.data(), needed, &needed);
    }
    return Status(r);
}

// A query that writes one value: its result code, or the value.
template <class T, class Query>
Result<T> Ask(Query query)
{
    T value{};
    INT32 r = query(&value);
    if (r != RW_RESULT_OK)
        return Status(r);
    return value;
}

} // namespace detail

// A region in device units (as RunewayLayoutRegion makes it), deleted once.
class Region : public detail::Owner<HRGN, detail::FreeRegion> {
public:
    using Owner::Owner;
};

// How a layout lies on its path: RW_LAYOUT_OPTIONS with its size set and
// today's defaults; each setter answers the options for chaining.
class LayoutOptions {
public:
    // The documented defaults, with the size set.
    LayoutOptions() noexcept : o_(RW_LAYOUT_OPTIONS_INIT) {}

    LayoutOptions& startOffset(double v) noexcept { return set(&RW_LAYOUT_OPTIONS::startOffset, v); }
    LayoutOptions& textAlign(INT32 v) noexcept { return set(&RW_LAYOUT_OPTIONS::textAlign, v); }
    LayoutOptions& charAlign(INT32 v) noexcept { return set(&RW_LAYOUT_OPTIONS::charAlign, v); }
    LayoutOptions& orientation(INT32 v) noexcept { return set(&RW_LAYOUT_OPTIONS::orientation, v); }
    LayoutOptions& rotation(double degrees) noexcept { return set(&RW_LAYOUT_OPTIONS::rotation, degrees); }
    LayoutOptions& letterSpacing(double v) noexcept { return set(&RW_LAYOUT_OPTIONS::letterSpacing, v); }
    LayoutOptions& direction(INT32 v) noexcept { return set(&RW_LAYOUT_OPTIONS::direction, v); }
    LayoutOptions& keepUpright(INT32 v) noexcept { return set(&RW_LAYOUT_OPTIONS::keepUpright, v); }
    LayoutOptions& previouslyFlipped(bool v) noexcept { return set(&RW_LAYOUT_OPTIONS::previouslyFlipped, v ? 1 : 0); }
    LayoutOptions& offset(double v, INT32 side = RW_SIDE_LEFT) noexcept
    {
        o_.side = side;
        return set(&RW_LAYOUT_OPTIONS::offset, v);
    }
    LayoutOptions& overflow(INT32 v) noexcept { return set(&RW_LAYOUT_OPTIONS::overflow, v); }
    LayoutOptions& fit(INT32 how, double length = 0.0) noexcept
    {
        o_.fitLength = length;
        return set(&RW_LAYOUT_OPTIONS::fit, how);
    }
    LayoutOptions& bendLimit(double degrees, double rangeStart = 0.0, double rangeEnd = 0.0) noexcept
    {
        o_.rangeStart = rangeStart;
        o_.rangeEnd = rangeEnd;
        return set(&RW_LAYOUT_OPTIONS::bendLimit, degrees);
    }

    // overflowFlags: RW_OVERFLOW_FLAG_ values, e.g. RW_OVERFLOW_FLAGS_LABEL.
    LayoutOptions& overflowFlags(INT32 v) noexcept { return set(&RW_LAYOUT_OPTIONS::overflowFlags, v); }
    // A start offset counted as a fraction of a subpath (RW_START_SUBPATH_FRACTION) or of the path.
    LayoutOptions& startFraction(double fraction, INT32 unit = RW_START_SUBPATH_FRACTION, INT32 subpath = 0) noexcept
    {
        o_.startUnit = unit;
        o_.startSubpath = subpath;
        return set(&RW_LAYOUT_OPTIONS::startOffset, fraction);
    }

    const RW_LAYOUT_OPTIONS& get() const noexcept { return o_; }
    RW_LAYOUT_OPTIONS& get() noexcept { return o_; }

private:
    template <class Field, class Value>
    LayoutOptions& set(Field RW_LAYOUT_OPTIONS::*field, Value v) noexcept
    {
        o_.*field = static_cast<Field>(v);
        return *this;
    }
    RW_LAYOUT_OPTIONS o_;
};

// A path of lines, arcs and Bezier curves in logical units, measured once on
// the first query after a change (see rwlib100.h).
class Path : public detail::Owner<RW_PATH*, detail::FreePath> {
public:
    using Owner::Owner;

    static Result<Path> create()
    {
        return Make([](RW_PATH** p) { return RunewayPathCreate(p); });
    }
    // On a syntax error the status carries the offset of the bad token.
    static Result<Path> fromSvg(std::wstring_view data)
    {
        INT32 len = 0;
        if (!detail::TextLength(data, &len))
            return Status(RW_RESULT_INVALID_ARG);
        INT32 offset = -1;
        RW_PATH* p = nullptr;
        INT32 r = RunewayPathFromSvg(data.data() ? data.data() : L"", len, &p, &offset);
        if (r != RW_RESULT_OK)
            return Status(r, offset);
        return Path(p);
    }
    static Result<Path> fromDC(HDC dc)
    {
        return Make([dc](RW_PATH** p) { return RunewayPathFromDC(dc, p); });
    }
    static Result<Path> fromKnots(const std::vector<RW_KNOT>& knots, INT32 polyOrder)
    {
        if (knots.size() > static_cast<size_t>(INT_MAX))
            return Status(RW_RESULT_INVALID_ARG);
        return Make([&](RW_PATH** p) {
            return RunewayPathFromKnots(static_cast<INT32>(knots.size()), knots.data(), polyOrder, p);
        });
    }

    Status moveTo(double x, double y) noexcept { return RunewayPathMoveTo(get(), x, y); }
    Status lineTo(double x, double y) noexcept { return RunewayPathLineTo(get(), x, y); }
    Status quadTo(double x1, double y1, double x, double y) noexcept { return RunewayPathQuadTo(get(), x1, y1, x, y); }
    Status cubicTo(double x1, double y1, double x2, double y2, double x, double y) noexcept
    {
        return RunewayPathCubicTo(get(), x1, y1, x2, y2, x, y);
    }
    Status arcTo(double rx, double ry, double rotation, bool largeArc, bool sweep, double x, double y) noexcept
    {
        return RunewayPathArcTo(get(), rx, ry, rotation, largeArc ? 1 : 0, sweep ? 1 : 0, x, y);
    }
    Status close() noexcept { return RunewayPathClose(get()); }
    Status setTolerance(double tolerance) noexcept { return RunewayPathSetTolerance(get(), tolerance); }

    Result<double> length() const
    {
        return detail::Ask<double>([this](double* v) { return RunewayPathLength(get(), v); });
    }
    Result<RW_BOUNDS> bounds() const
    {
        return detail::Ask<RW_BOUNDS>([this](RW_BOUNDS* v) { return RunewayPathBounds(get(), v); });
    }
    Result<bool> isClosed() const
    {
        Result<INT32> closed = detail::Ask<INT32>([this](INT32* v) { return RunewayPathIsClosed(get(), v); });
        if (!closed)
            return closed.status();
        return *closed != 0;
    }
    Result<RW_PATH_SAMPLE> sampleAt(double distance) const
    {
        return detail::Ask<RW_PATH_SAMPLE>(
            [this, distance](RW_PATH_SAMPLE* v) { return RunewayPathSampleAt(get(), distance, v); });
    }
    // Degrees counter-clockwise on the screen, as clusters give their angles.
    Result<double> angleAt(double distance) const
    {
        return detail::Ask<double>([this, distance](double* v) { return RunewayPathAngleAt(get(), distance, v); });
    }
    // SVG path data that fromSvg reads back to the same path.
    Result<std::wstring> toSvg() const
    {
        Result<std::vector<WCHAR>> data = detail::FetchArray<WCHAR>(
            [this](WCHAR* a, INT32 n, INT32* needed) { return RunewayPathToSvg(get(), a, n, needed); });
        if (!data)
            return data.status();
        const std::vector<WCHAR>& chars = *data;
        return std::wstring(chars.begin(), chars.empty() ? chars.end() : chars.end() - 1); // without its zero
    }

    // Through dc's own path calls: stroked with its pen, filled with its brush.
    Status stroke(HDC dc, double dx = 0.0, double dy = 0.0) const noexcept
    {
        return RunewayPathStroke(get(), dc, dx, dy);
    }
    Status fill(HDC dc, double dx = 0.0, double dy = 0.0, INT32 fillMode = RW_FILL_DC_MODE) const noexcept
    {
        return RunewayPathFill(get(), dc, dx, dy, fillMode);
    }

private:
    template <class Create>
    static Result<Path> Make(Create create)
    {
        RW_PATH* p = nullptr;
        INT32 r = create(&p);
        if (r != RW_RESULT_OK)
            return Status(r);
        return Path(p);
    }
};

// A text shaped once and laid along a path: immutable, queried and drawn
// again without shaping (see rwlib100.h). It does not need its path.
class Layout : public detail::Owner<RW_LAYOUT*, detail::FreeLayout> {
public:
    using Owner::Owner;

    // Laid with the font selected in dc; dc is read, not kept.
    static Result<Layout> create(HDC dc, const Path& path, std::wstring_view text,
                                 const LayoutOptions& options = LayoutOptions())
    {
        INT32 len = 0;
        if (!detail::TextLength(text, &len))
            return Status(RW_RESULT_INVALID_ARG);
        RW_LAYOUT* l = nullptr;
        INT32 r = RunewayLayoutCreate(dc, path.get(), text.data(), len, &options.get(), &l);
        if (r != RW_RESULT_OK)
            return Status(r);
        return Layout(l);
    }
    // As create, and *info (when not null) receives the layout's info, also
    // when an overflow is refused: the text's width and the curve's length.
    static Result<Layout> create(HDC dc, const Path& path, std::wstring_view text, const LayoutOptions& options,
                                 RW_LAYOUT_INFO* info)
    {
        INT32 len = 0;
        if (!detail::TextLength(text, &len))
            return Status(RW_RESULT_INVALID_ARG);
        if (info)
            info->size = sizeof *info;
        RW_LAYOUT* l = nullptr;
        INT32 r = RunewayLayoutCreateEx(dc, path.get(), text.data(), len, &options.get(), &l, info);
        if (r != RW_RESULT_OK)
            return Status(r);
        return Layout(l);
    }

    Result<INT32> clusterCount() const
    {
        return detail::Ask<INT32>([this](INT32* v) { return RunewayLayoutClusterCount(get(), v); });
    }
    // Clusters in visual order, along the path.
    Result<std::vector<RW_CLUSTER>> clusters() const
    {
        return detail::FetchArray<RW_CLUSTER>(
            [this](RW_CLUSTER* a, INT32 n, INT32* needed) { return RunewayLayoutClusters(get(), a, n, needed); });
    }
    Result<std::vector<WORD>> glyphs() const
    {
        return detail::FetchArray<WORD>(
            [this](WORD* a, INT32 n, INT32* needed) { return RunewayLayoutGlyphs(get(), a, n, needed); });
    }
    Result<RW_LAYOUT_INFO> info() const
    {
        RW_LAYOUT_INFO info{};
        info.size = sizeof info;
        INT32 r = RunewayLayoutInfo(get(), &info);
        if (r != RW_RESULT_OK)
            return Status(r);
        return info;
    }
    // The middle of a cluster's cell, in logical units.
    Result<RW_POINTD> clusterCenter(INT32 cluster) const
    {
        return detail::Ask<RW_POINTD>(
            [this, cluster](RW_POINTD* v) { return RunewayLayoutClusterCenter(get(), cluster, v); });
    }
    Result<double> width() const
    {
        return detail::Ask<double>([this](double* v) { return RunewayLayoutWidth(get(), v); });
    }
    // The cluster whose turned cell holds (x, y), or -1.
    Result<INT32> hitTest(double x, double y) const
    {
        return detail::Ask<INT32>([this, x, y](INT32* v) { return RunewayLayoutHitTest(get(), x, y, v); });
    }
    Result<RW_BOUNDS> bounds() const
    {
        return detail::Ask<RW_BOUNDS>([this](RW_BOUNDS* v) { return RunewayLayoutBounds(get(), v); });
    }
    // In color (CLR_INVALID: the text colour of dc), moved by (dx, dy).
    Status draw(HDC dc, double dx = 0.0, double dy = 0.0, COLORREF color = CLR_INVALID) const noexcept
    {
        return RunewayLayoutDraw(get(), dc, dx, dy, color);
    }
    // Only the halo: every point within width of the ink, in color (CLR_INVALID:
    // the background colour of dc). Draw every halo first, then the texts.
    Status drawHalo(HDC dc, double width, double dx = 0.0, double dy = 0.0,
                    COLORREF color = CLR_INVALID) const noexcept
    {
        return RunewayLayoutDrawHalo(get(), dc, dx, dy, width, color);
    }
    // Every placed glyph's outline, moved by (dx, dy), as a path to fill by winding.
    Result<Path> outlines(double dx = 0.0, double dy = 0.0) const
    {
        RW_PATH* p = nullptr;
        INT32 r = RunewayLayoutOutlines(get(), dx, dy, &p);
        if (r != RW_RESULT_OK)
            return Status(r);
        return Path(p);
    }
    // The region covered on dc, in its device units: RW_REGION_CELLS or RW_REGION_OUTLINES.
    Result<Region> region(HDC dc, double dx = 0.0, double dy = 0.0, INT32 flags = RW_REGION_CELLS) const
    {
        HRGN r = nullptr;
        INT32 code = RunewayLayoutRegion(get(), dc, dx, dy, flags, &r);
        if (code != RW_RESULT_OK)
            return Status(code);
        return Region(r);
    }
};

} // namespace rw

#endif // RWLIB100_HPP
