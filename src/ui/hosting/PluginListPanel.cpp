/*
 * Starts, shows and ends plug-in scans, and turns the known list into the filtered rows of the
 * table. A scan begins on the message thread: the shared flags are reset, the controls switch
 * over, and only then does a thread start that works on the same browser state. That thread leaves
 * its progress in a few fields guarded by a lock and triggers an asynchronous update, which the
 * message thread turns into labels or, once the scan has finished, into a joined thread and fresh
 * rows. The scanning flag ties this together: it refuses a second scan, keeps the list from being
 * cleared, selects the layout, and stays set until the finished update is handled. Layout and
 * painting share the status area and the separator position, so painting relies on the last
 * layout.
 */
#include "ui/hosting/PluginListPanel.h"

#include "hosting/DiagnosticLog.h"
#include "hosting/PluginHostFolder.h"
#include "hosting/PluginScanLoop.h"
#include "ui/velmor/Dialogs.h"
#include "ui/velmor/Palette.h"

namespace tessivane
{
namespace colours = ui::hostColours;

namespace
{
// Each scan copies one of these two limits into the shared state before its thread starts. New
// scans and full rescans both use the first; a rescan of one entry gets twice as long, 150 seconds
// instead of 75.
constexpr int newScanTimeoutMs = 75000;
constexpr int selectedRescanTimeoutMs = 150000;
// Four ticks a second, which bounds how late the elapsed time and the end of a skipped probe show
// up.
constexpr int timerIntervalMs = 250;

void styleLabel (juce::Label& label, juce::Font font, juce::Colour colour,
                 juce::Justification justification = juce::Justification::centredLeft)
{
    label.setFont (font);
    label.setColour (juce::Label::textColourId, colour);
    label.setJustificationType (justification);
}

// The status line while a probe runs: the plug-in it probes, when the scan has named one.
juce::String scanningText (const juce::String& name)
{
    // The explicit juce::String gives both branches of the conditional one type, as the other
    // branch is a concatenated String.
    return name.isEmpty() ? juce::String ("Scanning...") : "Scanning " + name;
}
} // namespace

// Runs one scan; talks to the panel only through the progress record under its lock and the
// asynchronous update.
class PluginListPanel::ScanThread : public juce::Thread
{
public:
    ScanThread (PluginListPanel& panel, bool full, juce::String selected)
        : juce::Thread ("PluginScan")
        , owner (panel)
        , fullRescan (full)
        , selectedFile (std::move (selected))
        , discover (panel.discoverCandidates)
    {
    }

    // The wait has no time limit and must happen in this destructor, before the members that run()
    // uses are destroyed. Deleting the object therefore blocks the message thread until the scan
    // returns, so callers that want it to end early signal it first.
    ~ScanThread() override { stopThread (-1); }

