#pragma once

#include <juce_audio_basics/juce_audio_basics.h>
#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>

namespace tessivane
{
// The playable piano keyboard of the performance bar. Clicking or dragging over the keys plays notes
// on channel 1 into the keyboard state; every note the state holds is shown lit, whoever pressed it.
// The arrow buttons at both ends shift the range by an octave. Takes no keyboard focus.
class KelvaneMidiKeyboard : public juce::Component, public juce::AsyncUpdater, public juce::MidiKeyboardState::Listener
{
public:
    explicit KelvaneMidiKeyboard (juce::MidiKeyboardState& stateToPlay);
    ~KelvaneMidiKeyboard() override;

    void mouseExit (const juce::MouseEvent&) override;
    void mouseDown (const juce::MouseEvent&) override;
    void mouseDrag (const juce::MouseEvent&) override;
    void mouseUp (const juce::MouseEvent&) override;
    void paint (juce::Graphics&) override;
    void resized() override;
    void handleAsyncUpdate() override;
    void handleNoteOn (juce::MidiKeyboardState*, int channel, int note, float velocity) override;
    void handleNoteOff (juce::MidiKeyboardState*, int channel, int note, float velocity) override;

    // Sets the requested and the shown lowest note (clamped so the keys never pass note 127).
    void setLowestNote (int note);
    // Plays the key under the point (releasing the one held before), or releases it over no key.
    void pressKeyboardNote (juce::Point<float> position);

    static bool isBlackNote (int note) noexcept;
    // The name drawn on a C, as notes are named everywhere: middle C (60) is C4, note 0 is C-1.
    static juce::String noteName (int note);
    // The key under the point, -1 for none: black keys before white ones.
    int noteAt (juce::Point<float> position) const;
    juce::Rectangle<float> whiteKeyBounds (int note) const;
    // The part of a black key that takes presses (its drawing is 1.4 px taller).
    juce::Rectangle<float> blackKeyBounds (int note) const;
    juce::Rectangle<float> octaveButtonBounds (bool right) const;
    int highestShownNote() const noexcept;
    int highestLowestNote() const noexcept { return 128 - visibleKeyCount; }

    std::function<void (int)> onNotePressed;
    juce::MidiKeyboardState& state;
    int visibleKeyCount = 48;
    int requestedLowestNote = 36;
    int lowestNote = 36;
    int mouseNote = -1;

private:
    float keysWidth() const noexcept;
    float keysHeight() const noexcept;
    void releaseMouseNote();
    void drawOctaveButton (juce::Graphics&, bool pointsRight, bool enabled, juce::Rectangle<float> area) const;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (KelvaneMidiKeyboard)
};
} // namespace tessivane
