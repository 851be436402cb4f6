#include "hosting/KnownPluginListFile.h"

#include "base/UntrustedXmlText.h"
#include "base/WholeFileWriting.h"
#include "base/XmlChildList.h"
#include "hosting/DiagnosticLog.h"
#include "hosting/OwnFiles.h"
#include "hosting/PluginHostFolder.h"
#include "hosting/ScanFolders.h"
#include "patchfile/PluginDescriptionXml.h"
#include "settings/InterProcessFileLock.h"

#include <algorithm>
#include <unordered_set>

namespace tessivane
{
namespace
{
juce::File knownPluginsFile()
{
    return getPluginHostFolder().getChildFile ("plugins.xml");
}
juce::File foldersFile()
{
    return getPluginHostFolder().getChildFile ("paths.txt");
}

// The list file as it was found.
struct ListFile
{
    std::optional<KnownPluginEntries> entries; // set when a readable list was there
    bool writable = true;                      // false while a file that cannot be read is still in place
};

ListFile readListFile (const juce::File& file)
{
    switch (checkOwnFile (file))
    {
        case OwnFile::missing:
            return {};
        case OwnFile::notOwn:
            return {std::nullopt,
                    setFileAside (file, "untrusted", "it is not this user's own file, or others may write it") !=
                        juce::File()};
        case OwnFile::own:
            break;
    }
    if (const auto root = parseXmlFileWithin (file, {(std::size_t)maxKnownPluginFileBytes}).element)
        if (auto entries = readKnownPluginEntries (*root))
        {
            if (entries->typesLeftOut > 0)
                AppStorage::appendDiagnosticLog ("Known plug-in list: read the first " +
                                                 juce::String (maxKnownPluginTypes) + " types; " +
                                                 juce::String (entries->typesLeftOut) + " more were left out");
            return {std::move (entries), true};
        }
    // Kept as it is for the user, out of the way of the next save.
    return {std::nullopt,
            setFileAside (file, "unreadable", "the known plug-in list could not be read") != juce::File()};
}

void remember (BrowserState& state)
{
    state.storedTypes = state.knownList.getIdentities();
    state.storedFailed.clear();
    for (const auto& entry : state.knownList.getBlacklistedFiles())
        state.storedFailed.insert (entry);
}

// Takes in what another window saved since this state last read or wrote the file.
void mergeSavedByOthers (BrowserState& state, const KnownPluginEntries& saved)
{
    const auto known = state.knownList.getIdentities();
    for (const auto& type : saved.types)
        if (const PluginIdentity identity (type); !state.storedTypes.contains (identity) && !known.contains (identity))
            state.knownList.addType (type);
    for (const auto& entry : saved.failed)
        if (!state.storedFailed.contains (entry))
            state.knownList.addToBlacklist (entry);
}
} // namespace

std::optional<KnownPluginEntries> readKnownPluginEntries (const juce::XmlElement& root)
{
    if (!root.getTagName().equalsIgnoreCase ("KNOWNPLUGINS"))
        return std::nullopt;
    KnownPluginEntries entries;
    entries.types.reserve ((size_t)std::min (root.getNumChildElements(), maxKnownPluginTypes));
    std::unordered_set<juce::String> failed;
    for (const auto* child : root.getChildIterator())
    {
        if (child->getTagName().equalsIgnoreCase ("BLACKLISTED"))
        {
            const auto entry = child->getStringAttribute ("id");
            if (failed.insert (entry).second)
                entries.failed.add (entry);
            continue;
        }
        if ((int)entries.types.size() >= maxKnownPluginTypes)
        {
            ++entries.typesLeftOut;
            continue;
        }
        if (auto type = readPluginDescription (*child))
            entries.types.push_back (std::move (*type));
    }
    return entries;
}

juce::String knownPluginListProblem()
{
    const auto file = knownPluginsFile();
    if (file.exists())
        return {};
    const auto aside = filesSetAside (file);
    if (aside.isEmpty())
        return {};
    return "The plug-in list could not be read. It was kept as " + aside.getLast().getFileName() +
           "; scan again to rebuild the list.";
}

void loadKnownPluginFiles (BrowserState& state)
{
    if (!state.persistent)
        return;
    // Work files a save killed midway left beside the two files.
    for (const auto& file : {knownPluginsFile(), foldersFile()})
        removeWorkFilesLeftIn (file.getParentDirectory(), hiddenSiblingNaming (file));
    auto list = readListFile (knownPluginsFile());
    if (list.entries.has_value())
        state.knownList.replaceAll (std::move (list.entries->types), list.entries->failed);
    else
        state.knownList.replaceAll ({}, {});
    remember (state);
    state.listProblem = knownPluginListProblem();

    state.additionalFolders = PluginScan::absoluteFolders (
        readOwnTextFile (foldersFile(), maxKnownPluginFileBytes).value_or (juce::String()));
}

void saveKnownPluginList (BrowserState& state)
{
    if (!state.persistent)
        return;
    InterProcessFileLock lock ("TessivanePluginList.lock");
    const bool locked = lock.enter (1000);

    const auto file = knownPluginsFile();
    const auto saved = readListFile (file);
    if (saved.writable)
    {
        if (locked && saved.entries.has_value())
            mergeSavedByOthers (state, *saved.entries);

        juce::XmlElement root ("KNOWNPLUGINS");
        XmlChildList entries;
        for (const auto& type : state.knownList.getTypes())
            entries.add (type.createXml());
        for (const auto& entry : state.knownList.getBlacklistedFiles())
            entries.add ("BLACKLISTED").setAttribute ("id", entry);
        entries.moveToFrontOf (root);
        if (writeTextFileAtomically (file, root.toString()))
            remember (state);
        else
            AppStorage::appendDiagnosticLog ("Could not save the plug-in list to " + file.getFullPathName());
    }
    if (locked)
        lock.exit();
}

void saveAdditionalFolders (const BrowserState& state)
{
    if (state.persistent &&
        !writeTextFileAtomically (foldersFile(), PluginScan::searchPathText (state.additionalFolders)))
        AppStorage::appendDiagnosticLog ("Could not save the plug-in folders to " + foldersFile().getFullPathName());
}
} // namespace tessivane
