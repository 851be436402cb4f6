#pragma once

#include <juce_events/juce_events.h>

#include <functional>

namespace tessivane::test
{
// Runs the message loop until the condition holds, for at most `limitMs`; whether it came to hold.
inline bool pumpUntil (const std::function<bool()>& done, int limitMs = 20000)
{
    const auto start = juce::Time::getMillisecondCounter();
    while (!done())
    {
        if (juce::Time::getMillisecondCounter() - start > (juce::uint32)limitMs)
            return false;
        juce::MessageManager::getInstance()->runDispatchLoopUntil (20);
    }
    return true;
}
} // namespace tessivane::test
