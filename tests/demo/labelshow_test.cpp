// labelshow run as its own process and driven from outside with posted mouse
// messages, the pointer parked first: the letter under the pointer is
// highlighted and named, a dragged handle takes its label with it, the
// panel's options and the reverse command lay the labels again. Where the
// labels should be is worked out here with the program's own scene, laid out
// by the library in this process.
#include "control_ids.h"
#include "frame.h"
#include "option_panel.h"
#include "scene.h"

#include "support/dib_canvas.h"
#include "support/gdi_slots.h"
#include "support/image_reader.h"
#include "support/program_process.h"
#include "support/wait.h"
#include "support/window_capture.h"
#include "support/window_text.h"

#include "gdi/plain_owners.h"

#include <gtest/gtest.h>

#include <objbase.h>

#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

namespace {

using labelshow::CellCentre;
using labelshow::ClusterRef;
using labelshow::Scene;

// ASCII text (paths, captions) as narrow text; other characters become '?'.
std::string Narrow(const std::wstring& text)
{
    std::string narrow;
    for (wchar_t c : text)
        narrow += c < 128 ? static_cast<char>(c) : '?';
    return narrow;
}

// Packs a client point into the lParam of a mouse message, rounded to the nearest pixel: (70.4,
// 189.6) goes out as x 70, y 190.
LPARAM At(const RW_POINTD& point)
{
    return MAKELPARAM(static_cast<int>(std::lround(point.x)), static_cast<int>(std::lround(point.y)));
}

// The scene laid out here as the program lays it out on a screen like this one.
void LayOut(Scene& scene)
{
    // A memory DC compatible with the screen lets the library measure text as it would for a
    // window, without drawing anything.
    gdi::TWindowDC screen(nullptr);
    gdi::TMemoryDC dc(CreateCompatibleDC(screen.get()));
    // A failed assertion leaves only this helper; the calling test goes on.
    ASSERT_EQ(scene.LayOut(dc.get()), RW_RESULT_OK);
}

// The program with its window open.
class Show {
public:
    // A constructor cannot end the test, so a start that fails shows as a null window(); each test
    // asserts on it before posting anything.
    explicit Show(const std::string& arguments = {}) : process_(ProgramPath("labelshow.exe"), {}, arguments)
    {
        EXPECT_TRUE(process_.PointerParked());
        window_ = process_.WaitForWindow(labelshow::WindowClass, labelshow::WindowTitle);
    }
    ~Show()
    {
        // Closing is tried only with a window and a live process, so a program that never opened
        // or has already ended is not waited for here. The exit code is taken but not checked.
        DWORD exitCode = 0;
        if (window_ && process_.Running())
            process_.CloseAndWait(window_, exitCode);
    }

    HWND window() const { return window_; }
    std::wstring Status() const { return WideWindowText(GetDlgItem(window_, labelshow::IdStatus)); }

    // Waits until the status line begins with `prefix`; the failure shows the last status.
    ::testing::AssertionResult StatusBecomes(const std::wstring& prefix) const
    {
        // Searching backwards from position 0 can match only at the very start, so this is a
        // prefix test. It polls because the messages are posted and the other process handles them
        // in its own time.
        if (WaitUntil([&] { return Status().rfind(prefix, 0) == 0; }, 10000))
            return ::testing::AssertionSuccess();
        // Read again after the wait, so the message shows the text as it stands at the failure.
        const std::wstring last = Status();
        return ::testing::AssertionFailure()
               << "status \"" << Narrow(last) << "\" never began with \"" << Narrow(prefix) << "\"";
    }

    // Points at a cluster's centre and waits until the program names it.
    ::testing::AssertionResult Names(const RW_POINTD& point, ClusterRef expected) const
    {
        // The status counts from one: {0, 2} waits for "Label 1, cluster 3 of ". The closing " of
        // " is part of the prefix so that cluster 1 is not taken for cluster 12.
        PostMessageW(window_, WM_MOUSEMOVE, 0, At(point));
        return StatusBecomes(L"Label " + std::to_wstring(expected.label + 1) + L", cluster " +
                             std::to_wstring(expected.cluster + 1) + L" of ");
    }

