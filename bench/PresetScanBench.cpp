// The preset library's scan of a large library: 10,000 presets in 100 banks of four categories, each a
// real patch file of the standalone's instrument with its metadata. A full scan is timed from its start
// to the first batch of presets in the lists and to its end on the message thread, with the memory the
// library holds afterwards (goals: first batch within 50 ms, the whole scan under 2 s, memory under
// 50 MB). A quick check of the unchanged library and a rebuild of the lists on a keystroke in the search
// field are timed as well. The files are written once and stay in the file system's cache; the figures
// are those of a warm cache.

#include "model/DefaultPatches.h"
#include "patchfile/PatchXml.h"
#include "presetlibrary/PresetFiles.h"
#include "presetlibrary/PresetLibrary.h"

#include <benchmark/benchmark.h>
#include <juce_events/juce_events.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <malloc.h>

namespace
{
using namespace tessivane;
using Clock = std::chrono::steady_clock;

constexpr int bankCount = 100;
constexpr int categoriesPerBank = 4;
constexpr int presetsPerBank = 100;

std::size_t heapInUse()
{
    const auto info = ::mallinfo2();
    return info.uordblks + info.hblkhd;
}

// A private home for the run, so the favourites file and the presets folder never touch the user's.
const juce::File& benchHome()
{
    static const juce::File home = []
    {
        auto folder = juce::File::getSpecialLocation (juce::File::tempDirectory)
                          .getNonexistentChildFile ("tessivane-preset-bench", "", false);
        folder.createDirectory();
        for (const auto* variable : {"XDG_DATA_HOME", "XDG_CACHE_HOME", "XDG_STATE_HOME", "XDG_CONFIG_HOME"})
            ::setenv (variable, folder.getChildFile (variable).getFullPathName().toRawUTF8(), 1);
        return folder;
    }();
    return home;
}

const juce::File& libraryRoot()
{
    static const juce::File root = []
    {
        auto folder = benchHome().getChildFile ("Presets");
        DocumentState state;
        state.patch = makeInstrumentPatch();
        const auto patch = writePatchXml (state, folder);
        for (int bank = 0; bank < bankCount; ++bank)
        {
            for (int preset = 0; preset < presetsPerBank; ++preset)
            {
                const auto category = "Category " + juce::String (preset % categoriesPerBank + 1);
                const auto file = folder.getChildFile ("Bank " + juce::String (bank + 1) + "/" + category + "/Preset " +
                                                       juce::String (preset + 1) + ".ovp");
                file.getParentDirectory().createDirectory();
                auto* metadata = patch->createNewChildElement ("PresetMetadata");
                metadata->setAttribute ("rating", preset % 6);
                metadata->setAttribute ("tags", "warm pad evolving");
                metadata->setAttribute ("author", "Author " + juce::String (bank % 7));
                // Written without waiting for the disk: ten thousand synchronous writes take minutes.
                const auto text = patch->toString (presets::presetXmlFormat());
                if (auto* out = std::fopen (file.getFullPathName().toRawUTF8(), "wb"))
                {
                    std::fwrite (text.toRawUTF8(), 1, text.getNumBytesAsUTF8(), out);
                    std::fclose (out);
                }
                patch->removeChildElement (metadata, true);
            }
        }
        return folder;
    }();
    return root;
}

// Notes when the first presets reach the lists.
class TimedLibrary : public presets::PresetLibrary
{
public:
    ~TimedLibrary() override { stopScan(); }

    Clock::time_point firstBatch{};
    std::size_t peakHeap = 0;

    void waitForScan()
    {
        while (isScanning())
            juce::MessageManager::getInstance()->runDispatchLoopUntil (1);
    }

