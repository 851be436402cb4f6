/*
 * Drives the client side of plug-in scanning against a separate worker process. Discovery returns
 * a status, an error and candidates; a probe fills a list of types and writes log lines. Most
 * tests call behave to choose how the fake worker answers, run the client, then compare the result
 * with the log and the requests the worker recorded. The behaviour has to be set before the call
 * it steers, and it may change between probes of one scanner. The last test runs the real worker
 * on test plug-ins instead.
 */
#include "hosting/PluginScanClient.h"
#include "FakeWorker.h"

namespace plugin_scan_client_test
{
namespace
{
using PluginScan::DiscoveryResult;

// The build has to define this macro as the path of the folder that holds the VST3 and LV2 test
// plug-ins.
const juce::File pluginFolder{TESSIVANE_TEST_PLUGIN_FOLDER};

// Built through JUCE's own description class, so the attributes are the ones JUCE reads back. The
// XML header is left out because the result is placed inside a LIST element, where a header would
// make the document malformed.
juce::String pluginXml (const juce::String& file, const juce::String& name)
{
    juce::PluginDescription type;
    type.name = name;
    type.pluginFormatName = "VST3";
    type.fileOrIdentifier = file;
    // Taken from the name, so that types sharing one file still get different identifiers.
    type.uniqueId = name.hashCode();
    return type.createXml()->toString (juce::XmlElement::TextFormat().singleLine().withoutHeader());
}

// The log lines of every scanner made here gather in one array, so a test that compares them
// exactly after an earlier probe has to clear it first.
class PluginScanClientTest : public tessivane::test::FakeWorkerTest
{
protected:
    juce::StringArray lines;

    // The log callback keeps a pointer to the fixture, so the scanner must not outlive the test.
    // The tests hold it in a local variable or hand it to a local plug-in list.
    std::unique_ptr<OutOfProcessPluginScanner> scanner (const juce::String& worker, int timeoutMs = 20000)
    {
        auto made = std::make_unique<OutOfProcessPluginScanner>();
        made->workerExecutable = worker;
        made->getTimeoutMs = [timeoutMs] { return timeoutMs; };
        made->log = [this] (const juce::String& line) { lines.add (line); };
        return made;
    }

