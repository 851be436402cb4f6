/*
 * Runs the plug-in scan loop against stubbed or worker-backed discovery and checks what it probes,
 * fails, reports and logs. A test gives the loop a browser state, a format manager and a pedal
 * file, replaces discoverCandidates, and then calls runScan, which asks for candidates format by
 * format and hands the accepted ones to the custom scanner held by the known list. The outcome is
 * read back from that list, the callbacks, the log and the files on disk. Because the state
 * outlives a single loop, tests that run several passes must reset its lists and flags between
 * them.
 */
#include "hosting/PluginScanLoop.h"
#include "FakeWorker.h"
#include "NotOwnFiles.h"
#include "StubScanners.h"
#include "hosting/ChosenFileProbe.h"
#include "hosting/KnownPluginListFile.h"
#include "hosting/PluginHostFolder.h"
#include "hosting/ScanActivity.h"
#include "settings/ProductFolders.h"
#include "settings/SettingsFile.h"
#include "settings/UserFolders.h"
#include "support/TestEnvironment.h"

namespace plugin_scan_loop_test
{
namespace
{
using PluginScan::DiscoveryResult;
using tessivane::test::FindingScanner;
using tessivane::test::RecordingScanner;

const juce::File pluginFolder{TESSIVANE_TEST_PLUGIN_FOLDER};

// Holds what a loop borrows: the state, the formats and the pedal path. They are members so that
// they outlive the loops, which the tests create as locals, and so that a test can inspect the
// state after a scan.
class PluginScanLoopTest : public tessivane::test::FakeWorkerTest
{
protected:
    tessivane::BrowserState state{false};
    juce::AudioPluginFormatManager formats;
    // The path is worked out when the fixture is constructed, before SetUp runs. A test that
    // switches the user folders later has to work out a pedal path of its own.
    const juce::File pedal = tessivane::getPluginHostFolder().getChildFile ("scan-pedal.txt");

