#include "hosting/HostedPluginLoading.h"

#include "hosting/BrowserState.h"
#include "hosting/KnownPluginListFile.h"
#include "patchfile/HostedPluginFactory.h"

namespace tessivane
{
std::optional<juce::PluginDescription> findKnownPlugin (const KnownPlugins& known,
                                                        const juce::PluginDescription& description)
{
    return known.findType (description.pluginFormatName, description.fileOrIdentifier, description.uniqueId);
}

void addHostingFormats (juce::AudioPluginFormatManager& formats, const juce::FileSearchPath& additionalFolders)
{
    auto lv2 = std::make_unique<juce::LV2PluginFormat>();
    // The LV2 format finds plug-ins only in its default folders and those it was asked to search.
    if (additionalFolders.getNumPaths() > 0)
        lv2->searchPathsForPlugins (additionalFolders, true, true);
    formats.addFormat (lv2.release());
    formats.addFormat (new juce::VST3PluginFormat());
}

std::shared_ptr<const PluginLoadingEnvironment> installedPluginEnvironment()
{
    auto environment = std::make_shared<PluginLoadingEnvironment>();
    environment->addFormats = [] (juce::AudioPluginFormatManager& formats)
    {
        BrowserState stored (true);
        loadKnownPluginFiles (stored);
        addHostingFormats (formats, stored.additionalFolders);
    };
    environment->findKnown = [] (const juce::PluginDescription& description)
    {
        BrowserState stored (true);
        loadKnownPluginFiles (stored);
        return findKnownPlugin (stored.knownList, description);
    };
    return environment;
}

void installHostedPluginLoading (std::shared_ptr<const PluginLoadingEnvironment> environment)
{
    if (environment == nullptr)
    {
        setHostedPluginMaker ({});
        return;
    }
    setHostedPluginMaker (
        [environment] (juce::PluginDescription description, juce::String stateText,
                       std::map<juce::String, float> parameterValues) -> std::shared_ptr<HostedPlugin>
        {
            return std::make_shared<LoadableHostedPlugin> (environment, std::move (description), std::move (stateText),
                                                           std::move (parameterValues));
        });
}
} // namespace tessivane
