// A text shaped once and laid along a measured path: immutable once made,
// queried without drawing, drawn again without shaping or measuring. A layout
// keeps the fonts it uses as LOGFONTW together with the mapping it was made
// for, never a DC or a GDI object: fonts come from the process-wide cache
// when it draws.
#pragma once

#include <windows.h>

#include "geometry/path.h"
#include "geometry/path_measure.h"
#include "geometry/place_on_path.h"
#include "layout/cluster_ink.h"
#include "layout/dc_mapping.h"
#include "layout/glyph_outline.h"
#include "layout/outline_draw.h"
#include "shaping/reference_font.h"
#include "shaping/shaped_text.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <vector>

class sRegionUnion;
class sAreaRaster;

enum class eLayoutResult {
    Ok,
    InvalidArg, // an option out of its range, a null text with a length
    EmptyPath,  // a path of no length
    NoMemory,
    PlatformFailed, // no font, or the script processor or GDI refused
    DcMismatch,     // drawn on a DC of another mapping or resolution, or not a DC
    Overflow,       // the text does not fit its path and the overflow option refuses it
    BendLimit       // a bend between neighbouring clusters exceeds the limit, wherever the range lets the label go
};

enum class eLayoutLine { Top = 0, Centre = 1, Bottom = 2, Baseline = 3 };
enum class eLayoutAlign { Start = 0, Centre = 1, End = 2 };
enum class eLayoutDirection { Auto = 0, Ltr = 1, Rtl = 2 };
enum class eKeepUpright { Never = 0, Upright = 1 };
// Left or right of the path's direction of travel; above or below the text
// as it reads (left, or right once keep upright flipped it).
enum class eLayoutSide { Left = 0, Right = 1, Above = 2, Below = 3 };
// What startOffset counts: logical units; a fraction of the length of the
// subpath startSubpath; a fraction of the path's length.
enum class eStartUnit { Units = 0, SubpathFraction = 1, PathFraction = 2 };
// When the text does not fit: clusters off an open path (or caught by a
// parallel curve's loop) are not placed, or the path goes on along its end
// tangents, or clusters are dropped from the end in logical order and the
// rest shaped again, or the label is refused. Text longer than a closed
// subpath overlaps itself (None and Extend), is dropped or refused.
enum class eOverflow { None = 0, Extend = 1, Drop = 2, Refuse = 3 };
// Fitting the text to a length: not at all; by the spacing between clusters;
// by the glyphs' width too, the rest by spacing; as that, but only to
// tighten a text longer than the length (sLayout::Fit tells the order).
enum class eFit { None = 0, Spacing = 1, SpacingGlyphs = 2, Shrink = 3 };

struct sLayoutOptions {
    double startOffset = 0.0;
    eLayoutAlign align = eLayoutAlign::Start;
    eLayoutLine line = eLayoutLine::Baseline;
    bool upright = false;       // not turned with the path
    double rotationDeg = 0.0;   // counter-clockwise on the screen
    double letterSpacing = 0.0; // logical units between clusters
    eLayoutDirection direction = eLayoutDirection::Auto;
    // Upright: a label that would mostly read upside down is read from the
    // other end of its span instead. previouslyFlipped says the last layout
    // of this label was flipped: it widens the band it stays flipped in, so a
    // label dragged through the vertical does not flicker.
    eKeepUpright keepUpright = eKeepUpright::Never;
    bool previouslyFlipped = false;
    // The text follows the parallel curve this far (>= 0) from the path, on
    // this side of its direction of travel.
    double offset = 0.0;
    eLayoutSide side = eLayoutSide::Left;
    eOverflow overflow = eOverflow::None;
    // How the overflow option judges and drops: a text fits only when every
    // cluster's whole advance lies on the path (not only its centre); Drop
    // cuts only where a line may break (white space trimmed) and appends an
    // ellipsis, shaped with the kept text.
    bool wholeCells = false;
    bool dropAtWords = false;
    bool dropEllipsis = false;
    eStartUnit startUnit = eStartUnit::Units;
    int32_t startSubpath = 0; // >= 0; the subpath a SubpathFraction counts in
    eFit fit = eFit::None;
    double fitLength = 0.0; // > 0; 0: the length of the subpath the anchor lies on
    // The largest angle, in degrees (0, 180], allowed between the baselines of
    // neighbouring placed clusters; 0: no limit. With rangeEnd > rangeStart a
    // label beyond the limit moves its anchor within [rangeStart, rangeEnd],
    // as near to startOffset as it can, instead of being refused.
    double bendLimitDeg = 0.0;
    double rangeStart = 0.0, rangeEnd = 0.0;
};

