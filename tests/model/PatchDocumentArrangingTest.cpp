/*
 * Checks how a document packs selected modules and groups into a tidy layout. Tests place modules
 * at known spots, call arrangeModules or arrangeGroup, and inspect the resulting rectangles
 * through the fixture, which reads them from the live state on each call. Most expectations are
 * rules and not fixed coordinates: positions are whole steps of 16 from a local origin, and
 * neighbours stay at least 16 apart. Where nothing can or need move, the trace must stay equal, so
 * that no empty undo step appears.
 */
#include "DocumentTestSupport.h"
#include "GroupTestSupport.h"
#include "WiringTestSupport.h"

#include "model/GroupBounds.h"
#include "model/GroupGeometry.h"
#include "model/GroupLookup.h"
#include "model/LayoutPacking.h"
#include "model/ModuleGeometry.h"

#include <cmath>

namespace tessivane::test::patch_document_arranging
{
namespace
{
using Rect = juce::Rectangle<float>;
using Point = juce::Point<float>;

// Text modules take their size from these two fields, so tests can work with round numbers that do
// not depend on the catalogue.
Module textModule (int id, float x, float y, float width, float height)
{
    auto module = makeCatalogueModule (id, kinds::text, x, y);
    module.textWidth = width;
    module.textHeight = height;
    return module;
}

// Also holds for negative values: fmod gives -0 for -32, which compares equal to 0.
bool isOnGrid (float value)
{
    return std::fmod (value, 16.0f) == 0.0f;
}

class Arranging : public DocumentTest
{
protected:
    Rect box (int id) const { return moduleBox (module (id)); }

    Rect boundsOf (int groupId) const
    {
        // Keep this copy of the state alive while the pointer from findGroup is in use. The group
        // must exist, as the pointer is dereferenced unchecked.
        const auto current = state();
        return groupBounds (*findGroup (current.patch, groupId));
    }

    // Every rectangle lies on the 16-unit grid measured from `origin`, and no two come within 16.
    static void expectLaidOut (const std::vector<Rect>& items, Point origin, const char* what)
    {
        for (size_t i = 0; i < items.size(); ++i)
        {
            const auto relative = items[i].getPosition() - origin;
            EXPECT_TRUE (isOnGrid (relative.x) && isOnGrid (relative.y))
                << what << ": " << items[i].toString() << " from " << origin.toString();
            // Growing both rectangles by 8 makes them intersect when the gap is below 16. At
            // exactly 16 the edges merely touch, which does not count as intersecting.
            for (size_t j = i + 1; j < items.size(); ++j)
                EXPECT_FALSE (items[i].expanded (8.0f).intersects (items[j].expanded (8.0f)))
                    << what << ": " << items[i].toString() << " and " << items[j].toString();
        }
    }

    // The smallest x and smallest y may come from different items, so the result is the corner of
    // their union. The list must not be empty.
    static Point topLeftOf (const std::vector<Rect>& items)
    {
        Point origin{items.front().getX(), items.front().getY()};
        for (const auto& item : items)
            origin = {std::min (origin.x, item.getX()), std::min (origin.y, item.getY())};
        return origin;
    }

