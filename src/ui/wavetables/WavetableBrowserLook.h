#pragma once

#include "ui/velmor/PresetBrowserMetadataEditor.h"

#include <juce_gui_basics/juce_gui_basics.h>

namespace tessivane::ui
{
// The wavetable browser's palette: a fixed dark set, with the Wavetable Oscillator's catalogue colour
// as the accent (read on every call, so the browser follows the catalogue).
namespace wavetableBrowserColours
{
inline const juce::Colour fieldBackground{0xff131820};
inline const juce::Colour outline{0xff343f4b};
inline const juce::Colour text{0xffece8df};
inline const juce::Colour secondaryText{0xffa2aab3};
inline const juce::Colour buttonFace{0xff1d232b};
inline const juce::Colour textOnAccent{0xff15191f};
} // namespace wavetableBrowserColours

juce::Colour wavetableBrowserAccent();

// The colour with its alpha multiplied by a factor, rounded and capped at 255.
juce::Colour withScaledAlpha (juce::Colour colour, float factor);

// The embedded regular or bold face at a height; each face is made once and kept.
juce::Font wavetableBrowserFont (bool bold, float height);

// The browser's own look: text buttons and the position slider in the accent.
class WavetableBrowserLookAndFeel : public juce::LookAndFeel_V4
{
public:
    void drawButtonBackground (juce::Graphics& g, juce::Button& button, const juce::Colour& background,
                               bool highlighted, bool down) override;
    juce::Font getTextButtonFont (juce::TextButton& button, int buttonHeight) override;
    void drawLinearSlider (juce::Graphics& g, int x, int y, int width, int height, float sliderPosition,
                           float minimumPosition, float maximumPosition, juce::Slider::SliderStyle style,
                           juce::Slider& slider) override;
};

// The browser's search field: the standard text field with a "Search" hint while it holds nothing.
class SearchEditor : public velmor::PresetBrowserMetadataEditor
{
public:
    void paint (juce::Graphics& g) override;
};
} // namespace tessivane::ui
