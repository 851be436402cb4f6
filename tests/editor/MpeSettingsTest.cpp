// The MPE page of the settings menu and the MPE response panel.
#include "EditorFixture.h"
#include "SettingsMenuHelpers.h"

#include "engine/MpeResponseWord.h"
#include "support/PluginWindowProbe.h"
#include "ui/editor/MpeResponsePanel.h"
#include "ui/editor/MpeSettings.h"
#include "velmor/Mouse.h"

#include <gtest/gtest.h>

namespace mpe_settings_test
{
using namespace tessivane;
using namespace tessivane::test;
using tessivane::ui::MpeResponsePanel;

namespace
{
// Keeps the process-wide response word of other tests apart.
struct ScopedResponseWord
{
    // The member initialiser of saved runs before this body, so the old word is read before the
    // initial one overwrites it.
    ScopedResponseWord() { mpeResponseWord.store (initialMpeResponseWord); }
    ~ScopedResponseWord() { mpeResponseWord.store (saved); }
    const std::uint64_t saved = mpeResponseWord.load();
};

// Opens the editor at a fixed window size with the response panel already showing. The panel()
// accessor relies on that, since it dereferences the window's pointer without a check.
struct PanelFixture : ::testing::Test
{
    PanelFixture()
    {
        fixture.openEditor();
        window().setSize (tessivane::editor::pluginWindow::topBarDesignWidth, 800);
        probe (window()).showMpeResponsePanel();
    }

    TessivanePluginWindow& window() { return fixture.window(); }
    MpeResponsePanel& panel() { return static_cast<MpeResponsePanel&> (*probe (window()).mpeResponsePanel()); }
    MpeSensitivities response() const { return unpackMpeResponse (mpeResponseWord.load()); }

