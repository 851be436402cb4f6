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

juce::File fixturesFolder()
{
    if (auto* path = std::getenv ("TESSIVANE_FIXTURES"))
        return juce::File (juce::String::fromUTF8 (path));
    return juce::File::getCurrentWorkingDirectory().getChildFile ("tests/fixtures");
}
} // namespace tessivane::test
