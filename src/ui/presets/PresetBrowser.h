#pragma once

#include "base/ImportProgress.h"
#include "presetlibrary/PresetArchive.h"
#include "presetlibrary/PresetLibrary.h"
#include "ui/presets/PresetBrowserColumns.h"
#include "ui/presets/PresetBrowserPalette.h"
#include "ui/velmor/PresetBrowserCloseButton.h"
#include "ui/velmor/PresetBrowserIconButton.h"
#include "ui/velmor/PresetBrowserMetadataEditor.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <atomic>
#include <functional>
#include <memory>

namespace tessivane::test
{
class PresetBrowserProbe;
}

namespace velmor
{
class ComboboxSubmenu;
class PresetBrowserBankList;

// The preset browser: an overlay over the whole editor that dims it and shows one floating panel with
// a title bar (title, search, dark-mode toggle, close) and three lists: banks, the categories of the
// selected bank, and the presets of the selection with their favourite star, rating, tags and author.
// It is the preset library itself (scanning, lists, favourites), with views and commands on top.
//
// Sources, one per topic:
//   PresetBrowser.cpp          construction, theme, binding to the preset box, the poll, closing
//   PresetBrowserLayout.cpp    the panel's layout, the column header and its mouse handling
//   PresetBrowserPaint.cpp     painting the panel, the header and every kind of row
//   PresetBrowserLists.cpp     the bank list, the list models and the clicks on rows, rating
//   PresetBrowserStepping.cpp  stepping to the previous or next preset
//   PresetBrowserEditing.cpp   the inline fields: preset fields, folder renames, new banks and categories
//   PresetBrowserCommands.cpp  deleting and moving presets and folders, the bank photo
//   PresetBrowserArchives.cpp  exporting and importing preset archives
class PresetBrowser : public tessivane::presets::PresetLibrary,
                      public juce::Component,
                      public juce::Timer,
                      public juce::TextEditor::Listener
{
public:
    PresetBrowser();
    ~PresetBrowser() override;

    // --- Sizes the editor window reads and sets -----------------------------------------------------
    virtual int getPreferredWidth() const { return 850; }
    // The largest panel the window has room for.
    void setPanelSizeLimit (juce::Point<int> limit) noexcept { panelSizeLimit = limit; }

    // --- Binding to the editor -----------------------------------------------------------------------
    // Binds the top bar's preset box: the browser follows the provider (polled every 100 ms), loads
    // through the callback, and the box steps and rescans through the browser.
    void bindPresetBox (ComboboxSubmenu& box, std::function<juce::String()> provider, std::function<void()> onLoad);
    void refreshCurrentPreset();
    void setCurrentPreset (const juce::String& path) override;
    // Shows the browser over its parent's whole area with the panel placed for that area, scans and fades in.
    void showOver (juce::Rectangle<int> parentArea);
    void closeBrowser();

    // --- Replacing the editor's patch -----------------------------------------------------------------
    // Asked before a chosen row or a step loads a preset over the editor's patch: runs `proceed` once the
    // patch may go (unmodified, saved, or the user chose not to save it), `cancelled` when it stays. The
    // editor window connects it; empty, a load goes ahead at once (nothing of the user's is behind it).
    std::function<void (std::function<void()> proceed, std::function<void()> cancelled)> confirmPatchReplacement;

    // The preset field being edited inline is committed (the library asks before a scan).
    void renamePreset() override;

    // --- Stepping ------------------------------------------------------------------------------------
    // Steps pass from one category to the next in the bank's grouped order (the editor's preset box)
    // rather than staying in the list shown.
    void setStepAcrossCategories (bool across) noexcept { stepAcrossCategories = across; }
    // Forgets steps queued before the preset box was bound.
    void clearPendingSteps() noexcept { pendingSteps.clearQuick(); }

    // --- Errors --------------------------------------------------------------------------------------
    // Answers the warning box in tests; by default the framework's box over the browser.
    std::function<void (const juce::String& title, const juce::String& message)> showWarningBox;

    // --- Inline fields -------------------------------------------------------------------------------
    enum NameEditorMode
    {
        noNameEditor = 0,
        newBankMode = 1,
        newCategoryMode = 2
    };

    // --- Deleting and moving (PresetBrowserCommands.cpp) ---------------------------------------------
    // Shows a menu for a button; tests answer it in its place.
    std::function<void (const juce::PopupMenu&, const juce::PopupMenu::Options&, std::function<void (int)>)> showMenu;

    // --- Bank photo (PresetBrowserCommands.cpp) --------------------------------------------------------
    // Opens the picture chooser; the callback gets the file (empty: cancelled). Tests answer it.
    std::function<void (std::function<void (const juce::File&)>)> chooseBankPhotoFile;

    // --- Preset archives -------------------------------------------------------------------------------

    struct PresetImportPlan
    {
        juce::String bankName;
        juce::File destination;
        juce::String archiveRoot;
        juce::String error;
        bool isValid() const { return bankName.isNotEmpty() && destination.getFullPathName().isNotEmpty(); }
    };

    // File choosers and questions go through these, so tests answer them; by default the framework's.
    std::function<void (const juce::File& initial, std::function<void (const juce::File&)> chosen)>
        chooseExportDestination;
    std::function<void (std::function<void (const juce::File&)> chosen)> chooseArchiveToImport;
    std::function<void (const juce::String& title, const juce::String& message, std::function<void()> onOk)>
        askOkCancel;

    // --- Component -----------------------------------------------------------------------------------
    void paint (juce::Graphics&) override;
    void resized() override;
    bool keyPressed (const juce::KeyPress&) override;
    void mouseMove (const juce::MouseEvent&) override;
    void mouseDown (const juce::MouseEvent&) override;
    void mouseDrag (const juce::MouseEvent&) override;
    void mouseUp (const juce::MouseEvent&) override;
    void timerCallback() override;
    // The bound preset box's current preset is polled this often (the poll of `bindPresetBox`).
    static constexpr int pollIntervalMs = 100;
    // While the editor is off the screen the poll stops; back on it, it catches up and runs again.
    void restOffScreen (bool resting);
    void handleAsyncUpdate() override { PresetLibrary::handleAsyncUpdate(); }

    class BankModel;
    class CategoryModel;
    class PresetModel;
    class PresetListBox;
    class SidebarRow;
    class PresetRatingHitComponent;

    // The status line; while a scan runs it takes clicks, and a click stops the scan ("Stop scan").
    struct StatusLine : juce::Label
    {
        explicit StatusLine (tessivane::presets::PresetLibrary& owner)
            : library (owner)
        {
        }
        void mouseUp (const juce::MouseEvent& event) override
        {
            if (event.mouseWasClicked())
                library.cancelScan();
        }
        tessivane::presets::PresetLibrary& library;
    };

private:
    // Tests reach the browser's parts through this probe (tests/support/PresetBrowserProbe.h).
    friend class tessivane::test::PresetBrowserProbe;

    // --- Stepping ------------------------------------------------------------------------------------
    // Once the patch may be replaced, queues a step to the next (+1) or previous (-1) preset and runs the
    // queue when the library is ready. A step passes presets that do not load, each refused once.
    void requestPresetStep (int step);

    // --- Theme ---------------------------------------------------------------------------------------
    void applyTheme();
    void setDarkMode (bool dark); // as the toggle does: applies and stores the choice
    bool isDarkMode() const noexcept { return darkMode; }
    const PresetBrowserPalette& getPalette() const noexcept { return palette; }

    // --- Errors --------------------------------------------------------------------------------------
    // Shows a failed command's message in the status label and in a warning box.
    void showError (const juce::String& message);

    // --- Rows and their commands ---------------------------------------------------------------------
    void selectBank (int row);
    void sidebarRowClicked (bool isBank, int row, juce::ModifierKeys mods, int numberOfClicks);
    void sidebarRowDoubleClicked (bool isBank, int row);
    juce::Rectangle<int> getFolderNameFieldBounds (bool isBank, int row) const;
    void choosePresetRow (int row);
    void presetRowClicked (int row, juce::Point<int> position, juce::ModifierKeys mods, int numberOfClicks);
    void presetRowDoubleClicked (int row, juce::Point<int> position, juce::ModifierKeys mods);
    void beginRatingClick (int row, int x);
    void setRatingFromPosition (int row, int x, bool allowClear);
    void commitRating (int row);
    void endRatingDrag();
    // The selected preset (the first selected row), or nullptr.
    const PresetItem* getSelectedPreset() const;
    int getPendingRatingRow() const noexcept { return pendingRatingRow; }

    // --- Inline fields -------------------------------------------------------------------------------
    void beginNameEditor (int mode);
    void commitNameEditor (bool commit);
    void renameFolder (bool commit);
    void showInFolder();

    // --- Deleting and moving (PresetBrowserCommands.cpp) ---------------------------------------------
    // "Delete preset": asks, then deletes the selected preset's file for good.
    void deleteSelectedPreset();
    // "Assign category": a menu of the editable banks and categories the selected preset may move to.
    void showAssignCategoryMenu();
    // What the menu's item does: moves the preset at the path to the chosen target (2000 + its index).
    void movePresetToTarget (const juce::String& presetPath, int itemId);
    // "Remove bank" and "Remove category".
    void removeSelectedBank();
    void removeSelectedCategory();
    // Asks (twice when the folder is not empty) and, on OK, deletes the folder with all it holds.
    void confirmDeletePresetLocation (const PresetLocation& location, const juce::String& kind,
                                      const juce::String& name, bool contentsConfirmed);
    juce::Result checkPresetLocation (const PresetLocation& location) const;
    juce::StringArray findFavouritesInFolder (const juce::File& folder) const;

    // --- Bank photo (PresetBrowserCommands.cpp) --------------------------------------------------------
    // "Change bank photo": lets the user pick a picture and stores it as the selected bank's photo.
    void chooseBankArtwork();
    // Stores the chosen picture file for the bank location captured when the chooser opened. The file is
    // read and decoded off the message thread; the photo is written, or the refusal shown, when that is
    // done, and then `whenDone` runs (at once when nothing is to be decoded).
    void storeBankArtwork (const juce::File& chosen, const PresetLocation& location,
                           std::function<void()> whenDone = {});
    bool isStoringBankPhoto() const noexcept { return photosBeingDecoded > 0; }
    // Writes the decoded photo as the bank's "bank.png", through a work file.
    void writeBankPhoto (const juce::Image& image, const PresetLocation& location);
    void forgetBankArtwork (const PresetLocation& location);
    // The selected bank's own folder when it may be changed, else an empty location.
    PresetLocation getEditableBankLocation (const juce::String& bank) const;
    void updateBankPhotoButton();
    bool isChoosingBankPhoto() const noexcept { return choosingBankPhoto; }

    // --- Preset archives -------------------------------------------------------------------------------
    // Packs the selected bank (or the favourites) into a zip in the Temp folder, then offers to save it.
    void choosePresetArchiveToExport();
    // Stage one alone: the archive in the Temp folder, or an empty file after reporting why not.
    juce::File writePresetArchive();
    // Stage two: copies the Temp archive to where the user chose (empty: cancelled) and removes it.
    void finishPresetArchiveExport (const juce::File& temporaryArchive, const juce::File& chosen);
    // The stored name of a preset in an export of the bank (or "Favorites").
    juce::String getArchiveEntryName (const PresetItem& item, const juce::String& bank) const;
    void choosePresetArchiveToImport();
    // What the import of a chosen archive does: inspects it and installs it, asking before a bank is replaced.
    void importPresetArchive (const juce::File& archive);
    // Starts the install: the archive is unpacked into a work folder off the message thread, the status
    // line showing how far it got, and the import button cancels it ("Cancel import") until it ends; the
    // bank is swapped into place on the message thread when it has been unpacked. Fails at once when
    // the plan cannot be installed or another import is running.
    juce::Result installPresetArchive (const juce::File& archive, const PresetImportPlan& plan, bool allowReplace);
    bool isImportingPresets() const noexcept { return runningImport != nullptr; }
    // Asks a running import to stop; its work folder is removed and nothing is installed.
    void cancelPresetImport();
    void forgetLastScan();
    static juce::File getHiddenWorkFile (const juce::File& target, const juce::String& suffix);

    // --- Painting helpers (also used by the rows) ----------------------------------------------------
    // How a sidebar row is drawn: selected, with its icon, as a bank's row (else a category's).
    struct SidebarRowLook
    {
        bool selected = false;
        bool showIcon = false;
        bool isBankRow = false;
    };
    void paintSidebarRow (juce::Graphics&, const SidebarEntry&, const juce::String& countText, int width, int height,
                          SidebarRowLook look) const;
    void paintBankRow (juce::Graphics&, int row, int width, int height, bool selected) const;
    void paintPresetRow (juce::Graphics&, int row, int width, int height, bool selected);
    void drawFavouriteStar (juce::Graphics&, bool filled, juce::Point<float> topLeft) const;
    // Where the preset list's column header lies, in browser coordinates.
    juce::Rectangle<int> getHeaderBounds() const;
    // Where a column's title is written in the header, clear of the sort chevron of the sorted column;
    // the title may narrow to `headerTitleSquash` of its width before it is cut.
    juce::Rectangle<int> headerTitleBounds (int column) const;
    static juce::Font headerTitleFont() { return juce::Font (10.0f, juce::Font::bold); }

    // --- Component -----------------------------------------------------------------------------------
    void textEditorTextChanged (juce::TextEditor&) override;
    void textEditorReturnKeyPressed (juce::TextEditor&) override;
    void textEditorEscapeKeyPressed (juce::TextEditor&) override;
    void textEditorFocusLost (juce::TextEditor&) override;

    juce::Point<int> panelSizeLimit{760, 330};
    juce::Point<int> panelFallbackOrigin{1, 1};
    juce::Rectangle<int> panelBounds;
    bool stepAcrossCategories = false;
    juce::Array<int> pendingSteps;
    // The move menu's targets, rebuilt each time it opens.
    juce::Array<PresetLocation> moveTargets;
    static constexpr int firstMoveItemId = 2000;
    static constexpr float headerTitleSquash = 0.8f;

    // Children, in the order of construction.
    juce::Label titleLabel, banksLabel, categoriesLabel, presetsLabel;
    StatusLine statusLabel{*this};
    PresetBrowserCloseButton closeButton;
    PresetBrowserIconButton darkModeButton{"Dark mode", PresetBrowserIconButton::darkModeToggle};
    PresetBrowserIconButton addBankButton{"Add bank", PresetBrowserIconButton::plus};
    PresetBrowserIconButton removeBankButton{"Remove bank", PresetBrowserIconButton::minus};
    PresetBrowserIconButton bankPhotoButton{"Change bank photo", PresetBrowserIconButton::picture};
    PresetBrowserIconButton importButton{"Import presets", PresetBrowserIconButton::importTray};
    PresetBrowserIconButton exportButton{"Export presets", PresetBrowserIconButton::exportTray};
    PresetBrowserIconButton addCategoryButton{"Add category", PresetBrowserIconButton::plus};
    PresetBrowserIconButton removeCategoryButton{"Remove category", PresetBrowserIconButton::minus};
    PresetBrowserIconButton assignCategoryButton{"Assign category", PresetBrowserIconButton::assignTray};
    PresetBrowserIconButton deletePresetButton{"Delete preset", PresetBrowserIconButton::wasteBin};
    PresetBrowserIconButton showInFolderButton{"Show preset in folder", PresetBrowserIconButton::folder};
    PresetBrowserMetadataEditor searchField, newNameField, presetFieldEditor, folderNameField;

    std::unique_ptr<BankModel> bankModel;
    std::unique_ptr<CategoryModel> categoryModel;
    std::unique_ptr<PresetModel> presetModel;
    std::unique_ptr<PresetBrowserBankList> bankList;
    std::unique_ptr<juce::ListBox> categoryList;
    std::unique_ptr<PresetListBox> presetList;

    // Raised by every close and every bank or category click: an older click record is stale.
    int clickGeneration = 0;

protected:
    // --- Sizes the editor window reads and sets -----------------------------------------------------
    // Draws a preset's preview into its square of a row; nothing here.
    virtual void paintPresetPreview (juce::Graphics&, const juce::File&, long long /*modificationTime*/,
                                     long long /*size*/, juce::Rectangle<int> /*area*/)
    {
    }

    // The rows' sizes, which the editor's own browser adapts to its preview squares.
    int previewSize = 0;    // side of a preset row's preview square; 0 shows none
    int tagsWidthLimit = 0; // TAGS takes spare width up to this
    presetColumns::Widths columnWidths{235, 76, 181, 142};
    presetColumns::Widths minimumColumnWidths{140, 56, 80, 86};
    // The list of preset rows, for a browser that sizes or repaints them; null once the browser goes.
    juce::ListBox* presetRows() noexcept;

    void presetListsChanged() override;
    void runQueuedPresetSteps() override;

    juce::ComponentAnimator animator;
    bool darkMode = false;
    PresetBrowserPalette palette = PresetBrowserPalette::forTheme (false);

    int resizeColumn = -1;
    int resizeStartX = 0;
    std::array<int, 2> resizeStartWidths{};

    int sortClickColumnAt (juce::Point<int>) const;
    int resizeHandleAt (juce::Point<int>) const;

    // The preset-field editor's pending edit: field 0 name, 2 tags, 3 author; item index.
    int pendingFieldKind = -1;
    int pendingFieldItem = -1;
    // The folder-name field's pending rename.
    bool folderRenamePending = false;
    bool folderRenameIsBank = false;
    PresetLocation folderRenameLocation;
    int nameEditorMode = noNameEditor;

    int pendingRatingRow = -1;
    bool ratingChanged = false;

    struct SidebarClick
    {
        bool isBank = false;
        juce::String name, bankBefore, categoryBefore;
        int generation = -1;
    };
    SidebarClick lastSidebarClick;

    void styleFolderNameField();
    void styleTextField (PresetBrowserMetadataEditor&) const;
    bool isFolderNameFieldOver (bool isBank, const juce::String& name) const;
    bool bankHasArtwork (const juce::String& bank) const;
    // The item a visible row shows, or nullptr.
    PresetItem* itemForRow (int row);
    void selectPresetRowWithoutLoading (int row);
    void syncListsToLibrary();

    juce::WeakReference<juce::Component> presetBox;
    std::unique_ptr<juce::FileChooser> archiveChooser;
    std::unique_ptr<juce::FileChooser> photoChooser;
    bool choosingBankPhoto = false;
    // Decodes chosen photos; its jobs hand their picture back through the message thread.
    juce::ThreadPool photoDecoding{1};
    int photosBeingDecoded = 0;
    // How far the running import is, shared with its job; null when none runs.
    std::shared_ptr<tessivane::ImportProgress> runningImport;
    juce::ThreadPool archiveImporting{1};
    void finishPresetImport (const PresetImportPlan& plan, const juce::File& work, bool allowReplace,
                             const tessivane::presets::PresetArchiveExtraction& extraction);
    void showImportProgress();

private:
    void initialiseChildren();
    // Runs `proceed` once confirmPatchReplacement allows it (at once when it is empty).
    void afterPatchReplacementAllowed (std::function<void()> proceed, std::function<void()> cancelled);
    // Makes the preset at the path current, shows its row when listed, and loads it.
    void choosePresetFile (const juce::String& path);
    void queuePresetStep (int step);
    void useFrameworkChoosers();
    // The preset a command on one preset acts on after settling the inline edits, or nullptr once the
    // reason there is none has been shown.
    const PresetItem* presetToChange (const juce::String& refusal);
    // Checked again when a question or menu is answered: the file is still there and editable.
    bool presetFileStillChangeable (const juce::String& path, const juce::String& refusal);
    void storeDarkMode();

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (PresetBrowser)
};
} // namespace velmor
