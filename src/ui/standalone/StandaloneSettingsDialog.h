#pragma once

#include "ui/standalone/AudioDeviceSelector.h"
#include "ui/standalone/StandalonePluginHolder.h"

namespace velmor
{
// The content of the "Audio/MIDI Settings" dialog: the device selector and, for processors whose
// input can hear their output, the input-mute toggle. It follows the selector's height.
class VelmorStandalonePluginHolder::SettingsComponent : public juce::Component
{
public:
    SettingsComponent (VelmorStandalonePluginHolder& owner, int maxInputChannels, int maxOutputChannels);

    void paint (juce::Graphics& g) override;
    void resized() override;
    void childBoundsChanged (juce::Component* child) override;

    // The selector's height, plus a row and a half for the toggle when it is shown; the width stays.
    void setToRecommendedSize();

    VelmorAudioDeviceSelectorComponent& getDeviceSelector() noexcept { return deviceSelector; }
    juce::ToggleButton& getMuteToggle() noexcept { return shouldMuteButton; }

private:
    VelmorStandalonePluginHolder& owner;
    VelmorAudioDeviceSelectorComponent deviceSelector;
    juce::Label shouldMuteLabel;
    juce::ToggleButton shouldMuteButton;
    bool isResizing = false;
};
} // namespace velmor
