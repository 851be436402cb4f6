/*
 * Starts the real worker executable and checks its behaviour from the outside: command line, pipe
 * messages, log records, exit status and files. Most tests talk through a ScanSession, whose hello
 * must be taken before the first request; others start the process directly to control its
 * arguments, environment or raw pipe bytes. The worker and the test use the same log file, which
 * the fixture deletes before a test so that old records cannot satisfy or spoil a check. Tests
 * that need a fresh log within one body delete it again themselves.
 */
#include "ScanSession.h"
#include "support/TestEnvironment.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

namespace scan_worker_process_test
{
namespace
{
using namespace tessivane::test;

class ScanWorkerProcessTest : public ::testing::Test
{
protected:
    void SetUp() override { AppStorage::getLogFile().deleteFile(); }
};

TEST_F (ScanWorkerProcessTest, StartWithoutTheSwitchOrAPipeFailsWithoutARecord)
{
    const auto folder = PluginScan::makePrivatePipeFolder();
    const auto missingPipe = PluginScan::makePipePath (folder).toStdString();
    const auto flag = PluginScan::workerFlag.toStdString();
    // In order: no argument, the switch without a path, a different switch, the switch in upper
    // case, a relative pipe name, and a well-formed path at which no pipe exists.
    const std::vector<std::vector<std::string>> cases = {
        {},
        {flag},
        {"--other-switch:" + missingPipe},
        {juce::String (flag).toUpperCase().toStdString() + missingPipe},
        {flag + "TessivaneScanRelativeName"},
        {flag + missingPipe},
    };
    for (const auto& arguments : cases)
    {
        SCOPED_TRACE (arguments.empty() ? std::string ("no arguments") : arguments.front());
        const auto started = juce::Time::getMillisecondCounterHiRes();
        WorkerProcess worker (arguments);
        ASSERT_TRUE (worker.started());
        EXPECT_EQ (worker.waitForExit (10000), 1);
        // The short limit shows that the worker gives up at once and does not wait for a pipe to
        // appear.
        EXPECT_LT (juce::Time::getMillisecondCounterHiRes() - started, 2000.0);
    }
    // SetUp() deleted the log, so its absence means that none of the starts wrote a record.
    EXPECT_FALSE (AppStorage::getLogFile().exists());
    folder.deleteRecursively();
}

TEST_F (ScanWorkerProcessTest, HelloIsOneFramedMessageAfterTheStartRecord)
{
    // The FIFOs made by hand, so the bytes on the pipe are seen as they are.
    const auto folder = PluginScan::makePrivatePipeFolder();
    const auto path = PluginScan::makePipePath (folder);
    ASSERT_EQ (::mkfifo ((path + "_in").toRawUTF8(), 0600), 0);
    ASSERT_EQ (::mkfifo ((path + "_out").toRawUTF8(), 0600), 0);
    // On Linux, opening a FIFO for reading and writing does not wait for the other side. It also
    // means the FIFO always has a writer, so an early read reports "nothing yet" and not the end
    // of the data.
    const int fromWorker = ::open ((path + "_in").toRawUTF8(), O_RDWR | O_NONBLOCK);
    ASSERT_GE (fromWorker, 0);

    // The words after the switch must not keep the worker from starting.
    WorkerProcess worker ({(PluginScan::workerFlag + path).toStdString(), "ignored", "words"});
    unsigned char frame[32] = {};
    size_t got = 0;
    // Up to 500 waits of 20 ms, about 10 s in all. A frame may arrive in pieces, so the bytes are
    // added up until 18 are there: 8 ahead of the text and the 10 letters of the text. The buffer
    // is larger than that, so surplus bytes in the same read make the size check fail.
    for (int pass = 0; pass < 500 && got < 18; ++pass)
    {
        pollfd wait{fromWorker, POLLIN, 0};
        ::poll (&wait, 1, 20);
        const auto count = ::read (fromWorker, frame + got, sizeof (frame) - got);
        if (count > 0)
            got += (size_t)count;
    }
    const unsigned char expected[] = {0x63, 0x53, 0x73, 0x54, 10,  0,   0,   0,   'S',
                                      'C',  'A',  'N',  '_',  'H', 'E', 'L', 'L', 'O'};
    ASSERT_EQ (got, sizeof (expected));
    EXPECT_EQ (std::memcmp (frame, expected, sizeof (expected)), 0);

    // The log is read only after the hello has arrived, so the start record must have been written
    // before it.
    const auto records = logRecords();
    ASSERT_FALSE (records.isEmpty());
    EXPECT_TRUE (records[0].startsWith ("Scan worker started: version=0.1.1, OS=Linux")) << records[0];
    EXPECT_TRUE (records[0].contains (", process architecture=")) << records[0];

    ::close (fromWorker);
    folder.deleteRecursively();
}

TEST_F (ScanWorkerProcessTest, HeartbeatsAreEchoedAndSilenceEndsTheWorker)
{
    ScanSession session;
    ASSERT_TRUE (session.saidHello());
    double lastMessage = 0;
    for (int beat = 0; beat < 3; ++beat)
    {
        // Three rounds of one second keep the worker running for about 3 s, which is longer than
        // the shortest silence accepted below.
        juce::Thread::sleep (1000);
        ASSERT_TRUE (session.client.send (PluginScan::heartbeat));
        lastMessage = juce::Time::getMillisecondCounterHiRes();
        EXPECT_EQ (session.client.nextMessage (2000, false), PluginScan::heartbeat);
    }
    // From here on nothing is sent. The worker has to end by itself, and with status 0, because
    // silence is an ordinary end and not a failure.
    EXPECT_EQ (session.worker->waitForExit (10000), 0);
    // Measured from the last heartbeat sent: if that was at 3 s, the end must be seen after 5.5 s
    // and before 9 s. waitForExit() looks every 5 ms, which hardly adds to the figure.
    const auto silence = juce::Time::getMillisecondCounterHiRes() - lastMessage;
    EXPECT_GT (silence, 2500.0);
    EXPECT_LT (silence, 6000.0);
}

TEST_F (ScanWorkerProcessTest, FatalSignalsExitWith128PlusTheSignalAndSayWhich)
{
    struct Case
    {
        int signal;
        int status;
        const char* line;
    };
    // The status is 128 plus the signal, so SIGBUS, number 7 here, gives 135. The number in the
    // text has two digits, hence "07".
    for (const auto& test :
         {Case{SIGSEGV, 139, "Scan worker fatal signal: 11\n"}, Case{SIGBUS, 135, "Scan worker fatal signal: 07\n"},
          Case{SIGABRT, 134, "Scan worker fatal signal: 06\n"}})
    {
        SCOPED_TRACE (test.signal);
        ScanSession session;
        ASSERT_TRUE (session.saidHello());
        ::kill (session.worker->processId(), test.signal);
        EXPECT_EQ (session.worker->waitForExit (10000), test.status);
        EXPECT_NE (session.worker->errorOutput().find (test.line), std::string::npos);
        // The log gets the line as a record of its own, before the process ends.
        const auto record = juce::String (test.line).trimEnd();
        EXPECT_TRUE (logRecords().contains (record)) << logText();
        AppStorage::getLogFile().deleteFile();
    }
}

TEST_F (ScanWorkerProcessTest, HelpPrintsTheUsageAndOtherStartsSayWhatTheWorkerIs)
{
    for (const auto* help : {"--help", "-h"})
    {
        // WorkerProcess sends standard output to /dev/null, so the usage text has to be read
        // through a ChildProcess.
        juce::ChildProcess worker;
        ASSERT_TRUE (
            worker.start (juce::StringArray ({TESSIVANE_HOST_EXECUTABLE, help}), juce::ChildProcess::wantStdOut));
        // Reading comes before waiting: it goes on until the output ends, so the process cannot
        // get stuck on a full pipe.
        const auto output = worker.readAllProcessOutput();
        EXPECT_TRUE (worker.waitForProcessToFinish (10000));
        EXPECT_EQ (worker.getExitCode(), 0u) << help;
        EXPECT_TRUE (output.contains ("Usage: TessivaneHost " + PluginScan::workerFlag + "<pipe>")) << output;
    }
    juce::ChildProcess bare;
    ASSERT_TRUE (bare.start (juce::StringArray ({TESSIVANE_HOST_EXECUTABLE}), juce::ChildProcess::wantStdErr));
    const auto output = bare.readAllProcessOutput();
    EXPECT_TRUE (bare.waitForProcessToFinish (10000));
    EXPECT_EQ (bare.getExitCode(), 1u);
    EXPECT_TRUE (output.contains ("not meant to be run by hand")) << output;
}

TEST_F (ScanWorkerProcessTest, EveryRequestGetsOneReplyInOrder)
{
    ScanSession session;
    ASSERT_TRUE (session.saidHello());

    // These five bytes must not be echoed as a heartbeat. They count as a probe request and get an
    // empty LIST.
    const juce::MemoryBlock notAHeartbeat ("PINGx", 5);
    ASSERT_TRUE (session.client.send (notAHeartbeat));
    ASSERT_TRUE (session.client.send (PluginScan::makeRequest ({PluginScan::discoveryRequest, "VST2", ""})));
    // This discovery has neither a format nor folders, and must get the same error as one with an
    // unknown format.
    ASSERT_TRUE (session.client.send (PluginScan::makeRequest ({PluginScan::discoveryRequest})));

    // All three requests were sent before the first reply is read, so the worker has to queue
    // them. The roots show the order: LIST for the probe, then DISCOVERY twice.
    const auto first = session.client.nextMessage (10000);
    const auto second = session.client.nextMessage (10000);
    const auto third = session.client.nextMessage (10000);
    ASSERT_TRUE (first && second && third);

    const auto list = juce::parseXML (first->toString());
    ASSERT_NE (list, nullptr);
    EXPECT_EQ (list->getTagName(), "LIST");
    EXPECT_EQ (list->getNumChildElements(), 0);
    EXPECT_TRUE (first->toString().startsWith ("<?xml version=\"1.0\" encoding=\"UTF-8\"?>"));

    for (const auto& reply : {*second, *third})
    {
        const auto discovery = juce::parseXML (reply.toString());
        ASSERT_NE (discovery, nullptr);
        EXPECT_EQ (discovery->getTagName(), "DISCOVERY");
        EXPECT_EQ (discovery->getStringAttribute ("error"), "The requested plug-in format is unavailable.");
        EXPECT_EQ (discovery->getNumChildElements(), 0);
    }

    const auto records = logRecords();
    EXPECT_TRUE (records.contains (
        "Folder discovery completed: format=VST2, candidates=0, error=The requested plug-in format is unavailable."));
    // An unavailable format is turned down before the search begins, so there is a completion
    // record without a start record.
    EXPECT_FALSE (logText().contains ("Folder discovery started"));
}

TEST_F (ScanWorkerProcessTest, ProbesLoadNothingOutsideTheScanFoldersAndPathsCannotForgeRecords)
{
    const auto elsewhere = makeTemporaryFolder ("elsewhere").getChildFile ("Outside.vst3");
    elsewhere.getChildFile ("Contents/x86_64-linux").createDirectory();
    const auto allowed = makeTemporaryFolder ("allowed");

    ScanSession session;
    ASSERT_TRUE (session.saidHello());
    // The line feed would put the rest of this path on a line of its own that looks like a genuine
    // record, if it reached the log unescaped.
    const auto forged = "/nowhere/x\n[2026-01-01T00:00:00.000Z] Scan worker started: version=9";
    // The first path lies plainly outside the allowed folder. The second begins with the allowed
    // folder's text but leaves it through "..", so comparing the beginnings of the paths would not
    // be enough. The third request names no folders at all.
    for (const auto& request : {juce::StringArray{"VST3", elsewhere.getFullPathName(), allowed.getFullPathName()},
                                juce::StringArray{"VST3", allowed.getFullPathName() + "/../elsewhere/Outside.vst3",
                                                  allowed.getFullPathName()},
                                juce::StringArray{"VST3", forged}})
    {
        const auto reply = session.ask (request);
        ASSERT_NE (reply, nullptr);
        EXPECT_EQ (reply->getNumChildElements(), 0);
    }
    const auto log = logText();
    // One refusal is expected for each of the three requests.
    int refusals = 0;
    for (const auto& record : logRecords())
        refusals += record.startsWith ("Probe refused: not inside the scan folders; file=") ? 1 : 0;
    EXPECT_EQ (refusals, 3);
    EXPECT_FALSE (log.contains ("VST3 loader"));
    // The doubled backslash stands for one in the log: the line feed appears there as a backslash
    // and an "n", and the record stays on one line.
    EXPECT_TRUE (log.contains ("file=/nowhere/x\\n[2026-01-01T00:00:00.000Z] Scan worker started: version=9"));
    for (const auto& record : logRecords())
        EXPECT_FALSE (record.contains ("version=9") && record.startsWith ("Scan worker started"));
}

// A bundle the loader refuses fails its probe at once, with the loader's reason in the log, escaped
// byte for byte where it is not UTF-8 (a symbol named with a stray byte once made every probe of its
// bundle time out).
TEST_F (ScanWorkerProcessTest, BundleThatCannotBeLoadedFailsAtOnceWithTheLoadersReason)
{
    const auto folder = makeTemporaryFolder ("broken");
    const auto broken = folder.getChildFile ("Broken.vst3");
    broken.getChildFile ("Contents/x86_64-linux/Broken.so").create();
    broken.getChildFile ("Contents/x86_64-linux/Broken.so").replaceWithText ("not a shared object");
    const auto strayFolder = juce::File (TESSIVANE_TEST_PLUGIN_FOLDER).getChildFile ("Unloadable");
    const auto stray = strayFolder.getChildFile ("StrayByte.vst3");

    struct Case
    {
        juce::File bundle;
        juce::File folder;
        juce::String reason; // what the loader's reason holds
    };
    // The second reason is the visible text \xc3, a backslash and three characters, and not the
    // byte itself.
    for (const auto& test : {Case{broken, folder, "Broken.so"}, Case{stray, strayFolder, "tessivane_missing_\\xc3"}})
    {
        SCOPED_TRACE (test.bundle.getFullPathName());
        AppStorage::getLogFile().deleteFile();
        ScanSession session;
        ASSERT_TRUE (session.saidHello());
        const auto started = juce::Time::getMillisecondCounterHiRes();
        // The bundle's own folder is given as the scan folder. Otherwise the probe would be
        // refused before the loader saw the bundle.
        const auto reply = session.ask ({"VST3", test.bundle.getFullPathName(), test.folder.getFullPathName()});
        ASSERT_NE (reply, nullptr);
        EXPECT_EQ (reply->getNumChildElements(), 0);
        EXPECT_LT (juce::Time::getMillisecondCounterHiRes() - started, 5000.0) << "no time-out";

        bool loaderRecord = false;
        // One single record must have the beginning, the reason and the file together; parts
        // spread over several records do not count.
        for (const auto& record : logRecords())
            loaderRecord =
                loaderRecord || (record.startsWith ("VST3 loader failed: ") && record.contains (test.reason) &&
                                 record.endsWith ("; file=" + test.bundle.getFullPathName()));
        EXPECT_TRUE (loaderRecord) << logText();
        EXPECT_TRUE (logRecords().contains ("Scan worker: findAllTypesForFile complete; format=VST3, file=" +
                                            test.bundle.getFullPathName() + ", types=0"));
    }
}

// Keeps the NUL bytes written in the literal, which separate a request's strings, and drops only
// the one that C++ adds at the end. "VST3\0/p/lead\xc3" is an array of 14 characters and gives 13
// bytes.
template <size_t size>
juce::MemoryBlock bytesOf (const char (&text)[size])
{
    return {text, size - 1};
}

// Request text is checked before anything reads it: bytes that are not UTF-8 get a refusal, never a
// crash or a hang, and the worker serves the next request.
TEST_F (ScanWorkerProcessTest, RequestsThatAreNotUtf8AreRefusedWithAReply)
{
    ScanSession session;
    ASSERT_TRUE (session.saidHello());
    // A fixed seed gives the same noise on each run, so a failure can be repeated.
    juce::Random random (49);
    juce::MemoryBlock noise (1 << 20, false);
    random.fillBitsRandomly (noise.getData(), noise.getSize());
    noise[0] = (char)0xff; // certainly not UTF-8

    struct Case
    {
        juce::MemoryBlock body;
        const char* root;
    };
    // The bodies hold a byte that UTF-8 never uses, a lead byte without its continuation, an
    // overlong form and 1 MiB of noise. Even a refusal has the root that its request calls for:
    // DISCOVERY after the discovery marker, otherwise LIST.
    const Case cases[] = {
        {bytesOf ("VST3\0/p/bad\xff.vst3\0"), "LIST"},
        {bytesOf ("VST3\0/p/lead\xc3"), "LIST"},
        {bytesOf ("__SourceDiscoverV1\0VST3\0/p/\xc0\xaf"), "DISCOVERY"},
        {noise, "LIST"},
    };
    for (const auto& test : cases)
    {
        SCOPED_TRACE (test.root);
        ASSERT_TRUE (session.client.send (test.body));
        const auto reply = session.client.nextMessage (10000);
        ASSERT_TRUE (reply.has_value());
        const auto xml = juce::parseXML (reply->toString());
        ASSERT_NE (xml, nullptr);
        EXPECT_EQ (xml->getTagName(), test.root);
        EXPECT_EQ (xml->getStringAttribute ("error"), "The request is not valid UTF-8 text.");
    }
    EXPECT_EQ (session.ask ({"VST2", "/p/x.vst"})->getTagName(), "LIST") << "the worker still serves";
    EXPECT_EQ (session.worker->waitForExit (0), -1) << "and runs on";
}

TEST_F (ScanWorkerProcessTest, ScratchFilesStayInThePrivateFolderThatTheClientDeletes)
{
    // Declared outside the block so that the path can still be checked once the session is gone.
    juce::File folder;
    {
        ScanSession session;
        ASSERT_TRUE (session.saidHello());
        folder = session.folder();
        // The scratch folder carries the worker's process id, so worker 4321 uses "worker-4321"
        // inside the pipe folder.
        const auto scratch = folder.getChildFile ("worker-" + juce::String (session.worker->processId()));
        EXPECT_TRUE (scratch.isDirectory());
        EXPECT_GT (scratch.getNumberOfChildFiles (juce::File::findFilesAndDirectories), 0) << "the LV2 format's files";
    }
    // The session's destructor kills a worker that is still running, which then has no chance to
    // tidy up. The folder can only go through the client's end.
    EXPECT_FALSE (folder.exists());
}

TEST_F (ScanWorkerProcessTest, FirstRecordMovesALogLeftInThePluginHostFolder)
{
    // The worker gets configuration and state folders of its own, so the move leaves the log of
    // the other tests alone.
    const auto home = makeTemporaryFolder ("legacy-home");
    const auto legacy = home.getChildFile ("config/Orvanta/Tessivane/PluginHost/plugin_host.log");
    legacy.getParentDirectory().createDirectory();
    legacy.replaceWithText ("[2020-01-01T00:00:00.000Z] old record\n", false, false, "\n");

    const auto pipeFolder = PluginScan::makePrivatePipeFolder();
    const auto path = PluginScan::makePipePath (pipeFolder);
    // ScanSession passes no extra environment, so the connection and the worker are set up by
    // hand, with the pipe made before the worker that opens it.
    RecordingConnection client;
    ASSERT_TRUE (client.createPipe (path, PluginScan::pipeTimeoutMs));
    WorkerProcess worker ({(PluginScan::workerFlag + path).toStdString()},
                          {"XDG_CONFIG_HOME=" + home.getChildFile ("config").getFullPathName().toStdString(),
                           "XDG_STATE_HOME=" + home.getChildFile ("state").getFullPathName().toStdString()});
    // The start record is written before the hello, so once the hello is here the log can be
    // checked.
    ASSERT_EQ (client.nextMessage (5000), PluginScan::hello);

    const auto moved = home.getChildFile ("state/Orvanta/Tessivane/plugin_host.log");
    EXPECT_FALSE (legacy.exists());
    // The "[" straight after the old line feed shows that the new record was appended to the moved
    // text, with nothing lost or put between.
    EXPECT_TRUE (moved.loadFileAsString().startsWith ("[2020-01-01T00:00:00.000Z] old record\n["));
    EXPECT_TRUE (moved.loadFileAsString().contains ("] Scan worker started: version=0.1.1"));
    client.disconnect();
    pipeFolder.deleteRecursively();
}
} // namespace
} // namespace scan_worker_process_test
