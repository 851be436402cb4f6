/*
 * Drives a document's layout edits through a fixture: dragging modules and groups, resizing
 * groups, restacking modules and minimising panels. The tests install a patch, call one operation
 * or more and compare positions, group bounds, undo depth and engine calls. A drag hands over its
 * start positions with the total offset, so steps do not add up, and a begun and ended gesture
 * makes one undo step. Requests that must change nothing are checked by comparing trace() before
 * and after them. The last part measures what a drag step allocates in a full patch.
 */
#include "DocumentTestSupport.h"
#include "GroupTestSupport.h"

#include "model/GroupBounds.h"
#include "model/GroupGeometry.h"
#include "model/GroupLookup.h"
#include "model/ModuleGeometry.h"
#include "model/PatchLimits.h"
#include "support/AllocationCounter.h"

#include <cmath>
#include <limits>

namespace tessivane::test::patch_document_moving
{
namespace
{
using Rect = juce::Rectangle<float>;
using Point = juce::Point<float>;
using StartPositions = std::map<int, Point>;

class Moving : public DocumentTest
{
protected:
    // Two VCAs side by side, grouped.
    int installGroupedPair()
    {
        // Clearing the reports at the end keeps the setup out of engineCalls, so callers can
        // compare that count with 0. For the undo depth they read a value of their own first and
        // compare against it.
        Patch patch;
        patch.modules = {makeCatalogueModule (1, kinds::vca, 0, 0), makeCatalogueModule (2, kinds::vca, 400, 0)};
        install (patch);
        const auto id = document.groupModules ({1, 2});
        forgetReports();
        return id;
    }

    // Taken once before a drag and passed unchanged to each step, as moveModules and moveGroup add
    // the offset to these values and not to the current positions.
    StartPositions startsOf (std::initializer_list<int> ids) const
    {
        StartPositions starts;
        for (const auto id : ids)
        {
            const auto m = module (id);
            starts[id] = {m.x, m.y};
        }
        return starts;
    }

    Point position (int id) const
    {
        const auto m = module (id);
        return {m.x, m.y};
    }

    // An unknown group gives an empty rectangle, so a wrong id shows up as a failed comparison and
    // not as a null dereference. The local state must outlive the group pointer, which points into
    // it.
    Rect boundsOf (int groupId) const
    {
        const auto current = state();
        const auto* group = findGroup (current.patch, groupId);
        return group != nullptr ? groupBounds (*group) : Rect{};
    }

