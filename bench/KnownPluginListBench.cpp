// Reading the known plug-in list: 100,000 types once took minutes (each type was compared with and
// moved past every type before it). Goal: 100,000 types loaded in under 1 s. The argument is the
// number of types in "plugins.xml" (minimal entries, so that the 16 MiB cap allows them).

#include "hosting/KnownPluginListFile.h"
#include "hosting/PluginHostFolder.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <string>

namespace
{
std::string minimalList (std::int64_t count)
{
    std::string text = "<KNOWNPLUGINS>";
    for (std::int64_t i = 0; i < count; ++i)
        text += "<PLUGIN name=\"Type " + std::to_string (i) + "\" format=\"VST3\" file=\"/plug-ins/Type" +
                std::to_string (i) + ".vst3\" uniqueId=\"" + std::to_string (i) + "\"/>";
    return text + "</KNOWNPLUGINS>";
}

void loadKnownPluginList (benchmark::State& state)
{
    const auto text = minimalList (state.range (0));
    const auto file = tessivane::getPluginHostFolder().getChildFile ("plugins.xml");
    file.replaceWithData (text.data(), text.size());
    for (auto _ : state)
    {
        tessivane::BrowserState browser (true);
        tessivane::loadKnownPluginFiles (browser);
        auto types = browser.knownList.getNumTypes();
        if (types != state.range (0))
            state.SkipWithError ("the list was not read whole");
        benchmark::DoNotOptimize (types);
    }
}

BENCHMARK (loadKnownPluginList)->Arg (10000)->Arg (100000)->Unit (benchmark::kMillisecond);
} // namespace

int main (int argc, char** argv)
{
    // The list lives in a folder of the benchmark's own, never in the user's.
    const auto folder = juce::File::createTempFile ("known-list-bench");
    folder.createDirectory();
    ::setenv ("XDG_CONFIG_HOME", folder.getFullPathName().toRawUTF8(), 1);
    benchmark::Initialize (&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    folder.deleteRecursively();
    return 0;
}
