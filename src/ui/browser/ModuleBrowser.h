#pragma once

#include "base/ImportProgress.h"
#include "browserlibrary/SavedGroupLibrary.h"
#include "catalogue/Edition.h"
#include "catalogue/ModuleDefinition.h"
#include "catalogue/SocketLabels.h"
#include "ui/browser/SavedGroupList.h"
#include "ui/velmor/PresetBrowserIconButton.h"
#include "ui/velmor/TextEntryDialog.h"
#include "ui/velmor/TopBarButtons.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>
#include <memory>
#include <vector>

namespace tessivane
{
// Where the user finds modules and adds them to the patch: a tile per module kind, grouped into
// collapsible sections and narrowed by a search field. Docked beside the canvas (the sidebar, with a
// second view that lists the saved-groups library), or as the content of the add-module call-out the
// canvas opens at a point (the picker).
class ModuleBrowser : public juce::Component, public juce::KeyListener, private juce::Timer
{
public:
    enum class Presentation
    {
        sidebar = 0,
        picker = 1
    };

    explicit ModuleBrowser (Presentation presentation, Edition edition = runningEdition());
    ~ModuleBrowser() override;

    // Set by the owner; an unset callback makes its action do nothing.
    std::function<void (bool)> onSavedGroupsViewChanged;
    std::function<void (const juce::File&)> onInsertSavedGroup;
    std::function<void (Kind)> onModuleChosen;
    std::function<juce::ScaledImage (Kind)> createDragImage;

    // Asynchronous boxes and file choosers, through functions tests replace. A box's action runs only
    // while `owner` exists (the question's only on OK).
    using BoxFunction = std::function<void (juce::Component& owner, const juce::String& title,
                                            const juce::String& message, std::function<void()> action)>;
    BoxFunction showWarningBox;
    BoxFunction showOkCancelBox;
    // Opens a chooser (flags of juce::FileBrowserComponent) and hands back what was chosen (nothing when
    // cancelled).
    using ChooserFunction =
        std::function<void (const juce::String& title, const juce::File& start, const juce::String& pattern, int flags,
                            std::function<void (juce::Array<juce::URL>)> done)>;
    ChooserFunction chooseFiles;
    std::function<bool (const juce::File&)> openFolder;

    void applyFilter (bool resetScroll);
    void showSavedGroupsView (bool savedGroups);
    void addToolbarButton (juce::Button& button, const char* componentId, std::function<void()> action);
    void setSavedGroupsFolder (const juce::File& folder, juce::Component* dialogParent);
    void updateSavedGroupSelection() { savedGroups.updateSelection(); }
    void setPatchLabelStyle (PatchLabelStyle style);
    // The status line of the saved-groups view (the canvas's reports).
    void setStatusText (const juce::String& text) { savedGroups.setStatusText (text); }

    // The saved-groups library (its actions report through showSavedGroupMessage).
    void refreshSavedGroups() { savedGroups.refresh(); }
    void saveGroup (Patch group, const juce::String& proposedName);
    void nameSavedGroup (const juce::String& title, const juce::String& initialName,
                         std::function<void (juce::String)> onName);
    void renameSavedGroup (const juce::File& file);
    void confirmDeleteSavedGroup (const juce::File& file);
    void exportSavedGroup (const juce::File& file);
    void exportSelectedSavedGroups();
    // Reads and writes the chosen files on a thread of its own (a saved group may be hundreds of
    // megabytes); the rows are listed again and failures reported when it is done.
    void importSavedGroups();
    bool isImportingSavedGroups() const noexcept { return savedGroupImport != nullptr; }
    // Stops the running import after the file it is on (a click on the import button while it runs).
    void cancelSavedGroupImport();
    void showSavedGroupSortMenu() { savedGroups.showSortMenu (sortButton, dialogOwner()); }
    void openSavedGroupsFolder();
    void showSavedGroupMessage (const juce::String& message);

    // Opens the add-module call-out over `target` at `point` (its pixels); the call-out owns itself.
    static void showPicker (juce::Component& target, juce::Point<int> point, std::function<void (Kind)> choose,
                            PatchLabelStyle style);

    // Draws a kind's glyph in the 36-unit box whose top-left corner is `origin`.
    static void drawGlyph (juce::Graphics&, Kind kind, juce::uint32 colour, juce::Point<float> origin);

    class Section;
    class Tile;
    using SavedGroupRow = tessivane::SavedGroupRow;

    // What tests and the owner read.
    Presentation getPresentation() const noexcept { return presentation; }
    PatchLabelStyle getPatchLabelStyle() const noexcept { return labelStyle; }
    bool isShowingSavedGroups() const noexcept { return savedGroupsShown; }
    const juce::String& getSelectedModuleId() const noexcept { return selectedModuleId; }
    juce::StringArray visibleTileIds() const;
    int getColumns() const noexcept { return columns; }
    bool hasVisibleItems() const noexcept { return anyVisible; }
    juce::TextEditor& getSearchField() noexcept { return searchField; }
    juce::Viewport& getViewport() noexcept { return viewport; }
    juce::Component& getContent() noexcept { return content; }
    const juce::StringArray& getSelectedFiles() const noexcept { return savedGroups.getSelectedFiles(); }
    bool isListing() const noexcept { return savedGroups.isListing(); }
    bool hasListedOnce() const noexcept { return savedGroups.hasListedOnce(); }
    const juce::File& getSavedGroupsFolder() const noexcept { return savedGroups.getFolder(); }
    juce::String getStatusText() const;
    std::vector<SavedGroupRow*> savedGroupRows() const { return savedGroups.getRows(); }
    Tile* findTile (const juce::String& id) const;
    Section* findSection (const juce::String& name) const;
    void setMaximumHeight (int height) noexcept { maximumHeight = height; }

