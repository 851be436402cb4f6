/*
 * Scans the library folders into a flat list of entries and maps item numbers to factory tables,
 * the module's own table and those entries. refresh is the hub: it rebuilds banks, entries and
 * counts, then settles what the selected bank and current item now refer to. The lookups and the
 * search read that state, so they reflect the last scan; createBank and removeFromLibrary change
 * the disk but not the lists, and need a refresh afterwards to show.
 */
#include "wavetables/library/WavetableLibrary.h"

#include "base/FileNames.h"
#include "base/FolderEntries.h"
#include "base/PrivateFiles.h"
#include "base/RegularFileReading.h"
#include "base/WholeFileWriting.h"
#include "settings/UserFolders.h"
#include "settings/UserTrash.h"
#include "wavetables/FactoryWavetables.h"
#include "wavetables/WavetableImport.h"
#include "wavetables/WavetableLibraryFiles.h"
#include "wavetables/library/WavetableThumbnails.h"

#include <algorithm>

namespace tessivane
{
namespace
{
// The positions are fixed: 0 and 4 must equal allBank and importedBank, and a factory category c
// sits at c + 1.
constexpr const char* fixedBankNames[] = {"All", "Classic", "Vowels", "Digital", "Imported"};

// File systems here are case-sensitive, so library paths compare exactly.
bool samePath (const juce::File& a, const juce::File& b)
{
    return a.getFullPathName() == b.getFullPathName();
}

bool hasPath (const juce::File& file)
{
    return file.getFullPathName().isNotEmpty();
}

// Copies a regular file the importer could read, whole (WholeFileWriting.h), so a half-written copy
// never shows, even after a kill.
bool copyIntoPlace (const juce::File& source, const juce::File& target)
{
    removeWorkFilesLeftIn (target.getParentDirectory(), hiddenSiblingNaming (target));
    juce::MemoryBlock bytes;
    // The replacement runs only when the source was read successfully; a source over the size
    // limit leaves the target as it was.
    return readRegularFile (source, maximumWavetableFileBytes, bytes) == RegularFileReading::read &&
           replaceFilePrivately (target, bytes.getData(), bytes.getSize());
}
} // namespace

juce::String wavetableRemovalQuestion (const juce::String& name)
{
    return "Remove \"" + name + "\" from the library?";
}

juce::File defaultWavetableLibraryRoot()
{
    return productDataFolder().getChildFile ("Wavetables");
}

juce::File legacyWavetableLibraryFolder()
{
    return productApplicationDataFolder().getChildFile ("Tessivane").getChildFile ("Wavetables");
}

// Does not scan the disk; until refresh runs there are no entries and the counts are zero.
WavetableLibrary::WavetableLibrary (juce::File folder)
    : libraryFolder (std::move (folder))
{
    for (auto* name : fixedBankNames)
        bankNames.add (name);
    bankCounts.assign ((size_t)bankNames.size(), 0);
}

juce::File WavetableLibrary::legacyFolder() const
{
    // A library opened on another folder must not pull in the default library's files.
    if (hasPath (libraryFolder) && samePath (libraryFolder, defaultWavetableLibraryRoot()))
        return legacyWavetableLibraryFolder();
    return {};
}

void WavetableLibrary::refresh()
{
    // Bank positions shift when folders come and go, so the selection is carried over by name.
    const auto previousBank =
        juce::isPositiveAndBelow (selectedBank, bankNames.size()) ? bankNames[selectedBank] : juce::String();
    bankNames.clear();
    for (auto* name : fixedBankNames)
        bankNames.add (name);
    entries.clear();

    const auto legacy = legacyFolder();
    // Runs before the folder test below because copying legacy files can create the root.
    mergeLibraryFolder (libraryFolder, legacy, importedBank);

    if (hasPath (libraryFolder) && libraryFolder.isDirectory())
    {
        juce::StringArray folderNames;
        for (const auto& entry : listFolderEntries (libraryFolder))
            if (entry.isFolder && !entry.name.startsWithChar ('.') &&
                (!hasPath (legacy) || !samePath (entry.file, legacy)))
                folderNames.add (entry.name);
        folderNames.sortNatural();
        for (const auto& name : folderNames)
        {
            const auto folder = placeInFolder (libraryFolder, name);
            // A folder called "vowels" clashes with the fixed bank "Vowels" and is skipped, files
            // included.
            if (!folder || containsIgnoringCase (bankNames.begin(), bankNames.size(), name))
                continue;
            const auto bank = bankNames.size();
            bankNames.add (name);
            mergeLibraryFolder (*folder, {}, bank);
        }
    }

    // Item numbers are positions in this order, so sorting must precede the findLibraryItem calls
    // below; the path breaks ties between equal names.
    std::sort (entries.begin(), entries.end(),
               [] (const LibraryEntry& a, const LibraryEntry& b)
               {
                   const auto byName = a.name.compareNatural (b.name, false);
                   return byName != 0 ? byName < 0 : a.file.getFullPathName().compare (b.file.getFullPathName()) < 0;
               });

    bankCounts.assign ((size_t)bankNames.size(), 0);
    bankCounts[allBank] = wavetableBankCount + (int)entries.size();
    for (const auto& definition : factoryWavetableDefinitions)
        ++bankCounts[(size_t)definition.category + 1];
    for (const auto& entry : entries)
        ++bankCounts[(size_t)entry.bank];

    // indexOf gives -1 for a bank that has gone, which becomes 0, "All". This must come before the
    // lookups below, as findLibraryItem prefers the selected bank.
    selectedBank = std::max (0, bankNames.indexOf (previousBank));

    if (embeddedTable != nullptr &&
        findLibraryItem (wavetableLibraryFile (libraryFolder, *embeddedTable)) != embeddedItem)
        embeddedTable.reset();

    // Factory numbers and -1 survive a rescan; 18 and up are looked up again by file. If no entry
    // holds the file any more, the current table becomes the embedded one.
    if (currentItem > wavetableBankCount - 1)
    {
        currentItem = findLibraryItem (currentFile);
        if (currentItem == embeddedItem && currentTable != embeddedTable)
            setEmbeddedTable (currentTable);
    }
}

// Lists one folder as a bank. A legacy file whose name is absent there is first copied in; if the
// copy fails, the legacy file itself is listed, so it still appears.
void WavetableLibrary::mergeLibraryFolder (const juce::File& folder, const juce::File& legacy, int bank)
{
    auto files = listLibraryWavetableFiles (folder);

    if (hasPath (legacy) && !samePath (legacy, folder))
    {
        for (const auto& legacyFile : listLibraryWavetableFiles (legacy))
        {
            const auto target = placeInFolder (folder, legacyFile.getFileName()).value_or (juce::File());
            juce::StringArray paths;
            for (const auto& file : files)
                paths.add (file.getFullPathName());
            if (paths.contains (target.getFullPathName()))
                continue;
            if (hasPath (target) && !target.existsAsFile() && createPrivateFolder (folder))
                copyIntoPlace (legacyFile, target);
            files.add (target.existsAsFile() ? target : legacyFile);
        }
    }

    for (const auto& file : files)
        entries.push_back ({file, wavetableDisplayName (file), bank, {}, false});
}

juce::Result WavetableLibrary::createBank (const juce::String& name, juce::File& folder)
{
    // Control characters are dropped too: they have no place in a folder name shown in a list.
    const auto cleaned = withoutControlCharacters (juce::File::createLegalFileName (name.trim())).trim();

    if (!hasPath (libraryFolder))
        return juce::Result::fail (wavetableLibraryText::unavailable);
    // A leading point hides the folder; a leading "~" reads as a home folder wherever the name is typed
    // as a path.
    const auto placed = placeInFolder (libraryFolder, cleaned);
    if (!placed || cleaned.startsWithChar ('.') || cleaned.endsWithChar ('.') || cleaned.startsWithChar ('~'))
        return juce::Result::fail (wavetableLibraryText::invalidBankName);

    folder = *placed;
    // `folder` is already set, so the caller still learns the path on this failure. A dangling
    // symbolic link fails exists() but occupies the name, hence the extra test.
    if (containsIgnoringCase (bankNames.begin(), bankNames.size(), cleaned) || folder.exists() ||
        folder.isSymbolicLink())
        return juce::Result::fail (wavetableLibraryText::bankExists);

    if (!libraryFolder.isDirectory() && !createPrivateFolder (libraryFolder))
        return juce::Result::fail ("Could not create the folder " + libraryFolder.getFullPathName());
    return folder.createDirectory();
}

// Library file names begin with the content digest, so an equal name means the same samples.
// Suppose entry 0 in bank 5 and entry 3 in bank 6 share a name: with bank 6 selected the result
// moves from 19 to 22, with "All" selected it stays 19.
int WavetableLibrary::findLibraryItem (const juce::File& file) const
{
    const auto fileName = file.getFileName();
    int result = embeddedItem;
    bool taken = false;
    for (size_t index = 0; index < entries.size(); ++index)
    {
        const auto& entry = entries[index];
        if (entry.file.getFileName() != fileName)
            continue;
        const auto item = firstLibraryItem + (int)index;
        if (hasPath (selectedFile) && samePath (entry.file, selectedFile))
            return item;
        if (!taken || entry.bank == selectedBank)
        {
            result = item;
            taken = true;
        }
    }
    return result;
}

bool WavetableLibrary::offersEmbeddedItem() const
{
    if (embeddedTable == nullptr)
        return false;
    // Weak, so remembering a removed table does not keep it alive; once it has expired it hides
    // nothing.
    const auto removed = removedTable.lock();
    return removed == nullptr || removed != embeddedTable;
}

std::vector<int> WavetableLibrary::matchingItems (const juce::String& searchText) const
{
    juce::StringArray words;
    words.addTokens (searchText.trim(), " ", "\"");

    std::vector<int> items;
    // Words are matched against name and bank together, so "vowels" finds the whole Vowels bank;
    // an empty search has no words and accepts every item offered.
    const auto offer = [&] (int item)
    {
        const auto bank = itemBank (item);
        const auto text =
            itemName (item) + " " + (juce::isPositiveAndBelow (bank, bankNames.size()) ? bankNames[bank] : "");
        for (const auto& word : words)
            if (!text.containsIgnoreCase (word))
                return;
        items.push_back (item);
    };

    if (offersEmbeddedItem() && (selectedBank == allBank || selectedBank == importedBank))
        offer (embeddedItem);
    for (size_t index = 0; index < entries.size(); ++index)
        if (selectedBank == allBank || entries[index].bank == selectedBank)
            offer (firstLibraryItem + (int)index);
    for (int item = 0; item < wavetableBankCount; ++item)
        if (selectedBank == allBank || selectedBank == factoryWavetableDefinitions[(size_t)item].category + 1)
            offer (item);
    return items;
}

juce::String WavetableLibrary::itemName (int item) const
{
    if (juce::isPositiveAndBelow (item, wavetableBankCount))
        return factoryWavetableDefinitions[(size_t)item].displayName;
    if (item == embeddedItem)
        return embeddedTable != nullptr && embeddedTable->name.isNotEmpty()
                   ? embeddedTable->name
                   : juce::String (wavetableLibraryText::unnamedEmbedded);
    if (const auto* entry = entryOf (item))
        return entry->name;
    return {};
}

int WavetableLibrary::itemBank (int item) const
{
    if (juce::isPositiveAndBelow (item, wavetableBankCount))
        return factoryWavetableDefinitions[(size_t)item].category + 1;
    if (const auto* entry = entryOf (item))
        return entry->bank;
    return importedBank;
}

// Factory items give a negative index and so null. The pointer is into `entries` and must not be
// kept past the next refresh.
const WavetableLibrary::LibraryEntry* WavetableLibrary::entryOf (int item) const
{
    const auto index = item - firstLibraryItem;
    return juce::isPositiveAndBelow (index, (int)entries.size()) ? &entries[(size_t)index] : nullptr;
}

WavetableLibrary::LibraryEntry* WavetableLibrary::entryOf (int item)
{
    return const_cast<LibraryEntry*> (std::as_const (*this).entryOf (item));
}

bool WavetableLibrary::isExistingLibraryFile (int item) const
{
    const auto* entry = entryOf (item);
    return entry != nullptr && entry->file.existsAsFile();
}

int WavetableLibrary::shownBankCount (int bank) const
{
    if (!juce::isPositiveAndBelow (bank, (int)bankCounts.size()))
        return 0;
    // Added at query time because a removal can withdraw the embedded item without a rescan.
    const auto embeddedExtra = (bank == allBank || bank == importedBank) && offersEmbeddedItem() ? 1 : 0;
    return bankCounts[(size_t)bank] + embeddedExtra;
}

// Deleting only the root's copy would not last, as the next refresh would copy the file back from
// the legacy folder. The legacy file goes first, so if its removal fails the root's copy is still
// in place.
std::vector<juce::File> WavetableLibrary::removalTargets (const juce::File& file) const
{
    const auto legacy = legacyFolder();
    if (hasPath (legacy) && !samePath (legacy, libraryFolder))
    {
        const auto parent = file.getParentDirectory();
        if (samePath (parent, libraryFolder) || samePath (parent, legacy))
        {
            std::vector<juce::File> targets;
            for (const auto& folder : {legacy, libraryFolder})
                if (const auto target = placeInFolder (folder, file.getFileName()))
                    targets.push_back (*target);
            return targets;
        }
    }
    return {file};
}

bool WavetableLibrary::removeFromLibrary (const juce::File& file)
{
    // Targets that are already absent are skipped; a failure stops here, with earlier targets
    // already moved.
    for (const auto& target : removalTargets (file))
        if (target.existsAsFile() && !moveToUserTrash (target))
            return false;

    // The next refresh may find no file for the current table and make it the embedded one; this
    // mark keeps that row from being offered. It relies on currentItem still matching the entries
    // of the last scan.
    if (const auto* current = entryOf (currentItem); current != nullptr && samePath (current->file, file))
        removedTable = currentTable;
    return true;
}

void WavetableLibrary::setEmbeddedTable (WavetablePtr table)
{
    embeddedTable = std::move (table);
    embeddedThumbnail = embeddedTable != nullptr ? wavetableThumbnail (*embeddedTable) : WavetableThumbnail{};
}
} // namespace tessivane