    void expectMembersLaidOut (int groupId)
    {
        const auto current = state();
        const auto& group = *findGroup (current.patch, groupId);
        std::vector<Rect> boxes;
        for (const auto id : group.members)
        {
            boxes.push_back (box (id));
            EXPECT_TRUE (isInsideGroup (group, boxes.back())) << "member " << id;
        }
        // Members are measured from the corner of their own group's inner area, because a group
        // can sit off the patch's grid while its contents are still laid out correctly.
        expectLaidOut (boxes, groupInnerArea (group).getPosition(), "members");
    }
};

TEST_F (Arranging, TwoModulesFarApartEndUpInOneRowOneGridStepApart)
{
    Patch patch;
    patch.modules = {textModule (1, 64, 32, 100, 50), textModule (2, 1064, 32, 100, 50)}; // 900 between them
    install (patch);

    document.arrangeModules ({1, 2});

    EXPECT_EQ (box (1), (Rect{64, 32, 100, 50})) << "the pair starts where its union began";
    // Module 1 is 100 wide and needs 16 of space, so the next may start 116 from the origin.
    // Rounded up to the grid that is 128, and 64 + 128 = 192.
    EXPECT_EQ (box (2), (Rect{192, 32, 100, 50}));
    EXPECT_EQ (trace().undoDepth, 1);
    EXPECT_EQ (trace().engineCalls, 0) << "arranging is layout only";
}

TEST_F (Arranging, FewerThanTwoModulesOrNothingToMoveLeavesNoTrace)
{
    Patch patch;
    patch.modules = {textModule (1, 0, 0, 100, 50), textModule (2, 128, 0, 100, 50)};
    install (patch);
    const auto before = trace();

    // Too few modules remain in the first two calls, since 99 does not exist. In the third, 128 is
    // already the packed position for a module after one 100 wide.
    document.arrangeModules ({1});
    document.arrangeModules ({1, 99});
    document.arrangeModules ({1, 2}); // already packed

    EXPECT_EQ (trace(), before);
}

// Modules of several kinds and sizes on grid positions; 4 and 5 form group 1.
Patch scatteredPatch()
{
    Patch patch;
    patch.modules = {makeCatalogueModule (1, kinds::oscillator, 0, 0),
                     makeCatalogueModule (2, kinds::multimodeFilter, 512, 96),
                     makeCatalogueModule (3, kinds::vca, 1200, 800),
                     makeCatalogueModule (4, kinds::lfo, 160, 1600),
                     makeCatalogueModule (5, kinds::euclideanSequencer, 800, 1700),
                     textModule (6, 2400, 64, 384, 224)};
    return patch;
}

TEST_F (Arranging, ASelectionAGroupAndTheWholePatchStayOnTheGrid)
{
    install (scatteredPatch());
    const auto groupId = document.groupModules ({4, 5});
    document.setGroupTitle (groupId, "Modulation");

    document.arrangeModules ({1, 2, 3});
    const std::vector<Rect> selection{box (1), box (2), box (3)};
    expectLaidOut (selection, topLeftOf (selection), "selection");
    EXPECT_EQ (topLeftOf (selection), (Point{0, 0})) << "room where the selection began";

    // Passing nullopt asks neither to minimise the members nor to restore them.
    document.arrangeGroup (groupId, {4, 5}, std::nullopt);
    expectMembersLaidOut (groupId);

    document.arrangeModules ({1, 2, 3, 4, 5, 6});
    // Modules 4 and 5 are both selected, so their group takes part as one block. Its bounds stand
    // in for the two boxes here, and the members are checked against the group separately.
    const std::vector<Rect> topLevel{box (1), box (2), box (3), box (6), boundsOf (groupId)};
    expectLaidOut (topLevel, topLeftOf (topLevel), "patch");
    expectMembersLaidOut (groupId);
}

TEST_F (Arranging, AWhollySelectedGroupMovesAsOneBlockAndFitsItsPackedMembers)
{
    Patch patch;
    patch.modules = {makeCatalogueModule (1, kinds::vca, 0, 0), makeCatalogueModule (2, kinds::vca, 900, 32),
                     makeCatalogueModule (3, kinds::oscillator, 2000, 0)};
    install (patch);
    const auto groupId = document.groupModules ({1, 2});
    document.setGroupTitle (groupId, "Pair");

    document.arrangeModules ({1, 2, 3});

    const auto members = box (1).getUnion (box (2));
    // The title bar makes the top margin 48 instead of 24. withTop moves that edge alone, so the
    // bottom stays 24 below the members.
    EXPECT_EQ (boundsOf (groupId), members.expanded (24.0f).withTop (members.getY() - 48.0f))
        << "packed members plus 24 on each side and the title bar";
    EXPECT_EQ (box (2).getX() - box (1).getX(), roundUpToLayoutGrid (box (1).getWidth() + 16.0f));
    expectMembersLaidOut (groupId);
    expectLaidOut ({boundsOf (groupId), box (3)}, boundsOf (groupId).getPosition(), "blocks");
}

TEST_F (Arranging, APartlySelectedGroupKeepsItsBoundsAndPacksAroundTheRest)
{
    Patch patch;
    patch.modules = {textModule (1, 0, 0, 100, 50), textModule (2, 600, 400, 100, 50), textModule (3, 120, 0, 100, 50)};
    // The bounds are the members' union, 700 by 450, plus 24 on each side. Without a title the top
    // needs no extra room.
    patch.groups = {makeGroup (1, {1, 2, 3}, {-24, -24, 748, 498})};
    install (patch);

    // Packed straight from module 1, module 2 would start at 128 and land on module 3, which
    // covers 120 to 220. The packing has to go around it and still stay within the group.
    document.arrangeModules ({1, 2});

    EXPECT_EQ (boundsOf (1), (Rect{-24, -24, 748, 498}));
    EXPECT_EQ (box (3), (Rect{120, 0, 100, 50})) << "the unselected member stays";
    expectLaidOut ({box (1), box (2)}, box (1).getPosition(), "selected members");
    for (const auto id : {1, 2})
        EXPECT_FALSE (box (id).expanded (8.0f).intersects (box (3).expanded (8.0f))) << id;
    for (const auto id : {1, 2})
        EXPECT_TRUE (isInsideGroup (state().patch.groups[0], box (id))) << id;
}

TEST_F (Arranging, AClusterTouchingAnUnselectedModuleMovesToTheNearestFreeOrigin)
{
    Patch patch;
    patch.modules = {textModule (1, 0, 0, 100, 50), textModule (2, 300, 0, 100, 50), textModule (3, 140, 60, 100, 50)};
    install (patch);

    document.arrangeModules ({1, 2});

    // Packed, the pair would end 10 above module 3: six units up clears it.
    EXPECT_EQ (box (1), (Rect{0, -6, 100, 50}));
    EXPECT_EQ (box (2), (Rect{128, -6, 100, 50}));
}

TEST_F (Arranging, WithNoFreeSpotWithinTheLimitsTopLevelItemsStay)
{
    Patch patch;
    patch.modules = {textModule (1, 0, 0, 100, 50), textModule (2, 900, 0, 100, 50), textModule (9, 500, 500, 100, 50)};
    // A group over the whole area leaves no free origin for the pair. The modules then keep their
    // places even though they are 800 apart.
    auto everywhere = groupCoveringEverything();
    everywhere.members = {9};
    patch.groups = {everywhere};
    install (patch);
    const auto before = trace();

    document.arrangeModules ({1, 2});

    EXPECT_EQ (trace(), before);
}

TEST_F (Arranging, CompactingAGroupMinimisesItsMembersAndShrinksItInOneStep)
{
    install (scatteredPatch());
    const auto groupId = document.groupModules ({4, 5});
    const auto history = document.undoDepth();
    const auto before = trace();

    // The member list must match the group's own, in content and order. A different order, a
    // partial list and an unknown group are each ignored without a trace.
    document.arrangeGroup (groupId, {5, 4}, true); // not the group's order
    document.arrangeGroup (groupId, {4}, true);
    document.arrangeGroup (99, {4, 5}, true);
    EXPECT_EQ (trace(), before);

    document.arrangeGroup (groupId, {4, 5}, true);
    EXPECT_TRUE (module (4).minimized);
    EXPECT_TRUE (module (5).minimized);
    // No title was set, so the margin is 24 all round. The sizes below are compared with a
    // tolerance because they come from sums of floats.
    const auto members = box (4).getUnion (box (5)).expanded (24.0f);
    const auto compactBounds = boundsOf (groupId);
    EXPECT_EQ (compactBounds.getPosition(), members.getPosition());
    EXPECT_FLOAT_EQ (compactBounds.getWidth(), members.getWidth());
    EXPECT_FLOAT_EQ (compactBounds.getHeight(), members.getHeight());
    EXPECT_EQ (document.undoDepth(), history + 1);
    expectMembersLaidOut (groupId);

    const auto compacted = trace();
    document.arrangeGroup (groupId, {4, 5}, true);
    EXPECT_EQ (trace(), compacted) << "repeating changes nothing";

    document.arrangeGroup (groupId, {4, 5}, false);
    EXPECT_FALSE (module (4).minimized);
    // Restoring the members lets the group grow again: the height is that of the members plus 24
    // above and 24 below.
    EXPECT_FLOAT_EQ (boundsOf (groupId).getHeight(), box (4).getUnion (box (5)).getHeight() + 48.0f);
}

TEST_F (Arranging, AnOpenGestureIsClosedFirst)
{
    Patch patch;
    patch.modules = {textModule (1, 0, 0, 100, 50), textModule (2, 1000, 0, 100, 50)};
    install (patch);

    // The gesture is deliberately left open. If arranging did not close it first, the drag and the
    // arrangement could merge into one undo step, and undo would also take back the 400 units of
    // dragging.
    document.beginGesture();
    document.moveModules ({{2, {1000, 0}}}, {0, 400}, false);
    document.arrangeModules ({1, 2});
    EXPECT_EQ (document.undoDepth(), 2) << "the drag and the arrangement";

    document.undo();
    EXPECT_EQ (box (2).getPosition(), (Point{1000, 400})) << "undo takes back only the arrangement";
}
} // namespace
} // namespace tessivane::test::patch_document_arranging
