/*
 * Keeps a savable copy of a hosted plug-in's state current and passes parameter values in and out
 * of the running instance. Plug-in callbacks pack each report into a slot and raise changeCounter;
 * a capture stores the encoded state together with the counter and slots read before it.
 * getSavedState captures anew where it may, and otherwise lays the values reported since over the
 * last capture. lock guards the instance and stateMutex the captured data; where both are held,
 * lock is taken first.
 */
#include "hosting/LoadableHostedPlugin.h"

#include "hosting/LoadableHostedPluginParts.h"
#include "hosting/PluginStateText.h"

#include <bit>
#include <cmath>

namespace tessivane
{
namespace
{
float reportedValue (std::uint64_t slot)
{
    return std::bit_cast<float> ((std::uint32_t) (slot & 0xffffffffu));
}
} // namespace

bool LoadableHostedPlugin::hasParameter (const juce::String& parameterId) const
{
    const std::lock_guard<std::mutex> guard (lock);
    if (audioInstance.load (std::memory_order_acquire) == nullptr)
        return false;
    const auto found = parameters.index.find (parameterId);
    // An entry with a negative index counts as absent.
    return found != parameters.index.end() && found->second.index >= 0;
}

std::vector<HostedParameterInfo> LoadableHostedPlugin::parameterList() const
{
    const std::lock_guard<std::mutex> guard (lock);
    if (audioInstance.load (std::memory_order_acquire) == nullptr)
        return {};
    return parameters.parameters;
}

// Takes no lock itself and uses instance unchecked once there are values, so an instance must be
// in place by then.
void LoadableHostedPlugin::applySavedValues (const std::map<juce::String, float>& values)
{
    savedValuesUnplayed.store (false, std::memory_order_release);
    if (values.empty())
        return;
    const auto& pluginParameters = instance->getParameters();
    for (size_t i = 0; i < parameters.parameters.size() && (int)i < pluginParameters.size(); ++i)
    {
        // Values are matched by id, so saved ids the plug-in lacks are ignored. Non-finite values
        // are skipped because clamping cannot repair a NaN.
        const auto saved = values.find (parameters.parameters[i].id);
        if (saved == values.end() || !std::isfinite (saved->second))
            continue;
        const float value = juce::jlimit (0.0f, 1.0f, saved->second);
        auto* parameter = pluginParameters[(int)i];
        parameter->setValue (value);
        // setValue alone does not tell the parameter's listeners.
        parameter->sendValueChangedMessageToListeners (value);
        // While this is set, a capture keeps savedParameterValues instead of dropping them.
        savedValuesUnplayed.store (true, std::memory_order_release);
    }
}

// Zero marks a parameter that has not reported yet.
void LoadableHostedPlugin::createParameterSlots()
{
    slotCount = (int)parameters.parameters.size();
    parameterSlots = std::make_unique<std::atomic<std::uint64_t>[]> ((size_t)slotCount);
    for (int i = 0; i < slotCount; ++i)
        parameterSlots[(size_t)i].store (0, std::memory_order_relaxed);
}

void LoadableHostedPlugin::refreshSavedState (juce::AudioPluginInstance& plugin, bool blocking) const
{
    try
    {
        // Counter and slots are read before the state. If the counter reads 7 and a change during
        // the capture makes it 8, 7 is stored, so the next comparison differs and another capture
        // follows. Read afterwards, that change could pass as captured.
        const auto counter = changeCounter.load (std::memory_order_acquire);
        std::vector<std::uint64_t> slots ((size_t)slotCount);
        for (int i = 0; i < slotCount; ++i)
            slots[(size_t)i] = parameterSlots[(size_t)i].load (std::memory_order_acquire);

        juce::MemoryBlock state;
        if (isVst3())
        {
            // Only ever on the message thread, where the plug-in expects it.
            plugin.getStateInformation (state);
        }
        else
        {
            const auto& callbackLock = plugin.getCallbackLock();
            // A blocking caller waits for the audio callback to finish. The other gives up with
            // the captured count untouched, so a later attempt still sees the change.
            if (blocking)
                callbackLock.enter();
            else if (!callbackLock.tryEnter())
                return;
            const CallbackLockExit exit{callbackLock};
            plugin.getStateInformation (state);
        }
        // An empty state never replaces the last one the plug-in gave.
        if (state.isEmpty())
            return;

        auto text = encodePluginState (state);
        const std::lock_guard<std::mutex> guard (stateMutex);
        bool changed = text != savedStateText;
        savedStateText = std::move (text);
        // Once the saved values are no longer marked unplayed, the captured state replaces them;
        // kept, they would be returned beside a newer state.
        if (!savedValuesUnplayed.load (std::memory_order_acquire) && !savedParameterValues.empty())
        {
            savedParameterValues.clear();
            changed = true;
        }
        if (changed)
            stateChanged.store (true, std::memory_order_release);
        // Stored under the same mutex as the text, so a reader compares reports with the capture
        // they belong to.
        capturedSlots = std::move (slots);
        capturedChangeCount = counter;
        if (staleReadPending)
        {
            stateRefreshedAfterStaleRead.store (true, std::memory_order_release);
            staleReadPending = false;
        }
    }
    catch (...)
    {
        // A capture that fails leaves the previous state.
    }
}

HostedPlugin::SavedState LoadableHostedPlugin::getSavedState() const
{
    std::unique_lock<std::mutex> guard (lock);
    // The shared pointer keeps the instance alive after lock is released; the plug-in is then
    // called without lock held.
    auto running = instance;
    if (running != nullptr && (!isVst3() || onMessageThread()))
    {
        guard.unlock();
        refreshSavedState (*running, true);
        const std::lock_guard<std::mutex> state (stateMutex);
        return {savedStateText, savedParameterValues};
    }

    // A VST3 plug-in is not asked off the message thread: the last capture, plus what it reported since.
    const std::lock_guard<std::mutex> state (stateMutex);
    SavedState result{savedStateText, savedParameterValues};
    if (running == nullptr || changeCounter.load (std::memory_order_acquire) == capturedChangeCount)
        return result;
    // The next capture that succeeds turns this into the flag that
    // takeStateRefreshedAfterStaleRead hands out.
    staleReadPending = true;
    for (int i = 0; i < slotCount && (size_t)i < parameters.parameters.size(); ++i)
    {
        // A word equal to the captured one brings nothing new. A repeated 0.5 still differs, since
        // its count went from 1 to 2.
        const auto word = parameterSlots[(size_t)i].load (std::memory_order_acquire);
        if (word == 0 || ((size_t)i < capturedSlots.size() && capturedSlots[(size_t)i] == word))
            continue;
        const auto& id = parameters.parameters[(size_t)i].id;
        float value = reportedValue (word);
        // Written as a negated range test so that NaN is refused too.
        if (id.isEmpty() || id.length() > maxHostedParameterIdLength || !(value >= 0.0f && value <= 1.0f))
            continue;
        if (value == 0.0f)
            value = 0.0f; // no negative zero
        result.parameterValues[id] = value;
    }
    return result;
}

bool LoadableHostedPlugin::takeStateRefreshedAfterStaleRead()
{
    // Reading clears the flag, so each refresh is announced once.
    return stateRefreshedAfterStaleRead.exchange (false, std::memory_order_acq_rel);
}

// Takes no mutex, so a report never waits for a capture or a save.
void LoadableHostedPlugin::audioProcessorParameterChanged (juce::AudioProcessor*, int parameterIndex, float newValue)
{
    if (parameterIndex >= 0 && parameterIndex < slotCount)
    {
        auto& slot = parameterSlots[(size_t)parameterIndex];
        auto old = slot.load (std::memory_order_relaxed);
        std::uint64_t next = 0;
        do
        {
            // The count makes even a first report of 0.0 a non-zero word. When another thread wins
            // the exchange, old is reloaded and the count is taken from it again.
            const std::uint64_t reports = ((old >> 32) + 1) & 0xffffffffu;
            next = (reports << 32) | std::bit_cast<std::uint32_t> (newValue);
        } while (!slot.compare_exchange_weak (old, next, std::memory_order_acq_rel, std::memory_order_relaxed));
    }
    // Raised after the slot is written, so a reader that sees the new count also finds the value.
    // An index out of range still counts as a change.
    changeCounter.fetch_add (1, std::memory_order_acq_rel);
}

void LoadableHostedPlugin::audioProcessorChanged (juce::AudioProcessor* processor, const ChangeDetails& details)
{
    // A latency change alone does not raise the counter and so causes no capture.
    if (details.latencyChanged && processor != nullptr)
        latency.store (juce::jlimit (0, maxLatencySamples, processor->getLatencySamples()), std::memory_order_release);
    if (details.programChanged || details.nonParameterStateChanged)
        changeCounter.fetch_add (1, std::memory_order_acq_rel);
}

void LoadableHostedPlugin::StateRefreshTimer::timerCallback()
{
    const auto plugin = owner.lock();
    if (plugin == nullptr)
        return;
    {
        // stateMutex is released before lock is taken; holding it would reverse the order
        // getSavedState uses and could deadlock.
        const std::lock_guard<std::mutex> state (plugin->stateMutex);
        if (plugin->changeCounter.load (std::memory_order_acquire) == plugin->capturedChangeCount)
            return;
    }
    std::shared_ptr<juce::AudioPluginInstance> running;
    {
        const std::lock_guard<std::mutex> guard (plugin->lock);
        running = plugin->instance;
    }
    if (running != nullptr)
        plugin->refreshSavedState (*running, false);
}

void LoadableHostedPlugin::LegacyCvTimer::timerCallback()
{
    if (!valuesPending.load (std::memory_order_acquire))
        return;
    const auto plugin = owner.lock();
    if (plugin == nullptr)
        return;

    // Keeps this timer alive should the plug-in let go of it during the callback.
    std::shared_ptr<LegacyCvTimer> keepAlive;
    std::shared_ptr<juce::AudioPluginInstance> running;
    {
        // Busy now: the values stay pending for the next tick.
        std::unique_lock<std::mutex> guard (plugin->lock, std::try_to_lock);
        // A timer that has been replaced must not apply its values to the instance that is there
        // now.
        if (!guard.owns_lock() || plugin->legacyCvTimer.get() != this)
            return;
        keepAlive = plugin->legacyCvTimer;
        running = plugin->instance;
    }
    if (running == nullptr)
        return;

    const auto& callbackLock = running->getCallbackLock();
    if (!callbackLock.tryEnter())
        return;
    // Declared after running, so the callback lock is left before the instance can be released.
    const CallbackLockExit exit{callbackLock};
    // The instance may have been withdrawn from audio before the callback lock was gained.
    if (plugin->audioInstance.load (std::memory_order_acquire) != running.get())
        return;

    // queue() works under the same callback lock, so no value can arrive between this and the
    // final reset.
    valuesPending.store (false, std::memory_order_release);
    const auto& pluginParameters = running->getParameters();
    const int count = juce::jmin (pluginParameters.size(), (int)pendingValues.size());
    for (int i = 0; i < count; ++i)
    {
        const float value = pendingValues[(size_t)i];
        if (value == -1.0f)
            continue;
        try
        {
            if (value != pluginParameters[i]->getValue())
                pluginParameters[i]->setValue (value);
        }
        catch (...)
        {
            // A throwing plug-in is stopped, and the values not yet applied are dropped by the
            // fill below.
            plugin->stopProcessing();
            break;
        }
    }
    // Without the reset, an old value would be applied again with the next queued one, over any
    // change made since.
    std::fill (pendingValues.begin(), pendingValues.end(), -1.0f);
}
} // namespace tessivane
