#include "hosting/KnownPluginListFile.h"

#include "base/UntrustedXmlText.h"
#include "hosting/PluginHostFolder.h"
#include "settings/InterProcessFileLock.h"

namespace tessivane
{
namespace
{
juce::File knownPluginsFile() { return getPluginHostFolder().getChildFile ("plugins.xml"); }
juce::File foldersFile() { return getPluginHostFolder().getChildFile ("paths.txt"); }

// A regular file within the size bound, strictly well-formed, without document type or entity declarations.
std::unique_ptr<juce::XmlElement> readKnownPluginXml (const juce::File& file)
{
    if (file.isSymbolicLink())
        return {};
    return parseXmlFileWithin (file, {(std::size_t)maxKnownPluginFileBytes}).element;
}

juce::StringArray typeIdentifiers (const juce::Array<juce::PluginDescription>& types)
{
    juce::StringArray identifiers;
    for (const auto& type : types)
        identifiers.add (type.createIdentifierString());
    return identifiers;
}

void remember (BrowserState& state)
{
    state.storedTypes = typeIdentifiers (state.knownList.getTypes());
    state.storedFailed = state.knownList.getBlacklistedFiles();
}

// Takes in what another window saved since this state last read or wrote the file.
void mergeSavedByOthers (BrowserState& state, const juce::XmlElement& saved)
{
    juce::KnownPluginList onDisk;
    onDisk.recreateFromXml (saved);
    const auto known = typeIdentifiers (state.knownList.getTypes());
    for (const auto& type : onDisk.getTypes())
    {
        const auto identifier = type.createIdentifierString();
        if (!state.storedTypes.contains (identifier) && !known.contains (identifier))
            state.knownList.addType (type);
    }
    const auto failed = state.knownList.getBlacklistedFiles();
    for (const auto& entry : onDisk.getBlacklistedFiles())
        if (!state.storedFailed.contains (entry) && !failed.contains (entry))
            state.knownList.addToBlacklist (entry);
}
} // namespace

void loadKnownPluginFiles (BrowserState& state)
{
    if (!state.persistent)
        return;
    if (const auto root = readKnownPluginXml (knownPluginsFile()))
        state.knownList.recreateFromXml (*root);
    remember (state);

    const auto folders = foldersFile();
    const auto text = folders.existsAsFile() && folders.getSize() <= maxKnownPluginFileBytes
                          ? folders.loadFileAsString()
                          : juce::String();
    state.additionalFolders = juce::FileSearchPath (text);
}

void saveKnownPluginList (BrowserState& state)
{
    if (!state.persistent)
        return;
    InterProcessFileLock lock ("TessivanePluginList.lock");
    const bool locked = lock.enter (1000);

    const auto file = knownPluginsFile();
    if (locked)
        if (const auto saved = readKnownPluginXml (file))
            mergeSavedByOthers (state, *saved);

    juce::XmlElement root ("KNOWNPLUGINS");
    for (const auto& type : state.knownList.getTypes())
        root.addChildElement (type.createXml().release());
    for (const auto& entry : state.knownList.getBlacklistedFiles())
        root.createNewChildElement ("BLACKLISTED")->setAttribute ("id", entry);
    writeTextFileAtomically (file, root.toString());
    remember (state);
    if (locked)
        lock.exit();
}

void saveAdditionalFolders (const BrowserState& state)
{
    if (state.persistent)
        writeTextFileAtomically (foldersFile(), state.additionalFolders.toString());
}
} // namespace tessivane
