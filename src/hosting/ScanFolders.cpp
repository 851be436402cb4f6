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
    {"VST", "~/.vst", "/usr/lib/vst"},
    {"VST3", "~/.vst3", "/usr/lib/vst3"},
    {"LV2", "~/.lv2", "/usr/lib/lv2"},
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
    // Joined as text: the framework's own child lookup and its path parser read a leading "~" of what
    // follows as another user's home ("~root"), and a relative path as one below the working folder.
    if (path == "~" || path.startsWith ("~/"))
        return juce::File (juce::File::getSpecialLocation (juce::File::userHomeDirectory).getFullPathName() +
                           path.substring (1));
    return path.startsWithChar ('/') ? juce::File (path) : juce::File();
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
    // The search path's own text form (";" between folders, quotes around one that holds a ";" or
    // white space at an end), read without making a file of a relative entry. An entry without quotes
    // loses the white space at its ends (a file edited by hand); a quoted one is taken as written.
    juce::StringArray entries;
    entries.addTokens (searchPathText, ";", "\"");
    entries.trim();
    juce::FileSearchPath folders;
    for (const auto& entry : entries)
    {
        const bool quoted = entry.length() >= 2 && entry.startsWithChar ('"') && entry.endsWithChar ('"');
        // No absolute path starts with white space, so what comes before it is no part of the name.
        const auto name = quoted ? entry.substring (1, entry.length() - 1).trimStart() : entry;
        // The text form holds no quote inside a name: such a folder would read back as other folders.
        if (name.containsChar ('"'))
            continue;
        if (const auto folder = expandHome (name); folder != juce::File())
            folders.add (folder);
    }
    return folders;
}

juce::String searchPathText (const juce::FileSearchPath& folders)
{
    juce::StringArray entries;
    for (int i = 0; i < folders.getNumPaths(); ++i)
    {
        const auto path = folders[i].getFullPathName();
        if (path.isEmpty() || path.containsChar ('"'))
            continue;
        const bool edgesAreSpace = juce::CharacterFunctions::isWhitespace (path[0]) ||
                                   juce::CharacterFunctions::isWhitespace (path.getLastCharacter());
        entries.add (edgesAreSpace || path.containsChar (';') ? path.quoted() : path);
    }
    return entries.joinIntoString (";");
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
