// The browser's construction, destruction and the actions its children trigger.

#include "ui/wavetables/WavetableBrowser.h"

#include "settings/FileManager.h"
#include "ui/velmor/Dialogs.h"
#include "ui/velmor/PresetBrowserCloseButton.h"
#include "ui/velmor/PresetBrowserIconButton.h"
#include "ui/wavetables/WavetableBrowserLook.h"
#include "ui/wavetables/WavetableBrowserParts.h"
#include "wavetables/library/WavetableImportModes.h"

namespace tessivane::ui
{
namespace colours = wavetableBrowserColours;

namespace
{
// Field colours shared by the search field and the bank-name fields: our own rounded face and
// outline, the framework's own background and outlines transparent.
void applyFieldColours (velmor::PresetBrowserMetadataEditor& field)
{
    const auto accent = wavetableBrowserAccent();
    field.backgroundColour = colours::fieldBackground;
    field.outlineColour = colours::outline;
    field.focusedOutlineColour = accent.withAlpha ((juce::uint8)0xcc);
    field.setColour (juce::TextEditor::backgroundColourId, juce::Colours::transparentBlack);
    field.setColour (juce::TextEditor::outlineColourId, juce::Colours::transparentBlack);
    field.setColour (juce::TextEditor::focusedOutlineColourId, juce::Colours::transparentBlack);
    field.setColour (juce::TextEditor::textColourId, colours::text);
    field.setColour (juce::TextEditor::highlightColourId, accent.withAlpha ((juce::uint8)0x47));
    field.setColour (juce::CaretComponent::caretColourId, accent);
}

void setIconButtonColours (velmor::PresetBrowserIconButton& button)
{
    button.backgroundColour = wavetableBrowserAccent().withAlpha ((juce::uint8)0x33).getARGB();
    button.glyphColour = colours::secondaryText.getARGB();
    button.glyphDownColour = colours::text.getARGB();
}

void styleList (juce::ListBox& list, const juce::String& id, const juce::String& title, int rowHeight)
{
    list.setComponentID (id);
    list.setTitle (title);
    list.setRowHeight (rowHeight);
    list.setColour (juce::ListBox::backgroundColourId, juce::Colours::transparentBlack);
    if (auto* viewport = list.getViewport())
    {
        // A vertical step is one row high, so stepping moves the list by whole rows.
        viewport->setSingleStepSizes (20, rowHeight);
        // Dragging scrolls the list only for input that cannot hover, such as touch; a mouse drag
        // does not scroll it.
        viewport->setScrollOnDragMode (juce::Viewport::ScrollOnDragMode::nonHover);
        viewport->setScrollBarThickness (7);
        for (auto* bar : {&viewport->getVerticalScrollBar(), &viewport->getHorizontalScrollBar()})
            bar->setColour (juce::ScrollBar::thumbColourId, juce::Colour (0xff6e7884).withAlpha ((juce::uint8)0xbf));
    }
}

void styleTextButton (juce::TextButton& button, const juce::String& id)
{
    button.setComponentID (id);
    button.setMouseCursor (juce::MouseCursor::PointingHandCursor);
    button.setColour (juce::TextButton::buttonColourId, colours::buttonFace);
    button.setColour (juce::TextButton::textColourOffId, colours::text);
    button.setColour (juce::TextButton::textColourOnId, colours::text);
}
} // namespace

// Shared by the inline field in the bank list and the name field of the bank dialog, so both have
// the same length limit and look and differ only in font height.
void configureBankNameEditor (velmor::PresetBrowserMetadataEditor& field, float fontHeight)
{
    field.setTitle ("New bank name");
    field.setInputRestrictions (64);
    field.setFont (wavetableBrowserFont (false, fontHeight));
    // setFont() affects only text entered later, so the font is also applied to text already in
    // the field.
    field.applyFontToAllText (field.getFont());
    applyFieldColours (field);
    field.setIndents (6, 3);
    field.repaint();
}

// The child objects must exist before buildChildren(), which dereferences them, and the bank list
// must have its model before refreshLibrary() selects a row in it. The wavetable list is filled by
// rebuildWavetableList(), which is not called here.
WavetableBrowser::WavetableBrowser (int id, unsigned long long token, juce::File libraryFolder)
    : moduleId (id)
    , instanceToken (token)
    , library (std::move (libraryFolder))
{
    // The boxes and the file manager are reached through replaceable functions. Each use tests for
    // an empty one, so clearing a hook turns its action off; without showOkCancelBox nothing can
    // be deleted.
    showOkCancelBox = [] (juce::Component& owner, const juce::String& title, const juce::String& message,
                          std::function<void()> action)
    { velmor::Dialogs::confirm (owner, title, message, std::move (action)); };
    showWarningBox = [] (juce::Component& owner, const juce::String& title, const juce::String& message,
                         std::function<void()> action)
    { velmor::Dialogs::message (owner, title, message, std::move (action)); };
    revealFile = [] (const juce::File& file) { showInFileManager (file); };

    browserLookAndFeel = std::make_unique<WavetableBrowserLookAndFeel>();
    searchField = std::make_unique<SearchEditor>();
    bankNameField = std::make_unique<velmor::PresetBrowserMetadataEditor>();
    closeButton = std::make_unique<velmor::PresetBrowserCloseButton>();
    addBankButton =
        std::make_unique<velmor::PresetBrowserIconButton> ("Add Wavetable Bank", velmor::PresetBrowserIconButton::plus);
    deleteButton =
        std::make_unique<velmor::PresetBrowserIconButton> ("Delete Wavetable", velmor::PresetBrowserIconButton::minus);
    revealButton = std::make_unique<velmor::PresetBrowserIconButton> ("Show Wavetable in Folder",
                                                                      velmor::PresetBrowserIconButton::folder);
    bankModel = std::make_unique<BankModel> (*this);
    buildChildren();
    refreshLibrary();
}

void WavetableBrowser::buildChildren()
{
    const auto accent = wavetableBrowserAccent();
    setComponentID ("wavetableBrowser");
    setTitle ("Wavetable Browser");
    // Children inherit this look. The browser owns it, so the destructor has to detach it before
    // the member is destroyed.
    setLookAndFeel (browserLookAndFeel.get());
    setWantsKeyboardFocus (true);
    setFocusContainerType (juce::Component::FocusContainerType::keyboardFocusContainer);

    searchField->setComponentID ("wavetableBrowserSearch");
    searchField->setTitle ("Search wavetables");
    applyFieldColours (*searchField);
    searchField->setFont (wavetableBrowserFont (false, 15.0f));
    // The border is subtracted so that the text starts 10 px from the edge in total: a border of 1
    // gives an indent of 9.
    searchField->setIndents (10 - searchField->getBorder().getLeft(), 3);
    searchField->setInputRestrictions (120);
    searchField->onTextChange = [this] { rebuildWavetableList(); };
    searchField->onEscapeKey = [this] { dismiss(); };
    searchField->onReturnKey = [this] { chooseFromSearchField(); };
    addAndMakeVisible (*searchField);

    closeButton->setComponentID ("wavetableBrowserClose");
    closeButton->setButtonText ("Close wavetable browser");
    closeButton->setTitle ("Close wavetable browser");
    closeButton->setTooltip ("Close (Escape)");
    closeButton->hoverColour = accent.withAlpha ((juce::uint8)0x33);
    closeButton->crossColour = colours::secondaryText;
    closeButton->crossDownColour = colours::text;
    closeButton->onClick = [this] { dismiss(); };
    addAndMakeVisible (*closeButton);

    addBankButton->setComponentID ("wavetableAddBank");
    addBankButton->setTooltip ("Add a wavetable bank");
    setIconButtonColours (*addBankButton);
    // Decided once, here: without a library folder there is nowhere to create a bank.
    addBankButton->setEnabled (library.libraryFolder != juce::File());
    addBankButton->onClick = [this] { startBankNameEdit(); };
    addAndMakeVisible (*addBankButton);

    bankNameField->setComponentID ("wavetableInlineBankName");
    configureBankNameEditor (*bankNameField, 13.0f);
    bankNameField->placeholderText = "New Bank";
    bankNameField->placeholderColour = colours::secondaryText;
    bankNameField->setTextToShowWhenEmpty ({}, juce::Colours::transparentBlack);
    bankNameField->setSelectAllWhenFocused (true);
    // True keeps the typed name and false drops it. Losing the focus counts as keeping it, see
    // bankNameFocusLost().
    bankNameField->onReturnKey = [this] { finishBankNameEdit (true); };
    bankNameField->onEscapeKey = [this] { finishBankNameEdit (false); };
    bankNameField->onFocusLost = [this] { bankNameFocusLost(); };
    // Added hidden; startBankNameEdit() shows it.
    addChildComponent (*bankNameField);

    deleteButton->setComponentID ("wavetableDelete");
    deleteButton->setTooltip ("Delete the selected imported wavetable");
    setIconButtonColours (*deleteButton);
    deleteButton->onClick = [this] { deleteSelectedWavetable(); };
    revealButton->setComponentID ("wavetableRevealInFolder");
    revealButton->setTooltip ("Show the selected wavetable in the file manager");
    setIconButtonColours (*revealButton);
    revealButton->onClick = [this] { revealSelectedWavetable(); };
    addAndMakeVisible (*deleteButton);
    addAndMakeVisible (*revealButton);
    // No wavetable is selected yet, so both buttons start disabled.
    updateLibraryButtons();

    // The browser is itself the model of the wavetable list, so the bank list needs a separate
    // model object.
    bankList.setModel (bankModel.get());
    styleList (bankList, "wavetableBankList", "Banks", 30);
    addAndMakeVisible (bankList);

    wavetableList.setModel (this);
    // A row is selected on release, so pressing a row to begin a drag does not select it yet.
    wavetableList.setRowSelectedOnMouseDown (false);
    styleList (wavetableList, "wavetableBrowserList", "Wavetables", 44);
    addAndMakeVisible (wavetableList);

    positionSlider.setComponentID ("wavetableBrowserPosition");
    positionSlider.setTitle ("Position");
    positionSlider.setTooltip ("Scrub from the first frame to the last.");
    positionSlider.setSliderStyle (juce::Slider::LinearHorizontal);
    positionSlider.setTextBoxStyle (juce::Slider::NoTextBox, false, 0, 0);
    // An interval of 0 makes the position continuous instead of snapping it to steps.
    positionSlider.setRange (0.0, 1.0, 0.0);
    positionSlider.onDragStart = [this] { positionGesture (true); };
    positionSlider.onDragEnd = [this] { positionGesture (false); };
    positionSlider.onValueChange = [this] { positionValueChanged(); };
    addAndMakeVisible (positionSlider);

    importModeBox.setComponentID ("wavetableBrowserFrameSize");
    importModeBox.setTitle ("WAV import mode");
    importModeBox.setTooltip (
        "Auto reads wavetable frames or converts audio. Use From Audio to convert an untagged WAV.");
    importModeBox.setColour (juce::ComboBox::textColourId, colours::text);
    // Item ids come from the shared table of choices, and importClicked() turns the selected id
    // back into a mode.
    for (const auto& choice : wavetableImportModeChoices)
        importModeBox.addItem (choice.text, choice.itemId);
    importModeBox.setSelectedId (1, juce::dontSendNotification);
    addAndMakeVisible (importModeBox);

    styleTextButton (importButton, "wavetableBrowserImport");
    styleTextButton (exportButton, "wavetableBrowserExport");
    addAndMakeVisible (importButton);
    addAndMakeVisible (exportButton);
    // Must follow styleTextButton(), which sets the plain colours that these replace.
    importButton.setColour (juce::TextButton::buttonColourId, accent);
    importButton.setColour (juce::TextButton::textColourOffId, colours::textOnAccent);
    importButton.setColour (juce::TextButton::textColourOnId, colours::textOnAccent);
    importButton.onClick = [this] { importClicked(); };
    exportButton.onClick = [this]
    {
        if (onExportRequested)
            onExportRequested();
    };
}

WavetableBrowser::~WavetableBrowser()
{
    // Taking the field apart can move the focus, and the handler would then finish an edit on a
    // browser that is being destroyed.
    bankNameField->onFocusLost = nullptr;
    // The dialog holds a reference to the browser, so it goes while the browser's members are
    // still alive.
    bankDialog.reset();
    // The lists must not call their models any more: one is a member about to be destroyed, the
    // other is this object.
    bankList.setModel (nullptr);
    wavetableList.setModel (nullptr);
    importModeBox.setLookAndFeel (nullptr);
    setLookAndFeel (nullptr);
}

WavetableBrowser::BankDialog* WavetableBrowser::bankDialogIfOpen() const noexcept
{
    // A closed dialog is hidden and kept for reuse, so its existence alone does not mean that it
    // is open.
    return bankDialog != nullptr && bankDialog->isVisible() ? bankDialog.get() : nullptr;
}

void WavetableBrowser::focusSearchField()
{
    searchField->grabKeyboardFocus();
}

void WavetableBrowser::importClicked()
{
    if (onImportRequested)
        onImportRequested (wavetableImportModeForItemId (importModeBox.getSelectedId()));
}

// Return in the search field moves the focus on to the results. A row that is already selected
// stays selected; otherwise the first match is taken. Without matches nothing happens and the
// focus stays in the field.
void WavetableBrowser::chooseFromSearchField()
{
    if (visibleItems.empty())
        return;
    if (wavetableList.getNumSelectedRows() == 0)
        wavetableList.selectRow (0);
    // JUCE expects a component to be on screen when it grabs the focus.
    if (isShowing())
        wavetableList.grabKeyboardFocus();
}

void WavetableBrowser::startBankNameEdit()
{
    // An edit still in progress is dropped first, so each start begins with an empty field.
    finishBankNameEdit (false);
    bankNameField->clear();
    bankNameField->setVisible (true);
    bankNameField->toFront (false);
    if (bankNameField->isShowing())
        bankNameField->grabKeyboardFocus();
    bankNameField->selectAll();
}

void WavetableBrowser::bankNameFocusLost()
{
    auto* focused = juce::Component::getCurrentlyFocusedComponent();
    // Focus that has only moved to a child inside the editor does not end the edit. Focus that has
    // gone nowhere, as when the window loses it, does.
    if (focused == bankNameField.get() || (focused != nullptr && bankNameField->isParentOf (focused)))
        return;
    finishBankNameEdit (true);
}

void WavetableBrowser::positionGesture (bool starts)
{
    // A repeated start or end is swallowed, so listeners get strictly alternating calls.
    if (gestureActive == starts)
        return;
    gestureActive = starts;
    if (onPositionGesture)
        onPositionGesture (starts);
}

void WavetableBrowser::positionValueChanged()
{
    // Only the preview and the slider's row are repainted, not the whole browser. Either area may
    // be empty in the current layout, in which case the other one is used alone.
    auto area = layout.preview;
    if (area.isEmpty())
        area = layout.positionRow;
    else if (!layout.positionRow.isEmpty())
        area = area.getUnion (layout.positionRow);
    repaint (area.getIntersection (getLocalBounds()));
    if (onPositionChanged)
        onPositionChanged ((float)positionSlider.getValue());
}

// Returns a library item index, not a row. With visibleItems {4, 9, 12}, row 1 gives item 9. The
// result is -1 when no row is selected or the item is not an existing library file, so callers
// must test it before using entryOf().
int WavetableBrowser::selectedExistingLibraryItem() const
{
    const auto row = wavetableList.getSelectedRow (0);
    if (!juce::isPositiveAndBelow (row, (int)visibleItems.size()))
        return -1;
    const auto item = visibleItems[(size_t)row];
    return library.isExistingLibraryFile (item) ? item : -1;
}

// Has to run again whenever the selection or the library changes; syncListSelection() does this at
// its end.
void WavetableBrowser::updateLibraryButtons()
{
    const auto enabled = selectedExistingLibraryItem() >= 0;
    deleteButton->setEnabled (enabled);
    revealButton->setEnabled (enabled);
}

void WavetableBrowser::deleteSelectedWavetable()
{
    const auto item = selectedExistingLibraryItem();
    if (item < 0 || !showOkCancelBox)
        return;
    const auto* entry = library.entryOf (item);
    // The answer may arrive after the browser has been deleted. The pointer then reads as null and
    // the removal is skipped.
    juce::Component::SafePointer<WavetableBrowser> self (this);
    showOkCancelBox (*this, "Delete Wavetable", wavetableRemovalQuestion (entry->name),
                     [self, file = entry->file]
                     {
                         if (self != nullptr)
                             self->removeConfirmed (file);
                     });
}

void WavetableBrowser::removeConfirmed (const juce::File& file)
{
    // On failure the lists are left as they are, and only the warning appears.
    if (!library.removeFromLibrary (file))
    {
        if (showWarningBox)
            showWarningBox (*this, "Delete Wavetable", wavetableLibraryText::removeFailed, {});
        return;
    }
    // The library comes first, since the list is rebuilt from its items and would otherwise still
    // offer the removed file.
    refreshLibrary();
    rebuildWavetableList();
    setStatusMessage (wavetableLibraryText::removed);
}

void WavetableBrowser::revealSelectedWavetable()
{
    const auto item = selectedExistingLibraryItem();
    if (item >= 0 && revealFile)
        revealFile (library.entryOf (item)->file);
}

void WavetableBrowser::setStatusMessage (const juce::String& text)
{
    // An unchanged text costs no repaint; a changed one repaints just the status area.
    if (statusMessage == text)
        return;
    statusMessage = text;
    repaint (layout.status);
}

// Rereads the library and brings the bank list in line with it. The wavetable list is not touched,
// so open() and removeConfirmed() call rebuildWavetableList() right afterwards to replace the old
// item indices.
void WavetableBrowser::refreshLibrary()
{
    library.refresh();

    // selectRow() reports to the model just as a click does. The flag makes bankRowChosen() ignore
    // that report, and the setter restores the old value on leaving.
    const juce::ScopedValueSetter<bool> quiet (suppressBankSelection, true);
    bankList.updateContent();
    bankList.selectRow (library.selectedBank);
    bankList.repaint();
    repaint (layout.previewCard);
}

void WavetableBrowser::rebuildWavetableList()
{
    const juce::ScopedValueSetter<bool> quiet (suppressListSelection, true);
    // The row-to-item map is replaced before updateContent(), which asks the model for its rows
    // again.
    visibleItems = library.matchingItems (searchField->getText());
    wavetableList.updateContent();
    if (auto* viewport = wavetableList.getViewport())
        viewport->setViewPosition (0, 0);
    syncListSelection (false);
    repaint (layout.wavetablesPanel);
}

void WavetableBrowser::syncListSelection (bool scroll)
{
    // Also called from rebuildWavetableList() with the flag already set. The setter puts back the
    // previous value, so the flag stays true for the caller.
    const juce::ScopedValueSetter<bool> quiet (suppressListSelection, true);
    const auto found = std::find (visibleItems.begin(), visibleItems.end(), library.currentItem);
    if (found == visibleItems.end())
        wavetableList.deselectAllRows();
    else
        wavetableList.selectRow ((int)(found - visibleItems.begin()), !scroll, true);
    wavetableList.repaint();
    updateLibraryButtons();
}

void WavetableBrowser::selectBankRow (int bank)
{
    // Set before the rebuild, because matchingItems() is passed only the search text and has to
    // take the bank from the library.
    library.selectedBank = bank;
    const juce::ScopedValueSetter<bool> quiet (suppressBankSelection, true);
    bankList.selectRow (bank);
    rebuildWavetableList();
}

void WavetableBrowser::bankRowChosen (int row)
{
    // Drops selections made by the code itself, and the row -1 that the list reports when nothing
    // is selected.
    if (suppressBankSelection || !juce::isPositiveAndBelow (row, library.bankNames.size()))
        return;
    selectBankRow (row);
}

// The bank list's model.

int WavetableBrowser::BankModel::getNumRows()
{
    return browser.library.bankNames.size();
}

juce::String WavetableBrowser::BankModel::getNameForRow (int row)
{
    // A row past the end gives an empty string, as StringArray checks the index.
    return browser.library.bankNames[row];
}

void WavetableBrowser::BankModel::selectedRowsChanged (int lastRowSelected)
{
    // Called for selections by the user and by code alike; bankRowChosen() tells them apart by the
    // flag.
    browser.bankRowChosen (lastRowSelected);
}

// The mode box's face: its text is drawn by the box's own label.

void WavetableBrowser::ImportModeBox::paint (juce::Graphics& g)
{
    // The half-pixel inset centres the 1 px outline on whole pixels. The size is clamped so that a
    // box without area gives no negative rectangle.
    const juce::Rectangle<float> r (0.5f, 0.5f, (float)std::max (getWidth() - 1, 0),
                                    (float)std::max (getHeight() - 1, 0));
    g.setColour (isPopupActive() ? colours::buttonFace.brighter (0.08f) : colours::fieldBackground);
    g.fillRoundedRectangle (r, 6.0f);
    // Passing true also counts focus held by a child, such as the box's label.
    g.setColour (hasKeyboardFocus (true) ? wavetableBrowserAccent().withAlpha ((juce::uint8)0xb2) : colours::outline);
    g.drawRoundedRectangle (r, 6.0f, 1.0f);

    // The arrow stays clear of the text: at width 120 it spans 101.5 to 109.5, while resized()
    // ends the label at 92.
    const auto cx = r.getRight() - 14.0f;
    const auto cy = r.getCentreY();
    juce::Path chevron;
    chevron.startNewSubPath (cx - 4.0f, cy - 2.0f);
    chevron.lineTo (cx, cy + 2.0f);
    chevron.lineTo (cx + 4.0f, cy - 2.0f);
    g.setColour (colours::secondaryText);
    g.strokePath (chevron, juce::PathStrokeType (1.35f, juce::PathStrokeType::mitered, juce::PathStrokeType::butt));
}

void WavetableBrowser::ImportModeBox::resized()
{
    // The base class places its label first; the loop then overrides that place, so the order
    // matters.
    juce::ComboBox::resized();
    for (auto* child : getChildren())
        if (auto* label = dynamic_cast<juce::Label*> (child))
        {
            label->setBorderSize ({1, 0, 1, 0});
            label->setBounds (10, 0, std::max (getWidth() - 38, 0), getHeight());
            break;
        }
}
} // namespace tessivane::ui
