// labelshow's model: see scene.h.
#include "scene.h"

#include <cmath>
#include <utility>

namespace labelshow {

namespace {

// Every label's font: DejaVu Sans covers Latin, Cyrillic and Arabic; for
// Devanagari the library falls back to a font that has it.
const wchar_t* const FontFace = L"DejaVu Sans";
// CreateFontW gets this negated, and a negative height asks for a character height of 26 pixels. A
// positive 26 would be matched against the cell height, internal leading included, and give
// smaller letters.
const int FontPixels = 26;

// As the deleter of a unique_ptr this frees the path on each early return of MakePath and
// LayOutOnce.
struct PathFree {
    void operator()(RW_PATH* path) const { RunewayPathFree(path); }
};

} // namespace

// A Cubic design must have four handles and a Circle two, since MakePath and Reverse index them by
// kind without checking the count.
std::vector<LabelDesign> DefaultLabels()
{
    // A hex escape swallows all hex digits that follow it, so a digit or a letter from a to f must
    // not come straight after one in the same literal.
    return {
        {L"office fjord: affluent waffles", PathKind::Cubic, {{40, 130}, {170, 20}, {330, 230}, {470, 90}}},
        {L"\x0645\x0631\x062D\x0628\x0627 \x0628\x0627\x0644\x0639\x0627\x0644\x0645! \x0623\x0647\x0644\x0627 "
         L"\x0648\x0633\x0647\x0644\x0627 \x0628\x0643\x0645 \x062C\x0645\x064A\x0639\x0627 \x0647\x0646\x0627!",
         PathKind::Cubic,
         {{60, 300}, {160, 210}, {290, 370}, {420, 260}}},
        {L"\x0928\x092E\x0938\x094D\x0924\x0947 \x0926\x0941\x0928\x093F\x092F\x093E",
         PathKind::Cubic,
         {{50, 470}, {150, 380}, {300, 520}, {440, 420}}},
        {L"\x041F\x0440\x0438\x0432\x0435\x0442, \x043C\x0438\x0440 \x043D\x0430 \x043A\x0440\x0438\x0432\x043E\x0439",
         PathKind::Cubic,
         {{500, 500}, {560, 380}, {700, 430}, {720, 300}}},
        {L"around a closed circle \x2022 \x0432\x043E\x043A\x0440\x0443\x0433 \x043A\x0440\x0443\x0433\x0430 \x2022 ",
         PathKind::Circle,
         {{620, 160}, {620, 60}}},
    };
}

// The lists run parallel, one entry for each label. Their sizes come from labels_ and not from the
// moved-from argument, which works only while labels_ is declared first in the class.
Scene::Scene(std::vector<LabelDesign> labels)
    : labels_(std::move(labels)), clockwise_(labels_.size(), true), flipped_(labels_.size(), false),
      layouts_(labels_.size()), results_(labels_.size(), RW_RESULT_OK),
      infos_(labels_.size(), RW_LAYOUT_INFO{}), options_{}
{
    // Fields not set here stay zero from options_{}; a bendLimit of 0, for one, keeps LayOutOnce
    // from setting a range.
    options_.size = sizeof(options_);
    options_.textAlign = TXT_AL_LEFT;
    options_.charAlign = CH_AL_BASELINE;
    options_.orientation = CO_DIR_ORT;
    options_.direction = RW_DIR_AUTO;
    font_ = CreateFontW(-FontPixels, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, DEFAULT_CHARSET, OUT_DEFAULT_PRECIS,
                        CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH, FontFace);
}

Scene::~Scene()
{
    // Members are destroyed only after this body, so without the clear the layouts would outlive
    // the font they were laid with.
    layouts_.clear();
    if (font_)
        DeleteObject(font_);
}

void Scene::MoveHandle(int label, int handle, RW_POINTD to)
{
    LabelDesign& design = labels_[label];
    if (design.kind == PathKind::Circle && handle == 0) {
        // The centre carries the rim with it: the circle moves, its radius stays.
        design.handles[1].x += to.x - design.handles[0].x;
        design.handles[1].y += to.y - design.handles[0].y;
    }
    // Stored last, because the shift above is measured from the old centre. With the centre moved
    // from (620, 160) to (630, 150), the rim goes from (620, 60) to (630, 50) and the radius is
    // still 100. The layout keeps the old path until the next LayOut.
    design.handles[handle] = to;
}

void Scene::Reverse(int label)
{
    // What read upright by a flip reads upright unflipped on the reversed path.
    flipped_[label] = !flipped_[label];
    // A closed circle has no ends to exchange, so its sweep is turned round instead. A cubic with
    // its four points in reverse order traces the same curve backwards.
    LabelDesign& design = labels_[label];
    if (design.kind == PathKind::Circle)
        clockwise_[label] = !clockwise_[label];
    else
        std::swap(design.handles[0], design.handles[3]), std::swap(design.handles[1], design.handles[2]);
}

HandleRef Scene::FindHandle(double x, double y, double reach) const
{
    HandleRef found;
    // Distances are compared squared, which saves the root: a reach of 8 becomes 64. A handle 3
    // across and 4 down gives 25, which is then the bound, so a later one at 36 is passed over.
    double nearest = reach * reach;
    for (int label = 0; label < LabelCount(); ++label)
        for (int handle = 0; handle < static_cast<int>(labels_[label].handles.size()); ++handle) {
            const RW_POINTD& point = labels_[label].handles[handle];
            const double distance = (point.x - x) * (point.x - x) + (point.y - y) * (point.y - y);
            // With <= a handle exactly at the reach still counts, and of two equally near the
            // later one wins.
            if (distance <= nearest) {
                nearest = distance;
                found = {label, handle};
            }
        }
    return found;
}

// On RW_RESULT_OK the caller owns *made and must free it; on failure *made is left untouched.
INT32 Scene::MakePath(int label, RW_PATH** made) const
{
    RW_PATH* raw = nullptr;
    INT32 result = RunewayPathCreate(&raw);
    if (result != RW_RESULT_OK)
        return result;
    std::unique_ptr<RW_PATH, PathFree> path(raw);
    const std::vector<RW_POINTD>& h = labels_[label].handles;
    if (labels_[label].kind == PathKind::Cubic) {
        result = RunewayPathMoveTo(raw, h[0].x, h[0].y);
        if (result == RW_RESULT_OK)
            result = RunewayPathCubicTo(raw, h[1].x, h[1].y, h[2].x, h[2].y, h[3].x, h[3].y);
    } else {
        // Two half circles from the rim handle round and back: the text starts
        // at the rim handle and runs across that point without a seam.
        const double r = std::hypot(h[1].x - h[0].x, h[1].y - h[0].y);
        // The rim point mirrored through the centre: centre (620, 160) and rim (620, 60) give
        // (620, 260), with r = 100. Two arcs are needed because a single one would end where it
        // starts, and those ends would not determine a circle.
        const RW_POINTD opposite = {2 * h[0].x - h[1].x, 2 * h[0].y - h[1].y};
        const INT32 sweep = clockwise_[label] ? 1 : 0;
        result = RunewayPathMoveTo(raw, h[1].x, h[1].y);
        if (result == RW_RESULT_OK)
            result = RunewayPathArcTo(raw, r, r, 0, 0, sweep, opposite.x, opposite.y);
        if (result == RW_RESULT_OK)
            result = RunewayPathArcTo(raw, r, r, 0, 0, sweep, h[1].x, h[1].y);
        if (result == RW_RESULT_OK)
            result = RunewayPathClose(raw);
    }
    if (result == RW_RESULT_OK)
        *made = path.release();
    return result;
}

// A failing label does not stop the others. If labels 1 and 3 fail, the answer is label 1's
// result, and label 3's is still found through Result(3).
INT32 Scene::LayOut(HDC dc)
{
    INT32 first = RW_RESULT_OK;
    for (int label = 0; label < LabelCount(); ++label) {
        const INT32 result = LayOut(dc, label);
        if (first == RW_RESULT_OK)
            first = result;
    }
    return first;
}

INT32 Scene::LayOut(HDC dc, int label)
{
    results_[label] = LayOutOnce(dc, label);
    return results_[label];
}

// The old layout and info go first, so a failure to build the path or the layout leaves a null
// layout and a zeroed info, not those of an earlier path.
INT32 Scene::LayOutOnce(HDC dc, int label)
{
    layouts_[label].reset();
    infos_[label] = RW_LAYOUT_INFO{};
    RW_PATH* raw = nullptr;
    INT32 result = MakePath(label, &raw);
    if (result != RW_RESULT_OK)
        return result;
    std::unique_ptr<RW_PATH, PathFree> path(raw);
    // The alignment anchors a label at its path's start, middle or end.
    RW_LAYOUT_OPTIONS options = options_;
    options.previouslyFlipped = flipped_[label] ? 1 : 0;
    double length = 0;
    result = RunewayPathLength(raw, &length);
    if (result != RW_RESULT_OK)
        return result;
    // Set on the local copy, so the shared options keep their value. On a path 400 long, left
    // starts at 0, centre at 200 and right at 400.
    options.startOffset = options_.textAlign == TXT_AL_CENTER  ? length / 2
                          : options_.textAlign == TXT_AL_RIGHT ? length
                                                               : 0;
    // Within a bend limit a label moves along its whole path rather than vanish.
    if (options.bendLimit > 0) {
        options.rangeStart = 0;
        options.rangeEnd = length;
    }
    RW_LAYOUT* layout = nullptr;
    const std::wstring& text = labels_[label].text;
    // The caller's DC gets its own font back right after the call, also on failure. A font still
    // selected into a DC could not be deleted by the destructor.
    const HGDIOBJ previous = SelectObject(dc, font_);
    result = RunewayLayoutCreate(dc, raw, text.c_str(), static_cast<INT32>(text.size()), &options, &layout);
    SelectObject(dc, previous);
    if (result != RW_RESULT_OK)
        return result;
    layouts_[label].reset(layout);
    RW_LAYOUT_INFO info = {};
    info.size = sizeof(info);
    result = RunewayLayoutInfo(layout, &info);
    if (result == RW_RESULT_OK)
        infos_[label] = info;
    flipped_[label] = result == RW_RESULT_OK && info.flipped != 0;
    return result;
}

// Asks for the count first and then fills a vector of that size. A label without a layout, a
// failing call and a count of zero all give an empty vector.
std::vector<RW_CLUSTER> Scene::Clusters(int label) const
{
    std::vector<RW_CLUSTER> clusters;
    INT32 count = 0;
    if (!Layout(label) || RunewayLayoutClusterCount(Layout(label), &count) != RW_RESULT_OK || count <= 0)
        return clusters;
    clusters.resize(static_cast<size_t>(count));
    INT32 needed = 0;
    if (RunewayLayoutClusters(Layout(label), clusters.data(), count, &needed) != RW_RESULT_OK)
        clusters.clear();
    return clusters;
}

ClusterRef Scene::HitTest(double x, double y) const
{
    // Labels drawn later lie on top: they are asked first.
    for (int label = LabelCount() - 1; label >= 0; --label) {
        // A label without a layout is passed over, and -1 stands for no hit, as in the default
        // ClusterRef returned at the end.
        INT32 cluster = -1;
        if (Layout(label) && RunewayLayoutHitTest(Layout(label), x, y, &cluster) == RW_RESULT_OK && cluster >= 0)
            return {label, cluster};
    }
    return {};
}

// Averages the four corners, which holds for a cell turned to any angle: (0, 0), (10, 0), (10, 20)
// and (0, 20) give (5, 10).
RW_POINTD CellCentre(const RW_CLUSTER& cluster)
{
    RW_POINTD centre = {0, 0};
    for (const RW_POINTD& corner : cluster.cell) {
        centre.x += corner.x / 4;
        centre.y += corner.y / 4;
    }
    return centre;
}

} // namespace labelshow
