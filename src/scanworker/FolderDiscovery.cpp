#include "scanworker/FolderDiscovery.h"

#include "base/Utf8Text.h"
#include "base/XmlChildList.h"
#include "hosting/DiagnosticLog.h"
#include "hosting/PluginScanProtocol.h"
#include "hosting/ScanFolders.h"
#include "patchfile/Lv2Text.h"

#include <cstring>
#include <string_view>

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
// A plug-in's name as the scan shows it is cut to this many characters.
constexpr int maxShownNameLength = 128;

// The framework's folder search keeps a file name's bytes in its string, but the string's characters
// (and so the reply's text) read them as other characters: a name that is not UTF-8 would be probed as
// another name, perhaps another file. Such candidates are left out, their bytes logged.
juce::StringArray textCandidates (const juce::StringArray& found)
{
    juce::StringArray kept;
    kept.ensureStorageAllocated (found.size());
    int refused = 0;
    for (const auto& candidate : found)
    {
        const std::string_view bytes (candidate.toRawUTF8(), std::strlen (candidate.toRawUTF8()));
        if (tessivane::isCleanUtf8 (bytes))
        {
            kept.add (candidate);
            continue;
        }
        if (++refused <= refusedNamesLogged)
            AppStorage::appendDiagnosticLog ("Folder discovery refused a name that is not valid UTF-8; path=" +
                                             AppStorage::escapeForLog (bytes.data(), bytes.size()));
    }
    if (refused > refusedNamesLogged)
        AppStorage::appendDiagnosticLog ("Folder discovery refused " + juce::String (refused - refusedNamesLogged) +
                                         " more names that are not valid UTF-8");
    return kept;
}
// An identifier says little to the user ("urn:maker:plugins:reverb-2"): the scan shows the plug-in's
// name instead where the format reads it from data files alone, as LV2's does. Never for formats whose
// descriptions need the plug-in's code.
juce::String shownName (juce::AudioPluginFormat& format, const juce::String& candidate)
{
    if (format.getName() != "LV2")
        return {};
    juce::OwnedArray<juce::PluginDescription> types;
    format.findAllTypesForFile (types, candidate);
    if (types.isEmpty())
        return {};
    tessivane::readLv2DescriptionAsUtf8 (*types.getFirst());
    return types.getFirst()->name.substring (0, maxShownNameLength);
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
            AppStorage::appendDiagnosticLog (
                "Folder discovery started: format=" + AppStorage::escapeForLog (formatName) +
                ", paths=" + AppStorage::escapeForLog (path.toString()));
            const auto candidates = textCandidates (format->searchPathsForPlugins (path, true, true));
            candidateCount = candidates.size();
            if (candidateCount > maxDiscoveryCandidates)
                reply.setAttribute ("error", DiscoveryErrors::tooManyCandidates);
            else
            {
                tessivane::XmlChildList entries;
                for (const auto& candidate : candidates)
                {
                    auto& entry = entries.add ("CANDIDATE");
                    entry.setAttribute ("id", candidate);
                    if (const auto name = shownName (*format, candidate); name.isNotEmpty())
                        entry.setAttribute ("name", name);
                }
                entries.moveToFrontOf (reply);
            }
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

    AppStorage::appendDiagnosticLog ("Folder discovery completed: format=" + AppStorage::escapeForLog (formatName) +
                                     ", candidates=" + juce::String (candidateCount) +
                                     ", error=" + reply.getStringAttribute ("error"));
    return text;
}
} // namespace PluginScan