    // The two folders need not exist, as the fake worker answers with a prepared reply. By default
    // the abort function is empty, which discovery has to accept as never aborting.
    DiscoveryResult discover (int timeoutMs = 5000, std::function<bool()> abort = {})
    {
        return PluginScan::discoverCandidatesInWorker ("VST3", juce::FileSearchPath ("/a;/b"), abort, timeoutMs,
                                                       fakeWorker);
    }
};

TEST_F (PluginScanClientTest, DiscoveryReadsCandidatesAndReportsEachFailure)
{
    struct Case
    {
        const char* behaviour;
        juce::String reply;
        int status;
        juce::String error;
        juce::StringArray candidates;
        juce::StringArray skipped;
    };
    // The first row shows that element names match in any case, that unknown elements are ignored
    // and that a candidate without an id is kept as an empty string. In the second, an error
    // attribute makes the status failed but the candidates are still delivered. A wrong root, text
    // that is not XML and a lost worker share one message, while a worker that never connects and
    // a time-out have their own.
    const Case cases[] = {
        {"reply",
         "<discovery><CANDIDATE id=\"/a/x.vst3\"/><skipped id=\"/a/y.vst3\"/><OTHER id=\"z\"/><CANDIDATE/></discovery>",
         DiscoveryResult::ok,
         {},
         {"/a/x.vst3", ""},
         {"/a/y.vst3"}},
        {"reply",
         "<DISCOVERY error=\"Too many.\"><CANDIDATE id=\"/a/x.vst3\"/></DISCOVERY>",
         DiscoveryResult::failed,
         "Too many.",
         {"/a/x.vst3"},
         {}},
        {"reply",
         "<LIST/>",
         DiscoveryResult::failed,
         "The folder discovery worker stopped or returned an invalid result.",
         {},
         {}},
        {"reply",
         "not xml",
         DiscoveryResult::failed,
         "The folder discovery worker stopped or returned an invalid result.",
         {},
         {}},
        {"die",
         {},
         DiscoveryResult::failed,
         "The folder discovery worker stopped or returned an invalid result.",
         {},
         {}},
        {"silent", {}, DiscoveryResult::failed, "Could not start the folder discovery worker.", {}, {}},
        {"hang",
         {},
         DiscoveryResult::timedOut,
         "Folder discovery timed out. Check unavailable or network scan folders.",
         {},
         {}},
    };
    for (const auto& test : cases)
    {
        SCOPED_TRACE (test.reply + test.behaviour);
        behave (test.behaviour, test.reply);
        // The hang row waits this time out in full, so it is short; the rows with a reply have to
        // get it within the same 300 ms.
        const auto result = discover (300);
        EXPECT_EQ (result.status, test.status);
        EXPECT_EQ (result.error, test.error);
        EXPECT_EQ (result.candidates, test.candidates);
        EXPECT_EQ (result.skipped, test.skipped);
    }
    // A record starts with a mark of the worker and a space, so the comparison covers just the
    // end: command, format, search path and an empty last field, separated by bars.
    EXPECT_TRUE (requests()[0].endsWith (" __SourceDiscoverV1|VST3|/a;/b|")) << requests()[0];
}

TEST (DiscoveryReplyTest, CandidatesBringTheirNamesInOneLine)
{
    // The character reference puts a real line break inside the first name. Trimming the ends and
    // turning the break into a space gives "Big Verb".
    const auto reply = juce::parseXML ("<DISCOVERY><CANDIDATE id=\"urn:a\" name=\"  Big&#10;Verb \"/>"
                                       "<CANDIDATE id=\"urn:b\" name=\"\"/><CANDIDATE id=\"urn:c\"/>"
                                       "<SKIPPED id=\"urn:d\" name=\"Skipped\"/></DISCOVERY>");
    const auto result = PluginScan::readDiscoveryReply (reply.get());
    EXPECT_EQ (result.candidates, juce::StringArray ({"urn:a", "urn:b", "urn:c"}));
    // Names are looked up by candidate id. An empty or absent name makes no entry, and neither
    // does a skipped item, which leaves urn:a alone.
    ASSERT_EQ (result.names.size(), 1u);
    EXPECT_EQ (result.names.at ("urn:a"), "Big Verb");
}

TEST_F (PluginScanClientTest, DiscoveryAbortedBeforeOrWhileWaiting)
{
    behave ("hang");
    // The abort function is already true when first asked, so discovery has to ask it before
    // starting a worker. An abort carries no error text.
    const auto before = discover (5000, [] { return true; });
    EXPECT_EQ (before.status, DiscoveryResult::aborted);
    EXPECT_TRUE (before.error.isEmpty());
    EXPECT_TRUE (requests().isEmpty());
    // An empty request list would also fit a launch that failed, so that record is ruled out as
    // well.
    EXPECT_EQ (countRecords ("Probe worker launch failed"), 0) << "no worker was started";

    int asked = 0;
    // The first three calls return false and the fourth returns true, so the abort arrives during
    // the wait, after the single request has gone out.
    const auto during = discover (5000, [&] { return ++asked > 3; });
    EXPECT_EQ (during.status, DiscoveryResult::aborted);
    EXPECT_EQ (requests().size(), 1);
}

TEST_F (PluginScanClientTest, ProbeLogsEachOutcomeAndDropsTheWorkerAfterAFailure)
{
    const auto file = juce::String ("/plugins/Good.vst3");
    // Four elements, of which two are taken: the file asked for and a path inside its bundle. The
    // type from /elsewhere and the element that is no plug-in description are dropped, and the log
    // therefore says types=2.
    behave ("reply", "<LIST>" + pluginXml (file, "Good") + pluginXml (file + "/Contents/inner", "Inner") +
                         pluginXml ("/elsewhere/Other.vst3", "Other") + "<NOTPLUGIN/></LIST>");
    auto probe = scanner (fakeWorker);
    for (int i = 0; i < 2; ++i)
    {
        juce::OwnedArray<juce::PluginDescription> found;
        EXPECT_TRUE (probe->probe ("VST3", found, file));
        ASSERT_EQ (found.size(), 2) << "a type of another file is never taken";
        EXPECT_EQ (found[0]->name, "Good");
        EXPECT_EQ (found[1]->name, "Inner");
    }
    EXPECT_EQ (lines, juce::StringArray ({"Probe started: format=VST3, file=/plugins/Good.vst3",
                                          "Probe completed: format=VST3, file=/plugins/Good.vst3, types=2",
                                          "Probe started: format=VST3, file=/plugins/Good.vst3",
                                          "Probe completed: format=VST3, file=/plugins/Good.vst3, types=2"}));
    auto recorded = requests();
    ASSERT_EQ (recorded.size(), 2);
    // The text before the first space tells workers apart: equal means the same process served
    // both probes.
    EXPECT_EQ (recorded[0].upToFirstOccurrenceOf (" ", false, false),
               recorded[1].upToFirstOccurrenceOf (" ", false, false))
        << "successful probes share one worker";
    EXPECT_TRUE (recorded[0].endsWith (" VST3|/plugins/Good.vst3||"));

    // No types: still a success. Invalid XML: a failure, and the next probe starts a new worker.
    lines.clear();
    // Resetting first ends the old scanner before the new one is made; assignment alone would
    // build the new one while the old still existed.
    probe.reset();
    probe = scanner (fakeWorker);
    behave ("reply", "<LIST/>");
    juce::OwnedArray<juce::PluginDescription> found;
    EXPECT_TRUE (probe->probe ("VST3", found, file));
    // The same scanner goes on, so the changed behaviour reaches a worker that is already running.
    // The failure logs two lines, the exact cause and then a general one that points back to it.
    behave ("reply", "not xml");
    EXPECT_FALSE (probe->probe ("VST3", found, file));
    behave ("reply", "<LIST/>");
    EXPECT_TRUE (probe->probe ("VST3", found, file));
    EXPECT_EQ (lines,
               juce::StringArray ({"Probe started: format=VST3, file=/plugins/Good.vst3",
                                   "Probe returned no plugin types: format=VST3, file=/plugins/Good.vst3",
                                   "Probe completed: format=VST3, file=/plugins/Good.vst3, types=0",
                                   "Probe started: format=VST3, file=/plugins/Good.vst3",
                                   "Probe failed: worker returned invalid XML; format=VST3, file=/plugins/Good.vst3",
                                   "Probe failed: see preceding diagnostic; format=VST3, file=/plugins/Good.vst3",
                                   "Probe started: format=VST3, file=/plugins/Good.vst3",
                                   "Probe returned no plugin types: format=VST3, file=/plugins/Good.vst3",
                                   "Probe completed: format=VST3, file=/plugins/Good.vst3, types=0"}));
    // Records add up over the whole test: two from the loop and three since. Index 3 is the probe
    // with the invalid reply and index 4 the one after it, which has to come from another worker.
    recorded = requests();
    ASSERT_EQ (recorded.size(), 5);
    EXPECT_NE (recorded[3].upToFirstOccurrenceOf (" ", false, false),
               recorded[4].upToFirstOccurrenceOf (" ", false, false));
}

TEST_F (PluginScanClientTest, ProbeTimeOutsAbortsAndLostWorkers)
{
    struct Case
    {
        const char* behaviour;
        int timeoutMs;
        bool abort;
        bool result;
        juce::String line;
    };
    // The abort row expects true although it finds nothing. KnownPluginList blacklists a file when
    // its custom scanner returns false, so a scan the user stopped must not be reported as a
    // failed plug-in.
    const Case cases[] = {
        {"hang", 1500, false, false, "Probe timed out after 1 seconds; format=VST3, file=/p/x.vst3"},
        {"hang", 0, false, false, "Probe timed out after 0 seconds; format=VST3, file=/p/x.vst3"}, // counts as 1 ms
        // Replies that take longer to parse than the time-out: the worker is dropped while its reader parses.
        {"flood", 1, false, false, "Probe timed out after 0 seconds; format=VST3, file=/p/x.vst3"},
        {"hang", 20000, true, true, "Probe aborted: scan abort requested; format=VST3, file=/p/x.vst3"},
        {"die", 20000, false, false,
         "Probe failed: worker connection lost while waiting for response; format=VST3, file=/p/x.vst3"},
        {"silent", 20000, false, false, "Probe failed: worker launch failed; file=/p/x.vst3"},
    };
    for (const auto& test : cases)
    {
        SCOPED_TRACE (test.behaviour);
        lines.clear();
        behave (test.behaviour);
        auto probe = scanner (fakeWorker, test.timeoutMs);
        int asked = 0;
        // Set in the abort row alone; in the others the callback stays empty and the probe has to
        // cope with that.
        if (test.abort)
            probe->shouldAbort = [&] { return ++asked > 3; };
        juce::OwnedArray<juce::PluginDescription> found;
        EXPECT_EQ (probe->probe ("VST3", found, "/p/x.vst3"), test.result);
        EXPECT_TRUE (lines.contains (test.line)) << lines.joinIntoString ("\n");
        // This holds for the abort row too, although its probe returns true: a worker still busy
        // with the old file cannot serve the next request.
        EXPECT_EQ (probe->coordinator, nullptr) << "the worker is dropped";
        // The closing line follows the returned value, so an aborted probe also ends with "Probe
        // completed".
        EXPECT_TRUE (
            lines[lines.size() - 1].startsWith (test.result ? "Probe completed: " : "Probe failed: see preceding"));
    }
}

TEST (ProbeTimeOutTextTest, NamesWholeSecondsRoundedDown)
{
    // Dividing by 1000 drops the remainder: 1500 ms reads as 1 second and 1 ms as 0.
    EXPECT_EQ (PluginScan::probeTimedOutText (75000), "Probe timed out after 75 seconds");
    EXPECT_EQ (PluginScan::probeTimedOutText (150000), "Probe timed out after 150 seconds");
    EXPECT_EQ (PluginScan::probeTimedOutText (1500), "Probe timed out after 1 seconds");
    EXPECT_EQ (PluginScan::probeTimedOutText (1), "Probe timed out after 0 seconds");
}

TEST_F (PluginScanClientTest, AProbeTakesAtMostTheCappedNumberOfTypes)
{
    const auto file = juce::String ("/plugins/Many.vst3");
    juce::String reply = "<LIST>";
    // Five more than the cap of 1024, so "Type 1024" to "Type 1028" are dropped. Going over the
    // cap is still a success.
    for (int i = 0; i < 1029; ++i)
        reply += pluginXml (file, "Type " + juce::String (i));
    behave ("reply", reply + "</LIST>");
    auto probe = scanner (fakeWorker);
    juce::OwnedArray<juce::PluginDescription> found;
    EXPECT_TRUE (probe->probe ("VST3", found, file));
    ASSERT_EQ (found.size(), 1024);
    EXPECT_EQ (found.getLast()->name, "Type 1023") << "the first ones are kept";
}

TEST_F (PluginScanClientTest, TheRealWorkerDescribesGoodPluginsAndFailsOnCrashingOnes)
{
    juce::KnownPluginList list;
    auto probe = scanner (realWorker);
    probe->getAdditionalFolders = []
    {
        return juce::FileSearchPath (pluginFolder.getChildFile ("VST3").getFullPathName() + ";" +
                                     pluginFolder.getChildFile ("LV2").getFullPathName())
            .toString();
    };
    // The list takes ownership, so probe is null from here on and the scanner is reached through
    // the list.
    list.setCustomScanner (std::move (probe));
    juce::VST3PluginFormat vst3;
    juce::OwnedArray<juce::PluginDescription> found;
    const auto good = pluginFolder.getChildFile ("VST3/TessivaneTestEffect.vst3").getFullPathName();
    const auto crash = pluginFolder.getChildFile ("VST3/TessivaneTestCrash.vst3").getFullPathName();
    list.scanAndAddFile (good, false, found, vst3);
    ASSERT_EQ (found.size(), 1);
    EXPECT_EQ (found[0]->name, "TessivaneTestEffect");
    // The crash happens in the worker process, so this program survives it. The failed probe adds
    // no type, leaving the count at one, and puts the file on the blacklist.
    list.scanAndAddFile (crash, false, found, vst3);
    EXPECT_EQ (list.getNumTypes(), 1);
    EXPECT_TRUE (list.getBlacklistedFiles().contains (crash));
    list.scanFinished();
}
} // namespace
} // namespace plugin_scan_client_test