    // Presses at `from`, moves in three equal steps and releases at `to`; an x going from 70 to
    // 100 passes 80, 90 and 100. All messages are posted to the same window, so they arrive in
    // this order, and the caller waits on the status for the outcome.
    void Drag(const RW_POINTD& from, const RW_POINTD& to) const
    {
        PostMessageW(window_, WM_LBUTTONDOWN, MK_LBUTTON, At(from));
        for (double step = 1; step <= 3; ++step)
            PostMessageW(window_, WM_MOUSEMOVE, MK_LBUTTON,
                         At({from.x + (to.x - from.x) * step / 3, from.y + (to.y - from.y) * step / 3}));
        PostMessageW(window_, WM_LBUTTONUP, 0, At(to));
    }

    void Choose(labelshow::ControlId id, int index) const
    {
        HWND list = GetDlgItem(window_, id);
        // CB_SETCURSEL changes the selection without notifying the parent, so the CBN_SELCHANGE is
        // posted by hand. The selection is sent, not posted, so that it is in place before the
        // program handles the notification.
        SendMessageW(list, CB_SETCURSEL, static_cast<WPARAM>(index), 0);
        PostMessageW(window_, WM_COMMAND, MAKEWPARAM(id, CBN_SELCHANGE), reinterpret_cast<LPARAM>(list));
    }

private:
    ProgramProcess process_;
    HWND window_ = nullptr;
};

// Of the clusters of `moved`, the one whose centre the unchanged scene
// `before` does not give to that same cluster (the program must have laid the
// labels again to name it), farthest from where it was. Label -1 if none.
ClusterRef MovedCluster(const Scene& before, const Scene& moved, RW_POINTD* centre)
{
    ClusterRef best;
    double farthest = 0;
    for (int label = 0; label < moved.LabelCount(); ++label) {
        const std::vector<RW_CLUSTER> now = moved.Clusters(label), then = before.Clusters(label);
        // Clusters are paired by index up to the shorter list, since the two layouts need not have
        // equally many.
        for (int k = 0; k < static_cast<int>(now.size()) && k < static_cast<int>(then.size()); ++k) {
            const RW_POINTD point = CellCentre(now[k]);
            const ClusterRef hitBefore = before.HitTest(point.x, point.y);
            const ClusterRef hitNow = moved.HitTest(point.x, point.y);
            const bool sameBefore = hitBefore.label == label && hitBefore.cluster == k;
            const double distance = std::hypot(point.x - CellCentre(then[k]).x, point.y - CellCentre(then[k]).y);
            // The moved scene must give the cluster back at its own centre, otherwise another
            // label lies over it and the program would name that one. Since `farthest` starts at 0
            // and the comparison is strict, a cluster that stayed where it was is never chosen.
            if (now[k].placed && !sameBefore && hitNow.label == label && hitNow.cluster == k && distance > farthest) {
                farthest = distance;
                best = {label, k};
                *centre = point;
            }
        }
    }
    // `centre` is written only when a cluster was found, so callers check the label before they
    // use the point.
    return best;
}

// The canvas as the program should paint it for `scene`, nothing highlighted;
// every label laid out, unless `laid` takes the result.
std::unique_ptr<DibCanvas> Frame(Scene& scene, INT32* laid = nullptr)
{
    auto frame = std::make_unique<DibCanvas>(labelshow::CanvasWidth, labelshow::CanvasHeight);
    const INT32 result = scene.LayOut(frame->dc());
    if (laid)
        *laid = result;
    else // refusing leaves the label too long for its path out
        EXPECT_EQ(result, scene.Options().overflow == RW_OVERFLOW_REFUSE ? RW_RESULT_OVERFLOW : RW_RESULT_OK);
    labelshow::PaintFrame(frame->dc(), {0, 0, labelshow::CanvasWidth, labelshow::CanvasHeight}, scene, {});
    // GDI may keep drawing calls in a batch; they have to be carried out before the bitmap's
    // pixels are read from memory.
    GdiFlush();
    return frame;
}

// Counts pixels of exactly the highlight colour, with the area clipped to the canvas: a left edge
// of -3 starts at column 0. Right and bottom are exclusive, as usual for a RECT.
int HighlightPixels(const DibCanvas& canvas, const RECT& area)
{
    int count = 0;
    for (int y = std::max<LONG>(area.top, 0); y < area.bottom && y < labelshow::CanvasHeight; ++y)
        for (int x = std::max<LONG>(area.left, 0); x < area.right && x < labelshow::CanvasWidth; ++x)
            count += canvas.Pixel(x, y) == labelshow::HighlightColour;
    return count;
}

// The frames of a drag, painted in this process: every pen, brush and font
// the scene and the painting make is given back. (A first scene fills the
// library's process-wide cache of shaping fonts, which keeps its fonts.)
TEST(LabelshowFrame, LayingOutAndPaintingLeaveNoGdiObjectBehind)
{
    DibCanvas canvas(labelshow::CanvasWidth, labelshow::CanvasHeight);
    const RECT area = {0, 0, labelshow::CanvasWidth, labelshow::CanvasHeight};
    {
        Scene first;
        ASSERT_EQ(first.LayOut(canvas.dc()), RW_RESULT_OK);
    }
    // The baseline is taken while the canvas exists and after the first scene is gone, so neither
    // shows up as a difference at the end.
    const size_t before = FreeGdiSlots();
    {
        // This scope ends before the second count, so that what the scene still holds after its
        // last frame is given back first.
        Scene scene;
        for (int frame = 0; frame < 20; ++frame) {
            // Each frame moves the first handle of the next label in turn, to a new place: frame 7
            // goes to (107, 114). Every round therefore has to lay out again.
            scene.MoveHandle(frame % scene.LabelCount(), 0, {100.0 + frame, 100.0 + 2 * frame});
            ASSERT_EQ(scene.LayOut(canvas.dc()), RW_RESULT_OK);
            // Cluster 1 of the label just moved is highlighted, so the objects used for painting a
            // highlight are counted too.
            labelshow::PaintFrame(canvas.dc(), area, scene, {frame % scene.LabelCount(), 1});
        }
    }
    EXPECT_EQ(FreeGdiSlots(), before);
}

TEST(Labelshow, PointingAtALetterHighlightsThatClusterAloneAndNamesIt)
{
    Scene scene;
    LayOut(scene);
    Show show;
    ASSERT_NE(show.window(), nullptr);
    const RECT canvas = {0, 0, labelshow::CanvasWidth, labelshow::CanvasHeight};
    // Nothing may be highlighted before the first mouse message, or the counts below would not be
    // due to the pointing.
    EXPECT_EQ(HighlightPixels(*CaptureSteadyClient(show.window()), canvas), 0);
    // The middle cluster of every label, the one around the circle included.
    for (int label = 0; label < scene.LabelCount(); ++label) {
        SCOPED_TRACE(label);
        const std::vector<RW_CLUSTER> clusters = scene.Clusters(label);
        // With at least three clusters the middle one has a neighbour on both sides, where a
        // highlight that spills over would show: 7 clusters give index 3.
        ASSERT_GT(clusters.size(), 2u);
        const int middle = static_cast<int>(clusters.size()) / 2;
        const RW_CLUSTER& cluster = clusters[middle];
        ASSERT_TRUE(show.Names(CellCentre(cluster), {label, middle}));
        // A cluster can stand for several characters, such as a ligature, so the quoted text is
        // cut out by start and length, not by the cluster's index.
        const std::wstring characters = scene.Label(label).text.substr(cluster.textStart, cluster.textLength);
        EXPECT_NE(show.Status().find(L"\"" + characters + L"\""), std::wstring::npos);

        // Starts inside out, so that the first corner sets all four sides.
        RECT cell = {LONG_MAX, LONG_MAX, LONG_MIN, LONG_MIN};
        for (const RW_POINTD& corner : cluster.cell) {
            // The cell's bounding box is widened by a pixel or so for rounding and edges: a lone
            // corner at x 10.3 gives left 9 and right 13, the last column counted being 12.
            cell.left = std::min<LONG>(cell.left, static_cast<LONG>(std::floor(corner.x)) - 1);
            cell.top = std::min<LONG>(cell.top, static_cast<LONG>(std::floor(corner.y)) - 1);
            cell.right = std::max<LONG>(cell.right, static_cast<LONG>(std::ceil(corner.x)) + 2);
            cell.bottom = std::max<LONG>(cell.bottom, static_cast<LONG>(std::ceil(corner.y)) + 2);
        }
        const auto shot = CaptureSteadyClient(show.window());
        const int inCell = HighlightPixels(*shot, cell);
        EXPECT_GT(inCell, 0);
        // Both counts come from the same shot, so equal numbers mean that no highlighted pixel
        // lies elsewhere on the canvas.
        EXPECT_EQ(HighlightPixels(*shot, canvas), inCell) << "highlight outside the cell";
    }
    // Off every label: nothing highlighted, nothing named.
    PostMessageW(show.window(), WM_MOUSEMOVE, 0, MAKELPARAM(5, labelshow::CanvasHeight - 5));
    // The empty status shows that the move has been handled; only then is the picture worth
    // taking.
    EXPECT_TRUE(WaitUntil([&] { return show.Status().empty(); }, 10000));
    EXPECT_EQ(HighlightPixels(*CaptureSteadyClient(show.window()), canvas), 0);
}

TEST(Labelshow, DraggingAHandleTakesItsLabelAlong)
{
    struct Case {
        int label;
        int handle;
        RW_POINTD to;
    };
    // A curve's start and its second control point, the circle's centre and its rim.
    const Case cases[] = {{0, 0, {70, 190}}, {3, 2, {760, 520}}, {4, 0, {600, 230}}, {4, 1, {560, 60}}};
    // One program runs through all cases and keeps the handles where earlier drags left them, so
    // the scenes here have to follow the same sequence of moves.
    Show show;
    ASSERT_NE(show.window(), nullptr);
    Scene before;
    LayOut(before);
    for (const Case& c : cases) {
        // Label and handle in one number: 32 is label 3, handle 2, both counted from zero.
        SCOPED_TRACE(c.label * 10 + c.handle);
        Scene after;
        for (const Case& done : cases) {
            // Compares addresses, not contents: the loop replays the cases before this one and
            // stops short of it.
            if (&done == &c)
                break;
            after.MoveHandle(done.label, done.handle, done.to);
        }
        // Read before the move below, because the drag has to start where the program shows the
        // handle now. For the last case that is the rim after the circle's centre has gone to
        // (600, 230).
        const RW_POINTD from = after.Label(c.label).handles[c.handle];
        after.MoveHandle(c.label, c.handle, c.to);
        LayOut(after);
        show.Drag(from, c.to);
        const std::vector<RW_CLUSTER> clusters = after.Clusters(c.label);
        ASSERT_FALSE(clusters.empty());
        wchar_t expected[160];
        // The first case waits for "Label 1, handle 1 at (70, 190): first cluster at (", followed
        // by the origin worked out here. The program's layout thus has to agree with this one to
        // the printed tenth of a pixel.
        std::swprintf(expected, 160, L"Label %d, handle %d at (%.0f, %.0f): first cluster at (%.1f, %.1f)", c.label + 1,
                      c.handle + 1, c.to.x, c.to.y, clusters[0].origin.x, clusters[0].origin.y);
        ASSERT_TRUE(show.StatusBecomes(expected));

        RW_POINTD centre;
        const ClusterRef moved = MovedCluster(before, after, &centre);
        ASSERT_EQ(moved.label, c.label) << "the case moves no cluster out of its old cell";
        EXPECT_TRUE(show.Names(centre, moved));
        // Unlike the loop above, this one breaks after the move, so `before` takes in the current
        // case and matches what the program shows when the next case begins.
        for (const Case& done : cases) {
            before.MoveHandle(done.label, done.handle, done.to);
            if (&done == &c)
                break;
        }
        // Moving handles is not enough: MovedCluster asks this scene for clusters and hits, which
        // must come from the new positions.
        LayOut(before);
    }
}

TEST(Labelshow, EachPanelOptionLaysTheLabelsAgain)
{
    Show show;
    ASSERT_NE(show.window(), nullptr);
    const RECT canvas = {0, 0, labelshow::CanvasWidth, labelshow::CanvasHeight};
    Scene plainScene;
    const auto plain = Frame(plainScene);
    // Part cuts the canvas out of the captured client area, which also holds the panel and the
    // status line. The program must match the local painting pixel for pixel before any option is
    // touched, or later differences could not be put down to the option.
    ASSERT_EQ(CaptureSteadyClient(show.window())->Part(canvas)->DifferentPixels(*plain), 0);
    for (const labelshow::OptionControl& option : labelshow::OptionControls()) {
        // Choice 0 is left out as the starting state; it is selected again after each row, so only
        // one option at a time differs from the plain picture.
        for (int index = 1; index < static_cast<int>(option.choices.size()); ++index) {
            const std::wstring choice = option.choices[index].text;
            SCOPED_TRACE(Narrow(choice));
            Scene chosen;
            option.apply(chosen.Options(), option.choices[index].value);
            INT32 laid = -1;
            const auto expected = Frame(chosen, &laid);
            // Only a bend limit or a refusing overflow may leave a label out,
            // and the status says so.
            EXPECT_TRUE(laid == RW_RESULT_OK || (option.id == labelshow::IdBendLimit && laid == RW_RESULT_BEND_LIMIT) ||
                        (option.id == labelshow::IdOverflow && laid == RW_RESULT_OVERFLOW))
                << laid;
            // Without this check a program that ignored the choice could still pass the comparison
            // below.
            ASSERT_GT(expected->DifferentPixels(*plain), 0) << "the choice changes nothing";
            show.Choose(option.id, index);
            ASSERT_TRUE(show.StatusBecomes(std::wstring(option.caption) + L": " + choice));
            // Tested both ways: the note must be there when the bend limit left a label out, and
            // must be absent for every other result.
            EXPECT_EQ(laid == RW_RESULT_BEND_LIMIT, show.Status().find(L"beyond the limit") != std::wstring::npos)
                << Narrow(show.Status());
            EXPECT_EQ(CaptureSteadyClient(show.window())->Part(canvas)->DifferentPixels(*expected), 0);
        }
        show.Choose(option.id, 0);
        ASSERT_TRUE(show.StatusBecomes(std::wstring(option.caption) + L": " + option.choices[0].text));
    }
}

// Pixels of the labels' text colour inside the placed cells of `clusters`.
int TextPixelsIn(const DibCanvas& canvas, const std::vector<RW_CLUSTER>& clusters)
{
    int count = 0;
    for (const RW_CLUSTER& cluster : clusters) {
        if (!cluster.placed)
            continue;
        // Bounding box of the cell, started inside out; it only limits which pixels get the exact
        // test below.
        double left = 1e9, top = 1e9, right = -1e9, bottom = -1e9;
        for (const RW_POINTD& corner : cluster.cell) {
            left = std::min(left, corner.x), top = std::min(top, corner.y);
            right = std::max(right, corner.x), bottom = std::max(bottom, corner.y);
        }
        for (int y = std::max(0, static_cast<int>(top)); y <= bottom && y < labelshow::CanvasHeight; ++y)
            for (int x = std::max(0, static_cast<int>(left)); x <= right && x < labelshow::CanvasWidth; ++x) {
                // Inside the convex cell: on the same side of all four edges.
                int sides = 0;
                // The sign of a cross product tells on which side of an edge the pixel's centre
                // lies. For the square (0,0), (10,0), (10,10), (0,10), pixel (5,5) adds up to 4
                // and is inside, while pixel (12,5) fails one edge and gets 2. A cell whose
                // corners run the other way round gives -4 inside.
                for (int k = 0; k < 4; ++k) {
                    const RW_POINTD& a = cluster.cell[k];
                    const RW_POINTD& b = cluster.cell[(k + 1) % 4];
                    sides += (b.x - a.x) * (y + 0.5 - a.y) - (b.y - a.y) * (x + 0.5 - a.x) > 0 ? 1 : -1;
                }
                // A pixel where two cells overlap counts once for each, which does no harm as
                // callers only compare the sum with zero.
                count += (sides == 4 || sides == -4) && canvas.Pixel(x, y) == labelshow::TextColour;
            }
    }
    return count;
}

// The Arabic label is longer than its path: each overflow choice names on the
// status line what became of it, and a refused label leaves the picture.
TEST(Labelshow, OverflowChoicesNameTheLabelTooLongForItsPath)
{
    const int arabic = 1;
    Scene plain;
    LayOut(plain);
    const std::vector<RW_CLUSTER> plainClusters = plain.Clusters(arabic);
    // The cases below mean something only if the plain layout leaves part of this label unplaced.
    ASSERT_LT(plain.Info(arabic).placedCount, static_cast<int>(plainClusters.size())) << "the label fits its path";

    Show show;
    ASSERT_NE(show.window(), nullptr);
    const RECT canvas = {0, 0, labelshow::CanvasWidth, labelshow::CanvasHeight};
    EXPECT_GT(TextPixelsIn(*CaptureSteadyClient(show.window())->Part(canvas), plainClusters), 0);
    const std::wstring name = L"Label " + std::to_wstring(arabic + 1);
    // `choice` is the row in the panel's list, `overflow` the library's value for it. The default
    // comes last, right after the refusal, so the label is also seen to come back.
    const struct {
        int choice;
        INT32 overflow;
    } cases[] = {{1, RW_OVERFLOW_EXTEND}, {2, RW_OVERFLOW_DROP}, {3, RW_OVERFLOW_REFUSE}, {0, RW_OVERFLOW_NONE}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.overflow);
        Scene chosen;
        chosen.Options().overflow = c.overflow;
        gdi::TWindowDC screen(nullptr);
        gdi::TMemoryDC dc(CreateCompatibleDC(screen.get()));
        // The result is not asserted, because a refusal is one of the expected outcomes; the
        // label's own result and info are checked below.
        chosen.LayOut(dc.get());
        const RW_LAYOUT_INFO& info = chosen.Info(arabic);
        const int count = static_cast<int>(chosen.Clusters(arabic).size());
        std::wstring note;
        if (c.overflow == RW_OVERFLOW_REFUSE) {
            ASSERT_EQ(chosen.Result(arabic), RW_RESULT_OVERFLOW);
            note = name + L" refused: its text does not fit the path.";
        } else if (c.overflow == RW_OVERFLOW_DROP) {
            ASSERT_EQ(info.overflow, RW_OVERFLOW_DROP);
            ASSERT_EQ(info.placedCount, count);
            const RW_CLUSTER last = chosen.Clusters(arabic).front(); // right to left: the logical end comes first
            // What follows the last kept cluster was dropped: with 20 characters and that cluster
            // at start 14, length 1, 20 - 14 - 1 leaves 5.
            const int dropped = static_cast<int>(chosen.Label(arabic).text.size()) - last.textStart - last.textLength;
            ASSERT_GT(dropped, 0);
            note = name + L": " + std::to_wstring(count) + L" clusters placed, the last " + std::to_wstring(dropped) +
                   L" characters dropped.";
        } else {
            // Extending and the default both keep the full list of clusters; only the number
            // placed may differ, and the note gives both.
            ASSERT_EQ(count, static_cast<int>(plainClusters.size()));
            note = name + L": " + std::to_wstring(info.placedCount) + L" of " + std::to_wstring(count) +
                   L" clusters placed";
        }
        show.Choose(labelshow::IdOverflow, c.choice);
        const std::vector<labelshow::OptionControl>& controls = labelshow::OptionControls();
        const auto overflowRow = std::find_if(controls.begin(), controls.end(), [](const labelshow::OptionControl& o) {
            return o.id == labelshow::IdOverflow;
        });
        ASSERT_NE(overflowRow, controls.end());
        ASSERT_TRUE(
            show.StatusBecomes(std::wstring(overflowRow->caption) + L": " + overflowRow->choices[c.choice].text));
        EXPECT_NE(show.Status().find(note), std::wstring::npos) << Narrow(show.Status());
        // The cells of the plain layout are searched in every case, so the same area is judged
        // whether or not the label is there.
        const int ink = TextPixelsIn(*CaptureSteadyClient(show.window())->Part(canvas), plainClusters);
        if (c.overflow == RW_OVERFLOW_REFUSE)
            EXPECT_EQ(ink, 0);
        else
            EXPECT_GT(ink, 0);
    }
}

