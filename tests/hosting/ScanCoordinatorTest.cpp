#include "FakeWorker.h"
#include "hosting/PluginScanCoordinator.h"
#include "hosting/PluginScanProtocol.h"

#include <csignal>
#include <sys/wait.h>

namespace scan_coordinator_test
{
namespace
{
using Response = PluginScanCoordinator::Response;

class ScanCoordinatorTest : public tessivane::test::FakeWorkerTest
{
protected:
    // Waits up to waitMs for a step that is not pending.
    static Response waitFor (PluginScanCoordinator& coordinator, int waitMs = 5000)
    {
        for (int waited = 0; waited < waitMs; waited += 50)
        {
            auto response = coordinator.waitForResponse();
            if (response.status != Response::pending)
                return response;
        }
        return {};
    }

    static bool reaped (pid_t pid) { return ::waitpid (pid, nullptr, WNOHANG) == -1 && errno == ECHILD; }
};

TEST_F (ScanCoordinatorTest, HelloWithinThreeSecondsMakesTheClientReady)
{
    {
        PluginScanCoordinator coordinator (realWorker);
        EXPECT_TRUE (coordinator.ready);
    }
    behave ("reply", "<LIST/>");
    PluginScanCoordinator coordinator (fakeWorker);
    EXPECT_TRUE (coordinator.ready);
    EXPECT_EQ (countRecords ("Probe worker launch failed"), 0);
}

TEST_F (ScanCoordinatorTest, LaunchFailuresLogOneLineAndStartNothingForAFolder)
{
    struct Case
    {
        const char* behaviour;
        bool folder;
    };
    const auto folder = juce::File (fakeWorker).getParentDirectory().getFullPathName();
    for (const auto& test :
         {Case{"silent", false}, Case{"late-hello", false}, Case{"exit", false}, Case{"reply", true}})
    {
        SCOPED_TRACE (test.behaviour);
        AppStorage::getLogFile().deleteFile();
        behave (test.behaviour);
        PluginScanCoordinator coordinator (test.folder ? folder : fakeWorker);
        EXPECT_FALSE (coordinator.ready);
        EXPECT_EQ (coordinator.workerProcessId() == 0, test.folder) << "a folder is never started";
        EXPECT_EQ (countRecords ("Probe worker launch failed"), 1);
    }
}

TEST_F (ScanCoordinatorTest, RepliesAreParsedUpToTheBoundAndHeartbeatsAreNeverReplies)
{
    struct Case
    {
        juce::String behaviour;
        bool hasXml;
        juce::String rootTag;
    };
    const Case cases[] = {
        {"size:16777216", true, "LIST"},
        {"size:16777217", false, {}},
        // More names or elements than any reply holds: refused before the parser spends time on them
        // (400,000 descending names once kept the reader busy for minutes).
        {"names:400000", false, {}},
        {"elements:70000", false, {}},
        {"pings-then-reply", true, "DISCOVERY"},
        {"two-replies", true, "SECOND"},
    };
    for (const auto& test : cases)
    {
        SCOPED_TRACE (test.behaviour);
        behave (test.behaviour, "<DISCOVERY/>");
        PluginScanCoordinator coordinator (fakeWorker);
        ASSERT_TRUE (coordinator.ready);
        ASSERT_TRUE (coordinator.sendRequest (PluginScan::makeRequest ({"VST3", "/x.vst3"})));
        if (test.behaviour == "two-replies")
            juce::Thread::sleep (300); // both replies arrive before the first wait step
        const auto response = waitFor (coordinator, 20000);
        ASSERT_EQ (response.status, Response::received);
        ASSERT_EQ (response.xml != nullptr, test.hasXml);
        if (test.hasXml)
        {
            EXPECT_EQ (response.xml->getTagName(), test.rootTag);
        }
        // Nothing further counts as a reply: not the first of two replies, not a heartbeat echo.
        for (int step = 0; step < 22; ++step) // over one heartbeat period
            EXPECT_EQ (coordinator.waitForResponse().status, Response::pending);
    }
}

TEST_F (ScanCoordinatorTest, AWorkerThatDiesIsGoneAtTheNextStep)
{
    for (const auto* behaviour : {"die", "hang"})
    {
        SCOPED_TRACE (behaviour);
        behave (behaviour);
        PluginScanCoordinator coordinator (fakeWorker);
        ASSERT_TRUE (coordinator.ready);
        ASSERT_TRUE (coordinator.sendRequest (PluginScan::makeRequest ({"VST3", "/x.vst3"})));
        if (juce::String (behaviour) == "hang")
            ::kill (coordinator.workerProcessId(), SIGKILL);
        EXPECT_EQ (waitFor (coordinator).status, Response::workerGone);
        EXPECT_EQ (coordinator.waitForResponse().status, Response::workerGone);
    }
}

TEST_F (ScanCoordinatorTest, DestructionKillsAHangingWorkerAndReapsEveryWorkerOnce)
{
    for (const auto* behaviour : {"hang", "die"})
    {
        SCOPED_TRACE (behaviour);
        behave (behaviour);
        pid_t pid = 0;
        {
            PluginScanCoordinator coordinator (fakeWorker);
            ASSERT_TRUE (coordinator.ready);
            pid = coordinator.workerProcessId();
            coordinator.sendRequest (PluginScan::makeRequest ({"VST3", "/x.vst3"}));
            juce::Thread::sleep (200);
        }
        EXPECT_TRUE (reaped (pid)) << "the worker is gone and no zombie is left";
        EXPECT_NE (::kill (pid, 0), 0);
    }
}

int threadsOfThisProcess()
{
    return (int)juce::File ("/proc/self/task").getNumberOfChildFiles (juce::File::findDirectories);
}

// A joined thread has finished running, but the kernel lists it until it has torn it down, which a
// loaded machine can put off for a moment.
int threadsOfThisProcessOnceSettled (int expected)
{
    auto count = threadsOfThisProcess();
    for (int wait = 0; wait < 50 && count != expected; ++wait)
    {
        juce::Thread::sleep (10);
        count = threadsOfThisProcess();
    }
    return count;
}

// A worker that floods the client with replies as costly as it parses keeps the reader busy whenever
// the client drops it; the reader must be joined before the client goes (it once ran on inside the
// freed client and crashed the host).
TEST_F (ScanCoordinatorTest, AFloodingWorkerIsDroppedWithItsReaderJoined)
{
    behave ("flood");
    const auto before = threadsOfThisProcess();
    for (int round = 0; round < 4; ++round)
    {
        SCOPED_TRACE (round);
        pid_t pid = 0;
        {
            PluginScanCoordinator coordinator (fakeWorker);
            ASSERT_TRUE (coordinator.ready);
            pid = coordinator.workerProcessId();
            ASSERT_TRUE (coordinator.sendRequest (PluginScan::makeRequest ({"VST3", "/x.vst3"})));
            const auto response = waitFor (coordinator, 20000);
            ASSERT_EQ (response.status, Response::received);
            EXPECT_NE (response.xml, nullptr) << "a reply within the client's bounds is read";
            juce::Thread::sleep (round * 40); // drop it at different points of the next reply
        }
        EXPECT_EQ (threadsOfThisProcessOnceSettled (before), before) << "no reader or heartbeat thread is left behind";
        EXPECT_TRUE (reaped (pid));
    }
}
} // namespace
} // namespace scan_coordinator_test
