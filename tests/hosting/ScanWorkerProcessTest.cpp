#include "hosting/ScanWorkerProcess.h"
#include "hosting/PluginScanProtocol.h"

#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>
#include <unistd.h>

namespace scan_worker_process_test
{
namespace
{
using PluginScan::ScanWorkerProcess;

// The descriptors a process holds open, by number.
juce::StringArray openDescriptors (pid_t pid)
{
    juce::StringArray names;
    for (const auto& entry :
         juce::RangedDirectoryIterator (juce::File ("/proc/" + juce::String (pid) + "/fd"), false, "*",
                                        juce::File::findFilesAndDirectories | juce::File::ignoreHiddenFiles))
        names.add (entry.getFile().getFileName());
    names.sort (false);
    return names;
}

TEST (ScanWorkerProcessTest, AWorkerGetsOnlyItsStandardStreams)
{
    int inheritable[2] = {-1, -1};
    ASSERT_EQ (::pipe (inheritable), 0); // without close-on-exec, as a careless library would open it
    ScanWorkerProcess worker;
    ASSERT_TRUE (worker.start ({"/bin/sleep", "20"}));
    // The program's loader briefly opens its libraries as it starts; a leaked pipe would stay open
    // for good, so the test waits out the start before it judges.
    const juce::StringArray standardStreams ("0", "1", "2");
    auto open = openDescriptors (worker.processId());
    for (int attempt = 0; attempt < 500 && open != standardStreams; ++attempt)
    {
        juce::Thread::sleep (10);
        open = openDescriptors (worker.processId());
    }
    EXPECT_EQ (open, standardStreams);
    ::close (inheritable[0]);
    ::close (inheritable[1]);
}

TEST (ScanWorkerProcessTest, AnEndedWorkerIsReapedOnceAndNeverSignalledAgain)
{
    ::setenv ("TESSIVANE_FAKE_WORKER", "exit", 1);
    ScanWorkerProcess exited;
    ASSERT_TRUE (exited.start ({TESSIVANE_FAKE_SCAN_WORKER, PluginScan::workerFlag + "/nowhere"}));
    ::unsetenv ("TESSIVANE_FAKE_WORKER");
    ASSERT_TRUE (exited.waitForProcessToFinish (10000));
    EXPECT_EQ (exited.exitStatus(), 3);
    EXPECT_FALSE (exited.kill()) << "a reaped process id may belong to another process by now";
    EXPECT_FALSE (exited.isRunning());
    EXPECT_EQ (exited.exitStatus(), 3);

    ScanWorkerProcess hanging;
    ASSERT_TRUE (hanging.start ({"/bin/sleep", "20"}));
    EXPECT_TRUE (hanging.isRunning());
    EXPECT_TRUE (hanging.kill());
    ASSERT_TRUE (hanging.waitForProcessToFinish (10000));
    EXPECT_EQ (hanging.exitStatus(), 128 + SIGKILL);
    EXPECT_FALSE (hanging.kill());
}
} // namespace
} // namespace scan_worker_process_test
