#pragma once

#include <juce_audio_devices/juce_audio_devices.h>
#include <juce_audio_utils/juce_audio_utils.h>

#include <atomic>
#include <functional>
#include <memory>
#include <vector>

namespace tessivane
{
class SettingsFile;
}

namespace velmor
{
// Set by every plug-in holder that creates its processor, never cleared: the editor's "Audio/MIDI
// Settings" entry looks for the standalone window only when it is set. Message thread.
extern bool standalonePluginCreated;

// What the standalone program plays through: the one processor, the computer's audio and MIDI devices
// and the player between them. It restores the device setup and the plug-in state from the settings
// file when it starts and stores the device setup when it ends; it feeds silence for the audio input
// while input muting is on, lets the user keep the state in a file of their own, and cuts device
// blocks down to the size the processor was prepared for.
//
// Threads: the audio thread runs the size enforcer and the audio callback; everything else runs on the
// message thread.
class VelmorStandalonePluginHolder : public juce::AudioIODeviceCallback, private juce::Value::Listener
{
public:
    struct Options
    {
        // Makes the processor (the program hands it the product's factory).
        std::function<std::unique_ptr<juce::AudioProcessor>()> createProcessor;
        // The device types the manager offers; empty: the framework's types for this system.
        std::function<void (juce::OwnedArray<juce::AudioIODeviceType>&)> createDeviceTypes;
    };

    // `settings` (may be null) is the program's settings file; it outlives the holder.
    VelmorStandalonePluginHolder (tessivane::SettingsFile* settings, Options options);
    ~VelmorStandalonePluginHolder() override;

    // Hands the processor blocks no longer than the buffer size its device announced when it started.
    class CallbackMaxSizeEnforcer : public juce::AudioIODeviceCallback
    {
    public:
        explicit CallbackMaxSizeEnforcer (juce::AudioIODeviceCallback& inner)
            : inner (inner)
        {
        }

        void audioDeviceIOCallbackWithContext (const float* const* inputs, int numInputs, float* const* outputs,
                                               int numOutputs, int numSamples,
                                               const juce::AudioIODeviceCallbackContext& context) override;
        void audioDeviceAboutToStart (juce::AudioIODevice* device) override;
        void audioDeviceStopped() override;

        // What audioDeviceAboutToStart takes from a device (tests set them directly).
        void prepare (int maximumBlockSize, int inputChannels, int outputChannels);

    private:
        juce::AudioIODeviceCallback& inner;
        int maximumSize = 0;
        std::vector<const float*> storedInputs;
        std::vector<float*> storedOutputs;
    };

    void createPlugin();
    void deletePlugin();
    void setupAudioDevices (bool enableAudioInput);
    void reloadPluginState();
    void startPlaying();
    void stopPlaying();
    void saveAudioDeviceState();

    // Opens the "Audio/MIDI Settings" dialog and returns at once.
    void showAudioSettingsDialog();

    // The choosers that keep the plug-in state in a file of the user's (the bytes of the state, not
    // base64). `suffix`: a file type to offer ("" offers every file).
    void askUserToSaveState (const juce::String& suffix = {});
    void askUserToLoadState (const juce::String& suffix = {});
    // "*" + suffix when the suffix starts with a dot, "*." + suffix otherwise, "" for no suffix.
    static juce::String statePatternForSuffix (const juce::String& suffix);
    // What a chooser does with the file the user picked (an empty file: cancelled, nothing happens).
    void completeStateSave (const juce::File& chosen);
    void completeStateLoad (const juce::File& chosen);

    juce::File getLastFile() const;
    void setLastFile (const juce::FileChooser& chooser);
    void setLastFile (const juce::File& file);

    juce::AudioProcessor* getProcessor() const noexcept { return processor.get(); }
    bool isInputMuted() const noexcept { return muteInput.load(); }

    // How warnings reach the user (tests answer them): title, message.
    std::function<void (const juce::String&, const juce::String&)> showWarning;

    // The fields the window, the settings dialog and the program use.
    tessivane::SettingsFile* const settings;
    std::unique_ptr<juce::AudioProcessor> processor;

    class DeviceManager : public juce::AudioDeviceManager
    {
    public:
        std::function<void (juce::OwnedArray<juce::AudioIODeviceType>&)> createTypes;

    private:
        void createAudioDeviceTypes (juce::OwnedArray<juce::AudioIODeviceType>& types) override;
    };
    DeviceManager deviceManager;
    juce::AudioProcessorPlayer player;
    bool processorHasPotentialFeedbackLoop = true;
    juce::Value shouldMuteInput;

    // The audio callback behind the size enforcer (the device manager calls the enforcer).
    void audioDeviceIOCallbackWithContext (const float* const* inputs, int numInputs, float* const* outputs,
                                           int numOutputs, int numSamples,
                                           const juce::AudioIODeviceCallbackContext& context) override;
    void audioDeviceAboutToStart (juce::AudioIODevice* device) override;
    void audioDeviceStopped() override;

    class SettingsComponent;

private:
    void valueChanged (juce::Value& value) override;
    void reloadAudioDeviceState (bool enableAudioInput);
    void launchStateChooser (bool saving, const juce::String& suffix);

    const std::function<std::unique_ptr<juce::AudioProcessor>()> createProcessor;
    std::atomic<bool> muteInput{true};
    juce::AudioBuffer<float> emptyBuffer;
    std::shared_ptr<int> lifeToken = std::make_shared<int> (0);
    std::unique_ptr<juce::FileChooser> stateFileChooser;
    CallbackMaxSizeEnforcer maxSizeEnforcer{*this};

    JUCE_DECLARE_NON_COPYABLE (VelmorStandalonePluginHolder)
};
} // namespace velmor
