#include "support/TestEnvironment.h"

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>

#include <sys/stat.h>
#include <unistd.h>

namespace tessivane::test
{
namespace
{
// The home's path as plain characters, and the process that made it: the exit handler runs after the
// function's static juce::File is gone, and a child forked from the test process must not remove the
// folder its parent still works in.
char homePath[PATH_MAX] = {};
pid_t homeOwner = 0;

void removeTestHomeAtExit()
{
    if (homeOwner != ::getpid() || homePath[0] == '\0')
        return;
    std::error_code ignored;
    std::filesystem::remove_all (homePath, ignored);
}

// A new folder "<prefix>-XXXXXX" inside `parent`, made atomically with a name no other process can
// have taken (mkdtemp, mode 0700). A test cannot go on without it, so a failure ends the program.
juce::File makeUniqueFolder (const juce::File& parent, juce::StringRef prefix)
{
    // (Another thread may make the parent between the look and the make.)
    if (!parent.isDirectory() && !parent.createDirectory() && !parent.isDirectory())
    {
        std::fprintf (stderr, "Could not make the folder %s\n", parent.getFullPathName().toRawUTF8());
        std::abort();
    }
    auto pattern = parent.getChildFile (juce::String (prefix) + "-XXXXXX").getFullPathName().toStdString();
    if (::mkdtemp (pattern.data()) == nullptr)
    {
        std::fprintf (stderr, "Could not make a folder like %s: %s\n", pattern.c_str(), std::strerror (errno));
        std::abort();
    }
    return juce::File (juce::String::fromUTF8 (pattern.c_str()));
}
} // namespace

juce::File testHome()
{
    static const juce::File home = []
    {
        const auto folder =
            makeUniqueFolder (juce::File::getSpecialLocation (juce::File::tempDirectory), "tessivane-test-home");
        std::snprintf (homePath, sizeof (homePath), "%s", folder.getFullPathName().toRawUTF8());
        homeOwner = ::getpid();
        std::atexit (removeTestHomeAtExit);

        auto set = [&] (const char* variable, const juce::String& sub)
        {
            auto path = folder.getChildFile (sub);
            path.createDirectory();
            ::setenv (variable, path.getFullPathName().toRawUTF8(), 1);
        };
        ::setenv ("HOME", folder.getFullPathName().toRawUTF8(), 1);
        set ("XDG_DATA_HOME", ".local/share");
        set ("XDG_CONFIG_HOME", ".config");
        set ("XDG_STATE_HOME", ".local/state");
        set ("XDG_CACHE_HOME", ".cache");
        set ("XDG_RUNTIME_DIR", "runtime");
        // The framework's temporary files, and those of every program a test starts, stay in the home too.
        set ("TMPDIR", "tmp");
        return folder;
    }();
    return home;
}

juce::File makeTemporaryFolder (juce::StringRef prefix)
{
    return makeUniqueFolder (testHome().getChildFile ("tmp"), prefix);
}

namespace
{
constexpr const char* userFolderVariables[][2] = {
    {"XDG_DATA_HOME", "data"}, {"XDG_CACHE_HOME", "cache"}, {"XDG_STATE_HOME", "state"}};
}

ScopedUserFolders::ScopedUserFolders (juce::StringRef prefix)
    : root (makeTemporaryFolder (prefix))
{
    for (const auto& [variable, sub] : userFolderVariables)
    {
        saved.set (variable, juce::SystemStats::getEnvironmentVariable (variable, {}));
        ::setenv (variable, root.getChildFile (sub).getFullPathName().toRawUTF8(), 1);
    }
}

ScopedUserFolders::~ScopedUserFolders()
{
    for (const auto& [variable, sub] : userFolderVariables)
        ::setenv (variable, saved[variable].toRawUTF8(), 1);
}

ScopedConfigFolder::ScopedConfigFolder (juce::StringRef prefix)
    : root (makeTemporaryFolder (prefix))
    , saved (juce::SystemStats::getEnvironmentVariable ("XDG_CONFIG_HOME", {}))
{
    ::setenv ("XDG_CONFIG_HOME", root.getFullPathName().toRawUTF8(), 1);
}

ScopedConfigFolder::~ScopedConfigFolder()
{
    ::setenv ("XDG_CONFIG_HOME", saved.toRawUTF8(), 1);
}

juce::File fixturesFolder()
{
    if (auto* path = std::getenv ("TESSIVANE_FIXTURES"))
        return juce::File (juce::String::fromUTF8 (path));
    return juce::File::getCurrentWorkingDirectory().getChildFile ("tests/fixtures");
}
ScopedUmask::ScopedUmask (unsigned int mask)
    : saved ((unsigned int)::umask ((mode_t)mask))
{
}

ScopedUmask::~ScopedUmask()
{
    ::umask ((mode_t)saved);
}

int permissionsOf (const juce::File& file)
{
    struct stat info
    {
    };
    if (::lstat (file.getFullPathName().toRawUTF8(), &info) != 0)
        return -1;
    return (int)(info.st_mode & 07777);
}

juce::StringArray notPrivateBelow (const juce::File& root)
{
    juce::StringArray found;
    for (const auto& entry : juce::RangedDirectoryIterator (root, true, "*", juce::File::findFilesAndDirectories))
    {
        const auto file = entry.getFile();
        const int expected = file.isDirectory() && !file.isSymbolicLink() ? 0700 : 0600;
        if (const int mode = permissionsOf (file); mode != expected)
        {
            char octal[16];
            std::snprintf (octal, sizeof (octal), "%04o ", mode);
            found.add (juce::String (octal) + file.getFullPathName());
        }
    }
    return found;
}

RecordedLog::RecordedLog()
    : previous (juce::Logger::getCurrentLogger())
{
    juce::Logger::setCurrentLogger (this);
}

RecordedLog::~RecordedLog()
{
    juce::Logger::setCurrentLogger (previous);
}

juce::StringArray RecordedLog::lines() const
{
    const juce::ScopedLock guard (lock);
    return recorded;
}

void RecordedLog::logMessage (const juce::String& message)
{
    const juce::ScopedLock guard (lock);
    recorded.add (message);
}
} // namespace tessivane::test
