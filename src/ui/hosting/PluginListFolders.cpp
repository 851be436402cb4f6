// The additional scan folders of the plug-in list panel: the list, "Add Folder", "Remove" and
// "Reset to Defaults", and the Delete key.

#include "ui/hosting/PluginListPanel.h"

#include "ui/velmor/Palette.h"

namespace tessivane
{
namespace colours = ui::hostColours;

void PluginListPanel::setUpFolders()
{
    foldersHeading.setText ("Additional scan folders", juce::dontSendNotification);
    foldersHeading.setFont (juce::Font (14.0f, juce::Font::bold));
    foldersHeading.setColour (juce::Label::textColourId, colours::text);
    foldersNote.setText ("The platform's system plug-in locations are always scanned.", juce::dontSendNotification);
    foldersNote.setFont (juce::Font (12.0f));
    foldersNote.setColour (juce::Label::textColourId, colours::mutedText);
    addAndMakeVisible (foldersHeading);
    addAndMakeVisible (foldersNote);

    folderList.setModel (&foldersModel);
    folderList.setRowHeight (30);
    folderList.setColour (juce::ListBox::backgroundColourId, colours::surface);
    folderList.setOutlineThickness (0);
    addAndMakeVisible (folderList);

    resetFoldersButton.setTooltip ("Remove all additional folders and use only the platform defaults");
    addFolderButton.onClick = [this] { addFolder(); };
    removeFolderButton.onClick = [this] { removeSelectedFolder(); };
    resetFoldersButton.onClick = [this] { resetFolders(); };
    for (auto* button :
         std::initializer_list<juce::Button*>{&addFolderButton, &removeFolderButton, &resetFoldersButton})
        addAndMakeVisible (*button);

    // The choice arrives later through `chosen`, not as a return value; cancelling passes on an
    // empty File, which addChosenFolder turns away.
    chooseFolder = [this] (std::function<void (const juce::File&)> chosen)
    {
        // Kept in a member because the chooser has to outlive this call while its dialog is open.
        folderChooser = std::make_unique<juce::FileChooser> ("Choose a folder to scan for plug-ins", juce::File(),
                                                             juce::String(), true);
        juce::Component::SafePointer<PluginListPanel> safe (this);
        folderChooser->launchAsync (juce::FileBrowserComponent::openMode |
                                        juce::FileBrowserComponent::canSelectDirectories,
                                    [safe, chosen] (const juce::FileChooser& chooser)
                                    {
                                        // The panel may be gone when the dialog closes, and
                                        // `chosen` from addFolder holds a plain pointer to it, so
                                        // it runs only while the panel exists.
                                        if (safe != nullptr)
                                            chosen (chooser.getResult());
                                    });
    };
}

void PluginListPanel::layOutFolders (juce::Rectangle<int> row)
{
    // The strip of 378 is the three button columns and two gaps: 128 + 8 + 106 + 8 + 128. In a row
    // 600 wide starting at 0, the list gets 4 to 210 and the buttons start at 222, 358 and 472. A
    // row narrower than the strip leaves the list no width.
    auto buttons = row.removeFromRight (std::min (row.getWidth(), 378));
    folderList.setBounds (row.withTrimmedRight (std::min (8, row.getWidth())).reduced (4));
    buttons.setHeight (32);
    buttons.setY (row.getY() + (row.getHeight() - 32) / 2);
    const auto centredIn = [] (juce::Rectangle<int> column, int width)
    { return column.withX (column.getX() + (column.getWidth() - width) / 2).withWidth (width); };
    addFolderButton.setBounds (centredIn (buttons.removeFromLeft (128), 128));
    buttons.removeFromLeft (8);
    removeFolderButton.setBounds (centredIn (buttons.removeFromLeft (106), 106));
    buttons.removeFromLeft (8);
    resetFoldersButton.setBounds (centredIn (buttons, 128));
}

// Runs after each change made here to the folders. The list has to count its rows anew before
// anything is drawn, and the owner is told last, when the panel already shows the new state.
void PluginListPanel::foldersChanged()
{
    folderList.updateContent();
    folderList.repaint();
    resetFoldersButton.setEnabled (!scanning && state.additionalFolders.getNumPaths() > 0);
    if (onFoldersChanged)
        onFoldersChanged();
}

void PluginListPanel::addFolder()
{
    if (chooseFolder)
        chooseFolder ([this] (const juce::File& folder) { addChosenFolder (folder); });
}

void PluginListPanel::addChosenFolder (const juce::File& folder)
{
    // Turns away a cancelled dialog, as well as a path that is a file or no longer exists.
    if (folder == juce::File() || !folder.isDirectory())
        return;
    // The scan thread reads the folders: a folder picked while it runs is added when it has ended.
    if (scanning)
    {
        pendingFolders.add (folder);
        return;
    }
    // A folder already in the list is not added twice, though foldersChanged and its callback
    // still run.
    state.additionalFolders.addIfNotAlreadyThere (folder);
    foldersChanged();
}

void PluginListPanel::removeSelectedFolder()
{
    // The row is -1 when nothing is selected; the upper bound guards against a selection that
    // points past the paths. After a removal the same row number stays selected while it exists:
    // with A, B, C and row 0 selected, removing A leaves B selected, so pressing Delete again
    // removes B.
    const int row = folderList.getSelectedRow (0);
    if (row < 0 || row >= state.additionalFolders.getNumPaths())
        return;
    state.additionalFolders.remove (row);
    foldersChanged();
}

void PluginListPanel::resetFolders()
{
    // With nothing to reset, the owner is not notified.
    if (scanning || state.additionalFolders.getNumPaths() == 0)
        return;
    state.additionalFolders = juce::FileSearchPath();
    // Clears the selection before the list is refreshed, so no row number survives from the old
    // folders.
    folderList.deselectAllRows();
    foldersChanged();
}

// Returning false lets the key travel on to the parent components, so true is returned only after
// the removal has been asked for.
bool PluginListPanel::keyPressed (const juce::KeyPress& key)
{
    const auto modifiers = key.getModifiers();
    // Shift+Delete is left alone. Backspace counts only with the command modifier, which is Ctrl
    // outside macOS.
    const bool deleteKey = key.getKeyCode() == juce::KeyPress::deleteKey && !modifiers.isShiftDown();
    const bool commandBackspace = key.getKeyCode() == juce::KeyPress::backspaceKey && modifiers.isCommandDown();
    if (!deleteKey && !commandBackspace)
        return false;
    // While a text editor, or a component inside one, has the focus, the key edits text and must
    // not remove a folder.
    for (auto* focused = juce::Component::getCurrentlyFocusedComponent(); focused != nullptr;
         focused = focused->getParentComponent())
        if (dynamic_cast<juce::TextEditor*> (focused) != nullptr)
            return false;
    // The key follows the Remove button: if that button or a component around it is disabled, the
    // key does nothing either.
    for (auto* c = static_cast<juce::Component*> (&removeFolderButton); c != nullptr; c = c->getParentComponent())
        if (!c->isEnabled())
            return false;
    if (folderList.getSelectedRow (0) < 0)
        return false;
    removeSelectedFolder();
    return true;
}

//==============================================================================
// Folder list and buttons

int PluginListPanel::PathsModel::getNumRows()
{
    // Read from the live paths on each call, with no copy kept in the model; a change to the paths
    // therefore needs updateContent to reach the list.
    return panel.state.additionalFolders.getNumPaths();
}

void PluginListPanel::PathsModel::paintListBoxItem (int row, juce::Graphics& g, int width, int height, bool selected)
{
    // A ListBox may ask for rows beyond the last one, and those stay unpainted.
    if (row < 0 || row >= panel.state.additionalFolders.getNumPaths())
        return;
    g.setColour (selected ? colours::accent.withAlpha ((juce::uint8)0x52) : colours::surface);
    g.fillRoundedRectangle (2.0f, 2.0f, (float)width - 4.0f, (float)height - 4.0f, 8.0f);
    g.setColour (colours::text);
    g.setFont (juce::Font (13.0f));
    // The text runs from 8 to 4 pixels before the right edge; a path too long for that ends in an
    // ellipsis.
    g.drawText (panel.state.additionalFolders[row].getFullPathName(), juce::Rectangle<int> (8, 0, width - 12, height),
                juce::Justification::centredLeft, true);
}

// Draws the look-and-feel's usual button background, then an icon and the label as one centred
// group.
void PluginListPanel::PathActionButton::paintButton (juce::Graphics& g, bool highlighted, bool down)
{
    auto& lookAndFeel = getLookAndFeel();
    lookAndFeel.drawButtonBackground (g, *this, findColour (juce::TextButton::buttonColourId), highlighted, down);

    bool enabled = true;
    for (const auto* c = static_cast<const juce::Component*> (this); c != nullptr; c = c->getParentComponent())
        enabled = enabled && c->isEnabled();
    // Half opacity when the button or a component around it is disabled; icon and label share this
    // colour and fade together.
    const auto colour =
        findColour (juce::TextButton::textColourOffId).withAlpha ((juce::uint8) (enabled ? 0xff : 0x80));
    const auto font = lookAndFeel.getTextButtonFont (*this, getHeight());

    // Width of the icon's box. Kind 1 gets the bin; every other kind gets the folder, which is 18
    // wide and stands in the middle of its box.
    const float iconWidth = kind == 0 ? 18.0f : 24.0f;
    // The label takes its natural width, limited to what remains beside the icon, a gap of 9 and
    // margins of 14 in total, but that limit never drops below 20. On a button 128 wide with an 18
    // wide icon the limit is 87. A label of 71 makes a group of 98, so x0 is 15 and the text
    // starts at 42.
    const float textWidth = std::min (std::max ((float)getWidth() - iconWidth - 9.0f - 14.0f, 20.0f),
                                      font.getStringWidthFloat (getButtonText()));
    const float x0 = ((float)getWidth() - (iconWidth + 9.0f + textWidth)) * 0.5f;
    const juce::Point<float> centre (x0 + iconWidth / 2.0f, (float)getHeight() / 2.0f);

    g.setColour (colour);
    if (kind == 1)
    {
        // A bin: body, lid and handle.
        const auto corner = centre - juce::Point<float> (12.0f, 12.0f);
        // Offsets lie in a 24 x 24 box around the centre. Each part has equal space on both sides,
        // for example 4.32 + 15.36 + 4.32 = 24, so a changed x needs a matching width.
        g.fillRoundedRectangle (corner.x + 4.32f, corner.y + 6.72f, 15.36f, 14.88f, 2.88f);
        g.fillRoundedRectangle (corner.x + 2.88f, corner.y + 3.84f, 18.24f, 3.36f, 1.92f);
        g.fillRoundedRectangle (corner.x + 9.12f, corner.y + 1.44f, 5.76f, 2.4f, 1.92f);
    }
    else
    {
        // A folder with its tab.
        const float left = centre.x - 9.0f, right = centre.x + 9.0f, top = centre.y - 8.5f, bottom = centre.y + 8.5f;
        juce::Path folder;
        // Starts on the left edge below the tab and goes clockwise: over the tab, down its slope
        // to the body's top edge 3 lower, then round the three remaining corners, with each
        // curve's control point on the corner itself.
        folder.startNewSubPath (left, top + 4.0f);
        folder.quadraticTo (left, top + 1.0f, left + 3.0f, top + 1.0f);
        folder.lineTo (left + 7.0f, top + 1.0f);
        folder.quadraticTo (left + 8.2f, top + 1.0f, left + 9.0f, top + 2.2f);
        folder.lineTo (left + 10.4f, top + 4.0f);
        folder.lineTo (right - 3.0f, top + 4.0f);
        folder.quadraticTo (right, top + 4.0f, right, top + 7.0f);
        folder.lineTo (right, bottom - 3.0f);
        folder.quadraticTo (right, bottom, right - 3.0f, bottom);
        folder.lineTo (left + 3.0f, bottom);
        folder.quadraticTo (left, bottom, left, bottom - 3.0f);
        folder.closeSubPath();
        g.fillPath (folder);
    }

    g.setFont (font);
    // A label wider than its space is first squeezed to no less than 80 % of its width and then
    // shortened.
    g.drawFittedText (getButtonText(),
                      {juce::roundToInt (x0 + iconWidth + 9.0f), 0, juce::roundToInt (textWidth), getHeight()},
                      juce::Justification::centredLeft, 1, 0.8f);
}
} // namespace tessivane
