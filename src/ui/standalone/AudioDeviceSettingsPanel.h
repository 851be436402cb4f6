#pragma once

#include <juce_audio_devices/juce_audio_devices.h>
#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>
#include <memory>

namespace velmor
{
// What the device selector hands its settings panel: the manager and the channel limits.
struct AudioDeviceSetupDetails
{
    juce::AudioDeviceManager* manager = nullptr;
    int minNumInputChannels = 0, maxNumInputChannels = 0;
    int minNumOutputChannels = 0, maxNumOutputChannels = 0;
    bool useStereoPairs = false; // channels listed and toggled two by two
};

// A row of the channel lists and of the MIDI input list: a tick box ending at x = the row height, and
// the name beside it, dimmed when not ticked.
void drawDeviceListRow (juce::ListBox& list, juce::Graphics& g, int width, int height, const juce::String& text,
                        bool ticked);

// What an empty channel or MIDI input list says, in grey in its top half.
void drawNoItemsMessage (juce::ListBox& list, juce::Graphics& g, const juce::String& message);

// The input level the device manager measures, cube-rooted so that quiet input shows, 20 times a
// second while on screen.
class VelmorSimpleDeviceManagerInputLevelMeter : public juce::Component, private juce::Timer
{
public:
    explicit VelmorSimpleDeviceManagerInputLevelMeter (juce::AudioDeviceManager& manager);
    ~VelmorSimpleDeviceManagerInputLevelMeter() override;

    void paint (juce::Graphics& g) override;
    float getLevel() const noexcept { return level; }
    // The meter's drawing of a level (0 for silence).
    static float displayedLevel (float level) noexcept;

private:
    void timerCallback() override;

    juce::AudioDeviceManager& manager;
    juce::AudioDeviceManager::LevelMeter::Ptr inputLevelGetter;
    float level = 0.0f;
};

// The controls of one audio device type: output and input devices, test tone, input level, active
// channels, sample rate, buffer size, the device's own control panel and a reset. Every choice goes to
// the device manager at once; the panel rebuilds its controls whenever the manager broadcasts a change.
// It lays itself out only inside a device selector, whose item height it takes.
class AudioDeviceSettingsPanel : public juce::Component, private juce::ChangeListener
{
public:
    AudioDeviceSettingsPanel (juce::AudioIODeviceType& type, AudioDeviceSetupDetails& setup,
                              bool hideAdvancedOptionsWithButton);
    ~AudioDeviceSettingsPanel() override;

    void resized() override;

    void updateAllControls();
    void updateOutputsComboBox();
    void updateInputsComboBox();
    void updateControlPanelButton();
    void updateResetButton();
    void updateSampleRateComboBox (juce::AudioIODevice* device);
    void updateBufferSizeComboBox (juce::AudioIODevice* device);
    // The box whose choice changed.
    enum class DeviceChoice
    {
        outputDevice,
        inputDevice,
        sampleRate,
        bufferSize
    };
    // Writes the choice of one box to the device manager.
    void applyDeviceConfig (DeviceChoice changed);

    // The text of a buffer-size entry: "512 samples (10.7 ms)" at 48000 Hz (a rate of 0 counts as 48000).
    static juce::String bufferSizeText (int size, double sampleRate);
    // Ticks or unticks bit `index` keeping the count of set bits within lowest..highest: a bit ticked
    // beyond the maximum pushes out the lowest set bit when that lies below it, otherwise the highest.
    static void switchChannel (juce::BigInteger& bits, int index, int lowest, int highest);

    // How a device the manager could not open is reported (the message box; tests answer it).
    std::function<void (const juce::String&)> showDeviceError;

    class ChannelSelectorListBox;

    // The controls, each absent until the device and the limits call for it (the selector and tests
    // read them).
    juce::AudioIODeviceType& type;
    const AudioDeviceSetupDetails setup;
    std::unique_ptr<juce::ComboBox> outputDeviceDropDown, inputDeviceDropDown, sampleRateDropDown, bufferSizeDropDown;
    std::unique_ptr<juce::Label> outputDeviceLabel, inputDeviceLabel, sampleRateLabel, bufferSizeLabel, inputChanLabel,
        outputChanLabel;
    std::unique_ptr<juce::TextButton> testButton;
    std::unique_ptr<VelmorSimpleDeviceManagerInputLevelMeter> inputLevelMeter;
    std::unique_ptr<juce::TextButton> showUIButton, showAdvancedSettingsButton, resetDeviceButton;
    std::unique_ptr<ChannelSelectorListBox> inputChanList, outputChanList;

private:
    void changeListenerCallback (juce::ChangeBroadcaster*) override;
    void fillDeviceBox (juce::ComboBox& box, bool inputs);
    // Makes a box with its label, or empties one that exists and takes its change handler away.
    void prepareChoiceBox (std::unique_ptr<juce::ComboBox>& box, std::unique_ptr<juce::Label>& label,
                           const juce::String& labelText);
    void showCurrentDevice (juce::ComboBox* box, bool inputs);
    void updateChannelList (bool inputs, juce::AudioIODevice& device);
    void showDeviceControlPanel();
};

// The list of one direction's channels with a tick box each; a tick changes the manager's setup
// within the channel limits.
class AudioDeviceSettingsPanel::ChannelSelectorListBox : public juce::ListBox, private juce::ListBoxModel
{
public:
    enum BoxType
    {
        audioInputType = 0,
        audioOutputType = 1
    };

    ChannelSelectorListBox (const AudioDeviceSetupDetails& setup, BoxType type, const juce::String& noItemsText);

    void refresh();
    void paintOverChildren (juce::Graphics& g) override;
    void toggleChannel (int row);
    bool isRowTicked (int row) const;
    const juce::StringArray& getItems() const noexcept { return items; }

    // Channel names taken two by two: "Input 11" and "Input 12" make "Input 11 + 12".
    static juce::StringArray pairNames (const juce::StringArray& names);

    int getNumRows() override { return items.size(); }
    void paintListBoxItem (int row, juce::Graphics& g, int width, int height, bool selected) override;
    void listBoxItemClicked (int row, const juce::MouseEvent& event) override;
    void listBoxItemDoubleClicked (int row, const juce::MouseEvent&) override { toggleChannel (row); }
    void returnKeyPressed (int row) override { toggleChannel (row); }

private:
    const AudioDeviceSetupDetails setup;
    const BoxType type;
    const juce::String noItemsMessage;
    juce::StringArray items;
};
} // namespace velmor
