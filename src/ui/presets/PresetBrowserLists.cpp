/*
 * Draws the browser's bank, category and preset lists and turns presses and keys on their rows
 * into selection, loading, renaming and rating. The models and row components hold little beyond a
 * row number and pass events to PresetBrowser, whose handlers change currentBank, currentCategory
 * or the preset items and then call scanLocations. A preset row is an index into visibleRows,
 * which in turn holds an index into presetItems, so item pointers and row numbers are looked up
 * again after steps that may rebuild the lists. Loading goes through choosePresetRow, which asks
 * first when a confirmation hook is set. Rating runs as begin, set and end, with pendingRatingRow
 * carrying the row between them.
 */
#include "ui/presets/PresetBrowserLists.h"

namespace velmor
{
// --- The bank list ----------------------------------------------------------------------------------------

class PresetBrowserBankList::Row : public juce::Component
{
public:
    Row (PresetBrowserBankList& l, int index)
        : list (l)
        , row (index)
    {
    }

    // The row draws nothing of its own: the model paints it by index, so the index must match the
    // row's place in the list. updateContent rewrites it on each pass.
    void paint (juce::Graphics& g) override
    {
        if (list.model != nullptr)
            list.model->paintListBoxItem (row, g, getWidth(), getHeight(), row == list.selectedRow);
    }
    void resized() override
    {
        if (custom != nullptr)
            custom->setBounds (getLocalBounds());
    }

    PresetBrowserBankList& list;
    int row;
    std::unique_ptr<juce::Component> custom;
};

// Reports vertical scrolling to the model and lays the rows out again when the visible area
// changes.
class PresetBrowserBankList::BankViewport : public juce::Viewport
{
public:
    explicit BankViewport (PresetBrowserBankList& l)
        : list (l)
    {
    }

