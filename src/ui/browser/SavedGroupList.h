#pragma once

#include "browserlibrary/SavedGroupLibrary.h"
#include "ui/browser/SavedGroupRow.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>
#include <memory>
#include <vector>

namespace tessivane
{
// The saved-groups library as a view lists it: a row per file of the folder, listed on a thread of
// its own, sorted, filtered by name, with the selection and the view's status line. The view that
// owns the list places its rows and says what their buttons do; the list tells it what changed
// through its host, so it never calls the view.
class SavedGroupList
{
public:
    // What changed, for the view to show.
    enum class Change
    {
        listedFirst,      // the first listing of the folder arrived, with nothing new to place
        rowsChanged,      // rows came, went or moved: place them again
        rowsResorted,     // the user chose another order: place them again from the top
        selectionChanged, // the selected files changed
        statusChanged     // the status line has a new text
    };

    // What the list needs of the view that shows it; the view connects every member when it makes the
    // list, and both outlive it.
    struct Host
    {
        juce::Component& view;    // the view: drags and menus start from it, its repaint shows the rows
        juce::Component& content; // the rows' parent
        juce::Viewport& viewport; // the view that scrolls the rows
        std::function<void (const juce::File&)> insert; // a row asks for its group to be inserted
        std::function<void (const juce::File&)> rename; // a row's rename button
        std::function<void (const juce::File&)> remove; // a row's delete button
        std::function<void (Change)> changed;
    };

    explicit SavedGroupList (Host host);
    ~SavedGroupList();

    // A new folder forgets the rows, the thumbnails and the selection; true when the folder changed.
    bool setFolder (const juce::File& folder);
    const juce::File& getFolder() const noexcept { return folder; }

    // Lists the folder again (once more after the running listing, when one runs).
    void refresh();
    bool isListing() const noexcept { return listingInProgress; }
    bool hasListedOnce() const noexcept { return listedOnce; }
    std::vector<SavedGroupRow*> getRows() const;

    // Shows the rows whose names match `query` one below the other, `width` wide, hides the others
    // (and drops them from the selection); returns the height they take.
    int placeRows (const juce::String& query, int width);
    void hideRows();

    const juce::StringArray& getSelectedFiles() const noexcept { return selectedFiles; }
    void toggleSelected (const juce::File& file);
    void selectOnly (const juce::File& file);
    // A renamed file keeps its place in the selection; a deleted one leaves it.
    void replaceSelected (const juce::File& file, const juce::File& renamed);
    void deselect (const juce::File& file);
    // Shows the selection on the rows.
    void updateSelection();

    // The order menu, under `button`, inside `menuParent`.
    void showSortMenu (juce::Component& button, juce::Component& menuParent);

    void setStatusText (const juce::String& text);
    juce::Label& getStatusLine() noexcept { return statusLine; }
    const juce::Label& getStatusLine() const noexcept { return statusLine; }
    // Clears a status line shown longer than `milliseconds`; true when it did.
    bool clearStatusOlderThan (juce::uint32 milliseconds);

private:
    void applyListing (const juce::File& listedFolder, SavedGroupListings listing);
    void sortRows();
    bool isDragAndDropActive() const;
    void tell (Change change) const;

    Host host;
    SavedGroupRow::Actions rowActions;
    std::vector<std::unique_ptr<SavedGroupRow>> rows;
    SavedGroupListings previewCache;
    juce::StringArray selectedFiles;
    juce::File folder;
    SavedGroupSort sortKey = SavedGroupSort::name;
    bool sortDescending = false;
    bool listingInProgress = false, refreshRequested = false, listedOnce = false;
    juce::Label statusLine;
    juce::uint32 statusTime = 0;

    JUCE_DECLARE_WEAK_REFERENCEABLE (SavedGroupList)
    JUCE_DECLARE_NON_COPYABLE (SavedGroupList)
};
} // namespace tessivane
