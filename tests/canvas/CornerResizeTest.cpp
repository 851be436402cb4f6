// The corner resize on its own: each corner rule's size from the drag, the stepping rules taking the
// release once more, the counted corner proposing a count, setting it or opening its menu on a click,
// and the undo step closed exactly once, against a host that records what it was asked.
#include "ui/canvas/CornerResize.h"

#include "GesturePointerAt.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

namespace tessivane::test::corner_resize
{
namespace
{
using Point = juce::Point<float>;

// Nothing recorded here is applied: a size the resize asks for does not change any module, so each
// expected size follows from the start size and the pointer alone.
struct RecordingCornerHost final : CornerResizeHost
{
    float zoom() const override { return scale; }
    void resize (int moduleId, CornerRule rule, Point size) override { resizes.push_back ({moduleId, rule, size}); }
    // Left at {0, 0}, this stands for a module without an editor, which makes the editorShape rule
    // snap the size instead.
    std::pair<int, int> editorSize (int) const override { return editor; }
    // One cell per 100 canvas units of width.
    int nearestCount (int, Point size) const override { return juce::roundToInt (size.x / 100.0f); }
    void showProposedCount (int, int count) override { proposals.push_back (count); }
    void setCount (int moduleId, int count) override { counts.push_back ({moduleId, count}); }
    void clickCorner (int moduleId, Point position) override { clicks.push_back ({moduleId, position}); }
    void closeUndoStep() override { ++closed; }

