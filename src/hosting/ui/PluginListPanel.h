#pragma once

#include "hosting/BrowserState.h"
#include "hosting/PluginListRows.h"
#include "hosting/PluginScanClient.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>
#include <memory>
#include <vector>

namespace tessivane
{
// The plug-in list panel's scanning side: it runs new scans, full rescans and the rescan of one
// entry on its own "PluginScan" thread, shows their progress in a status box (status line, count,
// progress bar, percentage, elapsed time) with Stop and Skip Current, and afterwards the summary
// line of the known list. The known list, the additional folders and the scan flags belong to the
// chooser's state; the panel reports a changed list through `onListChanged`.
class PluginListPanel : public juce::Component, public juce::AsyncUpdater, public juce::Timer
{
public:
    using Discovery = std::function<PluginScan::DiscoveryResult (const juce::String&, const juce::FileSearchPath&,
                                                                 const std::function<bool()>&, int)>;

    PluginListPanel (juce::AudioPluginFormatManager& formats, BrowserState& state, juce::File pedalFile);
    ~PluginListPanel() override;

    // Called after the panel changed the known list (the chooser saves it).
    std::function<void()> onListChanged;
    // The folder discovery of the scans; PluginScan::discoverCandidatesInWorker unless replaced.
    Discovery discoverCandidates;
    // Asks an OK/Cancel question for the panel and runs the action only on OK while the panel
    // exists; velmor::Dialogs::confirm unless replaced.
    std::function<void (juce::Component&, const juce::String& title, const juce::String& message,
                        std::function<void()> action)>
        confirm;

    // A new scan (false) or a full rescan (true); nothing while a scan runs.
    void startScan (bool fullRescan);
    // Probes one entry (a file or identifier of the table) again; nothing while a scan runs or for an
    // empty identifier.
    void startSelectedRescan (const juce::String& identifier);
    // Stop and Skip Current; nothing unless a scan runs.
    void stopScan();
    void skipCurrent();
    // Clear List: after confirmation, forgets every known type and failed entry; nothing while a
    // scan runs.
    void clearList();

    bool isScanning() const noexcept { return scanning; }

    // The scan thread's progress report: step text, number of known types, progress 0 to 1.
    void postScanProgress (const juce::String& text, int knownTypes, float progress);

    // The rows of the table and the line under it.
    int removeStaleEntries();
    void rebuildRows();
    void applyFilterAndSort();
    void updateSummary();
    const std::vector<PluginListRow>& visibleRows() const noexcept { return rows; }

    // "Elapsed: hh:mm:ss".
    static juce::String elapsedText (int seconds);

    void paint (juce::Graphics&) override;
    void resized() override;
    void handleAsyncUpdate() override;
    void timerCallback() override;

    juce::Label titleLabel, summaryLabel, statusLabel, countLabel, percentLabel, elapsedLabel;
    double progressValue = 0.0; // 0 to 1, or -1 for the busy bar of a rescan of one entry
    juce::ProgressBar progressBar{progressValue};
    juce::TextButton scanNewButton{"Scan New"}, rescanAllButton{"Rescan All"}, stopButton{"Stop"},
        skipCurrentButton{"Skip Current"}, clearListButton{"Clear List"};
    PluginListFilter filter;

private:
    class ScanThread;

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

    bool scanning = false;
    juce::String statusOverride;
    std::unique_ptr<ScanThread> scanThread;

    juce::CriticalSection progressLock;
    juce::String progressName;
    float progressFraction = 0.0f;
    int progressFound = 0;
    bool scanFinished = false;

    double scanStartMs = 0.0;
    juce::Rectangle<int> statusArea;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (PluginListPanel)
};
} // namespace tessivane
