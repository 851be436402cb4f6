#pragma once

#include "ui/editor/KelvaneMidiKeyboard.h"

#include <functional>

namespace tessivane
{
struct PreviewState;

// One wheel of the performance bar: 0 at the bottom, 1 at the top. The pitch wheel springs back to
// the centre when released; the modulation wheel stays where it is left.
class KelvaneWheelControl : public juce::Component
{
public:
    KelvaneWheelControl (const juce::String& labelText, bool springsBack);

    void mouseDown (const juce::MouseEvent&) override;
    void mouseDrag (const juce::MouseEvent&) override;
    void mouseUp (const juce::MouseEvent&) override;
    void paint (juce::Graphics&) override;

    // The track: 24 px wide under a 16 px label strip.
    juce::Rectangle<int> trackBounds() const;
    // The thumb's centre for a value.
    float thumbCentre (float forValue) const;

    std::function<void (float)> onValueChange;
    const juce::String label;
    float value = 0.5f;
    const bool returnsToCentre;
    bool dragging = false;
    float grabOffset = 0.0f;

private:
    void followPointer (float y);

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (KelvaneWheelControl)
};

// The strip along the bottom of the editor: pitch wheel, modulation wheel and the on-screen keyboard.
// Wheel moves go out as MIDI-style values (pitch 0..16383 with the centre at 8192, modulation 0..127);
// the wheels follow the positions the processor publishes, without sending them back.
class PerformanceBar : public juce::Component
{
public:
    PerformanceBar (juce::MidiKeyboardState& keyboardState, PreviewState& preview);

    void paint (juce::Graphics&) override;
    void resized() override;
    // Brings each wheel the user is not dragging to the published position.
    void syncWheels();

    std::function<void (int wheel, int value)> onWheelMoved;
    std::function<void (int note)> onKeyboardNote;
    PreviewState& previewState;
    KelvaneMidiKeyboard keyboard;
    KelvaneWheelControl pitchWheel{"PITCH", true};
    KelvaneWheelControl modWheel{"MOD", false};

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (PerformanceBar)
};
} // namespace tessivane