// The range of the glyph scale fit may apply; the rest goes to spacing.
constexpr double FitMinGlyphScale = 0.5;
constexpr double FitMaxGlyphScale = 2.0;
// The lfWidth of a font whose glyphs fit scales: its width, or when that is
// 0 its average character width (in logical units), times scale (at least
// 1). With neither known (0) the width is left 0: the font's own.
LONG ScaledFontWidth(LONG width, double averageWidth, double scale);

// Keep upright flips a label whose length-weighted mean direction cosine
// lies below -KeepUprightBand, or below +KeepUprightBand when it was flipped
// before (about 6 degrees either side of the vertical for a straight label).
constexpr double KeepUprightBand = 0.1;

struct sLayoutCluster {
    int32_t textStart = 0, textEnd = 0;
    int32_t glyphStart = 0, glyphEnd = 0;
    int32_t font = 0; // index into the layout's fonts
    bool rtl = false;
    bool placed = false;     // its centre lies on the path
    bool whole = false;      // placed, its whole advance on the path
    double x = 0.0, y = 0.0; // baseline start, logical units
    double angle = 0.0;      // of the baseline, radians counter-clockwise on the screen
    double advance = 0.0;
    double distance = 0.0;  // along the path, of its centre
    double pathAngle = 0.0; // the path's direction there (see sPlacedCluster)
};

// The corners of a cluster's turned cell, as the cluster reads: top left,
// top right, bottom right, bottom left.
struct sLayoutCell {
    sPathPoint corner[4];
};

// What a layout follows when it is not a measured path: the engine's own
// traces, which place each cluster by rules of their own.
// The first font's cell, in logical units (design metrics, scaled).
struct sCellMetrics {
    double ascent = 0.0, height = 0.0, aveCharWidth = 0.0;
};

class sClusterTrace {
public:
    virtual ~sClusterTrace() = default;
    // Once before any cluster, with the text's whole width (spacing
    // included) and the first font's cell, which every cluster shares.
    virtual void Begin(double width, const sCellMetrics& firstFont) = 0;
    // The next cluster's baseline start and angle, given its advance and the
    // spacing after it.
    virtual sPlacedCluster Next(double advance, double gap) = 0;
};

// What a label refused for overflow measured, laid plainly: its width
// (spacing included), the length of the curve it would lie on (see
// sLayout::CurveLength), and the other answers of its layout.
struct sOverflowReport {
    double width = 0.0;
    double curveLength = 0.0;
    std::size_t placed = 0;
    double glyphScale = 1.0, fitSpacing = 0.0;
    double anchor = 0.0, largestBend = 0.0;
};

class sLayout {
public:
    // Shapes text[0, length) with the font dc has selected and lays it along
    // path. dc is read for its font, mapping and LOGPIXELSY only.
    // With report, a label refused for overflow says why in *report.
    static eLayoutResult Create(HDC dc, const sPathMeasure& path, const wchar_t* text, int32_t length,
                                const sLayoutOptions& options, std::unique_ptr<sLayout>* out,
                                sOverflowReport* report = nullptr);

    // The same along a trace, with font as the text's font and letterSpacing
    // between clusters; dc is read for its mapping only.
    static eLayoutResult CreateOnTrace(HDC dc, const LOGFONTW& font, const wchar_t* text, int32_t length,
                                       double letterSpacing, sClusterTrace& trace, std::unique_ptr<sLayout>* out);

    std::size_t ClusterCount() const { return clusters_.size(); }
    const sLayoutCluster& Cluster(std::size_t i) const { return clusters_[i]; }
    sLayoutCell Cell(std::size_t i) const;
    // The middle of the cluster's cell.
    sPathPoint Centre(std::size_t i) const;
    // Of the first font's cell, logical units.
    double Ascent() const { return ascent_; }
    double Descent() const { return descent_; }
    const std::vector<WORD>& Glyphs() const { return shaped_.Glyphs; }
    const std::wstring& Text() const { return shaped_.Text; }
    double Width() const { return width_; }
    // Laid from the other end to keep it upright.
    bool Flipped() const { return flipped_; }
    // What the overflow option did: None when the text fit (or the option
    // is None), Extend or Drop.
    eOverflow Overflowed() const { return overflowed_; }
    std::size_t PlacedCount() const;
    // What fit did: the scale of the glyphs' advances and ink (1 when it
    // scaled none), and the mean spacing it added to each gap it may
    // space (negative: tightened; 0 with none).
    double GlyphScale() const { return glyphScale_; }
    double FitSpacing() const { return fitSpacing_; }
    // Where the anchor ended up: startOffset, unless the bend limit moved it.
    double Anchor() const { return anchor_; }
    // The largest angle between neighbouring placed clusters, degrees.
    double LargestBend() const { return largestBend_; }
    // The length of the curve the text lies on: the closed subpath it runs
    // round, else the whole path; with an offset, the parallel curve of the
    // anchor's subpath (once round a closed one). 0 for a trace.
    double CurveLength() const { return curveLength_; }

