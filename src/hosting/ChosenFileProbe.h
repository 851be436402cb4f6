#pragma once

#include "hosting/KnownPlugins.h"

#include <juce_audio_processors/juce_audio_processors.h>

namespace tessivane
{
// Probes one plug-in file that the user picked ("Load Plugin File...") with every format that says
// the file may hold its kind of plug-in, through the list's custom scanner; found types are added to
// the list and collected in `found`, a failed probe puts the file on the failed list. An LV2 bundle
// folder is probed as the plug-ins its data files name (each failing on its own). Runs on its own
// thread and blocks it. While a scan runs in this process the probe is refused: its probes would
// otherwise wait behind the scan's, and nothing is probed.
juce::Result probeChosenFile (KnownPlugins& list, juce::AudioPluginFormatManager& formats, const juce::String& path,
                              juce::OwnedArray<juce::PluginDescription>& found);

// The patterns of the files and bundles "Load Plugin File..." offers: those of the formats given, in
// their order ("*.lv2;*.vst3" for the formats this program hosts), joined by ";".
juce::String pluginFilePatterns (const juce::AudioPluginFormatManager& formats);
} // namespace tessivane
