// The lock files shared by the processes of one user: in a folder no other user can write to, and
// exclusive between every holder, threads of one process included.

#include "settings/InterProcessFileLock.h"
#include "support/TestEnvironment.h"

#include <gtest/gtest.h>

#include <optional>
#include <thread>

#include <sys/stat.h>
#include <unistd.h>

namespace tessivane::inter_process_file_lock_test
{
namespace
{
// Points $XDG_RUNTIME_DIR at a fresh folder with the given mode (or leaves it unset) for the life of the
// object.
struct ScopedRuntimeFolder
{
    explicit ScopedRuntimeFolder (std::optional<int> mode)
    {
        if (!mode)
        {
            ::unsetenv ("XDG_RUNTIME_DIR");
            return;
        }
        ::mkdir (folder.getFullPathName().toRawUTF8(), 0700);
        ::chmod (folder.getFullPathName().toRawUTF8(), (mode_t)*mode);
        ::setenv ("XDG_RUNTIME_DIR", folder.getFullPathName().toRawUTF8(), 1);
    }
    ~ScopedRuntimeFolder() { ::setenv ("XDG_RUNTIME_DIR", saved.toRawUTF8(), 1); }

    const juce::String saved = juce::SystemStats::getEnvironmentVariable ("XDG_RUNTIME_DIR", {});
    const juce::File folder = test::makeTemporaryFolder ("runtime").getChildFile ("run");
};

int modeOf (const juce::File& file)
{
    struct stat info
    {
    };
    return ::lstat (file.getFullPathName().toRawUTF8(), &info) == 0 ? (int)(info.st_mode & 07777) : -1;
}

TEST (InterProcessFileLock, LivesInThePrivateRuntimeFolderElseInTheStateFolder)
{
    const test::ScopedUserFolders user ("locks");
    {
        const ScopedRuntimeFolder runtime (0700);
        const auto folder = privateLockFolder();
        EXPECT_EQ (folder, runtime.folder.getChildFile ("Orvanta"));
        EXPECT_EQ (modeOf (folder), 0700);
    }
    {
        // A runtime folder others may enter is not the runtime folder the rules describe.
        const ScopedRuntimeFolder open (0755);
        EXPECT_EQ (privateLockFolder(), user.root.getChildFile ("state/Orvanta"));
        EXPECT_EQ (modeOf (privateLockFolder()), 0700);
    }
    const ScopedRuntimeFolder none (std::nullopt);
    EXPECT_EQ (privateLockFolder(), user.root.getChildFile ("state/Orvanta"));
}

TEST (InterProcessFileLock, HoldersExcludeEachOtherAlsoWithinOneProcess)
{
    const test::ScopedUserFolders user ("locks");
    InterProcessFileLock first ("Exclusive.lock"), second ("Exclusive.lock");
    ASSERT_TRUE (first.enter (0));
    EXPECT_EQ (modeOf (first.getLockFile()), 0600);

    const auto started = juce::Time::getMillisecondCounterHiRes();
    EXPECT_FALSE (second.enter (60));
    EXPECT_GE (juce::Time::getMillisecondCounterHiRes() - started, 55.0);

    bool hadIt = false;
    std::thread waiting ([&] { hadIt = second.enter (5000); });
    juce::Thread::sleep (20);
    first.exit();
    waiting.join();
    EXPECT_TRUE (hadIt);
    second.exit();
}

TEST (InterProcessFileLock, ALinkOrAFolderAtTheLockPathIsNeverUsed)
{
    const test::ScopedUserFolders user ("locks");
    InterProcessFileLock lock ("Planted.lock");
    const auto target = user.root.getChildFile ("elsewhere");
    ASSERT_TRUE (target.replaceWithText ("keep"));

    ASSERT_TRUE (target.createSymbolicLink (lock.getLockFile(), true));
    EXPECT_FALSE (lock.enter (10));
    EXPECT_EQ (target.loadFileAsString(), "keep");

    lock.getLockFile().deleteFile();
    ASSERT_TRUE (lock.getLockFile().createDirectory());
    EXPECT_FALSE (lock.enter (10));
}
} // namespace
} // namespace tessivane::inter_process_file_lock_test
