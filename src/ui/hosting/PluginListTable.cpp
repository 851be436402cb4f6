// The browsing side of the plug-in list panel: the table of known plug-ins and failed files, its
// search box and filter buttons, loading a row, the row menu.

#include "ui/hosting/PluginListPanel.h"

#include "ui/hosting/HostPanel.h"
#include "ui/velmor/Palette.h"

namespace tessivane
{
namespace colours = ui::hostColours;

namespace
{
// All filter buttons are children of the same panel, and JUCE switches off siblings that share a
// group id. The two sets therefore need different ids, or choosing a format would switch off the
// chosen type.
constexpr int typeGroup = 0x4F564654;   // 'OVFT'
constexpr int formatGroup = 0x4F564646; // 'OVFF'

const juce::String emDash = juce::String (juce::CharPointer_UTF8 ("\xe2\x80\x94"));

juce::Colour formatColour (const juce::String& format)
{
    if (format == "AU")
        return juce::Colour (0xff9dc8f6);
    if (format == "VST3")
        return juce::Colour (0xff93dfad);
    if (format == "VST2")
        return juce::Colour (0xffdbb0ef);
    if (format == "LV2")
        return juce::Colour (0xfff2b8a2);
    return colours::mutedText;
}

juce::Colour withScaledAlpha (juce::Colour colour, float factor)
{
    return colour.withAlpha ((juce::uint8)std::min (255, juce::roundToInt ((float)colour.getAlpha() * factor)));
}

// A rounded badge with the text in the colour, over a faint fill of it.
void drawTableBadge (juce::Graphics& g, const juce::String& text, juce::Colour colour, int width, int height)
{
    const juce::Font font (12.0f, juce::Font::bold);
    // The text gets 10 pixels on either side unless the cell is too narrow: text 40 wide gives a
    // badge of 60 in an 80 pixel column, but 53 in one of 65.
    const int badgeWidth = std::min (juce::roundToInt (font.getStringWidthFloat (text)) + 20, width - 12);
    const int y = (height - 20) / 2;
    g.setColour (withScaledAlpha (colour, 0.15f));
    g.fillRoundedRectangle (8.0f, (float)y, (float)badgeWidth, 20.0f, 10.0f);
    g.setColour (withScaledAlpha (colour, 0.36f));
    // The outline is moved in by half a pixel and is one pixel smaller than the fill, so that the
    // one-pixel line lies within the filled shape. The clamp to zero covers cells narrower than
    // the margins.
    g.drawRoundedRectangle (8.5f, (float)y + 0.5f, (float)std::max (0, badgeWidth - 1), 19.0f, 9.5f, 1.0f);
    g.setColour (colour);
    g.setFont (font);
    g.drawFittedText (text, {14, y, std::max (0, badgeWidth - 12), 20}, juce::Justification::centred, 1);
}
} // namespace

void PluginListPanel::configureFilterButton (juce::TextButton& button, int radioGroupId)
{
    addAndMakeVisible (button);
    button.setClickingTogglesState (true);
    button.setRadioGroupId (radioGroupId);
    button.setColour (juce::TextButton::buttonColourId, colours::control);
    button.setColour (juce::TextButton::buttonOnColourId, colours::accent);
    button.setColour (juce::TextButton::textColourOffId, colours::text);
    button.setColour (juce::TextButton::textColourOnId, colours::background);
    // The buttons the radio group switches off are told too: only the one now on refilters.
    button.onClick = [this, &button]
    {
        if (button.getToggleState())
            applyFilterAndSort();
    };
}

// Looks a button up by its label, which setUpTable makes with shownFormatName, so the caller must
// pass the shown name and not the format's raw one. The result is null if no button has that
// label.
juce::TextButton* PluginListPanel::formatButton (const juce::String& shownName) const
{
    for (auto* button : formatButtons)
        if (button->getButtonText() == shownName)
            return button;
    return nullptr;
}

void PluginListPanel::setUpTable()
{
    addAndMakeVisible (searchBox);
    searchBox.setTextToShowWhenEmpty ("Search", colours::mutedText);
    searchBox.setColour (juce::TextEditor::backgroundColourId, colours::background);
    searchBox.setColour (juce::TextEditor::outlineColourId, colours::outline);
    searchBox.setColour (juce::TextEditor::focusedOutlineColourId, colours::accent);
    searchBox.setColour (juce::TextEditor::textColourId, colours::text);
    searchBox.setJustification (juce::Justification::centredLeft);
    searchBox.setIndents (12, 1);
    searchBox.onTextChange = [this] { applyFilterAndSort(); };
    searchBox.onEscapeKey = [this]
    {
        // With false no text change is reported, so onTextChange does not run and the filter has
        // to be applied by hand afterwards.
        searchBox.setText ({}, false); // also empties its undo history
        applyFilterAndSort();
    };

    for (auto* button : {&allTypesButton, &instrumentsButton, &effectsButton})
        configureFilterButton (*button, typeGroup);
    // Switched on silently, because a notification would run the button's onClick and so
    // applyFilterAndSort, before the table has its model and columns.
    allTypesButton.setToggleState (true, juce::dontSendNotification);
    configureFilterButton (allFormatsButton, formatGroup);
    // One button is made for each format registered at this moment, so the formats must be in
    // formatManager before this runs.
    for (const auto* format : formatManager.getFormats())
        configureFilterButton (*formatButtons.add (new juce::TextButton (shownFormatName (format->getName()))),
                               formatGroup);
    allFormatsButton.setToggleState (true, juce::dontSendNotification);

    addAndMakeVisible (table);
    table.setModel (&tableModel);
    table.setColour (juce::ListBox::backgroundColourId, colours::surface);
    table.setOutlineThickness (0);
    table.setRowHeight (34);
    table.setHeaderHeight (30);
    auto& header = table.getHeader();
    header.setName ("PluginListHeader");
    styleHostTableHeader (header);
    constexpr int flags = juce::TableHeaderComponent::visible | juce::TableHeaderComponent::resizable |
                          juce::TableHeaderComponent::sortable;
    // The numbers after the names are column ids, not positions: Type has id 6 but stands third.
    // paintCell, getCellTooltip and filter.sortColumnId go by these ids, so a changed id must be
    // changed there too. The -1 means no maximum width.
    header.addColumn ("Name", 1, 235, 120, -1, flags);
    header.addColumn ("Company", 2, 155, 90, -1, flags);
    header.addColumn ("Type", 6, 105, 94, -1, flags);
    header.addColumn ("Format", 3, 80, 65, -1, flags);
    header.addColumn ("Status", 4, 100, 80, -1, flags);
    header.addColumn ("Version", 5, 85, 65, -1, flags);
    header.setSortColumnId (1, true);
    header.setStretchToFitActive (true);
    // The filter keeps its own copy of the header's sort order. Both must start alike, or the
    // header's arrow would show an order the rows do not have; sortOrderChanged carries later
    // changes over.
    filter.sortColumnId = 1;
    filter.sortForwards = true;
}

//==============================================================================
// Selection and loading

int PluginListPanel::selectedRow() const
{
    // The table keeps its selection apart from rows, so an index past the end of the present rows
    // counts as no selection.
    const int row = table.getSelectedRow (0);
    return row >= 0 && row < (int)rows.size() ? row : -1;
}

// Accepts any index: the range is tested first, so rows is read only for a row that exists.
bool PluginListPanel::rowIsLoadable (int row) const
{
    return row >= 0 && row < (int)rows.size() && !scanning && loadingAllowed && !rows[(size_t)row].failed;
}

// A failed file can be rescanned but not loaded, hence the different conditions. This does not
// look at scanning itself; setLoadingAllowed and selectedRowsChanged test that before they call
// it.
void PluginListPanel::updateSelectionButtons()
{
    const int row = selectedRow();
    rescanSelectedButton.setEnabled (row >= 0);
    loadSelectedButton.setEnabled (row >= 0 && loadingAllowed && !rows[(size_t)row].failed);
}

void PluginListPanel::setLoadingAllowed (bool allowed)
{
    loadingAllowed = allowed;
    loadFileButton.setEnabled (allowed && !scanning);
    // During a scan the selection buttons are left as they are, and only the stored flag changes
    // for them.
    if (!scanning)
        updateSelectionButtons();
}

void PluginListPanel::showListChangedByChooser()
{
    if (scanning)
        return;
    // The removal comes first in the condition, so it happens even if nobody listens, and before
    // rebuildRows, so the new rows no longer show the stale entries. The listener is told only if
    // something was removed.
    if (removeStaleEntries() > 0 && onListChanged)
        onListChanged();
    rebuildRows();
    applyFilterAndSort();
    folderList.updateContent();
    folderList.repaint();
    resetFoldersButton.setEnabled (state.additionalFolders.getNumPaths() > 0);
    updateSummary();
}

void PluginListPanel::focusSearchBox()
{
    searchBox.grabKeyboardFocus();
}

// The double-click and the load button both end here. A double-click can hit a failed row or come
// during a scan, so the test is made here and not left to the button's enabled state.
void PluginListPanel::loadRow (int row)
{
    if (rowIsLoadable (row) && onPluginChosen)
        onPluginChosen (rows[(size_t)row].description);
}

void PluginListPanel::loadSelected()
{
    loadRow (selectedRow());
}

void PluginListPanel::rescanSelected()
{
    if (const int row = selectedRow(); row >= 0)
        startSelectedRescan (rows[(size_t)row].identifier);
}

juce::PopupMenu PluginListPanel::rowMenu (const PluginListRow& row)
{
    juce::PopupMenu menu;
    menu.setLookAndFeel (getHostLookAndFeel ? &getHostLookAndFeel() : &getLookAndFeel());
    // The ids 1 and 2 are what applyRowMenuResult compares with. Zero is what JUCE reports for a
    // menu closed without a choice, so no item may use it.
    menu.addItem (1, "Load Plugin", !scanning && loadingAllowed && !row.failed && onPluginChosen != nullptr);
    menu.addItem (2, "Copy path to clipboard", row.identifier.isNotEmpty());
    return menu;
}

void PluginListPanel::showRowContextMenu (int row, juce::Point<int> screenPosition)
{
    if (row < 0 || row >= (int)rows.size())
        return;
    table.selectRow (row);
    // The menu stays open while the program runs on, and rows may be rebuilt meanwhile. The entry
    // is therefore copied, since its index could then mean another plug-in.
    const auto copy = rows[(size_t)row];
    // The panel can be deleted while the menu is open; the callback then gets null and does
    // nothing.
    juce::Component::SafePointer<PluginListPanel> safe (this);
    rowMenu (copy).showMenuAsync (juce::PopupMenu::Options().withTargetComponent (&table).withTargetScreenArea (
                                      {screenPosition.x, screenPosition.y, 0, 0}),
                                  [safe, copy] (int result)
                                  {
                                      if (auto* panel = safe.getComponent())
                                          panel->applyRowMenuResult (copy, result);
                                  });
}

// The conditions for loading are tested again, because a scan may have begun or loading been
// forbidden since rowMenu enabled the item. Copying the path has no such condition.
void PluginListPanel::applyRowMenuResult (const PluginListRow& row, int result)
{
    if (result == 2)
        juce::SystemClipboard::copyTextToClipboard (row.identifier);
    else if (result == 1 && !scanning && loadingAllowed && !row.failed && onPluginChosen)
        onPluginChosen (row.description);
}

//==============================================================================
// Table model

int PluginListPanel::InstrumentTableModel::getNumRows()
{
    return (int)panel.rows.size();
}

void PluginListPanel::InstrumentTableModel::paintRowBackground (juce::Graphics& g, int row, int width, int height,
                                                                bool selected)
{
    // JUCE also paints blank rows below the last one to fill the table's height, so the index can
    // lie past the end of rows.
    if (row < 0 || row >= (int)panel.rows.size())
        return;
    const bool failed = panel.rows[(size_t)row].failed;
    // A failed row has a red background only while it is selected; otherwise its muted text and
    // red status dot mark it.
    g.setColour (!selected ? colours::surface
                 : failed  ? colours::red.withAlpha ((juce::uint8)0x47)
                           : colours::accent.withAlpha ((juce::uint8)0x52));
    g.fillRoundedRectangle (2.0f, 2.0f, (float)width - 4.0f, (float)height - 4.0f, 8.0f);
    // The line is inset by 8 on both sides, so it needs a cell wider than 16 to have any length.
    if (!selected && width - 8 > 8)
    {
        g.setColour (colours::outline.withAlpha ((juce::uint8)0x8c));
        g.fillRect (8, height - 1, width - 16, 1);
    }
}

void PluginListPanel::InstrumentTableModel::paintCell (juce::Graphics& g, int row, int columnId, int width, int height,
                                                       bool)
{
    if (row < 0 || row >= (int)panel.rows.size())
        return;
    const auto& entry = panel.rows[(size_t)row];
    const auto failedColour = colours::mutedText.withAlpha ((juce::uint8)0xb2);
    const auto textColour = entry.failed ? failedColour : colours::text;

    if (columnId == 6 || columnId == 3)
    {
        // A failed file gets a dash instead of a type badge, but keeps its format badge, drawn
        // fainter below.
        if (columnId == 6 && entry.failed)
        {
            g.setColour (failedColour);
            g.setFont (juce::Font (13.5f));
            g.drawText (emDash, juce::Rectangle<int> (8, 0, width - 12, height), juce::Justification::centredLeft,
                        true);
            return;
        }
        if (columnId == 6)
            drawTableBadge (g, entry.type, juce::Colour (entry.description.isInstrument ? 0xffb7d1ffu : 0xfff0cc91u),
                            width, height);
        else
            drawTableBadge (g, entry.format, withScaledAlpha (formatColour (entry.format), entry.failed ? 0.7f : 1.0f),
                            width, height);
        return;
    }

    if (columnId == 4)
    {
        g.setColour (entry.failed ? colours::red.withAlpha ((juce::uint8)0xb2) : colours::green);
        // The dot is centred on the row's height: at 34 pixels it reaches from 13 to 21.
        g.fillEllipse (8.0f, (float)height * 0.5f - 4.0f, 8.0f, 8.0f);
        g.setColour (textColour);
        g.setFont (juce::Font (13.0f));
        g.drawText (entry.failed ? "Failed" : "Found", juce::Rectangle<int> (23, 0, width - 27, height),
                    juce::Justification::centredLeft, true);
        return;
    }

    // A column id not handled here leaves the text empty, as does a missing company. Only a
    // missing version is shown as a dash.
    juce::String text;
    if (columnId == 1)
        text = entry.name;
    else if (columnId == 2)
        text = entry.company;
    else if (columnId == 5)
        text = entry.version.isEmpty() ? emDash : entry.version;
    g.setColour (textColour);
    g.setFont (juce::Font (13.5f, columnId == 1 ? juce::Font::bold : juce::Font::plain));
    g.drawText (text, juce::Rectangle<int> (8, 0, width - 12, height), juce::Justification::centredLeft, true);
}

void PluginListPanel::InstrumentTableModel::cellClicked (int row, int, const juce::MouseEvent& event)
{
    if (event.mods.isPopupMenu())
        panel.showRowContextMenu (row, event.getScreenPosition());
}

void PluginListPanel::InstrumentTableModel::cellDoubleClicked (int row, int, const juce::MouseEvent&)
{
    panel.loadRow (row);
}

void PluginListPanel::InstrumentTableModel::sortOrderChanged (int newSortColumnId, bool isForwards)
{
    panel.filter.sortColumnId = newSortColumnId;
    panel.filter.sortForwards = isForwards;
    panel.applyFilterAndSort();
}

juce::String PluginListPanel::InstrumentTableModel::getCellTooltip (int row, int columnId)
{
    if (columnId != 6 || row < 0 || row >= (int)panel.rows.size())
        return {};
    // The badge may have to squeeze or shorten a long type, so the tooltip gives it in full.
    return panel.rows[(size_t)row].type;
}

void PluginListPanel::InstrumentTableModel::selectedRowsChanged (int)
{
    // While a scan runs, a new selection must not switch the buttons back on.
    if (!panel.scanning)
        panel.updateSelectionButtons();
}
} // namespace tessivane
