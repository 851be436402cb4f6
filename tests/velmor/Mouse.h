#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace tessivane::test
{
// A mouse event at the centre of a component, for driving its handlers directly.
inline juce::MouseEvent mouseEventAt (juce::Component& component, juce::ModifierKeys mods = {})
{
    const auto centre = component.getLocalBounds().getCentre().toFloat();
    const auto now = juce::Time::getCurrentTime();
    return juce::MouseEvent (juce::Desktop::getInstance().getMainMouseSource(), centre, mods, 1.0f, 0.0f, 0.0f, 0.0f,
                             0.0f, &component, &component, now, centre, now, 1, false);
}

// Sets the modifier keys the framework reports as held for the lifetime of the object.
struct HeldModifiers
{
    explicit HeldModifiers (juce::ModifierKeys mods) { juce::ModifierKeys::currentModifiers = mods; }
    ~HeldModifiers() { juce::ModifierKeys::currentModifiers = {}; }
};
} // namespace tessivane::test
