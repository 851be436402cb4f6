/*
 * Tests how a group's rectangle follows a resize or its members, and how listed modules move
 * within the stacking order. The bounds functions take rectangles or a patch and return a new
 * rectangle, which the tests compare exactly. Restacking instead reorders the module vector in
 * place, where a later position means further to the front.
 */
#include "model/GroupBounds.h"
#include "model/DefaultPatches.h"
#include "model/GroupGeometry.h"
#include "model/ModuleGeometry.h"
#include "model/ModuleStacking.h"

#include <gtest/gtest.h>

namespace tessivane::group_bounds_test
{
namespace
{
using Rect = juce::Rectangle<float>;

struct ResizeCase
{
    const char* name;
    Rect current;
    Rect requested;
    // The area the members need; the result has to cover it however small the request is.
    Rect extent;
    Rect expected;
};

void PrintTo (const ResizeCase& c, std::ostream* os)
{
    *os << c.name;
}

class GroupResize : public ::testing::TestWithParam<ResizeCase>
{
};

TEST_P (GroupResize, EdgesStopAtTheMembersAndTheLimits)
{
    const auto& c = GetParam();
    EXPECT_EQ (resizedGroupBounds (c.current, c.requested, c.extent), c.expected);
}

const Rect current{0, 0, 500, 400};
const Rect extent{100, 100, 200, 150};

// Limits apply to edges, not to the size, so an edge that is stopped leaves the opposite one in
// place. A left edge asked to go to -300000 stops at -200000 while the right one stays at 500,
// which makes the width 200500. A request inside the extent has all four edges pushed back out to
// it.
INSTANTIATE_TEST_SUITE_P (
    Cases, GroupResize,
    ::testing::Values (
        ResizeCase{"smaller than the members", current, {150, 150, 10, 10}, extent, extent},
        ResizeCase{"larger on every side", current, {-50, -60, 700, 800}, extent, {-50, -60, 700, 800}},
        ResizeCase{"left edge stops at -200000", current, {-300000, 0, 300500, 400}, extent, {-200000, 0, 200500, 400}},
        // The right edge did not move, so the left one may go exactly 400000 beyond it.
        ResizeCase{"left edge stops 400000 from the unmoved right edge",
                   {150000, 0, 100000, 400},
                   {-300000, 0, 550000, 400},
                   {150100, 100, 200, 150},
                   {-150000, 0, 400000, 400}},
        ResizeCase{
            "right edge stops 400000 from the left edge", current, {0, 0, 500000, 400}, extent, {0, 0, 400000, 400}},
        ResizeCase{
            "bottom edge stops 400000 from the top edge", current, {0, 0, 500, 900000}, extent, {0, 0, 500, 400000}}));

TEST (GroupBounds, HoldingAMarginGrowsOnlyWhereItSticksOut)
{
    const Rect bounds{0, 0, 400, 300};
    EXPECT_EQ (boundsHoldingMargin (bounds, {10, 10, 100, 100}), bounds);
    // The margin sticks out by 0.005 on the left and about 0.003 on the right. Both are within the
    // slack, so the bounds come back unchanged and float noise cannot make a group creep outwards.
    EXPECT_EQ (boundsHoldingMargin (bounds, {-0.005f, 0, 400.008f, 300}), bounds) << "a hundredth of slack";
    // The right edge becomes 300 + 300 = 600 and the bottom 250 + 100 = 350. The parentheses
    // around Rect keep its commas from splitting the macro's arguments.
    EXPECT_EQ (boundsHoldingMargin (bounds, {300, 250, 300, 100}), (Rect{0, 0, 600, 350}));
    EXPECT_EQ (boundsHoldingMargin ({}, {300, 250, 300, 100}), (Rect{300, 250, 300, 100})) << "empty bounds";
}

TEST (GroupBounds, ExtentOfMembersIsTheirUnionWithMargins)
{
    Patch patch;
    patch.modules = {makeCatalogueModule (1, kinds::vca, 100, 100), makeCatalogueModule (2, kinds::vca, 600, 400)};
    const auto first = moduleBox (patch.modules[0]), second = moduleBox (patch.modules[1]);

    ModuleGroup group;
    group.members = {1, 2, 99}; // 99 names no module and is passed over
    const auto members = first.getUnion (second);
    EXPECT_EQ (groupExtentOfMembers (patch, group), members.expanded (24.0f));

    group.title = "Voices";
    // A title adds 24 to the 24 of margin above the members. withTop keeps the bottom edge, so
    // only the height grows.
    EXPECT_EQ (groupExtentOfMembers (patch, group), members.expanded (24.0f).withTop (members.getY() - 48.0f));

    group.members = {99};
    // Without any box the margins surround an empty rectangle at the origin: 24 on each side gives
    // 48 by 48, and the title raises the height to 72.
    EXPECT_EQ (groupExtentOfMembers (patch, group), (Rect{-24, -48, 48, 72})) << "titled, without boxes";
    group.title = {};
    EXPECT_EQ (groupExtentOfMembers (patch, group), (Rect{-24, -24, 48, 48})) << "untitled, without boxes";
}

struct StackingCase
{
    const char* name;
    std::vector<int> listed;
    bool toFront;
    std::vector<int> expected;
};

void PrintTo (const StackingCase& c, std::ostream* os)
{
    *os << c.name;
}

class ModuleStacking : public ::testing::TestWithParam<StackingCase>
{
};

TEST_P (ModuleStacking, MovesTheListedModulesKeepingBothOrders)
{
    const auto& c = GetParam();
    std::vector<Module> modules;
    for (int id = 1; id <= 5; ++id)
        modules.push_back (makeCatalogueModule (id, kinds::vca, 0, 0));

    // Derived from the expected order, so the question asked beforehand and the actual move cannot
    // disagree. It has to be asked first, because restackModules changes the vector it looks at.
    const auto expectChange = c.expected != std::vector<int>{1, 2, 3, 4, 5};
    EXPECT_EQ (restackingChangesOrder (modules, c.listed, c.toFront), expectChange);

    restackModules (modules, c.listed, c.toFront);
    std::vector<int> order;
    for (const auto& module : modules)
        order.push_back (module.id);
    EXPECT_EQ (order, c.expected);
}

// Listing 4 before 2 does not matter: they leave 1, 3, 5 behind and are added as 2, 4, in the
// order they already had. An id without a module is passed over and changes nothing.
INSTANTIATE_TEST_SUITE_P (Cases, ModuleStacking,
                          ::testing::Values (StackingCase{"to front", {4, 2}, true, {1, 3, 5, 2, 4}},
                                             StackingCase{"to back", {4, 2}, false, {2, 4, 1, 3, 5}},
                                             StackingCase{"already in front", {5, 4}, true, {1, 2, 3, 4, 5}},
                                             StackingCase{"already at the back", {1}, false, {1, 2, 3, 4, 5}},
                                             StackingCase{"unknown ids", {9}, true, {1, 2, 3, 4, 5}}));
} // namespace
} // namespace tessivane::group_bounds_test
