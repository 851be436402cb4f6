#pragma once

#include <gtest/gtest.h>
#include <juce_events/juce_events.h>

#include <functional>

namespace tessivane::test
{
// Runs the message loop until the condition holds, for at most `limitMs`: success once it holds, else
// a failure that says how long it was waited for (an assertion on the call shows the condition waited
// for).
inline ::testing::AssertionResult pumpUntil (const std::function<bool()>& done, int limitMs = 20000)
{
    const auto start = juce::Time::getMillisecondCounter();
    while (!done())
    {
        if (juce::Time::getMillisecondCounter() - start > (juce::uint32)limitMs)
            return ::testing::AssertionFailure() << "gave up after waiting " << limitMs << " ms";
        juce::MessageManager::getInstance()->runDispatchLoopUntil (20);
    }
    return ::testing::AssertionSuccess();
}
} // namespace tessivane::test
