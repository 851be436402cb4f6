/*
 * Shows and edits the setup of a juce::AudioDeviceManager for one device type. The manager holds
 * the truth: a box or channel tick copies its current setup, changes a few fields and hands it
 * back through setAudioDeviceSetup. The manager's change broadcast then comes back to
 * updateAllControls, which creates, refills or drops controls to match the open device and lays
 * them out again. The constructor builds no device controls itself, so they appear only after
 * updateAllControls has run once. The channel lists and the level meter also read from the
 * manager, and keep only the names and the last drawn level of their own.
 */
#include "ui/standalone/AudioDeviceSettingsPanel.h"

#include "ui/standalone/AudioDeviceSelector.h"

#include <algorithm>
#include <cmath>

namespace velmor
{
namespace
{
// The buffer size box offers a device's size only if it stands in this table: a device that
// reports 480 and 512 gets an entry for 512 alone.
constexpr int listedBufferSizes[] = {16, 32, 64, 128, 256, 512, 1024, 2048, 4096};

bool isListedBufferSize (int size)
{
    return std::find (std::begin (listedBufferSizes), std::end (listedBufferSizes), size) !=
           std::end (listedBufferSizes);
}

// Its entry carries the id -1, and applyDeviceConfig tests that id, not this text, so the wording
// can change freely.
const juce::String noneEntry = "<< none >>";
} // namespace

void drawDeviceListRow (juce::ListBox& list, juce::Graphics& g, int width, int height, const juce::String& text,
                        bool ticked)
{
    // The tick box is sized from the painted height but placed from the list's row height, so that
    // its right edge meets the limit listBoxItemClicked uses for toggling. With both at 20 the box
    // is 15 wide, starts at x = 5 and ends at 20; the text starts at 25 in a 12-high font.
    const auto rowHeight = list.getRowHeight();
    const auto tick = 0.75f * (float)height;
    list.getLookAndFeel().drawTickBox (g, list, (float)rowHeight - tick, ((float)height - tick) * 0.5f, tick, tick,
                                       ticked, true, true, false);

    const juce::Rectangle<int> area (rowHeight + 5, 0, width - rowHeight - 5, height);
    juce::AttributedString line;
    line.append (text, juce::Font (0.6f * (float)area.getHeight()),
                 list.findColour (juce::ListBox::textColourId, true).withMultipliedAlpha (ticked ? 1.0f : 0.6f));
    line.setJustification (juce::Justification::centredLeft);
    line.setWordWrap (juce::AttributedString::none);
    line.draw (g, area.toFloat());
}

void drawNoItemsMessage (juce::ListBox& list, juce::Graphics& g, const juce::String& message)
{
    // Painted over the list's children, since its viewport fills itself with the background.
    g.setColour (juce::Colours::grey);
    g.setFont (0.5f * (float)list.getRowHeight());
    g.drawText (message, 0, 0, list.getWidth(), list.getHeight() / 2, juce::Justification::centred, true);
}

//==============================================================================
VelmorSimpleDeviceManagerInputLevelMeter::VelmorSimpleDeviceManagerInputLevelMeter (juce::AudioDeviceManager& m)
    : manager (m)
    , inputLevelGetter (manager.getInputLevelGetter())
{
    startTimer (50);
}

VelmorSimpleDeviceManagerInputLevelMeter::~VelmorSimpleDeviceManagerInputLevelMeter()
{
    // Gives back this meter's reference to the level getter it shares with the manager.
    inputLevelGetter = nullptr;
}

void VelmorSimpleDeviceManagerInputLevelMeter::timerCallback()
{
    // Off screen the level falls to 0, so the first reading after the meter shows again is
    // compared with silence and not with an old value.
    if (!isShowing())
    {
        level = 0.0f;
        return;
    }
    const auto newLevel = (float)inputLevelGetter->getCurrentLevel();
    // The comparison is with the level last stored for drawing, not with the previous reading, so
    // a slow drift adds up until it passes 0.005 and is drawn. Smaller flutter costs no repaint.
    if (std::abs (level - newLevel) > 0.005f)
    {
        level = newLevel;
        repaint();
    }
}

float VelmorSimpleDeviceManagerInputLevelMeter::displayedLevel (float value) noexcept
{
    // Written as a negated test so that NaN also gives 0, along with zero and negative levels, for
    // which the logarithm below has no finite real result.
    if (!(value > 0.0f))
        return 0.0f;
    // The cube root by way of the logarithm: 0.001 is drawn as 0.1 and 0.125 as 0.5, while 1 stays
    // 1.
    return (float)std::exp (std::log (value) / 3.0);
}

void VelmorSimpleDeviceManagerInputLevelMeter::paint (juce::Graphics& g)
{
    getLookAndFeel().drawLevelMeter (g, getWidth(), getHeight(), displayedLevel (level));
}

//==============================================================================
AudioDeviceSettingsPanel::AudioDeviceSettingsPanel (juce::AudioIODeviceType& deviceType,
                                                    AudioDeviceSetupDetails& details,
                                                    bool hideAdvancedOptionsWithButton)
    : type (deviceType)
    , setup (details)
{
    // A replaceable default. The box is asynchronous, so applyDeviceConfig returns without waiting
    // for the user to close it.
    showDeviceError = [] (const juce::String& error)
    {
        juce::AlertWindow::showMessageBoxAsync (juce::MessageBoxIconType::WarningIcon,
                                                "Error when trying to open audio device!", error, "OK");
    };
    // Without this button resized() shows the advanced controls at all times. With it they start
    // hidden, and the toggle state is the only record of whether they are open.
    if (hideAdvancedOptionsWithButton)
    {
        showAdvancedSettingsButton = std::make_unique<juce::TextButton> ("Show advanced settings...");
        addAndMakeVisible (*showAdvancedSettingsButton);
        showAdvancedSettingsButton->setClickingTogglesState (true);
        showAdvancedSettingsButton->onClick = [this]
        {
            const auto text = juce::String (showAdvancedSettingsButton->getToggleState() ? "Hide " : "Show ") +
                              "advanced settings...";
            if (showAdvancedSettingsButton->getButtonText() != text)
                showAdvancedSettingsButton->setButtonText (text);
            resized();
        };
    }
    // The device type must have scanned before it is asked for device names or indexes, which the
    // update methods do.
    type.scanForDevices();
    // The manager pointer is used without a null check here and throughout, and again in the
    // destructor, so it must be set and must outlive the panel. The limits in setup are the
    // panel's own copy: later changes to the caller's struct do not reach it.
    setup.manager->addChangeListener (this);
}

AudioDeviceSettingsPanel::~AudioDeviceSettingsPanel()
{
    setup.manager->removeChangeListener (this);
}

void AudioDeviceSettingsPanel::changeListenerCallback (juce::ChangeBroadcaster*)
{
    updateAllControls();
}

juce::String AudioDeviceSettingsPanel::bufferSizeText (int size, double sampleRate)
{
    // A device may report no rate; the fallback keeps the division below from dividing by zero.
    const auto rate = sampleRate > 0.0 ? sampleRate : 48000.0;
    return juce::String (size) + " samples (" + juce::String (size * 1000.0 / rate, 1) + " ms)";
}

void AudioDeviceSettingsPanel::switchChannel (juce::BigInteger& bits, int index, int lowest, int highest)
{
    const int count = bits.countNumberOfSetBits();
    if (bits[index])
    {
        // Unticking at the minimum is ignored: with lowest = 1 and one bit set, a click on that
        // bit changes nothing.
        if (count > lowest)
            bits.setBit (index, false);
        return;
    }
    // At the maximum one bit leaves for the one that enters, so the count stays as it was. The
    // test for count > 0 covers a maximum of 0 with nothing set, where there is no bit to push
    // out.
    if (count >= highest && count > 0)
    {
        const int firstActive = bits.findNextSetBit (0);
        // With highest = 2 and bits 0 and 1 set, ticking 3 clears 0 and leaves 1 and 3. With bits
        // 2 and 3 set, ticking 0 clears 3 and leaves 0 and 2.
        bits.setBit (index > firstActive ? firstActive : bits.getHighestBit(), false);
    }
    bits.setBit (index);
}

void AudioDeviceSettingsPanel::updateAllControls()
{
    // These four run with or without an open device: the device boxes must remain usable to choose
    // one, and the two button updates check for a device themselves.
    updateOutputsComboBox();
    updateInputsComboBox();
    updateControlPanelButton();
    updateResetButton();

    if (auto* device = setup.manager->getCurrentAudioDevice())
    {
        updateChannelList (false, *device);
        updateChannelList (true, *device);
        updateSampleRateComboBox (device);
        updateBufferSizeComboBox (device);
    }
    else
    {
        // With no device open there are no channels, rates or sizes to offer, so these controls
        // go. The device boxes stay and show the none entry, set without notification so that no
        // setup is applied from here.
        inputChanLabel = nullptr;
        outputChanLabel = nullptr;
        inputChanList = nullptr;
        outputChanList = nullptr;
        sampleRateLabel = nullptr;
        bufferSizeLabel = nullptr;
        sampleRateDropDown = nullptr;
        bufferSizeDropDown = nullptr;
        if (outputDeviceDropDown != nullptr)
            outputDeviceDropDown->setSelectedId (-1, juce::dontSendNotification);
        if (inputDeviceDropDown != nullptr)
            inputDeviceDropDown->setSelectedId (-1, juce::dontSendNotification);
    }

    sendLookAndFeelChange();
    // resized() sets the panel's height itself when it finds a device selector above it. Without
    // one it returns early, and the height taken from the lowest child is what remains.
    resized();
    int bottom = 0;
    for (auto* child : getChildren())
        bottom = std::max (bottom, child->getBottom());
    setSize (getWidth(), bottom + 4);
}

void AudioDeviceSettingsPanel::updateChannelList (bool inputs, juce::AudioIODevice& device)
{
    const int maximum = inputs ? setup.maxNumInputChannels : setup.maxNumOutputChannels;
    const int minimum = inputs ? setup.minNumInputChannels : setup.minNumOutputChannels;
    const auto names = inputs ? device.getInputChannelNames() : device.getOutputChannelNames();
    auto& list = inputs ? inputChanList : outputChanList;
    auto& label = inputs ? inputChanLabel : outputChanLabel;
    // A list appears only if there is something to choose: with a minimum of 2 and a device of 2
    // channels every channel has to stay on, so neither list nor label is shown.
    if (maximum > 0 && minimum < names.size())
    {
        if (list == nullptr)
        {
            list = std::make_unique<ChannelSelectorListBox> (
                setup, inputs ? ChannelSelectorListBox::audioInputType : ChannelSelectorListBox::audioOutputType,
                inputs ? "(no audio input channels found)" : "(no audio output channels found)");
            addAndMakeVisible (*list);
            label = std::make_unique<juce::Label> (juce::String(),
                                                   inputs ? "Active input channels:" : "Active output channels:");
            label->setJustificationType (juce::Justification::centredRight);
            label->attachToComponent (list.get(), true);
        }
        // Needed for a list that already exists, since the open device, its channel names or the
        // active channels may have changed.
        list->refresh();
    }
    else
    {
        label = nullptr;
        list = nullptr;
    }
}

void AudioDeviceSettingsPanel::updateOutputsComboBox()
{
    // A type whose devices combine both directions gets this one box, even when no output channels
    // are wanted, because updateInputsComboBox makes none for it.
    if (setup.maxNumOutputChannels > 0 || !type.hasSeparateInputsAndOutputs())
    {
        if (outputDeviceDropDown == nullptr)
        {
            outputDeviceDropDown = std::make_unique<juce::ComboBox>();
            outputDeviceDropDown->onChange = [this] { applyDeviceConfig (DeviceChoice::outputDevice); };
            addAndMakeVisible (*outputDeviceDropDown);
            outputDeviceLabel = std::make_unique<juce::Label> (
                juce::String(), type.hasSeparateInputsAndOutputs() ? "Output:" : "Device:");
            outputDeviceLabel->attachToComponent (outputDeviceDropDown.get(), true);
            if (setup.maxNumOutputChannels > 0)
            {
                testButton = std::make_unique<juce::TextButton> ("Test", "Plays a test tone");
                addAndMakeVisible (*testButton);
                testButton->onClick = [this] { setup.manager->playTestSound(); };
            }
        }
        fillDeviceBox (*outputDeviceDropDown, false);
    }
    showCurrentDevice (outputDeviceDropDown.get(), false);
}

void AudioDeviceSettingsPanel::updateInputsComboBox()
{
    // The level meter is created together with the input box and lives as long, which is why
    // resized() uses it after testing the box alone.
    if (setup.maxNumInputChannels > 0 && type.hasSeparateInputsAndOutputs())
    {
        if (inputDeviceDropDown == nullptr)
        {
            inputDeviceDropDown = std::make_unique<juce::ComboBox>();
            inputDeviceDropDown->onChange = [this] { applyDeviceConfig (DeviceChoice::inputDevice); };
            addAndMakeVisible (*inputDeviceDropDown);
            inputDeviceLabel = std::make_unique<juce::Label> (juce::String(), "Input:");
            inputDeviceLabel->attachToComponent (inputDeviceDropDown.get(), true);
            inputLevelMeter = std::make_unique<VelmorSimpleDeviceManagerInputLevelMeter> (*setup.manager);
            addAndMakeVisible (*inputLevelMeter);
        }
        fillDeviceBox (*inputDeviceDropDown, true);
    }
    showCurrentDevice (inputDeviceDropDown.get(), true);
}

void AudioDeviceSettingsPanel::fillDeviceBox (juce::ComboBox& box, bool inputs)
{
    const auto names = type.getDeviceNames (inputs);
    box.clear (juce::dontSendNotification);
    // Ids are the device index plus one because a combo box keeps 0 for no selection. Two devices
    // get the ids 1 and 2, and showCurrentDevice relies on the same shift.
    for (int index = 0; index < names.size(); ++index)
        box.addItem (names[index], index + 1);
    box.addItem (noneEntry, -1);
    // Clearing and selecting are silent, otherwise refilling the box would call applyDeviceConfig
    // and change the device while the controls are being rebuilt.
    box.setSelectedId (-1, juce::dontSendNotification);
}

void AudioDeviceSettingsPanel::showCurrentDevice (juce::ComboBox* box, bool inputs)
{
    if (box == nullptr)
        return;
    const int index = type.getIndexOfDevice (setup.manager->getCurrentAudioDevice(), inputs);
    // Index 2 selects id 3; a device that is not found gives -1, which is already the id of the
    // none entry.
    box->setSelectedId (index < 0 ? index : index + 1, juce::dontSendNotification);
    // The test tone needs an output, so its button follows the output selection only.
    if (!inputs && testButton != nullptr)
        testButton->setEnabled (index >= 0);
}

void AudioDeviceSettingsPanel::updateControlPanelButton()
{
    // Dropped and made anew on each call, so the button is there only while the current device has
    // a control panel.
    showUIButton = nullptr;
    if (auto* device = setup.manager->getCurrentAudioDevice(); device != nullptr && device->hasControlPanel())
    {
        showUIButton = std::make_unique<juce::TextButton> ("Control Panel", "Opens the device's own control panel");
        addAndMakeVisible (*showUIButton);
        showUIButton->onClick = [this] { showDeviceControlPanel(); };
    }
    resized();
}

void AudioDeviceSettingsPanel::showDeviceControlPanel()
{
    auto* device = setup.manager->getCurrentAudioDevice();
    if (device == nullptr)
        return;
    // Nothing else of the program takes input while the device's own panel is open.
    juce::Component blocker;
    // The blocker is given no size: its modal state, not its area, holds back input to the other
    // windows. That state has to end before the component goes out of scope, hence the calls right
    // after the panel returns.
    blocker.setOpaque (true);
    blocker.addToDesktop (0);
    blocker.enterModalState (false);
    const bool changed = device->showControlPanel();
    blocker.exitModalState (0);
    blocker.removeFromDesktop();
    if (changed)
    {
        // A result of true means the device has to be reopened for the new settings. It must be
        // closed first, because restartLastAudioDevice brings back a device that was closed. The
        // device pointer must not be used from here on, since the manager owns the device and lets
        // go of it on closing.
        setup.manager->closeAudioDevice();
        setup.manager->restartLastAudioDevice();
        if (auto* top = getTopLevelComponent())
            top->toFront (true);
    }
}

void AudioDeviceSettingsPanel::updateResetButton()
{
    // An existing button is kept while the current device still has a control panel, so layout is
    // only needed when the button is first made.
    if (auto* device = setup.manager->getCurrentAudioDevice(); device != nullptr && device->hasControlPanel())
    {
        if (resetDeviceButton == nullptr)
        {
            resetDeviceButton = std::make_unique<juce::TextButton> (
                "Reset Device",
                "Resets the audio interface - sometimes needed after changing a device's properties in its custom "
                "control panel");
            addAndMakeVisible (*resetDeviceButton);
            resetDeviceButton->onClick = [this]
            {
                setup.manager->closeAudioDevice();
                setup.manager->restartLastAudioDevice();
            };
            resized();
        }
        return;
    }
    resetDeviceButton = nullptr;
}

void AudioDeviceSettingsPanel::prepareChoiceBox (std::unique_ptr<juce::ComboBox>& box,
                                                 std::unique_ptr<juce::Label>& label, const juce::String& labelText)
{
    if (box == nullptr)
    {
        box = std::make_unique<juce::ComboBox>();
        addAndMakeVisible (*box);
        label = std::make_unique<juce::Label> (juce::String(), labelText);
        label->attachToComponent (box.get(), true);
        // A new box is handed back empty and without a handler, the same state a refilled one is
        // left in below.
        return;
    }
    // Refilled: the asynchronous notice of the clearing may re-apply what the box shows afterwards.
    box->clear();
    // The callers add items and select the current value while no handler is set, then install a
    // new one as their last step. A caller that left that out would have a box whose choices do
    // nothing.
    box->onChange = nullptr;
}

void AudioDeviceSettingsPanel::updateSampleRateComboBox (juce::AudioIODevice* device)
{
    prepareChoiceBox (sampleRateDropDown, sampleRateLabel, "Sample rate:");
    for (const auto rate : device->getAvailableSampleRates())
    {
        // The rounded rate serves as both id and text, and applyDeviceConfig reads the id back as
        // the rate: 44100.0 becomes id 44100 with the text "44100 Hz".
        const int rounded = juce::roundToInt (rate);
        sampleRateDropDown->addItem (juce::String (rounded) + " Hz", rounded);
    }
    // setText selects the entry with exactly this text, so the wording must match the items above.
    // A rate with no entry is still displayed, but the selected id is then 0, which
    // applyDeviceConfig ignores.
    sampleRateDropDown->setText (juce::String (juce::roundToInt (device->getCurrentSampleRate())) + " Hz",
                                 juce::dontSendNotification);
    sampleRateDropDown->onChange = [this] { applyDeviceConfig (DeviceChoice::sampleRate); };
}

void AudioDeviceSettingsPanel::updateBufferSizeComboBox (juce::AudioIODevice* device)
{
    prepareChoiceBox (bufferSizeDropDown, bufferSizeLabel, "Audio buffer size:");
    const auto rate = device->getCurrentSampleRate();
    for (const auto size : device->getAvailableBufferSizes())
        if (isListedBufferSize (size))
            bufferSizeDropDown->addItem (bufferSizeText (size, rate), size);
    bufferSizeDropDown->setSelectedId (device->getCurrentBufferSizeSamples(), juce::dontSendNotification);
    bufferSizeDropDown->onChange = [this] { applyDeviceConfig (DeviceChoice::bufferSize); };
}

void AudioDeviceSettingsPanel::applyDeviceConfig (DeviceChoice changed)
{
    const auto outputChanged = changed == DeviceChoice::outputDevice;
    const auto inputChanged = changed == DeviceChoice::inputDevice;
    const auto sampleRateChanged = changed == DeviceChoice::sampleRate;
    const auto bufferSizeChanged = changed == DeviceChoice::bufferSize;
    // Starting from the manager's complete setup keeps the fields that this choice does not touch.
    auto config = setup.manager->getAudioDeviceSetup();
    juce::String error;
    if (outputChanged || inputChanged)
    {
        // Both names are read whichever device box changed. The none entry has a negative id and
        // writes an empty name rather than its own text.
        if (outputDeviceDropDown != nullptr)
            config.outputDeviceName =
                outputDeviceDropDown->getSelectedId() < 0 ? juce::String() : outputDeviceDropDown->getText();
        if (inputDeviceDropDown != nullptr)
            config.inputDeviceName =
                inputDeviceDropDown->getSelectedId() < 0 ? juce::String() : inputDeviceDropDown->getText();
        // A combined device is picked in the output box alone, so its name has to be given for the
        // input side too.
        if (!type.hasSeparateInputsAndOutputs())
            config.inputDeviceName = config.outputDeviceName;
        // The channel bits belong to the device used before; the default flag tells the manager to
        // choose channels for the new one instead of using those bits.
        if (inputChanged)
            config.useDefaultInputChannels = true;
        else
            config.useDefaultOutputChannels = true;
        error = setup.manager->setAudioDeviceSetup (config, true);
        // The boxes are set from what the manager has open after the attempt, not from what was
        // asked for, so after a failure they do not go on showing a device that did not open.
        showCurrentDevice (inputDeviceDropDown.get(), true);
        showCurrentDevice (outputDeviceDropDown.get(), false);
        updateControlPanelButton();
        resized();
    }
    else if (sampleRateChanged)
    {
        // Id 0 means that no entry is selected, for example when the box shows a rate outside its
        // list; no such value may go into the setup.
        if (sampleRateDropDown != nullptr && sampleRateDropDown->getSelectedId() > 0)
        {
            config.sampleRate = sampleRateDropDown->getSelectedId();
            error = setup.manager->setAudioDeviceSetup (config, true);
        }
    }
    else if (bufferSizeChanged)
    {
        if (bufferSizeDropDown != nullptr && bufferSizeDropDown->getSelectedId() > 0)
        {
            config.bufferSize = bufferSizeDropDown->getSelectedId();
            error = setup.manager->setAudioDeviceSetup (config, true);
        }
    }
    // An empty string is the manager's sign of success. An empty showDeviceError is allowed and
    // keeps errors silent.
    if (error.isNotEmpty() && showDeviceError)
        showDeviceError (error);
}

void AudioDeviceSettingsPanel::resized()
{
    auto* selector = findParentComponentOfClass<VelmorAudioDeviceSelectorComponent>();
    if (selector == nullptr)
        return;
    const int h = selector->getItemHeight();
    const int space = h / 4;
    // The left 35 % is kept for the labels: at a width of 400 the controls start at 140 and are
    // 240 wide. The 3000 is only a supply of height from which rows are cut, so that r.getY()
    // tells how much has been used.
    juce::Rectangle<int> r (juce::roundToInt (0.35f * (float)getWidth()), 0,
                            juce::roundToInt (0.6f * (float)getWidth()), 3000);

    if (outputDeviceDropDown != nullptr)
    {
        auto row = r.removeFromTop (h);
        if (testButton != nullptr)
        {
            // The width must be fitted before the row is divided. The input row below reuses it,
            // so that the meter lines up under the test button; without a test button the meter
            // takes a sixth of its row.
            testButton->changeWidthToFitText (h);
            testButton->setBounds (row.removeFromRight (testButton->getWidth()));
            row.removeFromRight (space);
        }
        outputDeviceDropDown->setBounds (row);
        r.removeFromTop (space);
    }
    if (inputDeviceDropDown != nullptr)
    {
        auto row = r.removeFromTop (h);
        inputLevelMeter->setBounds (
            row.removeFromRight (testButton != nullptr ? testButton->getWidth() : row.getWidth() / 6));
        row.removeFromRight (space);
        inputDeviceDropDown->setBounds (row);
        r.removeFromTop (space);
    }
    for (auto [list, label] : {std::pair (outputChanList.get(), outputChanLabel.get()),
                               std::pair (inputChanList.get(), inputChanLabel.get())})
    {
        if (list == nullptr)
            continue;
        list->setRowHeight (std::min (22, h));
        // An empty list still gets two rows, which leaves room for its message. With h = 24 and 8
        // channels the rows are 22 high, 4 are shown, and an outline of 1 makes the list 22 * 4 +
        // 2 = 90 high; the other channels are reached by scrolling.
        const int rows = juce::jlimit (2, 4, list->getNumRows());
        list->setBounds (r.removeFromTop (list->getRowHeight() * rows + 2 * list->getOutlineThickness()));
        // Centres the label on the middle of the list, which is taller than one item.
        if (label != nullptr)
            label->setBounds (0, list->getY() + list->getHeight() / 2 - h / 2, r.getX(), h);
        r.removeFromTop (space);
    }
    r.removeFromTop (space * 2);

    if (showAdvancedSettingsButton != nullptr && sampleRateDropDown != nullptr && bufferSizeDropDown != nullptr)
    {
        showAdvancedSettingsButton->setBounds (r.removeFromTop (h));
        r.removeFromTop (space);
        showAdvancedSettingsButton->changeWidthToFitText();
    }
    const bool advancedShown = showAdvancedSettingsButton == nullptr || showAdvancedSettingsButton->getToggleState();
    for (auto* box : {sampleRateDropDown.get(), bufferSizeDropDown.get()})
    {
        if (box == nullptr)
            continue;
        // Hidden boxes take no height, so the panel closes up. Their attached labels follow the
        // visibility of the box.
        box->setVisible (advancedShown);
        if (advancedShown)
        {
            box->setBounds (r.removeFromTop (h));
            r.removeFromTop (space);
        }
    }
    r.removeFromTop (space);

    if (showUIButton != nullptr || resetDeviceButton != nullptr)
    {
        auto row = r.removeFromTop (h);
        for (auto* button : {showUIButton.get(), resetDeviceButton.get()})
        {
            if (button == nullptr)
                continue;
            button->setVisible (advancedShown);
            button->changeWidthToFitText (h);
            button->setBounds (row.removeFromLeft (button->getWidth()));
            row.removeFromLeft (space);
        }
        r.removeFromTop (space);
    }
    // A changed height makes setSize call resized() again. This ends on the second pass because
    // the layout depends on the width and the item height, not on the panel's own height.
    setSize (getWidth(), r.getY());
}

//==============================================================================
AudioDeviceSettingsPanel::ChannelSelectorListBox::ChannelSelectorListBox (const AudioDeviceSetupDetails& details,
                                                                          BoxType boxType,
                                                                          const juce::String& noItemsText)
    : juce::ListBox ({}, nullptr)
    , setup (details)
    , type (boxType)
    , noItemsMessage (noItemsText)
{
    // The list base is built with a null model because the model part of this object does not
    // exist yet at that point. The names are loaded before setModel, so the row count is right
    // from the first query.
    refresh();
    setModel (this);
    setOutlineThickness (1);
}

juce::StringArray AudioDeviceSettingsPanel::ChannelSelectorListBox::pairNames (const juce::StringArray& names)
{
    juce::StringArray pairs;
    for (int index = 0; index < names.size(); index += 2)
    {
        const auto& first = names[index];
        // With an odd number of channels the last one stands alone: "A", "B", "C" give "A + B" and
        // "C".
        if (index + 1 >= names.size())
        {
            pairs.add (first.trim());
            continue;
        }
        const auto& second = names[index + 1];
        // The longest common start shorter than the first name, cut back to end at a space.
        auto common = first.substring (0, std::min (first.length() - 1, second.length()));
        // Shortened until the second name starts with it too, ignoring case. "Input 11" and "Input
        // 12" stop at "Input 1", while "Left" and "Right" end with nothing in common and give
        // "Left + Right".
        while (common.isNotEmpty() && !second.startsWithIgnoreCase (common))
            common = common.dropLastCharacters (1);
        // Cutting back to a space keeps numbers whole: "Input 1" becomes "Input ", and the pair
        // reads "Input 11 + 12" instead of "Input 11 + 2".
        while (common.isNotEmpty() && !juce::CharacterFunctions::isWhitespace (common.getLastCharacter()))
            common = common.dropLastCharacters (1);
        pairs.add (first.trim() + " + " + second.substring (common.length()).trim());
    }
    return pairs;
}

void AudioDeviceSettingsPanel::ChannelSelectorListBox::refresh()
{
    items.clear();
    if (auto* device = setup.manager->getCurrentAudioDevice())
    {
        items = type == audioInputType ? device->getInputChannelNames() : device->getOutputChannelNames();
        if (setup.useStereoPairs)
            items = pairNames (items);
    }
    // Must follow the change of items, from which getNumRows answers. The repaint is needed as
    // well, since ticks can change while the number of rows stays the same.
    updateContent();
    repaint();
}

void AudioDeviceSettingsPanel::ChannelSelectorListBox::paintOverChildren (juce::Graphics& g)
{
    juce::ListBox::paintOverChildren (g);
    if (items.isEmpty())
        drawNoItemsMessage (*this, g, noItemsMessage);
}

bool AudioDeviceSettingsPanel::ChannelSelectorListBox::isRowTicked (int row) const
{
    // Read from the manager on each call rather than cached, so a tick shows the setup in force,
    // even after a change that was refused.
    const auto config = setup.manager->getAudioDeviceSetup();
    const auto& bits = type == audioInputType ? config.inputChannels : config.outputChannels;
    // Row 3 of a paired list stands for channels 6 and 7 and is ticked if either of them is on.
    return setup.useStereoPairs ? (bits[row * 2] || bits[row * 2 + 1]) : bits[row];
}

void AudioDeviceSettingsPanel::ChannelSelectorListBox::paintListBoxItem (int row, juce::Graphics& g, int width,
                                                                         int height, bool)
{
    // A list box may ask for rows past the end of the items.
    if (!juce::isPositiveAndBelow (row, items.size()))
        return;
    g.fillAll (findColour (juce::ListBox::backgroundColourId, true));
    drawDeviceListRow (*this, g, width, height, items[row], isRowTicked (row));
}

void AudioDeviceSettingsPanel::ChannelSelectorListBox::listBoxItemClicked (int row, const juce::MouseEvent& event)
{
    selectRow (row);
    // Only a click in the tick box column toggles; further right it just selects the row. Double
    // click and the return key toggle from anywhere in the row.
    if (event.x < getRowHeight())
        toggleChannel (row);
}

void AudioDeviceSettingsPanel::ChannelSelectorListBox::toggleChannel (int row)
{
    if (!juce::isPositiveAndBelow (row, items.size()))
        return;
    // Works on a copy of the setup. The default flag for this direction is cleared below, because
    // while it is set the manager ignores the channel bits.
    auto config = setup.manager->getAudioDeviceSetup();
    const bool inputs = type == audioInputType;
    auto& bits = inputs ? config.inputChannels : config.outputChannels;
    const int minimum = inputs ? setup.minNumInputChannels : setup.minNumOutputChannels;
    const int maximum = inputs ? setup.maxNumInputChannels : setup.maxNumOutputChannels;
    (inputs ? config.useDefaultInputChannels : config.useDefaultOutputChannels) = false;

    if (setup.useStereoPairs)
    {
        juce::BigInteger pairs;
        // Folds 256 channel bits into 128 pair bits; a pair with one active channel counts as on.
        for (int pair = 0; pair < 128; ++pair)
            if (bits[pair * 2] || bits[pair * 2 + 1])
                pairs.setBit (pair);
        // The limits are halved to count pairs. With a maximum of 2 and channels 0 and 1 on,
        // toggling row 1 swaps pair 0 for pair 1, so channels 2 and 3 end up on.
        switchChannel (pairs, row, minimum / 2, maximum / 2);
        // Writes both bits of each pair, so a pair that had only one channel on comes out with
        // both on, even if another row was clicked.
        for (int channel = 0; channel < 256; ++channel)
            bits.setBit (channel, pairs[channel / 2]);
    }
    else
    {
        switchChannel (bits, row, minimum, maximum);
    }
    // A failure shows in the lists after the manager's broadcast.
    setup.manager->setAudioDeviceSetup (config, true);
}
} // namespace velmor