TEST(Labelshow, ReverseRunsTheLastLabelPointedAtFromItsOtherEnd)
{
    Show show;
    ASSERT_NE(show.window(), nullptr);
    Scene before;
    LayOut(before);
    for (int label : {1, 4}) {
        SCOPED_TRACE(label);
        const std::vector<RW_CLUSTER> clusters = before.Clusters(label);
        ASSERT_FALSE(clusters.empty());
        // Pointing comes first because the reverse command names no label: it acts on the one last
        // pointed at.
        ASSERT_TRUE(show.Names(CellCentre(clusters[0]), {label, 0}));
        // A fresh scene with only this label reversed is enough, since the R key undoes each
        // reversal before the next label's turn.
        Scene reversed;
        reversed.Reverse(label);
        LayOut(reversed);
        SendMessageW(GetDlgItem(show.window(), labelshow::IdReverse), BM_CLICK, 0, 0);
        ASSERT_TRUE(show.StatusBecomes(L"Label " + std::to_wstring(label + 1) + L" runs the other way."));
        RW_POINTD centre;
        const ClusterRef moved = MovedCluster(before, reversed, &centre);
        ASSERT_EQ(moved.label, label);
        // Besides checking the new layout, this replaces the status text. The wait after the R key
        // expects the same words as the one above and would otherwise be met by the old line.
        EXPECT_TRUE(show.Names(centre, moved));
        // The R key turns it back.
        PostMessageW(show.window(), WM_KEYDOWN, 'R', 0);
        ASSERT_TRUE(show.StatusBecomes(L"Label " + std::to_wstring(label + 1) + L" runs the other way."));
        // The first cluster answering at its original centre shows that the label really runs the
        // first way again.
        ASSERT_TRUE(show.Names(CellCentre(clusters[0]), {label, 0}));
    }
}

