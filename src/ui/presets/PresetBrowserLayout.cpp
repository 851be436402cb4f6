/*
 * Places the browser's controls inside its panel and turns mouse actions on the preset list's
 * header into column resizing and sorting. resized() is the one place that sets these positions,
 * and a column drag calls it again after each change of width. Hit tests and layout share
 * columnWidths, so the edges the mouse finds are the ones last laid out. A drag lives from
 * mouseDown to mouseUp in resizeColumn and the start values stored beside it.
 */
#include "ui/presets/PresetBrowser.h"
#include "ui/presets/PresetBrowserLists.h"

namespace velmor
{
void PresetBrowser::resized()
{
    if (panelBounds.getWidth() <= 0 || panelBounds.getHeight() <= 0)
        panelBounds = {panelFallbackOrigin.x, panelFallbackOrigin.y, panelSizeLimit.x, panelSizeLimit.y};
    const int x = panelBounds.getX(), y = panelBounds.getY();
    const int w = panelBounds.getWidth(), h = panelBounds.getHeight();

    titleLabel.setBounds (x + 14, y + 9, 240, 24);
    closeButton.setBounds (x + w - 32, y + 10, 22, 22);
    darkModeButton.setBounds (closeButton.getX() - 28, y + 10, 22, 22);
    searchField.setBounds (darkModeButton.getX() - 138, y + 11, 130, 20);
    // The status sits in the title bar between the title and the search field.
    statusLabel.setBounds (x + 150, y + 11, std::max (searchField.getX() - 10 - (x + 150), 0), 20);

    const int cw = std::max (w - 28, 0), ch = std::max (h - 28, 0);
    const int tb = std::min (ch, 44);
    const int r = ch - tb;

    int rest = cw;
    // Hands out width from left to right until none remains. A panel 800 wide has 772 to share:
    // 131, 19, 148 and 18 are taken, and the presets get 456. At 300 wide, 272 is shared, the
    // categories get 122 of their 148, and the presets get 0.
    const auto take = [&rest] (int wanted)
    {
        const int taken = std::min (rest, wanted);
        rest -= taken;
        return taken;
    };
    const int bw = take (131);
    const int gap1 = take (19);
    const int cwid = take (148);
    const int gap2 = take (18);
    const int pw = rest;
    const int bx = x + 14, cx = bx + bw + gap1, px = cx + cwid + gap2;

    const int lh = std::min (r, 24);
    const int sy = y + tb + 14;
    const int ly = sy + lh;
    const int hh = std::min (r - lh, 24);
    // For a panel 500 high, 472 lies inside the margins and 428 below the title bar; the label and
    // header rows take 24 each, leaving 380 for the list.
    const int lr = r - lh - hh;
    const int buttonY = y + tb + 15;

    // The 46 pixels given up hold two 20-pixel buttons, the 2 between them and 4 of space; the
    // presets label gives up 68 for three buttons.
    banksLabel.setBounds (bx, sy, std::max (bw - 46, 0), lh);
    removeBankButton.setBounds (x + bw - 6, buttonY, 20, 20);
    addBankButton.setBounds (removeBankButton.getX() - 22, buttonY, 20, 20);
    bankList->setBounds (bx, ly, bw + 6, lr - std::min (lr, 4));
    // The bank list starts a header row higher than the preset list but has no more height, which
    // leaves room for this row of buttons below it.
    const int bottomY = ly + lr + 2;
    bankPhotoButton.setBounds (bx, bottomY, 20, 20);
    importButton.setBounds (addBankButton.getX(), bottomY, 20, 20);
    exportButton.setBounds (removeBankButton.getX(), bottomY, 20, 20);

    categoriesLabel.setBounds (cx, sy, std::max (cwid - 46, 0), lh);
    removeCategoryButton.setBounds (cx + cwid - 20, buttonY, 20, 20);
    addCategoryButton.setBounds (removeCategoryButton.getX() - 22, buttonY, 20, 20);
    categoryList->setBounds (cx, ly, cwid, r - lh);

    presetsLabel.setBounds (px, sy, std::max (pw - 68, 0), lh);
    deletePresetButton.setBounds (x + cw - 6, buttonY, 20, 20);
    assignCategoryButton.setBounds (deletePresetButton.getX() - 22, buttonY, 20, 20);
    showInFolderButton.setBounds (assignCategoryButton.getX() - 22, buttonY, 20, 20);
    presetList->setBounds (px, ly + hh, pw, lr);

    // Needs the list's new width, so it follows presetList->setBounds. It starts from the present
    // widths, so columns the user has dragged are adjusted, not reset.
    presetColumns::fitColumns (columnWidths, minimumColumnWidths, presetList->getWidth(), tagsWidthLimit);

    if (folderRenamePending)
    {
        const auto& entries = folderRenameIsBank ? getBankEntries() : getCategoryEntries();
        const auto& name = folderRenameIsBank ? folderRenameLocation.bank : folderRenameLocation.category;
        // Scrolling or rebuilding may have moved the renamed row, so it is found by name. If it is
        // no longer listed, the field has no place to go and the rename is dropped.
        int row = -1;
        for (int i = 0; i < entries.size(); ++i)
            if (entries.getReference (i).name == name)
                row = i;
        if (row < 0)
            renameFolder (false);
        else
            folderNameField.setBounds (getFolderNameFieldBounds (folderRenameIsBank, row));
    }
    presetList->repaint();
}

juce::Rectangle<int> PresetBrowser::getHeaderBounds() const
{
    return {presetList->getX(), presetsLabel.getBottom(), presetList->getWidth(), 24};
}

int PresetBrowser::resizeHandleAt (juce::Point<int> position) const
{
    const auto header = getHeaderBounds();
    if (!header.contains (position))
        return -1;
    // Stops at TAGS because AUTHOR has no right neighbour to share width with. An edge at x 200 is
    // caught from 196 to 204.
    for (int column = presetColumns::name; column <= presetColumns::tags; ++column)
    {
        const int edge = header.getX() + presetColumns::columnLeft (columnWidths, column + 1);
        if (std::abs (position.x - edge) <= 4)
            return column;
    }
    return -1;
}

int PresetBrowser::sortClickColumnAt (juce::Point<int> position) const
{
    const auto header = getHeaderBounds();
    if (!header.contains (position))
        return -1;
    return presetColumns::columnAt (columnWidths, position.x - header.getX());
}

void PresetBrowser::mouseMove (const juce::MouseEvent& event)
{
    setMouseCursor (resizeHandleAt (event.getPosition()) >= 0 ? juce::MouseCursor::LeftRightResizeCursor
                                                              : juce::MouseCursor::NormalCursor);
}

void PresetBrowser::mouseDown (const juce::MouseEvent& event)
{
    const auto position = event.getPosition();
    // Pressing outside an open field saves it, as opposed to the commands that drop an unfinished
    // new name.
    if (presetFieldEditor.isVisible() && !presetFieldEditor.getBounds().contains (position))
        renamePreset();
    if (newNameField.isVisible() && !newNameField.getBounds().contains (position))
        commitNameEditor (true);

    // Tested before sorting, because the grab zone around an edge overlaps the columns on both
    // sides and would otherwise sort them.
    if (const int handle = resizeHandleAt (position); handle >= 0)
    {
        renamePreset();
        resizeColumn = handle;
        resizeStartX = position.x;
        // The drag is measured from these starting widths, not from the previous mouse position.
        resizeStartWidths = {columnWidths[(size_t)handle], columnWidths[(size_t)handle + 1]};
        setMouseCursor (juce::MouseCursor::LeftRightResizeCursor);
        return;
    }
    if (const int column = sortClickColumnAt (position); column >= 0)
    {
        // A click on the sorted column reverses it; another column sorts from the top.
        sortBy (column, column == getSortColumn() ? !isSortAscending() : true);
        scanLocations();
        return;
    }
    if (!panelBounds.contains (position))
        closeBrowser();
}

void PresetBrowser::mouseDrag (const juce::MouseEvent& event)
{
    if (resizeColumn < 0)
        return;
    const auto column = (size_t)resizeColumn;
    // Starting at 100 and 80 with a neighbour minimum of 50, a pull of 50 stops at 130 and 50.
    // Coming back to 20 gives 120 and 60 at once, because the overshoot is not accumulated.
    const auto widths =
        presetColumns::dragColumnEdge (resizeStartWidths[0], resizeStartWidths[1], minimumColumnWidths[column],
                                       minimumColumnWidths[column + 1], event.getPosition().x - resizeStartX);
    columnWidths[column] = widths[0];
    columnWidths[column + 1] = widths[1];
    resized();
    repaint();
}

void PresetBrowser::mouseUp (const juce::MouseEvent&)
{
    // A negative value is what makes mouseDrag ignore movements that did not begin on an edge.
    resizeColumn = -1;
    setMouseCursor (juce::MouseCursor::NormalCursor);
}
} // namespace velmor
