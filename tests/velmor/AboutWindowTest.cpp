/*
 * Checks the about window's layout, mouse handling and painted colours without putting it on the
 * desktop. The fixture places the window in an 800 by 600 editor, gives it four credit sections
 * and a logo, shows it and pumps messages, so each test starts from a shown window. Clicks go
 * straight to mouseDown, and the tests read back the click count, the bubble and the visibility.
 */
#include "ui/velmor/AboutWindow.h"
#include "ui/velmor/VelmorLookAndFeel.h"
#include "velmor/Mouse.h"
#include "velmor/Rendering.h"

#include <gtest/gtest.h>

namespace tessivane::test::about_window
{
namespace
{
struct AboutWindowTest : ::testing::Test
{
    AboutWindowTest()
    {
        editor.setLookAndFeel (&lookAndFeel);
        editor.setSize (800, 600);
        editor.setVisible (true);
        // The window goes in hidden, and show() comes last, once credits, logo and bounds are set.
        // The pumped messages let it reach the full alpha that the first test expects.
        editor.addChildComponent (about);
        for (const auto* section : {"DSP & Code", "Idea", "Design", "QA"})
        {
            const juce::String name = juce::String (section) + " person";
            about.addCreditSection (section, &name, 1);
        }
        juce::Path mark;
        mark.addEllipse (0.0f, 0.0f, 1500.0f, 1500.0f);
        auto logo = std::make_unique<juce::DrawablePath>();
        logo->setPath (mark);
        logo->setFill (juce::Colours::black);
        about.logo = std::move (logo);
        about.setBounds (editor.getLocalBounds());
        about.show();
        pumpMessages (100);
    }
    ~AboutWindowTest() override { editor.setLookAndFeel (nullptr); }

    // Positions are local to the window; it fills the editor from the origin, so they match editor
    // coordinates too. The direct call skips hit testing.
    void clickAt (juce::Point<int> p) { about.mouseDown (mouseEventAt (about, p.toFloat())); }
    void clickLogo (int times)
    {
        for (int i = 0; i < times; ++i)
            clickAt (about.getLogoArea().getCentre());
    }

    velmor::VelmorLookAndFeel lookAndFeel;
    juce::Component editor;
    AboutWindow about{"Tessivane"};
};

TEST_F (AboutWindowTest, TheCardFitsFourOneNameSectionsCentred)
{
    // Four sections add 4 * 45 = 180 to the bare card's 191, which gives 371. Centring yields x
    // (800 - 240) / 2 = 280 and y (600 - 371) / 2 = 114, the half pixel dropped.
    EXPECT_EQ (about.getPanelHeight(), 371);
    EXPECT_EQ (about.getCardBounds(), juce::Rectangle<int> (280, 114, 240, 371));
    EXPECT_EQ (about.noticeLabel.getY(), 114 + 371 - 52);
    EXPECT_EQ (about.versionLabel.getText(), "Version 0.9.1 (build ovt-2611)");
    EXPECT_EQ (about.titleLabel.getText(), "Tessivane");
    EXPECT_TRUE (about.isVisible());
    EXPECT_FLOAT_EQ (about.getAlpha(), 1.0f);
}

TEST_F (AboutWindowTest, WithoutCreditsTheCardIs191High)
{
    AboutWindow bare ("TessivaneFX");
    bare.setBounds (0, 0, 400, 100);
    EXPECT_EQ (bare.getPanelHeight(), 191);
    // Integer division truncates towards zero, so -91 / 2 is -45 and the card spans y -45 to 146
    // in a window 100 high.
    EXPECT_EQ (bare.getCardBounds().getY(), (100 - 191) / 2); // cut at both ends
    EXPECT_EQ (bare.noticeLabel.getY(), bare.getCardBounds().getY() + 139);
}

TEST_F (AboutWindowTest, TheFourthLogoClickShowsTheBubbleAndLaterOnesChangeItsText)
{
    clickLogo (3);
    EXPECT_FALSE (about.bubble.isVisible());
    clickLogo (1);
    EXPECT_TRUE (about.bubble.isVisible());
    EXPECT_EQ (about.bubble.text, "You are uncommonly curious!");
    clickLogo (2);
    EXPECT_EQ (about.bubble.text, "Look behind you,\na Three-Headed Monkey!");
    EXPECT_TRUE (about.bubble.isVisible());
    clickLogo (34);
    EXPECT_EQ (about.bubble.text, "The answer is...");
    clickLogo (4);
    EXPECT_EQ (about.bubble.text, "42");
}

TEST_F (AboutWindowTest, AClickOnTheBubbleHidesItForGoodUntilShownAgain)
{
    clickLogo (4);
    pumpMessages (400);
    ASSERT_TRUE (about.bubble.isVisible());
    about.bubble.mouseDown (mouseEventAt (about.bubble)); // the bubble, then its listener, the window
    about.mouseDown (mouseEventAt (about.bubble));
    EXPECT_FALSE (about.bubble.isVisible());
    EXPECT_TRUE (about.isVisible());
    // Two more logo clicks move the text on, yet the bubble stays hidden; show() then resets both
    // the count and the text.
    clickLogo (2);
    EXPECT_EQ (about.bubble.text, "Look behind you,\na Three-Headed Monkey!");
    EXPECT_FALSE (about.bubble.isVisible());

    about.show();
    EXPECT_EQ (about.getLogoClicks(), 0);
    EXPECT_EQ (about.bubble.text, "You are uncommonly curious!");
}

TEST_F (AboutWindowTest, TheLogoAreaIncludesItsFarEdges)
{
    const auto card = about.getCardBounds();
    // x 280 + 240 = 520 is one past the card's last column, 519, and still counts as logo. A click
    // 60 below the card's top does not: it closes the window and leaves the count alone.
    clickAt ({card.getX() + 240, card.getY() + 59});
    EXPECT_EQ (about.getLogoClicks(), 1);
    EXPECT_TRUE (about.isVisible());
    clickAt ({card.getX() + 120, card.getY() + 60});
    EXPECT_EQ (about.getLogoClicks(), 1);
    EXPECT_FALSE (about.isVisible());
}

TEST_F (AboutWindowTest, AClickOnACreditLineClosesTheWindow)
{
    const auto credits = about.getCardBounds().getY() + 130;
    EXPECT_EQ (about.getComponentAt (400, credits), &about); // the labels let clicks through
    clickAt ({400, credits});
    EXPECT_FALSE (about.isVisible());
}

TEST_F (AboutWindowTest, TheLogoFollowsTheLabelColourAndTheCardIsLight)
{
    const auto image = renderComponent (about);
    const auto logoCentre = about.getLogoArea().getCentre();
    // The logo was filled black, so a match with the label colour shows that painting recolours
    // it.
    EXPECT_TRUE (
        closeColours (image.getPixelAt (logoCentre.x, logoCentre.y), about.findColour (juce::Label::textColourId), 3));
    EXPECT_TRUE (closeColours (image.getPixelAt (290, 300), juce::Colour (0xf2d2d2d2)));
    EXPECT_EQ (image.getPixelAt (10, 10).getAlpha(), 0);
}
} // namespace
} // namespace tessivane::test::about_window
