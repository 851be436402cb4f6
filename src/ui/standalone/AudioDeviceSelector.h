#pragma once

#include "ui/standalone/AudioDeviceSettingsPanel.h"

#include <juce_audio_devices/juce_audio_devices.h>
#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>
#include <memory>

namespace velmor
{
// The content of the "Audio/MIDI Settings" dialog: the audio device type, the settings panel of that
// type, the MIDI inputs with a tick box each and the MIDI output. It works on the device manager
// directly and follows every change the manager broadcasts; its height is always its own.
class VelmorAudioDeviceSelectorComponent : public juce::Component, private juce::ChangeListener
{
public:
    VelmorAudioDeviceSelectorComponent (juce::AudioDeviceManager& manager, int minInputChannels, int maxInputChannels,
                                        int minOutputChannels, int maxOutputChannels, bool showMidiInputOptions,
                                        bool showMidiOutputSelector, bool showChannelsAsStereoPairs,
                                        bool hideAdvancedOptionsWithButton);
    ~VelmorAudioDeviceSelectorComponent() override;

    int getItemHeight() const noexcept { return itemHeight; }
    void updateAllControls();

    void resized() override;
    void childBoundsChanged (juce::Component* child) override;

    // Where the MIDI devices come from (true: inputs); empty: the system's. Tests list their own.
    using MidiDeviceLister = std::function<juce::Array<juce::MidiDeviceInfo> (bool inputs)>;
    static MidiDeviceLister& midiDeviceLister();

    class MidiInputSelectorComponentListBox;

    // The controls (tests read them); each may be absent.
    juce::AudioDeviceManager& deviceManager;
    std::unique_ptr<juce::ComboBox> deviceTypeDropDown;
    std::unique_ptr<juce::Label> deviceTypeDropDownLabel;
    std::unique_ptr<AudioDeviceSettingsPanel> audioDeviceSettingsComp;
    juce::String audioDeviceSettingsCompType;
    std::unique_ptr<MidiInputSelectorComponentListBox> midiInputsList;
    std::unique_ptr<juce::ComboBox> midiOutputSelector;
    std::unique_ptr<juce::Label> midiInputsLabel, midiOutputLabel;
    juce::Array<juce::MidiDeviceInfo> currentMidiOutputs;

private:
    void changeListenerCallback (juce::ChangeBroadcaster*) override;
    void deviceTypeChanged();
    void midiOutputChanged();

    const int itemHeight = 24;
    const int minOutputChannels, maxOutputChannels, minInputChannels, maxInputChannels;
    const bool showChannelsAsStereoPairs;
    const bool hideAdvancedOptionsWithButton;
};

// The MIDI inputs, each with a tick box that enables or disables it in the device manager.
class VelmorAudioDeviceSelectorComponent::MidiInputSelectorComponentListBox : public juce::ListBox,
                                                                              private juce::ListBoxModel
{
public:
    MidiInputSelectorComponentListBox (juce::AudioDeviceManager& manager, const juce::String& noItemsText);

    void refresh();
    void paintOverChildren (juce::Graphics& g) override;
    const juce::Array<juce::MidiDeviceInfo>& getItems() const noexcept { return items; }

    int getNumRows() override { return items.size(); }
    void paintListBoxItem (int row, juce::Graphics& g, int width, int height, bool selected) override;
    void listBoxItemClicked (int row, const juce::MouseEvent& event) override;
    void listBoxItemDoubleClicked (int row, const juce::MouseEvent&) override { flipEnablement (row); }
    void returnKeyPressed (int row) override { flipEnablement (row); }

private:
    void flipEnablement (int row);

    juce::AudioDeviceManager& deviceManager;
    const juce::String noItemsMessage;
    juce::Array<juce::MidiDeviceInfo> items;
};
} // namespace velmor
