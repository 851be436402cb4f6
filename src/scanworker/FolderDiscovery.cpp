#include "scanworker/FolderDiscovery.h"

#include "hosting/DiagnosticLog.h"
#include "hosting/PluginScanProtocol.h"
#include "hosting/ScanFolders.h"

namespace PluginScan
{
namespace DiscoveryErrors
{
const char* const formatUnavailable = "The requested plug-in format is unavailable.";
const char* const tooManyCandidates = "Too many plug-in candidates. Narrow the additional scan folders.";
const char* const couldNotComplete = "Folder discovery could not complete.";
const char* const listTooLarge = "The candidate list is too large. Narrow the additional scan folders.";
} // namespace DiscoveryErrors

juce::String discoverCandidates (const juce::OwnedArray<juce::AudioPluginFormat>& formats,
                                 const juce::String& formatName, const juce::String& additionalFolders)
{
    juce::XmlElement reply ("DISCOVERY");
    int candidateCount = 0;
    try
    {
        juce::AudioPluginFormat* format = nullptr;
        for (auto* registered : formats)
            if (registered->getName() == formatName)
                format = registered;

        if (format == nullptr)
        {
            reply.setAttribute ("error", DiscoveryErrors::formatUnavailable);
        }
        else
        {
            const auto path = combinedSearchPath (*format, additionalFolders);
            AppStorage::appendDiagnosticLog ("Folder discovery started: format=" + AppStorage::escapeForLog (formatName)
                                             + ", paths=" + AppStorage::escapeForLog (path.toString()));
            const auto candidates = format->searchPathsForPlugins (path, true, true);
            candidateCount = candidates.size();
            if (candidateCount > maxDiscoveryCandidates)
                reply.setAttribute ("error", DiscoveryErrors::tooManyCandidates);
            else
                for (const auto& candidate : candidates)
                    reply.createNewChildElement ("CANDIDATE")->setAttribute ("id", candidate);
        }
    }
    catch (...)
    {
        reply.deleteAllChildElements();
        reply.setAttribute ("error", DiscoveryErrors::couldNotComplete);
    }

    auto text = reply.toString();
    if (text.getNumBytesAsUTF8() > maxReplyBytes)
    {
        reply.deleteAllChildElements();
        reply.setAttribute ("error", DiscoveryErrors::listTooLarge);
        text = reply.toString();
    }

    AppStorage::appendDiagnosticLog ("Folder discovery completed: format=" + AppStorage::escapeForLog (formatName)
                                     + ", candidates=" + juce::String (candidateCount)
                                     + ", error=" + reply.getStringAttribute ("error"));
    return text;
}
} // namespace PluginScan
