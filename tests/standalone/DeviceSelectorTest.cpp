/*
 * Drives the audio device selector, its settings panel and the standalone settings dialog against
 * fake devices, without real hardware. A test builds a FakeManager from made-up device types,
 * hands it to makeSelector and then reads or operates the controls that come out. Changes go
 * through the controls' own handlers, and the checks look at what reached the manager. The manager
 * has to be declared before the selector that refers to it, and fake MIDI devices have to be in
 * place before the selector is built. Two tests call the panel's static helpers directly, with no
 * device at all.
 */
#include "ui/standalone/AudioDeviceSelector.h"

#include "settings/SettingsFile.h"
#include "standalone/StandaloneFakes.h"
#include "support/TestEnvironment.h"
#include "ui/standalone/StandalonePluginHolder.h"
#include "ui/standalone/StandaloneSettingsDialog.h"
#include "velmor/Mouse.h"

#include <gtest/gtest.h>

namespace tessivane::test::device_selector
{
namespace
{
using velmor::AudioDeviceSettingsPanel;
using velmor::VelmorAudioDeviceSelectorComponent;
using ChannelList = AudioDeviceSettingsPanel::ChannelSelectorListBox;

// A device manager with only the given device types, opened on the first with `outputs` outputs.
struct FakeManager : velmor::VelmorStandalonePluginHolder::DeviceManager
{
    // The type factory is set before initialise, which looks for device types and opens one; set
    // afterwards, it would come too late. No saved state is passed, so the manager falls back to a
    // default device.
    explicit FakeManager (std::function<void (juce::OwnedArray<juce::AudioIODeviceType>&)> make, int inputs = 0,
                          int outputs = 2)
    {
        createTypes = fakeDeviceTypes (std::move (make));
        initialise (inputs, outputs, nullptr, true);
    }
};

// Names count from 1 and identifiers from 0: the first device is "Keys 1" with the identifier
// "fake-midi-0".
juce::Array<juce::MidiDeviceInfo> midiDevices (int count)
{
    juce::Array<juce::MidiDeviceInfo> devices;
    for (int index = 0; index < count; ++index)
        devices.add ({"Keys " + juce::String (index + 1), "fake-midi-" + juce::String (index)});
    return devices;
}

// Lists the given MIDI devices for the life of the object.
struct ScopedMidiDevices
{
    // The lister is reached through a static function, so it applies to each selector built while
    // this object lives. The counts are captured by value, so the lambda does not depend on the
    // constructor's arguments staying alive.
    explicit ScopedMidiDevices (int inputs, int outputs = 0)
    {
        VelmorAudioDeviceSelectorComponent::midiDeviceLister() = [inputs, outputs] (bool wantInputs)
        { return midiDevices (wantInputs ? inputs : outputs); };
    }
    // Clears the lister instead of putting back an earlier one, so the lifetimes of two such
    // objects must not overlap.
    ~ScopedMidiDevices() { VelmorAudioDeviceSelectorComponent::midiDeviceLister() = nullptr; }
};

// A press and release on a list's row, `x` pixels from the row's left edge.
void clickRow (juce::ListBox& list, int row, int x)
{
    // The row's own component inside the list's viewport receives the mouse.
    auto* content = list.getViewport()->getViewedComponent();
    // A failed ASSERT leaves only this helper; the test that called it carries on.
    ASSERT_NE (content, nullptr);
    // getRowPosition answers in the list's coordinates, while getComponentAt below expects those
    // of the viewport's content, so the point is converted first.
    const auto centre = content->getLocalPoint (&list, list.getRowPosition (row, true).getCentre());
    auto* rowComponent = content->getComponentAt (centre);
    // getComponentAt returns the content itself where no child lies under the point, so a non-null
    // result alone would not prove that a row was found.
    ASSERT_TRUE (rowComponent != nullptr && rowComponent != content);
    const juce::Point<float> position ((float)x, (float)rowComponent->getHeight() / 2.0f);
    rowComponent->mouseDown (mouseEventAt (*rowComponent, position));
    rowComponent->mouseUp (mouseEventAt (*rowComponent, position));
}

// Both channel minimums are 0, so a test can untick the last channel. Stereo pairing is off, which
// is why the channel lists show single names such as "Out 1".
std::unique_ptr<VelmorAudioDeviceSelectorComponent> makeSelector (juce::AudioDeviceManager& manager, int maxInputs = 2,
                                                                  int maxOutputs = 2, bool hideAdvanced = false)
{
    auto selector = std::make_unique<VelmorAudioDeviceSelectorComponent> (manager, 0, maxInputs, 0, maxOutputs, true,
                                                                          true, false, hideAdvanced);
    // Giving it a size runs the layout, on which the later checks of heights and positions depend.
    selector->setBounds (0, 0, 500, 550);
    return selector;
}

// The device opens at `current`, which need not be a size that the box offers.
FakeDeviceSpec deviceWith (juce::Array<int> bufferSizes, int current)
{
    FakeDeviceSpec spec;
    spec.bufferSizes = std::move (bufferSizes);
    spec.defaultBufferSize = current;
    return spec;
}

TEST (DeviceSettingsPanel, BufferSizeBoxOffersOnlyTheUsualSizes)
{
    FakeManager manager (
        [] (auto& types) {
            types.add (new FakeDeviceType ("Fake", {deviceWith ({64, 100, 128, 441, 512}, 441)}));
        });
    // Makes sure the device really runs at 441. Otherwise the empty selection checked below could
    // come from a device that opened at another size.
    ASSERT_EQ (manager.getCurrentAudioDevice()->getCurrentBufferSizeSamples(), 441);
    auto selector = makeSelector (manager);
    auto& box = *selector->audioDeviceSettingsComp->bufferSizeDropDown;
    juce::Array<int> ids;
    for (int item = 0; item < box.getNumItems(); ++item)
        ids.add (box.getItemId (item));
    // Item ids are the buffer sizes themselves. The device lists 100 and 441 too, but the box
    // leaves them out.
    EXPECT_EQ (ids, juce::Array<int> ({64, 128, 512}));
    EXPECT_EQ (box.getSelectedId(), 0) << "441 is not listed, so nothing is selected";

    struct Case
    {
        int size;
        double rate;
        const char* text;
    };
    // The time is size * 1000 / rate, rounded to one decimal: 256 * 1000 / 44100 = 5.80, shown as
    // 5.8. A rate of 0 gives the same text as 48000, so an unknown rate does not lead to a
    // division by zero.
    for (const auto& c : {Case{512, 48000.0, "512 samples (10.7 ms)"}, Case{512, 0.0, "512 samples (10.7 ms)"},
                          Case{256, 44100.0, "256 samples (5.8 ms)"}, Case{16, 96000.0, "16 samples (0.2 ms)"}})
        EXPECT_EQ (AudioDeviceSettingsPanel::bufferSizeText (c.size, c.rate), c.text);
}

TEST (DeviceSettingsPanel, ARateTheDeviceDoesNotListShowsAsTextAndAPickedRateApplies)
{
    FakeManager manager (
        [] (auto& types)
        {
            FakeDeviceSpec spec;
            // Makes the device report a rate that is missing from its own list.
            spec.currentRateOverride = 22050.0;
            types.add (new FakeDeviceType ("Fake", {spec}));
        });
    auto selector = makeSelector (manager);
    auto* panel = selector->audioDeviceSettingsComp.get();
    auto& rates = *panel->sampleRateDropDown;
    EXPECT_EQ (rates.getText(), "22050 Hz");
    // An id of 0 means that no item is selected: the box shows the rate as plain text without
    // adding an entry for it.
    EXPECT_EQ (rates.getSelectedId(), 0);
    EXPECT_TRUE (rates.getItemText (1) == "48000 Hz" && rates.getItemId (1) == 48000);

    // Sent without notification so that the box's own handler stays out of it; the explicit call
    // below is what carries the rate to the manager.
    rates.setSelectedId (48000, juce::dontSendNotification);
    panel->applyDeviceConfig (AudioDeviceSettingsPanel::DeviceChoice::sampleRate);
    EXPECT_EQ (manager.getAudioDeviceSetup().sampleRate, 48000.0);
}

TEST (DeviceSettingsPanel, ChannelSwitchingKeepsTheCountWithinTheLimits)
{
    const auto bits = [] (std::initializer_list<int> set)
    {
        juce::BigInteger result;
        for (const int bit : set)
            result.setBit (bit);
        return result;
    };
    // The limits bound how many channels are active, not which index may be used: the last case
    // ticks index 5 with a highest count of 2.
    struct Case
    {
        juce::BigInteger before;
        int index, lowest, highest;
        juce::BigInteger after;
        const char* why;
    };
    // When the set is full, the channel dropped is the one at the far end from the new one.
    // Ticking index 2 with {0, 1} active drops 0, and ticking index 0 with {1, 2} active drops 2.
    // Unticking works only while the count is above the minimum, so {0} stays at a minimum of 1,
    // while {0, 3} can lose 3.
    const Case cases[] = {
        {bits ({0, 1}), 2, 0, 2, bits ({1, 2}), "ticking 3 with 1 and 2 active turns 1 off"},
        {bits ({1, 2}), 0, 0, 2, bits ({0, 1}), "ticking 1 with 2 and 3 active turns 3 off"},
        {bits ({0}), 0, 1, 2, bits ({0}), "the last channel stays at a minimum of 1"},
        {bits ({0, 3}), 3, 1, 4, bits ({0}), "unticking above the minimum"},
        {bits ({}), 5, 0, 2, bits ({5}), "ticking into an empty set"},
    };
    for (const auto& c : cases)
    {
        // switchChannel edits the set in place, so it gets a copy and the table stays constant.
        auto value = c.before;
        AudioDeviceSettingsPanel::switchChannel (value, c.index, c.lowest, c.highest);
        EXPECT_EQ (value, c.after) << c.why;
    }
}

TEST (DeviceSettingsPanel, ChannelListsTickThroughTheManagerByTheTickBoxOnly)
{
    FakeManager manager ([] (auto& types) { types.add (new FakeDeviceType ("Fake")); });
    auto selector = makeSelector (manager);
    auto& outputs = *selector->audioDeviceSettingsComp->outputChanList;
    EXPECT_EQ (outputs.getItems(), juce::StringArray ({"Out 1", "Out 2", "Out 3", "Out 4"}));
    // The manager was opened with two outputs, so the first two of the device's four start ticked.
    EXPECT_TRUE (outputs.isRowTicked (0) && outputs.isRowTicked (1) && !outputs.isRowTicked (2));
    EXPECT_EQ (outputs.getHeight(), 4 * 22 + 2) << "four rows";

    // A press on a channel's name only selects it; on its tick box it toggles (channels 2 and 3 then).
    clickRow (outputs, 2, outputs.getRowHeight() + 20);
    EXPECT_EQ (outputs.getSelectedRow(), 2);
    EXPECT_FALSE (manager.getAudioDeviceSetup().outputChannels[2]);
    // Half a row height from the left edge falls on the tick box; the earlier press, a full row
    // height plus 20 pixels in, falls on the name.
    clickRow (outputs, 2, outputs.getRowHeight() / 2);
    const auto active = manager.getAudioDeviceSetup().outputChannels;
    // The limit of two outputs applies here too: ticking the third channel while the first two are
    // active switches the first one off.
    EXPECT_TRUE (!active[0] && active[1] && active[2]);

    // Return toggles the selected row back off.
    outputs.returnKeyPressed (2);
    EXPECT_FALSE (manager.getAudioDeviceSetup().outputChannels[2]);
}

TEST (DeviceSettingsPanel, StereoPairsAreNamedBySharedWords)
{
    // Pairs are formed by position, two at a time, and a leading word shared by both names is
    // written once. Whole words are compared, not characters, so "Input 11" and "Input 12" give
    // "Input 11 + 12". "Left" and "Right" share nothing and stay whole, and an odd last name
    // stands alone, trimmed.
    EXPECT_EQ (ChannelList::pairNames ({"Input 11", "Input 12", "Input 1", "Input 2", "Left", "Right", " Out 5 "}),
               juce::StringArray ({"Input 11 + 12", "Input 1 + 2", "Left + Right", "Out 5"}));
    // Without a space there is no separate word to share, so the common "capture_" is kept in both
    // names.
    EXPECT_EQ (ChannelList::pairNames ({"capture_1", "capture_2"}), juce::StringArray ("capture_1 + capture_2"));
}

TEST (DeviceSettingsPanel, TheControlsFollowTheDeviceTypeAndTheLimits)
{
    // A type without separate inputs and outputs: "Device:", no input box, no meter; with no outputs
    // allowed, no test button and no output channels either.
    FakeManager joined ([] (auto& types) { types.add (new FakeDeviceType ("Joined", {FakeDeviceSpec()}, false)); });
    // Both passes use the same manager, so any difference in the controls comes from the
    // selector's output limit alone.
    for (const int maxOutputs : {2, 0})
    {
        auto selector = makeSelector (joined, 2, maxOutputs);
        auto& panel = *selector->audioDeviceSettingsComp;
        ASSERT_NE (panel.outputDeviceDropDown, nullptr);
        EXPECT_EQ (panel.outputDeviceLabel->getText(), "Device:");
        EXPECT_EQ (panel.inputDeviceDropDown, nullptr);
        EXPECT_EQ (panel.inputLevelMeter, nullptr);
        EXPECT_EQ (panel.testButton != nullptr, maxOutputs > 0);
        EXPECT_EQ (panel.outputChanList != nullptr, maxOutputs > 0);
        EXPECT_EQ (panel.showUIButton, nullptr) << "the device has no control panel";
        EXPECT_EQ (panel.resetDeviceButton, nullptr);
    }

    // Separate inputs and outputs: both boxes, the meter beside the input, the test beside the output.
    FakeManager separate ([] (auto& types) { types.add (new FakeDeviceType ("Separate")); }, 2, 2);
    auto selector = makeSelector (separate);
    auto& panel = *selector->audioDeviceSettingsComp;
    EXPECT_EQ (panel.outputDeviceLabel->getText(), "Output:");
    ASSERT_NE (panel.inputDeviceDropDown, nullptr);
    // Equal widths and equal right edges put the meter and the test button in one column.
    EXPECT_EQ (panel.inputLevelMeter->getWidth(), panel.testButton->getWidth());
    EXPECT_EQ (panel.inputLevelMeter->getRight(), panel.testButton->getRight());
    EXPECT_EQ (panel.outputDeviceDropDown->getSelectedId(), 1);
    EXPECT_TRUE (panel.testButton->isEnabled());

    // The device closed: no channel lists, rates or sizes; the boxes show "none"; no test tone.
    separate.closeAudioDevice();
    // Refreshes the panel directly, so the checks do not depend on a change message being
    // delivered. The refresh also drops controls, so they are read through the panel again and not
    // through references taken earlier.
    panel.updateAllControls();
    EXPECT_EQ (panel.outputChanList, nullptr);
    EXPECT_EQ (panel.sampleRateDropDown, nullptr);
    EXPECT_EQ (panel.bufferSizeDropDown, nullptr);
    // The id -1 belongs to the "none" entry, which is really selected here; 0 would mean that
    // nothing is selected.
    EXPECT_EQ (panel.outputDeviceDropDown->getSelectedId(), -1);
    EXPECT_EQ (panel.outputDeviceDropDown->getText(), "<< none >>");
    EXPECT_FALSE (panel.testButton->isEnabled());
}

TEST (DeviceSettingsPanel, AdvancedSettingsHideBehindTheirButtonAndAPanelOutsideASelectorIsNotLaidOut)
{
    FakeManager manager (
        [] (auto& types)
        {
            FakeDeviceSpec spec;
            // With a control panel the device gets the two extra buttons that the test above
            // expects to be null.
            spec.controlPanel = true;
            types.add (new FakeDeviceType ("Fake", {spec}));
        });
    auto open = makeSelector (manager, 0, 2, false);
    // Differs from the selector above only in its last argument, so the folded state can be
    // compared on the same device.
    auto hidden = makeSelector (manager, 0, 2, true);
    auto& shown = *open->audioDeviceSettingsComp;
    auto& folded = *hidden->audioDeviceSettingsComp;
    // isVisible reads the control's own flag. isShowing would be false for both selectors, since
    // neither is in a window.
    EXPECT_TRUE (shown.sampleRateDropDown->isVisible() && shown.showUIButton->isVisible());
    EXPECT_FALSE (folded.sampleRateDropDown->isVisible() || folded.bufferSizeDropDown->isVisible());
    EXPECT_FALSE (folded.showUIButton->isVisible() || folded.resetDeviceButton->isVisible());
    EXPECT_EQ (folded.showAdvancedSettingsButton->getButtonText(), "Show advanced settings...");

    folded.showAdvancedSettingsButton->triggerClick();
    // triggerClick only posts a message, so the loop runs messages until the toggle flips. The
    // limit of 50 turns makes a lost click fail the checks below instead of hanging the test.
    for (int turn = 0; turn < 50 && !folded.showAdvancedSettingsButton->getToggleState(); ++turn)
        pumpMessages();
    EXPECT_EQ (folded.showAdvancedSettingsButton->getButtonText(), "Hide advanced settings...");
    EXPECT_TRUE (folded.sampleRateDropDown->isVisible() && folded.resetDeviceButton->isVisible());

    // Alone, a panel has nothing to take its item height from: its controls keep no place.
    auto* type = manager.getAvailableDeviceTypes()[0];
    velmor::AudioDeviceSetupDetails details{&manager, 0, 2, 0, 2, false};
    AudioDeviceSettingsPanel alone (*type, details, false);
    alone.setSize (500, 400);
    // Builds the controls, so that the empty bounds checked next belong to a box that exists but
    // was given no place.
    alone.updateAllControls();
    EXPECT_TRUE (alone.outputDeviceDropDown->getBounds().isEmpty());
}

TEST (DeviceSelector, OneDeviceTypeShowsNoTypeBoxAndThePanelStartsAtFifteen)
{
    FakeManager single ([] (auto& types) { types.add (new FakeDeviceType ("Fake")); });
    auto selector = makeSelector (single);
    EXPECT_EQ (selector->deviceTypeDropDown, nullptr);
    EXPECT_EQ (selector->deviceTypeDropDownLabel, nullptr);
    EXPECT_EQ (selector->audioDeviceSettingsComp->getY(), 15);
    EXPECT_EQ (selector->audioDeviceSettingsComp->getWidth(), 500);

    FakeManager two (
        [] (auto& types)
        {
            types.add (new FakeDeviceType ("First"));
            types.add (new FakeDeviceType ("Second"));
        });
    auto both = makeSelector (two);
    ASSERT_NE (both->deviceTypeDropDown, nullptr);
    EXPECT_EQ (both->deviceTypeDropDown->getText(), "First");
    EXPECT_EQ (both->deviceTypeDropDownLabel->getText(), "Audio device type:");
    EXPECT_GT (both->audioDeviceSettingsComp->getY(), both->deviceTypeDropDown->getBottom());

    // A broadcast that leaves the type keeps the panel; choosing the current type builds a new one;
    // another type switches the manager.
    const auto* panel = both->audioDeviceSettingsComp.get();
    // Called directly, as a change broadcast from the manager would do. Keeping the same panel
    // object means that an unrelated change does not replace the controls in use.
    both->updateAllControls();
    EXPECT_EQ (both->audioDeviceSettingsComp.get(), panel);
    both->deviceTypeDropDown->setSelectedId (1, juce::sendNotificationSync);
    // Item 1 is already selected, so setting it again sends no change; the handler is called by
    // hand to act out choosing the current type.
    both->deviceTypeDropDown->onChange();
    EXPECT_EQ (two.getCurrentAudioDeviceType(), "First");
    // Checked only for being present: the old panel may have been deleted and its address reused,
    // so comparing with `panel` would prove nothing.
    EXPECT_NE (both->audioDeviceSettingsComp.get(), nullptr);
    both->deviceTypeDropDown->setSelectedId (2, juce::sendNotificationSync);
    EXPECT_EQ (two.getCurrentAudioDeviceType(), "Second");
    // Item ids are the type's index plus 1, so id 2 is the type at index 1. Comparing addresses
    // shows that the new panel was built for that very type.
    EXPECT_EQ (&both->audioDeviceSettingsComp->type, two.getAvailableDeviceTypes()[1]);
}

TEST (DeviceSelector, TheMidiInputListIsTwoToFourRowsAndSaysWhenThereAreNone)
{
    FakeManager manager ([] (auto& types) { types.add (new FakeDeviceType ("Fake")); });
    struct Case
    {
        int inputs, rows;
    };
    // The height is held between 2 and 4 rows of 22 pixels, plus 2: no device gives 46, three give
    // 68 and six give 90.
    for (const auto& c : {Case{0, 2}, Case{1, 2}, Case{2, 2}, Case{3, 3}, Case{6, 4}})
    {
        // Declared before the selector, so the fake devices are listed while it is built and the
        // selector is destroyed first. Each pass clears the lister before the next one sets its
        // own.
        ScopedMidiDevices midi (c.inputs);
        auto selector = makeSelector (manager);
        EXPECT_EQ (selector->midiInputsList->getHeight(), c.rows * 22 + 2) << c.inputs;
        // The row count follows the devices, not the height: six devices make six rows although
        // only four fit.
        EXPECT_EQ (selector->midiInputsList->getNumRows(), c.inputs);
    }

    ScopedMidiDevices none (0);
    auto selector = makeSelector (manager);
    auto& list = *selector->midiInputsList;
    EXPECT_EQ (selector->midiInputsLabel->getText(), "Active MIDI inputs:");
    juce::Image image (juce::Image::ARGB, list.getWidth(), list.getHeight(), true);
    {
        // The inner scope ends the Graphics object before the pixels are read.
        juce::Graphics g (image);
        list.paintEntireComponent (g, false);
    }
    // The message is grey and sits in the list's top half.
    int greyTop = 0, greyBottom = 0;
    // The outermost pixel on each side is skipped, so that a frame drawn there cannot count as
    // text.
    for (int y = 1; y < image.getHeight() - 1; ++y)
        for (int x = 1; x < image.getWidth() - 1; ++x)
        {
            const auto pixel = image.getPixelAt (x, y);
            // Grey means opaque, with nearly equal colour channels and a brightness above 0.35. A
            // pixel of (120, 122, 119) has 122 / 255 = 0.48 and counts; a dark background of (40,
            // 40, 40) has 0.16 and does not.
            const bool grey = pixel.getAlpha() == 255 && std::abs (pixel.getRed() - pixel.getGreen()) < 8 &&
                              std::abs (pixel.getGreen() - pixel.getBlue()) < 8 && pixel.getBrightness() > 0.35f;
            (y < image.getHeight() / 2 ? greyTop : greyBottom) += grey ? 1 : 0;
        }
    // With a height of 46, rows 1 to 22 count as the top half and 23 to 44 as the bottom. Asking
    // for more than 20 pixels keeps a few stray ones from passing as a message.
    EXPECT_GT (greyTop, 20);
    EXPECT_EQ (greyBottom, 0);
}

TEST (DeviceSelector, MidiOutputChoicesGoToTheManager)
{
    FakeManager manager ([] (auto& types) { types.add (new FakeDeviceType ("Fake")); });
    ScopedMidiDevices midi (0, 2);
    auto selector = makeSelector (manager);
    auto& box = *selector->midiOutputSelector;
    EXPECT_EQ (box.getSelectedId(), 0) << "no default output: nothing selected";
    EXPECT_EQ (box.getItemText (0), "<< none >>");
    EXPECT_EQ (box.getItemText (1), "Keys 1");
    EXPECT_EQ (selector->midiOutputLabel->getName(), "lm");
    EXPECT_EQ (selector->midiOutputLabel->getText(), "MIDI Output:");
    // Goes from nothing selected (0) to the "none" entry (-1), which is a change, so the handler
    // runs before the manager is read.
    box.setSelectedId (-1, juce::sendNotificationSync);
    EXPECT_EQ (manager.getDefaultMidiOutputIdentifier(), "");
}

TEST (StandaloneSettingsDialog, TheContentIsFiveHundredWideAndAsTallAsTheSelector)
{
    ScopedConfigFolder config ("dialog-config");
    SettingsFile settings (config.root.getChildFile ("Tessivane.settings"));
    velmor::VelmorStandalonePluginHolder::Options options;
    options.createProcessor = [] { return std::make_unique<PassThroughProcessor>(); };
    options.createDeviceTypes = fakeDeviceTypes();
    // The holder gets a pointer to the settings, so they are declared first and outlive it.
    velmor::VelmorStandalonePluginHolder holder (&settings, std::move (options));
    for (const bool feedbackPossible : {false, true})
    {
        // Set before the content is built, with a new content for each pass, so each one is laid
        // out for its own value of the flag.
        holder.processorHasPotentialFeedbackLoop = feedbackPossible;
        velmor::VelmorStandalonePluginHolder::SettingsComponent content (holder, 2, 2);
        content.setSize (500, 550);
        // Replaces the height of 550 set above with one taken from the selector.
        content.setToRecommendedSize();
        auto& selector = content.getDeviceSelector();
        EXPECT_EQ (content.getWidth(), 500);
        // The extra 36 pixels hold the mute toggle: its top at 12 plus its height of 24. The
        // selector then starts at 36, directly below it.
        EXPECT_EQ (content.getHeight(), selector.getHeight() + (feedbackPossible ? 36 : 0));
        // Nothing here is in a window, so isShowing stays false and the parent check decides:
        // without a possible feedback loop the toggle is not added to the content.
        EXPECT_EQ (content.getMuteToggle().isShowing() || content.getMuteToggle().getParentComponent() != nullptr,
                   feedbackPossible);
        if (feedbackPossible)
        {
            EXPECT_EQ (content.getMuteToggle().getBounds(), juce::Rectangle<int> (175, 12, 300, 24));
            EXPECT_EQ (selector.getY(), 36);
            // The toggle is the holder's mute switch.
            content.getMuteToggle().setToggleState (false, juce::sendNotificationSync);
            EXPECT_FALSE ((bool)holder.shouldMuteInput.getValue());
        }
    }
}
} // namespace
} // namespace tessivane::test::device_selector
