/*
 * Drives the plug-in list panel through whole scans on a live message loop and checks its labels,
 * buttons, rows, log records and the browser state behind it. The fixture builds the panel; a test
 * then swaps in its own discovery function or scanner, starts a scan and pumps messages until the
 * panel is idle. Discovery runs on the scan's thread while the checks run on the message thread,
 * so tests hold a scan still with an event or a hanging probe before they look. Discovery lambdas
 * that capture a test's locals by reference stay installed in the panel, so the scan must be over
 * before those locals go out of scope.
 */
#include "ui/hosting/PluginListPanel.h"
#include "../FakeWorker.h"
#include "../StubScanners.h"
#include "PumpUntil.h"
#include "hosting/BrowserScanner.h"
#include "hosting/PluginHostFolder.h"
#include "support/PluginListPanelProbe.h"
#include "ui/velmor/Palette.h"

#include <atomic>

namespace plugin_list_panel_test
{
namespace
{
using PluginScan::DiscoveryResult;
using tessivane::PluginListPanel;
using tessivane::test::pumpUntil;

class PluginListPanelTest : public tessivane::test::FakeWorkerTest
{
protected:
    // The panel works on this object itself: tests change it directly and read a scan's results
    // back from it. It is declared before the panel and so outlives it.
    tessivane::BrowserState state{false};
    juce::AudioPluginFormatManager formats;
    const juce::File pedal = tessivane::getPluginHostFolder().getChildFile ("scan-pedal.txt");
    std::unique_ptr<PluginListPanel> panel;
    int listChanges = 0;

    void SetUp() override
    {
        FakeWorkerTest::SetUp();
        // The order matters: with VST3 first, reaching LV2 means one of two formats is done, which
        // a test below reads as 50%.
        formats.addFormat (new juce::VST3PluginFormat());
        formats.addFormat (new juce::LV2PluginFormat());
        // The file name is fixed, so a run that ended before TearDown could have left the file
        // behind.
        pedal.deleteFile();
        panel = std::make_unique<PluginListPanel> (formats, state, pedal);
        panel->setSize (900, 400);
        panel->onListChanged = [this] { ++listChanges; };
    }
    void TearDown() override
    {
        // The panel goes first, because deleting it ends a running scan, and that scan still needs
        // the state and the base fixture's worker files.
        panel.reset();
        pedal.deleteFile();
        FakeWorkerTest::TearDown();
    }

    // The LV2 discovery offers these candidates; VST3 offers none.
    void offerLv2 (const juce::StringArray& candidates)
    {
        // The list is captured by value: the function runs later on the scan's thread, when the
        // argument of offerLv2 may be gone.
        panel->discoverCandidates =
            [candidates] (const juce::String& format, const juce::FileSearchPath&, const std::function<bool()>&, int)
        {
            // A default result has no candidates and no error, so a format with nothing to offer
            // adds nothing to the summary.
            DiscoveryResult result;
            if (format == "LV2")
                result.candidates = candidates;
            return result;
        };
    }

