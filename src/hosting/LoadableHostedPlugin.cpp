/*
 * Carries a hosted plug-in from load request to running instance and back to nothing. A load
 * passes from beginLoad, which checks the environment's known entry, to createInstance and then
 * installInstance, where success, refusal and failure all end. setUpInstance restores state,
 * prepares and attaches the instance under `lock`, publishing the atomic pointers the audio thread
 * reads last. detachInstance undoes this after a failed set-up or the last release, clearing those
 * pointers first.
 */
#include "hosting/LoadableHostedPlugin.h"

#include "hosting/LoadableHostedPluginParts.h"
#include "hosting/MessageThreadOwned.h"
#include "hosting/PluginStateText.h"

#include <stdexcept>

namespace tessivane
{
namespace
{
constexpr int initialBlockSize = HostedPlugin::preparedBlockSize;

// Why a plug-in the scan never probed is not loaded: a plug-in file that is gone is not installed;
// anything else has to be scanned first.
juce::String refusalOf (const juce::PluginDescription& description)
{
    const auto& location = description.fileOrIdentifier;
    // An identifier that is not a path cannot be looked up on disk, so it gets the second text.
    if (juce::File::isAbsolutePath (location) && !juce::File (location).exists())
        return "This plugin is not installed.";
    return "This plugin has not been scanned. Scan for plugins to load it.";
}

void restoreState (juce::AudioPluginInstance& plugin, const juce::String& stateText)
{
    // No stored state leaves the new instance with its own defaults.
    if (stateText.isEmpty())
        return;
    const auto bytes = decodePluginState (stateText);
    // The throw leaves through setUpInstance, so installInstance records the text as the error and
    // drops the instance.
    if (!bytes)
        throw std::runtime_error ("The saved plugin state is invalid.");
    plugin.setStateInformation (bytes->getData(), (int)bytes->getSize());
}
} // namespace

LoadableHostedPlugin::LoadableHostedPlugin (std::shared_ptr<const PluginLoadingEnvironment> loadingEnvironment,
                                            juce::PluginDescription pluginDescription, juce::String stateText,
                                            std::map<juce::String, float> parameterValues)
    : HostedPlugin (std::move (pluginDescription), std::move (stateText), std::move (parameterValues))
    , environment (std::move (loadingEnvironment))
{
}

// The instance is shared and can outlive this object through another holder, so it must not keep a
// pointer to this listener.
LoadableHostedPlugin::~LoadableHostedPlugin()
{
    if (instance != nullptr)
        instance->removeListener (this);
}

// Works only while a shared_ptr owns this object, so not from the constructor or destructor.
// Callbacks and timers get their owning pointer here.
std::shared_ptr<LoadableHostedPlugin> LoadableHostedPlugin::self()
{
    return std::static_pointer_cast<LoadableHostedPlugin> (shared_from_this());
}

std::shared_ptr<HostedPluginHandle> LoadableHostedPlugin::createUnloadedCopy() const
{
    auto saved = getSavedState();
    return std::make_shared<LoadableHostedPlugin> (environment, description, std::move (saved.text),
                                                   std::move (saved.parameterValues));
}

void LoadableHostedPlugin::beginLoad()
{
    double sampleRate = 0.0;
    {
        const std::lock_guard<std::mutex> guard (lock);
        // A repeated call, or one without a request, does nothing.
        if (!loadScheduled || loadStarted)
            return;
        // The last runtime went away since the request: nothing wants the plug-in any more.
        if (audioReleased.load (std::memory_order_acquire) != 0)
        {
            loadScheduled = false;
            loadCondition.notify_all();
            return;
        }
        loadStarted = true;
        sampleRate = targetRate;
        if (formatManager == nullptr)
        {
            formatManager = messageThreadOwned (new juce::AudioPluginFormatManager());
            if (environment != nullptr && environment->addFormats)
                environment->addFormats (*formatManager);
        }
    }

    // Stands in for an instance when there is none to install, so that refusals and exceptions
    // also finish the load and wake its waiters.
    std::unique_ptr<juce::AudioPluginInstance> none;
    try
    {
        // Code runs only for a plug-in the scan has probed; anything else keeps its stored state.
        const auto known =
            environment != nullptr && environment->findKnown ? environment->findKnown (description) : std::nullopt;
        if (!known)
        {
            auto refusal = refusalOf (description);
            installInstance (none, refusal);
            return;
        }
        // The known list's entry is what gets created, not the stored description.
        createInstance (*known, sampleRate);
    }
    catch (const std::exception& failure)
    {
        juce::String text (failure.what());
        installInstance (none, text);
    }
    catch (...)
    {
        juce::String text ("The plugin failed while loading.");
        installInstance (none, text);
    }
}

void LoadableHostedPlugin::createInstance (const juce::PluginDescription& known, double sampleRate)
{
    auto& formats = *formatManager;
    bool needsMessageLoop = false;
    for (auto* format : formats.getFormats())
        if (format->getName() == known.pluginFormatName && format->requiresUnblockedMessageThreadDuringCreation (known))
            needsMessageLoop = true;

    if (needsMessageLoop)
    {
        // Returns before the instance exists. The callback's owning pointer keeps this object
        // alive until then, and the load stays scheduled until installInstance runs.
        formats.createPluginInstanceAsync (
            known, sampleRate, initialBlockSize,
            [plugin = self()] (std::unique_ptr<juce::AudioPluginInstance> created, const juce::String& message)
            {
                if (onMessageThread())
                {
                    auto text = message;
                    plugin->installInstance (created, text);
                    return;
                }
                // std::function needs a copyable callable and a unique_ptr is not one, so a shared
                // holder carries the instance to the message thread.
                auto holder = std::make_shared<std::unique_ptr<juce::AudioPluginInstance>> (std::move (created));
                juce::MessageManager::callAsync (
                    [plugin, holder, message]
                    {
                        auto text = message;
                        plugin->installInstance (*holder, text);
                    });
            });
        return;
    }

    juce::String message;
    auto created = formats.createPluginInstance (known, sampleRate, initialBlockSize, message);
    installInstance (created, message);
}

// Both arguments are taken by reference: `created` is emptied only when the instance is kept, and
// `errorText` is swapped with the stored error.
void LoadableHostedPlugin::installInstance (std::unique_ptr<juce::AudioPluginInstance>& created,
                                            juce::String& errorText)
{
    const std::lock_guard<std::mutex> guard (lock);
    loadScheduled = false;
    loadFinished = true;
    // Notified before set-up, but `lock` is held to the end, so a waiter that needs it resumes
    // only once the instance is attached or the error is stored.
    loadCondition.notify_all();
    // Finished after the last runtime let go: the caller's pointer deletes the instance.
    if (audioReleased.load (std::memory_order_acquire) != 0)
        return;

    std::swap (error, errorText);
    if (created == nullptr)
    {
        if (error.isEmpty())
            error = "The plugin could not be loaded.";
        return;
    }

    try
    {
        instance = messageThreadOwned (created.release());
        setUpInstance();
    }
    catch (const std::exception& failure)
    {
        error = juce::String (failure.what());
        detachInstance();
    }
    catch (...)
    {
        error = "The plugin failed while preparing audio.";
        detachInstance();
    }
}

void LoadableHostedPlugin::setUpInstance()
{
    juce::String stateText;
    std::map<juce::String, float> values;
    {
        // Copied out so that `stateMutex` is not held during the calls into the plug-in below.
        const std::lock_guard<std::mutex> guard (stateMutex);
        stateText = savedStateText;
        values = savedParameterValues;
    }
    // State comes first, so that bus layout, latency and the parameter list are taken from the
    // restored plug-in; the saved values follow and win over the state.
    restoreState (*instance, stateText);
    latency.store (prepareInstance (targetRate), std::memory_order_release);

    parameters = listHostedParameters (*instance);
    applySavedValues (values);

    if (isLegacyVst() && !parameters.parameters.empty())
    {
        legacyCvTimer = messageThreadOwned (new LegacyCvTimer (self(), instance->getParameters().size()));
        legacyCvTimer->startTimer (16);
    }
    if (isVst3())
    {
        // The slots have to exist before the listener is added below, since parameter reports are
        // recorded in them.
        createParameterSlots();
        refreshSavedState (*instance, true);
        stateRefreshTimer = messageThreadOwned (new StateRefreshTimer (self()));
        stateRefreshTimer->startTimer (250);
    }

    instance->addListener (this);
    legacyQueue.store (legacyCvTimer.get(), std::memory_order_release);
    // Stored with release after everything above, so an audio thread that loads the pointer with
    // acquire sees a fully prepared instance.
    audioInstance.store (instance.get(), std::memory_order_release);
    instanceActive.store (true, std::memory_order_release);
}

void LoadableHostedPlugin::detachInstance()
{
    audioInstance.store (nullptr, std::memory_order_release);
    instanceActive.store (false, std::memory_order_release);
    legacyQueue.store (nullptr, std::memory_order_release);
    stateRefreshTimer.reset();
    legacyCvTimer.reset();
    // Set-up may have thrown before the listener was added; removing an absent one does nothing.
    if (instance != nullptr)
        instance->removeListener (this);
    instance.reset();
}

void LoadableHostedPlugin::releaseAudio()
{
    std::unique_lock<std::mutex> guard (lock);
    // A VST3 plug-in's state is captured on the message thread only: the last release goes there.
    if (runtimeUsers == 1 && instance != nullptr && isVst3())
    {
        auto* messages = juce::MessageManager::getInstanceWithoutCreating();
        if (messages != nullptr && !messages->isThisTheMessageThread() &&
            !messages->currentThreadHasLockedMessageManager())
        {
            auto plugin = self();
            // The user count is still untouched here, so the posted call does the whole release.
            // If posting fails, the release goes on below without a capture.
            if (juce::MessageManager::callAsync ([plugin] { plugin->releaseAudio(); }))
                return;
        }
    }

    if (runtimeUsers <= 1 && instance != nullptr && (!isVst3() || onMessageThread()))
    {
        // The extra reference keeps the instance alive while `lock` is open for the capture.
        auto running = instance;
        guard.unlock();
        refreshSavedState (*running, true);
        guard.lock();
    }

    // Read after `lock` is taken again, as the count may have changed meanwhile. From 2 it drops
    // to 1 and the instance stays; from 1 it drops to 0 and the instance goes. A surplus release
    // stays at 0.
    const int usersBefore = runtimeUsers;
    runtimeUsers = juce::jmax (0, runtimeUsers - 1);
    if (usersBefore <= 1)
    {
        audioReleased.store (1, std::memory_order_release);
        detachInstance();
        preparedRate = 0.0;
    }
}

} // namespace tessivane
