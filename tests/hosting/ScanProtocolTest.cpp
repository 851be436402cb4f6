/*
 * Checks the scan protocol from the request body up to the life of a connection. Requests are
 * built and read as NUL-separated strings; connections run over a pair of FIFOs, named by a common
 * path with "_in" and "_out" added as the client sees them. Some tests join two connection ends,
 * others open a FIFO directly to see or send raw bytes. The client has to create its pipe before a
 * worker end can connect to it.
 */
#include "hosting/ScanConnection.h"
#include "support/ScanTestConnection.h"
#include "support/TestEnvironment.h"

#include <gtest/gtest.h>

#include <atomic>

#include <fcntl.h>
#include <poll.h>
#include <sys/stat.h>
#include <unistd.h>

namespace scan_protocol_test
{
namespace
{
using tessivane::test::RecordingConnection;

// Takes the size explicitly because the texts contain NUL bytes, at which a length taken from the
// pointer would stop.
juce::MemoryBlock bytes (const char* text, size_t size)
{
    return {text, size};
}

// Reads three strings from each body. Once the body is used up, next() must go on returning empty
// strings and not read past the end.
TEST (ScanRequestTest, StringsRunToEachNulOrTheEndOfTheBody)
{
    struct Case
    {
        juce::MemoryBlock body;
        juce::StringArray strings;
    };
    // The first body is 4 + 1 + 9 + 1 = 15 bytes: two strings with their NULs, and then an empty
    // third. "PINGx" has no NUL, so its string ends with the body. The last case sends a non-ASCII
    // path through makeRequest and back.
    const Case cases[] = {
        {bytes ("VST3\0/a/b.vst3\0", 15), {"VST3", "/a/b.vst3", ""}},
        {bytes ("__SourceDiscoverV1\0LV2\0/x;/y\0", 30), {"__SourceDiscoverV1", "LV2", "/x;/y"}},
        {bytes ("PINGx", 5), {"PINGx", "", ""}},
        {{}, {"", "", ""}},
        {PluginScan::makeRequest ({"VST3", juce::String::fromUTF8 ("/Plug-ins/\xc3\xa9t\xc3\xa9.vst3")}),
         {"VST3", juce::String::fromUTF8 ("/Plug-ins/\xc3\xa9t\xc3\xa9.vst3"), ""}},
    };
    for (const auto& test : cases)
    {
        PluginScan::RequestReader reader (test.body);
        for (const auto& expected : test.strings)
            EXPECT_EQ (reader.next(), expected);
    }
}

// A client end with its FIFOs in a fresh private folder.
class ScanConnectionTest : public ::testing::Test
{
protected:
    // Must be declared before path, which is built from it when the fixture is constructed.
    juce::File folder = PluginScan::makePrivatePipeFolder();
    juce::String path = PluginScan::makePipePath (folder);

    void TearDown() override { folder.deleteRecursively(); }

    // Uses lstat, so a symbolic link would be reported as itself and not as the file it points to.
    static mode_t modeOf (const juce::String& file)
    {
        // This declares a zeroed variable, not a new type. If lstat fails, the mode stays 0 and
        // matches none of the expected values.
        struct stat info
        {
        };
        ::lstat (file.toRawUTF8(), &info);
        // Keeps the permission, set-id and sticky bits and drops the file type, so the result can
        // be compared with plain octal modes.
        return info.st_mode & 07777;
    }

    // Opens the worker's side of a FIFO directly, to see or send raw bytes.
    static int openRaw (const juce::String& file) { return ::open (file.toRawUTF8(), O_RDWR | O_NONBLOCK); }