    bool statusShows (const juce::String& text) const { return probe (*panel).statusLabel().getText() == text; }
    bool idle() const { return !panel->isScanning(); }
};

TEST_F (PluginListPanelTest, AListThatCouldNotBeReadIsShownUntilAScanReplacesIt)
{
    state.listProblem = "The plug-in list could not be read. It was kept as plugins.xml.unreadable-20261217-120000; "
                        "scan again to rebuild the list.";
    // The panel from SetUp was built before the problem was set, so a new one is made. It has
    // neither the size nor the onListChanged callback that SetUp gave the first.
    panel = std::make_unique<PluginListPanel> (formats, state, pedal);
    EXPECT_EQ (probe (*panel).summaryLabel().getText(), state.listProblem);
    EXPECT_TRUE (probe (*panel).summaryLabel().isVisible());

    offerLv2 ({});
    panel->startScan (false);
    ASSERT_TRUE (pumpUntil ([this] { return idle(); }));
    EXPECT_EQ (probe (*panel).summaryLabel().getText(), "0 plugin(s) found.");
}

TEST_F (PluginListPanelTest, AScanRunsOffTheMessageThreadShowsProgressAndEndsWithTheSummary)
{
    // Replaces probing in a worker process. Going by the summary expected below, the three good
    // identifiers are found and the two bad ones fail.
    state.knownList.setCustomScanner (std::make_unique<tessivane::test::FindingScanner>());
    juce::WaitableEvent proceed;
    // Starts as true, so the check at the end also fails if the LV2 discovery never ran.
    std::atomic<bool> onMessageThread{true};
    // A plain string is enough: the scan's thread writes it before the wait, and the test reads it
    // after the scan has ended.
    juce::String threadName;
    panel->discoverCandidates =
        [&] (const juce::String& format, const juce::FileSearchPath&, const std::function<bool()>&, int)
    {
        DiscoveryResult result;
        if (format == "LV2")
        {
            onMessageThread = juce::MessageManager::existsAndIsCurrentThread();
            threadName = juce::Thread::getCurrentThread()->getThreadName();
            // The limit lets the scan's thread go on by itself if the test never signals.
            proceed.wait (20000);
            result.candidates = {"urn:good1", "urn:bad1", "urn:good2", "urn:bad2", "urn:good3"};
        }
        return result;
    };
    EXPECT_EQ (probe (*panel).summaryLabel().getText(), "0 plugin(s) found.");

    panel->startScan (false);
    // No messages are dispatched between startScan and the checks up to the count label, so they
    // see what startScan itself set, before any timer callback can update the panel.
    EXPECT_TRUE (panel->isScanning());
    EXPECT_FALSE (probe (*panel).scanNewButton().isEnabled());
    EXPECT_FALSE (probe (*panel).rescanAllButton().isEnabled());
    EXPECT_TRUE (probe (*panel).stopButton().isVisible() && probe (*panel).stopButton().isEnabled());
    EXPECT_TRUE (probe (*panel).skipCurrentButton().isVisible() && probe (*panel).skipCurrentButton().isEnabled());
    EXPECT_FALSE (probe (*panel).summaryLabel().isVisible());
    EXPECT_TRUE (probe (*panel).statusLabel().isVisible());
    EXPECT_EQ (probe (*panel).percentLabel().getText(), "0%");
    EXPECT_EQ (probe (*panel).countLabel().getText(), "Found 0 plugins");

    // The scan waits inside the second format's discovery while the panel shows where it is.
    EXPECT_TRUE (pumpUntil ([this] { return statusShows ("Scanning folders (LV2)"); }));
    // One of two formats is finished: 1 / 2 gives 50%.
    EXPECT_EQ (probe (*panel).percentLabel().getText(), "50%");
    panel->startScan (true);
    EXPECT_EQ (countRecords ("Full rescan requested"), 0) << "a second scan does not start while one runs";
    // The wait for the status above is an EXPECT, so this signal is reached even if that wait
    // fails and the scan is not left sitting in discovery.
    proceed.signal();

    ASSERT_TRUE (pumpUntil ([this] { return idle(); }));
    EXPECT_FALSE (onMessageThread);
    EXPECT_EQ (threadName, "PluginScan");
    EXPECT_EQ (probe (*panel).summaryLabel().getText(), "3 plugin(s) found,  2 plug-in(s) skipped or unavailable.");
    EXPECT_TRUE (probe (*panel).summaryLabel().isVisible());
    EXPECT_FALSE (probe (*panel).statusLabel().isVisible() || probe (*panel).progressBar().isVisible());
    EXPECT_FALSE (probe (*panel).stopButton().isVisible() || probe (*panel).skipCurrentButton().isVisible());
    EXPECT_TRUE (probe (*panel).scanNewButton().isEnabled() && probe (*panel).rescanAllButton().isEnabled());
    // Failed entries get rows too: 3 found and 2 failed make 5.
    EXPECT_EQ (probe (*panel).visibleRows().size(), 5u);
    EXPECT_EQ (listChanges, 1);
    EXPECT_EQ (countRecords ("New scan requested"), 1);
    EXPECT_EQ (countRecords ("New plug-in scan finished"), 1);
}

TEST_F (PluginListPanelTest, SkipCurrentEndsOneHangingProbeAndStopEndsTheScan)
{
    behave ("hang");
    // Probes now run in the fake worker, which behave has told to hang, so a probe lasts until it
    // is aborted and the test can act in the middle of it.
    tessivane::installOutOfProcessScanner (state).workerExecutable = fakeWorker;
    offerLv2 ({"urn:hang1", "urn:hang2", "urn:hang3"});

    panel->startScan (false);
    // The skip has to wait until the first probe is named, so that it hits urn:hang1 and not the
    // time before it.
    ASSERT_TRUE (pumpUntil ([this] { return statusShows ("Scanning urn:hang1"); }));
    probe (*panel).skipCurrent();
    EXPECT_FALSE (probe (*panel).skipCurrentButton().isEnabled());
    EXPECT_TRUE (statusShows ("Skipping current..."));

    // The probe ends as aborted, the file goes onto the failed list, and the next one is probed;
    // the timer arms the button again once the skip was consumed.
    ASSERT_TRUE (pumpUntil ([this] { return statusShows ("Scanning urn:hang2"); }));
    ASSERT_TRUE (pumpUntil ([this] { return probe (*panel).skipCurrentButton().isEnabled(); }));
    EXPECT_TRUE (statusShows ("Scanning urn:hang2")) << "the probe under way stays named once the skip is over";
    EXPECT_TRUE (state.knownList.getBlacklistedFiles().contains ("urn:hang1"));

    probe (*panel).stopScan();
    EXPECT_TRUE (statusShows ("Stopping..."));
    EXPECT_FALSE (probe (*panel).stopButton().isEnabled());
    ASSERT_TRUE (pumpUntil ([this] { return idle(); }, 10000)) << "the hanging probe ends within a wait step";
    EXPECT_EQ (state.knownList.getBlacklistedFiles(), juce::StringArray ("urn:hang1"))
        << "a stopped probe puts nothing on the failed list";
    EXPECT_EQ (listChanges, 1);
    // Of three candidates just the skipped one counts: urn:hang2 was stopped and urn:hang3 was
    // never probed.
    EXPECT_EQ (probe (*panel).summaryLabel().getText(), "0 plugin(s) found,  1 plug-in(s) skipped or unavailable.");
    // Skip and stop end a probe with the same log line; the difference lies in the failed list,
    // checked above.
    for (const auto* line : {"Plug-in scan skip-current requested", "Plug-in scan stop requested",
                             "Probe aborted: scan abort requested; format=LV2, file=urn:hang1",
                             "Probe aborted: scan abort requested; format=LV2, file=urn:hang2"})
        EXPECT_EQ (countRecords (line), 1) << line;
    EXPECT_EQ (countRecords ("Scan candidate: urn:hang3"), 0);
}

// The real worker's discovery names an installed LV2 plug-in; its probe hangs until the scan stops.
TEST_F (PluginListPanelTest, TheStatusNamesAnLv2PluginInsteadOfItsIdentifier)
{
    behave ("hang");
    tessivane::installOutOfProcessScanner (state).workerExecutable = fakeWorker;
    const juce::String delay = "http://drobilla.net/plugins/mda/Delay";
    panel->discoverCandidates = [this, delay] (const juce::String& format, const juce::FileSearchPath& folders,
                                               const std::function<bool()>& abort, int timeoutMs)
    {
        auto result = PluginScan::discoverCandidatesInWorker (format, folders, abort, timeoutMs, realWorker);
        // Keeps this one identifier, so the probe that hangs is known in advance. VST3 does not
        // offer it and gets an empty list. The plug-in has to be installed: without it nothing is
        // probed and the wait below runs into its limit.
        result.candidates = result.candidates.contains (delay) ? juce::StringArray (delay) : juce::StringArray();
        return result;
    };

    panel->startScan (false);
    ASSERT_TRUE (pumpUntil ([this] { return statusShows ("Scanning MDA Delay"); }, 60000))
        << probe (*panel).statusLabel().getText();
    probe (*panel).stopScan();
    ASSERT_TRUE (pumpUntil ([this] { return idle(); }, 10000));
}

TEST_F (PluginListPanelTest, ARescanOfOneEntryShowsABusyBarAndTheLongTimeOut)
{
    state.knownList.setCustomScanner (std::make_unique<tessivane::test::FindingScanner>());
    // The entry starts on the failed list; the summary after the rescan counts it as found and
    // mentions no failures.
    state.knownList.addToBlacklist ("/p/good.vst3");
    probe (*panel).startSelectedRescan (juce::String{});
    EXPECT_FALSE (panel->isScanning()) << "an empty identifier starts nothing";

    probe (*panel).startSelectedRescan ("/p/good.vst3");
    EXPECT_TRUE (statusShows ("Rescanning..."));
    // With one entry there is no share of the work to show, so the label holds a single non-ASCII
    // character, given here as its UTF-8 bytes.
    EXPECT_EQ (probe (*panel).percentLabel().getText(), juce::String (juce::CharPointer_UTF8 ("\xe2\x80\x94")));
    EXPECT_EQ (state.probeTimeoutMs.load(), 150000);
    ASSERT_TRUE (pumpUntil ([this] { return idle(); }));
    EXPECT_EQ (probe (*panel).summaryLabel().getText(), "1 plugin(s) found.");
    EXPECT_EQ (countRecords ("Selected rescan requested: file=/p/good.vst3"), 1);

    offerLv2 ({});
    panel->startScan (false);
    // An ordinary scan sets the shorter time-out again, so the 150000 ms of the single rescan do
    // not carry over.
    EXPECT_EQ (state.probeTimeoutMs.load(), 75000);
    ASSERT_TRUE (pumpUntil ([this] { return idle(); }));
}

TEST_F (PluginListPanelTest, ADiscoveryErrorReplacesTheSummary)
{
    panel->discoverCandidates =
        [] (const juce::String& format, const juce::FileSearchPath&, const std::function<bool()>&, int)
    {
        DiscoveryResult result;
        if (format == "VST3")
            result = {DiscoveryResult::timedOut,
                      {},
                      {},
                      "Folder discovery timed out. Check unavailable or network scan folders."};
        return result;
    };
    panel->startScan (false);
    ASSERT_TRUE (pumpUntil ([this] { return idle(); }));
    // The panel puts the format's name before the message, and the LV2 discovery that follows
    // without an error does not displace it.
    EXPECT_EQ (probe (*panel).summaryLabel().getText(),
               "VST3: Folder discovery timed out. Check unavailable or network scan folders.");

    offerLv2 ({});
    panel->startScan (false);
    ASSERT_TRUE (pumpUntil ([this] { return idle(); }));
    EXPECT_EQ (probe (*panel).summaryLabel().getText(), "0 plugin(s) found.")
        << "each scan starts without the old error";
}

// The scan reads the additional folders: one picked meanwhile waits for its end, and the folder
// buttons are off during the scan.
TEST_F (PluginListPanelTest, AFolderPickedDuringAScanIsAddedWhenItEnds)
{
    // Manual reset, because discovery is called for both formats: one signal lets both waits
    // through, where an automatic reset would leave the second waiting for its full 20 seconds.
    juce::WaitableEvent proceed (true);
    juce::StringArray searched;
    panel->discoverCandidates =
        [&] (const juce::String&, const juce::FileSearchPath& path, const std::function<bool()>&, int)
    {
        proceed.wait (20000);
        // Noted after the wait, so a folder that had reached the running scan's path in the
        // meantime would show up here.
        searched.add (path.toString());
        return DiscoveryResult{};
    };
    int foldersChanges = 0;
    panel->onFoldersChanged = [&foldersChanges] { ++foldersChanges; };
    const auto folder =
        juce::File::getSpecialLocation (juce::File::tempDirectory).getNonexistentChildFile ("picked", "");
    ASSERT_TRUE (folder.createDirectory());

    panel->startScan (false);
    EXPECT_FALSE (probe (*panel).addFolderButton().isEnabled());
    EXPECT_FALSE (probe (*panel).removeFolderButton().isEnabled());
    EXPECT_FALSE (probe (*panel).resetFoldersButton().isEnabled());
    probe (*panel).addChosenFolder (folder);
    // The picked folder is held back while the scan runs; it reaches the state, with one
    // onFoldersChanged call, when the scan ends.
    EXPECT_EQ (state.additionalFolders.getNumPaths(), 0);
    proceed.signal();
    ASSERT_TRUE (pumpUntil ([this] { return idle(); }));

    EXPECT_EQ (state.additionalFolders.getNumPaths(), 1);
    EXPECT_EQ (foldersChanges, 1);
    EXPECT_TRUE (probe (*panel).addFolderButton().isEnabled());
    EXPECT_TRUE (probe (*panel).resetFoldersButton().isEnabled());
    EXPECT_FALSE (searched.joinIntoString (";").contains (folder.getFullPathName()));
    folder.deleteRecursively();
}

TEST_F (PluginListPanelTest, TheStatusBoxIsPaintedOnlyWhileScanning)
{
    juce::WaitableEvent proceed (true);
    panel->discoverCandidates =
        [&] (const juce::String&, const juce::FileSearchPath&, const std::function<bool()>&, int)
    {
        proceed.wait (20000);
        return DiscoveryResult{};
    };
    // Inside the box's left edge, left of every widget in it (they start 14 pixels in), and above
    // where the idle panel's table begins.
    const auto probePoint = juce::Point<int> (5, 30 + 8 + 12);
    // Paints the panel into a cleared, transparent image, so an alpha of 0 means that nothing was
    // drawn at that point.
    const auto pixel = [this, probePoint]
    {
        juce::Image image (juce::Image::ARGB, panel->getWidth(), panel->getHeight(), true);
        juce::Graphics g (image);
        panel->paintEntireComponent (g, false);
        return image.getPixelAt (probePoint.x, probePoint.y);
    };
    EXPECT_EQ (pixel().getAlpha(), 0) << "idle: the panel leaves its background to the frame";

    panel->startScan (false);
    EXPECT_EQ (pixel(), tessivane::ui::hostColours::surface);
    proceed.signal();
    ASSERT_TRUE (pumpUntil ([this] { return idle(); }));
    EXPECT_EQ (pixel().getAlpha(), 0);
}

TEST_F (PluginListPanelTest, ClearListAsksFirstAndIsNotOfferedDuringAScan)
{
    juce::PluginDescription type;
    type.name = "Known";
    type.pluginFormatName = "VST3";
    type.fileOrIdentifier = "/p/known.vst3";
    state.knownList.addType (type);
    state.knownList.addToBlacklist ("/p/bad.vst3");
    // The entries were put into the list directly, so the rows are rebuilt by hand here.
    probe (*panel).rebuildRows();
    probe (*panel).applyFilterAndSort();

    int asked = 0;
    std::function<void()> onOk;
    // Takes the place of the dialog and keeps the action, so the test decides when the question is
    // answered.
    probe (*panel).confirm() = [&] (juce::Component& owner, const juce::String& title, const juce::String& message,
                                    std::function<void()> action)
    {
        ++asked;
        EXPECT_EQ (&owner, panel.get());
        EXPECT_EQ (title, "Clear plugin list?");
        EXPECT_EQ (message, "This removes all scanned plugins and failed plug-in entries. You will need to rescan "
                            "before loading an plugin from this list.");
        onOk = std::move (action);
    };
    probe (*panel).clearList();
    // An ASSERT, because without the question onOk stays empty and calling it would throw.
    ASSERT_EQ (asked, 1);
    EXPECT_EQ (state.knownList.getNumTypes(), 1) << "nothing changes before the answer";
    onOk();
    EXPECT_EQ (state.knownList.getNumTypes(), 0);
    EXPECT_TRUE (state.knownList.getBlacklistedFiles().isEmpty());
    EXPECT_TRUE (probe (*panel).visibleRows().empty());
    EXPECT_EQ (probe (*panel).summaryLabel().getText(), "0 plugin(s) found.");
    EXPECT_EQ (listChanges, 1);

    juce::WaitableEvent proceed (true);
    panel->discoverCandidates =
        [&] (const juce::String&, const juce::FileSearchPath&, const std::function<bool()>&, int)
    {
        proceed.wait (20000);
        return DiscoveryResult{};
    };
    panel->startScan (false);
    EXPECT_FALSE (probe (*panel).clearListButton().isEnabled());
    // Called directly, past the disabled button: clearList itself also refuses during a scan.
    probe (*panel).clearList();
    EXPECT_EQ (asked, 1) << "no question while a scan runs";
    proceed.signal();
    ASSERT_TRUE (pumpUntil ([this] { return idle(); }));
    EXPECT_TRUE (probe (*panel).clearListButton().isEnabled());
}

TEST_F (PluginListPanelTest, DeletingThePanelStopsItsScan)
{
    behave ("hang");
    tessivane::installOutOfProcessScanner (state).workerExecutable = fakeWorker;
    offerLv2 ({"urn:hang1"});
    panel->startScan (false);
    ASSERT_TRUE (pumpUntil ([this] { return statusShows ("Scanning urn:hang1"); }));
    // The probe is still hanging here. No messages are pumped afterwards, so the finish record
    // checked below must have been written while the panel was being deleted.
    panel.reset();
    EXPECT_TRUE (state.abortRequested.load());
    EXPECT_EQ (countRecords ("New plug-in scan finished"), 1) << "the scan ended before the panel went";
    EXPECT_TRUE (state.knownList.getBlacklistedFiles().isEmpty());
}

TEST (PluginListPanelElapsedTest, ElapsedTimeIsHoursMinutesSeconds)
{
    EXPECT_EQ (tessivane::test::PluginListPanelProbe::elapsedText (0), "Elapsed: 00:00:00");
    // 3725 = 1 * 3600 + 2 * 60 + 5.
    EXPECT_EQ (tessivane::test::PluginListPanelProbe::elapsedText (3725), "Elapsed: 01:02:05");
    // 3599 seconds, the last value before the hours change.
    EXPECT_EQ (tessivane::test::PluginListPanelProbe::elapsedText (59 * 60 + 59), "Elapsed: 00:59:59");
}
} // namespace
} // namespace plugin_list_panel_test