    // The placed cluster whose cell holds (x, y), the nearest centre among
    // overlapping ones; -1 when none does.
    int HitTest(double x, double y) const;
    // Of the placed clusters' cells; all zero without any.
    sPathBounds Bounds() const;

    // Draws moved by (dx, dy) logical units in color (CLR_INVALID: the DC's
    // text colour). Safe from several threads at once, each on its own DC.
    eLayoutResult Draw(HDC dc, double dx, double dy, COLORREF color) const;
    // The halo: every point within width (0 < width <= MaxHaloWidth) logical
    // units of the glyphs' ink, moved by (dx, dy), in color (CLR_INVALID:
    // the DC's background colour); the text itself is not drawn. From the
    // outlines on raster DCs in device units, else GDI's path of the glyphs
    // stroked with a round pen 2 width wide and filled.
    static constexpr double MaxHaloWidth = 16384.0;
    eLayoutResult DrawHalo(HDC dc, double dx, double dy, double width, COLORREF color) const;
    // In device units of dc, as Draw would cover it: the cells, or the glyph
    // outlines. The caller owns *region.
    eLayoutResult Region(HDC dc, double dx, double dy, bool outlines, HRGN* region) const;

    // For a layout drawn once and dropped, on the DC it was made on (not
    // checked again): from outlines on raster DCs as Draw does, elsewhere
    // straight through GDI. With outline, the outline is handed over as
    // regions in device units (the callee owns each; false from it abandons
    // the drawing): with perCluster each cluster's on its own (to frame
    // each), else as few as may be: from outlines the whole text's at once,
    // through GDI one per call. Through GDI, clusters on a straight line
    // (straight) of one font and one turned angle go out in one call, unless
    // perCluster.
    eLayoutResult DrawOnce(HDC dc, COLORREF color, bool straight, bool perCluster,
                           const std::function<bool(HRGN)>& outline) const;

    // What the layout holds in memory, for the benchmark.
    std::size_t Bytes() const;

    ~sLayout();

    // Draws moved by (dx, dy) through GDI's own glyph output, turned fonts
    // and whole pixels, as on non-raster DCs (and for comparison).
    eLayoutResult DrawThroughGdi(HDC dc, double dx, double dy, COLORREF color) const;
    // Clusters [first, end) only, as Draw or DrawThroughGdi would draw them
    // (for measuring where each cluster's ink goes).
    eLayoutResult DrawClusters(HDC dc, std::size_t first, std::size_t end, double dx, double dy, COLORREF color,
                               bool throughGdi) const;

    // Calls each(outline, map) for every glyph with ink of every placed
    // cluster, map taking the outline's reference units to logical units,
    // moved by (dx, dy); false when a font has no outlines (a bitmap font).
    template <typename Each>
    bool ForEachPlacedGlyph(double dx, double dy, Each each) const
    {
        if (!ReadOutlines())
            return false;
        for (const sLayoutCluster& c : clusters_) {
            if (c.placed)
                ForEachGlyph(c, dx, dy, each);
        }
        return true;
    }

private:
    sLayout() = default;

