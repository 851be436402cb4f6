/*
 * Checks plug-in folder discovery by calling PluginScan::discoverCandidates and parsing the XML
 * text it returns. The fixture's tests hand it a fake format, whose public fields set what the
 * search finds and record where it looked; the last test runs the framework's real VST3 format
 * over folders made on disk. Failures are expected as an "error" attribute on the reply, not as
 * exceptions. Two tests also read the log, a file that outlives a single discovery, so they delete
 * it before the call whose lines they check.
 */
#include "scanworker/FolderDiscovery.h"
#include "hosting/DiagnosticLog.h"
#include "hosting/PluginScanProtocol.h"
#include "support/TestEnvironment.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace folder_discovery_test
{
namespace
{
// A format whose search returns as many candidates as it is told to, or throws.
class FakeFormat : public juce::AudioPluginFormat
{
public:
    int candidateCount = 0;
    juce::String candidateStem = "/plug-ins/candidate-";
    bool throwOnSearch = false;
    // The path of the latest search, kept so that a test can see how the default and additional
    // folders were merged.
    juce::FileSearchPath searched;

    juce::String getName() const override { return "Fake"; }
    bool fileMightContainThisPluginType (const juce::String&) override { return true; }
    juce::String getNameOfPluginFromIdentifier (const juce::String& id) override { return id; }
    bool pluginNeedsRescanning (const juce::PluginDescription&) override { return false; }
    bool doesPluginStillExist (const juce::PluginDescription&) override { return true; }
    bool canScanForPlugins() const override { return true; }
    bool isTrivialToScan() const override { return true; }
    // Records the path before it may throw. Candidates are the stem followed by an index from 0,
    // so a count of 3 ends with "/plug-ins/candidate-2".
    juce::StringArray searchPathsForPlugins (const juce::FileSearchPath& path, bool, bool) override
    {
        searched = path;
        if (throwOnSearch)
            throw std::runtime_error ("volume vanished");
        juce::StringArray found;
        found.ensureStorageAllocated (candidateCount);
        for (int i = 0; i < candidateCount; ++i)
            found.add (candidateStem + juce::String (i));
        return found;
    }
    juce::FileSearchPath getDefaultLocationsToSearch() override { return juce::FileSearchPath ("/opt/fake"); }
    void findAllTypesForFile (juce::OwnedArray<juce::PluginDescription>&, const juce::String&) override {}
    bool requiresUnblockedMessageThreadDuringCreation (const juce::PluginDescription&) const override { return false; }

private:
    void createPluginInstance (const juce::PluginDescription&, double, int, PluginCreationCallback callback) override
    {
        callback (nullptr, "fake");
    }
};

class FolderDiscoveryTest : public ::testing::Test
{
protected:
    // Owns the fake and must stay declared before the reference below, whose initialiser adds to
    // this array.
    juce::OwnedArray<juce::AudioPluginFormat> formats;
    FakeFormat& fake = *static_cast<FakeFormat*> (formats.add (new FakeFormat()));

    // Goes through the reply's text, as a client would; null means that the text was not
    // well-formed XML.
    std::unique_ptr<juce::XmlElement> discover (const juce::String& folders = {})
    {
        return juce::parseXML (PluginScan::discoverCandidates (formats, "Fake", folders));
    }
};

TEST_F (FolderDiscoveryTest, ListsEveryCandidateUpToTheLimit)
{
    struct Case
    {
        int candidates;
        bool listed;
    };
    // 50000 is the largest count still listed; one more turns the whole reply into an error.
    for (const auto& test : {Case{3, true}, Case{50000, true}, Case{50001, false}})
    {
        SCOPED_TRACE (test.candidates);
        // The "started" line is the same in each round, so one left from an earlier round would
        // satisfy the check below.
        AppStorage::getLogFile().deleteFile();
        fake.candidateCount = test.candidates;
        const auto reply = discover();
        ASSERT_NE (reply, nullptr);
        EXPECT_EQ (reply->getTagName(), "DISCOVERY");
        if (test.listed)
        {
            EXPECT_FALSE (reply->hasAttribute ("error"));
            // Stops here on a wrong count, because the next check dereferences the last child,
            // which would be null if the list were short.
            ASSERT_EQ (reply->getNumChildElements(), test.candidates);
            EXPECT_EQ (reply->getChildElement (test.candidates - 1)->getStringAttribute ("id"),
                       fake.candidateStem + juce::String (test.candidates - 1));
        }
        else
        {
            EXPECT_EQ (reply->getStringAttribute ("error"),
                       "Too many plug-in candidates. Narrow the additional scan folders.");
            // Over the limit no partial list is sent.
            EXPECT_EQ (reply->getNumChildElements(), 0);
        }
        const auto log = AppStorage::getLogFile().loadFileAsString();
        EXPECT_TRUE (log.contains ("] Folder discovery started: format=Fake, paths=/opt/fake"));
        // The log gives the number found even when the list is refused, here 50001. On success the
        // error is empty, so the line ends right after "error=".
        EXPECT_TRUE (
            log.contains ("] Folder discovery completed: format=Fake, candidates=" + juce::String (test.candidates) +
                          ", error=" + reply->getStringAttribute ("error") + "\n"));
    }
}

TEST_F (FolderDiscoveryTest, AdditionalFoldersJoinTheDefaultsOnce)
{
    // The default folder is given again and must not count twice: one default and two new folders
    // make 3. Quotes keep the semicolon inside the last folder's name.
    discover ("/opt/fake;~/extra;\"/with;semicolon\"");
    EXPECT_EQ (fake.searched.getNumPaths(), 3);
    EXPECT_EQ (fake.searched[1], juce::File ("~/extra"));
    EXPECT_EQ (fake.searched[2], juce::File ("/with;semicolon"));
}

TEST_F (FolderDiscoveryTest, FailuresBecomeTheReplysError)
{
    fake.throwOnSearch = true;
    auto reply = discover();
    ASSERT_NE (reply, nullptr);
    // The reply carries a fixed sentence, not the exception's own text.
    EXPECT_EQ (reply->getStringAttribute ("error"), "Folder discovery could not complete.");

    // No format in the list has this name. The fake would still throw if searched, so the
    // different message tells the two failures apart.
    const auto unavailable = juce::parseXML (PluginScan::discoverCandidates (formats, "VST2", {}));
    ASSERT_NE (unavailable, nullptr);
    EXPECT_EQ (unavailable->getStringAttribute ("error"), "The requested plug-in format is unavailable.");
}

TEST_F (FolderDiscoveryTest, ReplyTextNeverPassesTheClientsParsingBound)
{
    // One candidate whose identifier fills the reply to exactly the bound, then one byte more.
    fake.candidateCount = 1;
    fake.candidateStem = "x";
    // The identifier here is "x0", two bytes; taking them off leaves the size of the reply around
    // it.
    const auto baseBytes = (int)PluginScan::discoverCandidates (formats, "Fake", {}).getNumBytesAsUTF8() - 2;
    for (const auto extra : {0, 1})
    {
        // The 1 taken off is for the index "0" that the fake appends. Stem and index then fill
        // maxReplyBytes - baseBytes + extra bytes, and "x" needs no XML escaping, so the reply
        // grows by one byte per letter.
        fake.candidateStem = juce::String::repeatedString ("x", (int)PluginScan::maxReplyBytes - baseBytes - 1 + extra);
        const auto text = PluginScan::discoverCandidates (formats, "Fake", {});
        if (extra == 0)
        {
            EXPECT_EQ (text.getNumBytesAsUTF8(), PluginScan::maxReplyBytes);
            continue;
        }
        const auto reply = juce::parseXML (text);
        ASSERT_NE (reply, nullptr);
        EXPECT_EQ (reply->getStringAttribute ("error"),
                   "The candidate list is too large. Narrow the additional scan folders.");
        EXPECT_EQ (reply->getNumChildElements(), 0);
    }
}

// A name that is not UTF-8 once came back from the framework's search as another name and was probed
// so. It is left out, its bytes logged; every name that is text is listed.
TEST (FolderDiscoveryRawNames, NamesThatAreNotUtf8AreRefusedAndLoggedByteForByte)
{
    AppStorage::getLogFile().deleteFile();
    const auto folder = tessivane::test::makeTemporaryFolder ("raw-names");
    const auto root = folder.getFullPathName().toStdString();
    // Made with mkdir so that the raw bytes reach the file system unchanged, parents before their
    // children. The byte 0x0f is a control character but valid UTF-8, so that name must be listed;
    // 0xff, 0xfe and a lone 0xc3 are not.
    for (const auto* name : {"/Good.vst3", "/bad\xff.vst3", "/bad\x0f.vst3", "/sub\xfe", "/sub\xfe/Inner.vst3",
                             "/Plain", "/Plain/Deep.vst3", "/Plain/deep\xc3.VST3"})
        ASSERT_EQ (::mkdir ((root + name).c_str(), 0700), 0) << name;
    // An invalid name without the plug-in extension: it must appear neither in the list nor among
    // the refusals.
    const auto notCandidate = ::open ((root + "/Plain/notes\xff.txt").c_str(), O_CREAT | O_WRONLY, 0600);
    ASSERT_GE (notCandidate, 0);
    ::close (notCandidate);

    juce::OwnedArray<juce::AudioPluginFormat> formats;
    formats.add (new juce::VST3PluginFormat());
    const auto reply = juce::parseXML (PluginScan::discoverCandidates (formats, "VST3", folder.getFullPathName()));
    ASSERT_NE (reply, nullptr);
    juce::StringArray found;
    // The format's default folders are searched too, so plug-ins installed on the machine are
    // filtered out here.
    for (const auto* candidate : reply->getChildIterator())
        if (candidate->getStringAttribute ("id").startsWith (folder.getFullPathName()))
            found.add (candidate->getStringAttribute ("id").substring (folder.getFullPathName().length()));
    // Directory order is not fixed. The sort is case-sensitive, which puts capitals first, as in
    // the expected text.
    found.sort (false);
    EXPECT_EQ (found.joinIntoString (","), "/Good.vst3,/Plain/Deep.vst3," + juce::String::fromUTF8 ("/bad\x0f.vst3"));

    juce::StringArray refused;
    for (const auto& line : juce::StringArray::fromLines (AppStorage::getLogFile().loadFileAsString()))
        if (line.contains ("] Folder discovery refused a name that is not valid UTF-8; path="))
            refused.add (line.fromFirstOccurrenceOf ("path=" + folder.getFullPathName(), false, false));
    refused.sort (false);
    // Bytes are logged as a backslash, "x" and two hex digits. Inner.vst3 is refused for its
    // parent's name, and the upper-case extension counts as a plug-in's too.
    EXPECT_EQ (refused.joinIntoString (","), "/Plain/deep\\xc3.VST3,/bad\\xff.vst3,/sub\\xfe/Inner.vst3");
}
} // namespace
} // namespace folder_discovery_test
