#pragma once

#include "hosting/BrowserState.h"
#include "hosting/PluginListRows.h"
#include "hosting/PluginScanClient.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace tessivane
{
namespace test
{
class PluginListPanelProbe;
}

// The content of the plug-in chooser: every known plug-in and every file that failed to scan in one
// table that the user searches, filters by type and format, sorts and loads from; the scans (new
// scans, full rescans and the rescan of one entry, on its own "PluginScan" thread, with a status box
// showing their progress and Stop and Skip Current); Clear List; and the user's additional scan
// folders. The known list, the additional folders and the scan flags belong to the chooser's state;
// the panel reports changes through its callbacks and writes no file itself.
class PluginListPanel : public juce::Component, public juce::AsyncUpdater, public juce::Timer
{
public:
    using Discovery = std::function<PluginScan::DiscoveryResult (const juce::String&, const juce::FileSearchPath&,
                                                                 const std::function<bool()>&, int)>;

    PluginListPanel (juce::AudioPluginFormatManager& formats, BrowserState& state, juce::File pedalFile);
    ~PluginListPanel() override;

    // Called with the description of the plug-in the user chose.
    std::function<void (const juce::PluginDescription&)> onPluginChosen;
    // Called after the panel changed the known list (the chooser saves it).
    std::function<void()> onListChanged;
    // Called after the additional folders changed (the chooser writes them).
    std::function<void()> onFoldersChanged;
    // "Load Plugin File..." (the chooser's single-file load).
    std::function<void()> onLoadFileRequested;
    // The look and feel of the row menu; the panel's own when not set.
    std::function<juce::LookAndFeel&()> getHostLookAndFeel;
    // The folder discovery of the scans; PluginScan::discoverCandidatesInWorker unless replaced.
    Discovery discoverCandidates;

    // The scan worker the scans use. While it is not there, the summary says that scanning is
    // unavailable and where the worker was looked for, and no scan starts.
    void setScanWorker (const juce::File& worker);

    // A new scan (false) or a full rescan (true); nothing while a scan runs.
    void startScan (bool fullRescan);
    bool isScanning() const noexcept { return scanning; }

    // Nothing can be loaded from the table while this is clear (the chooser probes a picked file).
    void setLoadingAllowed (bool allowed);
    bool isLoadingAllowed() const noexcept { return loadingAllowed; }

    // After the chooser changed the known list itself (a file it probed): forgets entries whose files
    // are gone and shows the rows, the folders and the summary again. Nothing while a scan runs.
    void showListChangedByChooser();
    // The search box takes the keys (the chooser shows).
    void focusSearchBox();

    void paint (juce::Graphics&) override;
    void resized() override;
    bool keyPressed (const juce::KeyPress&) override;

    // The table's model: draws the rows, loads on double click, opens the row menu, sorts.
    class InstrumentTableModel : public juce::TableListBoxModel
    {
    public:
        explicit InstrumentTableModel (PluginListPanel& owner)
            : panel (owner)
        {
        }
        int getNumRows() override;
        void paintRowBackground (juce::Graphics&, int row, int width, int height, bool selected) override;
        void paintCell (juce::Graphics&, int row, int columnId, int width, int height, bool selected) override;
        void cellClicked (int row, int columnId, const juce::MouseEvent&) override;
        void cellDoubleClicked (int row, int columnId, const juce::MouseEvent&) override;
        void sortOrderChanged (int newSortColumnId, bool isForwards) override;
        juce::String getCellTooltip (int row, int columnId) override;
        void selectedRowsChanged (int lastRowSelected) override;

    private:
        PluginListPanel& panel;
    };

    // The model of the folder list.
    class PathsModel : public juce::ListBoxModel
    {
    public:
        explicit PathsModel (PluginListPanel& owner)
            : panel (owner)
        {
        }
        int getNumRows() override;
        void paintListBoxItem (int row, juce::Graphics&, int width, int height, bool selected) override;

    private:
        PluginListPanel& panel;
    };

    // "Add Folder" (kind 0) and "Remove" (kind 1): a text button with a folder or bin icon.
    class PathActionButton : public juce::TextButton
    {
    public:
        PathActionButton (const juce::String& text, int buttonKind)
            : juce::TextButton (text)
            , kind (buttonKind)
        {
        }
        void paintButton (juce::Graphics&, bool highlighted, bool down) override;

        const int kind;
    };

private:
    // Tests reach the panel's parts through this probe (tests/support/PluginListPanelProbe.h).
    friend class test::PluginListPanelProbe;

    // Asks the user for a folder and calls back with it (an empty file when cancelled); a native
    // folder chooser unless replaced.
    std::function<void (std::function<void (const juce::File&)>)> chooseFolder;
    // Asks an OK/Cancel question for the panel and runs the action only on OK while the panel
    // exists; velmor::Dialogs::confirm unless replaced.
    std::function<void (juce::Component&, const juce::String& title, const juce::String& message,
                        std::function<void()> action)>
        confirm;

    // Probes one entry (a file or identifier of the table) again; nothing while a scan runs or for an
    // empty identifier.
    void startSelectedRescan (const juce::String& identifier);
    // Stop and Skip Current; nothing unless a scan runs.
    void stopScan();
    void skipCurrent();
    // Clear List: after confirmation, forgets every known type and failed entry; nothing while a
    // scan runs.
    void clearList();

    // Load Selected, a double click and the row menu's "Load Plugin": the row's description goes to
    // onPluginChosen unless the row failed, a scan runs or loading is not allowed.
    void loadRow (int row);
    void loadSelected();
    void rescanSelected();
    // The row menu: "Load Plugin" (1) and "Copy path to clipboard" (2).
    juce::PopupMenu rowMenu (const PluginListRow& row);
    void showRowContextMenu (int row, juce::Point<int> screenPosition);
    void applyRowMenuResult (const PluginListRow& row, int result);
    // The first selected visible row, or -1.
    int selectedRow() const;
    // Rescan Selected and Load Selected follow the selection.
    void updateSelectionButtons();

    // The additional scan folders.
    void addFolder();
    void addChosenFolder (const juce::File& folder);
    void removeSelectedFolder();
    void resetFolders();

    // The scan thread's progress report: step text, number of known types, progress 0 to 1.
    void postScanProgress (const juce::String& text, int knownTypes, float progress);

    // The rows of the table and the line under it.
    int removeStaleEntries();
    void rebuildRows();
    void applyFilterAndSort();
    void updateSummary();
    // Shows that the scan worker is missing, when it is; false when it is there.
    bool showWorkerMissing();
    const std::vector<PluginListRow>& visibleRows() const noexcept { return rows; }

    // "Elapsed: hh:mm:ss".
    static juce::String elapsedText (int seconds);

    void handleAsyncUpdate() override;
    void timerCallback() override;

    juce::Label titleLabel, summaryLabel, foldersHeading, foldersNote, statusLabel, countLabel, percentLabel,
        elapsedLabel;
    double progressValue = 0.0; // 0 to 1, or -1 for the busy bar of a rescan of one entry
    juce::ProgressBar progressBar{progressValue};
    juce::TextEditor searchBox;
    juce::TableListBox table;
    juce::ListBox folderList;
    juce::TextButton allTypesButton{"All Types"}, instrumentsButton{"Instruments"}, effectsButton{"Effects"},
        allFormatsButton{"All Formats"};
    // One filter button per format the panel's format manager holds, in its order, named as the rows
    // name the format (shownFormatName): the formats this program hosts.
    juce::OwnedArray<juce::TextButton> formatButtons;
    // The format filter button of that shown name, or null.
    juce::TextButton* formatButton (const juce::String& shownName) const;
    juce::TextButton loadSelectedButton{"Load Selected"}, scanNewButton{"Scan New"}, rescanAllButton{"Rescan All"},
        rescanSelectedButton{"Rescan Selected"}, stopButton{"Stop"}, skipCurrentButton{"Skip Current"},
        clearListButton{"Clear List"}, resetFoldersButton{"Reset to Defaults"}, loadFileButton{"Load Plugin File..."};
    PathActionButton addFolderButton{"Add Folder", 0}, removeFolderButton{"Remove", 1};
    PluginListFilter filter;
    // How many times the rows were filtered (each search change, filter click or sort).
    int filterPasses = 0;

    class ScanThread;

    void configureFilterButton (juce::TextButton& button, int radioGroupId);
    void setUpTable();
    void setUpFolders();
    void layOutFolders (juce::Rectangle<int> row);
    void foldersChanged();
    bool rowIsLoadable (int row) const;

    void enterScanningState (int probeTimeoutMs, bool newScan);
    void startThread (bool fullRescan, const juce::String& selectedFile);
    void setScanControlsEnabled (bool idle);
    void showScanStarted (bool newScan);
    void showStatusWidgets (bool show);
    void updateElapsedTime();
    static juce::String foundText (int count);

    juce::AudioPluginFormatManager& formatManager;
    BrowserState& state;
    const juce::File pedalFile;

    std::vector<PluginListRow> allRows, rows;
    InstrumentTableModel tableModel{*this};
    PathsModel foldersModel{*this};
    std::unique_ptr<juce::FileChooser> folderChooser;
    // Folders picked while a scan reads the list; added when it ends.
    juce::Array<juce::File> pendingFolders;

    bool scanning = false;
    bool loadingAllowed = true;
    juce::String statusOverride;
    // The worker the scans use, once the chooser named it.
    std::optional<juce::File> scanWorker;
    std::unique_ptr<ScanThread> scanThread;

    juce::CriticalSection progressLock;
    juce::String progressName;
    float progressFraction = 0.0f;
    int progressFound = 0;
    bool scanFinished = false;
    // Counts the scan's progress posts, so that the end of a skip can tell whether the next probe was
    // already announced (the status then names it) or not yet (the status says "Scanning...").
    int progressPosts = 0;
    int progressPostsAtSkip = 0;

    double scanStartMs = 0.0;
    juce::Rectangle<int> statusArea;
    int separatorY = 0;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (PluginListPanel)
};
} // namespace tessivane