    // A first scan of the library, untimed.
    void scanFrom (const juce::File& root)
    {
        setRootFolder (root.getFullPathName());
        startScan();
        waitForScan();
    }

protected:
    void presetListsChanged() override
    {
        if (firstBatch == Clock::time_point{} && !getPresetItems().isEmpty())
            firstBatch = Clock::now();
        peakHeap = std::max (peakHeap, heapInUse());
    }
};

double cpuMilliseconds (clockid_t clock)
{
    timespec time{};
    ::clock_gettime (clock, &time);
    return (double)time.tv_sec * 1000.0 + (double)time.tv_nsec / 1.0e6;
}

double millisecondsBetween (Clock::time_point from, Clock::time_point to)
{
    return std::chrono::duration<double, std::milli> (to - from).count();
}

void fullScanOf10000Presets (benchmark::State& state)
{
    const auto& root = libraryRoot();
    {
        // The files were just written: one scan first brings the file system's own caches to rest.
        TimedLibrary warmUp;
        warmUp.scanFrom (root);
    }
    double firstBatchSum = 0.0;
    double heldSum = 0.0;
    double peakSum = 0.0;
    double scannerCpuSum = 0.0;
    for (auto _ : state)
    {
        const auto heapBefore = heapInUse();
        auto library = std::make_unique<TimedLibrary>();
        library->setRootFolder (root.getFullPathName());
        const auto processCpu = cpuMilliseconds (CLOCK_PROCESS_CPUTIME_ID);
        const auto messageCpu = cpuMilliseconds (CLOCK_THREAD_CPUTIME_ID);
        const auto start = Clock::now();
        library->startScan();
        library->waitForScan();
        const auto end = Clock::now();
        scannerCpuSum += (cpuMilliseconds (CLOCK_PROCESS_CPUTIME_ID) - processCpu) -
                         (cpuMilliseconds (CLOCK_THREAD_CPUTIME_ID) - messageCpu);
        state.SetIterationTime (millisecondsBetween (start, end) / 1000.0);

        if (library->getPresetItems().size() != bankCount * presetsPerBank)
            state.SkipWithError ("the scan did not find every preset");
        firstBatchSum += millisecondsBetween (start, library->firstBatch);
        heldSum += (double)(heapInUse() - heapBefore) / (1024.0 * 1024.0);
        peakSum += (double)(library->peakHeap - heapBefore) / (1024.0 * 1024.0);
    }
    const auto runs = (double)state.iterations();
    state.counters["first_batch_ms"] = firstBatchSum / runs;
    state.counters["scanner_cpu_ms"] = scannerCpuSum / runs;
    state.counters["held_MB"] = heldSum / runs;
    state.counters["peak_MB"] = peakSum / runs;
    state.counters["presets"] = bankCount * presetsPerBank;
}
BENCHMARK (fullScanOf10000Presets)->Unit (benchmark::kMillisecond)->UseManualTime()->Iterations (3);

void quickCheckOfAnUnchangedLibrary (benchmark::State& state)
{
    TimedLibrary library;
    library.scanFrom (libraryRoot());
    for (auto _ : state)
    {
        const auto start = Clock::now();
        library.startScan();
        library.waitForScan();
        state.SetIterationTime (millisecondsBetween (start, Clock::now()) / 1000.0);
    }
}
BENCHMARK (quickCheckOfAnUnchangedLibrary)->Unit (benchmark::kMillisecond)->UseManualTime()->Iterations (5);

// Every keystroke in the search field and every hand-over of a scan rebuilds the lists of the whole
// library: with a search that matches an eighth of it, and with all 10,000 presets shown.
void rebuildTheLists (benchmark::State& state)
{
    TimedLibrary library;
    library.scanFrom (libraryRoot());
    library.searchText = state.range (0) == 0 ? "preset 1" : "";
    for (auto _ : state)
        library.scanLocations();
    state.counters["rows"] = library.getVisibleRows().size();
}
BENCHMARK (rebuildTheLists)->Arg (0)->Arg (1)->Unit (benchmark::kMillisecond);
} // namespace

int main (int argc, char** argv)
{
    benchHome();
    juce::ScopedJuceInitialiser_GUI framework;
    benchmark::Initialize (&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    benchHome().deleteRecursively();
    return 0;
}