    eLayoutResult Shape(HDC dc, const LOGFONTW& font, const wchar_t* text, int32_t length, int base);
    // Spacing and width; false when there is no cluster.
    bool Space(double letterSpacing);
    // Fit to the options' length: before placing (layout_fit.cpp).
    void Fit(const sPathMeasure& path, const sLayoutOptions& options);
    void ScaleGlyphs(double scale);
    void Place(const sPathMeasure& path, const sLayoutOptions& options, bool extend = false);
    // Shaped, spaced and placed, from nothing.
    static eLayoutResult Lay(HDC dc, const LOGFONTW& font, const wchar_t* text, int32_t length, int base,
                             const sPathMeasure& path, const sLayoutOptions& options, std::unique_ptr<sLayout>* out);
    // Every cluster placed on the path (with options.wholeCells, its whole
    // advance), and on a closed curve the text no longer than it; measures
    // curveLength_.
    bool Fits(const sPathMeasure& path, const sLayoutOptions& options);
    // Overflow's Drop: the longest prefix that fits, shaped again (layout_drop.cpp).
    static eLayoutResult Drop(HDC dc, const LOGFONTW& font, const sPathMeasure& path, const sLayoutOptions& options,
                              const sLayout& whole, std::unique_ptr<sLayout>* out);
    void Place(sClusterTrace& trace);
    // The bend limit's part of Create (bend_limit.cpp): measures the bends
    // and, beyond the limit, moves the anchor within the range or refuses.
    eLayoutResult HoldBend(const sPathMeasure& path, const sLayoutOptions& options);
    // The largest bend between neighbouring placed clusters, degrees.
    double MeasureBend() const;
    eLayoutResult CheckDc(HDC dc) const;
    // Every placed cluster's glyphs through GDI, the DC already set up. With
    // outlines, each cluster into a path of its own, whose region is added.
    bool PutGlyphs(HDC dc, double dx, double dy, std::size_t first = 0, std::size_t end = SIZE_MAX,
                   sRegionUnion* outlines = nullptr) const;
    // The glyphs' outlines from the process-wide cache, read on first use;
    // false when a font has none (outline_draw.cpp).
    bool ReadOutlines() const;
    // The map of a cluster's glyph whose pen has moved pen units along the
    // baseline, the cluster's anchor (its first glyph's origin, unmoved by
    // offsets) at (anchorX, anchorY).
    sGlyphMap GlyphMapAt(const sLayoutCluster& c, int32_t glyph, double pen, double anchorX, double anchorY) const;
    template <typename Each>
    void ForEachGlyphAt(const sLayoutCluster& c, double anchorX, double anchorY, Each each) const
    {
        double pen = 0.0;
        for (int32_t g = c.glyphStart; g < c.glyphEnd; ++g) {
            const std::size_t i = static_cast<std::size_t>(g);
            if (outlines_[i] && !outlines_[i]->verbs.empty())
                each(*outlines_[i], GlyphMapAt(c, g, pen, anchorX, anchorY));
            pen += shaped_.Advances[i] * shaped_.Scale;
        }
    }
    // As laid, moved by (dx, dy).
    template <typename Each>
    void ForEachGlyph(const sLayoutCluster& c, double dx, double dy, Each each) const
    {
        ForEachGlyphAt(c, c.x + dx, c.y + dy, each);
    }
    // The cluster's coverage, its anchor moved by (dx, dy) and then to the
    // nearest 64th of a pixel, from the process-wide store or rasterised
    // (with scratch) and kept there; *whole gets the anchor's whole pixel,
    // which the ink's box is relative to. Not kept, and given as no ink,
    // when its box lies outside visible (if given). Null for a cluster too
    // big to keep or too far out: it is drawn the long way (cluster_ink.cpp).
    std::shared_ptr<const sClusterInk> ClusterInk(const sLayoutCluster& c, double dx, double dy, sInkScratch& scratch,
                                                  POINT* whole, const RECT* visible = nullptr) const;
    // Filled from the outlines, in color, through the DC's clipping, on a
    // raster DC in plain device units.
    bool DrawOutlines(HDC dc, double dx, double dy, COLORREF color, std::size_t first = 0,
                      std::size_t end = SIZE_MAX) const;
    // The halo's two ways (halo_draw.cpp).
    bool HaloFromOutlines(HDC dc, double dx, double dy, double width, COLORREF color) const;
    bool HaloThroughGdi(HDC dc, double dx, double dy, double width, COLORREF color) const;
    // The box of a cluster's glyphs (their outlines' control points mapped);
    // false when it has no glyph with ink.
    bool InkBox(const sLayoutCluster& c, double dx, double dy, sBoxF* box) const;
    // A cluster's glyphs, mapped, as edges of raster.
    void AddOutlines(sAreaRaster& raster, const sLayoutCluster& c, double dx, double dy) const;
    // The least coverage level a drawing from outlines inks (1, or 128 for
    // a font asked for without smoothing).
    uint8_t LeastInkLevel() const;
    // The outlines' region of clusters [first, end) in device units: empty
    // when they have no ink (spaces), null only when GDI refuses (outline_region.cpp).
    HRGN OutlineRegion(HDC dc, double dx, double dy, std::size_t first = 0, std::size_t end = SIZE_MAX) const;
    eLayoutResult DrawOnceFromOutlines(HDC dc, COLORREF color, bool perCluster,
                                       const std::function<bool(HRGN)>& outline) const;

    sShapedText shaped_;
    std::vector<sLayoutCluster> clusters_;
    std::vector<double> gaps_; // spacing after each cluster
    double width_ = 0.0;
    bool flipped_ = false;
    eOverflow overflowed_ = eOverflow::None;
    double glyphScale_ = 1.0, fitSpacing_ = 0.0;
    double anchor_ = 0.0, largestBend_ = 0.0;
    double placedOffset_ = 0.0; // the offset as placed: > 0 left of the path's travel
    double curveLength_ = 0.0;
    double ascent_ = 0.0, descent_ = 0.0; // of the first font's cell
    sDcMapping mapping_;
    // Each font at the reference size, its outlines' scale (before fitting).
    std::vector<sReferenceFont> references_;

    // Each glyph's outline, read by the first draw and never changed after.
    mutable std::mutex outlineMutex_;
    mutable int outlineState_ = 0; // 0: not read yet, 1: read, -1: a font has none
    mutable std::vector<std::shared_ptr<const sGlyphOutline>> outlines_;
    mutable std::vector<std::string> inkFontKeys_; // each font's, read with the outlines
};
