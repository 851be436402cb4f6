/*
 * Tests what happens when a cable is dropped on a socket, and how a Feedback Delay is made and
 * placed beneath a module. checkDraggedConnection edits the patch's cable list in place and
 * reports through its text: empty when the drop is accepted, a message when it is refused. The
 * placement tests first work out the wanted spot from the module's footprint, then crowd the patch
 * to see where the delay goes instead.
 */
#include "model/FeedbackConnection.h"
#include "catalogue/DefinitionLookup.h"
#include "model/DefaultPatches.h"
#include "model/ModulePlacement.h"

#include "WiringTestSupport.h"

#include <gtest/gtest.h>

namespace tessivane::feedback_connection_test
{
namespace
{
using test::cable;

struct DragCase
{
    const char* name;
    std::vector<Cable> before;
    Cable connection;
    // The cable whose plug is being dragged, as it was when the drag began; empty when a new cable
    // is drawn.
    std::optional<Cable> moved;
    // Compared with its order, so a cable that is removed and added again counts as a change.
    std::vector<Cable> after;
    bool refused;
};

void PrintTo (const DragCase& c, std::ostream* os)
{
    *os << c.name;
}

class CheckDraggedConnection : public ::testing::TestWithParam<DragCase>
{
};

// The patch holds cables but no modules, so the outcome depends on the cable list alone. A refused
// drop must leave that list as it was.
TEST_P (CheckDraggedConnection, AddsMovesOrMergesTheCable)
{
    const auto& c = GetParam();
    Patch patch;
    patch.cables = c.before;

    const auto message = checkDraggedConnection (patch, c.connection, c.moved);

    EXPECT_EQ (message, c.refused ? juce::String ("The original connection changed while dragging.") : juce::String());
    EXPECT_EQ (patch.cables, c.after);
}

// An existing connection is recognised by its two ends, whatever its feedback flag, and keeps the
// flag it has. A plug put back where it was must keep its place in the list, while a real move
// takes the old cable out and appends the new one. Moving onto a connection that already exists
// only removes the old cable, so no duplicate appears.
INSTANTIATE_TEST_SUITE_P (
    Drops, CheckDraggedConnection,
    ::testing::Values (DragCase{"new cable appended",
                                {cable (1, 0, 2, 0)},
                                cable (3, 0, 2, 1),
                                {},
                                {cable (1, 0, 2, 0), cable (3, 0, 2, 1)},
                                false},
                       DragCase{"existing connection changes nothing",
                                {cable (1, 0, 2, 0, true)},
                                cable (1, 0, 2, 0),
                                {},
                                {cable (1, 0, 2, 0, true)},
                                false},
                       DragCase{"plug put back where it was",
                                {cable (1, 0, 2, 0), cable (3, 0, 2, 1)},
                                cable (1, 0, 2, 0),
                                cable (1, 0, 2, 0),
                                {cable (1, 0, 2, 0), cable (3, 0, 2, 1)},
                                false},
                       DragCase{"moved cable goes last",
                                {cable (1, 0, 2, 0), cable (3, 0, 2, 1)},
                                cable (1, 0, 4, 0),
                                cable (1, 0, 2, 0),
                                {cable (3, 0, 2, 1), cable (1, 0, 4, 0)},
                                false},
                       DragCase{"moved onto an existing connection merges",
                                {cable (1, 0, 2, 0), cable (3, 0, 2, 1)},
                                cable (3, 0, 2, 1),
                                cable (1, 0, 2, 0),
                                {cable (3, 0, 2, 1)},
                                false},
                       DragCase{"moved cable vanished",
                                {cable (3, 0, 2, 1)},
                                cable (1, 0, 4, 0),
                                cable (1, 0, 2, 0),
                                {cable (3, 0, 2, 1)},
                                true},
                       // The moved cable is matched with its feedback flag: a different flag is another cable.
                       DragCase{"moved cable changed its flag",
                                {cable (1, 0, 2, 0, true)},
                                cable (1, 0, 4, 0),
                                cable (1, 0, 2, 0),
                                {cable (1, 0, 2, 0, true)},
                                true}));

// Both the module and the socket have to match: the second cable ends at socket 1 of module 2 and
// the last one at module 6, so neither is listed. The sources come back as output endpoints,
// marked by true.
TEST (SourcesConnectedTo, ListsTheSourcesOfOneInputInCableOrder)
{
    const std::vector<Cable> cables{cable (3, 1, 2, 0), cable (1, 0, 2, 1), cable (4, 0, 2, 0), cable (5, 0, 6, 0)};
    const std::vector<Endpoint> expected{{3, 1, true}, {4, 0, true}};
    EXPECT_EQ (sourcesConnectedTo (cables, {2, 0, false}), expected);
    EXPECT_TRUE (sourcesConnectedTo (cables, {2, 2, false}).empty());
}

TEST (MakeFeedbackDelayModule, IsACatalogueFeedbackDelayAtThePosition)
{
    const auto module = makeFeedbackDelayModule (7, {32.0f, 48.0f});
    EXPECT_EQ (module.id, 7);
    EXPECT_EQ (module.kind, kinds::feedbackDelay);
    EXPECT_EQ (module.x, 32.0f);
    EXPECT_EQ (module.y, 48.0f);
    // The defaults are read from the catalogue, so this check follows when a default there
    // changes.
    const auto& parameters = findModuleDefinition (kinds::feedbackDelay, 0, false).parameters;
    for (size_t index = 0; index < parameters.size(); ++index)
        EXPECT_EQ (module.parameters[index], parameters[index].defaultValue) << index;
    EXPECT_EQ (module.instanceToken, 0u);
}

// Half the difference between the footprint's width and 320 centres the delay: a footprint 400
// wide would put it at 160 + 40 = 200 before snapping. The expected point goes through the same
// grid snapping as the result, since the raw one may lie off the grid.
TEST (FeedbackDelayPosition, IsCentredSixteenUnitsBelowTheModule)
{
    Patch patch;
    const auto filter = makeCatalogueModule (1, kinds::multimodeFilter, 160.0f, 48.0f);
    patch.modules = {filter};
    const auto box = moduleFootprint (filter);

    const auto expected = snapToModuleGrid (
        juce::Point<float>{160.0f + (box.getWidth() - 320.0f) / 2.0f, 48.0f + box.getHeight() + 16.0f});
    EXPECT_EQ (feedbackDelayPosition (patch, filter), expected);
}

TEST (FeedbackDelayPosition, MovesAsideForAModuleInTheWayAndTakesTheSpotWhenNothingIsFree)
{
    Patch patch;
    const auto filter = makeCatalogueModule (1, kinds::multimodeFilter, 0.0f, 0.0f);
    const auto box = moduleFootprint (filter);
    const auto wanted =
        snapToModuleGrid (juce::Point<float>{(box.getWidth() - 320.0f) / 2.0f, box.getHeight() + 16.0f});
    // Put exactly on the wanted spot, so the delay cannot go there while any free place is left.
    const auto blocker = makeCatalogueModule (2, kinds::multimodeFilter, wanted.x, wanted.y);
    patch.modules = {filter, blocker};

    const auto placed = feedbackDelayPosition (patch, filter);
    EXPECT_NE (placed, wanted);
    // value() throws on an empty optional, so this also proves that the search found a free place.
    EXPECT_EQ (placed, findFreeModulePosition (patch, kinds::feedbackDelay, wanted).value());

    // With the whole area taken the search finds nothing, and the delay falls back to the wanted
    // spot even though it overlaps the blocker.
    patch.groups = {test::groupCoveringEverything()};
    EXPECT_EQ (feedbackDelayPosition (patch, filter), wanted);
}
} // namespace
} // namespace tessivane::feedback_connection_test
