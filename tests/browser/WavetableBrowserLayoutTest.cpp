/*
 * Checks the browser's layout as plain arithmetic: one function takes a width and a height and
 * returns the rectangles and mode flags, so no component or window is needed. Exact rectangles pin
 * down a wide and a narrow arrangement. The other tests check the sizes at which the margin
 * changes and that very small or flat browsers never give negative or escaping parts.
 */
#include "ui/wavetables/WavetableBrowserLayout.h"

#include <gtest/gtest.h>

namespace tessivane::ui::wavetable_browser_layout_test
{
namespace
{
using Box = juce::Rectangle<int>;

TEST (WavetableBrowserLayout, WideBrowserPutsListsBesideThePreview)
{
    const auto layout = layoutWavetableBrowser (1200, 800);
    EXPECT_FALSE (layout.compact);
    EXPECT_FALSE (layout.stacked);
    // The panel is centred: (1200 - 936) / 2 = 132 and (800 - 490) / 2 = 155.
    EXPECT_EQ (layout.panel, Box (132, 155, 936, 490));
    EXPECT_EQ (layout.title, Box (200, 175, 665, 38));
    EXPECT_EQ (layout.searchField, Box (877, 178, 130, 32));
    EXPECT_EQ (layout.closeButton, Box (1018, 180, 28, 28));
    // The three columns fill the panel between insets of 20 with gaps of 10: 152 + 152 + 10 = 314,
    // 314 + 294 + 10 = 618, and 618 + 430 = 1048, which is also 132 + 936 - 20.
    EXPECT_EQ (layout.banksPanel, Box (152, 252, 152, 320));
    EXPECT_EQ (layout.wavetablesPanel, Box (314, 252, 294, 320));
    EXPECT_EQ (layout.previewCard, Box (618, 252, 430, 320));
    // The card is inset by 18 at both sides, 430 - 36 = 394. The position row starts 5 below the
    // preview and ends at 554, again 18 above the card's bottom.
    EXPECT_EQ (layout.preview, Box (636, 275, 394, 246));
    EXPECT_EQ (layout.positionRow, Box (636, 526, 394, 28));
    EXPECT_EQ (layout.footer, Box (152, 582, 896, 43));
    // The footer is filled from the right edge at 1048 with gaps of 8: export starts at 916,
    // import ends at 908, and the mode box ends at 768.
    EXPECT_EQ (layout.exportButton, Box (916, 591, 132, 34));
    EXPECT_EQ (layout.importButton, Box (776, 591, 132, 34));
    EXPECT_EQ (layout.importModeBox, Box (656, 591, 112, 34));

    // The label and status fill the footer to the left of the mode box without touching it.
    EXPECT_LE (layout.importModeLabel.getRight(), layout.importModeBox.getX());
    EXPECT_LE (layout.status.getRight(), layout.importModeLabel.getX());
    EXPECT_EQ (layout.bankList, layout.banksPanel.reduced (4));
    EXPECT_EQ (layout.wavetableList, layout.wavetablesPanel.reduced (5));
    EXPECT_EQ (layout.positionSlider, Box (705, 526, 265, 28));
}

TEST (WavetableBrowserLayout, HeaderButtonsSitAtTheRightOfTheirSectionHeaders)
{
    const auto layout = layoutWavetableBrowser (1200, 800);
    // The button ends at 296, 8 pixels inside the banks panel. The header stops at 273, where the
    // button begins, and the name field stops 4 pixels earlier.
    EXPECT_EQ (layout.addBankButton, Box (273, 227, 23, 23));
    EXPECT_EQ (layout.banksHeader, Box (160, 225, 113, 27));
    EXPECT_EQ (layout.bankNameField, Box (160, 226, 109, 25));
    // Delete and reveal touch each other, 554 + 23 = 577, and the header ends where reveal begins.
    EXPECT_EQ (layout.deleteButton, Box (577, 227, 23, 23));
    EXPECT_EQ (layout.revealButton, Box (554, 227, 23, 23));
    EXPECT_EQ (layout.wavetablesHeader, Box (322, 225, 232, 27));
}

TEST (WavetableBrowserLayout, TallNarrowBrowserStacksTheListsAboveTheCard)
{
    const auto layout = layoutWavetableBrowser (600, 700);
    EXPECT_TRUE (layout.compact);
    EXPECT_TRUE (layout.stacked);
    // The width is 600 less a margin of 12 at each side, and the height is still 490, centred in
    // 700.
    EXPECT_EQ (layout.panel, Box (12, 105, 576, 490));
    EXPECT_EQ (layout.searchField, Box (444, 163, 130, 32));
    EXPECT_GE (layout.searchField.getY(), layout.title.getBottom()) << "the search field has its own row";
    EXPECT_EQ (layout.previewCard, Box (26, 369, 548, 125));
    EXPECT_EQ (layout.importModeLabel, Box (26, 530, 112, 18));
    // When stacked, the label sits above its box instead of beside it: it ends at 548 and the box
    // starts 3 pixels lower.
    EXPECT_EQ (layout.importModeBox, Box (26, 551, 112, 30));
    EXPECT_EQ (layout.exportButton, Box (364, 551, 210, 30));
    EXPECT_LE (layout.wavetablesPanel.getBottom(), layout.previewCard.getY());
    EXPECT_EQ (layout.banksPanel.getWidth(), 116);
}

TEST (WavetableBrowserLayout, MarginFollowsTheBrowserSize)
{
    // The wide margin needs both a width of at least 680 and a height of at least 480. The first
    // two cases each miss one limit by a single pixel, and the third meets both exactly.
    const struct
    {
        int width, height, margin;
    } cases[]{{679, 800, 12}, {680, 479, 12}, {680, 480, 24}, {1200, 800, 24}};
    for (const auto& item : cases)
        EXPECT_EQ (layoutWavetableBrowser (item.width, item.height).margin, item.margin)
            << item.width << " x " << item.height;
}

TEST (WavetableBrowserLayout, TinyBrowsersKeepEveryPartInsideThePanel)
{
    // Covers no space at all, less space than the margins need, and a wide browser with little
    // height, where only the vertical sizes run short.
    for (const auto& [width, height] : {std::pair{0, 0}, {40, 30}, {300, 200}, {640, 470}, {2000, 300}})
    {
        SCOPED_TRACE (juce::String (width) + " x " + juce::String (height));
        const auto layout = layoutWavetableBrowser (width, height);
        for (const auto& part : {layout.footer, layout.banksPanel, layout.wavetablesPanel, layout.previewCard,
                                 layout.preview, layout.exportButton, layout.status})
        {
            EXPECT_GE (part.getWidth(), 0);
            EXPECT_GE (part.getHeight(), 0);
            // A part that has shrunk to nothing covers no pixels, so only parts with an area have
            // to lie inside the panel.
            if (!part.isEmpty())
            {
                EXPECT_TRUE (layout.panel.contains (part)) << part.toString();
            }
        }
    }
}
} // namespace
} // namespace tessivane::ui::wavetable_browser_layout_test