    // Collects up to count bytes from a non-blocking descriptor, in at most 100 waits of 20 ms,
    // about two seconds. It returns what has arrived by then.
    static juce::MemoryBlock readRaw (int descriptor, size_t count)
    {
        juce::MemoryBlock block (count, true);
        size_t done = 0;
        for (int pass = 0; pass < 100 && done < count; ++pass)
        {
            pollfd wait{descriptor, POLLIN, 0};
            ::poll (&wait, 1, 20);
            // A read returns -1 when nothing is waiting and may return part of the data, so the
            // position moves on only by what was really read.
            const auto got = ::read (descriptor, static_cast<char*> (block.getData()) + done, count - done);
            if (got > 0)
                done += (size_t)got;
        }
        // Cuts off the part that was not filled, so the caller sees a short frame by its size.
        block.setSize (done);
        return block;
    }
};

TEST_F (ScanConnectionTest, PipeLivesInAPrivateFolderAndIsRemovedWithItsEnd)
{
    ASSERT_TRUE (folder.isDirectory());
    EXPECT_EQ (modeOf (folder.getFullPathName()), 0700u);
    EXPECT_FALSE (path.containsChar (' '));

    // With a mask of 0 nothing is removed from the requested modes, so the 0600 checked below must
    // be set by createPipe itself.
    const auto previousMask = ::umask (0);
    {
        RecordingConnection client;
        ASSERT_TRUE (client.createPipe (path, 1000));
        ::umask (previousMask);
        EXPECT_EQ (modeOf (path + "_in"), 0600u);
        EXPECT_EQ (modeOf (path + "_out"), 0600u);
        EXPECT_TRUE (PluginScan::isPrivatePipe (path));
    }
    ::umask (previousMask);
    EXPECT_FALSE (juce::File (path + "_in").exists());
    EXPECT_FALSE (juce::File (path + "_out").exists());

    // A pipe in a folder of its own takes the folder, and all left in it, when it closes.
    juce::File ownFolder;
    {
        RecordingConnection client;
        ASSERT_TRUE (client.createPrivatePipe (1000));
        ownFolder = juce::File (client.getPipePath()).getParentDirectory();
        EXPECT_EQ (modeOf (ownFolder.getFullPathName()), 0700u);
        EXPECT_TRUE (PluginScan::isPrivatePipe (client.getPipePath()));
        // Leaves a file behind, because a folder that is not empty can be removed only together
        // with its content.
        ownFolder.getChildFile ("scratch").replaceWithText ("left behind");
    }
    EXPECT_FALSE (ownFolder.exists());
}

TEST_F (ScanConnectionTest, MessagesAreFramedWithMagicAndLittleEndianLength)
{
    RecordingConnection client;
    ASSERT_TRUE (client.createPipe (path, 1000));
    // The client's "_out" is what the worker reads. Opened directly, it shows the bytes on the
    // wire before any connection code takes them apart.
    const int workerInput = openRaw (path + "_out");
    ASSERT_GE (workerInput, 0);

    ASSERT_TRUE (client.send (PluginScan::hello));
    // 18 bytes are 4 of magic, 4 of length and 10 of text. The length 10 is sent as 10, 0, 0, 0,
    // lowest byte first.
    const auto frame = readRaw (workerInput, 18);
    const unsigned char expected[] = {0x63, 0x53, 0x73, 0x54, 10,  0,   0,   0,   'S',
                                      'C',  'A',  'N',  '_',  'H', 'E', 'L', 'L', 'O'};
    // The size is asserted first, so that memcmp does not read beyond a shorter frame.
    ASSERT_EQ (frame.getSize(), sizeof (expected));
    EXPECT_EQ (std::memcmp (frame.getData(), expected, sizeof (expected)), 0);
    ::close (workerInput);
}

TEST_F (ScanConnectionTest, BothEndsExchangeMessagesAndEmptyBodiesAreDropped)
{
    RecordingConnection client;
    ASSERT_TRUE (client.createPipe (path, 1000));
    RecordingConnection worker (PluginScan::maxRequestBytes);
    ASSERT_TRUE (worker.connectToPipe (path, 1000));

    // Sending an empty body succeeds, but the other end does not deliver it: the first message the
    // client gets is the hello sent after it.
    ASSERT_TRUE (worker.send ({}));
    ASSERT_TRUE (worker.send (PluginScan::hello));
    const auto request = PluginScan::makeRequest ({"VST3", "/a.vst3"});
    ASSERT_TRUE (client.send (request));

    EXPECT_EQ (client.nextMessage (1000), PluginScan::hello);
    EXPECT_EQ (worker.nextMessage (1000), request);
}

// Each case must end the connection without delivering a message: a magic differing in its last
// byte, a length of 17 against a bound of 16, a body that stops after 2 of 8 bytes, and no bytes
// at all.
TEST_F (ScanConnectionTest, BadHeadersOversizedBodiesAndSilenceEndTheConnection)
{
    struct Case
    {
        const char* name;
        std::vector<unsigned char> frame;
    };
    const Case cases[] = {
        {"other magic", {0x63, 0x53, 0x73, 0x55, 1, 0, 0, 0, 'x'}},
        {"body over the bound", {0x63, 0x53, 0x73, 0x54, 17, 0, 0, 0}},
        {"short body", {0x63, 0x53, 0x73, 0x54, 8, 0, 0, 0, 'a', 'b'}},
        {"silence", {}},
    };
    for (const auto& test : cases)
    {
        SCOPED_TRACE (test.name);
        RecordingConnection client (16);
        // The 300 ms time-out is what ends the short body and the silence, and it lies well within
        // the two seconds the test waits for the loss.
        ASSERT_TRUE (client.createPrivatePipe (300));
        const auto pipePath = client.getPipePath();
        // Opening a FIFO for writing without blocking fails while nobody has it open for reading,
        // so success shows that the client is listening. The descriptor stays open until the
        // checks are done, so a closed writer is not what ends the connection.
        const int clientInput = ::open ((pipePath + "_in").toRawUTF8(), O_WRONLY | O_NONBLOCK);
        ASSERT_GE (clientInput, 0);
        if (!test.frame.empty())
        {
            ASSERT_EQ (::write (clientInput, test.frame.data(), test.frame.size()), (ssize_t)test.frame.size());
        }

        EXPECT_TRUE (client.waitForLoss (2000));
        EXPECT_FALSE (client.nextMessage (0).has_value());
        ::close (clientInput);
    }
}

// Goes through the conditions one at a time: missing FIFOs, a relative path, a FIFO open to
// others, a folder open to others. The final success, with the modes put back, shows that the
// modes alone caused the last two refusals.
TEST_F (ScanConnectionTest, WorkerEndRefusesPipesOthersCouldReach)
{
    RecordingConnection worker;
    const auto started = juce::Time::getMillisecondCounterHiRes();
    EXPECT_FALSE (worker.connectToPipe (path, 1000)) << "no FIFOs yet";
    // Missing FIFOs must be noticed at once, without using up the time-out of 1000 ms.
    EXPECT_LT (juce::Time::getMillisecondCounterHiRes() - started, 400.0);
    EXPECT_FALSE (worker.connectToPipe ("TessivaneScanRelative", 1000));

    RecordingConnection client;
    ASSERT_TRUE (client.createPipe (path, 1000));
    ::chmod ((path + "_in").toRawUTF8(), 0666);
    EXPECT_FALSE (worker.connectToPipe (path, 1000)) << "FIFO open to others";
    ::chmod ((path + "_in").toRawUTF8(), 0600);
    ::chmod (folder.getFullPathName().toRawUTF8(), 0755);
    EXPECT_FALSE (worker.connectToPipe (path, 1000)) << "folder open to others";
    ::chmod (folder.getFullPathName().toRawUTF8(), 0700);
    EXPECT_TRUE (worker.connectToPipe (path, 1000));
}

// An end whose handling of a message takes longer than any time-out of the old disconnection, as a
// large reply's parsing once did: its reader ran on inside messageReceived after the end was destroyed.
class SlowConnection : public PluginScan::Connection
{
public:
    SlowConnection (std::atomic<int>& handlingStarted, std::atomic<int>& handlingEnded)
        : Connection (PluginScan::maxReplyBytes)
        , started (handlingStarted)
        , ended (handlingEnded)
    {
    }
    // Disconnects here, while this class is still whole. Left to the base destructor, the reader
    // could still call messageReceived after the derived part was gone.
    ~SlowConnection() override { disconnect(); }

private:
    void connectionMade() override {}
    void connectionLost() override {}
    void messageReceived (const juce::MemoryBlock&) override
    {
        // Counting before and after the sleep lets the test tell a message in progress from one
        // that is finished.
        ++started;
        juce::Thread::sleep (4500);
        ++ended;
    }

