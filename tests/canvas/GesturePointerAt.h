#pragma once

// A pointer for the canvas's gesture tests: at `position`, pressed at `press`, having travelled the
// whole pixels between them.
#include "ui/canvas/GestureRouter.h"

namespace tessivane::test
{
inline GesturePointer pointerAt (juce::Point<float> position, juce::Point<float> press = {100.0f, 100.0f})
{
    GesturePointer pointer;
    pointer.position = position;
    pointer.pressPosition = press;
    pointer.travelled = juce::roundToInt (position.getDistanceFrom (press));
    return pointer;
}
} // namespace tessivane::test
