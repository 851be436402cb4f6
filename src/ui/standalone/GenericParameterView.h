#pragma once

#include <juce_audio_processors/juce_audio_processors.h>
#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>
#include <vector>

class TessivaneAudioProcessor;

// The standalone window's list of the processor's parameters, until the editor takes its place: each
// parameter by name with its value in its own words. "Bypass" shows both of its words, "off" and
// "on", lights the one in force and says what each does (on bypasses the patch). The macros are
// sliders that show the value texts the host sees.
class GenericParameterView : public juce::AudioProcessorEditor, private juce::Timer
{
public:
    explicit GenericParameterView (TessivaneAudioProcessor& processor);
    ~GenericParameterView() override;

    static constexpr int rowHeight = 30;
    static constexpr int viewWidth = 560;
    static constexpr int viewHeight = 600;

    // The buttons of "Bypass": its word for off, then its word for on.
    juce::TextButton& bypassButton (bool on) noexcept { return bypassButtons[on ? 1 : 0]; }
    juce::Label& bypassNote() noexcept { return note; }
    // The slider of macro `slot` (0 to 63).
    juce::Slider& macroSlider (int slot);
    juce::Viewport& list() noexcept { return viewport; }

    void paint (juce::Graphics& g) override;
    void resized() override;

    // Shows what changed elsewhere (the host, MIDI learn, the patch): run by the view's timer.
    void refresh();

private:
    struct MacroRow;

    void timerCallback() override { refresh(); }
    void setBypass (bool on);

    TessivaneAudioProcessor& owner;
    juce::Component rows;
    juce::Viewport viewport;
    juce::Label bypassName;
    juce::TextButton bypassButtons[2];
    juce::Label note;
    std::vector<std::unique_ptr<MacroRow>> macros;
};
