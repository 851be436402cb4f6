// A program's settings file (the framework's properties format): reading it once searched the keys read
// so far for every value, and saving it walked the whole element list for every value, so 65,000
// values took 44 s to read and 37 s to save. Goal: both grow with the number of values (the
// complexity line reads N or NlgN), 65,000 values well under a second. The argument is the number of
// values, the most the reader takes.

#include "settings/SettingsFile.h"

#include <benchmark/benchmark.h>

#include <map>

namespace
{
juce::File settingsFile()
{
    static const auto folder = []
    {
        auto created = juce::File::getSpecialLocation (juce::File::tempDirectory)
                           .getNonexistentChildFile ("tessivane-settings-bench", "", false);
        created.createDirectory();
        return created;
    }();
    return folder.getChildFile ("Tessivane.settings");
}

[[nodiscard]] bool writeValues (std::int64_t count)
{
    settingsFile().deleteFile();
    tessivane::SettingsFile settings (settingsFile());
    std::map<juce::String, juce::String> values; // set one by one, the values would cost what is measured
    for (std::int64_t i = 0; i < count; ++i)
        values["key" + juce::String (i)] = "value " + juce::String (i * 31);
    settings.getAllProperties().addMap (values);
    settings.setValue ("last", 1);
    return settings.save();
}

void readSettings (benchmark::State& state)
{
    if (!writeValues (state.range (0) - 1))
        state.SkipWithError ("could not save the settings file");
    for (auto _ : state)
    {
        tessivane::SettingsFile settings (settingsFile());
        if (settings.getAllProperties().size() != state.range (0))
            state.SkipWithError ("the file was not read whole");
    }
    state.SetComplexityN (state.range (0));
}

void saveSettings (benchmark::State& state)
{
    if (!writeValues (state.range (0) - 1))
        state.SkipWithError ("could not save the settings file");
    tessivane::SettingsFile settings (settingsFile());
    for (auto _ : state)
        if (!settings.save())
            state.SkipWithError ("the file could not be written");
    state.SetComplexityN (state.range (0));
}

BENCHMARK (readSettings)->Arg (16000)->Arg (32000)->Arg (65000)->Complexity()->Unit (benchmark::kMillisecond);
BENCHMARK (saveSettings)->Arg (16000)->Arg (32000)->Arg (65000)->Complexity()->Unit (benchmark::kMillisecond);
} // namespace

int main (int argc, char** argv)
{
    benchmark::Initialize (&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    settingsFile().getParentDirectory().deleteRecursively();
    return 0;
}