    // References to the test's counters, which are read after this object is destroyed; atomic
    // because the reader thread changes them while the test thread looks on.
    std::atomic<int>& started;
    std::atomic<int>& ended;
};

// Destroys the client while it handles the first of two messages. The destructor has to wait for
// that message to finish and must keep the second from being started.
TEST_F (ScanConnectionTest, DisconnectingJoinsTheReaderAndHandlesNoFurtherMessage)
{
    std::atomic<int> started{0}, ended{0};
    auto client = std::make_unique<SlowConnection> (started, ended);
    // Ten seconds outlast the 4.5 seconds of handling, so it is the destruction and not a time-out
    // that ends the connection.
    ASSERT_TRUE (client->createPipe (path, 10000));
    RecordingConnection worker (PluginScan::maxRequestBytes);
    ASSERT_TRUE (worker.connectToPipe (path, 10000));
    ASSERT_TRUE (worker.send (bytes ("first", 5)));
    ASSERT_TRUE (worker.send (bytes ("second", 6)));
    // Waits up to five seconds for the handling to begin; destroying the client sooner would test
    // an idle reader.
    for (int waited = 0; waited < 5000 && started == 0; waited += 5)
        juce::Thread::sleep (5);
    ASSERT_EQ (started, 1);

    client.reset();
    EXPECT_EQ (ended, 1) << "the message being handled was finished before the end was destroyed";
    EXPECT_EQ (started, 1) << "the message behind it was not handled";
}
} // namespace
} // namespace scan_protocol_test