    Rect box (int id) const { return moduleBox (module (id)); }
};

//==============================================================================
// Dragging modules

TEST_F (Moving, AMemberDraggedPastItsGroupsEdgeWidensItAndDraggingBackRestoresIt)
{
    const auto groupId = installGroupedPair();
    const auto start = boundsOf (groupId);
    const auto starts = startsOf ({2});
    const auto history = document.undoDepth();

    // Both moves below run inside this gesture, which is why the undo depth rises by one in the
    // end and not by two.
    document.beginGesture();
    document.moveModules (starts, {200, 0}, false);

    EXPECT_EQ (position (2), starts.at (2) + Point (200, 0));
    const auto widened = boundsOf (groupId);
    // Putting the old width back must give the old rectangle exactly, which proves that x, y and
    // height did not change.
    EXPECT_EQ (widened.withWidth (start.getWidth()), start) << "only the right edge moves";
    EXPECT_FLOAT_EQ (widened.getWidth(), start.getWidth() + 200.0f);
    // The group keeps a margin of 24 between its edge and the member that pushes it.
    EXPECT_FLOAT_EQ (widened.getRight(), box (2).getRight() + 24.0f);

    // The canvas passes the total offset from the drag's start on every move.
    document.moveModules (starts, {0, 0}, false);
    // A zero offset puts the module back at its start, and the group shrinks with it. Growth from
    // an earlier step must therefore not become the group's new minimum within the gesture.
    EXPECT_EQ (position (2), starts.at (2));
    EXPECT_EQ (boundsOf (groupId), start);

    document.endGesture();
    EXPECT_EQ (trace().undoDepth, history + 1);
    EXPECT_EQ (trace().engineCalls, 0) << "moving is layout only";
}

TEST_F (Moving, AGroupMayGrowTo400000AndNoFurther)
{
    // The member sits at the inner left edge of a group 100 narrower than the limit.
    Patch patch;
    // With the group's left edge at -24 and a margin of 24, a module at x 0 touches the inner left
    // edge, so any move to the left has to widen the group.
    patch.modules = {makeCatalogueModule (1, kinds::vca, 0, 0)};
    const auto height = moduleBox (patch.modules[0]).getHeight() + 48.0f;
    patch.groups = {makeGroup (1, {1}, {-24, -24, 399900, height})};
    install (patch);

    // Moving by -500 would need a width of 400400. Only 100 is left up to the limit, so the module
    // stops at -100, the left edge at -124, and the right edge stays at 399876.
    document.moveModules (startsOf ({1}), {-500, 0}, false);

    EXPECT_EQ (position (1), (Point{-100, 0}));
    EXPECT_EQ (boundsOf (1), (Rect{-124, -24, 400000, height}));
}

TEST_F (Moving, TheModuleNearestTheBoardsEdgeCutsTheOffsetForAll)
{
    Patch patch;
    patch.modules = {makeCatalogueModule (1, kinds::vca, 0, 0), makeCatalogueModule (2, kinds::vca, 50000, 0)};
    install (patch);

    // A start of 0 plus 150000 would pass the position limit, so the offset is cut to 100000.
    document.moveModules (startsOf ({1}), {150000, 0}, false);
    EXPECT_EQ (position (1), (Point{100000, 0}));

    // Module 1 really stands at 100000 by now, but the result follows the starts passed in. Module
    // 2 has only 50000 left before the limit, so both move by 50000 and keep their distance.
    document.moveModules ({{1, {0, 0}}, {2, {50000, 0}}}, {100000, 0}, false);
    EXPECT_EQ (position (1), (Point{50000, 0}));
    EXPECT_EQ (position (2), (Point{100000, 0}));
}

TEST_F (Moving, EntriesForMissingModulesAreIgnored)
{
    install (threeModulePatch());
    const auto starts = startsOf ({1});

    // The unknown id 99 is skipped without cancelling the move of module 1, unlike a request that
    // holds nothing but unknown ids, which leaves no trace.
    document.moveModules ({{1, starts.at (1)}, {99, {0, 0}}}, {32, 16}, false);

    EXPECT_EQ (position (1), starts.at (1) + Point (32, 16));
}

struct MoveNoOpCase
{
    const char* name;
    StartPositions starts;
    Point offset;
};

// GoogleTest finds this overload by argument-dependent lookup and prints the case's name in
// failure messages in place of the raw bytes.
void PrintTo (const MoveNoOpCase& c, std::ostream* os)
{
    *os << c.name;
}

class MovingRefusals : public DocumentTest, public ::testing::WithParamInterface<MoveNoOpCase>
{
};

constexpr auto notANumber = std::numeric_limits<float>::quiet_NaN();
constexpr auto infinity = std::numeric_limits<float>::infinity();

TEST_P (MovingRefusals, LeaveNoTrace)
{
    install (threeModulePatch()); // modules 1, 2, 3 at (0, 0), (416, 0), (832, 0)
    const auto before = trace();

    // Nothing is opened as a gesture here, so an undo step or an engine call from a refused move
    // would show up directly in the trace.
    document.moveModules (GetParam().starts, GetParam().offset, false);

    EXPECT_EQ (trace(), before);
}

// One coordinate that is not finite is enough to refuse a move, even when the other is 0. The last
// case passes the modules' real positions with a zero offset, so the result equals what is stored
// and must not be recorded.
INSTANTIATE_TEST_SUITE_P (Cases, MovingRefusals,
                          ::testing::Values (MoveNoOpCase{"offset not a number", {{1, {0, 0}}}, {notANumber, 0}},
                                             MoveNoOpCase{"offset infinite", {{1, {0, 0}}}, {0, -infinity}},
                                             MoveNoOpCase{"no entries", {}, {16, 16}},
                                             MoveNoOpCase{"only missing modules", {{42, {0, 0}}}, {16, 16}},
                                             MoveNoOpCase{"start not a number", {{1, {notANumber, 0}}}, {16, 16}},
                                             MoveNoOpCase{"nothing moves", {{1, {0, 0}}, {2, {416, 0}}}, {0, 0}}));

//==============================================================================
// Dragging and resizing groups

TEST_F (Moving, AGroupDragTakesItsMembersAlongFromTheirStartPositions)
{
    const auto groupId = installGroupedPair();
    const auto start = boundsOf (groupId);
    const auto starts = startsOf ({1, 2});
    const auto history = document.undoDepth();

    document.beginGesture();
    // The group's start bounds and its members' starts are passed together, and both get the same
    // offset.
    document.moveGroup (groupId, start, starts, {64, 32});
    EXPECT_EQ (boundsOf (groupId), start + Point (64, 32));
    EXPECT_EQ (position (1), starts.at (1) + Point (64, 32));
    EXPECT_EQ (position (2), starts.at (2) + Point (64, 32));

    // The bounds passed are still those from the drag's start, although the group has moved by
    // (64, 32) since. Member 1 starts at x 0 and can go left by 100000 at most, so the whole group
    // gets -100000 in place of -1000000 and the frame stays around its members.
    document.moveGroup (groupId, start, starts, {-1.0e6f, 0});
    EXPECT_EQ (position (1).x, -100000.0f) << "the member nearest the edge stops at the position limit";
    EXPECT_EQ (boundsOf (groupId).getX(), start.getX() - 100000.0f);
    document.endGesture();
    EXPECT_EQ (trace().undoDepth, history + 1);
}

TEST_F (Moving, AGroupDragWithStaleStartValuesDoesNothing)
{
    const auto groupId = installGroupedPair();
    const auto start = boundsOf (groupId);
    const auto before = trace();

    // Module 2 ends flush with the inner right edge after grouping, so 30 more puts its box
    // outside the start bounds' inner area.
    auto outside = startsOf ({1, 2});
    outside[2].x += 30.0f; // sticks out of the start bounds' inner area
    document.moveGroup (groupId, start, outside, {64, 0});

    // A start that differs from the current bounds in position is normal during a drag, but one
    // that differs in width no longer describes this group.
    document.moveGroup (groupId, start.withWidth (start.getWidth() + 16), startsOf ({1, 2}), {64, 0}); // resized since
    document.moveGroup (groupId, start, startsOf ({1}), {64, 0});                                      // member missing
    document.moveGroup (groupId, start, startsOf ({1, 2}), {notANumber, 0});
    document.moveGroup (99, start, startsOf ({1, 2}), {64, 0});
    document.moveGroup (groupId, start, startsOf ({1, 2}), {0, 0}); // already there

    // One comparison covers all six calls above, so a single accepted one would fail the test.
    EXPECT_EQ (trace(), before);
}

TEST_F (Moving, ResizingAGroupStopsAtItsMembersWithTheirMargins)
{
    const auto groupId = installGroupedPair();
    document.setGroupTitle (groupId, "Pair");
    // A titled group needs 48 above its topmost member, and 24 on the other three sides. withTop()
    // moves only the top edge, so the bottom margin from expanded() is kept.
    const auto extent = box (1).getUnion (box (2)).expanded (24.0f).withTop (box (1).getY() - 48.0f);

    // A request smaller than the members need is not refused: it ends at the smallest rectangle
    // that holds them with their margins.
    document.resizeGroup (groupId, {100, 100, 10, 10});
    EXPECT_EQ (boundsOf (groupId), extent);

    document.resizeGroup (groupId, extent.expanded (100.0f));
    EXPECT_EQ (boundsOf (groupId), extent.expanded (100.0f));

    const auto before = trace();
    document.resizeGroup (groupId, extent.expanded (100.0f)); // unchanged
    document.resizeGroup (groupId, {notANumber, 0, 100, 100});
    document.resizeGroup (groupId, {0, 0, infinity, 100});
    // A negative width is refused outright and not raised to the members' extent, as the small but
    // valid size above was.
    document.resizeGroup (groupId, {0, 0, -10, 100});
    document.resizeGroup (99, {0, 0, 100, 100});
    EXPECT_EQ (trace(), before);
}

//==============================================================================
// Stacking

TEST_F (Moving, BringingToTheFrontAndSendingToTheBackKeepBothOrders)
{
    Patch patch;
    for (int id = 1; id <= 5; ++id)
        patch.modules.push_back (makeCatalogueModule (id, kinds::vca, (float)id * 400.0f, 0));
    install (patch);

    const auto order = [this]
    {
        std::vector<int> ids;
        for (const auto& m : state().patch.modules)
            ids.push_back (m.id);
        return ids;
    };

    // The ids are given as 4, 2 but land as 2, 4: the moved modules keep their order from the
    // list, and so do the others, 1, 3, 5. The front is the end of the list.
    document.reorderModules ({4, 2}, true);
    EXPECT_EQ (order(), (std::vector<int>{1, 3, 5, 2, 4}));
    EXPECT_EQ (trace().engineCalls, 1) << "the drawing order reaches the engine";

    document.reorderModules ({4, 2}, false);
    EXPECT_EQ (order(), (std::vector<int>{2, 4, 1, 3, 5}));

    const auto before = trace();
    // Modules 2 and 4 already lead the list, so the computed order equals the stored one.
    document.reorderModules ({2, 4}, false);
    EXPECT_EQ (trace(), before) << "an unchanged order records nothing";
}

//==============================================================================
// Minimising

TEST_F (Moving, AVisualizerSwitchesToItsGraphWithoutTellingTheEngine)
{
    Patch patch;
    patch.modules = {makeCatalogueModule (1, kinds::visualizer, 0, 0)};
    patch.modules[0].minimized = true; // from an older file
    install (patch);

    // For this kind the request sets visualizerGraphOnly and clears the stored minimized flag, so
    // the two are not left on together.
    document.setMinimized (1, true);
    EXPECT_TRUE (module (1).visualizerGraphOnly);
    EXPECT_FALSE (module (1).minimized);
    EXPECT_EQ (trace().engineCalls, 0);
    EXPECT_EQ (trace().undoDepth, 1);

    const auto before = trace();
    // The minimized flag is off by now, so a check for changes has to look at visualizerGraphOnly,
    // or this call would add a second undo step.
    document.setMinimized (1, true);
    EXPECT_EQ (trace(), before);
}

TEST_F (Moving, MinimisingOtherKindsReachesTheEngine)
{
    install (threeModulePatch());

    document.setMinimized (2, true);
    EXPECT_TRUE (module (2).minimized);
    EXPECT_EQ (trace().engineCalls, 1);

    const auto before = trace();
    document.setMinimized (2, true);
    // An unknown id is ignored as well, and the comparison below covers both calls.
    document.setMinimized (99, false);
    EXPECT_EQ (trace(), before);
}

struct RestoreCase
{
    const char* name;
    // Where the minimised module sits. The group's inner area starts at y 0, so 50 means the panel
    // must be lifted by 50 when it is restored.
    float moduleY;
    // The group's height without its margins of 24 at the top and bottom. It has to be less than
    // the restored panel's height, which the test checks.
    float innerHeight;
};

void PrintTo (const RestoreCase& c, std::ostream* os)
{
    *os << c.name;
}

class RestoringInAGroup : public DocumentTest, public ::testing::WithParamInterface<RestoreCase>
{
};

// A restored panel taller than its group's inner area lands at the inner top, and the group's bottom
// edge ends 24 below it.
TEST_P (RestoringInAGroup, GrowsTheGroupBelowThePanelAtTheInnerTop)
{
    Patch patch;
    patch.modules = {makeCatalogueModule (1, kinds::vca, 0, GetParam().moduleY)};
    patch.modules[0].minimized = true;
    // Starting at -24 with 48 added to the height puts the inner area at y 0 to innerHeight.
    patch.groups = {makeGroup (1, {1}, {-24, -24, 400, GetParam().innerHeight + 48})};
    install (patch);

    document.setMinimized (1, false);

    const auto restored = moduleBox (module (1));
    EXPECT_EQ (restored.getY(), 0.0f);
    EXPECT_GT (restored.getHeight(), GetParam().innerHeight);
    const auto current = state();
    // Position and width must stay as installed, so the growth goes to the bottom edge alone.
    EXPECT_EQ (groupBounds (current.patch.groups[0]), (Rect{-24, -24, 400, restored.getHeight() + 48}));
}

INSTANTIATE_TEST_SUITE_P (Cases, RestoringInAGroup,
                          ::testing::Values (RestoreCase{"at the inner top", 0, 122},
                                             RestoreCase{"lower down", 50, 200}));

//==============================================================================
// Drag steps run on every pointer move: they write what they change and copy nothing else.

class DragCost : public DocumentTest
{
protected:
    // Fills the patch to its module limit in rows of 16. Ids 17 and 18 start the second row, so
    // the group of 1, 2, 17 and 18 is a two by two block in the top left corner.
    DragCost()
    {
        Patch patch;
        for (int id = 1; id <= maxModulesPerPatch; ++id)
            patch.modules.push_back (
                makeCatalogueModule (id, kinds::vca, (float)((id - 1) % 16) * 416.0f, (float)((id - 1) / 16) * 400.0f));
        install (patch);
        groupId = document.groupModules ({1, 2, 17, 18});
        forgetReports();
    }

