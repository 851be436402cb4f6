#include "ui/hosting/HostPanel.h"
#include "../../velmor/Mouse.h"
#include "ui/velmor/Palette.h"

#include <gtest/gtest.h>

namespace tessivane::test::host_panel
{
namespace
{
// A panel in a parent of the given size.
struct PanelInParent
{
    juce::Component parent;
    HostPanel panel{"Title", "Subtitle"};
    juce::Component content;

    PanelInParent (int width, int height)
    {
        parent.setSize (width, height);
        parent.addAndMakeVisible (panel);
    }
};

TEST (HostPanelFrame, TheCardIsCentredWithAMarginThatFollowsTheParentSize)
{
    struct Case
    {
        int width, height, frameWidth, frameHeight;
        juce::Rectangle<float> frame;
    };
    const Case cases[] = {
        {699, 800, 1080, 680, {12.0f, 60.0f, 675.0f, 680.0f}},     // narrower than 700: margin 12
        {700, 480, 1080, 680, {24.0f, 24.0f, 652.0f, 432.0f}},     // 700 x 480: margin 24
        {1400, 900, 1080, 680, {160.0f, 110.0f, 1080.0f, 680.0f}}, // room to spare: centred
        {10, 10, 1080, 680, {12.0f, 12.0f, 0.0f, 0.0f}},           // nothing left
    };
    for (const auto& c : cases)
    {
        PanelInParent holder (c.width, c.height);
        holder.panel.setFrameSize (c.frameWidth, c.frameHeight);
        EXPECT_EQ (holder.panel.getBounds(), holder.parent.getLocalBounds());
        EXPECT_EQ (holder.panel.getFrameBounds(), c.frame) << c.width << " x " << c.height;
        EXPECT_EQ (holder.panel.getGripBounds().getBottomRight(), c.frame.getBottomRight());
    }
}

TEST (HostPanelFrame, ContentBelowItsLayoutSizeIsScaledDownUniformly)
{
    // A card of 340 x 308 leaves a content area of 300 x 200 at (frame x + 20, frame y + 86).
    PanelInParent holder (1000, 800);
    holder.panel.setFrameSize (340, 308);
    const auto frame = holder.panel.getFrameBounds();

    holder.panel.setContent (&holder.content, 380, 220);
    EXPECT_EQ (holder.content.getBounds(), juce::Rectangle<int> (0, 0, 380, 253));
    const auto corner = juce::Point<float> (380.0f, 253.0f).transformedBy (holder.content.getTransform());
    EXPECT_NEAR (corner.x, frame.getX() + 20.0f + 300.0f, 0.01f);
    EXPECT_NEAR (corner.y, frame.getY() + 86.0f + 199.7f, 0.1f);

    holder.panel.setContent (&holder.content, 0, 0);
    EXPECT_EQ (holder.content.getBounds(), juce::Rectangle<int> (0, 0, 300, 200));
    EXPECT_EQ (juce::Point<float> (0.0f, 0.0f).transformedBy (holder.content.getTransform()),
               juce::Point<float> (frame.getX() + 20.0f, frame.getY() + 86.0f));

    // A card lower than the header leaves the content where it was.
    holder.panel.setFrameSize (340, 100);
    EXPECT_EQ (holder.content.getBounds(), juce::Rectangle<int> (0, 0, 300, 200));

    holder.panel.setContent (nullptr, 0, 0);
    EXPECT_EQ (holder.content.getParentComponent(), nullptr);
}

TEST (HostPanelFrame, TheHeaderAccessoryKeepsRoomForTheTitle)
{
    // The close button sits 300 pixels right of the card's left edge in a card 343 wide.
    PanelInParent holder (1001, 800);
    juce::Component search;
    holder.panel.setFrameSize (343, 400);
    holder.panel.setHeaderAccessory (&search, 130, 20);
    const auto close = holder.panel.closeButton.getBounds();
    EXPECT_EQ (close.getX() - juce::roundToInt (holder.panel.getFrameBounds().getX()), 300);
    EXPECT_EQ (search.getWidth(), 72);
    EXPECT_EQ (search.getRight(), close.getX() - 8);
    EXPECT_EQ (search.getY(), close.getY() + 1);

    holder.panel.setFrameSize (800, 400);
    EXPECT_EQ (search.getWidth(), 130);
}

TEST (HostPanelFrame, TheGripResizesTheCardWithinItsLimits)
{
    PanelInParent holder (1000, 800);
    holder.panel.setFrameSize (700, 500);
    const auto drag = [&] (juce::Point<float> offset)
    {
        const auto grip = holder.panel.getGripBounds().getCentre();
        const auto to = grip + offset;
        holder.panel.mouseDown (mouseEventAt (holder.panel, grip));
        holder.panel.mouseDrag (mouseEventAt (holder.panel, to, {}, grip));
        holder.panel.mouseUp (mouseEventAt (holder.panel, to, {}, grip));
        return holder.panel.getFrameSize();
    };
    EXPECT_EQ (drag ({50.0f, 30.0f}), juce::Point<int> (750, 530));
    EXPECT_EQ (drag ({-2000.0f, -2000.0f}), juce::Point<int> (480, 360));
    EXPECT_EQ (drag ({5000.0f, 5000.0f}), juce::Point<int> (960, 760));

    // A press inside the card but off the grip neither resizes nor closes.
    const auto inside = holder.panel.getFrameBounds().getCentre();
    const auto before = holder.panel.getFrameSize();
    holder.panel.mouseDown (mouseEventAt (holder.panel, inside));
    holder.panel.mouseDrag (mouseEventAt (holder.panel, inside + juce::Point<float> (80.0f, 80.0f), {}, inside));
    EXPECT_EQ (holder.panel.getFrameSize(), before);
    EXPECT_TRUE (holder.panel.isVisible());

    EXPECT_EQ (HostPanel::clampDraggedFrameSize ({100, 100}, 300, 200), juce::Point<int> (480, 360));
}

TEST (HostPanelFrame, EscapeThePressOutsideAndTheCloseButtonHideThePanel)
{
    struct Case
    {
        const char* name;
        std::function<void (HostPanel&)> act;
        bool closes;
    };
    const Case cases[] = {
        {"Escape", [] (HostPanel& p) { EXPECT_TRUE (p.keyPressed (juce::KeyPress (juce::KeyPress::escapeKey))); },
         true},
        {"Shift+Escape",
         [] (HostPanel& p) {
             EXPECT_FALSE (
                 p.keyPressed (juce::KeyPress (juce::KeyPress::escapeKey, juce::ModifierKeys::shiftModifier, 0)));
         },
         false},
        {"Return", [] (HostPanel& p) { EXPECT_FALSE (p.keyPressed (juce::KeyPress (juce::KeyPress::returnKey))); },
         false},
        {"press outside", [] (HostPanel& p) { p.mouseDown (mouseEventAt (p, juce::Point<float> (2.0f, 2.0f))); }, true},
        {"close button", [] (HostPanel& p) { p.closeButton.triggerClick(); }, true},
    };
    for (const auto& c : cases)
    {
        PanelInParent holder (900, 700);
        c.act (holder.panel);
        pumpMessages (5);
        EXPECT_EQ (holder.panel.isVisible(), !c.closes) << c.name;
    }
}

TEST (HostPanelFrame, PaintsTheVeilTheCardAndTheGlyphTile)
{
    PanelInParent holder (900, 700);
    holder.panel.setFrameSize (600, 400);
    juce::Image image (juce::Image::ARGB, 900, 700, true);
    {
        juce::Graphics g (image);
        holder.panel.paintEntireComponent (g, false);
    }
    const auto frame = holder.panel.getFrameBounds();
    const auto at = [&image] (float x, float y) { return image.getPixelAt ((int)x, (int)y); };

    // The veil over the parent, the card inside the frame.
    const auto veil = at (2, 2);
    EXPECT_EQ (veil.getAlpha(), 0xc2);
    EXPECT_NEAR (veil.getRed(), 0x0b, 2);
    EXPECT_NEAR (veil.getBlue(), 0x13, 2);
    EXPECT_EQ (at (frame.getCentreX(), frame.getBottom() - 40.0f), juce::Colour (0xff1b222c));
    // The glyph tile (its top edge, clear of the glyph) is the host colour blended most of the way to
    // the card: darker than the host colour, lighter than the card.
    const auto tile = at (frame.getX() + 30.0f, frame.getY() + 21.0f);
    EXPECT_GT (tile.getBrightness(), juce::Colour (0xff1b222c).getBrightness());
    EXPECT_LT (tile.getBrightness(), ui::hostColours::accent.getBrightness());
    EXPECT_EQ (tile.getAlpha(), 0xff);
}
TEST (HostPanelLook, ButtonsDimWhenDisabledAndHeadersShowTheirSortDirection)
{
    HostPanelLookAndFeel look;
    juce::TextButton button ("Go");
    button.setSize (80, 30);
    const auto fillAt = [&look, &button]
    {
        juce::Image image (juce::Image::ARGB, 80, 30, true);
        juce::Graphics g (image);
        look.drawButtonBackground (g, button, juce::Colour (0xff262a33), false, false);
        return image.getPixelAt (40, 15);
    };
    EXPECT_EQ (fillAt().getAlpha(), 0xff);
    button.setEnabled (false);
    EXPECT_EQ (fillAt().getAlpha(), juce::roundToInt (255 * 0.4f));
    EXPECT_FLOAT_EQ (look.getTextButtonFont (button, 20).getHeight(), 9.6f);
    EXPECT_FLOAT_EQ (look.getTextButtonFont (button, 40).getHeight(), 14.0f);

    // The sort arrow points up for an ascending column and down for a descending one: its tip is the
    // narrow end of its ink.
    juce::TableHeaderComponent header;
    header.addColumn ("Name", 1, 200);
    header.setColour (juce::TableHeaderComponent::textColourId, juce::Colours::white);
    // The ink of the arrow (the right part of the column) in its first and its last inked row.
    const auto arrowEnds = [&look, &header] (int flags)
    {
        juce::Image image (juce::Image::ARGB, 200, 30, true);
        {
            juce::Graphics g (image);
            look.drawTableHeaderColumn (g, header, "", 1, 200, 30, false, false, flags);
        }
        std::vector<int> inkPerRow;
        for (int y = 0; y < 30; ++y)
        {
            int ink = 0;
            for (int x = 170; x < 200; ++x)
                ink += image.getPixelAt (x, y).getAlpha() > 0x80 ? 1 : 0;
            if (ink > 0)
                inkPerRow.push_back (ink);
        }
        return inkPerRow.empty() ? std::pair{0, 0} : std::pair{inkPerRow.front(), inkPerRow.back()};
    };
    const auto up = arrowEnds (juce::TableHeaderComponent::sortedForwards);
    const auto down = arrowEnds (juce::TableHeaderComponent::sortedBackwards);
    EXPECT_LT (up.first, up.second);
    EXPECT_GT (down.first, down.second);
    EXPECT_EQ (arrowEnds (0), (std::pair{0, 0})); // no arrow when not sorted
}
} // namespace
} // namespace tessivane::test::host_panel
