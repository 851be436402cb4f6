#include "hosting/ChosenFileProbe.h"

#include "hosting/DiagnosticLog.h"
#include "hosting/Lv2Bundles.h"
#include "hosting/ScanActivity.h"

namespace tessivane
{
juce::Result probeChosenFile (KnownPlugins& list, juce::AudioPluginFormatManager& formats, const juce::String& path,
                              juce::OwnedArray<juce::PluginDescription>& found)
{
    if (ScanActivity::scanRunning())
    {
        AppStorage::appendDiagnosticLog ("Chosen file probe refused: a plug-in scan is running; file=" +
                                         AppStorage::escapeForLog (path));
        return juce::Result::fail ("A plug-in scan is running. Load the file again when it has finished.");
    }
    const auto file = juce::File::createFileWithoutCheckingPath (path);
    for (auto* format : formats.getFormats())
    {
        // An LV2 bundle is probed for the identifiers its data files name.
        if (format->getName() == "LV2" && isLv2Bundle (file))
        {
            for (const auto& identifier : lv2PluginsInBundle (file))
                list.scanAndAddFile (identifier, false, found, *format);
        }
        else if (format->fileMightContainThisPluginType (path))
        {
            list.scanAndAddFile (path, false, found, *format);
        }
    }
    return juce::Result::ok();
}

juce::String pluginFilePatterns (const juce::AudioPluginFormatManager& formats)
{
    juce::StringArray patterns;
    for (const auto* format : formats.getFormats())
    {
        const auto name = format->getName();
        if (name == "VST3")
            patterns.add ("*.vst3");
        else if (name == "LV2")
            patterns.add ("*.lv2");
        else if (name == "VST")
            patterns.addArray ({"*.vst", "*.dll", "*.so"});
        else if (name == "AudioUnit")
            patterns.add ("*.component");
    }
    patterns.removeDuplicates (false);
    return patterns.joinIntoString (";");
}
} // namespace tessivane
