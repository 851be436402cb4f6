#include "scanworker/FolderDiscovery.h"

#include "hosting/DiagnosticLog.h"
#include "hosting/PluginScanProtocol.h"
#include "hosting/ScanFolders.h"
#include "scanworker/RawNameWalk.h"

#include <string>
#include <unordered_set>
#include <vector>

namespace PluginScan
{
namespace DiscoveryErrors
{
const char* const formatUnavailable = "The requested plug-in format is unavailable.";
const char* const tooManyCandidates = "Too many plug-in candidates. Narrow the additional scan folders.";
const char* const couldNotComplete = "Folder discovery could not complete.";
const char* const listTooLarge = "The candidate list is too large. Narrow the additional scan folders.";
} // namespace DiscoveryErrors

namespace
{
// At most this many refused names are logged one by one; the rest are counted.
constexpr int refusedNamesLogged = 100;

// A file name that is not UTF-8 can reach the framework's search as another name, which may be a
// file listed already.
juce::StringArray withoutRepeats (const juce::StringArray& candidates)
{
    std::unordered_set<std::string> seen;
    juce::StringArray kept;
    kept.ensureStorageAllocated (candidates.size());
    for (const auto& candidate : candidates)
        if (seen.insert (candidate.toStdString()).second)
            kept.add (candidate);
    return kept;
}

void logNamesThatAreNotText (const std::vector<std::string>& paths)
{
    for (std::size_t i = 0; i < paths.size() && i < (std::size_t) refusedNamesLogged; ++i)
        AppStorage::appendDiagnosticLog ("Folder discovery refused a name that is not valid UTF-8; path="
                                         + AppStorage::escapeForLog (paths[i].data(), paths[i].size()));
    if (paths.size() > (std::size_t) refusedNamesLogged)
        AppStorage::appendDiagnosticLog ("Folder discovery refused "
                                         + juce::String ((juce::int64) (paths.size() - (std::size_t) refusedNamesLogged))
                                         + " more names that are not valid UTF-8");
}
} // namespace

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
            const auto candidates = withoutRepeats (format->searchPathsForPlugins (path, true, true));
            if (format->getName() == "VST3")
                logNamesThatAreNotText (findVst3NamesThatAreNotText (path));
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
