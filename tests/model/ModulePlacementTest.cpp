/*
 * Checks how a new module gets its place in a patch: rounding to the grid, choosing an id,
 * measuring the area a module covers, and searching for a free spot. The search tests work out
 * their expected answers with the same snapping and footprint functions that the earlier tests pin
 * to fixed numbers, so when several fail, start with those. Each test builds its own patch, and no
 * state passes between them.
 */
#include "model/ModulePlacement.h"
#include "catalogue/ModuleSize.h"
#include "model/DefaultPatches.h"
#include "model/ModuleGeometry.h"

#include "WiringTestSupport.h"

#include <gtest/gtest.h>

#include <limits>

namespace tessivane::module_placement_test
{
namespace
{
struct SnapCase
{
    juce::Point<float> wanted;
    juce::Point<float> snapped;
};

// The wanted point identifies the case, so two cases should not share one.
void PrintTo (const SnapCase& c, std::ostream* os)
{
    *os << "(" << c.wanted.x << ", " << c.wanted.y << ")";
}

class GridSnap : public ::testing::TestWithParam<SnapCase>
{
};

TEST_P (GridSnap, RoundsHalvesAwayFromZeroAndKeepsTheLimits)
{
    EXPECT_EQ (snapToModuleGrid (GetParam().wanted), GetParam().snapped);
}

INSTANTIATE_TEST_SUITE_P (Positions, GridSnap,
                          ::testing::Values (SnapCase{{7.9f, -8.0f}, {0.0f, -16.0f}},
                                             SnapCase{{8.0f, 24.0f}, {16.0f, 32.0f}},
                                             SnapCase{{-7.9f, 23.9f}, {0.0f, 16.0f}},
                                             SnapCase{{250000.0f, 0.0f}, {100000.0f, 0.0f}},
                                             SnapCase{{0.0f, -250000.0f}, {0.0f, -100000.0f}},
                                             SnapCase{{99999.0f, -99999.0f}, {100000.0f, -100000.0f}}));

TEST (FirstFreeModuleId, IsTheSmallestPositiveIdNotInUse)
{
    Patch patch;
    EXPECT_EQ (firstFreeModuleId (patch), 1);

    // The ids are added out of order and leave a gap at 3, so taking the last id or the highest
    // one plus one would both fail.
    for (int id : {4, 2, 1})
        patch.modules.push_back (makeCatalogueModule (id, kinds::oscillator, 0, 0));
    EXPECT_EQ (firstFreeModuleId (patch), 3);

    // Replaces the whole list. With only id 2 taken the answer is 1, so the search has to start at
    // 1 and not at the lowest id present.
    patch.modules = {makeCatalogueModule (2, kinds::oscillator, 0, 0)};
    EXPECT_EQ (firstFreeModuleId (patch), 1);
}

TEST (ModuleFootprint, IsTheBoxTimesTheFaceScale)
{
    const auto generator =
        makeCatalogueModule (1, kinds::trioGenerator203, 16.0f, 32.0f); // a test-equipment face, drawn larger
    // The box is the size before scaling; the footprint multiplies it by 1.08 and keeps the
    // module's x and y.
    const auto box = moduleBoxSize (generator);
    const auto footprint = moduleFootprint (generator);
    EXPECT_FLOAT_EQ (footprint.getX(), 16.0f);
    EXPECT_FLOAT_EQ (footprint.getY(), 32.0f);
    EXPECT_FLOAT_EQ (footprint.getWidth(), box.width * 1.08f);
    EXPECT_FLOAT_EQ (footprint.getHeight(), box.height * 1.08f);
}

TEST (ModuleFootprint, AHostIsSizedFromTheEditorItsPluginReports)
{
    const auto host = makeCatalogueModule (1, kinds::host, 0.0f, 0.0f);
    const auto box = moduleBoxSize (host);

    // With its own scale the editor sets the size, never below 704 x 250.
    auto scaled = moduleFootprint (host, {1200, 600, 2.0f});
    EXPECT_FLOAT_EQ (scaled.getWidth(), 704.0f);
    EXPECT_FLOAT_EQ (scaled.getHeight(), 497.0f);
    scaled = moduleFootprint (host, {1600, 800, 1.0f});
    EXPECT_FLOAT_EQ (scaled.getWidth(), 1632.0f);
    EXPECT_FLOAT_EQ (scaled.getHeight(), 997.0f);

    // Without one the editor is fitted into the stored panel.
    const auto fitted = moduleFootprint (host, {400, 300, 0.0f});
    // The smaller ratio is used so that the editor keeps its proportions and fits both ways. With
    // a stored panel of 832 x 680 that is min(2, 1.61), giving 676 wide, raised to 704, and 680
    // high.
    const auto r = std::min ((host.hostWidth - 32.0f) / 400.0f, (host.hostHeight - 197.0f) / 300.0f);
    EXPECT_FLOAT_EQ (fitted.getWidth(), std::max (704.0f, std::min (box.width, r * 400.0f + 32.0f)));
    EXPECT_FLOAT_EQ (fitted.getHeight(), std::min (box.height, r * 300.0f + 197.0f));

    // No editor reported: the plain box.
    EXPECT_EQ (moduleFootprint (host, {0, 300, 1.0f}), moduleFootprint (host));

    auto minimised = host;
    minimised.minimized = true;
    // Minimising wins over the reported editor, whose 800 would otherwise make the panel 997 high.
    EXPECT_FLOAT_EQ (moduleFootprint (minimised, {1600, 800, 1.0f}).getHeight(), moduleBoxSize (minimised).height);
}

class FreeModulePosition : public ::testing::Test
{
protected:
    // The search takes a kind, not a module, so the size of the new one is read from the
    // catalogue. No face scale is applied, which suits only a kind drawn at scale 1.
    juce::Point<float> newSize() const
    {
        const auto [w, h] = moduleSize (kinds::feedbackDelay);
        return {(float)w, (float)h};
    }
};

TEST_F (FreeModulePosition, AFreeWantedSpotIsTakenSnapped)
{
    Patch patch;
    // On a grid of 16, 37 rounds down to 32 and 9 rounds up to 16. Comparing the optional with a
    // point also requires that it holds a value.
    EXPECT_EQ (findFreeModulePosition (patch, kinds::feedbackDelay, {37.0f, 9.0f}), juce::Point<float> (32.0f, 16.0f));
}

TEST_F (FreeModulePosition, ACoveredSpotMovesToTheNearestSideOfTheCover)
{
    Patch patch;
    // A wide, short blocker: the nearest free spot is just below it.
    auto blocker = makeCatalogueModule (1, kinds::oscillator, 0.0f, 0.0f);
    patch.modules = {blocker};
    const auto blockerBox = moduleFootprint (blocker);

    const auto found = findFreeModulePosition (patch, kinds::feedbackDelay, {0.0f, 0.0f});
    // An assertion that ends the test, because reading an empty optional below would be undefined.
    ASSERT_TRUE (found.has_value());

    const juce::Rectangle<float> placed{found->x, found->y, newSize().x, newSize().y};
    EXPECT_FALSE (placed.intersects (blockerBox));
    // One candidate per side, 16 clear of the blocker and then snapped, with the other coordinate
    // left as wanted.
    const auto below = snapToModuleGrid (juce::Point<float>{0.0f, blockerBox.getBottom() + 16.0f});
    const auto above = snapToModuleGrid (juce::Point<float>{0.0f, blockerBox.getY() - newSize().y - 16.0f});
    const auto right = snapToModuleGrid (juce::Point<float>{blockerBox.getRight() + 16.0f, 0.0f});
    const auto left = snapToModuleGrid (juce::Point<float>{blockerBox.getX() - newSize().x - 16.0f, 0.0f});
    // Distances are compared instead of positions, so the test does not depend on which side wins
    // a tie. The wanted spot is the origin, so distance from the origin is distance from the wish.
    const auto nearest = std::min ({below.getDistanceSquaredFromOrigin(), above.getDistanceSquaredFromOrigin(),
                                    right.getDistanceSquaredFromOrigin(), left.getDistanceSquaredFromOrigin()});
    EXPECT_FLOAT_EQ (found->getDistanceSquaredFromOrigin(), nearest);
}

TEST_F (FreeModulePosition, GroupsAreObstaclesAndNegativeBoundsAreTurnedAround)
{
    Patch patch;
    ModuleGroup group;
    group.id = 1;
    group.x = 2000.0f;
    group.y = 2000.0f;
    // The start is at 2000 and 2000 - 3000 = -1000, so the group covers the wanted origin only if
    // the negative size is turned around.
    group.width = -3000.0f; // reaches from -1000 to 2000
    group.height = -3000.0f;
    patch.groups = {group};

    const auto found = findFreeModulePosition (patch, kinds::feedbackDelay, {0.0f, 0.0f});
    ASSERT_TRUE (found.has_value());
    const juce::Rectangle<float> placed{found->x, found->y, newSize().x, newSize().y};
    EXPECT_FALSE (placed.intersects (juce::Rectangle<float>{-1000.0f, -1000.0f, 3000.0f, 3000.0f}));
}

TEST_F (FreeModulePosition, NoAnswerWhenEveryCandidateIsCovered)
{
    Patch patch;
    // Every candidate lands inside the group.
    patch.groups = {test::groupCoveringEverything()};

    // When nothing is free the result is empty, not an overlapping position, so callers have to
    // handle having no spot.
    EXPECT_FALSE (findFreeModulePosition (patch, kinds::feedbackDelay, {0.0f, 0.0f}).has_value());
}
} // namespace
} // namespace tessivane::module_placement_test
