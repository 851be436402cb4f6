#pragma once

#include <juce_core/juce_core.h>

namespace tessivane
{
// An LV2 bundle is a folder "<name>.lv2" whose data files describe the plug-ins it holds; the plug-ins
// are known by their identifiers (URIs), never by the folder.
bool isLv2Bundle (const juce::File& folder);

// The identifiers of the plug-ins the bundle's data files describe, in their order there. The files are
// read into a world of their own, so nothing else installed is listed; none when the folder is no
// bundle or describes no plug-in. No plug-in code is loaded.
juce::StringArray lv2PluginsInBundle (const juce::File& bundle);
} // namespace tessivane
