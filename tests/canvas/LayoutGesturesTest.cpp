// The layout gestures on their own: a module move that snaps the pressed module to the grid and takes
// the others along by the same step, a group frame that follows only past the press, a frame resized
// by its pressed edges, and the undo step each closes once, against a host that records what it was asked.
#include "ui/canvas/LayoutGestures.h"

#include "GesturePointerAt.h"

#include <gtest/gtest.h>

#include <vector>

namespace tessivane::test::layout_gestures
{
namespace
{
using Point = juce::Point<float>;
using Starts = std::map<int, Point>;

// Stands in for the canvas: it applies nothing and only keeps the arguments of each call, so the
// tests see exactly what a gesture asked for and how often.
struct RecordingLayoutHost final : LayoutGestureHost
{
    float zoom() const override { return scale; }
    void moveModules (const Starts& starts, Point offset) override { moves.push_back ({starts, offset}); }
    void moveGroup (int group, juce::Rectangle<float> startBounds, const Starts& starts, Point offset) override
    {
        groupMoves.push_back ({group, startBounds, starts, offset});
    }
    void resizeGroup (int group, juce::Rectangle<float> bounds) override { resizes.push_back ({group, bounds}); }
    void closeUndoStep() override { ++closed; }

    struct Move
    {
        Starts starts;
        Point offset;
    };
    struct GroupMoved
    {
        int group;
        juce::Rectangle<float> startBounds;
        Starts starts;
        Point offset;
    };
    struct Resize
    {
        int group;
        juce::Rectangle<float> bounds;
    };
    // Canvas pixels per canvas unit. Gestures divide the pointer's travel by it, so a test sets it
    // before the drag.
    float scale = 1.0f;
    std::vector<Move> moves;
    std::vector<GroupMoved> groupMoves;
    std::vector<Resize> resizes;
    int closed = 0;
};

} // namespace

TEST (LayoutGestures, AModuleMoveSnapsThePressedModuleAndTakesTheOthersAlongByTheSameStep)
{
    struct Case
    {
        const char* what;
        Point pressedStart;
        float zoom;
        Point pointer; // pressed at (100, 100)
        Point offset;
    };
    // The pressed module's target is rounded to a grid of 16 and the offset is the distance to it.
    // From (32, 48), a drag of (9, -9) aims at (41, 39), which rounds to (48, 32) and gives (16,
    // -16). A drag of (8, -8) aims at (40, 40), both halfway, and both round up to 48, giving (16,
    // 0). With zoom 0.5, 30 pixels are 60 units, which round to 64.
    const Case cases[] = {
        {"on the grid, a short move stays", {32.0f, 48.0f}, 1.0f, {105.0f, 100.0f}, {0.0f, 0.0f}},
        {"past half a cell, it snaps on", {32.0f, 48.0f}, 1.0f, {109.0f, 91.0f}, {16.0f, -16.0f}},
        {"half a cell rounds away from zero", {32.0f, 48.0f}, 1.0f, {108.0f, 92.0f}, {16.0f, 0.0f}},
        {"off the grid, the pressed module lands on the nearest line",
         {5.0f, 10.0f},
         1.0f,
         {100.0f, 100.0f},
         {-5.0f, 6.0f}},
        {"zoomed in, the pointer's pixels are fewer canvas units", {0.0f, 0.0f}, 2.0f, {130.0f, 100.0f}, {16.0f, 0.0f}},
        {"zoomed out, more", {0.0f, 0.0f}, 0.5f, {130.0f, 100.0f}, {64.0f, 0.0f}},
    };
    for (const auto& c : cases)
    {
        RecordingLayoutHost host;
        host.scale = c.zoom;
        // Module 8 starts off the grid at y = 7. It gets the same offset as module 3 and is not
        // snapped itself, so the spacing between the moved modules is kept.
        const Starts starts{{3, c.pressedStart}, {8, {400.0f, 7.0f}}};
        ModuleMove move (host, 3, starts);
        move.drag (pointerAt (c.pointer));
        // The entry is read by index below, so a missing call must end the test here.
        ASSERT_EQ (host.moves.size(), 1u) << c.what;
        EXPECT_EQ (host.moves[0].offset, c.offset) << c.what;
        EXPECT_EQ (host.moves[0].starts, starts) << c.what << ": every module moves from where it began";
        EXPECT_EQ (move.pressedModule(), 3);
    }
}

TEST (LayoutGestures, AGroupFrameFollowsOnlyPastThePressAndIsResizedByItsPressedEdges)
{
    RecordingLayoutHost host;
    const juce::Rectangle<float> frame{64.0f, 64.0f, 320.0f, 160.0f};
    const Starts members{{1, {80.0f, 96.0f}}};

    GroupMove move (host, 7, frame, members);
    move.drag (pointerAt ({103.0f, 100.0f}));
    EXPECT_TRUE (host.groupMoves.empty()) << "three pixels are still a click";
    // The travel counts from the press at (100, 100), not from where the move began to follow: 64
    // + 25 = 89 rounds to 96 and 64 - 10 = 54 rounds to 48, giving (32, -16). Counted from x =
    // 103, it would be 86, which rounds to 80.
    move.drag (pointerAt ({125.0f, 90.0f}));
    ASSERT_EQ (host.groupMoves.size(), 1u);
    EXPECT_EQ (host.groupMoves[0].group, 7);
    EXPECT_EQ (host.groupMoves[0].startBounds, frame);
    EXPECT_EQ (host.groupMoves[0].starts, members);
    EXPECT_EQ (host.groupMoves[0].offset, Point (32.0f, -16.0f));

    // The edges are flags that can be combined, so a corner is two of them; here the lower left
    // one.
    GroupResize resize (host, 7, GroupResize::leftEdge | GroupResize::bottomEdge, frame);
    resize.drag (pointerAt ({102.0f, 101.0f}));
    EXPECT_TRUE (host.resizes.empty());
    // The pointer travels (-32, 40). The left edge goes from 64 to 32, and the bottom edge from
    // 224 to 264, which is halfway and rounds up to 272. With the right edge at 384 and the top at
    // 64, the frame becomes 352 wide and 208 high.
    resize.drag (pointerAt ({68.0f, 140.0f}));
    ASSERT_EQ (host.resizes.size(), 1u);
    EXPECT_EQ (host.resizes[0].bounds, juce::Rectangle<float> (32.0f, 64.0f, 352.0f, 208.0f))
        << "the left edge moves out and the bottom edge down; the right and top edges stay";
}

TEST (LayoutGestures, EachLayoutGestureClosesItsUndoStepOnceAtItsReleaseOrCancel)
{
    RecordingLayoutHost host;
    // No drag comes before the release, yet the undo step is still closed; the host's counter runs
    // on through both gestures, so each must add exactly one.
    ModuleMove released (host, 1, {{1, {}}});
    EXPECT_TRUE (released.release (pointerAt ({120.0f, 100.0f}))) << "a layout gesture never waits";
    EXPECT_EQ (host.closed, 1);
    GroupResize cancelled (host, 2, GroupResize::rightEdge, {});
    cancelled.cancel();
    EXPECT_EQ (host.closed, 2);
    EXPECT_FALSE (cancelled.movesOnLift());
}
} // namespace tessivane::test::layout_gestures
