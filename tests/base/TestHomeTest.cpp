// The test programs' private homes and scratch folders: test programs that CTest starts at the same
// moment must never share one, and a process forked from a test must not remove its parent's home.

#include "support/TestEnvironment.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <set>
#include <thread>
#include <vector>

#include <sys/wait.h>
#include <unistd.h>

namespace test_home_test
{
namespace
{
using tessivane::test::makeTemporaryFolder;
using tessivane::test::testHome;

TEST (TestHome, HomeFoldersAndTemporaryFilesAreThisProcesssOwn)
{
    const auto home = testHome();
    EXPECT_TRUE (home.getFileName().startsWith ("tessivane-test-home-"));
    EXPECT_EQ (tessivane::test::permissionsOf (home), 0700);
    for (const auto* variable :
         {"HOME", "XDG_DATA_HOME", "XDG_CONFIG_HOME", "XDG_STATE_HOME", "XDG_CACHE_HOME", "XDG_RUNTIME_DIR", "TMPDIR"})
    {
        const juce::File folder (juce::SystemStats::getEnvironmentVariable (variable, {}));
        EXPECT_TRUE (folder == home || folder.isAChildOf (home)) << variable;
    }
    EXPECT_TRUE (juce::File::getSpecialLocation (juce::File::tempDirectory).isAChildOf (home));
}

TEST (TestHome, FoldersAskedForAtTheSameMomentAreNeverTheSame)
{
    constexpr int threadCount = 8, perThread = 25;
    std::vector<std::vector<juce::File>> made (threadCount);
    std::vector<std::thread> threads;
    for (int t = 0; t < threadCount; ++t)
        threads.emplace_back (
            [&made, t]
            {
                for (int i = 0; i < perThread; ++i)
                    made[(size_t)t].push_back (makeTemporaryFolder ("same-prefix"));
            });
    for (auto& thread : threads)
        thread.join();

    std::set<juce::String> paths;
    for (const auto& folders : made)
        for (const auto& folder : folders)
        {
            EXPECT_TRUE (folder.isDirectory());
            EXPECT_TRUE (folder.getFileName().startsWith ("same-prefix-"));
            EXPECT_EQ (tessivane::test::permissionsOf (folder), 0700);
            paths.insert (folder.getFullPathName());
        }
    EXPECT_EQ (paths.size(), (size_t)(threadCount * perThread));
}

TEST (TestHome, AForkedChildThatExitsLeavesItsParentsHome)
{
    const auto marker = makeTemporaryFolder ("fork").getChildFile ("kept");
    ASSERT_TRUE (marker.replaceWithText ("still here"));
    const pid_t child = ::fork();
    ASSERT_GE (child, 0);
    if (child == 0)
        std::exit (0); // runs the exit handlers, as a child that returns from main would
    int status = 0;
    ASSERT_EQ (::waitpid (child, &status, 0), child);
    ASSERT_TRUE (WIFEXITED (status));
    EXPECT_TRUE (testHome().isDirectory());
    EXPECT_EQ (marker.loadFileAsString(), "still here");
}
} // namespace
} // namespace test_home_test
