#pragma once

#include "ui/velmor/KelvaneButton.h"
#include "ui/velmor/PresetBrowserCloseButton.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <array>
#include <functional>
#include <optional>

class TessivaneAudioProcessor;

namespace tessivane::ui
{
// The on/off switch beside the MPE response panel's title.
class MpeEnableSwitch : public juce::Button
{
public:
    MpeEnableSwitch()
        : juce::Button ("MPE enabled")
    {
    }

protected:
    void paintButton (juce::Graphics&, bool highlighted, bool down) override;
};

// How MPE expression reaches the notes, for every instance of the process: one card over the whole
// window with the instance's MPE switch and, for each of the five dimensions, a sensitivity of 0 to
// 200 % (strike and lift may also come from a MIDI controller). Every change is stored in the shared
// response word at once and saved for new instances. A timer brings the controls up to date with
// changes made elsewhere (another instance, the menu, a restored state) without fighting a gesture.
class MpeResponsePanel : public juce::Component, private juce::Timer
{
public:
    MpeResponsePanel (TessivaneAudioProcessor& processor, std::function<void()> closeAction);
    ~MpeResponsePanel() override;

    // Copies the current settings into the controls.
    void refresh();

    void mouseDown (const juce::MouseEvent&) override;
    void paint (juce::Graphics&) override;
    bool keyPressed (const juce::KeyPress&) override;
    void resized() override;

    static constexpr int dimensionCount = 5;
    static constexpr int refreshIntervalMs = 66;

    // The text box of a sensitivity slider: its look while shown and while typed into.
    class SliderLookAndFeel : public juce::LookAndFeel_V4
    {
    public:
        explicit SliderLookAndFeel (MpeResponsePanel& owner)
            : panel (&owner)
        {
        }
        void fillTextEditorBackground (juce::Graphics&, int width, int height, juce::TextEditor&) override;
        void drawTextEditorOutline (juce::Graphics&, int, int, juce::TextEditor&) override {}
        void drawLabel (juce::Graphics&, juce::Label&) override;
        juce::Font getLabelFont (juce::Label&) override;

    private:
        MpeResponsePanel* panel;
    };

    TessivaneAudioProcessor& processor;
    SliderLookAndFeel sliderLookAndFeel{*this};
    MpeEnableSwitch enableSwitch;
    std::array<juce::Slider, dimensionCount> sensitivitySliders;
    juce::ComboBox strikeInput, liftInput;
    KelvaneButton resetButton{"RESET"};
    velmor::PresetBrowserCloseButton closeButton;
    juce::Font titleFont{16.0f, juce::Font::bold};
    juce::Rectangle<int> cardBounds, titleBounds;
    const std::array<juce::String, dimensionCount> dimensionTitles{
        "Strike (Velocity)", "Glide (X-Axis)", "Slide (Y-Axis)", "Press (Z-Axis)", "Lift (Release Velocity)"};
    const std::array<juce::String, dimensionCount> sourceTexts{"Note-on velocity", "Pitch Bend", "CC74",
                                                               "Channel / Poly Pressure", "Note-off velocity"};

private:
    void timerCallback() override;
    void sensitivityChanged (int dimension);
    void inputChanged (bool strike);
    void resetSensitivities();
    void setUpInput (juce::ComboBox& box, const juce::String& name, const juce::String& firstItem);

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (MpeResponsePanel)
};

// A typed sensitivity: a number, optionally followed by "%". Nothing for any other text.
[[nodiscard]] std::optional<double> parseSensitivityText (const juce::String& text);
} // namespace tessivane::ui
