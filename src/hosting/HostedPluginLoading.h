#pragma once

#include "hosting/KnownPlugins.h"
#include "hosting/LoadableHostedPlugin.h"

#include <memory>
#include <optional>

namespace tessivane
{
// The entry of a known plug-in list for a stored description: the same format, file or identifier
// and unique id. Nothing when the list has no such entry.
[[nodiscard]] std::optional<juce::PluginDescription> findKnownPlugin (const KnownPlugins& known,
                                                                      const juce::PluginDescription& description);

// The formats plug-ins are scanned and loaded through: LV2 (also looking in the additional scan
// folders) and VST3.
void addHostingFormats (juce::AudioPluginFormatManager& formats, const juce::FileSearchPath& additionalFolders);

// Loading as the installed program does it: the VST3 and LV2 formats (LV2 also looking in the
// additional scan folders) and the known plug-in list the scans saved in the plug-in host folder,
// read again for every load so a plug-in scanned since is found.
std::shared_ptr<const PluginLoadingEnvironment> installedPluginEnvironment();

// Every hosted plug-in made from then on (patches read, modules pasted, plug-ins chosen) loads through
// `environment`. The programs install the installed environment at start-up.
void installHostedPluginLoading (std::shared_ptr<const PluginLoadingEnvironment> environment);
} // namespace tessivane
