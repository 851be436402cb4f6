#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace velmor
{
// A small light bubble showing one short text centred in it. Its owner positions it, sets its text
// and font (then repaints it) and fades it in; a click fades it out and sends a change message.
// Built hidden and fully transparent.
class VelmorBubble : public juce::Component, public juce::ChangeBroadcaster
{
public:
    VelmorBubble();
    ~VelmorBubble() override = default;

    void mouseDown (const juce::MouseEvent&) override;
    void paint (juce::Graphics&) override;

    // Shows the bubble, fading it in over the given time unless it is already fully shown.
    void fadeIn (int milliseconds);
    // Fades a visible bubble out (the bubble itself is hidden at once) and reports the change.
    void dismiss (int milliseconds);

    juce::Font font;
    juce::String text;
    juce::ComponentAnimator animator;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (VelmorBubble)
};

// Fades a component in to its own bounds over the given time, from alpha 0, unless it is already
// visible at full alpha.
void fadeComponentIn (juce::ComponentAnimator& animator, juce::Component& component, int milliseconds);
// Fades a component out through a proxy image (when it is showing) and hides it.
void fadeComponentOut (juce::ComponentAnimator& animator, juce::Component& component, int milliseconds);
} // namespace velmor
