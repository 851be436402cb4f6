/*
 * Builds a node's sample settings from its module and decides whether a runtime made with earlier
 * settings may stay.
 */
#include "modules/samples/SampleSettings.h"

namespace tessivane
{
namespace
{
std::shared_ptr<SampleSettings> sampleSettingsOf (const Module& module)
{
    auto settings = std::make_shared<SampleSettings>();
    settings->data = module.sampleData;
    settings->filteredPlayback = module.filteredPlayback;
    // No path and no data is not missing: the module simply has no sample.
    settings->missing = module.sampleData == nullptr && module.samplePath.isNotEmpty();
    return settings;
}
} // namespace

// Samples are compared by pointer, so the same audio loaded anew counts as different. A changed
// filteredPlayback keeps the runtime, because the player reads it from the settings at each call.
bool SampleSettings::keepsRuntimeMadeWith (const KindSettings* previous) const noexcept
{
    const auto* before = dynamic_cast<const SampleSettings*> (previous);
    return before != nullptr && before->data == data && before->missing == missing;
}

void configureSamplePlayer (ModuleNode& node, const SettingsContext& context)
{
    node.settings = sampleSettingsOf (context.module);
}

void configureGranularSample (ModuleNode& node, const SettingsContext& context)
{
    auto settings = sampleSettingsOf (context.module);
    // Grains cannot be cut from a sample without audio.
    if (const auto* data = settings->data.get())
        settings->missing = data->audio.getNumChannels() == 0 || data->audio.getNumSamples() == 0;
    node.settings = std::move (settings);
}
} // namespace tessivane
