/*
 * Pins the colours of the groups, the side panel switch and the display channels, and how their
 * lookups treat an index out of range. The functions are called directly with no component or
 * shared state, so a changed table value shows up here first.
 */
#include "ui/velmor/Palette.h"
#include "ui/velmor/GroupColours.h"

#include <gtest/gtest.h>

#include <limits>

namespace tessivane::test::palette
{
namespace
{
TEST (GroupColours, FirstIsSlateOnTheNeutralCard)
{
    EXPECT_STREQ (groupColourAt (0).name, "Slate");
    EXPECT_EQ (groupColourAt (0).colour.getARGB(), 0xff8795a5u);
    EXPECT_EQ (groupCardFill (0).getARGB(), 0xff252e38u);
}

TEST (GroupColours, OrangeSharesTheHighlightValue)
{
    EXPECT_STREQ (groupColourAt (2).name, "Orange");
    EXPECT_EQ (groupColourAt (2).colour, ui::colours::highlightOrange);
}

TEST (GroupColours, IndexesOutsideTheTableReadAsSlate)
{
    // 8 is the first index past the table, and the smallest int catches code that negates the
    // index.
    for (int index : {-1, 8, 1000, std::numeric_limits<int>::min()})
    {
        EXPECT_STREQ (groupColourAt (index).name, "Slate") << index;
        EXPECT_EQ (groupCardFill (index), groupCardFill (0)) << index;
    }
}

TEST (GroupColours, CardsOfOtherGroupsLeanTowardsTheirColour)
{
    const juce::Colour neutral{0xff252e38};
    for (int index = 1; index < 8; ++index)
    {
        const auto fill = groupCardFill (index);
        const auto target = groupColourAt (index).colour;
        // 22 % of the way: closer to the neutral card than to the group colour, but moved.
        const auto distance = [] (juce::Colour a, juce::Colour b)
        {
            return std::abs (a.getRed() - b.getRed()) + std::abs (a.getGreen() - b.getGreen()) +
                   std::abs (a.getBlue() - b.getBlue());
        };
        EXPECT_GT (distance (fill, neutral), 0) << index;
        // Channels are whole numbers, so the share is not exact: one going from 37 towards 200
        // should reach 72.86 and lands on 72 or 73.
        EXPECT_NEAR ((double)distance (fill, neutral) / distance (target, neutral), 0.22, 0.03) << index;
    }
}

TEST (SidePanelColours, SwitchTrackFollowsItsState)
{
    EXPECT_EQ (velmor::sidePanelColours::switchTrack (false).getARGB(), 0xff59595du);
    EXPECT_EQ (velmor::sidePanelColours::switchTrack (true).getARGB(), 0xeb62bfdcu);
}

TEST (DisplayChannels, InputsWrapEveryFour)
{
    // 5 leaves 1 when divided by 4. A plain % would turn -1 into -1, not 3.
    EXPECT_EQ (ui::colours::displayChannel (5), ui::colours::displayChannel (1));
    EXPECT_EQ (ui::colours::displayChannel (-1), ui::colours::displayChannel (3));
}
} // namespace
} // namespace tessivane::test::palette
