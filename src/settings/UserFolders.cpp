#include "settings/UserFolders.h"

#include <sys/stat.h>
#include <unistd.h>

namespace tessivane
{
namespace
{
// The base directory rules ignore a relative value: it would depend on the working directory.
juce::File xdgFolder (const char* variable, const char* fallbackBelowHome)
{
    const auto configured = juce::SystemStats::getEnvironmentVariable (variable, {});
    const auto base =
        configured.startsWithChar ('/')
            ? juce::File (configured)
            : juce::File::getSpecialLocation (juce::File::userHomeDirectory).getChildFile (fallbackBelowHome);
    return base.getChildFile ("Orvanta");
}

bool ownedByOtherUser (const struct stat& info)
{
    const auto user = ::geteuid();
    // Folders of the system (owned by root) may hold a user's folders, as /home does.
    return info.st_uid != user && info.st_uid != 0;
}
} // namespace

juce::File productDataFolder()
{
    return xdgFolder ("XDG_DATA_HOME", ".local/share");
}

juce::File productApplicationDataFolder()
{
    return xdgFolder ("XDG_CONFIG_HOME", ".config");
}

juce::File productCacheFolder()
{
    return xdgFolder ("XDG_CACHE_HOME", ".cache");
}

juce::File productStateFolder()
{
    return xdgFolder ("XDG_STATE_HOME", ".local/state");
}

bool isTrustedFolder (const juce::File& folder)
{
    if (folder.getFullPathName().isEmpty())
        return false;

    // Every part of the path that exists counts: a link further up leads everything below it.
    for (auto part = folder;; part = part.getParentDirectory())
    {
        const auto path = part.getFullPathName();
        struct stat link
        {
        };
        if (::lstat (path.toRawUTF8(), &link) == 0)
        {
            if (S_ISLNK (link.st_mode) && ownedByOtherUser (link))
                return false;
            struct stat target
            {
            };
            if (::stat (path.toRawUTF8(), &target) == 0 && ownedByOtherUser (target))
                return false;
        }
        if (part.getParentDirectory() == part)
            return true;
    }
}
} // namespace tessivane
