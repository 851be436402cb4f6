#include "patchfile/HostedPluginFactory.h"

#include <mutex>
#include <stdexcept>

namespace tessivane
{
namespace
{
// The framework's own text for a description that no registered format can load.
const juce::String noFormatMessage{"No compatible plug-in format exists for this plug-in"};
const juce::String notLoadedMessage{"The plugin could not be loaded."};

// A stored plug-in waiting for the loader: it keeps its description and state, and a load attempt
// ends with the reason it could not run. Loading real instances belongs to the plug-in host, which
// only ever loads plug-ins its scan has probed.
class StoredHostedPlugin final : public HostedPlugin
{
public:
    using HostedPlugin::HostedPlugin;

    std::shared_ptr<HostedPluginHandle> createUnloadedCopy() const override
    {
        auto saved = getSavedState();
        return makeHostedPlugin (description, std::move (saved.text), std::move (saved.parameterValues));
    }

    void releaseAudio() override {}

protected:
    bool hasLoadedInstance() const override { return false; }

    int prepareLoadedInstance (double) override { throw std::runtime_error (notLoadedMessage.toStdString()); }

    void processInstance (juce::AudioBuffer<float>&, juce::MidiBuffer&, juce::AudioPlayHead*) override {}

    void beginLoad() override
    {
        const std::lock_guard<std::mutex> guard (lock);
        if (!loadScheduled)
            return;
        loadScheduled = false;
        loadCondition.notify_all();
        loadStarted = true;
        loadFinished = true;
        error = isHostableFormat (description.pluginFormatName) ? notLoadedMessage : noFormatMessage;
    }
};
std::mutex makerLock;
HostedPluginMaker& installedMaker()
{
    static HostedPluginMaker maker;
    return maker;
}
} // namespace

void setHostedPluginMaker (HostedPluginMaker maker)
{
    const std::lock_guard<std::mutex> guard (makerLock);
    installedMaker() = std::move (maker);
}

std::shared_ptr<HostedPlugin> makeHostedPlugin (juce::PluginDescription description, juce::String stateText,
                                                std::map<juce::String, float> parameterValues)
{
    HostedPluginMaker maker;
    {
        const std::lock_guard<std::mutex> guard (makerLock);
        maker = installedMaker();
    }
    if (maker)
        if (auto plugin = maker (description, stateText, parameterValues))
            return plugin;
    return std::make_shared<StoredHostedPlugin> (std::move (description), std::move (stateText),
                                                 std::move (parameterValues));
}

bool isHostableFormat (const juce::String& formatName)
{
    return formatName == "VST3" || formatName == "LV2";
}
} // namespace tessivane
