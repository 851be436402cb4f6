/*
 * Builds the browser's widgets, wires their callbacks to commands, and keeps what they show in
 * step with the preset library it inherits from. The library holds the rows, the current preset
 * and the search text; after a change, presetListsChanged copies that state into the lists, labels
 * and fields. In the other direction, the preset box, the buttons and the text fields call into
 * the library or the command methods. The current preset arrives by polling the provider given to
 * bindPresetBox, and lastPolledPath decides whether a poll has anything to do. Inline edits are
 * settled by Return, Escape, loss of focus or closing. Everything here touches components, so it
 * belongs on the message thread.
 */
#include "ui/presets/PresetBrowser.h"

#include "ui/presets/ComboboxSubmenu.h"
#include "ui/presets/PresetBrowserLists.h"
#include "ui/velmor/Dialogs.h"

namespace velmor
{
namespace
{
const juce::String darkModeKey = "OV-DarkMode";

// An empty string or a bare preset name gives false, so bindPresetBox and refreshCurrentPreset
// neither ask for the row to be revealed nor start a scan for it.
bool isAbsolutePresetPath (const juce::String& path)
{
    return path.startsWithChar ('/') || path.startsWithChar ('~');
}

void styleSectionLabel (juce::Label& label, const juce::String& text)
{
    label.setJustificationType (juce::Justification::centredLeft);
    label.setFont (juce::Font (13.0f, juce::Font::bold));
    label.setText (text, juce::dontSendNotification);
    // Clicks on the heading fall through to the browser beneath it, so its own mouse handlers see
    // them.
    label.setInterceptsMouseClicks (false, false);
}

// Makes the editor's built-in background and outlines transparent, because styleTextField supplies
// the visible fill and outlines through the field's own colour members.
void styleFieldText (juce::TextEditor& field, const PresetBrowserPalette& palette)
{
    field.setColour (juce::TextEditor::backgroundColourId, juce::Colours::transparentBlack);
    field.setColour (juce::TextEditor::outlineColourId, juce::Colours::transparentBlack);
    field.setColour (juce::TextEditor::focusedOutlineColourId, juce::Colours::transparentBlack);
    field.setColour (juce::TextEditor::textColourId, palette.primaryText);
    field.setColour (juce::TextEditor::highlightColourId, palette.accent);
    field.setColour (juce::TextEditor::highlightedTextColourId, palette.primaryText);
    field.setColour (juce::CaretComponent::caretColourId, palette.primaryText);
    // Setting textColourId affects only text inserted later; text already in the field needs
    // recolouring too, or it would keep the previous theme's colour.
    field.applyColourToAllText (palette.primaryText);
}
} // namespace

PresetBrowser::PresetBrowser()
{
    // The children must exist before applyTheme runs at the end, since that dereferences the three
    // lists.
    initialiseChildren();

    productFolders.loadSharedSettings();
    // A null result gets one more attempt. If there are still no settings, or the attribute is
    // absent, the browser starts in the light theme.
    if (productFolders.sharedSettings() == nullptr)
        productFolders.loadSharedSettings();
    if (const auto* settings = productFolders.sharedSettings())
        darkMode = settings->getBoolAttribute (darkModeKey, false);

    setAlwaysOnTop (true);
    // Without keyboard focus the browser would not receive the Escape key that keyPressed turns
    // into a close.
    setWantsKeyboardFocus (true);
    showWarningBox = [this] (const juce::String& title, const juce::String& message)
    { Dialogs::message (*this, title, message, {}); };
    useFrameworkChoosers();
    applyTheme();
}

void PresetBrowser::initialiseChildren()
{
    addAndMakeVisible (titleLabel);
    titleLabel.setJustificationType (juce::Justification::centredLeft);
    titleLabel.setFont (juce::Font (16.0f, juce::Font::bold));
    titleLabel.setText ("Preset Browser", juce::dontSendNotification);
    titleLabel.setInterceptsMouseClicks (false, false);

    addAndMakeVisible (statusLabel);
    statusLabel.setJustificationType (juce::Justification::centredRight);
    statusLabel.setFont (juce::Font (12.0f));
    statusLabel.setInterceptsMouseClicks (false, false);

    const std::pair<PresetBrowserIconButton*, const char*> tooltips[] = {
        {&darkModeButton, "Toggle preset browser dark mode"},
        {&addBankButton, "Add bank"},
        {&removeBankButton, "Remove bank"},
        {&bankPhotoButton, "Change bank photo"},
        {&importButton, "Import presets"},
        {&exportButton, "Export presets"},
        {&addCategoryButton, "Add category"},
        {&removeCategoryButton, "Remove category"},
        {&assignCategoryButton, "Assign category"},
        {&deletePresetButton, "Delete preset"},
        {&showInFolderButton, "Show preset in folder"}};
    for (auto [button, tooltip] : tooltips)
    {
        button->setTooltip (tooltip);
        addAndMakeVisible (*button);
    }
    // No bank is selected yet; syncListsToLibrary updates this state through updateBankPhotoButton
    // whenever the lists change.
    bankPhotoButton.setEnabled (false);

    for (auto [label, text] :
         {std::pair{&banksLabel, "BANKS"}, {&categoriesLabel, "CATEGORIES"}, {&presetsLabel, "PRESETS"}})
    {
        styleSectionLabel (*label, text);
        addAndMakeVisible (*label);
    }

    // The models come before the lists because each list is handed a plain pointer to its model.
    // The destructor takes them down in the opposite order.
    bankModel = std::make_unique<BankModel> (*this);
    categoryModel = std::make_unique<CategoryModel> (*this);
    presetModel = std::make_unique<PresetModel> (*this);

    bankList = std::make_unique<PresetBrowserBankList>();
    bankList->model = bankModel.get();
    // A bank with a valid photo gets a 60 pixel row and any other bank 30. The range check gives
    // 30 for a row the library no longer has, for example when the list asks before it has been
    // updated.
    bankList->rowHeight = [this] (int row)
    {
        const auto& banks = getBankEntries();
        return row >= 0 && row < banks.size() && banks.getReference (row).artwork.isValid() ? 60 : 30;
    };
    bankList->onRowSelected = [this] (int row)
    {
        // Raising the counter before the selection changes makes an earlier click record stale, so
        // a click on the previous bank cannot pair with a later one.
        ++clickGeneration;
        selectBank (row);
    };
    addAndMakeVisible (*bankList);
    bankList->updateContent();

    categoryList = std::make_unique<juce::ListBox> (juce::String(), categoryModel.get());
    presetList = std::make_unique<PresetListBox> (*this, *presetModel);
    for (auto* list : {categoryList.get(), static_cast<juce::ListBox*> (presetList.get())})
    {
        addAndMakeVisible (*list);
        list->setRowHeight (30);
        list->setMultipleSelectionEnabled (false);
        list->setColour (juce::ListBox::backgroundColourId, juce::Colours::transparentBlack);
        list->setOutlineThickness (0);
    }

    addAndMakeVisible (closeButton);
    closeButton.onClick = [this] { closeBrowser(); };
    // The button flips its own state before onClick runs, so the handler reads the new choice
    // rather than the old one.
    darkModeButton.setClickingTogglesState (true);
    darkModeButton.onClick = [this] { setDarkMode (darkModeButton.getToggleState()); };
    showInFolderButton.onClick = [this] { showInFolder(); };

    addAndMakeVisible (searchField);
    searchField.setFont (juce::Font (12.0f));
    searchField.placeholderText = "Search";
    searchField.hidePlaceholderWhenFocused = true;
    // The hint comes from the field's placeholderText, so the text editor's built-in empty text is
    // left blank to avoid drawing two.
    searchField.setTextToShowWhenEmpty ({}, juce::Colours::transparentBlack);
    searchField.addListener (this);

    addChildComponent (newNameField);
    newNameField.setFont (juce::Font (12.0f));
    newNameField.setSelectAllWhenFocused (true);
    newNameField.addListener (this);

    addBankButton.onClick = [this] { beginNameEditor (newBankMode); };
    addCategoryButton.onClick = [this] { beginNameEditor (newCategoryMode); };
    removeBankButton.onClick = [this] { removeSelectedBank(); };
    removeCategoryButton.onClick = [this] { removeSelectedCategory(); };
    assignCategoryButton.onClick = [this] { showAssignCategoryMenu(); };
    deletePresetButton.onClick = [this] { deleteSelectedPreset(); };
    bankPhotoButton.onClick = [this] { chooseBankArtwork(); };
    // While an import runs, the same button cancels it.
    importButton.onClick = [this] { isImportingPresets() ? cancelPresetImport() : choosePresetArchiveToImport(); };
    exportButton.onClick = [this] { choosePresetArchiveToExport(); };

    addChildComponent (presetFieldEditor);
    presetFieldEditor.setFont (juce::Font (12.0f));
    presetFieldEditor.setSelectAllWhenFocused (true);
    presetFieldEditor.addListener (this);

    addChildComponent (folderNameField);
    folderNameField.setFont (juce::Font (12.0f));
    // Border and left indent are copied from the preset field so that text starts at the same
    // horizontal offset in both; the top indent stays the folder field's own.
    folderNameField.setBorder (presetFieldEditor.getBorder());
    folderNameField.setIndents (presetFieldEditor.getLeftIndent(), folderNameField.getTopIndent());
    folderNameField.setJustification (juce::Justification::centredLeft);
    folderNameField.setSelectAllWhenFocused (true);
    folderNameField.addListener (this);
}

PresetBrowser::~PresetBrowser()
{
    // A running import stops at its next entry; the pool waits for it when it goes.
    cancelPresetImport();
    stopTimer();
    // The fields are members and outlive this body, so they are detached first; a focus change
    // during teardown then cannot start a rename or create a folder.
    for (auto* field : {&searchField, &newNameField, &presetFieldEditor, &folderNameField})
        field->removeListener (this);
    // The scan is stopped before the pending update is cancelled, so an update posted while the
    // scan was still running is dropped as well.
    stopScan();
    cancelPendingUpdate();
    // The lists hold plain pointers to the models: let them go first.
    presetList.reset();
    categoryList.reset();
    bankList.reset();
}

// --- Theme -------------------------------------------------------------------------------------------

void PresetBrowser::styleTextField (PresetBrowserMetadataEditor& field) const
{
    field.backgroundColour = palette.fieldFill;
    field.outlineColour = palette.fieldOutline;
    field.focusedOutlineColour = palette.focusedOutline;
    styleFieldText (field, palette);
    // Alpha 0xbf is 191 of 255, about 75 percent, which keeps the hint fainter than typed text.
    field.placeholderColour = palette.secondaryText.withAlpha ((juce::uint8)0xbf);
}

// The normal theme is applied first and overridden only while renaming a bank that has a photo.
// Moving from such a bank to a plain folder therefore restores the ordinary colours. Over the
// photo the text is white, and the focused outline is white at 0x99, 153 of 255 or 60 percent.
void PresetBrowser::styleFolderNameField()
{
    styleTextField (folderNameField);
    if (folderRenamePending && folderRenameIsBank && bankHasArtwork (folderRenameLocation.bank))
    {
        folderNameField.backgroundColour = juce::Colours::transparentBlack;
        folderNameField.outlineColour = juce::Colours::transparentBlack;
        folderNameField.focusedOutlineColour = juce::Colours::white.withAlpha ((juce::uint8)0x99);
        folderNameField.setColour (juce::TextEditor::textColourId, juce::Colours::white);
        folderNameField.setColour (juce::CaretComponent::caretColourId, juce::Colours::white);
        folderNameField.applyColourToAllText (juce::Colours::white);
    }
    folderNameField.repaint();
}

void PresetBrowser::applyTheme()
{
    palette = PresetBrowserPalette::forTheme (darkMode);
    titleLabel.setColour (juce::Label::textColourId, palette.titleText);
    statusLabel.setColour (juce::Label::textColourId, palette.secondaryText);
    for (auto* label : {&banksLabel, &categoriesLabel, &presetsLabel})
        label->setColour (juce::Label::textColourId, palette.primaryText);

    for (auto* field : {&searchField, &newNameField, &presetFieldEditor})
        styleTextField (*field);
    if (newNameField.isVisible() && nameEditorMode != noNameEditor)
        newNameField.placeholderText = nameEditorMode == newBankMode ? "New Bank" : "New Category";
    styleFolderNameField();

    closeButton.hoverColour = palette.accent;
    closeButton.crossColour = palette.secondaryText;
    closeButton.crossDownColour = palette.primaryText;
    for (auto* button :
         {&darkModeButton, &addBankButton, &removeBankButton, &bankPhotoButton, &importButton, &exportButton,
          &addCategoryButton, &removeCategoryButton, &assignCategoryButton, &deletePresetButton, &showInFolderButton})
    {
        button->backgroundColour = palette.accent.getARGB();
        button->glyphColour = palette.secondaryText.getARGB();
        button->glyphDownColour = palette.primaryText.getARGB();
        button->repaint();
    }
    // No notification is sent, otherwise setting the toggle here would call setDarkMode again and
    // store the choice a second time.
    darkModeButton.setToggleState (darkMode, juce::dontSendNotification);

    repaint();
    bankList->repaint();
    categoryList->repaint();
    presetList->repaint();
}

void PresetBrowser::setDarkMode (bool dark)
{
    darkMode = dark;
    applyTheme();
    storeDarkMode();
}

// The settings are loaded again before the one attribute is changed, because the whole element is
// written back. If none can be loaded, the choice still applies to this browser but is not stored;
// a failed write is only logged, with no dialog.
void PresetBrowser::storeDarkMode()
{
    productFolders.loadSharedSettings();
    auto* settings = productFolders.sharedSettings();
    if (settings == nullptr)
    {
        productFolders.loadSharedSettings();
        settings = productFolders.sharedSettings();
    }
    if (settings == nullptr)
        return;
    settings->setAttribute (darkModeKey, darkMode ? 1 : 0);
    if (!ProductFolders::writeSettingsFile (*settings, productFolders.getSharedSettingsFile()))
        juce::Logger::writeToLog ("Could not save the browser's dark mode to " +
                                  productFolders.getSharedSettingsFile().getFullPathName());
}

// --- Binding and the current preset -------------------------------------------------------------------

void PresetBrowser::bindPresetBox (ComboboxSubmenu& box, std::function<juce::String()> provider,
                                   std::function<void()> onLoad)
{
    presetBox = &box;
    currentPresetProvider = std::move (provider);
    loadCallback = std::move (onLoad);

    // Recording the path now keeps the first timer tick from treating the initial preset as a
    // change.
    lastPolledPath = currentPresetProvider ? currentPresetProvider() : juce::String();
    setCurrentPreset (lastPolledPath);
    revealCurrentPreset = isAbsolutePresetPath (lastPolledPath);
    // With no scan done or running, only the flag is set here; showOver starts a scan later.
    if (revealCurrentPreset && (hasScanned || scanning))
        scanLocations();

    // The box keeps these callbacks and may outlive the browser. With the safe pointer they then
    // report an empty path or do nothing.
    juce::Component::SafePointer<PresetBrowser> self (this);
    box.currentPresetProvider = [self] { return self != nullptr ? self->getCurrentPresetPath() : juce::String(); };
    box.onStep = [self] (int step)
    {
        if (self != nullptr)
            self->requestPresetStep (step);
    };
    box.onRefresh = [self]
    {
        if (self != nullptr)
            self->requestRescan();
    };
    // The setCurrentPreset call above reached the box before its provider was connected, so the
    // box is asked again now. The empty path is no preset name: a bound box shows what its
    // provider returns.
    box.setCurrentPreset ({});
    startTimer (pollIntervalMs);
}

void PresetBrowser::timerCallback()
{
    refreshCurrentPreset();
}

void PresetBrowser::restOffScreen (bool resting)
{
    if (resting)
        stopTimer();
    else if (currentPresetProvider)
    {
        // Polling once straight away shows a change made while off the screen without waiting up
        // to 100 ms for the first tick.
        refreshCurrentPreset();
        startTimer (pollIntervalMs);
    }
}

void PresetBrowser::refreshCurrentPreset()
{
    // While pollGuard is set, lastPolledPath stays untouched, so a change that happens meanwhile
    // is still noticed by a later tick.
    if (!currentPresetProvider || pollGuard)
        return;
    const auto path = currentPresetProvider();
    if (path == lastPolledPath)
        return;
    lastPolledPath = path;
    setCurrentPreset (path);
    revealCurrentPreset = isAbsolutePresetPath (path);
    if (revealCurrentPreset && (hasScanned || scanning))
        scanLocations();
}

// The library is updated first because the selection below reads currentRow. A negative row means
// the preset is not in the list shown, and the selection is cleared. The cast gives null when no
// box is bound or the box is gone, and then only the list follows.
void PresetBrowser::setCurrentPreset (const juce::String& path)
{
    PresetLibrary::setCurrentPreset (path);
    if (presetList != nullptr)
    {
        if (currentRow < 0)
            presetList->deselectAllRows();
        else
        {
            presetList->selectRow (currentRow);
            presetList->scrollToEnsureRowIsOnscreen (currentRow);
        }
    }
    if (auto* box = dynamic_cast<ComboboxSubmenu*> (presetBox.get()))
        box->setCurrentPreset ({});
}

// --- Showing and closing ------------------------------------------------------------------------------

void PresetBrowser::showOver (juce::Rectangle<int> parentArea)
{
    if (getRoots().isEmpty())
        setRootFolder (productFolders.getPresetsFolder().getFullPathName());
    setBounds (parentArea);

    // Fits one panel side to the parent with 8 pixels spare at each end. With a limit of 760, a
    // parent 1000 wide gives min(760, 984) = 760, and one 500 wide gives 484. A parent of 300
    // counts as 336 and gives 320, so the panel then runs past the edge.
    const auto side = [] (int limit, int parent, int smallest, int smallParent)
    { return limit < smallest ? smallest : std::min (limit, std::max (parent, smallParent) - 16); };
    // Centres the panel when there is room, else starts it 8 pixels in. Parent 1000 and size 760
    // leave 240 free, so it starts at 120; parent 300 and size 320 leave -20, so it starts at 8.
    const auto place = [] (int parent, int size)
    {
        const int free = parent - size;
        int position = free > 15 ? free / 2 : 8;
        if (position + size > parent - 8)
            position = free < 17 ? 8 : free - 8;
        return position;
    };
    const int width = side (panelSizeLimit.x, parentArea.getWidth(), 320, 336);
    const int height = side (panelSizeLimit.y, parentArea.getHeight(), 220, 236);
    panelBounds = {place (parentArea.getWidth(), width), place (parentArea.getHeight(), height), width, height};

    startScan();
    resized();
    toFront (true);
    // A browser already fully shown is not faded again, which would make it flicker. A hidden or
    // half-faded one starts from transparent and takes 35 ms; its bounds do not move.
    if (!isVisible() || getAlpha() < 1.0f)
    {
        setAlpha (0.0f);
        setVisible (true);
        animator.animateComponent (this, getBounds(), 1.0f, 35, false, 1.0, 1.0);
    }
}

// Open edits are committed while the fields are still showing, then the browser is hidden. The
// animation is cancelled without jumping to its end, so a fade cut short could leave a partial
// alpha; it is set back to 1 explicitly.
void PresetBrowser::closeBrowser()
{
    ++clickGeneration;
    commitNameEditor (true);
    renamePreset();
    animator.cancelAnimation (this, false);
    setAlpha (1.0f);
    setVisible (false);
}

// Only Escape without modifiers closes the browser. Returning false for other keys lets them
// travel on to the parent component.
bool PresetBrowser::keyPressed (const juce::KeyPress& key)
{
    const auto mods = key.getModifiers();
    if (key.getKeyCode() == juce::KeyPress::escapeKey && !mods.isShiftDown() && !mods.isCtrlDown() &&
        !mods.isAltDown() && !mods.isCommandDown())
    {
        closeBrowser();
        return true;
    }
    return false;
}

// The status text lasts until the next syncListsToLibrary, which writes the library's own status
// over it. An empty showWarningBox leaves the status line as the only report.
void PresetBrowser::showError (const juce::String& message)
{
    statusLabel.setText (message, juce::dontSendNotification);
    if (showWarningBox)
        showWarningBox ("Preset Browser", message);
}

void PresetBrowser::showInFolder()
{
    // The rename is settled before the selection is read, so the file looked up is the one with
    // its new name. A half-typed bank or category name is discarded instead.
    renamePreset();
    commitNameEditor (false);
    const auto* preset = getSelectedPreset();
    if (preset != nullptr && preset->file.existsAsFile())
    {
        preset->file.revealToUser();
        return;
    }
    showError ("Select a preset first");
}

// --- Following the library ----------------------------------------------------------------------------

void PresetBrowser::presetListsChanged()
{
    // The lists are synchronised first; in the other order the status text would overwrite the
    // error just shown.
    syncListsToLibrary();
    if (const auto problem = takeFileProblem(); problem.isNotEmpty())
        showError (problem);
}

void PresetBrowser::syncListsToLibrary()
{
    // The library may report changes before the lists are built or after the destructor has
    // released them.
    if (bankList == nullptr)
        return;
    statusLabel.setText (getStatusText(), juce::dontSendNotification);
    statusLabel.setInterceptsMouseClicks (isScanning(), false);
    statusLabel.setTooltip (isScanning() ? "Stop scan" : juce::String());
    // Writing the text only when it differs keeps the caret in place while the user types. Passing
    // false sends no change message, so this does not loop back into setSearchText.
    if (searchField.getText() != searchText)
        searchField.setText (searchText, false);
    bankList->setSelectedRow (findBankRow (currentBank));
    bankList->updateContent();

    categoryList->updateContent();
    // An empty currentCategory matches no row, so the value stays -1 and the selection is cleared.
    int categoryRow = -1;
    for (int row = 0; row < getCategoryEntries().size(); ++row)
        if (currentCategory.isNotEmpty() && getCategoryEntries().getReference (row).name == currentCategory)
            categoryRow = row;
    // The first true means do not scroll, so a refresh during a scan leaves the list where the
    // user scrolled it; setCurrentPreset, by contrast, brings its row into view.
    if (categoryRow >= 0)
        categoryList->selectRow (categoryRow, true, true);
    else
        categoryList->deselectAllRows();

    // The row count must be refreshed before selecting, because a list box ignores a row beyond
    // the count it knows.
    presetList->updateContent();
    if (currentRow >= 0)
        presetList->selectRow (currentRow, true, true);
    else
        presetList->deselectAllRows();
    updateBankPhotoButton();
    // Rows may have moved under an open folder-name field, so the layout runs again.
    if (folderRenamePending)
        resized();
    repaint();
}

// --- Text fields ----------------------------------------------------------------------------------------

void PresetBrowser::textEditorTextChanged (juce::TextEditor& field)
{
    if (&field == &searchField)
        setSearchText (searchField.getText());
}

// Return commits the edit in progress. The search field needs no case, since it filters on each
// text change.
void PresetBrowser::textEditorReturnKeyPressed (juce::TextEditor& field)
{
    if (&field == &presetFieldEditor)
        renamePreset();
    else if (&field == &folderNameField)
        renameFolder (true);
    else if (&field == &newNameField)
        commitNameEditor (true);
}

void PresetBrowser::textEditorEscapeKeyPressed (juce::TextEditor& field)
{
    if (&field == &presetFieldEditor)
    {
        // The pending edit is forgotten before the field is hidden, because hiding a focused field
        // also takes its focus away, and nothing may be left to commit by then.
        pendingFieldKind = pendingFieldItem = -1;
        presetFieldEditor.setVisible (false);
    }
    else if (&field == &folderNameField)
        renameFolder (false);
    else if (&field == &newNameField)
        commitNameEditor (false);
    else if (&field == &searchField)
    {
        // Clearing the field sends no text change message, so the library's search text is reset
        // separately.
        searchField.clear();
        setSearchText ({});
    }
}

// Clicking elsewhere commits, as Return does. The visibility checks skip a field that Escape or a
// finished commit has already hidden.
void PresetBrowser::textEditorFocusLost (juce::TextEditor& field)
{
    if (&field == &presetFieldEditor && presetFieldEditor.isVisible())
        renamePreset();
    else if (&field == &folderNameField && folderNameField.isVisible())
    {
        // Focus that moves to a child of the folder field still belongs to the edit. Focus that
        // goes elsewhere, or to no component at all, ends the edit and commits the name.
        const auto* focused = juce::Component::getCurrentlyFocusedComponent();
        if (focused == nullptr || (focused != &folderNameField && !folderNameField.isParentOf (focused)))
            renameFolder (true);
    }
    else if (&field == &newNameField && newNameField.isVisible())
        commitNameEditor (true);
}
} // namespace velmor
