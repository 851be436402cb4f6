/*
 * Chooses a private folder for lock files and holds an exclusive flock on a file in it, polling
 * without blocking until a deadline. The descriptor is stored in the object only once the lock is
 * had, so a handle of 0 or more means held, and releasing closes it. The lock file itself stays on
 * disk.
 */
#include "settings/InterProcessFileLock.h"

#include "settings/UserFolders.h"

#include <cerrno>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace tessivane
{
namespace
{
constexpr int retryMs = 2;

// A folder of this user (a real folder, not a link) that no other user may write to; with
// `enterableByNobodyElse` not even read or searched by them.
bool isOwnFolder (const juce::File& folder, bool enterableByNobodyElse)
{
    struct stat info
    {
    };
    // lstat reports a link as a link, so a link to a folder fails the directory test.
    if (::lstat (folder.getFullPathName().toRawUTF8(), &info) != 0 || !S_ISDIR (info.st_mode))
        return false;
    if (info.st_uid != ::geteuid())
        return false;
    // Mode 0755 passes the 022 mask (no write bit for others) but fails 077, which leaves 055.
    return (info.st_mode & (enterableByNobodyElse ? 077 : 022)) == 0;
}

juce::File runtimeLockFolder()
{
    const auto runtime = juce::SystemStats::getEnvironmentVariable ("XDG_RUNTIME_DIR", {});
    if (!runtime.startsWithChar ('/') || !isOwnFolder (juce::File (runtime), true))
        return {};
    return juce::File (runtime).getChildFile ("Orvanta");
}

bool isUsableLockFolder (const juce::File& folder)
{
    return isTrustedFolder (folder) && isOwnFolder (folder, false);
}
} // namespace

juce::File privateLockFolder()
{
    // Holders exclude each other only when they arrive at the same folder, so the order of
    // preference is fixed.
    for (const auto& folder : {runtimeLockFolder(), productStateFolder()})
    {
        if (folder.getFullPathName().isEmpty())
            continue;
        createPrivateFolder (folder);
        if (isUsableLockFolder (folder))
            return folder;
    }
    return {};
}

InterProcessFileLock::InterProcessFileLock (juce::String fileName)
    : name (std::move (fileName))
{
}

InterProcessFileLock::~InterProcessFileLock()
{
    exit();
}

juce::File InterProcessFileLock::getLockFile() const
{
    const auto folder = privateLockFolder();
    return folder.getFullPathName().isEmpty() ? juce::File() : folder.getChildFile (name);
}

bool InterProcessFileLock::enter (int timeoutMs)
{
    // Entering again while holding is not counted: one exit() releases the lock.
    if (handle >= 0)
        return true;
    const auto file = getLockFile();
    if (file.getFullPathName().isEmpty())
        return false;

    // No link is followed and nothing but our own regular file is used.
    const int opened = ::open (file.getFullPathName().toRawUTF8(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (opened < 0)
        return false;
    struct stat info
    {
    };
    // The descriptor is examined, not the path, so the answer is about the very file that will be
    // locked.
    if (::fstat (opened, &info) != 0 || !S_ISREG (info.st_mode) || info.st_uid != ::geteuid())
    {
        ::close (opened);
        return false;
    }

    // A zero or negative timeout still gives one attempt, since the deadline is tested after
    // trying.
    const auto deadline = juce::Time::getMillisecondCounter() + (juce::uint32)juce::jmax (0, timeoutMs);
    for (;;)
    {
        // flock belongs to the open file description, and each object opens its own, which is why
        // two objects in one process also exclude each other.
        if (::flock (opened, LOCK_EX | LOCK_NB) == 0)
        {
            handle = opened;
            return true;
        }
        if (errno != EWOULDBLOCK && errno != EINTR)
            break;
        if (juce::Time::getMillisecondCounter() >= deadline)
            break;
        juce::Thread::sleep (retryMs);
    }
    ::close (opened);
    return false;
}

void InterProcessFileLock::exit()
{
    if (handle < 0)
        return;
    ::flock (handle, LOCK_UN);
    ::close (handle);
    handle = -1;
}
} // namespace tessivane
