// TessivaneFX as scripts/install-plugins installs it, loaded from the user's plug-in folders by the
// framework's VST3 and LV2 hosts: each bundle finds the scan worker installed inside it, and the worker
// answers. Runs in a process of its own (the LV2 host would otherwise also know the build folder's
// bundle of the same URI).

#include "SingleTypeLoading.h"

#include "hosting/DiagnosticLog.h"
#include "support/TestEnvironment.h"

#include <gtest/gtest.h>
#include <juce_audio_processors/juce_audio_processors.h>

#include <climits>
#include <cstdlib>

namespace installed_worker_test
{
namespace
{
juce::File realFile (const juce::File& file)
{
    char resolved[PATH_MAX];
    return ::realpath (file.getFullPathName().toRawUTF8(), resolved) != nullptr
               ? juce::File (juce::String::fromUTF8 (resolved))
               : file;
}

bool install()
{
    ::setenv ("TESSIVANE_BUILD_DIR", TESSIVANE_BUILD_FOLDER, 1);
    juce::ChildProcess script;
    if (!script.start (juce::StringArray{TESSIVANE_SOURCE_FOLDER "/scripts/install-plugins", "--no-build"}))
        return false;
    const auto output = script.readAllProcessOutput();
    const bool finished = script.waitForProcessToFinish (60000) && script.getExitCode() == 0;
    if (!finished)
        ADD_FAILURE() << output;
    return finished;
}

TEST (InstalledPrograms, EachInstalledBundleFindsAScanWorkerThatAnswers)
{
    const auto home = tessivane::test::testHome();
    ASSERT_TRUE (install());
    const auto vst3 = home.getChildFile (".vst3/TessivaneFX.vst3");
    const auto lv2 = home.getChildFile (".lv2/TessivaneFX.lv2");
    const auto vst3Binaries =
        vst3.getChildFile ("Contents").findChildFiles (juce::File::findDirectories, false, "*-linux");
    ASSERT_EQ (vst3Binaries.size(), 1);
    const auto vst3Worker = realFile (vst3Binaries[0]).getChildFile ("TessivaneHost");
    const auto lv2Worker = realFile (lv2).getChildFile ("TessivaneHost");
    EXPECT_TRUE (vst3Worker.existsAsFile());
    EXPECT_TRUE (lv2Worker.existsAsFile());

    AppStorage::getLogFile().deleteFile();
    ::setenv ("TESSIVANE_SCAN_WORKER_CHECK", "1", 1);
    {
        juce::VST3PluginFormat vst3Format;
        const auto fromVst3 = tessivane::test::loadSingleType (vst3Format, vst3.getFullPathName(), 48000.0, 512);
        juce::LV2PluginFormat lv2Format;
        lv2Format.searchPathsForPlugins (juce::FileSearchPath (home.getChildFile (".lv2").getFullPathName()), false,
                                         false);
        const auto fromLv2 = tessivane::test::loadSingleType (lv2Format, TESSIVANE_LV2_URI, 48000.0, 512);
    }
    ::unsetenv ("TESSIVANE_SCAN_WORKER_CHECK");

    const auto log = AppStorage::getLogFile().loadFileAsString();
    for (const auto& worker : {vst3Worker, lv2Worker})
        EXPECT_TRUE (log.contains ("Scan worker check: worker=" + worker.getFullPathName() + ", answered=yes"))
            << worker.getFullPathName() << "\n"
            << log;
}
} // namespace
} // namespace installed_worker_test