    // The edit changes nothing and only hands out the address of the live list's storage. The
    // pointer is for comparing and must not be read through, as a later edit could move the list.
    const Module* liveModules()
    {
        const Module* storage = nullptr;
        document.applyEdit ([&storage] (DocumentState& live) { storage = live.patch.modules.data(); }, false, 0);
        return storage;
    }

    int groupId = 0;
};

TEST_F (DragCost, AStepAllocatesLessThanOneModuleAndLeavesTheModuleListInPlace)
{
    // Module 100 is not in the group, so the two drags below do not touch each other's modules.
    const auto moduleStarts = std::map<int, Point>{{100, {module (100).x, module (100).y}}};
    const auto groupStart = [this]
    {
        const auto current = state();
        return groupBounds (*findGroup (current.patch, groupId));
    }();
    std::map<int, Point> memberStarts;
    for (const auto id : {1, 2, 17, 18})
        memberStarts[id] = {module (id).x, module (id).y};

    const auto history = document.undoDepth();
    document.beginGesture();
    // Read after the gesture has begun, so the address is compared across the drag steps alone.
    const auto* storage = liveModules();

    // The largest step counts, not the sum or the mean, so one expensive step among the twenty is
    // enough to fail.
    std::size_t largestModuleStep = 0, largestGroupStep = 0;
    for (int step = 1; step <= 20; ++step)
    {
        const Point offset{(float)step * 16.0f, (float)step * 8.0f};
        largestModuleStep = std::max (
            largestModuleStep, bytesAllocatedDuring ([&] { document.moveModules (moduleStarts, offset, false); }));
        // The group goes the opposite way, so in every step both it and the module have real
        // changes to write.
        largestGroupStep =
            std::max (largestGroupStep,
                      bytesAllocatedDuring ([&] { document.moveGroup (groupId, groupStart, memberStarts, -offset); }));
    }

    // Any copy of the patch would allocate its whole module list.
    EXPECT_LT (largestModuleStep, sizeof (Module));
    EXPECT_LT (largestGroupStep, sizeof (Module));

    EXPECT_EQ (liveModules(), storage) << "the live module list was edited in place";
    // The last step's offset is 20 * 16 = 320. A sum over all steps would be far larger, so this
    // also shows that steps do not accumulate.
    EXPECT_EQ (module (100).x, moduleStarts.at (100).x + 320.0f);
    EXPECT_EQ (module (1).x, memberStarts.at (1).x - 320.0f);
    EXPECT_EQ (document.undoDepth(), history) << "nothing is recorded while the drag runs";

    document.endGesture();
    EXPECT_EQ (document.undoDepth(), history + 1);
}
} // namespace
} // namespace tessivane::test::patch_document_moving
