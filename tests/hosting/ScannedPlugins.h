#pragma once

// Real plug-ins scanned in the test process and saved where the installed programs read their known
// plug-in list, so that Host modules of patches they open load them. For test programs that link the
// plug-in host.

#include "hosting/BrowserState.h"
#include "hosting/KnownPluginListFile.h"
#include "support/TestEnvironment.h"

#include <juce_audio_processors/juce_audio_processors.h>

namespace tessivane::test
{
// The system LV2 amplifier (Debian's swh-lv2): one gain parameter from -70 to +70 dB, mono in and out.
inline const juce::String systemAmplifierUri = "http://plugin.org.uk/swh-plugins/amp";

// The amplifier's gain parameter, normalised, for a gain in decibels.
inline float amplifierGainValue (float decibels)
{
    return (decibels + 70.0f) / 140.0f;
}

// A private application-data folder for the life of the object, whose "plugins.xml" lists every
// plug-in `add` scanned and whose "paths.txt" names the extra LV2 folders.
class ScannedPlugins
{
public:
    explicit ScannedPlugins (juce::FileSearchPath extraLv2Folders = {})
    {
        state.additionalFolders = std::move (extraLv2Folders);
        saveAdditionalFolders (state);
    }

    // Scans a plug-in (a VST3 bundle folder or an LV2 URI) and saves the list; returns its
    // description, or one with an empty identifier when the format does not find it.
    juce::PluginDescription add (const juce::String& formatName, const juce::String& fileOrIdentifier)
    {
        juce::AudioPluginFormatManager formats;
        auto lv2 = std::make_unique<juce::LV2PluginFormat>();
        if (state.additionalFolders.getNumPaths() > 0)
            lv2->searchPathsForPlugins (state.additionalFolders, true, false);
        formats.addFormat (lv2.release());
        formats.addFormat (new juce::VST3PluginFormat());

        juce::OwnedArray<juce::PluginDescription> found;
        for (auto* format : formats.getFormats())
            if (format->getName() == formatName)
                state.knownList.scanAndAddFile (fileOrIdentifier, true, found, *format);
        saveKnownPluginList (state);
        return found.isEmpty() ? juce::PluginDescription() : *found[0];
    }

    const ScopedConfigFolder config{"scanned-plugins"};

private:
    BrowserState state{true};
};
} // namespace tessivane::test