    bool keyPressed (const juce::KeyPress&, juce::Component*) override;
    void paint (juce::Graphics&) override;
    void resized() override;
    void visibilityChanged() override;
    void mouseMove (const juce::MouseEvent&) override;
    void mouseDown (const juce::MouseEvent&) override;
    void mouseDrag (const juce::MouseEvent&) override;
    void mouseUp (const juce::MouseEvent&) override;

private:
    class SearchEditor : public juce::TextEditor
    {
    public:
        void paintOverChildren (juce::Graphics&) override;
        juce::String placeholder;
    };
    class CloseButton : public juce::Button
    {
    public:
        CloseButton();
        void paintButton (juce::Graphics&, bool highlighted, bool down) override;
    };
    friend class Tile;
    friend class Section;

    void timerCallback() override;
    void chooseModule (Kind kind);
    void selectModule (const juce::String& id);
    void setPlaceholder (const juce::String& text);
    juce::Rectangle<int> searchBoxBounds() const;
    bool searchHasText() const;
    void savedGroupsChanged (SavedGroupList::Change change);
    juce::Component& dialogOwner();
    void launchChooser (const juce::String& title, const juce::File& start, const juce::String& pattern, int flags,
                        std::function<void (juce::Array<juce::URL>)> done);

    const Presentation presentation;
    PatchLabelStyle labelStyle = PatchLabelStyle::hardware;
    SearchEditor searchField;
    juce::ShapeButton clearButton{"Clear search", juce::Colour (0xFFA2AAB3), juce::Colour (0xFFECE8DF),
                                  juce::Colour (0xFFF2CE7C)};
    std::unique_ptr<CloseButton> closeButton;
    juce::Viewport viewport;
    juce::Component content;
    std::vector<std::unique_ptr<Tile>> tiles;
    std::vector<std::unique_ptr<Section>> sections;

    juce::Component::SafePointer<juce::Component> dialogParent;
    std::unique_ptr<ui::TextEntryDialog> namePrompt;
    std::unique_ptr<juce::FileChooser> fileChooser;
    bool chooserOpen = false;

    ui::SidebarTab modulesTab{"Modules", ui::SidebarTab::left};
    ui::SidebarTab savedGroupsTab{"Saved Groups", ui::SidebarTab::right};
    velmor::PresetBrowserIconButton importButton{"Import Saved Groups", velmor::PresetBrowserIconButton::importTray};
    velmor::PresetBrowserIconButton exportButton{"Export Saved Groups", velmor::PresetBrowserIconButton::exportTray};
    velmor::PresetBrowserIconButton openFolderButton{"Open Saved Groups Folder",
                                                     velmor::PresetBrowserIconButton::folder};
    juce::ShapeButton sortButton{"Sort Saved Groups", juce::Colour (0xFFA2AAB3), juce::Colour (0xFFECE8DF),
                                 juce::Colour (0xFFECE8DF)};
    // The saved-groups view's tips, only while the view is visible: a tooltip window polls the
    // pointer several times a second for as long as it exists.
    std::unique_ptr<juce::TooltipWindow> tooltips;
    void updateTooltips();
    // The rows of the saved-groups view, made after the components they are placed in.
    SavedGroupList savedGroups;

    bool savedGroupsShown = false;
    // How far the running saved-group import is, shared with its thread; null when none runs.
    std::shared_ptr<ImportProgress> savedGroupImport;
    void startSavedGroupImport (juce::Array<juce::URL> chosen);
    void finishSavedGroupImport (int imported, int done, const juce::StringArray& failures);
    juce::String savedSearchText[2];
    juce::Point<int> savedViewPosition[2];
    std::vector<Tile*> visibleTiles;
    juce::String selectedModuleId;
    int columns = 1;
    int maximumHeight = 520;
    juce::Component::SafePointer<juce::Component> pickerTarget; // the canvas a picker was opened from
    juce::Point<int> dragOffset;
    bool dragging = false;
    bool anyVisible = true;

    JUCE_DECLARE_WEAK_REFERENCEABLE (ModuleBrowser)
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ModuleBrowser)
};

// A category header: its text is the category, its toggle state whether it is expanded.
class ModuleBrowser::Section : public juce::Button
{
public:
    Section (ModuleBrowser& owner, const juce::String& name);
    void paintButton (juce::Graphics&, bool highlighted, bool down) override;
    void mouseDown (const juce::MouseEvent&) override;
    void mouseDrag (const juce::MouseEvent&) override;
    void mouseUp (const juce::MouseEvent&) override;

    int moduleCount = 0;

private:
    ModuleBrowser& browser;
    bool dragScrolled = false;
};

// One module kind: a row with glyph, title and tagline in the sidebar, a card in the picker.
class ModuleBrowser::Tile : public juce::Component
{
public:
    Tile (ModuleBrowser& owner, const ModuleDefinition& definition);
    void updateLabels();
    void paint (juce::Graphics&) override;
    void mouseEnter (const juce::MouseEvent&) override;
    void mouseExit (const juce::MouseEvent&) override;
    void mouseDown (const juce::MouseEvent&) override;
    void mouseDrag (const juce::MouseEvent&) override;
    void mouseUp (const juce::MouseEvent&) override;
    void mouseDoubleClick (const juce::MouseEvent&) override;

    const ModuleDefinition& definition;

private:
    ModuleBrowser& browser;
    int dragState = 0; // 0 undecided, 1 scrolling, 2 dragging out
};
} // namespace tessivane