// The length-weighted mean cosine of a label's clusters' baselines: below
// zero it mostly reads upside down.
double MeanCosine(const Scene& scene, int label)
{
    // Weighted by advance, so wide clusters count for more: an advance of 10 at 0 degrees and 30
    // at 180 degrees give (10 - 30) / 40 = -0.5.
    double sum = 0, length = 0;
    for (const RW_CLUSTER& cluster : scene.Clusters(label))
        if (cluster.placed) {
            sum += cluster.advance * std::cos(cluster.angle * 3.14159265358979 / 180);
            length += cluster.advance;
        }
    // With nothing placed the answer is 0, which passes neither the check for above zero nor the
    // one for below.
    return length > 0 ? sum / length : 0;
}

TEST(Labelshow, ReversedWithKeepUprightALabelStillReadsUpright)
{
    Show show;
    ASSERT_NE(show.window(), nullptr);
    const int keepUpright = 1;
    show.Choose(labelshow::IdKeepUpright, keepUpright);
    ASSERT_TRUE(show.StatusBecomes(L"Keep upright: Read upright"));
    Scene before;
    before.Options().keepUpright = RW_UPRIGHT_KEEP;
    LayOut(before);
    const std::vector<RW_CLUSTER> clusters = before.Clusters(0);
    ASSERT_FALSE(clusters.empty());
    // Makes label 0 the one the reverse button will act on.
    ASSERT_TRUE(show.Names(CellCentre(clusters[0]), {0, 0}));

    // Both scenes reverse label 0, but only one keeps it upright; the other shows what the picture
    // would be without the option.
    Scene reversed, upsideDown;
    reversed.Options().keepUpright = RW_UPRIGHT_KEEP;
    reversed.Reverse(0);
    upsideDown.Reverse(0);
    const auto expected = Frame(reversed);
    // If the two pictures were alike, the final comparison could not tell whether the option had
    // any effect.
    ASSERT_GT(expected->DifferentPixels(*Frame(upsideDown)), 0);
    EXPECT_TRUE(reversed.Flipped(0));
    EXPECT_GT(MeanCosine(reversed, 0), 0);
    EXPECT_LT(MeanCosine(upsideDown, 0), 0);

    SendMessageW(GetDlgItem(show.window(), labelshow::IdReverse), BM_CLICK, 0, 0);
    ASSERT_TRUE(show.StatusBecomes(L"Label 1 runs the other way. Kept upright"));
    const RECT canvas = {0, 0, labelshow::CanvasWidth, labelshow::CanvasHeight};
    // `expected` has no highlight, so the one left by pointing at the first cluster must be gone
    // after the reversal as well.
    EXPECT_EQ(CaptureSteadyClient(show.window())->Part(canvas)->DifferentPixels(*expected), 0);
}