    void run() override
    {
        PluginScanLoop loop (owner.state, owner.formatManager, owner.pedalFile);
        // An empty function leaves the loop's own discovery in place.
        if (discover)
            loop.discoverCandidates = discover;
        loop.threadShouldExit = [this] { return threadShouldExit(); };
        loop.onProgress = [this] (const juce::String& text, int found, float progress)
        { owner.postScanProgress (text, found, progress); };
        // Runs on the scan thread, hence the lock. The text is not shown at once: it waits in
        // statusOverride until the finished update refreshes the summary.
        loop.onStatusOverride = [this] (const juce::String& text)
        {
            const juce::ScopedLock lock (owner.progressLock);
            owner.statusOverride = text;
        };
        // The flag is set before the update is triggered, so the handler that this trigger causes
        // is sure to see it. The inner block releases the lock first, so the message thread need
        // not wait for it.
        loop.onFinished = [this]
        {
            {
                const juce::ScopedLock lock (owner.progressLock);
                owner.scanFinished = true;
            }
            owner.triggerAsyncUpdate();
        };
        // An empty file name selects the scan of the whole list. With a name set, fullRescan plays
        // no part, whatever value the caller passed.
        if (selectedFile.isEmpty())
            loop.runScan (fullRescan);
        else
            loop.runSelectedRescan (selectedFile);
    }

private:
    PluginListPanel& owner;
    const bool fullRescan;
    const juce::String selectedFile;
    const Discovery discover; // copied on the message thread, so the scan never reads the panel's
};

PluginListPanel::PluginListPanel (juce::AudioPluginFormatManager& formats, BrowserState& browserState, juce::File pedal)
    : discoverCandidates ([] (const juce::String& format, const juce::FileSearchPath& path,
                              const std::function<bool()>& abort, int timeoutMs)
                          { return PluginScan::discoverCandidatesInWorker (format, path, abort, timeoutMs); })
    , confirm (velmor::Dialogs::confirm)
    , formatManager (formats)
    , state (browserState)
    , pedalFile (std::move (pedal))
{
    titleLabel.setText ("Plugins", juce::dontSendNotification);
    styleLabel (titleLabel, juce::Font (16.0f, juce::Font::bold), colours::text);
    addAndMakeVisible (titleLabel);
    styleLabel (summaryLabel, juce::Font (13.0f), colours::mutedText);
    styleLabel (statusLabel, juce::Font (14.0f, juce::Font::bold), colours::text);
    styleLabel (countLabel, juce::Font (12.5f), colours::mutedText);
    styleLabel (percentLabel, juce::Font (14.0f, juce::Font::bold), colours::text, juce::Justification::centred);
    styleLabel (elapsedLabel, juce::Font (12.0f), colours::mutedText, juce::Justification::centredRight);
    for (auto* label : {&summaryLabel, &statusLabel, &countLabel, &percentLabel, &elapsedLabel})
        addAndMakeVisible (*label);

    // The bar's own text is off because percentLabel shows the figure beside it.
    progressBar.setPercentageDisplay (false);
    progressBar.setColour (juce::ProgressBar::backgroundColourId, colours::control);
    progressBar.setColour (juce::ProgressBar::foregroundColourId, colours::accent);
    addAndMakeVisible (progressBar);

    setUpTable();

    for (auto* button : {&loadSelectedButton, &rescanAllButton})
    {
        button->setColour (juce::TextButton::buttonColourId, colours::accent);
        button->setColour (juce::TextButton::textColourOffId, colours::background);
    }
    loadSelectedButton.onClick = [this] { loadSelected(); };
    rescanAllButton.onClick = [this] { startScan (true); };
    scanNewButton.onClick = [this] { startScan (false); };
    rescanSelectedButton.onClick = [this] { rescanSelected(); };
    stopButton.onClick = [this] { stopScan(); };
    skipCurrentButton.onClick = [this] { skipCurrent(); };
    clearListButton.onClick = [this] { clearList(); };
    for (auto* button : {&loadSelectedButton, &rescanAllButton, &scanNewButton, &rescanSelectedButton, &stopButton,
                         &skipCurrentButton, &clearListButton})
        addAndMakeVisible (*button);
    // Nothing is selected and no scan runs yet, so these four start disabled. Stop and Skip
    // Current are also hidden until a scan shows them.
    for (auto* button : {&loadSelectedButton, &rescanSelectedButton, &stopButton, &skipCurrentButton})
        button->setEnabled (false);
    stopButton.setVisible (false);
    skipCurrentButton.setVisible (false);

    setUpFolders();

    loadFileButton.setTooltip ("Load an plugin straight from a plug-in file, without scanning");
    loadFileButton.onClick = [this]
    {
        if (onLoadFileRequested)
            onLoadFileRequested();
    };
    addAndMakeVisible (loadFileButton);

    // A list that could not be read is news the user must see until a scan replaces it.
    statusOverride = state.listProblem;
    // The rows are built before they are filtered, because filtering reads only allRows and never
    // the known list itself.
    rebuildRows();
    applyFilterAndSort();
    folderList.updateContent();
    folderList.repaint();
    resetFoldersButton.setEnabled (!scanning && state.additionalFolders.getNumPaths() > 0);
    updateSummary();
    showStatusWidgets (false);
}

PluginListPanel::~PluginListPanel()
{
    // The scan thread uses the panel: it is stopped before anything of the panel goes.
    state.abortRequested = true;
    // Moving the pointer into the if statement makes the thread object die at the end of that
    // statement, and its destructor waits for run() to return. Only after that is the pending
    // update cancelled; cancelled earlier, a last post from the scan could trigger another one.
    if (auto thread = std::move (scanThread))
        thread->signalThreadShouldExit();
    stopTimer();
    cancelPendingUpdate();
    // Both models are declared after the table and the list, so they are destroyed before them.
    // Detaching them here keeps the two components from holding pointers to dead models.
    table.setModel (nullptr);
    folderList.setModel (nullptr);
}

void PluginListPanel::setScanWorker (const juce::File& worker)
{
    scanWorker = worker;
    if (!scanning && showWorkerMissing())
        AppStorage::appendDiagnosticLog ("Scan worker missing: worker=" +
                                         AppStorage::escapeForLog (worker.getFullPathName()));
}

// Changes the summary as well as answering the question. While no worker has been named the text
// is empty and the answer is false, so scans are not held back.
bool PluginListPanel::showWorkerMissing()
{
    // Asked again at each scan: a worker installed since the window opened is used.
    const auto workerMissing = scanWorker.has_value() ? scanWorkerMissingText (*scanWorker) : juce::String();
    if (workerMissing.isEmpty())
        return false;
    // A list that could not be read stays news beside it.
    statusOverride = state.listProblem.isNotEmpty() ? state.listProblem + " " + workerMissing : workerMissing;
    updateSummary();
    return true;
}

void PluginListPanel::startScan (bool fullRescan)
{
    // The order of the tests matters: showWorkerMissing() writes statusOverride without the lock,
    // which is allowed only when no scan thread can be writing it too.
    if (scanning || showWorkerMissing())
        return;
    enterScanningState (newScanTimeoutMs, true);
    AppStorage::appendDiagnosticLog (fullRescan ? "Full rescan requested" : "New scan requested");
    startThread (fullRescan, {});
}

void PluginListPanel::startSelectedRescan (const juce::String& identifier)
{
    if (scanning || identifier.isEmpty() || showWorkerMissing())
        return;
    enterScanningState (selectedRescanTimeoutMs, false);
    AppStorage::appendDiagnosticLog ("Selected rescan requested: file=" + AppStorage::escapeForLog (identifier));
    startThread (true, identifier);
}

// newScan is true for a full rescan as well; it is false only for the rescan of one entry. Must
// run before startThread(), so that the new thread finds its flags and timeout already set.
void PluginListPanel::enterScanningState (int probeTimeoutMs, bool newScan)
{
    // No scan thread runs now, so the error of the last scan is cleared without the lock.
    scanning = true;
    statusOverride.clear();
    // stopScan() leaves this flag set. Without the reset, a scan started after a stopped one would
    // begin with a stop request already in place.
    state.abortRequested = false;
    state.skipCurrentRequested = false;
    state.skipHappened = false;
    state.probeTimeoutMs = probeTimeoutMs;
    setScanControlsEnabled (false);
    showScanStarted (newScan);
}

void PluginListPanel::startThread (bool fullRescan, const juce::String& selectedFile)
{
    // The old thread object has finished its scan (scanning was clear); it is stopped and deleted
    // before the new one takes its place.
    scanThread.reset();
    scanThread = std::make_unique<ScanThread> (*this, fullRescan, selectedFile);
    scanThread->startThread();
}

// Only asks for the end and does not wait for it. scanning stays true, and new scans stay refused,
// until handleAsyncUpdate() sees the finished flag and joins the thread.
void PluginListPanel::stopScan()
{
    if (!scanning)
        return;
    statusLabel.setText ("Stopping...", juce::dontSendNotification);
    stopButton.setEnabled (false);
    state.abortRequested = true;
    AppStorage::appendDiagnosticLog ("Plug-in scan stop requested");
    if (scanThread != nullptr)
        scanThread->signalThreadShouldExit();
}

void PluginListPanel::skipCurrent()
{
    if (!scanning)
        return;
    // Clears the mark of an earlier skip, so that the timer answers only to this one.
    state.skipHappened = false;
    {
        // The count is taken before the request is made. Taken afterwards, it could already
        // include the post for the next probe, and the timer would then miss that name. For
        // example, with 7 posts at the skip, an eighth makes the counts differ and the name is
        // used.
        const juce::ScopedLock lock (progressLock);
        progressPostsAtSkip = progressPosts;
    }
    state.skipCurrentRequested = true;
    skipCurrentButton.setEnabled (false);
    statusLabel.setText ("Skipping current...", juce::dontSendNotification);
    AppStorage::appendDiagnosticLog ("Plug-in scan skip-current requested");
}

void PluginListPanel::clearList()
{
    // With no confirm function set the list stays as it is; it is never cleared without asking.
    if (scanning || !confirm)
        return;
    confirm (*this, "Clear plugin list?",
             "This removes all scanned plugins and failed plug-in entries. You will need to rescan before loading "
             "an plugin from this list.",
             [this]
             {
                 state.knownList.clear();
                 // The known list keeps failed files apart from its types, so clearing the types
                 // alone would leave the failed rows in the table.
                 state.knownList.clearBlacklistedFiles();
                 rebuildRows();
                 applyFilterAndSort();
                 updateSummary();
                 if (onListChanged)
                     onListChanged();
             });
}

// Called on the scan thread, so it touches no component. Several posts may be merged into one
// update; the handler then shows the newest values and the earlier ones are skipped, while
// progressPosts still counts each of them.
void PluginListPanel::postScanProgress (const juce::String& text, int knownTypes, float progress)
{
    {
        const juce::ScopedLock lock (progressLock);
        progressName = text;
        progressFraction = progress;
        progressFound = knownTypes;
        ++progressPosts;
    }
    triggerAsyncUpdate();
}

void PluginListPanel::setScanControlsEnabled (bool idle)
{
    // The list type is spelled out because the folder buttons are of another class than the rest.
    for (auto* button :
         std::initializer_list<juce::Button*>{&scanNewButton, &rescanAllButton, &clearListButton, &loadSelectedButton,
                                              &addFolderButton, &removeFolderButton})
        button->setEnabled (idle);
    loadFileButton.setEnabled (idle && loadingAllowed);
    rescanSelectedButton.setEnabled (idle && selectedRow() >= 0);
    resetFoldersButton.setEnabled (idle && state.additionalFolders.getNumPaths() > 0);
    for (auto* button : {&stopButton, &skipCurrentButton})
    {
        button->setEnabled (!idle);
        button->setVisible (!idle);
    }
    // Must come last: the loop above enabled Load Selected without looking at the selection.
    // Callers clear scanning before they pass true, or this correction would not run.
    if (idle && !scanning)
        updateSelectionButtons();
}

void PluginListPanel::showStatusWidgets (bool show)
{
    for (auto* widget :
         std::initializer_list<juce::Component*>{&statusLabel, &countLabel, &progressBar, &percentLabel, &elapsedLabel})
        widget->setVisible (show);
    summaryLabel.setVisible (!show);
}

juce::String PluginListPanel::foundText (int count)
{
    return count == 1 ? juce::String ("Found 1 plugin") : "Found " + juce::String (count) + " plugins";
}

void PluginListPanel::showScanStarted (bool newScan)
{
    // The progress bar holds a reference to this value, so assigning it is enough to move the bar.
    // A negative value makes JUCE draw the busy animation.
    progressValue = newScan ? 0.0 : -1.0;
    progressBar.repaint();
    scanStartMs = juce::Time::getMillisecondCounterHiRes();
    statusLabel.setText (newScan ? "Scanning..." : "Rescanning...", juce::dontSendNotification);
    // The known list can be read here without care for the scan, because its thread has not
    // started yet.
    countLabel.setText (foundText (countKnownTypes (state.knownList)), juce::dontSendNotification);
    percentLabel.setText (newScan ? juce::String ("0%") : juce::String (juce::CharPointer_UTF8 ("\xe2\x80\x94")),
                          juce::dontSendNotification);
    updateElapsedTime();
    showStatusWidgets (true);
    startTimer (timerIntervalMs);
    // The layout depends on scanning, which the caller has already set, so this makes room for the
    // status box.
    resized();
    repaint();
}

// Expects a value of zero or more. 3725 seconds give 3725 / 3600 = 1, (3725 / 60) % 60 = 2 and
// 3725 % 60 = 5, so "Elapsed: 01:02:05".
juce::String PluginListPanel::elapsedText (int seconds)
{
    return juce::String::formatted ("Elapsed: %02d:%02d:%02d", seconds / 3600, (seconds / 60) % 60, seconds % 60);
}

void PluginListPanel::updateElapsedTime()
{
    // Rounds to the nearest second rather than down: 1600 ms already show as 2 seconds.
    const auto seconds = juce::roundToInt ((juce::Time::getMillisecondCounterHiRes() - scanStartMs) / 1000.0);
    elapsedLabel.setText (elapsedText (std::max (seconds, 0)), juce::dontSendNotification);
}

void PluginListPanel::timerCallback()
{
    if (!scanning)
        return;
    updateElapsedTime();
    // The exchange reads and clears the flag in one step, so each skip is answered once and a mark
    // set by the scan thread in between is not lost. After a stop request the flag is still
    // consumed, but the text and the button are left alone.
    if (state.skipHappened.exchange (false) && !state.abortRequested)
    {
        // The skipped probe has ended. The next one may already have been announced, and its update
        // shown, before this tick: the status then keeps its name rather than going back to a
        // nameless "Scanning..." that no later update would replace while that probe runs.
        juce::String announced;
        {
            const juce::ScopedLock lock (progressLock);
            if (progressPosts != progressPostsAtSkip)
                announced = progressName;
        }
        statusLabel.setText (progressValue < 0.0 ? juce::String ("Rescanning...") : scanningText (announced),
                             juce::dontSendNotification);
        skipCurrentButton.setEnabled (true);
    }
}

// Runs on the message thread and copies the record under the lock, so the lock is not held while
// components change. Finishing takes precedence over progress, and an update that arrives when no
// scan runs does nothing.
void PluginListPanel::handleAsyncUpdate()
{
    juce::String name;
    float fraction = 0.0f;
    int found = 0;
    bool finished = false;
    {
        const juce::ScopedLock lock (progressLock);
        name = progressName;
        fraction = progressFraction;
        found = progressFound;
        finished = scanFinished;
    }

    if (finished)
    {
        scanThread.reset(); // waits for the thread's last steps (the known list's scan end)
        // Cleared only after the thread is joined, and before the calls below: the control states,
        // the layout, the selection buttons and the summary all depend on it.
        scanning = false;
        stopTimer();
        {
            const juce::ScopedLock lock (progressLock);
            scanFinished = false;
        }
        setScanControlsEnabled (true);
        showStatusWidgets (false);
        resized();
        repaint();
        for (const auto& folder : pendingFolders)
            addChosenFolder (folder);
        pendingFolders.clear();
        // Stale entries go before the rows are built, so that the table and the listener called at
        // the end both get the list without them.
        removeStaleEntries();
        rebuildRows();
        applyFilterAndSort();
        updateSummary();
        updateSelectionButtons();
        if (onListChanged)
            onListChanged();
    }
    else if (scanning)
    {
        // Keeps the value within 0 to 1, so the percentage stays between 0 and 100; a fraction of
        // 0.426 shows as "43%".
        progressValue = juce::jlimit (0.0, 1.0, (double)fraction);
        progressBar.repaint();
        statusLabel.setText (scanningText (name), juce::dontSendNotification);
        percentLabel.setText (juce::String (juce::roundToInt (progressValue * 100.0)) + "%",
                              juce::dontSendNotification);
        countLabel.setText (foundText (found), juce::dontSendNotification);
    }
}

int PluginListPanel::removeStaleEntries()
{
    // The qualified name reaches the free function; unqualified, the call would find this method
    // instead.
    return tessivane::removeStaleEntries (state.knownList);
}

// Refreshes only the unfiltered rows. The table shows the change after applyFilterAndSort() has
// run.
void PluginListPanel::rebuildRows()
{
    allRows = buildRows (state.knownList);
}

void PluginListPanel::applyFilterAndSort()
{
    ++filterPasses;
    filter.search = searchBox.getText().trim();
    filter.allTypes = allTypesButton.getToggleState();
    filter.instruments = instrumentsButton.getToggleState();
    filter.effects = effectsButton.getToggleState();
    // An empty format stands for all formats and remains when no format button is on.
    filter.format = {};
    for (const auto* button : formatButtons)
        if (button->getToggleState())
            filter.format = button->getButtonText();

    // A copy of the entry is kept, not its index, because the rows are about to be replaced. An
    // entry that moves from row 5 to row 2 is selected again at row 2; one that the filter hides
    // leaves nothing selected.
    std::optional<PluginListRow> remembered;
    if (const auto row = selectedRow(); row >= 0)
        remembered = rows[(size_t)row];
    // The table stores its selection as row numbers, which would point at other entries once the
    // rows change.
    table.deselectAllRows();

    rows = filterAndSortRows (allRows, filter);
    table.updateContent();
    // The columns fit the width left beside a scroll bar that the new rows may have brought.
    table.getHeader().resizeAllColumnsToFit (table.getVisibleContentWidth());
    table.setMinimumContentWidth (table.getHeader().getTotalWidth());
    if (remembered.has_value())
        for (size_t index = 0; index < rows.size(); ++index)
            if (rows[index].sameEntry (*remembered))
            {
                table.selectRow ((int)index);
                break;
            }
    if (!scanning)
        updateSelectionButtons();
    table.repaint();
    // The summary reads statusOverride without the lock, and during a scan the scan thread may be
    // writing it.
    if (!scanning)
        updateSummary();
}

void PluginListPanel::updateSummary()
{
    summaryLabel.setText (summaryText (state.knownList.getNumTypes(), state.knownList.getBlacklistedFiles().size(),
                                       (int)rows.size(), statusOverride),
                          juce::dontSendNotification);
}

void PluginListPanel::resized()
{
    const int width = getWidth();
    auto area = getLocalBounds();

    // The top row: title, type filters, format filters, search box.
    auto top = area.removeFromTop (std::min (area.getHeight(), 30));
    searchBox.setBounds (top.removeFromRight (170));
    top.removeFromRight (10);
    titleLabel.setBounds (top.removeFromLeft (60));
    top.removeFromLeft (10);
    const int free = top.getWidth();
    // 272 is the gap of 28 plus the 244 of the type filters, so the format filters shrink first.
    // With 650 pixels free they get their full 286; with 450 they get 178 and the type filters
    // keep 244; below 272 they get nothing.
    const int formatWidth = std::min ({std::max (free - 272, 0), 286, free});
    auto formats = top.removeFromRight (formatWidth);
    // "All Formats" takes 100 of every 274 pixels left between the gaps; the formats share the rest.
    const int gaps = 4 * formatButtons.size();
    allFormatsButton.setBounds (formats.removeFromLeft (
        std::min (formatWidth, juce::roundToInt ((std::max (formatWidth, gaps) - gaps) * 100.0 / 274.0))));
    for (int i = 0; i < formatButtons.size(); ++i)
    {
        formats.removeFromLeft (4);
        // Dividing what is left by the buttons still to place gives the last button the whole
        // remainder, so rounding loses no pixels.
        formatButtons[i]->setBounds (formats.removeFromLeft (formats.getWidth() / (formatButtons.size() - i)));
    }
    top.removeFromRight (28);
    auto types = top.removeFromRight (std::min (244, top.getWidth()));
    allTypesButton.setBounds (types.removeFromLeft (78));
    types.removeFromLeft (4);
    instrumentsButton.setBounds (types.removeFromLeft (94));
    types.removeFromLeft (4);
    effectsButton.setBounds (types);
    area.removeFromTop (8);

    if (scanning)
    {
        statusArea = area.removeFromTop (64);
        summaryLabel.setBounds ({});
        area.removeFromTop (8);

        auto inner = statusArea.reduced (14, 8);
        // A third of the box, up to 230 pixels: an inner width of 572 gives 190, and 872 gives
        // 230.
        auto left = inner.removeFromLeft (std::min (inner.getWidth() / 3, 230));
        statusLabel.setBounds (left.removeFromTop (23));
        countLabel.setBounds (left);
        elapsedLabel.setBounds (inner.removeFromRight (105));
        // A control centred in its column, with integer halving.
        const auto centred = [] (juce::Rectangle<int> column, int w, int h)
        {
            return juce::Rectangle<int> (column.getX() + (column.getWidth() - w) / 2,
                                         column.getY() + (column.getHeight() - h) / 2, w, h);
        };
        inner.removeFromRight (12);
        stopButton.setBounds (centred (inner.removeFromRight (82), 82, 34));
        inner.removeFromRight (10);
        skipCurrentButton.setBounds (centred (inner.removeFromRight (112), 112, 34));
        inner.removeFromRight (16);
        percentLabel.setBounds (inner.removeFromRight (44));
        inner.removeFromRight (8);
        progressBar.setBounds (centred (inner, inner.getWidth(), 10));
    }
    else
    {
        // The empty rectangle also tells paint() not to draw the status box.
        statusArea = {};
        summaryLabel.setBounds (area.removeFromTop (20));
        area.removeFromTop (4);
    }

    // The bottom area: folders and the load row under a separator.
    auto bottom = area.removeFromBottom (std::min (158, area.getHeight()));
    auto loadRow = bottom.removeFromBottom (34);
    loadSelectedButton.setBounds (loadRow.removeFromLeft (118));
    loadRow.removeFromLeft (8);
    loadFileButton.setBounds (loadRow.removeFromLeft (150));
    separatorY = bottom.removeFromBottom (9).getY();
    bottom.removeFromBottom (1 + 9);
    layOutFolders (bottom.removeFromBottom (62));
    bottom.removeFromBottom (4);
    foldersNote.setBounds (bottom.removeFromBottom (18));
    foldersHeading.setBounds (bottom.removeFromBottom (20));

    // The scan row above it, and the table in what is left.
    area.removeFromBottom (10);
    auto scanRow = area.removeFromBottom (34);
    clearListButton.setBounds (scanRow.removeFromLeft (118));
    rescanAllButton.setBounds (scanRow.removeFromRight (118));
    scanRow.removeFromRight (8);
    scanNewButton.setBounds (scanRow.removeFromRight (100));
    scanRow.removeFromRight (8);
    rescanSelectedButton.setBounds (scanRow.removeFromRight (140));
    area.removeFromBottom (8);
    // The margin of 4 on every side leaves room for the frame that paint() draws 4 pixels outside
    // the table.
    table.setBounds (4, area.getY() + 4, std::max (0, width - 8), std::max (0, area.getHeight() - 8));
}

void PluginListPanel::paint (juce::Graphics& g)
{
    for (auto* framed : std::initializer_list<juce::Component*>{&table, &folderList})
    {
        const auto frame = framed->getBounds().expanded (4).toFloat();
        g.setColour (colours::surface);
        g.fillRoundedRectangle (frame, 11.0f);
        g.setColour (colours::outline);
        g.drawRoundedRectangle (frame, 11.0f, 1.0f);
    }
    // separatorY is 0 until the first layout, and no line is drawn then.
    if (separatorY > 0 && getWidth() > 0)
    {
        g.setColour (colours::outline);
        g.fillRect (0, separatorY, getWidth(), 1);
    }
    if (statusArea.getWidth() > 0 && statusArea.getHeight() > 0)
    {
        g.setColour (colours::surface);
        g.fillRoundedRectangle (statusArea.toFloat(), 10.0f);
        g.setColour (colours::outline);
        // The half-pixel inset centres the one-pixel outline on whole pixels, so it stays sharp
        // and inside the filled area.
        g.drawRoundedRectangle ({(float)statusArea.getX() + 0.5f, (float)statusArea.getY() + 0.5f,
                                 std::max (0.0f, (float)statusArea.getWidth() - 1.0f),
                                 std::max (0.0f, (float)statusArea.getHeight() - 1.0f)},
                                10.0f, 1.0f);
    }
}
} // namespace tessivane
