#include "hosting/ScanFolders.h"

#include <climits>
#include <cstdlib>

namespace PluginScan
{
namespace
{
struct StandardFolders
{
    const char* formatName;
    const char* userFolder;
    const char* systemFolder;
};

constexpr StandardFolders standardFolders[] = {
    { "VST", "~/.vst", "/usr/lib/vst" },
    { "VST3", "~/.vst3", "/usr/lib/vst3" },
    { "LV2", "~/.lv2", "/usr/lib/lv2" },
};

juce::String resolved (const juce::File& file)
{
    char buffer[PATH_MAX];
    if (file == juce::File() || ::realpath (file.getFullPathName().toRawUTF8(), buffer) == nullptr)
        return {};
    return juce::String::fromUTF8 (buffer);
}
} // namespace

juce::File expandHome (const juce::String& path)
{
    if (path == "~" || path.startsWith ("~/"))
        return juce::File::getSpecialLocation (juce::File::userHomeDirectory).getChildFile (path.substring (2));
    return juce::File::isAbsolutePath (path) ? juce::File (path) : juce::File();
}

juce::FileSearchPath combinedSearchPath (juce::AudioPluginFormat& format, const juce::String& additionalFolders)
{
    auto path = format.getDefaultLocationsToSearch();
    for (const auto& standard : standardFolders)
        if (format.getName() == standard.formatName)
        {
            path.addIfNotAlreadyThere (expandHome (standard.userFolder));
            path.addIfNotAlreadyThere (juce::File (standard.systemFolder));
        }

    const auto additional = absoluteFolders (additionalFolders);
    for (int i = 0; i < additional.getNumPaths(); ++i)
        path.addIfNotAlreadyThere (additional[i]);
    return path;
}

juce::FileSearchPath absoluteFolders (const juce::String& searchPathText)
{
    // The search path's own text form (";" between folders, quotes around one that holds a ";"), read
    // without making a file of a relative entry.
    juce::StringArray entries;
    entries.addTokens (searchPathText, ";", "\"");
    entries.trim();
    juce::FileSearchPath folders;
    for (const auto& entry : entries)
    {
        // The text form holds no quote inside a name and no white space at its ends: such a folder
        // would be saved as text that reads back as other folders.
        const auto name = entry.unquoted().trim();
        if (name.containsChar ('"'))
            continue;
        if (const auto folder = expandHome (name); folder != juce::File())
            folders.add (folder);
    }
    return folders;
}

bool liesInside (const juce::String& file, const juce::FileSearchPath& folders)
{
    const auto target = resolved (expandHome (file));
    if (target.isEmpty())
        return false;
    for (int i = 0; i < folders.getNumPaths(); ++i)
    {
        const auto folder = resolved (folders[i]);
        if (folder.isNotEmpty() && (target == folder || target.startsWith (folder.trimCharactersAtEnd ("/") + "/")))
            return true;
    }
    return false;
}
} // namespace PluginScan
