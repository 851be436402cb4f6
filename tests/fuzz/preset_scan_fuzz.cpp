// The preset scan over a library whose file and folder names are arbitrary bytes. The input lays out
// the library: the first byte holds flags (bit 0: a link in the first folder back to the root; bit 1: a
// named pipe "Pipe.ovp" beside the presets), the rest is paths, one per line, as bytes ("/" between
// parts; a path ending in "/" is a folder, any other a preset file). The tree is made with the bytes as
// they are and scanned as the library scans it. Checks: nothing crashes, hangs or trips a sanitizer or
// a framework assertion; every listed preset lies inside the root, is listed once, and is named after
// its file; every preset whose path is clean UTF-8 is listed; no folder is listed twice.

#include "FuzzFiles.h"
#include "FuzzSupport.h"
#include "presetlibrary/PresetScanner.h"

#include <cstdint>
#include <fcntl.h>
#include <set>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace
{
using tessivane::fuzz::check;

const char preset[] = "<?xml version=\"1.0\"?>\n<Tessivane><GRAPH/><PresetMetadata rating=\"2\"/></Tessivane>\n";

// The parts of a path that the file system can hold, or nothing.
std::vector<std::string> partsOf (const std::string& path)
{
    std::vector<std::string> parts;
    std::size_t start = 0;
    while (start <= path.size())
    {
        const auto end = std::min (path.find ('/', start), path.size());
        const auto part = path.substr (start, end - start);
        if (!part.empty())
        {
            if (part == "." || part == ".." || part.size() > 200 || part.find ('\0') != std::string::npos)
                return {};
            parts.push_back (part);
        }
        start = end + 1;
    }
    return parts.size() > 6 ? std::vector<std::string>() : parts;
}

// Compared as bytes: the last four bytes of a name may split a character, which decoded could read as
// anything.
bool isPresetName (const std::string& name)
{
    if (name.size() <= 4)
        return false;
    const auto lower = [] (char c) { return c >= 'A' && c <= 'Z' ? (char)(c + 32) : c; };
    const std::string extension = ".ovp";
    for (std::size_t i = 0; i < 4; ++i)
        if (lower (name[name.size() - 4 + i]) != extension[i])
            return false;
    return true;
}

// Whether the scan must list the preset: its path is clean UTF-8 and lies in folders the scan enters.
bool mustBeListed (const std::vector<std::string>& parts)
{
    for (std::size_t i = 0; i < parts.size(); ++i)
        if (!tessivane::isCleanUtf8 (parts[i]) || (i + 1 < parts.size() && parts[i].rfind (".velmor-", 0) == 0))
            return false;
    return isPresetName (parts.back());
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput (const std::uint8_t* data, std::size_t size)
{
    static const auto home = tessivane::fuzz::usePrivateHome ("preset-scan");
    if (size < 1)
        return 0;
    const auto root = home.getChildFile ("Presets");
    tessivane::fuzz::removeTree (root);
    ::mkdir (root.getFullPathName().toRawUTF8(), 0700);
    const auto rootPath = root.getFullPathName().toStdString();

    // Lays the tree out with the bytes as they are.
    std::set<std::string> expected; // paths inside the root, as the scan names them
    int presetFiles = 0;
    const auto make = [&] (const std::string& line)
    {
        const auto parts = partsOf (line);
        if (parts.empty() || presetFiles >= 64)
            return;
        const bool folder = line.back() == '/';
        std::string path = rootPath;
        for (std::size_t i = 0; i < parts.size(); ++i)
        {
            path += "/" + parts[i];
            if (i + 1 < parts.size() || folder)
            {
                ::mkdir (path.c_str(), 0700);
                continue;
            }
            const auto descriptor = ::open (path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW, 0600);
            if (descriptor < 0)
                return;
            [[maybe_unused]] const auto written = ::write (descriptor, preset, sizeof (preset) - 1);
            ::close (descriptor);
            ++presetFiles;
            if (mustBeListed (parts))
                expected.insert (path);
        }
    };
    for (const auto& line : tessivane::fuzz::linesOf (data + 1, size - 1))
        make (line);
    if ((data[0] & 1) != 0) [[maybe_unused]]
        const auto linked = ::symlink ("..", (rootPath + "/up").c_str());
    if ((data[0] & 2) != 0)
        ::mkfifo ((rootPath + "/Pipe.ovp").c_str(), 0600);

    const tessivane::fuzz::ReadingAnInput reading;
    tessivane::presets::ScanJob job;
    job.places.rootFolder = root.getFullPathName();
    job.places.roots.add ({root, {}, tessivane::presets::factoryBank, false, true});
    tessivane::presets::ScanHandOver handOver;
    juce::Array<tessivane::presets::PresetItem> items;
    juce::Array<tessivane::presets::FolderItem> folders;
    tessivane::presets::runPresetScan (job, handOver,
                                       {[] { return false; },
                                        [&]
                                        {
                                            const juce::ScopedLock lock (handOver.lock);
                                            items.addArray (handOver.results.pendingItems);
                                            if (!handOver.results.pendingFolders.isEmpty())
                                                folders = handOver.results.pendingFolders;
                                            handOver.results.pendingItems.clearQuick();
                                        },
                                        [] { return juce::Time::getMillisecondCounter(); }});

    std::set<std::string> listed;
    for (const auto& item : items)
    {
        const auto path = item.file.getFullPathName();
        check (tessivane::fuzz::liesWithin (path, root), "a preset listed outside the root", path);
        check (listed.insert (path.toStdString()).second, "a preset listed twice", path);
        check (item.name == item.file.getFileNameWithoutExtension() && item.name.isNotEmpty(),
               "a preset named otherwise than its file", item.name + " / " + path);
        check (item.bank.isNotEmpty(), "a preset without a bank", path);
    }
    for (const auto& path : expected)
        check (listed.count (path) == 1, "a preset missing from the list", juce::String (path));
    std::set<std::string> folderPaths;
    for (const auto& folder : folders)
    {
        const auto path = folder.folder.getFullPathName();
        check (tessivane::fuzz::liesWithin (path, root), "a folder listed outside the root", path);
        check (folderPaths.insert ((folder.bank + "/" + folder.category).toStdString()).second,
               "a bank or category listed twice", path);
    }
    return 0;
}
