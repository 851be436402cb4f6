#pragma once

#include "hosting/LoadableHostedPlugin.h"

#include <algorithm>
#include <atomic>
#include <vector>

namespace tessivane
{
inline bool onMessageThread()
{
    const auto* messages = juce::MessageManager::getInstanceWithoutCreating();
    return messages != nullptr && messages->isThisTheMessageThread();
}

// Leaves an instance's callback lock, entered by a blocking or a successful try-lock, however the
// scope ends.
struct CallbackLockExit
{
    const juce::CriticalSection& callbackLock;
    ~CallbackLockExit() { callbackLock.exit(); }
};

// Message thread, every 250 ms while a VST3 instance runs: captures its state once it reported changes.
class LoadableHostedPlugin::StateRefreshTimer final : public juce::Timer
{
public:
    explicit StateRefreshTimer (std::weak_ptr<LoadableHostedPlugin> plugin)
        : owner (std::move (plugin))
    {
    }
    void timerCallback() override;

private:
    const std::weak_ptr<LoadableHostedPlugin> owner;
};

// Message thread, every 16 ms while a VST2 instance runs: applies the control values the audio thread
// queued (the last one per parameter), so that the plug-in never sees them on the audio thread.
class LoadableHostedPlugin::LegacyCvTimer final : public juce::Timer
{
public:
    LegacyCvTimer (std::weak_ptr<LoadableHostedPlugin> plugin, int parameterCount)
        : owner (std::move (plugin))
        , pendingValues ((size_t)parameterCount, -1.0f)
    {
    }
    void timerCallback() override;

    // Under the instance's callback lock.
    void queue (int index, float value) noexcept
    {
        if (index >= 0 && (size_t)index < pendingValues.size())
        {
            pendingValues[(size_t)index] = value;
            valuesPending.store (true, std::memory_order_release);
        }
    }
    void clearPending() noexcept
    {
        if (valuesPending.exchange (false, std::memory_order_acq_rel))
            std::fill (pendingValues.begin(), pendingValues.end(), -1.0f);
    }

private:
    const std::weak_ptr<LoadableHostedPlugin> owner;
    std::vector<float> pendingValues; // -1: nothing pending
    std::atomic<bool> valuesPending{false};
};
} // namespace tessivane
