#include "ui/browser/SavedGroupList.h"

#include "browserlibrary/ModuleBrowserLayout.h"
#include "browserlibrary/ModuleSearch.h"
#include "ui/facekit/PatchPreview.h"

#include <algorithm>

namespace tessivane
{
SavedGroupList::SavedGroupList (Host hostToUse)
    : host (std::move (hostToUse))
{
    rowActions.insert = [this] (const juce::File& file)
    {
        if (host.insert)
            host.insert (file);
    };
    rowActions.rename = [this] (const juce::File& file)
    {
        if (host.rename)
            host.rename (file);
    };
    rowActions.remove = [this] (const juce::File& file)
    {
        if (host.remove)
            host.remove (file);
    };
    rowActions.toggle = [this] (const juce::File& file)
    {
        toggleSelected (file);
        updateSelection();
    };
    rowActions.selectOnly = [this] (const juce::File& file)
    {
        selectOnly (file);
        updateSelection();
    };
}

SavedGroupList::~SavedGroupList() = default;

void SavedGroupList::tell (Change change) const
{
    if (host.changed)
        host.changed (change);
}

bool SavedGroupList::setFolder (const juce::File& newFolder)
{
    if (newFolder.getFullPathName().equalsIgnoreCase (folder.getFullPathName()))
        return false;
    folder = newFolder;
    rows.clear();
    previewCache.clear();
    selectedFiles.clear();
    listedOnce = false;
    return true;
}

std::vector<SavedGroupRow*> SavedGroupList::getRows() const
{
    std::vector<SavedGroupRow*> list;
    for (const auto& row : rows)
        list.push_back (row.get());
    return list;
}

//==============================================================================
void SavedGroupList::refresh()
{
    if (listingInProgress)
    {
        refreshRequested = true;
        return;
    }
    juce::WeakReference<SavedGroupList> self (this);
    // The same picture of a patch as the preset rows show, 100 x 100 pixels, drawn on the listing's thread.
    const SavedGroupPreviewPainter painter ([] (const Patch& patch) { return ui::drawPatchPreview (patch, 50); });
    listingInProgress = juce::Thread::launch (
        [self, listed = folder, cache = previewCache, painter]
        {
            auto listing = listSavedGroups (listed, cache, painter);
            juce::MessageManager::callAsync (
                [self, listed, listing = std::move (listing)]() mutable
                {
                    if (auto* list = self.get())
                        list->applyListing (listed, std::move (listing));
                });
        });
}

bool SavedGroupList::isDragAndDropActive() const
{
    auto* container = juce::DragAndDropContainer::findParentDragContainerFor (&host.view);
    return container != nullptr && container->isDragAndDropActive();
}

void SavedGroupList::applyListing (const juce::File& listedFolder, SavedGroupListings listing)
{
    listingInProgress = false;
    if (refreshRequested)
    {
        refreshRequested = false;
        refresh();
        return;
    }
    if (!listedFolder.getFullPathName().equalsIgnoreCase (folder.getFullPathName()))
        return;
    if (sameListings (listing, previewCache))
    {
        const bool first = !listedOnce;
        listedOnce = true;
        if (first)
            tell (Change::listedFirst);
        return;
    }
    if (isDragAndDropActive())
        return;

    bool sameFiles = listing.size() == previewCache.size();
    for (const auto& row : rows)
        sameFiles = sameFiles && listing.count (row->file.getFullPathName()) > 0;
    listedOnce = true;
    previewCache = std::move (listing);

    if (!sameFiles)
    {
        rows.clear();
        for (const auto& [path, entry] : previewCache)
        {
            auto row = std::make_unique<SavedGroupRow> (juce::File (path), rowActions, host.viewport);
            host.content.addChildComponent (*row);
            rows.push_back (std::move (row));
        }
        for (int i = selectedFiles.size(); --i >= 0;)
            if (previewCache.count (selectedFiles[i]) == 0)
                selectedFiles.remove (i);
    }
    for (auto& row : rows)
        if (const auto entry = previewCache.find (row->file.getFullPathName()); entry != previewCache.end())
            row->setPreview (entry->second.preview);

    if (!sameFiles || sortKey == SavedGroupSort::dateModified)
    {
        sortRows();
        tell (Change::rowsChanged);
    }
    else
        host.view.repaint();
}

void SavedGroupList::sortRows()
{
    if (rows.size() < 2)
        return;
    const auto modified = [this] (const SavedGroupRow& row) -> std::int64_t
    {
        const auto entry = previewCache.find (row.file.getFullPathName());
        return entry != previewCache.end() ? entry->second.modified : 0;
    };
    std::sort (
        rows.begin(), rows.end(),
        [&] (const auto& a, const auto& b)
        { return savedGroupComesFirst (a->file, modified (*a), b->file, modified (*b), sortKey, sortDescending); });
}

void SavedGroupList::showSortMenu (juce::Component& button, juce::Component& menuParent)
{
    juce::PopupMenu menu;
    menu.addItem (1, "Name", true, sortKey == SavedGroupSort::name);
    menu.addItem (2, "Date Modified", true, sortKey == SavedGroupSort::dateModified);
    menu.addSeparator();
    menu.addItem (3, "Reverse Order", true, sortDescending);
    juce::WeakReference<SavedGroupList> self (this);
    menu.showMenuAsync (juce::PopupMenu::Options()
                            .withTargetScreenArea (button.getScreenBounds())
                            .withTargetComponent (&host.view)
                            .withParentComponent (&menuParent)
                            .withStandardItemHeight (28)
                            .withMaximumNumColumns (1),
                        [self] (int choice)
                        {
                            if (self == nullptr || choice == 0)
                                return;
                            auto key = self->sortKey;
                            auto descending = self->sortDescending;
                            if (choice == 1)
                                key = SavedGroupSort::name;
                            else if (choice == 2)
                                key = SavedGroupSort::dateModified;
                            else
                                descending = !descending;
                            if (key == self->sortKey && descending == self->sortDescending)
                                return;
                            self->sortKey = key;
                            self->sortDescending = descending;
                            self->sortRows();
                            self->tell (Change::rowsResorted);
                        });
}

//==============================================================================
int SavedGroupList::placeRows (const juce::String& query, int width)
{
    int y = 0;
    for (auto& row : rows)
    {
        const bool shown = savedGroupNameMatches (query, row->rowName());
        row->setVisible (shown);
        if (shown)
        {
            row->setBounds (0, y, width, savedGroupRowHeight);
            y += savedGroupRowHeight;
        }
        else
            deselect (row->file);
    }
    updateSelection();
    return y;
}

void SavedGroupList::hideRows()
{
    for (auto& row : rows)
        row->setVisible (false);
}

void SavedGroupList::toggleSelected (const juce::File& file)
{
    for (int i = 0; i < selectedFiles.size(); ++i)
        if (selectedFiles[i].equalsIgnoreCase (file.getFullPathName()))
        {
            selectedFiles.remove (i);
            return;
        }
    selectedFiles.add (file.getFullPathName());
}

void SavedGroupList::selectOnly (const juce::File& file)
{
    selectedFiles = juce::StringArray (file.getFullPathName());
}

void SavedGroupList::replaceSelected (const juce::File& file, const juce::File& renamed)
{
    for (int i = 0; i < selectedFiles.size(); ++i)
        if (selectedFiles[i].equalsIgnoreCase (file.getFullPathName()))
        {
            selectedFiles.set (i, renamed.getFullPathName());
            return;
        }
}

void SavedGroupList::deselect (const juce::File& file)
{
    for (int i = selectedFiles.size(); --i >= 0;)
        if (selectedFiles[i].equalsIgnoreCase (file.getFullPathName()))
            selectedFiles.remove (i);
}

void SavedGroupList::updateSelection()
{
    for (auto& row : rows)
    {
        bool isSelected = false;
        for (const auto& path : selectedFiles)
            isSelected = isSelected || path.equalsIgnoreCase (row->file.getFullPathName());
        row->setSelected (isSelected);
    }
    tell (Change::selectionChanged);
}

//==============================================================================
void SavedGroupList::setStatusText (const juce::String& text)
{
    statusTime = juce::Time::getMillisecondCounter();
    statusLine.setText (text, juce::dontSendNotification);
    tell (Change::statusChanged);
}

bool SavedGroupList::clearStatusOlderThan (juce::uint32 milliseconds)
{
    if (!statusLine.isVisible() || juce::Time::getMillisecondCounter() - statusTime <= milliseconds)
        return false;
    statusLine.setText ({}, juce::dontSendNotification);
    statusLine.setVisible (false);
    return true;
}
} // namespace tessivane
