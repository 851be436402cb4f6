#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <optional>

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

// A mouse event at a position of a component (pressed at downPosition, default: the same point),
// from the given input source (default: the main mouse).
inline juce::MouseEvent mouseEventAt (juce::Component& component, juce::Point<float> position,
                                      juce::ModifierKeys mods = {}, std::optional<juce::Point<float>> downPosition = {},
                                      std::optional<juce::MouseInputSource> source = {})
{
    const auto now = juce::Time::getCurrentTime();
    return juce::MouseEvent (source ? *source : juce::Desktop::getInstance().getMainMouseSource(), position, mods, 1.0f,
                             0.0f, 0.0f, 0.0f, 0.0f, &component, &component, now, downPosition.value_or (position), now,
                             1, false);
}

// A mouse event at a position with a chosen event time (milliseconds), pressed at downPosition, for
// gestures that measure time between events.
inline juce::MouseEvent mouseEventAtTime (juce::Component& component, juce::Point<float> position, juce::int64 timeMs,
                                          juce::ModifierKeys mods = {},
                                          std::optional<juce::Point<float>> downPosition = {})
{
    const juce::Time time (timeMs);
    return juce::MouseEvent (juce::Desktop::getInstance().getMainMouseSource(), position, mods, 1.0f, 0.0f, 0.0f, 0.0f,
                             0.0f, &component, &component, time, downPosition.value_or (position), time, 1, false);
}

// Runs the message loop for a while, so posted calls and change messages arrive.
inline void pumpMessages (int milliseconds = 20)
{
    juce::MessageManager::getInstance()->runDispatchLoopUntil (milliseconds);
}

// Sets the modifier keys the framework reports as held for the lifetime of the object.
struct HeldModifiers
{
    explicit HeldModifiers (juce::ModifierKeys mods) { juce::ModifierKeys::currentModifiers = mods; }
    ~HeldModifiers() { juce::ModifierKeys::currentModifiers = {}; }
};
} // namespace tessivane::test
