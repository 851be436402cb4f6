#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace velmor
{
// A text editor's caret that blinks only while its editor has the keyboard focus. The framework's
// caret keeps its blink timer running for as long as the editor exists, so every search field, name
// box and value field of an open window woke the program two or three times a second while nothing
// was typed. It is shown exactly when the framework's caret is shown.
class FocusedCaret final : public juce::CaretComponent
{
public:
    explicit FocusedCaret (juce::Component* keyFocusOwner);

    void setCaretPosition (const juce::Rectangle<int>& characterArea) override;
    bool isBlinking() const { return blink.isTimerRunning(); }

private:
    bool shouldBeShown() const;

    struct Blink final : juce::Timer
    {
        explicit Blink (FocusedCaret& c)
            : caret (c)
        {
        }
        void timerCallback() override;
        FocusedCaret& caret;
    };

    juce::Component* const owner;
    Blink blink{*this};
};
} // namespace velmor