    struct Resized
    {
        int module;
        CornerRule rule;
        Point size;
    };
    float scale = 1.0f;
    std::pair<int, int> editor{0, 0};
    std::vector<Resized> resizes;
    std::vector<int> proposals;
    std::vector<std::pair<int, int>> counts;
    std::vector<std::pair<int, Point>> clicks;
    int closed = 0;
};

const Point press{100.0f, 100.0f};

// pointerAt fills in the distance but leaves `moved` alone, and a counted corner ignores a pointer
// without it. It is set here even when the position equals the press.
GesturePointer movedTo (Point position)
{
    auto pointer = pointerAt (position, press);
    pointer.moved = true;
    return pointer;
}
} // namespace

TEST (CornerResize, EachRuleSizesTheModuleFromTheDragInCanvasUnits)
{
    struct Case
    {
        const char* what;
        CornerRule rule;
        Point start;
        float zoom;
        Point pointer;
        Point size;
    };
    // The drag is (21, 7) at zoom 1. Snapping the size takes (121, 67) to (128, 64); snapping the
    // step takes (21, 7) to (16, 0) and adds it to the start, giving (116, 60). At zoom 2, (50,
    // 32) pixels are (25, 16) canvas units, which snap to (32, 16). For a square face, (20, 12)
    // averages 16, one step above the 196 that an undragged 224 yields.
    const std::vector<Case> cases{
        {"the size snaps", CornerRule::snappedSize, {100.0f, 60.0f}, 1.0f, {121.0f, 107.0f}, {128.0f, 64.0f}},
        {"the step snaps", CornerRule::snappedStep, {100.0f, 60.0f}, 1.0f, {121.0f, 107.0f}, {116.0f, 60.0f}},
        {"the step at zoom 2", CornerRule::snappedStep, {100.0f, 60.0f}, 2.0f, {150.0f, 132.0f}, {132.0f, 76.0f}},
        {"no editor: the size snaps",
         CornerRule::editorShape,
         {100.0f, 60.0f},
         1.0f,
         {121.0f, 107.0f},
         {128.0f, 64.0f}},
        {"a square face steps", CornerRule::squareSteps, {224.0f, 224.0f}, 1.0f, {120.0f, 112.0f}, {212.0f, 212.0f}},
        {"a square face keeps its least",
         CornerRule::squareSteps,
         {224.0f, 224.0f},
         1.0f,
         {0.0f, 0.0f},
         {196.0f, 196.0f}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        RecordingCornerHost host;
        host.scale = c.zoom;
        CornerResize resize (host, 7, c.rule, c.start);
        resize.drag (movedTo (c.pointer));
        // One movement asks for one resize; the undo step stays open until a release or a cancel.
        ASSERT_EQ (host.resizes.size(), 1u);
        EXPECT_EQ (host.resizes[0].module, 7);
        EXPECT_EQ (host.resizes[0].rule, c.rule);
        EXPECT_EQ (host.resizes[0].size, c.size);
        EXPECT_EQ (host.closed, 0);
        EXPECT_TRUE (host.proposals.empty());
    }
}

TEST (CornerResize, TheSteppingRulesTakeTheReleaseOnceMoreAndEveryRuleButTheCountClosesItsUndoStepOnce)
{
    struct Case
    {
        CornerRule rule;
        Point release;
        // No drag comes before the release, so every resize counted here is the release's own.
        std::size_t resizesAtRelease;
    };
    // A square face is sized at the release even when the pointer is back at the press, while
    // snappedStep asks for nothing there. The other two rules leave the size to the drag.
    const std::vector<Case> cases{
        {CornerRule::squareSteps, press, 1},
        {CornerRule::squareSteps, {140.0f, 140.0f}, 1},
        {CornerRule::snappedStep, press, 0},
        {CornerRule::snappedStep, {140.0f, 140.0f}, 1},
        {CornerRule::snappedSize, {140.0f, 140.0f}, 0},
        {CornerRule::editorShape, {140.0f, 140.0f}, 0},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE ((int)c.rule);
        SCOPED_TRACE (c.release.toString());
        RecordingCornerHost host;
        CornerResize released (host, 7, c.rule, {224.0f, 224.0f});
        EXPECT_TRUE (released.release (movedTo (c.release)));
        EXPECT_EQ (host.resizes.size(), c.resizesAtRelease);
        EXPECT_EQ (host.closed, 1);

        // A second host, so the calls made by the release above do not enter the cancel's counts.
        RecordingCornerHost other;
        CornerResize cancelled (other, 7, c.rule, {224.0f, 224.0f});
        cancelled.drag (movedTo ({140.0f, 140.0f}));
        cancelled.cancel();
        EXPECT_EQ (other.resizes.size(), 1u) << "a cancel keeps the size the drag gave";
        EXPECT_EQ (other.closed, 1);
    }
}

// A corner has three endings here. A release after movement sets a count, a release without
// movement is a click, and a cancel only withdraws the proposal. None of them closes an undo step
// or resizes directly.
TEST (CornerResize, ACountedCornerProposesCountsSetsTheLastOrOpensItsMenuOnAClick)
{
    {
        RecordingCornerHost host;
        CornerResize resize (host, 7, CornerRule::counted, {300.0f, 200.0f});
        resize.drag (pointerAt ({130.0f, 100.0f}, press)); // not yet a drag for the framework
        EXPECT_TRUE (host.proposals.empty());
        resize.drag (movedTo ({180.0f, 100.0f})); // 380 units wide: 4 cells
        resize.drag (movedTo ({190.0f, 100.0f})); // still 4
        resize.drag (movedTo ({260.0f, 100.0f})); // 460: 5
        // The second movement, 390 units wide, is again 4 cells, so the host hears of a count only
        // when it changes.
        EXPECT_EQ (host.proposals, (std::vector<int>{4, 5}));
        EXPECT_EQ (resize.proposedCount(), 5);
        // The count is worked out anew from the release position: the last proposal was 5, yet 6
        // is set.
        EXPECT_TRUE (resize.release (movedTo ({350.0f, 100.0f}))); // 550 units: 6 (rounded half up)
        EXPECT_EQ (host.counts, (std::vector<std::pair<int, int>>{{7, 6}}));
        // 0 means that no count is proposed.
        EXPECT_EQ (resize.proposedCount(), 0);
        EXPECT_TRUE (host.clicks.empty());
        EXPECT_EQ (host.closed, 0) << "a counted corner opens no undo step of its own";
        EXPECT_TRUE (host.resizes.empty());
    }
    {
        RecordingCornerHost host;
        CornerResize resize (host, 7, CornerRule::counted, {300.0f, 200.0f});
        // One pixel of travel without `moved` is still a click, reported at the release position
        // rather than at the press.
        EXPECT_TRUE (resize.release (pointerAt ({101.0f, 100.0f}, press)));
        EXPECT_TRUE (host.counts.empty());
        ASSERT_EQ (host.clicks.size(), 1u);
        EXPECT_EQ (host.clicks[0], (std::pair<int, Point>{7, {101.0f, 100.0f}}));
    }
    {
        RecordingCornerHost host;
        CornerResize resize (host, 7, CornerRule::counted, {300.0f, 200.0f});
        resize.drag (movedTo ({180.0f, 100.0f}));
        resize.cancel();
        // The 0 tells the host to stop showing the proposed count; no count is set.
        EXPECT_EQ (host.proposals, (std::vector<int>{4, 0})) << "the proposal goes with the cancel";
        EXPECT_TRUE (host.counts.empty());
        EXPECT_EQ (host.closed, 0);
    }
}

TEST (CornerResize, ASquareFaceEdgeStaysWithinItsLimitsAndANonFiniteDragGivesNoEdge)
{
    // Both limits lie on the step grid: 772 = 196 + 36 x 16. Whole numbers of this size are exact
    // in a float, so plain equality holds.
    EXPECT_EQ (squareFaceEdgeForDrag ({224.0f, 224.0f}, {-4000.0f, -4000.0f}), 196.0f);
    EXPECT_EQ (squareFaceEdgeForDrag ({224.0f, 224.0f}, {4000.0f, 4000.0f}), 772.0f);
    // The average movement is (15 + 0) / 2 = 7.5 units, less than half of 16, so the edge stays at
    // 196.
    EXPECT_EQ (squareFaceEdgeForDrag ({224.0f, 224.0f}, {15.0f, 0.0f}), 196.0f) << "under half a step";
    EXPECT_EQ (squareFaceEdgeForDrag ({224.0f, 224.0f}, {16.0f, 16.0f}), 212.0f);
    // Infinity is not clamped to 772; the result stays non-finite, so a caller can tell that there
    // is no usable edge.
    EXPECT_FALSE (
        std::isfinite (squareFaceEdgeForDrag ({224.0f, 224.0f}, {std::numeric_limits<float>::infinity(), 0.0f})));
}
} // namespace tessivane::test::corner_resize
