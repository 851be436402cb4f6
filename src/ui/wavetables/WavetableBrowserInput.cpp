// The browser's layout, pointer, keyboard and file-drop handling, choosing rows, the inline new-bank
// entry and closing.

#include "ui/wavetables/WavetableBrowser.h"

#include "ui/wavetables/WavetableBrowserLook.h"
#include "ui/wavetables/WavetableBrowserParts.h"
#include "wavetables/library/WavetableImportModes.h"

namespace tessivane::ui
{
// Stores the computed layout before placing the children. The pointer and file-drop handlers test
// against these same rectangles, so what the user sees and what a press hits stay in step.
void WavetableBrowser::resized()
{
    layout = layoutWavetableBrowser (getWidth(), getHeight());
    searchField->setBounds (layout.searchField);
    closeButton->setBounds (layout.closeButton);
    addBankButton->setBounds (layout.addBankButton);
    bankNameField->setBounds (layout.bankNameField);
    deleteButton->setBounds (layout.deleteButton);
    revealButton->setBounds (layout.revealButton);
    bankList.setBounds (layout.bankList);
    wavetableList.setBounds (layout.wavetableList);
    positionSlider.setBounds (layout.positionSlider);
    importModeBox.setBounds (layout.importModeBox);
    importButton.setBounds (layout.importButton);
    exportButton.setBounds (layout.exportButton);
    if (bankDialog != nullptr)
        bankDialog->setBounds (getLocalBounds());
}

void WavetableBrowser::updateBoundsFromParent()
{
    // Without a parent the bounds stay as they are; with one, the browser covers it from its top
    // left corner.
    if (auto* parent = getParentComponent())
        setBounds (0, 0, parent->getWidth(), parent->getHeight());
}

void WavetableBrowser::parentHierarchyChanged()
{
    // The mode box and its menu follow the editor's look rather than the browser's own.
    auto* parent = getParentComponent();
    importModeBox.setLookAndFeel (parent != nullptr ? &parent->getLookAndFeel()
                                                    : &juce::LookAndFeel::getDefaultLookAndFeel());
    updateBoundsFromParent();
}

void WavetableBrowser::parentSizeChanged()
{
    updateBoundsFromParent();
}

// Pointer: a press outside the panel closes the browser; a drag across the preview scrubs the
// table position, one gesture per drag.

void WavetableBrowser::mouseMove (const juce::MouseEvent& event)
{
    // The same two conditions let mouseDown start a scrub, so the resize cursor shows where a left
    // press would begin one.
    const auto scrubbing = positionSlider.isEnabled() && layout.preview.contains (event.getPosition());
    setMouseCursor (scrubbing ? juce::MouseCursor::LeftRightResizeCursor : juce::MouseCursor::NormalCursor);
}

// A right click does nothing here; Ctrl-click stays an ordinary click (the command key's gestures).
void WavetableBrowser::mouseDown (const juce::MouseEvent& event)
{
    // A press on the browser commits a typed bank name, even one that then closes it. The
    // finishBankNameEdit call inside dismiss finds the field hidden and returns.
    finishBankNameEdit (true);
    if (!layout.panel.contains (event.getPosition()))
    {
        dismiss();
        return;
    }
    if (event.mods.isRightButtonDown() || !positionSlider.isEnabled() || !layout.preview.contains (event.getPosition()))
        return;
    dragLastX = event.position.x;
    dragging = true;
    positionGesture (true);
}

void WavetableBrowser::mouseDrag (const juce::MouseEvent& event)
{
    if (!dragging || layout.preview.getWidth() <= 0 || layout.preview.getHeight() <= 0)
        return;
    // Movement is added step by step, so pressing Shift halfway through changes the speed without
    // a jump. Over a preview 400 pixels wide, 40 pixels add 0.1 to the slider value, or 0.01 with
    // Shift.
    const auto dx = event.position.x - dragLastX;
    dragLastX = event.position.x;
    const auto fineness = event.mods.isShiftDown() ? 0.1 : 1.0;
    positionSlider.setValue (positionSlider.getValue() + (double)dx / layout.preview.getWidth() * fineness,
                             juce::sendNotificationSync);
}

void WavetableBrowser::mouseUp (const juce::MouseEvent&)
{
    // Clearing `dragging` in dismiss makes a later release return here, so the gesture is not
    // ended a second time.
    if (!dragging)
        return;
    dragging = false;
    positionGesture (false);
}

bool WavetableBrowser::keyPressed (const juce::KeyPress& key)
{
    // Escape first drops an open bank name without creating anything; with no name field open it
    // closes the browser. Other keys are reported as unused.
    if (key != juce::KeyPress (juce::KeyPress::escapeKey))
        return false;
    if (bankNameField->isVisible())
        finishBankNameEdit (false);
    else
        dismiss();
    return true;
}

// Files dropped on the panel: exactly one WAV or WT file is imported with the selected mode.

bool WavetableBrowser::isInterestedInFileDrag (const juce::StringArray& files)
{
    return files.size() == 1 && juce::File (files[0]).hasFileExtension ("wav;wt");
}

void WavetableBrowser::filesDropped (const juce::StringArray& files, int x, int y)
{
    // The drag test knows the files but not the position, so a drop on the dimmed area around the
    // panel is turned away here.
    if (!onFileImportRequested || !layout.panel.contains (x, y) || !isInterestedInFileDrag (files))
        return;
    onFileImportRequested (juce::File (files[0]), wavetableImportModeForItemId (importModeBox.getSelectedId()));
}

// Choosing a row asks the owner to apply it; the browser follows once the owner calls back with
// showModuleWavetable.

void WavetableBrowser::selectedRowsChanged (int lastRowSelected)
{
    if (suppressListSelection)
        return;
    // Comes before the range check, so that losing the selection (row -1) updates the buttons too.
    updateLibraryButtons();
    if (!juce::isPositiveAndBelow (lastRowSelected, (int)visibleItems.size()))
        return;
    const auto item = visibleItems[(size_t)lastRowSelected];
    if (item == library.currentItem)
        return;

    // Cleared before the owner is called, so a message the owner sets while applying the choice
    // stays visible.
    setStatusMessage ({});
    if (item == WavetableLibrary::embeddedItem)
    {
        if (onEmbeddedChosen)
            onEmbeddedChosen (library.embeddedTable);
    }
    else if (juce::isPositiveAndBelow (item, wavetableBankCount))
    {
        if (onFactoryChosen)
            onFactoryChosen ((WavetableBank)item);
    }
    else if (const auto* entry = library.entryOf (item))
    {
        // The new file is recorded before the owner is asked, so code running inside the callback
        // sees it as selected. On a refusal the previous file returns and the list moves back to
        // the module's current table, without scrolling.
        const auto previous = library.selectedFile;
        library.selectedFile = entry->file;
        if (onLibraryFileChosen && !onLibraryFileChosen (library.selectedFile))
        {
            library.selectedFile = previous;
            syncListSelection (false);
        }
    }
}

void WavetableBrowser::listBoxItemDoubleClicked (int row, const juce::MouseEvent&)
{
    returnKeyPressed (row);
}

void WavetableBrowser::returnKeyPressed (int row)
{
    if (!juce::isPositiveAndBelow (row, (int)visibleItems.size()))
        return;
    // Selecting the row runs selectedRowsChanged at once. If the owner refuses a library file, the
    // selection is moved back there, the test below fails and the browser stays open.
    wavetableList.selectRow (row);
    if (wavetableList.getSelectedRow (0) == row)
        dismiss();
}

// The inline new-bank entry in the bank list's header.

void WavetableBrowser::finishBankNameEdit (bool commit)
{
    if (!bankNameField->isVisible())
        return;
    // The text is read first, then the field is hidden before a bank is made or a box opens. Its
    // visibility marks an edit in progress, so a nested call, for example on lost focus, returns
    // at once.
    const auto name = bankNameField->getText().trim();
    bankNameField->setVisible (false);
    if (!commit || name.isEmpty())
        return;

    juce::File folder;
    const auto result = library.createBank (name, folder);
    if (result.failed())
    {
        if (showWarningBox)
            showWarningBox (*this, "Wavetable Bank", result.getErrorMessage(), {});
        return;
    }
    // An old search could hide tables of the new bank. It is cleared without a change message
    // because refreshLibrary runs next.
    searchField->setText ({}, false);
    refreshLibrary();
    // The rescan keeps the former bank selected, so the new one is looked up afterwards, by the
    // name of the folder createBank returned rather than by the typed text.
    for (int bank = 0; bank < library.bankNames.size(); ++bank)
        if (library.bankNames[bank].equalsIgnoreCase (folder.getFileName()))
        {
            selectBankRow (bank);
            break;
        }
}

void WavetableBrowser::dismiss()
{
    // A hidden browser returns here, so repeated calls do not run onClosed again. The callback
    // comes last, after the name edit, dialog and gesture have ended and the browser is hidden.
    if (!isVisible())
        return;
    finishBankNameEdit (true);
    if (bankDialog != nullptr && bankDialog->isVisible())
        bankDialog->cancel();
    dragging = false;
    positionGesture (false);
    setVisible (false);
    if (onClosed)
        onClosed();
}
} // namespace tessivane::ui
