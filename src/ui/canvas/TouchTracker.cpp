#include "ui/canvas/TouchTracker.h"

namespace tessivane
{
void TouchTracker::fingerMoved (int finger, juce::Point<float> position)
{
    if (const auto found = fingers.find (finger); found != fingers.end())
        found->second = position;
}

std::optional<juce::Point<float>> TouchTracker::fingerAt (int finger) const
{
    if (const auto found = fingers.find (finger); found != fingers.end())
        return found->second;
    return std::nullopt;
}

std::pair<std::pair<int, juce::Point<float>>, std::pair<int, juce::Point<float>>> TouchTracker::firstTwoFingers() const
{
    jassert (fingers.size() >= 2);
    const auto first = fingers.begin();
    const auto second = std::next (first);
    return {*first, *second};
}

void TouchTracker::applySelection()
{
    if (pendingSelection)
        std::exchange (pendingSelection, nullptr)();
}

void TouchTracker::clear()
{
    fingers.clear();
    owner = -1;
    deferred.reset();
    moduleHeld.reset();
    pendingSelection = nullptr;
}
} // namespace tessivane