    // Declared before the editor fixture and so destroyed after it: the old word comes back only
    // once the editor is gone.
    ScopedResponseWord word;
    EditorFixture fixture;
};

juce::Colour pixelAt (const juce::Image& image, juce::Point<int> point)
{
    return image.getPixelAt (point.x, point.y);
}

// The panel at 800 x 500, painted with its children.
juce::Image paintedAtSize (juce::Component& panel)
{
    panel.setSize (800, 500);
    // The image starts cleared to transparent, so the alpha read from it later is what the panel
    // itself painted.
    juce::Image image (juce::Image::ARGB, 800, 500, true);
    juce::Graphics g (image);
    panel.paintEntireComponent (g, false);
    return image;
}
} // namespace

TEST (MpeMenu, MemberChannelsShareTheSixteenChannels)
{
    using editor::MpeZone;
    using editor::MpeZoneValue;
    // The steps run on one editor, each starting from the state the last one left, so their order
    // matters. Two zones need a manager channel each, leaving 14 members to share: one upper
    // member cuts the lower zone from 15 to 13, and three lower members cut the upper zone from 15
    // to 11. Fourteen lower members leave the upper zone none.
    struct Step
    {
        MpeZone zone;
        int members;
        int lower, upper;
    };
    // From the defaults: 15 lower members, no upper zone.
    const Step steps[] = {
        {MpeZone::upper, 1, 13, 1}, {MpeZone::lower, 14, 14, 0}, {MpeZone::upper, 0, 14, 0},
        {MpeZone::lower, 0, 0, 0},  {MpeZone::upper, 15, 0, 15}, {MpeZone::lower, 3, 3, 11},
    };
    EditorFixture fixture;
    fixture.openEditor();
    auto& window = fixture.window();
    for (const auto& step : steps)
    {
        const auto zone = step.zone == MpeZone::lower ? "Lower Zone" : "Upper Zone";
        // The menu has no item "0"; a zone without members is listed as "Disabled".
        const auto item = step.members == 0 ? juce::String ("Disabled") : juce::String (step.members);
        SCOPED_TRACE (juce::String (zone) + " " + item);
        ASSERT_TRUE (chooseSetting (window, {"MPE", zone, "Member Channels", item}));
        const auto settings = fixture.processor->getMpeSettings();
        EXPECT_EQ (settings.lowerMembers, step.lower);
        EXPECT_EQ (settings.upperMembers, step.upper);
        // The page is fetched again after the choice, and its one tick must be on the chosen item.
        EXPECT_EQ (tickedTexts (settingsPage (window, {"MPE", zone, "Member Channels"})), juce::StringArray (item));
    }
    // A bend of 0 is a value in its own right and must be kept, not taken as unset.
    EXPECT_EQ (editor::withZoneValue ({}, MpeZone::upper, MpeZoneValue::managerBend, 0).upperManagerBend, 0);
}

TEST (MpeMenu, BendRangesSwitchAndNewInstances)
{
    EditorFixture fixture;
    fixture.openEditor();
    auto& window = fixture.window();
    auto& processor = *fixture.processor;

    const auto& bends = settingsPage (window, {"MPE", "Lower Zone", "Note Bend Range"});
    const auto texts = menuTexts (bends);
    // Fifteen common ranges and the submenu that holds the rest.
    ASSERT_EQ (texts.size(), 16);
    EXPECT_EQ (texts[0], "0 semitones");
    // Index 6 already holds 7 because 6 semitones is missing from this list; it opens the submenu
    // instead.
    EXPECT_EQ (texts[6], "7 semitones");
    EXPECT_EQ (texts[14], "96 semitones");
    EXPECT_EQ (texts[15], "Other Bend Ranges");
    EXPECT_EQ (tickedTexts (bends), juce::StringArray ("48 semitones"));
    const auto others =
        menuTexts (settingsPage (window, {"MPE", "Lower Zone", "Note Bend Range", "Other Bend Ranges"}));
    // Ranges run from 0 to 96, which makes 97 values; the 15 on the page above are not repeated,
    // leaving 82.
    EXPECT_EQ (others.size(), 97 - 15);
    EXPECT_EQ (others[0], "6 semitones");

    ASSERT_TRUE (chooseSetting (window, {"MPE", "Upper Zone", "Manager Bend Range", "0 semitones"}));
    // A range picked in the submenu has to reach the same setting as one picked on the main page.
    ASSERT_TRUE (chooseSetting (window, {"MPE", "Lower Zone", "Note Bend Range", "Other Bend Ranges", "6 semitones"}));
    auto settings = processor.getMpeSettings();
    EXPECT_EQ (settings.upperManagerBend, 0);
    EXPECT_EQ (settings.lowerNoteBend, 6);

    // Zones set while MPE is off are the ones in force once it is on.
    EXPECT_FALSE (settings.enabled);
    ASSERT_TRUE (chooseSetting (window, {"MPE", "Enabled"}));
    settings = processor.getMpeSettings();
    EXPECT_TRUE (settings.enabled);
    EXPECT_EQ (settings.lowerNoteBend, 6);

    // The item is a toggle, so choosing it a second time turns MPE off again.
    ASSERT_TRUE (chooseSetting (window, {"MPE", "Enabled"}));
    ASSERT_TRUE (chooseSetting (window, {"MPE", "Enable for New Instances"}));
    // The default for new instances leaves this instance as it was: still off.
    EXPECT_FALSE (processor.getMpeSettings().enabled);
    EXPECT_TRUE (menuItem (settingsPage (window, {"MPE"}), {"Enable for New Instances"})->isTicked);
    EXPECT_EQ (fixture.readSettings()->getIntAttribute ("MpeEnabledByDefault"), 1);
    // Made after the default was stored, so it starts with MPE on while the first instance has it
    // off.
    TessivaneAudioProcessor newInstance (juce::File(), Edition::effect);
    EXPECT_TRUE (newInstance.getMpeSettings().enabled);
}

TEST (MpeMenu, ResponseSensitivitiesOpensThePanelOverTheOthers)
{
    ScopedResponseWord word;
    EditorFixture fixture;
    fixture.openEditor();
    auto& window = fixture.window();
    // The settings panel and the preset browser are opened first so that there is something for
    // the response panel to replace.
    probe (window).showSettingsPanel();
    probe (window).presetBrowser().showOver (window.getLocalBounds());
    bool saveFormHidden = false;
    // Replaces the window's own hook, so the test sees that the save form was told to hide without
    // having one open.
    probe (window).hidePresetSaveForm() = [&saveFormHidden] { saveFormHidden = true; };

    ASSERT_TRUE (chooseSetting (window, {"MPE", "Response Sensitivities..."}));
    EXPECT_EQ (probe (window).mpeResponsePanel(), nullptr); // posted
    pumpMessages();
    ASSERT_NE (probe (window).mpeResponsePanel(), nullptr);
    EXPECT_TRUE (probe (window).mpeResponsePanel()->isVisible());
    EXPECT_EQ (probe (window).mpeResponsePanel()->getBounds(), window.getLocalBounds());
    // The settings panel is gone altogether, whereas the preset browser still exists and is only
    // hidden.
    EXPECT_EQ (probe (window).settingsSidePanel(), nullptr);
    EXPECT_FALSE (probe (window).presetBrowser().isVisible());
    EXPECT_TRUE (saveFormHidden);

    // The panel keeps covering the whole window when the window changes size.
    window.setSize (900, 600);
    EXPECT_EQ (probe (window).mpeResponsePanel()->getBounds(), window.getLocalBounds());
    // Opening the settings panel hides the response panel.
    probe (window).showSettingsPanel();
    // The panel is hidden, not destroyed, so its pointer can still be used here.
    EXPECT_FALSE (probe (window).mpeResponsePanel()->isVisible());
}

TEST_F (PanelFixture, CardLayoutFollowsTheWidth)
{
    struct Case
    {
        int width;
        int cardWidth;
    };
    // The card is 640 px wide at most and keeps 16 px free on either side: 672 - 32 just gives
    // 640, 671 gives 639 and 400 gives 368.
    for (const auto& c : {Case{1320, 640}, Case{672, 640}, Case{671, 639}, Case{400, 368}})
    {
        SCOPED_TRACE (c.width);
        panel().setSize (c.width, 500);
        const int x = (c.width - c.cardWidth) / 2;
        EXPECT_EQ (panel().cardBounds, juce::Rectangle<int> (x, 90, c.cardWidth, 320));
        // Rows are 48 px apart: the strike input is in row 0 at y 173, the lift input in row 4 at
        // 173 + 4 * 48 = 365.
        EXPECT_EQ (panel().strikeInput.getBounds(), juce::Rectangle<int> (x + 200, 173, 184, 24));
        EXPECT_EQ (panel().liftInput.getBounds(), juce::Rectangle<int> (x + 200, 365, 184, 24));
        // The slider takes what is left of the card's width after 408 px: 232 at 640, but 368 -
        // 408 is negative, so the width stops at 0.
        EXPECT_EQ (panel().sensitivitySliders[4].getBounds(),
                   juce::Rectangle<int> (x + 390, 365, std::max (0, c.cardWidth - 408), 24));
        // The button is 22 px wide and starts 34 px before the card's right edge, which leaves 12
        // px beside it, the same as above it.
        EXPECT_EQ (panel().closeButton.getBounds(), juce::Rectangle<int> (x + c.cardWidth - 34, 102, 22, 22));
        EXPECT_EQ (panel().enableSwitch.getBounds().getPosition(), panel().titleBounds.getTopRight().translated (6, 0));
    }
    const auto before = panel().cardBounds;
    // A width of 32 is used up by the two margins. With no room for a card, the layout keeps the
    // last one.
    panel().setSize (32, 500);
    EXPECT_EQ (panel().cardBounds, before);
}

TEST_F (PanelFixture, ControllerInputsOfferOnlyAssignableControllers)
{
    auto& strike = panel().strikeInput;
    EXPECT_EQ (strike.getItemText (0), "Note-on velocity");
    EXPECT_EQ (panel().liftInput.getItemText (0), "Note-off velocity");
    juce::StringArray offered;
    for (int i = 0; i < strike.getNumItems(); ++i)
        offered.add (strike.getItemText (i));
    // Whole item texts are compared, so "CC 1" is not taken as found because "CC 103" is offered.
    for (const int refused : {0, 1, 6, 32, 38, 64, 66, 70, 74, 96, 99, 102, 106, 120, 127})
        EXPECT_FALSE (offered.contains ("CC " + juce::String (refused))) << refused;
    for (const int allowed : {2, 5, 7, 31, 65, 103, 119})
        EXPECT_TRUE (offered.contains ("CC " + juce::String (allowed))) << allowed;

    // Item ids are the controller number plus 2, as id 1 is the velocity entry: id 4 is CC 2 and
    // id 121 is CC 119.
    strike.setSelectedId (4, juce::sendNotificationSync); // "CC 2"
    ASSERT_EQ (strike.getText(), "CC 2");
    // The strike controller sits in seven bits from bit 40, stored as its number plus one, so CC 2
    // reads as 3 and 0 is left to mean velocity.
    EXPECT_EQ ((mpeResponseWord.load() >> 40) & 0x7f, 3u);
    panel().liftInput.setSelectedId (121, juce::sendNotificationSync); // "CC 119"
    EXPECT_EQ (response().liftController, 119);
    // The settings file holds the plain controller number, not the word's number plus one.
    EXPECT_EQ (fixture.readSettings()->getIntAttribute ("MpeStrikeCC"), 2);
    strike.setSelectedId (1, juce::sendNotificationSync);
    EXPECT_EQ ((mpeResponseWord.load() >> 40) & 0x7f, 0u);
    // Going back to velocity for strike must not disturb the lift controller packed into the same
    // word.
    EXPECT_EQ (response().liftController, 119);
}

TEST_F (PanelFixture, SensitivitiesTypedResetAndSaved)
{
    auto& glide = panel().sensitivitySliders[1];
    EXPECT_EQ (glide.getName(), "Glide (X-Axis) sensitivity");
    EXPECT_EQ (glide.getTextFromValue (150.0), "150%");

    struct Case
    {
        const char* typed;
        double value;
    };
    // Starts away from the first typed value, so that the first case is a real change.
    glide.setValue (80.0, juce::sendNotificationSync);
    // The cases build on each other. 250 is held to 200, 12.6 is rounded to 13 and -5 is held to
    // 0. Text that is not a plain number keeps the current value, which is why the four cases
    // after "12.6" all expect 13.
    for (const auto& c : {Case{"150%", 150.0}, Case{" 120 % ", 120.0}, Case{"250", 200.0}, Case{"12.6", 13.0},
                          Case{"loud", 13.0}, Case{"", 13.0}, Case{"1e3", 13.0}, Case{"--5", 13.0}, Case{"-5", 0.0}})
    {
        SCOPED_TRACE (c.typed);
        // The notification is synchronous, so the shared word is already up to date when it is
        // read below.
        glide.setValue (glide.getValueFromText (c.typed), juce::sendNotificationSync);
        EXPECT_DOUBLE_EQ (glide.getValue(), c.value);
        EXPECT_EQ (response().glide, (int)c.value);
    }
    // The last case, "-5", left the slider at 0, and that is what was saved.
    EXPECT_EQ (fixture.readSettings()->getIntAttribute ("MpeSensitivity1"), 0);

    // A double click, or a click with alt, puts a slider back to 100 % and saves it.
    glide.mouseDoubleClick (mouseEventAt (glide));
    EXPECT_DOUBLE_EQ (glide.getValue(), 100.0);
    EXPECT_EQ (fixture.readSettings()->getIntAttribute ("MpeSensitivity1"), 100);
    auto& press = panel().sensitivitySliders[3];
    press.setValue (40.0, juce::sendNotificationSync);
    press.mouseDown (mouseEventAt (press, juce::ModifierKeys::altModifier | juce::ModifierKeys::leftButtonModifier));
    press.mouseUp (mouseEventAt (press, juce::ModifierKeys::altModifier));
    EXPECT_EQ (response().press, 100);

    // A controller other than velocity is chosen first, to show that the reset button puts back
    // the sensitivities but leaves the inputs alone.
    panel().strikeInput.setSelectedId (9, juce::sendNotificationSync); // "CC 7"
    panel().sensitivitySliders[0].setValue (30.0, juce::sendNotificationSync);
    panel().resetButton.triggerClick();
    // The click is posted, so nothing has been reset until messages have run.
    pumpMessages();
    const auto reset = response();
    EXPECT_EQ (reset.strike, 100);
    EXPECT_EQ (reset.glide, 100);
    EXPECT_EQ (reset.strikeController, 7);
    for (auto& slider : panel().sensitivitySliders)
        EXPECT_DOUBLE_EQ (slider.getValue(), 100.0);
    EXPECT_EQ (fixture.readSettings()->getIntAttribute ("MpeSensitivity0"), 100);
}

TEST_F (PanelFixture, FollowsChangesMadeElsewhere)
{
    MpeSensitivities elsewhere;
    elsewhere.press = 170;
    elsewhere.liftController = 20;
    // Writes the shared word directly, without telling the panel, which has to notice the change
    // by itself.
    storeMpeResponse (elsewhere);
    auto settings = fixture.processor->getMpeSettings();
    settings.enabled = true;
    fixture.processor->setMpeSettings (settings);
    // Three refresh intervals leave the panel time for a refresh even if one comes late.
    pumpMessages (3 * MpeResponsePanel::refreshIntervalMs);
    EXPECT_DOUBLE_EQ (panel().sensitivitySliders[3].getValue(), 170.0);
    EXPECT_EQ (panel().liftInput.getText(), "CC 20");
    // Also the starting point for the click below, which turns the switch from on to off.
    EXPECT_TRUE (panel().enableSwitch.getToggleState());

    // The switch changes the instance's MPE setting.
    panel().enableSwitch.triggerClick();
    pumpMessages();
    EXPECT_FALSE (fixture.processor->getMpeSettings().enabled);
}

TEST_F (PanelFixture, ClosesOutsideTheCardAndOnEscape)
{
    auto& shown = panel();
    // The card is 320 px high, so 130 px below its centre is still 30 px above its lower edge.
    const auto inside = shown.cardBounds.getCentre().toFloat().translated (0.0f, 130.0f);
    shown.mouseDown (mouseEventAt (shown, inside));
    pumpMessages();
    EXPECT_TRUE (shown.isVisible());
    // The card starts at y 90, so this point lies on the dimmed area, where a press closes the
    // panel.
    shown.mouseDown (mouseEventAt (shown, {5.0f, 5.0f}));
    pumpMessages();
    EXPECT_FALSE (shown.isVisible());

    probe (window()).showMpeResponsePanel();
    // With shift held, Escape is not taken: the panel returns false and leaves the key to others.
    EXPECT_FALSE (
        panel().keyPressed (juce::KeyPress (juce::KeyPress::escapeKey, juce::ModifierKeys::shiftModifier, 0)));
    EXPECT_TRUE (panel().keyPressed (juce::KeyPress (juce::KeyPress::escapeKey)));
    pumpMessages();
    EXPECT_FALSE (panel().isVisible());
}

TEST_F (PanelFixture, PaintsTheCardOverADimmedWindow)
{
    auto& shown = panel();
    // At 800 x 500 the card is 640 px wide and starts at x 80, y 90, so the point (4, 4) read
    // below is outside it.
    const auto image = paintedAtSize (shown);
    const auto card = shown.cardBounds;
    const auto dim = pixelAt (image, {4, 4});
    // 0x66 is 102 of 255, a black laid on at 40 %.
    EXPECT_EQ (dim.getAlpha(), 0x66);
    EXPECT_EQ (dim.getRed(), 0);
    EXPECT_EQ (pixelAt (image, {card.getX() + 300, card.getBottom() - 6}), juce::Colour (0xff17191e));
    // Rows 0, 2 and 4 are lifted a shade above the card, rows 1 and 3 are not.
    const auto row = [&] (int i) { return pixelAt (image, {card.getX() + 12, card.getY() + 80 + 48 * i}); };
    EXPECT_NE (row (0), row (1));
    EXPECT_EQ (row (1), row (3));
    EXPECT_EQ (row (0), row (2));
    // The switch's track: on in the accent blue, off in grey.
    auto& toggle = shown.enableSwitch;
    // The same point is read in both states, 9 px left of the switch's centre.
    const auto trackPoint = toggle.getBounds().getCentre().translated (-9, 0);
    // Set without a notification so that only the drawing changes. No messages run before the
    // painting, so the panel's refresh cannot put the switch back.
    toggle.setToggleState (true, juce::dontSendNotification);
    const auto on = paintedAtSize (shown);
    EXPECT_EQ (pixelAt (on, trackPoint), juce::Colour (0xff719ec2));
    toggle.setToggleState (false, juce::dontSendNotification);
    const auto off = paintedAtSize (shown);
    EXPECT_NE (pixelAt (off, trackPoint), juce::Colour (0xff719ec2));
}

// The MIDI-input menus show as drop-downs: a framed field with a down arrow at its right end.
TEST_F (PanelFixture, ControllerInputsLookLikeDropDowns)
{
    auto& shown = panel();
    const auto image = paintedAtSize (shown);
    const auto brightness = [&] (juce::Point<int> p) { return pixelAt (image, p).getPerceivedBrightness(); };
    for (const auto* box : {&shown.strikeInput, &shown.liftInput})
    {
        SCOPED_TRACE (box->getName().toStdString());
        const auto field = box->getBounds();
        // The row's own brightness, taken 3 px above the field, is what the frame, the field and
        // the arrow are measured against.
        const auto outside = brightness ({field.getCentreX(), field.getY() - 3});
        // The frame along the top edge and the field inside it stand out from the row around them.
        EXPECT_GT (brightness ({field.getCentreX(), field.getY()}), outside + 0.05f);
        // 40 px from the right end keeps clear of the arrow, so this reads the plain field.
        EXPECT_GT (brightness ({field.getRight() - 40, field.getBottom() - 4}), outside);
        // The arrow's point, below the middle of its 8 x 4.5 box 12 px in from the right end.
        float arrow = 0.0f;
        // Takes the brightest of four pixels down the arrow's axis, so the check does not hang on
        // the exact pixel where the point falls.
        for (int dy = 0; dy <= 3; ++dy)
            arrow = std::max (arrow, brightness ({field.getRight() - 12, field.getCentreY() + dy}));
        EXPECT_GT (arrow, outside + 0.3f);
    }
}
} // namespace mpe_settings_test
