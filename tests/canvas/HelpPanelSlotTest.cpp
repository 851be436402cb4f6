// The help panel's slot on its own: where it places the panel in the canvas as the canvas and its top
// band change, and the preview it holds.
#include "ui/canvas/HelpPanelSlot.h"

#include <gtest/gtest.h>

namespace tessivane::test::help_panel_slot
{
namespace
{
// A help panel whose parts have fixed heights, with a shadow of 6 pixels around its body.
struct FixedHelpPanel : CanvasHelpPanel
{
    // The heights ignore the width passed in, so whatever width the slot settles on, the parts ask
    // for the same room: 20 + 40 + 24 + 24 = 108 pixels before any spacing the slot adds.
    int titleHeightForWidth (int) const override { return 20; }
    int summaryHeightForWidth (int) const override { return 40; }
    std::vector<int> suggestionRowHeightsForWidth (int) const override { return {24, 24}; }
    int connectionAreaHeightForWidth (int) const override { return 0; }
    bool footerButtonsFitSideBySide (int) const override { return true; }
    int borderInset() const override { return inset; }
    bool isPreviewing() const override { return false; }
    bool refreshConnections (const Patch&) override { return false; }

    // The slot reads this through borderInset() and the tests use it to go between the component's
    // bounds and the body, so both sides must share the one value.
    static constexpr int inset = 6;
};

struct HelpPanelPlacement : ::testing::Test
{
    // googletest builds a new fixture for each test, so every placement test starts with a panel
    // that has not been placed yet.
    HelpPanelPlacement() { slot.install (std::make_unique<FixedHelpPanel>()); }

    // The panel's body, without its shadow.
    juce::Rectangle<int> body() const { return slot.panel()->getBounds().reduced (FixedHelpPanel::inset); }

    HelpPanelSlot slot;
};

TEST_F (HelpPanelPlacement, AFreshPanelSitsAtTheRightEdgeBelowTheBand)
{
    slot.place ({1000, 800}, 50);
    // The margin of 12 is measured to the body, not to the component: the shadow reaches 6 pixels
    // further, to x = 994.
    EXPECT_EQ (body().getRight(), 1000 - 12);
    EXPECT_EQ (body().getY(), 50 + 12);
    EXPECT_GT (body().getWidth(), 0);
    EXPECT_LE (body().getWidth(), 338);
    // The area starts at (12, 62) and is 976 by 726, so it ends at x = 988 and y = 788, again 12
    // short of the canvas on both sides.
    EXPECT_EQ (slot.panel()->movementBounds, juce::Rectangle<int> (12, 62, 1000 - 24, 800 - 24 - 50))
        << "it may be dragged anywhere below the band, inside the margins";
}

TEST_F (HelpPanelPlacement, ADraggedPanelKeepsItsPlaceAgainstTheBandAndStaysInside)
{
    slot.place ({1000, 800}, 50);
    const auto height = body().getHeight();
    // Component positions include the shadow, so the component goes to (94, 294) to put the body
    // at (100, 300), which is 250 below the band of 50.
    slot.panel()->setTopLeftPosition (juce::Point<int> (100, 300) -
                                      juce::Point<int> (FixedHelpPanel::inset, FixedHelpPanel::inset));

    slot.place ({1000, 800}, 150);
    EXPECT_EQ (body().getPosition(), juce::Point<int> (100, 400)) << "the band grew by 100: the panel moves with it";
    EXPECT_EQ (body().getHeight(), height);

    // The body now starts at x = 600, which lies wholly outside the 500 pixel canvas of the next
    // call. The band stays at 150, so only the width can move it.
    slot.panel()->setTopLeftPosition (juce::Point<int> (600, 400) -
                                      juce::Point<int> (FixedHelpPanel::inset, FixedHelpPanel::inset));
    slot.place ({500, 800}, 150);
    EXPECT_EQ (body().getRight(), 500 - 12) << "a narrower canvas pushes it back inside";
    EXPECT_GE (body().getX(), 12);
}

TEST_F (HelpPanelPlacement, NoRoomLeavesThePanelWhereItWas)
{
    slot.place ({1000, 800}, 50);
    const auto before = slot.panel()->getBounds();
    // Each case runs out of room differently: a width of 20 is less than the two margins of 12, a
    // band of 780 leaves 800 - 24 - 780 = -4 pixels of height, and a height of 150 leaves 126,
    // which is positive but still too little.
    for (const auto& [size, inset] :
         std::vector<std::pair<juce::Point<int>, int>>{{{20, 800}, 50}, {{1000, 800}, 780}, {{1000, 150}, 0}})
    {
        SCOPED_TRACE (size.toString() + " below " + juce::String (inset));
        slot.place (size, inset);
        EXPECT_EQ (slot.panel()->getBounds(), before);
    }
    HelpPanelSlot empty;
    empty.place ({1000, 800}, 50); // nothing to place
    EXPECT_EQ (empty.panel(), nullptr);
}

TEST (HelpPanelSlot, ItHoldsOnePreviewAndHandsItBackWhenItEnds)
{
    HelpPanelSlot slot;
    EXPECT_FALSE (slot.isPreviewing());
    SuggestedConnectionPreview preview;
    preview.newCables.push_back ({{1, 0, true}, {2, 0, false}});
    slot.startPreview (preview);
    // This has to stop the test on failure, because the next line dereferences the preview.
    ASSERT_TRUE (slot.isPreviewing());
    EXPECT_EQ (slot.preview()->newCables, preview.newCables);
    const auto ended = slot.endPreview();
    ASSERT_TRUE (ended.has_value());
    EXPECT_EQ (ended->newCables, preview.newCables);
    EXPECT_FALSE (slot.isPreviewing());
    // Ending hands the preview out of the slot, so a second end finds nothing and returns an empty
    // optional instead of the old cables.
    EXPECT_FALSE (slot.endPreview().has_value());

    auto first = std::make_unique<FixedHelpPanel>();
    // Ownership moves into the slot on the next line, so the address is kept here only to
    // recognise the panel when it comes back.
    auto* firstPanel = first.get();
    EXPECT_EQ (slot.install (std::move (first)), nullptr);
    EXPECT_FALSE (slot.isShown()) << "installed hidden until it is shown";
    // The returned pointer is a temporary that deletes the old panel at the end of this statement,
    // so firstPanel may be compared here but not used afterwards.
    EXPECT_EQ (slot.install (std::make_unique<FixedHelpPanel>()).get(), firstPanel) << "the old panel is handed back";
}
} // namespace
} // namespace tessivane::test::help_panel_slot
