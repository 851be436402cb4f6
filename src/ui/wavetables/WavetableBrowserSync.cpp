// Keeping the browser pointed at what its module plays, and showing a freshly imported file.

#include "ui/wavetables/WavetableBrowser.h"

#include "catalogue/KindPositions.h"
#include "model/Module.h"
#include "ui/wavetables/WavetableBrowserLook.h"
#include "wavetables/FactoryWavetables.h"
#include "wavetables/WavetableLibraryFiles.h"

namespace tessivane::ui
{
// Compares the module's table with the one last shown and updates just what differs. An imported
// table takes precedence over the built-in index.
void WavetableBrowser::showModuleWavetable (const Module& module)
{
    const auto imported = module.importedWavetable != nullptr;
    // The stored index is clamped, so an out-of-range value still gives a valid row and list item.
    const auto factoryIndex = juce::jlimit (0, wavetableBankCount - 1, (int)module.builtInWavetable);
    const auto table = imported ? module.importedWavetable : factoryWavetable (factoryIndex);
    const auto position = module.parameters[positions::wavetables::position];

    // Tables are compared by pointer. This works for built-in ones because factoryWavetable
    // returns the same object for an index on each call.
    const auto sameTable = table == library.currentTable;
    auto positionChanged = true;
    if (sameTable)
        positionChanged = positionSlider.getValue() != (double)position;
    else
        library.currentFile = imported ? wavetableLibraryFile (library.libraryFolder, *table) : juce::File();

    // Both values are saved before setEmbeddedTable and the assignments below, or the change tests
    // would compare new state with itself.
    const auto previousEmbedded = library.embeddedTable;
    const auto previousItem = library.currentItem;
    auto item = previousItem;
    if (!imported)
        item = factoryIndex;
    else if (!sameTable)
    {
        // Looks up the file that was set just above. An imported table without a library item
        // becomes the embedded one.
        item = library.findLibraryItem (library.currentFile);
        if (item == WavetableLibrary::embeddedItem && library.embeddedTable != table)
            library.setEmbeddedTable (table);
    }
    const auto embeddedChanged = library.embeddedTable != previousEmbedded;
    const auto rebuild = previousItem < 0 || embeddedChanged;

    library.currentItem = item;
    library.currentTable = table;
    // Set without notification, so following the module does not count as a user's edit.
    positionSlider.setValue (position, juce::dontSendNotification);
    // Moving the position needs at least two frames to have an effect.
    positionSlider.setEnabled (table->samples.size() >= 2 * (size_t)Wavetable::frameLength);

    if (rebuild)
        rebuildWavetableList();
    else if (item != previousItem)
        syncListSelection (true);
    if (embeddedChanged)
        bankList.repaint();
    if (positionChanged)
        repaint (layout.previewCard);
}

void WavetableBrowser::showLivePosition (float position, bool live)
{
    // The old shown value is worked out before the members are overwritten. Without a live
    // position, the slider's value stands in.
    const auto stored = (float)positionSlider.getValue();
    const auto shown = live ? position : stored;
    const auto before = livePositionShown ? livePosition : stored;
    livePosition = position;
    livePositionShown = live;
    // A value that is not a number never equals the last one, so it is always repainted.
    if (shown == before)
        return;
    // A single frame looks the same at every position.
    const auto& table = library.currentTable;
    if (table == nullptr || table->samples.size() < 2 * (size_t)Wavetable::frameLength)
        return;
    const auto area = layout.preview.getIntersection (getLocalBounds());
    if (!area.isEmpty())
        repaint (area);
}

void WavetableBrowser::selectImportedFile (const juce::File& file)
{
    searchField->setText ({}, false);
    library.selectedFile = file;
    refreshLibrary();

    // A file directly in the library folder belongs to the imported bank; one in a subfolder
    // "Pads" looks for a bank named "Pads".
    const auto parent = file.getParentDirectory();
    const auto bankName = parent.getFullPathName() == library.libraryFolder.getFullPathName()
                              ? library.bankNames[WavetableLibrary::importedBank]
                              : parent.getFileName();
    // indexOf gives -1 for an unknown name, and the bank selection is then left alone.
    const auto bank = library.bankNames.indexOf (bankName);
    if (bank >= 0)
        selectBankRow (bank);
}
} // namespace tessivane::ui