TEST(Labelshow, ScreenshotModeSavesTheWindowWithTheLigatureHighlighted)
{
    wchar_t folder[MAX_PATH];
    ASSERT_NE(GetTempPathW(MAX_PATH, folder), 0u);
    const std::wstring file = std::wstring(folder) + L"labelshow-test.bmp";
    // Removes a file left by an earlier run, which could otherwise pass for this run's picture.
    DeleteFileW(file.c_str());
    // The quotes keep a path with spaces in one argument. Narrow turns other characters into '?',
    // so the temporary folder's path has to be ASCII.
    ProgramProcess process(ProgramPath("labelshow.exe"), {}, "--screenshot \"" + Narrow(file) + "\"");
    DWORD exitCode = 1;
    ASSERT_TRUE(process.WaitForExit(30000, exitCode));
    EXPECT_EQ(exitCode, 0u);
    ASSERT_TRUE(SUCCEEDED(CoInitialize(nullptr)));
    DecodedImage image;
    // COM is initialised only around the read. It is shut down and the file deleted before the
    // result is asserted, so a failed read leaves neither behind.
    const HRESULT read = ReadImage(file, &image);
    CoUninitialize();
    DeleteFileW(file.c_str());
    ASSERT_EQ(read, S_OK);
    // The saved picture is larger than the canvas both ways because it shows the whole window.
    EXPECT_GT(image.width, static_cast<UINT>(labelshow::CanvasWidth));
    EXPECT_GT(image.height, static_cast<UINT>(labelshow::CanvasHeight));
    // A COLORREF keeps red in its lowest byte, the decoded pixels keep blue there, so the channels
    // are put in the other order: RGB(1, 2, 3) is 0x030201 as a COLORREF and 0x010203 here. The
    // mask below drops the pixel's top byte.
    const uint32_t highlight = (GetRValue(labelshow::HighlightColour) << 16) |
                               (GetGValue(labelshow::HighlightColour) << 8) | GetBValue(labelshow::HighlightColour);
    size_t highlighted = 0;
    for (uint32_t pixel : image.pixels)
        highlighted += (pixel & 0xFFFFFF) == highlight;
    EXPECT_GT(highlighted, 0u);
    // More ink than highlight means that something besides the highlight was painted.
    EXPECT_GT(image.InkCount(), highlighted);
}

} // namespace
