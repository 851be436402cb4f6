#include "hosting/ChosenFileProbe.h"

#include "hosting/DiagnosticLog.h"
#include "hosting/ScanActivity.h"

namespace tessivane
{
juce::Result probeChosenFile (KnownPlugins& list, juce::AudioPluginFormatManager& formats,
                              const juce::String& path, juce::OwnedArray<juce::PluginDescription>& found)
{
    if (ScanActivity::scanRunning())
    {
        AppStorage::appendDiagnosticLog ("Chosen file probe refused: a plug-in scan is running; file=" +
                                         AppStorage::escapeForLog (path));
        return juce::Result::fail ("A plug-in scan is running. Load the file again when it has finished.");
    }
    for (auto* format : formats.getFormats())
        if (format->fileMightContainThisPluginType (path))
            list.scanAndAddFile (path, false, found, *format);
    return juce::Result::ok();
}
} // namespace tessivane
