/*
 * Runs real worker processes against the test plug-ins and checks what discovery lists, what
 * probes report, and what a crashing or hanging plug-in does to its worker. The fixture starts a
 * worker and takes its hello; a test then sends requests through the session and reads the replies
 * as XML. A discovery request holds the marker, the format and the folders, while a probe holds
 * the format, the plug-in and the folders. Crash cases use sessions of their own, because their
 * worker does not survive. The fixture does not clear the log, so log checks here only look for
 * text that must be present.
 */
#include "ScanSession.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <signal.h>

namespace scan_plugins_test
{
namespace
{
using namespace tessivane::test;

const juce::File pluginFolder{TESSIVANE_TEST_PLUGIN_FOLDER};
// The additional scan folders of every request: the test plug-ins of both formats.
const juce::String testFolders =
    pluginFolder.getChildFile ("VST3").getFullPathName() + ";" + pluginFolder.getChildFile ("LV2").getFullPathName();

// A VST3 plug-in is identified by the full path of its bundle, so the result must equal, character
// for character, the id that the discovery reports.
juce::String vst3 (const char* name)
{
    return pluginFolder.getChildFile ("VST3").getChildFile (juce::String (name) + ".vst3").getFullPathName();
}
// An LV2 plug-in is identified by its URI and not by a path: "TessivaneTestCrash" becomes
// "urn:tessivane:tests:TessivaneTestCrash". The scan folders are what lead the worker to its
// bundle.
juce::String lv2 (const char* name)
{
    return "urn:tessivane:tests:" + juce::String (name);
}

juce::StringArray candidatesOf (const juce::XmlElement& discovery)
{
    juce::StringArray candidates;
    for (const auto* candidate : discovery.getChildWithTagNameIterator ("CANDIDATE"))
        candidates.add (candidate->getStringAttribute ("id"));
    return candidates;
}

// The name a discovery gives a candidate, or empty.
juce::String nameOf (const juce::XmlElement& discovery, const juce::String& id)
{
    for (const auto* candidate : discovery.getChildWithTagNameIterator ("CANDIDATE"))
        if (candidate->getStringAttribute ("id") == id)
            return candidate->getStringAttribute ("name");
    return {};
}

class ScanPluginsTest : public ::testing::Test
{
protected:
    ScanSession session;
    // The hello has to be taken off the connection first, since ask() returns the next message it
    // gets and would take the hello for its reply. A failed assertion here keeps the test body
    // from running.
    void SetUp() override { ASSERT_TRUE (session.saidHello()); }
};

TEST_F (ScanPluginsTest, DiscoveryListsTheTestPluginsAndSystemBundles)
{
    const auto vst3Discovery = session.ask ({PluginScan::discoveryRequest, "VST3", testFolders});
    ASSERT_NE (vst3Discovery, nullptr);
    EXPECT_FALSE (vst3Discovery->hasAttribute ("error"));
    const auto vst3Candidates = candidatesOf (*vst3Discovery);
    for (const auto* name : {"TessivaneTestEffect", "TessivaneTestInstrument", "TessivaneTestCrash",
                             "TessivaneTestHang", "TessivaneTestAbort"})
        EXPECT_TRUE (vst3Candidates.contains (vst3 (name))) << name;

    const auto lv2Discovery = session.ask ({PluginScan::discoveryRequest, "LV2", testFolders});
    ASSERT_NE (lv2Discovery, nullptr);
    const auto lv2Candidates = candidatesOf (*lv2Discovery);
    EXPECT_TRUE (lv2Candidates.contains (lv2 ("TessivaneTestEffect")));
    EXPECT_TRUE (lv2Candidates.contains (lv2 ("TessivaneTestCrash")));
    EXPECT_TRUE (lv2Candidates.contains ("http://drobilla.net/plugins/mda/Delay"));
    EXPECT_TRUE (lv2Candidates.contains ("http://plugin.org.uk/swh-plugins/amp"));

    // Identifiers come with the plug-in's name from its data files; files name themselves.
    EXPECT_EQ (nameOf (*lv2Discovery, "http://drobilla.net/plugins/mda/Delay"), "MDA Delay");
    EXPECT_EQ (nameOf (*lv2Discovery, lv2 ("TessivaneTestCrash")), "TessivaneTestCrash");
    // nameOf() also gives an empty string for a missing candidate; that this one is present was
    // checked in the loop above.
    EXPECT_EQ (nameOf (*vst3Discovery, vst3 ("TessivaneTestEffect")), "");
}

TEST_F (ScanPluginsTest, ProbesDescribeEachWellBehavedPlugin)
{
    struct Case
    {
        juce::String format, file, name;
        bool instrument;
    };
    // An empty name means that the reported name is not compared; the other properties still are.
    const Case cases[] = {
        {"VST3", vst3 ("TessivaneTestEffect"), "TessivaneTestEffect", false},
        {"VST3", vst3 ("TessivaneTestInstrument"), "TessivaneTestInstrument", true},
        {"LV2", lv2 ("TessivaneTestEffect"), "TessivaneTestEffect", false},
        {"LV2", lv2 ("TessivaneTestInstrument"), "TessivaneTestInstrument", true},
        {"LV2", "http://drobilla.net/plugins/mda/Delay", "MDA Delay", false},
        {"LV2", "http://plugin.org.uk/swh-plugins/amp", "", false},
    };
    for (const auto& test : cases)
    {
        SCOPED_TRACE (test.file);
        const auto reply = session.ask ({test.format, test.file, testFolders});
        ASSERT_NE (reply, nullptr);
        EXPECT_EQ (reply->getTagName(), "LIST");
        // This must stop the test on failure, because child 0 is dereferenced below.
        ASSERT_EQ (reply->getNumChildElements(), 1);
        juce::PluginDescription description;
        ASSERT_TRUE (description.loadFromXml (*reply->getChildElement (0)));
        EXPECT_EQ (description.pluginFormatName, test.format);
        if (test.name.isNotEmpty())
        {
            EXPECT_EQ (description.name, test.name);
        }
        EXPECT_EQ (description.isInstrument, test.instrument);
        EXPECT_GT (description.numOutputChannels, 0);
    }
    // Read once after the loop, when the records of all the probes are there. The leading "] " is
    // the end of the time stamp, so the match starts where a record's text starts.
    const auto log = logText();
    EXPECT_TRUE (log.contains ("] VST3 loader: executable loaded; file=" + vst3 ("TessivaneTestEffect")));
    EXPECT_TRUE (log.contains ("] Scan type: name=TessivaneTestInstrument, instrument=yes, category="));
    EXPECT_TRUE (log.contains (
        "] Scan worker: findAllTypesForFile complete; format=LV2, file=" + lv2 ("TessivaneTestEffect") + ", types=1"));
}

TEST_F (ScanPluginsTest, PluginsOutsideTheGivenFoldersAreNotLoaded)
{
    // Neither request has the third string, the scan folders. The crashing plug-ins are used
    // because loading one would end the worker, so an empty reply from a worker that still runs
    // shows that nothing was loaded.
    for (const auto& request :
         {juce::StringArray{"VST3", vst3 ("TessivaneTestCrash")}, juce::StringArray{"LV2", lv2 ("TessivaneTestCrash")}})
    {
        SCOPED_TRACE (request[0]);
        const auto reply = session.ask (request);
        ASSERT_NE (reply, nullptr);
        EXPECT_EQ (reply->getNumChildElements(), 0);
    }
    EXPECT_EQ (session.worker->waitForExit (0), -1) << "nothing crashed";
}

TEST_F (ScanPluginsTest, CrashingPluginsEndOnlyTheirWorker)
{
    struct Case
    {
        juce::String format, file;
        int status;
        const char* line;
    };
    // The status is 128 plus the signal number: 128 + 11 = 139 for a segmentation fault and 128 +
    // 6 = 134 for an abort.
    const Case cases[] = {
        {"VST3", vst3 ("TessivaneTestCrash"), 139, "Scan worker fatal signal: 11\n"},
        {"LV2", lv2 ("TessivaneTestCrash"), 139, "Scan worker fatal signal: 11\n"},
        {"VST3", vst3 ("TessivaneTestAbort"), 134, "Scan worker fatal signal: 06\n"},
    };
    for (const auto& test : cases)
    {
        SCOPED_TRACE (test.file);
        ScanSession crashing;
        ASSERT_TRUE (crashing.saidHello());
        // A null reply alone proves little, as ask() also returns null when its time runs out. The
        // exit status checked next shows that the worker really ended.
        EXPECT_EQ (crashing.ask ({test.format, test.file, testFolders}, 5000), nullptr);
        EXPECT_EQ (crashing.worker->waitForExit (10000), test.status);
        // waitForExit() gives the same number for an exit with 139 and for a death by signal 11.
        // Only this line on the error output shows that the worker noticed the signal itself.
        EXPECT_NE (crashing.worker->errorOutput().find (test.line), std::string::npos);
    }
    // The next worker probes as before.
    ScanSession next;
    ASSERT_TRUE (next.saidHello());
    const auto reply = next.ask ({"VST3", vst3 ("TessivaneTestEffect"), testFolders});
    ASSERT_NE (reply, nullptr);
    EXPECT_EQ (reply->getNumChildElements(), 1);
}

TEST_F (ScanPluginsTest, HangingProbeStillAnswersHeartbeats)
{
    // Sent directly and not through ask(), which would send heartbeats of its own and block until
    // a reply that never comes.
    ASSERT_TRUE (session.client.send (PluginScan::makeRequest ({"VST3", vst3 ("TessivaneTestHang"), testFolders})));
    // Each echo may take as long as the client's end waits before it counts silence as a lost
    // worker: a busy machine can delay the worker's reply well past the 1 s heartbeat period.
    for (int beat = 0; beat < 4; ++beat)
    {
        ASSERT_TRUE (session.client.send (PluginScan::heartbeat));
        EXPECT_EQ (session.client.nextMessage (PluginScan::pipeTimeoutMs, false), PluginScan::heartbeat)
            << "beat " << beat;
    }
    // Without the false argument heartbeats are passed over, so only a reply to the probe could
    // turn up here.
    EXPECT_EQ (session.client.nextMessage (500), std::nullopt) << "the probe never replies";
    EXPECT_EQ (session.worker->waitForExit (0), -1) << "the worker is still running";
}
} // namespace
} // namespace scan_plugins_test
