/*
 * Tests the geometry between a group's outer bounds and the inner area its members may use, and
 * the growth of a group when a member no longer fits. The inner area lies 24 units inside the
 * bounds, with another 24 taken from the top when there is a title. growGroupToFitModule looks up
 * the group that lists a module and widens or lengthens it in place, which the fixture observes
 * through grown().
 */
#include "model/GroupGeometry.h"
#include "model/ModuleGeometry.h"

#include <gtest/gtest.h>

namespace tessivane::group_geometry_test
{
namespace
{
using Rect = juce::Rectangle<float>;

// All groups made here share id 1 and start without members, so tests tell them apart by position
// in the patch.
ModuleGroup group (float x, float y, float width, float height, juce::String title = {})
{
    ModuleGroup result;
    result.id = 1;
    result.x = x;
    result.y = y;
    result.width = width;
    result.height = height;
    result.title = std::move (title);
    return result;
}

TEST (GroupGeometry, TitleMovesTheInnerTopWithoutChangingTheBounds)
{
    auto untitled = group (100, 200, 500, 400);
    EXPECT_EQ (groupTitleBarHeight (untitled), 0.0f);
    EXPECT_EQ (groupInnerArea (untitled), (Rect{124, 224, 452, 352}));

    // The top moves from 224 to 248 and the height drops from 352 to 328, so the inner bottom
    // stays at 576.
    auto titled = untitled;
    titled.title = "Drums";
    EXPECT_EQ (groupTitleBarHeight (titled), 24.0f);
    EXPECT_EQ (groupInnerArea (titled), (Rect{124, 248, 452, 328}));
}

TEST (GroupGeometry, InnerAreaNeverGoesNegative)
{
    // 30 - 48 and 60 - 72 would both be negative. The size stops at 0 while the corner still moves
    // in by the margins.
    EXPECT_EQ (groupInnerArea (group (0, 0, 30, 60, "t")), (Rect{24, 48, 0, 0}));
}

TEST (GroupGeometry, MarginRectangleIsTheSmallestGroupAroundABox)
{
    const Rect box{300, 400, 272, 394};
    for (auto title : {juce::String(), juce::String ("Voice")})
    {
        auto g = group (0, 0, 0, 0, title);
        // Only the title of g matters at this point. With one, the margin is (276, 352, 320, 466),
        // and taking 48 off the top and 24 off the other sides gives the box back.
        const auto margin = groupMarginRectangle (g, box);
        g.x = margin.getX();
        g.y = margin.getY();
        g.width = margin.getWidth();
        g.height = margin.getHeight();
        EXPECT_EQ (groupInnerArea (g), box) << title;
    }
}

TEST (GroupGeometry, InsideAllowsAHundredthOfSlack)
{
    const auto g = group (0, 0, 448, 448); // inner area (24, 24, 400, 400)
    EXPECT_TRUE (isInsideGroup (g, {24, 24, 400, 400}));
    EXPECT_TRUE (isInsideGroup (g, {23.995f, 24, 400.005f, 400}));
    EXPECT_FALSE (isInsideGroup (g, {23.9f, 24, 100, 100}));
    EXPECT_FALSE (isInsideGroup (g, {24, 24, 400.1f, 100}));
}

TEST (GroupGeometry, UnionIgnoresEmptyRectangles)
{
    const Rect r{10, 20, 30, 40};
    EXPECT_EQ (unionOfBoxes ({}, r), r);
    // Zero width makes this rectangle empty despite its height; counting it would stretch the
    // union to x = 500.
    EXPECT_EQ (unionOfBoxes (r, {500, 500, 0, 10}), r);
    EXPECT_EQ (unionOfBoxes (r, {-10, 50, 5, 100}), (Rect{-10, 20, 50, 130}));
}

class GroupGrowing : public ::testing::Test
{
protected:
    GroupGrowing()
    {
        Module text;
        text.id = 7;
        text.kind = kinds::text; // Text: its box is its stored size
        text.textWidth = 200;
        text.textHeight = 100;
        // The text starts exactly in the top left corner of the inner area, so any overflow comes
        // from what a test changes.
        text.x = 124;
        text.y = 248;
        patch.modules.push_back (text);
        patch.modules.push_back (Module{});                           // a module outside every group
        patch.groups.push_back (group (100, 200, 500, 400, "Notes")); // inner (124, 248, 452, 328)
        patch.groups.front().members = {7};
    }

    Module& text() { return patch.modules.front(); }
    const ModuleGroup& grown() const { return patch.groups.front(); }

    Patch patch;
};

TEST_F (GroupGrowing, WidensByTheRightOverflow)
{
    // The right edge lands at 124 + 482 = 606, 30 beyond the inner edge at 576, so the width grows
    // from 500 to 530.
    text().textWidth = 452 + 30;
    growGroupToFitModule (patch, 7);
    EXPECT_EQ (grown().x, 100.0f);
    EXPECT_EQ (grown().width, 530.0f);
    EXPECT_EQ (grown().height, 400.0f);
}

// The text sticks out 10 to the left, so x drops to 90 and the width rises to 510; the right edge
// stays at 600.
TEST_F (GroupGrowing, MovesTheLeftEdgeAndKeepsTheRight)
{
    text().x = 114;
    growGroupToFitModule (patch, 7);
    EXPECT_EQ (grown().x, 90.0f);
    EXPECT_EQ (grown().width, 510.0f);
}

// A text above the inner top leaves the group as it is. One that ends at 248 + 400 = 648 passes
// the inner bottom, 576, by 72, and the height becomes 472.
TEST_F (GroupGrowing, LengthensDownButNeverMovesUp)
{
    text().y = 200;
    growGroupToFitModule (patch, 7);
    EXPECT_EQ (grown().y, 200.0f);
    EXPECT_EQ (grown().height, 400.0f);

    text().y = 248;
    text().textHeight = 400;
    growGroupToFitModule (patch, 7);
    EXPECT_EQ (grown().height, 472.0f);
}

TEST_F (GroupGrowing, NeverShrinksAndIgnoresModulesOutsideGroups)
{
    text().textWidth = 10;
    growGroupToFitModule (patch, 7);
    // Neither 0 nor 12345 is listed as a member, so both calls must find no group and do nothing.
    growGroupToFitModule (patch, 0);
    growGroupToFitModule (patch, 12345);
    EXPECT_EQ (grown().width, 500.0f);
    EXPECT_EQ (grown().height, 400.0f);
}

TEST_F (GroupGrowing, RightOverflowStopsAtTheSizeLimit)
{
    text().textWidth = 1.0e6f;
    growGroupToFitModule (patch, 7);
    EXPECT_EQ (grown().width, groupSizeLimit);
}

TEST_F (GroupGrowing, FirstListingGroupOwnsTheModule)
{
    // Added before any address is taken, since push_back may move the groups. Both groups list
    // module 7 and have the same id, so only the address shows which one was returned.
    patch.groups.push_back (group (0, 0, 10, 10));
    patch.groups.back().members = {7};
    EXPECT_EQ (groupOfModule (patch, 7), &patch.groups.front());
    EXPECT_EQ (groupOfModule (patch, 8), nullptr);
}
} // namespace
} // namespace tessivane::group_geometry_test
