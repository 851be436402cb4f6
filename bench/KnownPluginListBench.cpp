// Reading the known plug-in list: 100,000 types once took minutes (each type was compared with and
// moved past every type before it). Goal: 100,000 types loaded in under 1 s, and the time linear in
// the number of types whatever the list holds. The argument is the number of types in "plugins.xml":
// minimal entries (so that the 16 MiB cap allows 100,000), the entries a scan writes (every field of
// a description), and the entries of one bundle that holds every type.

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

// As a scan saves them; with `oneBundle` every type lives in the same file, as in a shell plug-in.
std::string scannedList (std::int64_t count, bool oneBundle)
{
    juce::XmlElement root ("KNOWNPLUGINS");
    for (std::int64_t i = count; --i >= 0;)
    {
        juce::PluginDescription type;
        type.name = "Type " + juce::String (i);
        type.descriptiveName = type.name + " (stereo)";
        type.pluginFormatName = i % 2 == 0 ? "VST3" : "LV2";
        type.category = "Fx|Delay";
        type.manufacturerName = "Maker " + juce::String (i % 97);
        type.version = "1.2." + juce::String (i % 10);
        type.fileOrIdentifier = oneBundle
                                    ? juce::String ("/plug-ins/Shell.vst3")
                                    : "/plug-ins/Maker " + juce::String (i % 97) + "/Type" + juce::String (i) + ".vst3";
        type.uniqueId = (int)i;
        type.deprecatedUid = (int)(i * 7);
        type.isInstrument = i % 3 == 0;
        type.numInputChannels = 2;
        type.numOutputChannels = 2;
        type.lastFileModTime = juce::Time (2024, 1, 1, 0, 0);
        type.lastInfoUpdateTime = juce::Time (2024, 1, 2, 0, 0);
        root.prependChildElement (type.createXml().release());
    }
    return root.toString().toStdString();
}

void loadList (benchmark::State& state, const std::string& text)
{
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
    state.SetComplexityN (state.range (0));
}

void loadKnownPluginList (benchmark::State& state)
{
    loadList (state, minimalList (state.range (0)));
}
void loadScannedPluginList (benchmark::State& state)
{
    loadList (state, scannedList (state.range (0), false));
}
void loadOneBundlePluginList (benchmark::State& state)
{
    loadList (state, scannedList (state.range (0), true));
}

BENCHMARK (loadKnownPluginList)->Arg (10000)->Arg (100000)->Unit (benchmark::kMillisecond);
BENCHMARK (loadScannedPluginList)->Arg (10000)->Arg (20000)->Arg (40000)->Complexity()->Unit (benchmark::kMillisecond);
BENCHMARK (loadOneBundlePluginList)
    ->Arg (10000)
    ->Arg (20000)
    ->Arg (40000)
    ->Complexity()
    ->Unit (benchmark::kMillisecond);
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
