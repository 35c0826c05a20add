// labelshow's model: labels on cubic Bezier paths and one around a closed
// circle, the handles that shape those paths, the layout options they share,
// and the layouts made from them. No window here, so that the tests and the
// benchmark mode build the same scene the window shows.
#pragma once

#include <rwlib100.h>

#include <windows.h>

#include <memory>
#include <string>
#include <vector>

namespace labelshow {

// A label's path: a cubic Bezier through four handles (start, two controls,
// end), or a closed circle given by two handles (centre, a point of the rim).
enum class PathKind { Cubic, Circle };

struct LabelDesign {
    std::wstring text;
    PathKind kind;
    std::vector<RW_POINTD> handles;
};

// The four multilingual labels and the one around a circle that the window
// opens with. The Arabic one is a little longer than its path, so that the
// overflow choices show.
std::vector<LabelDesign> DefaultLabels();

// What lies under a point: a label's handle, or a label's cluster (-1: none).
struct HandleRef {
    int label = -1;
    int handle = -1;
};
struct ClusterRef {
    int label = -1;
    int cluster = -1;
};

class Scene {
public:
    explicit Scene(std::vector<LabelDesign> labels = DefaultLabels());
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    int LabelCount() const { return static_cast<int>(labels_.size()); }
    const LabelDesign& Label(int label) const { return labels_[label]; }
    // Whether a circle label runs clockwise on the screen (the default) or not.
    bool Clockwise(int label) const { return clockwise_[label]; }

    // The options every label is laid with; startOffset is not used: the
    // alignment anchors each label at its path's start, middle or end.
    RW_LAYOUT_OPTIONS& Options() { return options_; }
    const RW_LAYOUT_OPTIONS& Options() const { return options_; }

    void MoveHandle(int label, int handle, RW_POINTD to);
    // Runs the label's path from its other end.
    void Reverse(int label);

    // The handle within `reach` of (x, y), the nearest when several are.
    HandleRef FindHandle(double x, double y, double reach = 8) const;

    // Lays every label (or one) with the scene's font on a DC like dc (its
    // mapping mode and resolution). Answers the first failing result.
    INT32 LayOut(HDC dc);
    INT32 LayOut(HDC dc, int label);
    // Whether keep upright laid the label from the other end of its path. The
    // next layout of the label is told, so that a label dragged through the
    // vertical does not flicker.
    bool Flipped(int label) const { return flipped_[label]; }
    // The layout of a label, null before LayOut or when it failed.
    const RW_LAYOUT* Layout(int label) const { return layouts_[label].get(); }
    // What the label's last LayOut answered (RW_RESULT_OVERFLOW: the overflow
    // option refused it), and what the options made of its layout (all zero
    // without one).
    INT32 Result(int label) const { return results_[label]; }
    const RW_LAYOUT_INFO& Info(int label) const { return infos_[label]; }
    std::vector<RW_CLUSTER> Clusters(int label) const;
    ClusterRef HitTest(double x, double y) const;

    // The font every label is laid with (owned by the scene).
    HFONT Font() const { return font_; }

private:
    struct LayoutFree {
        void operator()(RW_LAYOUT* layout) const { RunewayLayoutFree(layout); }
    };
    INT32 MakePath(int label, RW_PATH** path) const;
    INT32 LayOutOnce(HDC dc, int label);

    std::vector<LabelDesign> labels_;
    std::vector<bool> clockwise_;
    std::vector<bool> flipped_;
    std::vector<std::unique_ptr<RW_LAYOUT, LayoutFree>> layouts_;
    std::vector<INT32> results_;
    std::vector<RW_LAYOUT_INFO> infos_;
    RW_LAYOUT_OPTIONS options_;
    HFONT font_;
};

// The centre of a cluster's turned cell.
RW_POINTD CellCentre(const RW_CLUSTER& cluster);

} // namespace labelshow
