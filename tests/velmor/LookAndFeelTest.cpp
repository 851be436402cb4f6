/*
 * Calls the look and feel's drawing, font and placement methods and checks what they return or
 * paint. Painting runs either directly on a small image or through a real component that uses the
 * look and feel, and single pixels then give colour and opacity. Font tests compare typefaces,
 * names and heights; those that need the installed CJK collection skip themselves when its file is
 * absent. Components given the fixture's look and feel are locals that detach it before the test
 * ends.
 */
#include "ui/velmor/FontCollection.h"
#include "ui/velmor/Typefaces.h"
#include "ui/velmor/VelmorLookAndFeel.h"
#include "velmor/Rendering.h"

#include <gtest/gtest.h>

namespace tessivane::test::look_and_feel
{
namespace
{
struct LookAndFeelTest : ::testing::Test
{
    velmor::VelmorLookAndFeel lookAndFeel;
};

// --- buttons ---

TEST_F (LookAndFeelTest, AButtonOnePixelWideOrHighDrawsNothing)
{
    // Highlighted and down are both set, so even a hovered and pressed button must leave the image
    // blank when either side is a single pixel.
    for (const auto& [w, h] : {std::pair{1, 20}, {20, 1}})
    {
        juce::TextButton button;
        button.setSize (w, h);
        const auto image = paintImage (
            w, h,
            [&] (juce::Graphics& g) { lookAndFeel.drawButtonBackground (g, button, juce::Colours::red, true, true); });
        EXPECT_TRUE (isBlank (image)) << w << "x" << h;
    }
}

TEST_F (LookAndFeelTest, ButtonBackgroundFadesWhenDisabledAndDarkensWhenHighlighted)
{
    juce::TextButton button;
    button.setSize (40, 20);
    const juce::Colour green{0xff20c040};
    // Paints afresh on each call, so the last call sees the disabled button, where alpha falls
    // from 230 to 128.
    const auto centre = [&] (bool highlighted)
    {
        return paintImage (40, 20,
                           [&] (juce::Graphics& g)
                           { lookAndFeel.drawButtonBackground (g, button, green, highlighted, false); })
            .getPixelAt (20, 10);
    };
    EXPECT_TRUE (closeColours (centre (false), green.withAlpha ((juce::uint8)230)));
    EXPECT_TRUE (closeColours (centre (true), green.withAlpha ((juce::uint8)230).darker (0.15f)));
    button.setEnabled (false);
    EXPECT_TRUE (closeColours (centre (false), green.withAlpha ((juce::uint8)128)));
}

TEST_F (LookAndFeelTest, ButtonCornersStayRoundOnlyWhereNotConnected)
{
    juce::TextButton button;
    button.setSize (40, 20);
    const auto corner = [&]
    {
        return paintImage (40, 20,
                           [&] (juce::Graphics& g)
                           { lookAndFeel.drawButtonBackground (g, button, juce::Colours::white, false, false); })
            .getPixelAt (1, 1);
    };
    EXPECT_LT (corner().getAlpha(), 0x80);
    // Connecting the left edge squares its corners: the curve cuts away most of pixel (1, 1)
    // before this, and almost none of it after.
    button.setConnectedEdges (juce::Button::ConnectedOnLeft);
    EXPECT_GT (corner().getAlpha(), 0xe0);
}

TEST_F (LookAndFeelTest, TickBoxShowsADotOnlyWhenTicked)
{
    juce::ToggleButton toggle;
    const auto dotCentre = [&] (bool ticked)
    {
        return paintImage (
                   40, 40,
                   [&] (juce::Graphics& g)
                   { lookAndFeel.drawTickBox (g, toggle, 10.0f, 10.0f, 20.0f, 20.0f, ticked, true, false, false); })
            .getPixelAt (15, 20); // the ring spans x 8..22, y 13.5..27.5
    };
    // The sample is the middle of the ring, 7 px from its left and right sides, so the ring cannot
    // colour it and an unticked box must be clear there.
    EXPECT_TRUE (closeColours (dotCentre (true), juce::Colour{0xff202020}));
    EXPECT_EQ (dotCentre (false).getAlpha(), 0);
}

TEST_F (LookAndFeelTest, DisabledToggleFadesItsTextButNotItsTick)
{
    // A run of broad letters gives almost fully covered pixels, so the strongest alpha found is
    // close to the text colour's own rather than that of a soft edge.
    juce::ToggleButton toggle ("MMMMMMMM");
    toggle.setLookAndFeel (&lookAndFeel);
    toggle.setSize (160, 24);
    toggle.setToggleState (true, juce::dontSendNotification);
    const auto darkest = [&]
    {
        // tick size t = 14 * 1.1 = 15.4: the ring spans x 2..12.8, the text starts at x 20.
        const auto image = renderComponent (toggle);
        int tickAlpha = 0, textAlpha = 0;
        for (int y = 0; y < 24; ++y)
        {
            // Column 7 runs through the ring and the text starts at x 20, so the two maxima cannot
            // mix.
            tickAlpha = std::max (tickAlpha, (int)image.getPixelAt (7, y).getAlpha());
            for (int x = 20; x < 160; ++x)
                textAlpha = std::max (textAlpha, (int)image.getPixelAt (x, y).getAlpha());
        }
        return std::pair{tickAlpha, textAlpha};
    };
    const auto [enabledTick, enabledText] = darkest();
    toggle.setEnabled (false);
    const auto [disabledTick, disabledText] = darkest();
    EXPECT_EQ (disabledTick, enabledTick);
    EXPECT_GT (enabledText, 0xe0);
    EXPECT_NEAR (disabledText, enabledText / 2, 3);
    toggle.setLookAndFeel (nullptr);
}

TEST_F (LookAndFeelTest, ComboBoxesDrawOnlyTheirText)
{
    juce::ComboBox box ("choice");
    box.setLookAndFeel (&lookAndFeel);
    box.setSize (120, 24);
    // Nothing is selected yet, so anything painted here would have to come from the box itself.
    EXPECT_TRUE (isBlank (renderComponent (box))); // no frame, background or arrow
    box.addItem ("Smooth", 1);
    box.setSelectedId (1, juce::dontSendNotification);
    EXPECT_FALSE (isBlank (renderComponent (box)));
    box.setLookAndFeel (nullptr);
}

// --- menus ---

TEST_F (LookAndFeelTest, MenusAreLightGreyWithRoundedCorners)
{
    const auto image =
        paintImage (100, 60, [&] (juce::Graphics& g) { lookAndFeel.drawPopupMenuBackground (g, 100, 60); });
    EXPECT_EQ (image.getPixelAt (0, 0).getAlpha(), 0);
    EXPECT_TRUE (closeColours (image.getPixelAt (50, 30), juce::Colour{0xffd2d2d2}));
}

TEST_F (LookAndFeelTest, HighlightedItemIsDarkenedGrey)
{
    const auto image = paintImage (200, 24,
                                   [&] (juce::Graphics& g) {
                                       // The five flags are separator, active, highlighted, ticked
                                       // and submenu; only active and highlighted are set.
                                       lookAndFeel.drawPopupMenuItem (g, {0, 0, 200, 24}, false, true, true, false,
                                                                      false, {}, {}, nullptr, nullptr);
                                   });
    EXPECT_TRUE (closeColours (image.getPixelAt (100, 12), juce::Colour{0xffc6c6c6}));
    // The highlight is inset from the item's sides, so the menu background shows through at column
    // 2.
    EXPECT_EQ (image.getPixelAt (2, 12).getAlpha(), 0);
}

TEST_F (LookAndFeelTest, MenusForAWidgetOpenInsideItsParent)
{
    juce::Component parent, target, other;
    // A target without a parent yields nothing by itself, and an explicit parent component then
    // serves as the fallback. Once the target has a parent, that one wins even over the explicit
    // choice.
    EXPECT_EQ (lookAndFeel.getParentComponentForMenuOptions (juce::PopupMenu::Options().withTargetComponent (&target)),
               nullptr);
    EXPECT_EQ (lookAndFeel.getParentComponentForMenuOptions (
                   juce::PopupMenu::Options().withTargetComponent (&target).withParentComponent (&other)),
               &other);
    parent.addAndMakeVisible (target);
    EXPECT_EQ (lookAndFeel.getParentComponentForMenuOptions (
                   juce::PopupMenu::Options().withTargetComponent (&target).withParentComponent (&other)),
               &parent);
}

// --- fonts ---

TEST_F (LookAndFeelTest, DefaultSansSerifRequestsGetTheEmbeddedFaces)
{
    const auto sans = juce::Font::getDefaultSansSerifFontName();
    EXPECT_EQ (lookAndFeel.getTypefaceForFont (juce::Font (sans, 12.0f, juce::Font::bold)), velmor::boldTypeface());
    EXPECT_EQ (lookAndFeel.getTypefaceForFont (juce::Font (sans, 12.0f, juce::Font::plain)), velmor::regularTypeface());
    // Bold combined with italic falls to the regular face; the bold face answers the request for
    // bold alone.
    EXPECT_EQ (lookAndFeel.getTypefaceForFont (juce::Font (sans, 12.0f, juce::Font::bold | juce::Font::italic)),
               velmor::regularTypeface());
    EXPECT_EQ (velmor::boldTypeface()->getName(), "Open Sans");
    EXPECT_EQ (velmor::boldTypeface()->getStyle(), "Bold");
}

TEST_F (LookAndFeelTest, ComboBoxesUseTheRegularFaceAt14)
{
    // The box is never given a size, so the 14 cannot come from its height.
    juce::ComboBox box ("anything");
    const auto font = lookAndFeel.getComboBoxFont (box);
    EXPECT_FLOAT_EQ (font.getHeight(), 14.0f);
    EXPECT_EQ (font.getTypefacePtr(), velmor::regularTypeface());
}

TEST (CjkFamily, TheFirstCjkCodePointDecides)
{
    // Latin characters are skipped until a CJK one is found, and that one settles the family: Han
    // followed by kana gives SC, not JP. Text without any gives an empty name.
    const struct
    {
        const char* utf8;
        const char* family;
    } cases[] = {
        {"\xe6\xbc\xa2\xe3\x81\x8b\xe3\x81\xaa", "Noto Sans CJK SC"}, // Han, then kana
        {"\xe3\x81\x8b\xe3\x81\xaa", "Noto Sans CJK JP"},             // kana
        {"abc \xed\x95\x9c\xea\xb8\x80", "Noto Sans CJK KR"},         // Latin, then Hangul
        {"\xf0\xa0\x80\x80", "Noto Sans CJK SC"},                     // Han beyond the basic plane
        {"Latin only", ""},
        {"", ""},
    };
    // fromUTF8 is needed because the const char* constructor of juce::String expects plain ASCII.
    for (const auto& c : cases)
        EXPECT_EQ (velmor::cjkFamilyFor (juce::String::fromUTF8 (c.utf8)), juce::String (c.family)) << c.utf8;
}

TEST (CjkFamily, EachStyleGetsItsOwnTypeface)
{
    const juce::String family ("Noto Sans CJK JP");
    if (!juce::File ("/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc").existsAsFile())
        GTEST_SKIP() << "Noto CJK is not installed";
    // The pointers are held for the whole test, so an equal address later means the same object
    // and not a freed one reused.
    const auto plain = velmor::cjkTypeface (family, juce::Font::plain);
    const auto italic = velmor::cjkTypeface (family, juce::Font::italic);
    const auto boldItalic = velmor::cjkTypeface (family, juce::Font::bold | juce::Font::italic);
    // Made once per family and style, and never handed to another style.
    EXPECT_EQ (velmor::cjkTypeface (family, juce::Font::plain).get(), plain.get());
    EXPECT_EQ (velmor::cjkTypeface (family, juce::Font::italic).get(), italic.get());
    EXPECT_NE (plain.get(), italic.get());
    EXPECT_NE (boldItalic.get(), velmor::cjkTypeface (family, juce::Font::bold).get());
}

TEST_F (LookAndFeelTest, LabelsWithCjkTextUseTheCjkFamily)
{
    if (!juce::File ("/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc").existsAsFile())
        GTEST_SKIP() << "Noto CJK is not installed";
    juce::Label label ("ignoreFont", juce::String::fromUTF8 ("\xe3\x81\x8b\xe3\x81\xaa"));
    label.setFont (juce::Font (15.0f));
    const auto font = lookAndFeel.getLabelFont (label);
    EXPECT_EQ (font.getTypefacePtr()->getName(), "Noto Sans CJK JP");
    EXPECT_FLOAT_EQ (font.getHeight(), 15.0f);
}

TEST_F (LookAndFeelTest, NamedLabelsKeepTheirFontUnlessTheTextIsCjk)
{
    juce::Label label ("pluginName", "Tessivane");
    const juce::Font own ("Serif", 21.0f, juce::Font::italic);
    label.setFont (own);
    // The name pluginName makes the label keep its font exactly. After the rename below, the same
    // label and font get a replacement at the same point size.
    EXPECT_EQ (lookAndFeel.getLabelFont (label), own);

    label.setName ("other");
    const auto font = lookAndFeel.getLabelFont (label);
    EXPECT_NE (font, own);
    // Points are compared rather than heights, because the ratio between the two depends on the
    // typeface.
    EXPECT_NEAR (font.getHeightInPoints(), own.getHeightInPoints(), 0.01f);
}

TEST_F (LookAndFeelTest, BoldLabelsUseTheEmbeddedBoldFaceAtTheSamePointSize)
{
    juce::Label label ("title", "Bank");
    label.setFont (juce::Font (18.0f, juce::Font::bold));
    const auto font = lookAndFeel.getLabelFont (label);
    EXPECT_EQ (font.getTypefacePtr(), velmor::boldTypeface());
    EXPECT_NEAR (font.getHeightInPoints(), juce::Font (18.0f, juce::Font::bold).getHeightInPoints(), 0.01f);

    // Italic has no face of its own here, so it gets the regular one.
    label.setFont (juce::Font (18.0f, juce::Font::italic));
    EXPECT_EQ (lookAndFeel.getLabelFont (label).getTypefacePtr(), velmor::regularTypeface());
}

TEST (FontCollection, ReadsTheFamiliesOfACollection)
{
    juce::MemoryBlock data;
    if (!juce::File ("/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc").loadFileAsData (data))
        GTEST_SKIP() << "Noto CJK is not installed";
    const auto faces = velmor::readCollectionFaces (data);
    ASSERT_GT (faces.size(), 3);
    int korean = -1;
    // The position in faces is also the index that typefaceFromCollection takes, so the loop keeps
    // that and not the name.
    for (int i = 0; i < faces.size(); ++i)
        if (faces[i].family == "Noto Sans CJK KR")
            korean = i;
    ASSERT_GE (korean, 0);
    EXPECT_EQ (velmor::typefaceFromCollection (data, korean)->getName(), "Noto Sans CJK KR");
    // faces.size() is one past the last valid index, the nearest one that must be refused.
    EXPECT_EQ (velmor::typefaceFromCollection (data, faces.size()), nullptr);
}

TEST (FontCollection, RefusesDataThatIsNoCollection)
{
    // The length is passed because the bytes contain zeros. The data starts like a collection but
    // ends after 12 bytes, where the face offsets would begin.
    juce::MemoryBlock truncated ("ttcf\0\1\0\0\0\0\0\x09", 12);
    EXPECT_TRUE (velmor::readCollectionFaces (truncated).isEmpty());
    EXPECT_TRUE (velmor::readCollectionFaces (juce::MemoryBlock ("junk", 4)).isEmpty());
    EXPECT_EQ (velmor::typefaceFromCollection (truncated, 0), nullptr);
}

// --- tooltips ---

TEST_F (LookAndFeelTest, TooltipsOpenAwayFromTheNearEdges)
{
    const juce::Rectangle<int> screen (0, 0, 1000, 800);
    const auto nearRight = lookAndFeel.getTooltipBounds ("Zoom in", {900, 100}, screen);
    // The tip ends 12 px to the left of the anchor and starts 6 px below it, at 100 + 6 = 106.
    EXPECT_EQ (nearRight.getX(), 900 - (nearRight.getWidth() + 12));
    EXPECT_EQ (nearRight.getY(), 106);

    const auto nearBottomLeft = lookAndFeel.getTooltipBounds ("Zoom in", {100, 700}, screen);
    // Near the left edge the tip starts 24 px to the right, at 100 + 24 = 124; near the bottom it
    // ends 6 px above the anchor.
    EXPECT_EQ (nearBottomLeft.getX(), 124);
    EXPECT_EQ (nearBottomLeft.getY(), 700 - (nearBottomLeft.getHeight() + 6));
}

TEST_F (LookAndFeelTest, TooltipsStayInsideTheParentArea)
{
    const juce::Rectangle<int> area (100, 100, 300, 200);
    // The area does not start at the origin and the anchor is 5 px inside its corner, so a
    // position that ignored the area's offset would fall outside.
    const auto bounds = lookAndFeel.getTooltipBounds ("A tip that is long enough to matter", {105, 105}, area);
    EXPECT_TRUE (area.contains (bounds));
}

TEST_F (LookAndFeelTest, LongTooltipsWrapIntoBalancedLines)
{
    // repeatedString is static and takes nothing from the object in front of it; the text is 60 *
    // 5 = 300 characters long.
    const auto text = juce::String ("word ").repeatedString ("word ", 60);
    const auto bounds = lookAndFeel.getTooltipBounds (text, {0, 0}, {0, 0, 4000, 4000});
    // The area is 4000 px wide and does not limit the tip, so staying within 418 has to come from
    // wrapping.
    EXPECT_LE (bounds.getWidth(), 400 + 18);
    const auto oneLine = lookAndFeel.getTooltipBounds ("word", {0, 0}, {0, 0, 4000, 4000});
    EXPECT_GT (bounds.getHeight(), 2 * oneLine.getHeight());
}

TEST_F (LookAndFeelTest, TooltipIsLightGreyWithoutVisibleOutline)
{
    const auto image = paintImage (60, 24, [&] (juce::Graphics& g) { lookAndFeel.drawTooltip (g, {}, 60, 24); });
    EXPECT_TRUE (closeColours (image.getPixelAt (30, 12), juce::Colour{0xffd2d2d2}));
    // The top row has the fill's colour, so an outline there cannot be told apart from the
    // background.
    EXPECT_TRUE (closeColours (image.getPixelAt (30, 0), juce::Colour{0xffd2d2d2}));
}

// --- corner resizer ---

TEST_F (LookAndFeelTest, CornerResizerBracketBrightensUnderTheMouse)
{
    // The last flag, dragging, stays false, so only hovering changes between the two images.
    const auto paint = [&] (bool over) {
        return paintImage (20, 20, [&] (juce::Graphics& g) { lookAndFeel.drawCornerResizer (g, 20, 20, over, false); });
    };
    // (15, 15) lies in the bracket's outer corner; the upper left stays empty.
    EXPECT_TRUE (closeColours (paint (true).getPixelAt (15, 15), juce::Colours::lightgrey));
    // 0x4c is 76 of 255, so at rest the same grey is painted at about 30 percent.
    EXPECT_TRUE (
        closeColours (paint (false).getPixelAt (15, 15), juce::Colours::lightgrey.withAlpha ((juce::uint8)0x4c)));
    EXPECT_EQ (paint (true).getPixelAt (5, 5).getAlpha(), 0);
}
} // namespace
} // namespace tessivane::test::look_and_feel
