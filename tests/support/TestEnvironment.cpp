#include "support/TestEnvironment.h"

#include <cstdlib>

namespace tessivane::test
{
juce::File testHome()
{
    static const juce::File home = [] {
        auto folder = juce::File::getSpecialLocation (juce::File::tempDirectory)
                          .getNonexistentChildFile ("tessivane-test-home", "", false);
        folder.createDirectory();
        auto set = [&] (const char* variable, const juce::String& sub) {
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
        return folder;
    }();
    return home;
}

juce::File makeTemporaryFolder (juce::StringRef prefix)
{
    auto folder = testHome().getChildFile ("tmp").getNonexistentChildFile (prefix, "", false);
    folder.createDirectory();
    return folder;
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
} // namespace tessivane::test
