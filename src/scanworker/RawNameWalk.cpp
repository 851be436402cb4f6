/*
 * Reads folders with readdir and judges entry names as bytes, without turning them into framework
 * strings. One Walk serves all search paths, so a folder reached twice is read once. A folder
 * whose name is not clean UTF-8 is reported but not entered, and one ending in .vst3 is not
 * entered either.
 */
#include "scanworker/RawNameWalk.h"

#include "base/Utf8Text.h"

#include <dirent.h>
#include <sys/stat.h>

#include <set>
#include <string_view>
#include <utility>

namespace PluginScan
{
namespace
{
// Deeper than any plug-in folder; a bound for folders that link into themselves in new ways.
constexpr int deepestFolder = 64;

bool endsWithVst3 (std::string_view name)
{
    constexpr std::string_view extension = ".vst3";
    if (name.size() < extension.size())
        return false;
    const auto tail = name.substr (name.size() - extension.size());
    // Folds ASCII capitals only, whatever the locale: in "Foo.VST3", 'V' (86) + 32 gives 'v'
    // (118).
    for (std::size_t i = 0; i < extension.size(); ++i)
        if ((char)(tail[i] >= 'A' && tail[i] <= 'Z' ? tail[i] + 32 : tail[i]) != extension[i])
            return false;
    return true;
}

bool isFolder (const std::string& path, struct stat& info)
{
    // stat follows links, so a link to a folder counts and a dangling one does not.
    return ::stat (path.c_str(), &info) == 0 && S_ISDIR (info.st_mode);
}

class Walk
{
public:
    std::vector<std::string> notText;

    void search (const std::string& folder, int depth)
    {
        struct stat info {};
        // Device and inode identify a folder whatever path leads to it, so a link back to a parent
        // ends here. Depths 0 to 64 are searched.
        if (depth > deepestFolder || !isFolder (folder, info) || !visited.insert ({info.st_dev, info.st_ino}).second)
            return;
        auto* directory = ::opendir (folder.c_str());
        if (directory == nullptr)
            return;
        while (const auto* entry = ::readdir (directory))
        {
            const std::string_view name (entry->d_name);
            if (name == "." || name == "..")
                continue;
            const auto path = folder + "/" + std::string (name);
            const bool plugin = endsWithVst3 (name);
            struct stat child {};
            if (!tessivane::isCleanUtf8 (name))
            {
                // A .vst3 name is enough, file or folder; other files are ignored.
                if (plugin || isFolder (path, child))
                    notText.push_back (path);
            }
            else if (!plugin && isFolder (path, child))
            {
                search (path, depth + 1);
            }
        }
        ::closedir (directory);
    }

private:
    std::set<std::pair<dev_t, ino_t>> visited;
};
} // namespace

std::vector<std::string> findVst3NamesThatAreNotText (const juce::FileSearchPath& folders)
{
    Walk walk;
    for (int i = 0; i < folders.getNumPaths(); ++i)
        walk.search (folders[i].getFullPathName().toStdString(), 0);
    return std::move (walk.notText);
}
} // namespace PluginScan
