#pragma once

#include <juce_core/juce_core.h>

namespace tessivane::test
{
// A private home for the test process: HOME, the XDG folders and TMPDIR point inside it, so no test
// reads or writes the real user's files or another test program's. Made with a name no other process
// can have (mkdtemp) and removed when the process that made it exits.
juce::File testHome();

// A fresh empty folder (mode 0700) inside the test home, named after the prefix and made atomically, so
// no two folders asked for at the same moment are ever the same.
juce::File makeTemporaryFolder (juce::StringRef prefix);

// Folder of committed fixture files (tests/fixtures).
juce::File fixturesFolder();

// Points the user's data, cache and state folders ($XDG_DATA_HOME, $XDG_CACHE_HOME, $XDG_STATE_HOME)
// into a fresh folder for the life of the object, so a test sees only the product files it makes.
class ScopedUserFolders
{
public:
    explicit ScopedUserFolders (juce::StringRef prefix = "user");
    ~ScopedUserFolders();

    const juce::File root;
    juce::File data() const { return root.getChildFile ("data"); }

private:
    juce::StringPairArray saved;
};

// Points the user's application-data folder ($XDG_CONFIG_HOME) into a fresh folder for the life of the
// object, so the plug-in scan results one test writes there reach no other test.
class ScopedConfigFolder
{
public:
    explicit ScopedConfigFolder (juce::StringRef prefix = "config");
    ~ScopedConfigFolder();

    const juce::File root;

private:
    juce::String saved;
};

// Sets the process's file-creation mask for the life of the object (022 is the usual desktop one).
class ScopedUmask
{
public:
    explicit ScopedUmask (unsigned int mask);
    ~ScopedUmask();

private:
    unsigned int saved;
};

// Takes what is written to the framework's log (juce::Logger) for the life of the object, from any thread.
class RecordedLog : public juce::Logger
{
public:
    RecordedLog();
    ~RecordedLog() override;

    juce::StringArray lines() const;

private:
    void logMessage (const juce::String& message) override;

    juce::Logger* previous;
    juce::CriticalSection lock;
    juce::StringArray recorded;
};

// The permission bits of what is at the path (links not followed), or -1 when nothing is there.
int permissionsOf (const juce::File& file);

// Everything below `root` (root itself not) that is not private to the user, each as "<octal mode>
// <path>": folders must be 0700 and files 0600. Empty when all are.
juce::StringArray notPrivateBelow (const juce::File& root);
} // namespace tessivane::test