    void visibleAreaChanged (const juce::Rectangle<int>& area) override
    {
        // The visible area also changes on a resize or a sideways move; comparing the top edge
        // keeps those from being reported as a scroll.
        if (area.getY() != lastY && list.model != nullptr)
            list.model->listWasScrolled();
        lastY = area.getY();
        list.layoutRows();
    }

private:
    PresetBrowserBankList& list;
    int lastY = 0;
};

// The viewport member is a reference to the object viewportHolder owns, so the holder has to be
// declared, and therefore built, before it.
PresetBrowserBankList::PresetBrowserBankList()
    : viewportHolder (std::make_unique<BankViewport> (*this))
    , viewport (*viewportHolder)
{
    setWantsKeyboardFocus (true);
    setColour (juce::ListBox::backgroundColourId, juce::Colours::transparentBlack);
    addAndMakeVisible (viewport);
    // The content component is a plain member, so false tells the viewport not to delete it.
    viewport.setViewedComponent (&content, false);
    // Only the vertical bar is enabled, because layoutRows sizes the content to fit the width.
    viewport.setScrollBarsShown (true, false);
}

PresetBrowserBankList::~PresetBrowserBankList()
{
    // Detaches the content while the rows are still alive, as the viewport's callback runs
    // layoutRows, which walks them.
    viewport.setViewedComponent (nullptr, false);
    rows.clear();
}

// An index outside the list gives nullptr, because OwnedArray's operator[] checks its range.
juce::Component* PresetBrowserBankList::getRowComponent (int row) const
{
    return rows[row];
}

// Changes the highlight only: it neither scrolls nor calls onRowSelected, unlike a selection made
// with the keys.
void PresetBrowserBankList::setSelectedRow (int row)
{
    if (row != selectedRow)
    {
        selectedRow = row;
        content.repaint();
    }
}

// Brings the rows into line with the model and must be called when the model's data changes.
// Existing rows are kept and offered their old custom component for reuse, so going from 5 entries
// to 3 removes two rows and refreshes the other three.
void PresetBrowserBankList::updateContent()
{
    // Without a model the count is 0, so the loop below never reaches the null pointer.
    const int n = model != nullptr ? std::max (model->getNumRows(), 0) : 0;
    while (rows.size() > n)
        rows.removeLast();
    while (rows.size() < n)
        content.addAndMakeVisible (rows.add (std::make_unique<Row> (*this, rows.size())));

    for (int index = 0; index < n; ++index)
    {
        auto* row = rows.getUnchecked (index);
        row->row = index;
        auto* existing = row->custom.get();
        auto* component = model->refreshComponentForRow (index, index == selectedRow, existing);
        if (component != existing)
        {
            // A different pointer means the model has already deleted the old component, as
            // reuseRow does. release() drops the stale pointer first; a plain reset() would delete
            // it a second time.
            row->custom.release();
            row->custom.reset (component);
        }
        if (component != nullptr)
        {
            component->setTitle (model->getNameForRow (index));
            component->setVisible (true);
            row->addAndMakeVisible (component);
        }
        // A row whose size stays the same gets no resize callback, so a newly made custom
        // component would keep empty bounds without this direct call.
        row->resized();
    }
    // A selection past the new end is dropped rather than moved to the last row.
    if (selectedRow >= n)
        selectedRow = -1;
    resized();
    repaint();
    content.repaint();
}

void PresetBrowserBankList::resized()
{
    viewport.setBounds (getLocalBounds());
    layoutRows();
}

// Stacks the rows from the top, each with its own height from rowHeight, or defaultRowHeight when
// no callback is set. Heights of 30, 60 and 30 give a content height of 120 and rows at 0, 30 and
// 90.
void PresetBrowserBankList::layoutRows()
{
    // Resizing the content makes the viewport call visibleAreaChanged, which calls back into this
    // method; the flag ends that recursion.
    if (layingOut)
        return;
    const juce::ScopedValueSetter<bool> guard (layingOut, true);
    const auto heightOf = [this] (int row) { return rowHeight ? rowHeight (row) : defaultRowHeight; };
    int total = 0;
    for (int row = 0; row < rows.size(); ++row)
        total += heightOf (row);
    // Room for the scroll bar is worked out from the total height, before the content takes its
    // new size. With a width of 200 and a bar of 8, the rows are 200 - 8 - 6 = 186 wide when they
    // overflow and 194 when they fit.
    const int scrollBar = total > getHeight() ? viewport.getScrollBarThickness() : 0;
    const int width = std::max (getWidth() - scrollBar - 6, 0);
    // Keeping the content's current position preserves the scroll offset across a new layout.
    content.setBounds (content.getX(), content.getY(), width, total);
    int y = 0;
    for (int row = 0; row < rows.size(); ++row)
    {
        const int height = heightOf (row);
        rows.getUnchecked (row)->setBounds (0, y, width, height);
        y += height;
    }
}

// Scrolls by the smallest amount that brings the row into view. With a view of 100 at offset 0, a
// row from 90 to 120 moves the offset to 120 - 100 = 20; a row already in view moves nothing.
void PresetBrowserBankList::scrollToShow (int row)
{
    auto* component = rows[row];
    if (component == nullptr)
        return;
    const int top = component->getY(), bottom = component->getBottom();
    const int viewTop = viewport.getViewPositionY(), viewHeight = viewport.getViewHeight();
    if (top < viewTop)
        viewport.setViewPosition (viewport.getViewPositionX(), top);
    else if (bottom > viewTop + viewHeight)
        viewport.setViewPosition (viewport.getViewPositionX(), bottom - viewHeight);
}

bool PresetBrowserBankList::keyPressed (const juce::KeyPress& key)
{
    const auto mods = key.getModifiers();
    // Returning false passes the key on, so shortcuts with modifiers still reach other components,
    // as do all keys while the list is empty.
    if (mods.isShiftDown() || mods.isCtrlDown() || mods.isAltDown() || mods.isCommandDown() || rows.isEmpty())
        return false;
    const int last = rows.size() - 1;
    // With nothing selected, c stands at row 0, so return picks the first row; the down key tests
    // selectedRow itself so that it lands on row 0 and not row 1.
    const int c = std::max (selectedRow, 0);
    int target = -1;
    const int code = key.getKeyCode();
    if (code == juce::KeyPress::upKey)
        target = c > 0 && c <= last ? c - 1 : 0;
    else if (code == juce::KeyPress::downKey)
        target = selectedRow < 0 ? 0 : c + 1;
    else if (code == juce::KeyPress::homeKey)
        target = 0;
    else if (code == juce::KeyPress::endKey)
        target = last;
    else if (code == juce::KeyPress::returnKey)
        target = c;
    else
        return false;
    // Down on the last row gives last + 1, which is brought back to last here.
    target = std::min (target, last);
    if (target != selectedRow)
    {
        selectedRow = target;
        scrollToShow (target);
        content.repaint();
    }
    // Called even when the target was already selected, so return on the current row still counts
    // as choosing it.
    if (onRowSelected)
        onRowSelected (target);
    return true;
}

// --- Models -------------------------------------------------------------------------------------------------

namespace
{
// Follows the ListBoxModel ownership rule: the model receives the existing component and must
// either return it or delete it and return another. The extra arguments are used only when a
// component is built, so a reused one keeps those it was made with and only its row number
// changes.
template <typename RowComponent, typename... Args>
juce::Component* reuseRow (juce::Component* existing, int row, Args&&... args)
{
    auto* component = dynamic_cast<RowComponent*> (existing);
    if (component == nullptr)
    {
        delete existing;
        component = new RowComponent (std::forward<Args> (args)...);
    }
    component->row = row;
    return component;
}
} // namespace

int PresetBrowser::BankModel::getNumRows()
{
    return browser.getBankEntries().size();
}

void PresetBrowser::BankModel::paintListBoxItem (int row, juce::Graphics& g, int width, int height, bool selected)
{
    browser.paintBankRow (g, row, width, height, selected);
}

juce::Component* PresetBrowser::BankModel::refreshComponentForRow (int row, bool, juce::Component* existing)
{
    return reuseRow<SidebarRow> (existing, row, browser, true);
}

// An index out of range yields the name of a default entry, since Array's operator[] returns a
// default element there.
juce::String PresetBrowser::BankModel::getNameForRow (int row)
{
    return browser.getBankEntries()[row].name;
}

void PresetBrowser::BankModel::listBoxItemClicked (int row, const juce::MouseEvent& event)
{
    browser.sidebarRowClicked (true, row, event.mods, event.getNumberOfClicks());
}

void PresetBrowser::BankModel::listBoxItemDoubleClicked (int row, const juce::MouseEvent&)
{
    browser.sidebarRowDoubleClicked (true, row);
}

// getFolderNameFieldBounds places the rename field from the scroll offset of that moment and the
// field does not follow the rows, so a scroll has to go through renameFolder.
void PresetBrowser::BankModel::listWasScrolled()
{
    browser.renameFolder (true);
}

int PresetBrowser::CategoryModel::getNumRows()
{
    return browser.getCategoryEntries().size();
}

void PresetBrowser::CategoryModel::paintListBoxItem (int row, juce::Graphics& g, int width, int height, bool selected)
{
    const auto& entries = browser.getCategoryEntries();
    // A ListBox may ask for rows beyond the last entry when it fills its visible area; those are
    // left unpainted.
    if (row >= 0 && row < entries.size())
        browser.paintSidebarRow (g, entries.getReference (row), juce::String (entries.getReference (row).presetCount),
                                 width, height, {.selected = selected});
}

juce::Component* PresetBrowser::CategoryModel::refreshComponentForRow (int row, bool, juce::Component* existing)
{
    return reuseRow<SidebarRow> (existing, row, browser, false);
}

void PresetBrowser::CategoryModel::listBoxItemClicked (int row, const juce::MouseEvent& event)
{
    browser.sidebarRowClicked (false, row, event.mods, event.getNumberOfClicks());
}

void PresetBrowser::CategoryModel::listBoxItemDoubleClicked (int row, const juce::MouseEvent&)
{
    browser.sidebarRowDoubleClicked (false, row);
}

void PresetBrowser::CategoryModel::listWasScrolled()
{
    browser.renameFolder (true);
}

int PresetBrowser::PresetModel::getNumRows()
{
    return browser.getVisibleRows().size();
}

void PresetBrowser::PresetModel::paintListBoxItem (int row, juce::Graphics& g, int width, int height, bool selected)
{
    browser.paintPresetRow (g, row, width, height, selected);
}

juce::Component* PresetBrowser::PresetModel::refreshComponentForRow (int row, bool, juce::Component* existing)
{
    return reuseRow<PresetRatingHitComponent> (existing, row, browser);
}

void PresetBrowser::PresetModel::listBoxItemClicked (int row, const juce::MouseEvent& event)
{
    browser.presetRowClicked (row, event.getPosition(), event.mods, event.getNumberOfClicks());
}

void PresetBrowser::PresetModel::listBoxItemDoubleClicked (int row, const juce::MouseEvent& event)
{
    browser.presetRowDoubleClicked (row, event.getPosition(), event.mods);
}

// Lets the list box move the selection first, then compares the rows. A key that it handles
// without moving, such as down on the last row, does not load the same preset again.
bool PresetBrowser::PresetListBox::keyPressed (const juce::KeyPress& key)
{
    const int before = getSelectedRow (0);
    if (!juce::ListBox::keyPressed (key))
        return false;
    const int after = getSelectedRow (0);
    if (after != before && after >= 0)
        browser.choosePresetRow (after);
    return true;
}

// The pointer is not owning, and is null while no preset list exists.
juce::ListBox* PresetBrowser::presetRows() noexcept
{
    return presetList.get();
}

// --- Row components ---------------------------------------------------------------------------------------

void PresetBrowser::SidebarRow::mouseDown (const juce::MouseEvent& event)
{
    // This component covers the list's row and takes the press itself, so the bank list would not
    // get keyboard focus for its arrow keys without this.
    if (isBank && browser.bankList != nullptr)
        browser.bankList->grabKeyboardFocus();
    browser.sidebarRowClicked (isBank, row, event.mods, event.getNumberOfClicks());
}

void PresetBrowser::SidebarRow::mouseDoubleClick (const juce::MouseEvent&)
{
    browser.sidebarRowDoubleClicked (isBank, row);
}

// Takes only points inside the rating column and right of the star area, so other presses fall
// through to the list box. The row check turns away a component still holding a row number that a
// shorter list no longer has.
bool PresetBrowser::PresetRatingHitComponent::hitTest (int x, int)
{
    const auto& widths = browser.columnWidths;
    const int left = presetColumns::columnLeft (widths, presetColumns::rating);
    return row >= 0 && row < browser.getVisibleRows().size() && x >= presetColumns::starAreaWidth && x >= left &&
           x < left + widths[presetColumns::rating];
}

void PresetBrowser::PresetRatingHitComponent::mouseDown (const juce::MouseEvent& event)
{
    browser.beginRatingClick (row, event.x);
}

void PresetBrowser::PresetRatingHitComponent::mouseDrag (const juce::MouseEvent& event)
{
    // Uses the row stored at the press rather than this component's own number, which the list may
    // reassign. It is -1 when beginRatingClick refused the press, so dragging over a preset that
    // cannot be edited does nothing.
    const int pending = browser.getPendingRatingRow();
    if (pending >= 0 && pending < browser.getVisibleRows().size())
        browser.setRatingFromPosition (pending, event.x, false);
}

void PresetBrowser::PresetRatingHitComponent::mouseUp (const juce::MouseEvent&)
{
    browser.endRatingDrag();
}

// --- What clicks on rows do ---------------------------------------------------------------------------------

PresetBrowser::PresetItem* PresetBrowser::itemForRow (int row)
{
    if (row < 0 || row >= visibleRows.size())
        return nullptr;
    const int index = visibleRows.getUnchecked (row);
    return index >= 0 && index < presetItems.size() ? &presetItems.getReference (index) : nullptr;
}

const PresetBrowser::PresetItem* PresetBrowser::getSelectedPreset() const
{
    const int row = presetList != nullptr ? presetList->getSelectedRow (0) : -1;
    if (row >= 0 && row < visibleRows.size())
    {
        const int index = visibleRows.getUnchecked (row);
        return index >= 0 && index < presetItems.size() ? &presetItems.getReference (index) : nullptr;
    }
    // With no row selected the current preset is meant.
    if (currentPresetPath.isNotEmpty())
        for (const auto& item : presetItems)
            if (item.file.getFullPathName() == currentPresetPath)
                return &item;
    return nullptr;
}

void PresetBrowser::selectBank (int row)
{
    if (row < 0 || row >= getBankEntries().size())
        return;
    revealCurrentPreset = false;
    currentBank = getBankEntries().getReference (row).name;
    // The category filter is cleared so that one chosen in the previous bank does not narrow the
    // new one.
    currentCategory = {};
    scanLocations();
}

// Applies a single click at once, without waiting to see whether a double-click follows, and
// records the earlier selection so that sidebarRowDoubleClicked can put it back.
void PresetBrowser::sidebarRowClicked (bool isBank, int row, juce::ModifierKeys mods, int numberOfClicks)
{
    const auto& entries = isBank ? getBankEntries() : getCategoryEntries();
    // The second press of a double-click arrives here with a count of 2 and is ignored; otherwise
    // it would toggle the category again and overwrite the recorded state.
    if (mods.isPopupMenu() || mods.isCtrlDown() || numberOfClicks >= 2 || row < 0 || row >= entries.size())
        return;
    renamePreset();
    commitNameEditor (true);

    const auto name = entries.getReference (row).name;
    // Must be stored before the selection changes below, since it holds the bank and category to
    // go back to.
    lastSidebarClick = {isBank, name, currentBank, currentCategory, ++clickGeneration};
    if (isBank)
    {
        selectBank (findBankRow (name));
        return;
    }
    for (const auto& entry : getCategoryEntries())
    {
        if (entry.name != name)
            continue;
        revealCurrentPreset = false;
        // Clicking the active category turns the filter off: a first click on "Bass" sets it, a
        // second single click leaves the name empty.
        currentCategory = currentCategory == name ? juce::String() : name;
        scanLocations();
        // The loop has to stop here, because a rescan can rebuild the entries it is walking.
        return;
    }
}

// Opens the rename field over a bank or category, after undoing the selection made by the first
// click. With no category active, double-clicking "Bass" first filters by it, then returns to no
// filter and shows the field.
void PresetBrowser::sidebarRowDoubleClicked (bool isBank, int row)
{
    const auto& entries = isBank ? getBankEntries() : getCategoryEntries();
    if (row < 0 || row >= entries.size())
        return;
    const auto name = entries.getReference (row).name;
    // The generation and name must match, so only the click that began this double-click is
    // undone, not an older one on another row.
    if (lastSidebarClick.generation == clickGeneration && lastSidebarClick.isBank == isBank &&
        lastSidebarClick.name == name)
    {
        currentBank = lastSidebarClick.bankBefore;
        currentCategory = lastSidebarClick.categoryBefore;
        scanLocations();
    }

    // Restoring the selection may have changed the entries, so the row is searched again by name.
    const auto& rebuilt = isBank ? getBankEntries() : getCategoryEntries();
    int newRow = -1;
    for (int i = 0; i < rebuilt.size() && newRow < 0; ++i)
        if (rebuilt.getReference (i).name == name)
            newRow = i;
    // Makes the recorded click stale, so it cannot be undone a second time.
    ++clickGeneration;
    if (newRow < 0)
        return;

    const auto location = getRenamableLocation (isBank, name);
    if (location.bank.isEmpty() || !location.folder.isDirectory())
        return;
    renamePreset();
    commitNameEditor (true);

    folderRenamePending = true;
    folderRenameIsBank = isBank;
    folderRenameLocation = location;
    // The location names the folder; the field is looked up by the row's own name.
    if (isBank)
        folderRenameLocation.bank = name;
    else
        folderRenameLocation.category = name;
    styleFolderNameField();

    const bool bold = isBank ? name == currentBank : name == currentCategory;
    const juce::Font font (13.0f, bold ? juce::Font::bold : juce::Font::plain);
    folderNameField.setFont (font);
    folderNameField.setBounds (getFolderNameFieldBounds (isBank, newRow));
    folderNameField.setText (name, false);
    folderNameField.applyFontToAllText (font);
    folderNameField.setVisible (true);
    folderNameField.toFront (true);
    folderNameField.grabKeyboardFocus();
    folderNameField.selectAll();
    repaint();
    bankList->repaint();
    categoryList->repaint();
}

// Computes where the field goes in the coordinates of the lists' parent, so that its text lies
// over the row's name. Gives an empty rectangle when the bank row has no component.
juce::Rectangle<int> PresetBrowser::getFolderNameFieldBounds (bool isBank, int row) const
{
    juce::Rectangle<int> rowArea;
    juce::Point<int> listPosition;
    bool artwork = false;
    if (isBank)
    {
        auto* component = bankList->getRowComponent (row);
        if (component == nullptr)
            return {};
        // Row bounds are relative to the scrolled content; subtracting the view position turns
        // them into list coordinates.
        rowArea = component->getBounds().translated (0, -bankList->getViewport().getViewPositionY());
        listPosition = bankList->getPosition();
        artwork = getBankEntries()[row].artwork.isValid();
    }
    else
    {
        // Category rows share one height, so the position follows from the row number: row 3 at
        // height 30, scrolled by 40, starts 50 below the viewport's top.
        const auto* viewport = categoryList->getViewport();
        const int rowHeight = categoryList->getRowHeight();
        rowArea = {viewport->getX(), row * rowHeight + viewport->getY() - viewport->getViewPositionY(),
                   viewport->getViewWidth(), rowHeight};
        listPosition = categoryList->getPosition();
    }
    auto nameArea = rowArea;
    // With artwork, the name sits in what remains below the top 30 pixels.
    if (artwork)
        nameArea = {rowArea.getX(), rowArea.getY() + 30, rowArea.getWidth(), rowArea.getHeight() - 30};
    const int eh = std::min (nameArea.getHeight(), 22);
    const int y = listPosition.y + nameArea.getY() + (nameArea.getHeight() - eh) / 2 + (artwork ? 1 : 0);
    const auto border = folderNameField.getBorder();
    const int indent = folderNameField.getLeftIndent();
    // Shifts the field left by its own border and indent so the text, not the frame, starts 9
    // pixels into the row. A border of 1 and an indent of 4 put the field's edge at 4.
    const int x = listPosition.x + rowArea.getX() + 9 - (border.getLeft() + indent);
    const int textWidth = artwork ? std::max (rowArea.getWidth() - 18, 1) : std::max (rowArea.getWidth() - 44, 1);
    const int width = std::max (border.getLeft() + border.getRight() + 2 * indent + textWidth, 0);
    return {x, y, width, eh};
}

void PresetBrowser::selectPresetRowWithoutLoading (int row)
{
    const auto* item = itemForRow (row);
    if (item == nullptr)
        return;
    setCurrentPreset (item->file.getFullPathName());
    currentRow = row;
    presetList->selectRow (row);
}

void PresetBrowser::choosePresetRow (int row)
{
    const auto* item = itemForRow (row);
    if (item == nullptr)
        return;
    const juce::Component::SafePointer<PresetBrowser> self (this);
    // The answer may come later, so the callbacks capture the file path instead of the row or item
    // pointer, and a SafePointer that turns null if the browser is deleted meanwhile.
    afterPatchReplacementAllowed (
        [self, path = item->file.getFullPathName()]
        {
            if (self != nullptr)
                self->choosePresetFile (path);
        },
        [self]
        {
            // The row the click or key selected gives way to the preset the patch still comes from.
            if (self != nullptr)
                self->setCurrentPreset (self->currentPresetProvider ? self->currentPresetProvider()
                                                                    : self->getCurrentPresetPath());
        });
}

void PresetBrowser::choosePresetFile (const juce::String& path)
{
    // The lists may have changed while the question was open: the row is found again by its file.
    int row = -1;
    for (int i = 0; i < visibleRows.size() && row < 0; ++i)
        if (const auto* item = itemForRow (i); item != nullptr && item->file.getFullPathName() == path)
            row = i;
    if (row >= 0)
    {
        selectPresetRowWithoutLoading (row);
        presetList->scrollToEnsureRowIsOnscreen (row);
    }
    else
        setCurrentPreset (path);
    loadCurrentPreset();
}

// Without a confirmation hook, proceed runs immediately and cancelled is not used. With one, the
// hook is given a callable for both outcomes, an empty lambda standing in for a missing cancel
// handler.
void PresetBrowser::afterPatchReplacementAllowed (std::function<void()> proceed, std::function<void()> cancelled)
{
    if (!confirmPatchReplacement)
        return proceed();
    confirmPatchReplacement (
        std::move (proceed), cancelled ? std::move (cancelled) : [] {});
}

void PresetBrowser::presetRowClicked (int row, juce::Point<int> position, juce::ModifierKeys, int numberOfClicks)
{
    auto* item = itemForRow (row);
    if (item == nullptr)
        return;
    const int p = previewSize;
    const int rowHeight = presetList->getRowHeight();
    const juce::Rectangle<int> previewSquare (31, (rowHeight - p) / 2, p, p);
    // The second press on the preview is left to presetRowDoubleClicked, which would otherwise
    // follow a repeated choice of the row.
    if (numberOfClicks >= 2 && p > 0 && previewSquare.contains (position))
        return;

    using namespace presetColumns;
    if (position.x < starAreaWidth)
    {
        const bool wasFavourite = item->favourite;
        item->favourite = !wasFavourite;
        if (wasFavourite)
            favouriteKeys.removeString (item->key);
        else
            addFavouriteKey (favouriteKeys, item->key);
        saveFavourites();
        scanLocations();
        return;
    }
    const int column = columnAt (columnWidths, position.x);
    // The name column, and any point outside the columns, loads the preset; the remaining columns
    // apart from rating only select it.
    if (column == name || column < 0)
        choosePresetRow (row);
    else if (column == rating)
    {
        // Runs the press and the release of a rating together, so this path also commits through
        // endRatingDrag.
        beginRatingClick (row, position.x);
        endRatingDrag();
    }
    else
        selectPresetRowWithoutLoading (row);
}

void PresetBrowser::presetRowDoubleClicked (int row, juce::Point<int> position, juce::ModifierKeys mods)
{
    auto* item = itemForRow (row);
    if (item == nullptr)
        return;
    const int p = previewSize;
    const int rowHeight = presetList->getRowHeight();
    if (p > 0 && juce::Rectangle<int> (31, (rowHeight - p) / 2, p, p).contains (position) && !mods.isPopupMenu())
    {
        juce::Component::SafePointer<PresetBrowser> self (this);
        if (item->file.getFullPathName() != getCurrentPresetPath())
            choosePresetRow (row);
        // Choosing a preset runs callbacks that could delete this browser, so it is checked before
        // being used again.
        if (self != nullptr)
            closeBrowser();
        return;
    }

    using namespace presetColumns;
    const int column = columnAt (columnWidths, position.x);
    if (column != name && column != tags && column != author)
        return;
    // Finishes any edit in progress before the shared editor and its pending fields are taken
    // over.
    renamePreset();
    commitNameEditor (true);
    pendingFieldKind = column;
    pendingFieldItem = visibleRows[row];
    // Finishing the earlier edit may have rebuilt the items, so the pointer from the top of the
    // method is replaced.
    item = itemForRow (row);
    if (item == nullptr || !item->editable)
    {
        pendingFieldKind = pendingFieldItem = -1;
        showError ("Factory presets cannot be edited");
        return;
    }

    // The name cell starts after the preview and a gap of 6: a preview of 40 moves the editor
    // right by 46 and narrows it by the same amount.
    const int o = p > 0 ? p + 6 : 0;
    const int cellX = column == name ? starAreaWidth + o : columnLeft (columnWidths, column);
    const int cellWidth = column == name ? std::max (columnWidths[name] - o, 0) : columnWidths[(size_t)column];
    const auto* viewport = presetList->getViewport();
    // Centres the 22 pixel editor in the row: at a row height of 48 the offset is 9 + 4 = 13,
    // leaving 13 below. The viewport's own position takes in whatever the list box places above
    // its rows, such as a header.
    const int y = presetList->getY() + viewport->getY() + row * rowHeight - viewport->getViewPositionY() +
                  (rowHeight - 30) / 2 + 4;
    const bool bold = column == name && presetList->getSelectedRow (0) == row;
    const juce::Font font (column == name ? 13.0f : 12.0f, bold ? juce::Font::bold : juce::Font::plain);
    presetFieldEditor.setFont (font);
    presetFieldEditor.setBounds (presetList->getX() + cellX + 3, y, std::max (cellWidth - 6, 0), 22);
    presetFieldEditor.setText (column == name ? item->name : column == tags ? item->tags : item->author, false);
    presetFieldEditor.applyFontToAllText (font);
    presetFieldEditor.setVisible (true);
    presetFieldEditor.toFront (true);
    presetFieldEditor.grabKeyboardFocus();
    presetFieldEditor.selectAll();
}

void PresetBrowser::beginRatingClick (int row, int x)
{
    const auto* item = itemForRow (row);
    if (item == nullptr || presetColumns::columnAt (columnWidths, x) != presetColumns::rating)
        return;
    if (!item->editable)
    {
        showError ("Factory presets cannot be edited");
        return;
    }
    // The row is stored before the first rating is set, so that drags and the release know which
    // preset they belong to.
    pendingRatingRow = row;
    ratingChanged = false;
    setRatingFromPosition (row, x, true);
}

// Changes the rating in memory and repaints the row; nothing is written until endRatingDrag. The
// press passes allowClear as true and drags pass false.
void PresetBrowser::setRatingFromPosition (int row, int x, bool allowClear)
{
    if (itemForRow (row) == nullptr)
        return;
    renamePreset();
    commitNameEditor (true);
    selectPresetRowWithoutLoading (row);
    // Fetched only after open edits are committed and the row is selected, since either step may
    // change the items.
    auto* item = itemForRow (row);
    if (item == nullptr)
        return;
    if (!item->editable)
    {
        showError ("Factory presets cannot be edited");
        return;
    }
    const int rating = presetColumns::ratingAt (columnWidths, x, item->rating, allowClear);
    if (rating != item->rating)
    {
        item->rating = rating;
        presetList->repaintRow (row);
        ratingChanged = true;
    }
}

void PresetBrowser::endRatingDrag()
{
    // Both values are cleared before the commit and rescan, so a nested or repeated call finds
    // nothing pending. A press at 3 dragged through 4 to 5 results in one write, of 5.
    const int row = std::exchange (pendingRatingRow, -1);
    const bool changed = std::exchange (ratingChanged, false);
    if (row >= 0 && changed)
    {
        commitRating (row);
        scanLocations();
    }
}

void PresetBrowser::commitRating (int row)
{
    const auto* item = itemForRow (row);
    if (item == nullptr)
        return;
    // Tags and author are passed along unchanged because the metadata is written as one set.
    const auto result = writePresetMetadata (item->file, {item->rating, item->tags, item->author});
    // The scan entry is refreshed even after a failed write, and before endRatingDrag rescans.
    refreshPresetScanEntry (*item);
    if (result.failed())
        statusLabel.setText (result.getErrorMessage(), juce::dontSendNotification);
}
} // namespace velmor
