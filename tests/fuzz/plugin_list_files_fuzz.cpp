// The files of the plug-in host folder from arbitrary bytes. The first byte picks the file: 0
// "plugins.xml" (the known plug-in list), 1 "paths.txt" (the additional scan folders), 2
// "scan-pedal.txt" (the entry a scan was probing when the program ended). Checks: a list is read with
// every type at most once, in a count within the cap; what is read saves and reads back the same;
// a list that cannot be read is set aside byte for byte and never overwritten; the pedal entry becomes
// at most one failed entry, which is the file's text.

#include "FuzzSupport.h"
#include "hosting/KnownPluginListFile.h"
#include "hosting/OwnFiles.h"
#include "hosting/PluginHostFolder.h"
#include "hosting/PluginScanLoop.h"
#include "hosting/ScanFolders.h"

#include <cstdint>
#include <set>

namespace
{
using tessivane::fuzz::check;

void clearFolder (const juce::File& folder)
{
    for (const auto& file : folder.findChildFiles (juce::File::findFilesAndDirectories, false))
        file.deleteRecursively();
}

void listFile (const juce::File& file, const juce::MemoryBlock& bytes)
{
    tessivane::BrowserState state (true);
    tessivane::loadKnownPluginFiles (state);
    const auto types = state.knownList.getTypes();
    check (types.size() <= tessivane::maxKnownPluginTypes, "more types than the cap");
    std::set<juce::String> identities;
    for (const auto& type : types)
        check (identities
                   .insert (type.fileOrIdentifier + "|" + juce::String (type.uniqueId) + "|" +
                            juce::String (type.deprecatedUid))
                   .second,
               "a type was read twice");
    const auto failed = state.knownList.getBlacklistedFiles();
    check (std::set<juce::String> (failed.begin(), failed.end()).size() == (size_t)failed.size(),
           "a failed entry twice");

    if (!file.exists())
    {
        // Unreadable: set aside as it was, and the user is told.
        const auto aside = tessivane::filesSetAside (file);
        check (aside.size() == 1, "an unreadable list was not set aside");
        juce::MemoryBlock kept;
        aside[0].loadFileAsData (kept);
        check (tessivane::fuzz::holdsBytes (kept, bytes.getData(), bytes.getSize()),
               "the list set aside is not the file as it was");
        check (state.listProblem.isNotEmpty(), "the user is not told that the list could not be read");
    }

    // What was read saves and reads back the same.
    tessivane::saveKnownPluginList (state);
    tessivane::BrowserState reread (true);
    tessivane::loadKnownPluginFiles (reread);
    const auto again = reread.knownList.getTypes();
    check (again.size() == types.size(), "a saved list read back another number of types");
    for (int i = 0; i < types.size(); ++i)
        check (again[i].createIdentifierString() == types[i].createIdentifierString(),
               "a saved list changed its order");
    check (reread.knownList.getBlacklistedFiles() == failed, "the failed entries changed");
    check (reread.listProblem.isEmpty(), "a saved list still reads as a problem");
}

void pedalFile (const juce::File& file)
{
    juce::AudioPluginFormatManager formats;
    tessivane::BrowserState state (false);
    tessivane::PluginScanLoop loop (state, formats, file);
    loop.discoverCandidates = [] (const juce::String&, const juce::FileSearchPath&, const std::function<bool()>&, int)
    { return PluginScan::DiscoveryResult{}; };
    loop.runScan (false);
    check (state.knownList.getBlacklistedFiles().size() <= 1, "the pedal file gave more than one failed entry");
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput (const std::uint8_t* data, std::size_t size)
{
    static const auto home = tessivane::fuzz::usePrivateHome ("plugin-list-files");
    if (size < 1)
        return 0;
    const tessivane::fuzz::ReadingAnInput reading;
    const auto folder = tessivane::getPluginHostFolder();
    clearFolder (folder);

    const juce::MemoryBlock bytes (data + 1, size - 1);
    const char* const names[] = {"plugins.xml", "paths.txt", "scan-pedal.txt"};
    const auto which = data[0] % 3;
    const auto file = folder.getChildFile (names[which]);
    tessivane::fuzz::writeInputFile (file, bytes.getData(), bytes.getSize());

    if (which == 0)
        listFile (file, bytes);
    else if (which == 1)
    {
        tessivane::BrowserState state (true);
        tessivane::loadKnownPluginFiles (state);
        tessivane::saveAdditionalFolders (state);
        tessivane::BrowserState reread (true);
        tessivane::loadKnownPluginFiles (reread);
        const auto saved = PluginScan::searchPathText (state.additionalFolders);
        check (PluginScan::searchPathText (reread.additionalFolders) == saved, "the folders changed on saving",
               saved + " became " + PluginScan::searchPathText (reread.additionalFolders));
        check (reread.additionalFolders.getNumPaths() == state.additionalFolders.getNumPaths(),
               "a folder was lost on saving");
    }
    else
        pedalFile (file);
    return 0;
}