    void SetUp() override
    {
        // The base set-up comes first, and TearDown mirrors it by cleaning up here before handing
        // over to the base.
        FakeWorkerTest::SetUp();
        // The manager takes ownership of the format. The order of the two calls matters: VST3 is
        // scanned before LV2, and the expected format lists and progress fractions below depend on
        // that.
        formats.addFormat (new juce::VST3PluginFormat());
        formats.addFormat (new juce::LV2PluginFormat());
        // A pedal file left by an earlier run would be taken as a crashed plug-in and would add an
        // unexpected entry to the failed list.
        pedal.deleteFile();
    }
    void TearDown() override
    {
        pedal.deleteFile();
        FakeWorkerTest::TearDown();
    }
};

// Follows one scan from a left-over pedal entry through both formats. The entry is failed before
// discovery starts, then discovery offers it again among three new identifiers, so the test also
// shows that a failed entry is passed over without being probed.
TEST_F (PluginScanLoopTest, PedalEntryFailsFirstAndProgressCountsFormatsAndCandidates)
{
    juce::StringArray probed;
    // The known list owns the scanner, while the scanner reports into probed, so the test can read
    // the probes after the scan.
    state.knownList.setCustomScanner (std::make_unique<RecordingScanner> (probed));
    // The entry contains a line break on purpose: a file name may hold one, so the pedal content
    // must be taken whole and not split into two failed entries.
    const char left[] = "/p/Crashed.lv2\n/p/second line";
    // Subtracting one leaves out the terminating NUL of the array, so the file holds just the
    // entry's characters.
    pedal.replaceWithData (left, sizeof (left) - 1);

    tessivane::PluginScanLoop loop (state, formats, pedal);
    juce::StringArray discoveredFormats;
    loop.discoverCandidates =
        [&] (const juce::String& format, const juce::FileSearchPath&, const std::function<bool()>&, int timeoutMs)
    {
        EXPECT_EQ (timeoutMs, 30000);
        // This runs inside the discovery callback, which makes it a check on order: the list must
        // already hold the entry at the first format.
        EXPECT_EQ (state.knownList.getBlacklistedFiles(), juce::StringArray ({"/p/Crashed.lv2\n/p/second line"}))
            << "the pedal entry is failed before any discovery, as one entry";
        discoveredFormats.add (format);
        DiscoveryResult result;
        if (format == "LV2")
        {
            // The last candidate equals the pedal entry. It is not probed, but it still counts
            // towards the four candidates by which progress is divided.
            result.candidates = {"urn:a", "urn:b", "urn:c", "/p/Crashed.lv2\n/p/second line"};
            // Only one identifier gets a name, so the progress texts show both cases: the name
            // where there is one, and the bare identifier otherwise.
            result.names["urn:b"] = "Bee Verb";
        }
        return result;
    };
    std::vector<std::pair<juce::String, float>> progress;
    loop.onProgress = [&] (const juce::String& text, int, float fraction) { progress.emplace_back (text, fraction); };
    loop.runScan (false);

    EXPECT_EQ (discoveredFormats, juce::StringArray ({"VST3", "LV2"}));
    EXPECT_EQ (probed, juce::StringArray ({"urn:a", "urn:b", "urn:c"}));
    // Five reports are two folder steps, one for each format, and three probed candidates. The
    // already failed fourth candidate produces none.
    ASSERT_EQ (progress.size(), 5u);
    EXPECT_EQ (progress[1].first, "folders (LV2)");
    // With two formats each takes half of the range, so the second one starts at 1/2.
    EXPECT_FLOAT_EQ (progress[1].second, 0.5f);
    EXPECT_EQ (progress[3].first, "Bee Verb") << "an identifier the discovery named shows its name";
    EXPECT_EQ (progress[4].first, "urn:c");
    // urn:c has index 2 of 4 within the second half: 0.5 + 0.5 * 2/4 = 0.75. Had the failed entry
    // been left out of the count, the result would be about 0.83.
    EXPECT_FLOAT_EQ (progress[4].second, 0.75f);
    EXPECT_TRUE (state.knownList.getBlacklistedFiles().contains ("urn:b")) << "no types found";
    EXPECT_FALSE (pedal.exists());
}

// The pedal entry decides what fails: a pedal file the user does not control is set aside unread.
TEST_F (PluginScanLoopTest, APedalFileThatIsNotTheUsersOwnIsSetAsideUnread)
{
    for (const auto& way : tessivane::test::notOwnWays())
    {
        SCOPED_TRACE (way.name);
        // Files set aside in an earlier pass would spoil the count of exactly one at the end of
        // this pass.
        for (const auto& aside : tessivane::test::setAsideFiles (pedal, "untrusted"))
            aside.deleteFile();
        pedal.getSiblingFile (pedal.getFileName() + "-target").deleteFile();
        // If the loop read this text, the path would land on the failed list. The empty list after
        // the scan therefore shows that the content was not used.
        pedal.replaceWithText ("/p/Other.vst3");
        if (!way.make (pedal))
            continue; // another user's file needs root
        // The state is shared by the passes, so the failed list has to start empty for the check
        // below to speak for this way alone.
        state.knownList.clearBlacklistedFiles();

        tessivane::PluginScanLoop loop (state, formats, pedal);
        loop.discoverCandidates = [] (const juce::String&, const juce::FileSearchPath&, const std::function<bool()>&,
                                      int) { return DiscoveryResult{}; };
        loop.runScan (false);
        EXPECT_TRUE (state.knownList.getBlacklistedFiles().isEmpty());
        EXPECT_EQ (tessivane::test::setAsideFiles (pedal, "untrusted").size(), 1);
    }
}

// A failed discovery must cost just its own format. VST3 runs first and times out, and LV2 must
// still be discovered and its candidate probed.
TEST_F (PluginScanLoopTest, DiscoveryFailureBecomesTheStatusAndTheOtherFormatStillRuns)
{
    juce::StringArray probed;
    state.knownList.setCustomScanner (std::make_unique<RecordingScanner> (probed));
    tessivane::PluginScanLoop loop (state, formats, pedal);
    loop.discoverCandidates =
        [] (const juce::String& format, const juce::FileSearchPath&, const std::function<bool()>&, int)
    {
        DiscoveryResult result;
        if (format == "VST3")
            result = {DiscoveryResult::timedOut,
                      {},
                      {},
                      "Folder discovery timed out. Check unavailable or network scan folders."};
        else
            result.candidates = {"urn:x"};
        return result;
    };
    juce::String status;
    loop.onStatusOverride = [&] (const juce::String& text) { status = text; };
    loop.runScan (true);
    // The loop puts the format's name before the discovery's message, so the user can tell which
    // format the failure belongs to.
    EXPECT_EQ (status, "VST3: Folder discovery timed out. Check unavailable or network scan folders.");
    EXPECT_EQ (probed, juce::StringArray ({"urn:x"}));
}

// Compares the two scan modes on the same three candidates. A new scan probes just the unknown
// one, while a full rescan drops the failed list, including what the pedal file adds, and probes
// all three.
TEST_F (PluginScanLoopTest, NewScanPassesOverKnownAndFailedEntriesAndAFullRescanProbesThemAgain)
{
    juce::PluginDescription known;
    known.name = "Known";
    // The new scan must still pass over the identifier when LV2 offers it, so a known entry is
    // matched without regard to its format.
    known.pluginFormatName = "VST3"; // another format than the one that offers it
    known.fileOrIdentifier = "urn:known";
    juce::StringArray probed;
    state.knownList.setCustomScanner (std::make_unique<RecordingScanner> (probed));

    for (const bool fullRescan : {false, true})
    {
        SCOPED_TRACE (fullRescan ? "full rescan" : "new scan");
        probed.clear();
        // Both entries are added anew in each pass, since the end of the pass empties the lists.
        state.knownList.addType (known);
        state.knownList.addToBlacklist ("urn:failed");
        pedal.replaceWithText ("urn:left");
        tessivane::PluginScanLoop loop (state, formats, pedal);
        juce::StringArray failedAtDiscovery;
        loop.discoverCandidates =
            [&] (const juce::String& format, const juce::FileSearchPath&, const std::function<bool()>&, int)
        {
            // Each format's call overwrites the copy, so what remains is the list as it stood at
            // the LV2 discovery. VST3 offers nothing, so no probe has changed the list by then.
            failedAtDiscovery = state.knownList.getBlacklistedFiles();
            DiscoveryResult result;
            if (format == "LV2")
                result.candidates = {"urn:known", "urn:failed", "urn:new"};
            return result;
        };
        loop.runScan (fullRescan);
        if (fullRescan)
        {
            EXPECT_TRUE (failedAtDiscovery.isEmpty()) << "the failed list is forgotten, the pedal entry too";
            EXPECT_EQ (probed, juce::StringArray ({"urn:known", "urn:failed", "urn:new"}));
        }
        else
        {
            // The pedal entry comes after the one already on the list, which shows that it is
            // appended and that older failures are kept.
            EXPECT_EQ (failedAtDiscovery, juce::StringArray ({"urn:failed", "urn:left"}));
            EXPECT_EQ (probed, juce::StringArray ("urn:new"));
        }
        // Types and failures are two separate lists in juce::KnownPluginList: clear() empties the
        // types only, so the failed entries need a call of their own.
        state.knownList.clear();
        state.knownList.clearBlacklistedFiles();
    }
}

// Both requests make the abort callback return true while VST3 is being discovered, and discovery
// reports aborted either way. The loop has to tell them apart by the state's flags: a skip goes on
// to LV2, a stop ends the scan.
TEST_F (PluginScanLoopTest, ASkippedDiscoveryMovesOnAndAStoppedOneEndsTheScan)
{
    for (const bool stop : {false, true})
    {
        SCOPED_TRACE (stop ? "stop" : "skip");
        // The skip pass runs first and leaves skipHappened set, so the flags are put back before
        // the stop pass checks that it stays false.
        state.abortRequested = false;
        state.skipHappened = false;
        tessivane::PluginScanLoop loop (state, formats, pedal);
        juce::StringArray discovered;
        loop.discoverCandidates =
            [&] (const juce::String& format, const juce::FileSearchPath&, const std::function<bool()>& abort, int)
        {
            discovered.add (format);
            if (format == "VST3")
            {
                (stop ? state.abortRequested : state.skipCurrentRequested) = true;
                // The loop's callback must see the request at once, because a real discovery
                // relies on it to break off its wait.
                EXPECT_TRUE (abort());
                return DiscoveryResult{DiscoveryResult::aborted, {}, {}, {}};
            }
            return DiscoveryResult{};
        };
        loop.runScan (false);
        EXPECT_EQ (discovered, stop ? juce::StringArray ("VST3") : juce::StringArray ("VST3", "LV2"));
        // skipHappened records a skip and must stay false when the whole scan was stopped.
        EXPECT_EQ (state.skipHappened.load(), !stop);
        EXPECT_FALSE (state.skipCurrentRequested.load()) << "a skip is consumed once";
    }
}

// Offers one bundle inside the allowed folder, four paths that must be refused, and one identifier
// that is not a path. Only the first and the last may reach the scanner.
TEST_F (PluginScanLoopTest, CandidatesOutsideTheScanFoldersAreNeverProbed)
{
    const auto allowed = tessivane::test::makeTemporaryFolder ("allowed");
    const auto elsewhere = tessivane::test::makeTemporaryFolder ("elsewhere");
    const auto inside = allowed.getChildFile ("In.lv2");
    const auto outside = elsewhere.getChildFile ("Out.lv2");
    const auto link = allowed.getChildFile ("Link.lv2");
    ASSERT_TRUE (inside.createDirectory() && outside.createDirectory());
    // The link lies inside the allowed folder but points to the bundle outside it, so comparing
    // the path's text alone would let it through.
    ASSERT_TRUE (outside.createSymbolicLink (link, true));
    state.additionalFolders.add (allowed);

    juce::StringArray probed;
    state.knownList.setCustomScanner (std::make_unique<RecordingScanner> (probed));
    tessivane::PluginScanLoop loop (state, formats, pedal);
    // The order matters, as the log check goes by index: 0 is allowed, 1 to 4 are refused
    // (outside, outside by way of "..", a link leading out, a missing file), and 5 is a URN, to
    // which the folder rule does not apply.
    const juce::StringArray offered{inside.getFullPathName(),
                                    outside.getFullPathName(),
                                    allowed.getFullPathName() + "/../" + elsewhere.getFileName() + "/Out.lv2",
                                    link.getFullPathName(),
                                    "/nowhere/Missing.lv2",
                                    "urn:x"};
    loop.discoverCandidates =
        [&] (const juce::String& format, const juce::FileSearchPath&, const std::function<bool()>&, int)
    {
        DiscoveryResult result;
        if (format == "LV2")
            result.candidates = offered;
        return result;
    };
    loop.runScan (false);

    EXPECT_EQ (probed, juce::StringArray (inside.getFullPathName(), "urn:x"));
    // Each refusal must be logged exactly once, with the path as it was offered and not in a
    // resolved form.
    for (int i = 1; i <= 4; ++i)
        EXPECT_EQ (countRecords ("Scan candidate refused: not inside the scan folders; format=LV2, file=" + offered[i]),
                   1)
            << offered[i];
    EXPECT_FALSE (state.knownList.getBlacklistedFiles().contains (outside.getFullPathName()))
        << "a refused candidate was never probed, so it has not failed";
}

// Tries to probe a chosen file from within the discovery callback, which is a moment when a scan
// is certain to be running, and then repeats the same call after the scan has ended.
TEST_F (PluginScanLoopTest, AChosenFileIsNotProbedWhileAScanRuns)
{
    const auto bundle = tessivane::test::makeTemporaryFolder ("chosen").getChildFile ("Chosen.vst3");
    ASSERT_TRUE (bundle.createDirectory());
    juce::StringArray probed;
    state.knownList.setCustomScanner (std::make_unique<RecordingScanner> (probed));

    // The result starts as ok and the flag as false, so the test would fail if the callback never
    // ran.
    juce::Result duringScan = juce::Result::ok();
    bool runningDuringScan = false;
    tessivane::PluginScanLoop loop (state, formats, pedal);
    loop.discoverCandidates =
        [&] (const juce::String& format, const juce::FileSearchPath&, const std::function<bool()>&, int)
    {
        // Limiting the attempt to one format gives one refusal, which the later check for a single
        // log record depends on.
        if (format == "VST3")
        {
            runningDuringScan = tessivane::ScanActivity::scanRunning();
            juce::OwnedArray<juce::PluginDescription> found;
            duringScan = tessivane::probeChosenFile (state.knownList, formats, bundle.getFullPathName(), found);
        }
        return DiscoveryResult{};
    };
    loop.runScan (false);

    EXPECT_TRUE (runningDuringScan);
    EXPECT_TRUE (duringScan.failed());
    EXPECT_EQ (duringScan.getErrorMessage(), "A plug-in scan is running. Load the file again when it has finished.");
    // The refusal has to come before the scanner is called; an error returned after a probe would
    // not be enough.
    EXPECT_TRUE (probed.isEmpty());
    EXPECT_EQ (countRecords ("Chosen file probe refused: a plug-in scan is running; file=" + bundle.getFullPathName()),
               1);

    // The running mark must be gone once runScan returns, or no chosen file could be loaded after
    // a scan.
    EXPECT_FALSE (tessivane::ScanActivity::scanRunning());
    juce::OwnedArray<juce::PluginDescription> found;
    EXPECT_TRUE (tessivane::probeChosenFile (state.knownList, formats, bundle.getFullPathName(), found).wasOk());
    EXPECT_EQ (probed, juce::StringArray (bundle.getFullPathName())) << "once the scan ended, the file is probed";
}

// The real worker scans the test plug-ins whose names contain one of `names` (the system's bundles are
// not all probed).
void scanTestPlugins (tessivane::BrowserState& state, juce::AudioPluginFormatManager& formats, const juce::File& pedal,
                      const juce::String& worker, const juce::StringArray& names)
{
    state.additionalFolders.add (pluginFolder.getChildFile ("VST3"));
    state.additionalFolders.add (pluginFolder.getChildFile ("LV2"));
    auto scanner = std::make_unique<OutOfProcessPluginScanner>();
    scanner->workerExecutable = worker;
    // Gives the worker four seconds for an answer, so the plug-in that hangs does not hold up the
    // test for long.
    scanner->getTimeoutMs = [] { return 4000; };
    // The folders are read from the state when the scanner asks for them. The state is captured by
    // reference, which holds because it also owns the list that owns this scanner.
    scanner->getAdditionalFolders = [&state] { return state.additionalFolders.toString(); };
    state.knownList.setCustomScanner (std::move (scanner));

    tessivane::PluginScanLoop loop (state, formats, pedal);
    // The worker path and the names are copied into the callback, while discovery itself runs in
    // the worker with the path, abort callback and time-out passed on by the loop.
    loop.discoverCandidates = [worker, names] (const juce::String& format, const juce::FileSearchPath& path,
                                               const std::function<bool()>& abort, int timeoutMs)
    {
        auto result = PluginScan::discoverCandidatesInWorker (format, path, abort, timeoutMs, worker);
        juce::StringArray ours;
        // Keeps a candidate if its text contains one of the names, compared with case. A candidate
        // matching two names would be added twice, so callers should pass names that do not
        // overlap.
        for (const auto& candidate : result.candidates)
            for (const auto& name : names)
                if (candidate.contains (name))
                    ours.add (candidate);
        // Only the candidates are replaced; the status, names and message of the real discovery go
        // on to the loop unchanged.
        result.candidates = ours;
        return result;
    };
    loop.runScan (false);
}

// Scans real test plug-ins in both formats. A crash, an abort or a hang must fail just the plug-in
// that caused it, and the scan must go on to find the good ones.
TEST_F (PluginScanLoopTest, ScanningTheTestPluginsKeepsGoodOnesAndFailsCrashingAndHangingOnes)
{
    scanTestPlugins (state, formats, pedal, realWorker, {"TessivaneTest"});

    juce::StringArray found;
    for (const auto& type : state.knownList.getTypes())
        found.add (type.pluginFormatName + ":" + type.name);
    // Sorting, with case respected, makes the comparison independent of the order in which the
    // worker finds the bundles.
    found.sort (false);
    EXPECT_EQ (found, juce::StringArray ({"LV2:TessivaneTestEffect", "LV2:TessivaneTestInstrument",
                                          "VST3:TessivaneTestEffect", "VST3:TessivaneTestInstrument"}));
    const auto failed = state.knownList.getBlacklistedFiles();
    // Three bad plug-ins in two formats make six failed entries.
    EXPECT_EQ (failed.size(), 6) << failed.joinIntoString ("\n");
    for (const auto* bad : {"TessivaneTestCrash", "TessivaneTestHang", "TessivaneTestAbort"})
        EXPECT_EQ (failed.joinIntoString ("\n").indexOf (bad) >= 0, true) << bad;
}
// With the usual desktop umask, which leaves new files readable by all: a scan (whose worker crashes on
// one plug-in) and a settings write make only private folders and files.
TEST_F (PluginScanLoopTest, AScanAndASettingsWriteMakeOnlyPrivateFoldersAndFiles)
{
    // Under this mask a file created with mode 0666 becomes 0644 and a folder 0755. The private
    // modes must therefore come from the code that creates them.
    const tessivane::test::ScopedUmask usualMask (022);
    const tessivane::test::ScopedUserFolders user ("private-user");
    const tessivane::test::ScopedConfigFolder config ("private-config");
    // Worked out after the user folders were switched, because the fixture's own pedal path was
    // fixed before that.
    const auto privatePedal = tessivane::getPluginHostFolder().getChildFile ("scan-pedal.txt");
    tessivane::BrowserState saved{true};
    scanTestPlugins (saved, formats, privatePedal, realWorker, {"TessivaneTestEffect", "TessivaneTestCrash"});
    tessivane::saveKnownPluginList (saved);
    tessivane::saveAdditionalFolders (saved);
    ProductFolders folders;
    folders.setIntSetting ("TextSize", 2, true);
    tessivane::SettingsFile settings (tessivane::productApplicationDataFolder().getChildFile ("Tessivane.settings"));
    settings.setValue ("windowX", 10);
    ASSERT_TRUE (settings.save());

    // An empty list means that nothing below the folder was found with wider access. Comparing
    // with an empty array, instead of testing for emptiness, prints the offending paths on
    // failure.
    EXPECT_EQ (tessivane::test::notPrivateBelow (user.root), juce::StringArray());
    EXPECT_EQ (tessivane::test::notPrivateBelow (config.root), juce::StringArray());
    // Guards against a hollow pass: the folders would also count as private if nothing had been
    // written to them.
    EXPECT_TRUE (tessivane::getPluginHostFolder().getChildFile ("plugins.xml").existsAsFile());
    // The worker that crashed logged why, in the log of these user folders.
    const auto workerLog = tessivane::productStateFolder().getChildFile ("Tessivane/plugin_host.log");
    // Signal 11 is a segmentation fault on Linux. The closing line break makes sure the number is
    // matched whole.
    EXPECT_TRUE (workerLog.loadFileAsString().contains ("] Scan worker fatal signal: 11\n"))
        << workerLog.loadFileAsString();
}

// Runs a rescan of one file for each case and compares its fate on the failed list, and the whole
// log, with what is expected.
TEST_F (PluginScanLoopTest, SelectedRescanTriesTheFormatsThatTakeTheFile)
{
    struct Case
    {
        const char* file;
        bool failedBefore;
        bool abort;
        bool onlyVst3;
        bool failedAfter;
        juce::StringArray lines;
    };
    // good.vst3 was failed before, yields one type and leaves the failed list. bad.so is tried as
    // LV2 and fails; with VST3 alone no format takes it, which logs one more reason. The DLL in a
    // VST3 folder is skipped without a probe and taken off the list, its upper-case extension
    // notwithstanding. With abort set, nothing is tried and the old failure stays.
    const Case cases[] = {
        {"/p/good.vst3",
         true,
         false,
         false,
         false,
         {"Selected scan result: format=VST3, file=/p/good.vst3, types=1, returned=true",
          "Selected plug-in scan finished: file=/p/good.vst3"}},
        {"/p/bad.so",
         false,
         false,
         false,
         true,
         {"Selected scan result: format=LV2, file=/p/bad.so, types=0, returned=false",
          "Selected scan failed: file=/p/bad.so, reason=no plugin types found",
          "Selected plug-in scan finished: file=/p/bad.so"}},
        {"/p/bad.so",
         false,
         false,
         true,
         true,
         {"Selected scan failed: file=/p/bad.so, reason=no compatible scan format recognized the file",
          "Selected scan failed: file=/p/bad.so, reason=no plugin types found",
          "Selected plug-in scan finished: file=/p/bad.so"}},
        {"/p/VST3/helper.DLL",
         true,
         false,
         false,
         false,
         {"Selected scan skipped: VST3 support DLL; file=/p/VST3/helper.DLL",
          "Selected plug-in scan finished: file=/p/VST3/helper.DLL"}},
        {"/p/good.vst3", true, true, false, true, {"Selected plug-in scan finished: file=/p/good.vst3"}},
    };
    for (const auto& test : cases)
    {
        SCOPED_TRACE (test.file);
        // The log is compared as a whole, so records from the case before have to go.
        deleteLogs();
        // A new state for each case keeps failures and the abort flag from carrying over.
        tessivane::BrowserState scanState (false);
        scanState.knownList.setCustomScanner (std::make_unique<FindingScanner>());
        if (test.failedBefore)
            scanState.knownList.addToBlacklist (test.file);
        scanState.abortRequested = test.abort;
        juce::AudioPluginFormatManager someFormats;
        someFormats.addFormat (new juce::VST3PluginFormat());
        if (!test.onlyVst3)
            someFormats.addFormat (new juce::LV2PluginFormat());
        tessivane::PluginScanLoop loop (scanState, someFormats, pedal);
        loop.runSelectedRescan (test.file);
        EXPECT_EQ (scanState.knownList.getBlacklistedFiles().contains (test.file), test.failedAfter);
        // Comparing all records in order also catches extra lines, such as a result for a format
        // that should not have been tried.
        EXPECT_EQ (logRecords(), test.lines);
    }
}
} // namespace

// An LV2 plug-in whose name and maker are not ASCII keeps them, as UTF-8, from the worker's scan through
// the scan log and the list file, and back when the list is read again.
TEST_F (PluginScanLoopTest, AnLv2PluginsNameAndMakerStayUtf8ThroughTheScanTheLogAndTheListFile)
{
    const tessivane::test::ScopedUserFolders user ("utf8-user");
    const tessivane::test::ScopedConfigFolder config ("utf8-config");
    const auto privatePedal = tessivane::getPluginHostFolder().getChildFile ("scan-pedal.txt");
    // fromUTF8 is needed because juce::String expects plain ASCII from a bare char pointer; the
    // escapes keep the bytes independent of the source file's encoding.
    const auto name = juce::String::fromUTF8 ("\xce\xbc-Law Compressor");
    const auto maker = juce::String::fromUTF8 ("\xc3\x98rsted T\xc3\xb8ne W\xc3\xb6rks");

    tessivane::BrowserState saved{true};
    scanTestPlugins (saved, formats, privatePedal, realWorker, {"MuLawCompressor"});
    // Stops the test here unless exactly one type was found, since the checks below index the
    // first one. The failed list is printed to show whether the plug-in was found but did not
    // load.
    ASSERT_EQ (saved.knownList.getNumTypes(), 1) << saved.knownList.getBlacklistedFiles().joinIntoString ("\n");
    EXPECT_EQ (saved.knownList.getTypes()[0].name, name);
    EXPECT_EQ (saved.knownList.getTypes()[0].manufacturerName, maker);
    EXPECT_EQ (countRecords ("Scan candidate: " + name), 1);

    tessivane::saveKnownPluginList (saved);
    const auto file = tessivane::getPluginHostFolder().getChildFile ("plugins.xml");
    // Reads the file from disk as XML, so a wrong encoding in the file itself is caught even if
    // saving and loading would cancel each other's errors.
    const auto stored = juce::parseXML (file);
    ASSERT_NE (stored, nullptr);
    const auto* entry = stored->getChildByName ("PLUGIN");
    ASSERT_NE (entry, nullptr) << stored->toString();
    EXPECT_EQ (entry->getStringAttribute ("name"), name) << stored->toString();
    EXPECT_EQ (entry->getStringAttribute ("manufacturer"), maker) << stored->toString();

    // A second state starts without the scanned type, so what it holds afterwards can only come
    // from the files.
    tessivane::BrowserState reread{true};
    tessivane::loadKnownPluginFiles (reread);
    ASSERT_EQ (reread.knownList.getNumTypes(), 1);
    EXPECT_EQ (reread.knownList.getTypes()[0].name, name);
    EXPECT_EQ (reread.knownList.getTypes()[0].manufacturerName, maker);
}
} // namespace plugin_scan_loop_test
