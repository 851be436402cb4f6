/*
 * Builds the optional controls once, then refills them from the device manager whenever it
 * broadcasts a change. User actions go the other way: a callback changes the manager, and the
 * selector reads the new state back from it. Combo box ids of devices and types are list index
 * plus one, so an id is only meaningful for the list the box was filled from. Layout runs from top
 * to bottom and ends by setting the component's own height, so a panel that changes height moves
 * everything below it.
 */
#include "ui/standalone/AudioDeviceSelector.h"

namespace velmor
{
namespace
{
juce::Array<juce::MidiDeviceInfo> listMidiDevices (bool inputs)
{
    // A lister that is set replaces the system query for inputs and outputs alike; an empty
    // std::function tests false.
    if (auto& lister = VelmorAudioDeviceSelectorComponent::midiDeviceLister())
        return lister (inputs);
    return inputs ? juce::MidiInput::getAvailableDevices() : juce::MidiOutput::getAvailableDevices();
}
} // namespace

VelmorAudioDeviceSelectorComponent::MidiDeviceLister& VelmorAudioDeviceSelectorComponent::midiDeviceLister()
{
    static MidiDeviceLister lister;
    return lister;
}

VelmorAudioDeviceSelectorComponent::VelmorAudioDeviceSelectorComponent (
    juce::AudioDeviceManager& manager, int minInputChannelsToUse, int maxInputChannelsToUse, int minOutputChannelsToUse,
    int maxOutputChannelsToUse, bool showMidiInputOptions, bool showMidiOutputSelector,
    bool showChannelsAsStereoPairsToUse, bool hideAdvancedOptionsWithButtonToUse)
    : deviceManager (manager)
    , minOutputChannels (minOutputChannelsToUse)
    , maxOutputChannels (maxOutputChannelsToUse)
    , minInputChannels (minInputChannelsToUse)
    , maxInputChannels (maxInputChannelsToUse)
    , showChannelsAsStereoPairs (showChannelsAsStereoPairsToUse)
    , hideAdvancedOptionsWithButton (hideAdvancedOptionsWithButtonToUse)
{
    const auto& types = deviceManager.getAvailableDeviceTypes();
    // With a single type there is nothing to choose: no drop-down is made, and updateAllControls
    // then uses index 0.
    if (types.size() > 1)
    {
        deviceTypeDropDown = std::make_unique<juce::ComboBox>();
        for (int index = 0; index < types.size(); ++index)
            deviceTypeDropDown->addItem (types.getUnchecked (index)->getTypeName(), index + 1);
        addAndMakeVisible (*deviceTypeDropDown);
        deviceTypeDropDown->onChange = [this] { deviceTypeChanged(); };
        deviceTypeDropDownLabel = std::make_unique<juce::Label> (juce::String(), "Audio device type:");
        deviceTypeDropDownLabel->setJustificationType (juce::Justification::centredRight);
        // An attached label follows its control and sits to its left, so resized places only the
        // controls.
        deviceTypeDropDownLabel->attachToComponent (deviceTypeDropDown.get(), true);
    }

    if (showMidiInputOptions)
    {
        midiInputsList = std::make_unique<MidiInputSelectorComponentListBox> (
            deviceManager, "(" + juce::String ("No MIDI inputs available") + ")");
        addAndMakeVisible (*midiInputsList);
        midiInputsLabel = std::make_unique<juce::Label> (juce::String(), "Active MIDI inputs:");
        midiInputsLabel->setJustificationType (juce::Justification::topRight);
        midiInputsLabel->attachToComponent (midiInputsList.get(), true);
    }

    if (showMidiOutputSelector)
    {
        midiOutputSelector = std::make_unique<juce::ComboBox>();
        addAndMakeVisible (*midiOutputSelector);
        midiOutputSelector->onChange = [this] { midiOutputChanged(); };
        midiOutputLabel = std::make_unique<juce::Label> ("lm", "MIDI Output:");
        midiOutputLabel->attachToComponent (midiOutputSelector.get(), true);
    }

    deviceManager.addChangeListener (this);
    updateAllControls();
}

VelmorAudioDeviceSelectorComponent::~VelmorAudioDeviceSelectorComponent()
{
    deviceManager.removeChangeListener (this);
}

void VelmorAudioDeviceSelectorComponent::changeListenerCallback (juce::ChangeBroadcaster*)
{
    updateAllControls();
}

void VelmorAudioDeviceSelectorComponent::updateAllControls()
{
    const auto currentType = deviceManager.getCurrentAudioDeviceType();
    // Silent, because a notification would run deviceTypeChanged, which throws the panel away and
    // calls this method again. Setting the text also selects the item of that name, which the
    // index below relies on.
    if (deviceTypeDropDown != nullptr)
        deviceTypeDropDown->setText (currentType, juce::dontSendNotification);

    if (audioDeviceSettingsComp == nullptr || audioDeviceSettingsCompType != currentType)
    {
        audioDeviceSettingsCompType = currentType;
        audioDeviceSettingsComp = nullptr;
        // Id 3 gives index 2. No selection gives -1, for which the array returns null, and no
        // panel is made.
        const int index = deviceTypeDropDown != nullptr ? deviceTypeDropDown->getSelectedId() - 1 : 0;
        if (auto* type = deviceManager.getAvailableDeviceTypes()[index])
        {
            AudioDeviceSetupDetails details;
            details.manager = &deviceManager;
            details.minNumInputChannels = minInputChannels;
            details.maxNumInputChannels = maxInputChannels;
            details.minNumOutputChannels = minOutputChannels;
            details.maxNumOutputChannels = maxOutputChannels;
            details.useStereoPairs = showChannelsAsStereoPairs;
            audioDeviceSettingsComp =
                std::make_unique<AudioDeviceSettingsPanel> (*type, details, hideAdvancedOptionsWithButton);
            addAndMakeVisible (*audioDeviceSettingsComp);
            // Filled once inside the selector, so that its first layout knows the item height.
            audioDeviceSettingsComp->updateAllControls();
        }
    }

    if (midiInputsList != nullptr)
        midiInputsList->refresh();

    if (midiOutputSelector != nullptr)
    {
        midiOutputSelector->clear();
        // Stored so that midiOutputChanged can turn an id back into a device of this same list.
        currentMidiOutputs = listMidiDevices (false);
        midiOutputSelector->addItem ("<< none >>", -1);
        midiOutputSelector->addSeparator();
        const auto defaultOutput = deviceManager.getDefaultMidiOutputIdentifier();
        for (int index = 0; index < currentMidiOutputs.size(); ++index)
        {
            const auto& output = currentMidiOutputs.getReference (index);
            midiOutputSelector->addItem (output.name, index + 1);
            if (defaultOutput.isNotEmpty() && defaultOutput == output.identifier)
                midiOutputSelector->setSelectedId (index + 1);
        }
    }
    resized();
}

void VelmorAudioDeviceSelectorComponent::deviceTypeChanged()
{
    const auto index = deviceTypeDropDown->getSelectedId() - 1;
    const auto& types = deviceManager.getAvailableDeviceTypes();
    // The unsigned cast rejects both ends in one test: no selection gives -1, which becomes a huge
    // number.
    if ((unsigned)index >= (unsigned)types.size())
        return;
    // Dropped before the switch, so no panel of the old type is there during the change, and its
    // absence makes updateAllControls build a new one.
    audioDeviceSettingsComp = nullptr;
    deviceManager.setCurrentAudioDeviceType (types.getUnchecked (index)->getTypeName(), true);
    // A new panel even when the type did not change.
    updateAllControls();
}

void VelmorAudioDeviceSelectorComponent::midiOutputChanged()
{
    const int id = midiOutputSelector->getSelectedId();
    if (id == -1)
    {
        deviceManager.setDefaultMidiOutputDevice ({});
        return;
    }
    // Nothing selected (id 0) becomes -1, fails the unsigned test and sets an empty identifier, as
    // does an id past the list.
    const auto index = id - 1;
    deviceManager.setDefaultMidiOutputDevice ((unsigned)index < (unsigned)currentMidiOutputs.size()
                                                  ? currentMidiOutputs.getReference (index).identifier
                                                  : juce::String());
}

void VelmorAudioDeviceSelectorComponent::childBoundsChanged (juce::Component* child)
{
    // The panel's height decides where everything below it goes. Setting bounds it already has
    // sends no callback, so the exchange with resized comes to rest.
    if (child != nullptr && child == audioDeviceSettingsComp.get())
        resized();
}

void VelmorAudioDeviceSelectorComponent::resized()
{
    const int space = itemHeight / 4;
    // Controls take 60 % of the width, starting at 35 %, and leave the left to the attached
    // labels: at width 500, x is 175 and the width 300. The height of 3000 is only a strip to cut
    // from; the real height is set at the end.
    juce::Rectangle<int> r (juce::roundToInt (0.35f * (float)getWidth()), 15,
                            juce::roundToInt (0.6f * (float)getWidth()), 3000);

    if (deviceTypeDropDown != nullptr)
    {
        deviceTypeDropDown->setBounds (r.removeFromTop (itemHeight));
        r.removeFromTop (space * 3);
    }
    if (audioDeviceSettingsComp != nullptr)
    {
        audioDeviceSettingsComp->resized();
        audioDeviceSettingsComp->setBounds (
            r.removeFromTop (audioDeviceSettingsComp->getHeight()).withX (0).withWidth (getWidth()));
        r.removeFromTop (space);
    }
    if (midiInputsList != nullptr)
    {
        midiInputsList->setRowHeight (std::min (22, itemHeight));
        const int rowHeight = midiInputsList->getRowHeight();
        const int outline = midiInputsList->getOutlineThickness() * 2;
        const int room = getHeight() - (r.getY() + space + itemHeight);
        // Between two and four rows plus the outline, as far as room allows: with 22-pixel rows
        // and a 1-pixel outline, three inputs ask for 68 pixels, ten for 90 and none for 46. Two
        // rows are kept even when room is less.
        const int wanted =
            std::max (2 * rowHeight + outline,
                      std::min ({midiInputsList->getNumRows() * rowHeight + outline, 4 * rowHeight + outline, room}));
        midiInputsList->setBounds (r.removeFromTop (wanted));
        r.removeFromTop (space);
    }
    if (midiOutputSelector != nullptr)
        midiOutputSelector->setBounds (r.removeFromTop (itemHeight));

    r.removeFromTop (itemHeight);
    // The height used, with one row of margin, becomes the component's own. A changed height runs
    // resized again, which stops when a pass gives the height already set.
    setSize (getWidth(), r.getY());
}

//==============================================================================
VelmorAudioDeviceSelectorComponent::MidiInputSelectorComponentListBox::MidiInputSelectorComponentListBox (
    juce::AudioDeviceManager& manager, const juce::String& noItemsText)
    : juce::ListBox ({}, nullptr)
    , deviceManager (manager)
    , noItemsMessage (noItemsText)
{
    // Read before setModel, which asks for the number of rows at once. The list box base starts
    // with a null model because the model base and the items are not constructed at that point.
    items = listMidiDevices (true);
    setModel (this);
    setOutlineThickness (1);
}

void VelmorAudioDeviceSelectorComponent::MidiInputSelectorComponentListBox::refresh()
{
    items = listMidiDevices (true);
    updateContent();
    repaint();
}

void VelmorAudioDeviceSelectorComponent::MidiInputSelectorComponentListBox::paintOverChildren (juce::Graphics& g)
{
    juce::ListBox::paintOverChildren (g);
    if (items.isEmpty())
        drawNoItemsMessage (*this, g, noItemsMessage);
}

void VelmorAudioDeviceSelectorComponent::MidiInputSelectorComponentListBox::paintListBoxItem (int row,
                                                                                              juce::Graphics& g,
                                                                                              int width, int height,
                                                                                              bool selected)
{
    if (!juce::isPositiveAndBelow (row, items.size()))
        return;
    if (selected)
        g.fillAll (findColour (juce::TextEditor::highlightColourId).withMultipliedAlpha (0.3f));
    const auto& item = items.getReference (row);
    // The tick comes from the manager at each paint, so there is no copy here to fall out of step.
    drawDeviceListRow (*this, g, width, height, item.name, deviceManager.isMidiInputDeviceEnabled (item.identifier));
}

void VelmorAudioDeviceSelectorComponent::MidiInputSelectorComponentListBox::listBoxItemClicked (
    int row, const juce::MouseEvent& event)
{
    selectRow (row);
    // The leftmost part, as wide as the row is high, acts as the tick box: with 22-pixel rows a
    // click at x 21 flips the input, one at 22 only selects the row.
    if (event.x < getRowHeight())
        flipEnablement (row);
}

void VelmorAudioDeviceSelectorComponent::MidiInputSelectorComponentListBox::flipEnablement (int row)
{
    if (!juce::isPositiveAndBelow (row, items.size()))
        return;
    const auto identifier = items.getReference (row).identifier;
    // Flips what the manager holds; its change broadcast then refreshes the list through the
    // selector.
    deviceManager.setMidiInputDeviceEnabled (identifier, !deviceManager.isMidiInputDeviceEnabled (identifier));
}
} // namespace velmor
