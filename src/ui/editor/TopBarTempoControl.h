#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>

namespace tessivane::ui
{
// The standalone application's tempo field in the top bar: a typed tempo between two step buttons.
// Every change goes through `commitTempo`, which clamps and stores the tempo and returns what it
// stored; the field then shows that value.
class TopBarTempoControl : public juce::Component
{
public:
    class StepButton : public juce::Button
    {
    public:
        StepButton (const juce::String& name, int stepDirection);
        void paintButton (juce::Graphics&, bool highlighted, bool down) override;

        const int direction; // 0 decrease, 1 increase
    };

    TopBarTempoControl (double initialTempo, std::function<double (double)> commit);
    ~TopBarTempoControl() override;

    // Commits what the field holds, unless it is the shown tempo already. Text that reads as 0 or
    // holds two points is refused and the last tempo comes back.
    void commitTypedTempo();
    // Commits the field, then moves the tempo by `delta` BPM.
    void stepTempo (double delta);
    // The window's update from outside (a tempo stored elsewhere).
    void showTempo (double bpm);
    double getTempo() const noexcept { return tempo; }

    // Registered with the whole window: a press anywhere outside the control ends a typed entry.
    void mouseDown (const juce::MouseEvent&) override;
    void lookAndFeelChanged() override;
    void paint (juce::Graphics&) override;
    void resized() override;

    StepButton decreaseButton{"Decrease tempo", 0};
    StepButton increaseButton{"Increase tempo", 1};
    juce::TextEditor field;
    juce::Rectangle<int> labelArea;

private:
    // Return and Escape end an entry: the field lets the keys go back to the window.
    void endTyping();

    double tempo = 120.0;
    std::function<double (double)> commitTempo;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (TopBarTempoControl)
};
} // namespace tessivane::ui
