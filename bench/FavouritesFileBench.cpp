// The preset favourites file: reading it once compared each key with every key before it (40,000 keys
// took 9 s, 80,000 keys 40 s), and writing it walked the whole element list for every key. Goal: both
// linear in the number of keys (the complexity line reads N), 80,000 keys well under a second. The
// argument is the number of keys, each a preset path as the library writes them.

#include "presetlibrary/PresetFiles.h"

#include <benchmark/benchmark.h>

namespace
{
juce::StringArray favouriteKeys (std::int64_t count)
{
    juce::StringArray keys;
    for (std::int64_t i = 0; i < count; ++i)
        keys.add ("Bank " + juce::String (i % 100) + "/Category " + juce::String (i % 7) + "/Preset " +
                  juce::String (i) + ".ovp");
    return keys;
}

juce::File scratchFile()
{
    static const auto folder = []
    {
        auto created = juce::File::getSpecialLocation (juce::File::tempDirectory)
                           .getNonexistentChildFile ("tessivane-favourites-bench", "", false);
        created.createDirectory();
        return created;
    }();
    return folder.getChildFile ("Tessivane.fav");
}

void readFavourites (benchmark::State& state)
{
    const auto file = scratchFile();
    if (!tessivane::presets::writeFavouritesFile (file, favouriteKeys (state.range (0))))
        state.SkipWithError ("could not write the favourites file");
    for (auto _ : state)
    {
        const auto keys = tessivane::presets::readFavouritesFile (file);
        if (keys.size() != state.range (0))
            state.SkipWithError ("the file was not read whole");
        benchmark::DoNotOptimize (keys.size());
    }
    state.SetComplexityN (state.range (0));
}

void writeFavourites (benchmark::State& state)
{
    const auto file = scratchFile();
    const auto keys = favouriteKeys (state.range (0));
    for (auto _ : state)
        if (!tessivane::presets::writeFavouritesFile (file, keys))
            state.SkipWithError ("the file could not be written");
    state.SetComplexityN (state.range (0));
}

BENCHMARK (readFavourites)->Arg (20000)->Arg (40000)->Arg (80000)->Complexity()->Unit (benchmark::kMillisecond);
BENCHMARK (writeFavourites)->Arg (20000)->Arg (40000)->Arg (80000)->Complexity()->Unit (benchmark::kMillisecond);
} // namespace

int main (int argc, char** argv)
{
    benchmark::Initialize (&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    scratchFile().getParentDirectory().deleteRecursively();
    return 0;
}
