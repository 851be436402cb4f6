// A frame's repaint areas gathered into a few groups of neighbours.
#include "ui/canvas/RepaintGroups.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace tessivane::test::repaint_groups
{
namespace
{
using Areas = juce::RectangleList<int>;

// Every area of `areas` in exactly one group, and nothing else in any.
void expectEachAreaOnce (const Areas& areas, const std::vector<Areas>& groups)
{
    int grouped = 0;
    for (const auto& group : groups)
        grouped += group.getNumRectangles();
    EXPECT_EQ (grouped, areas.getNumRectangles());
    for (const auto& area : areas)
    {
        const auto holding = std::count_if (
            groups.begin(), groups.end(),
            [&] (const Areas& group)
            { return std::any_of (group.begin(), group.end(), [&] (const auto& r) { return r == area; }); });
        EXPECT_EQ (holding, 1) << area.toString();
    }
}

// A cluster of `count` small disjoint areas in a row from `corner`.
Areas cluster (juce::Point<int> corner, int count)
{
    Areas areas;
    for (int i = 0; i < count; ++i)
        areas.addWithoutMerging ({corner.x + i * 12, corner.y, 10, 10});
    return areas;
}
} // namespace

TEST (RepaintGroups, NeighboursGoTogetherAndEveryAreaIsInOneGroup)
{
    // Three clusters far apart, in three groups: each group is one cluster.
    Areas areas;
    const juce::Point<int> corners[] = {{0, 0}, {900, 40}, {300, 700}};
    for (const auto corner : corners)
        areas.add (cluster (corner, 5));
    const auto groups = groupRepaintAreas (areas, 3);
    ASSERT_EQ (groups.size(), 3u);
    expectEachAreaOnce (areas, groups);
    for (const auto& group : groups)
    {
        EXPECT_EQ (group.getNumRectangles(), 5);
        EXPECT_LT (group.getBounds().getWidth(), 100) << group.getBounds().toString();
    }
}

TEST (RepaintGroups, GroupCountsFollowTheLimit)
{
    Areas scatter;
    for (int row = 0; row < 6; ++row)
        for (int column = 0; column < 7; ++column)
            scatter.addWithoutMerging ({column * 200 + row * 7, row * 150, 20 + row, 12});
    struct Case
    {
        Areas areas;
        int most;
        size_t expected;
    };
    Areas many;
    for (int i = 0; i <= mostGroupedAreas; ++i)
        many.addWithoutMerging ({(i % 20) * 50, (i / 20) * 50, 8, 8});
    const Case cases[] = {
        {{}, 16, 0},                     // nothing to paint
        {Areas ({5, 5, 10, 10}), 16, 1}, // one area
        {cluster ({0, 0}, 4), 16, 4},    // fewer areas than the limit: one each
        {scatter, 16, 16},               // more: joined down to the limit
        {scatter, 1, 1},                 // one pass asked for
        {many, 16, 1},                   // too many to weigh pair by pair: one pass
    };
    for (const auto& c : cases)
    {
        const auto groups = groupRepaintAreas (c.areas, c.most);
        EXPECT_EQ (groups.size(), c.expected) << c.areas.getNumRectangles() << " areas, at most " << c.most;
        expectEachAreaOnce (c.areas, groups);
    }
}
} // namespace tessivane::test::repaint_groups
