// Every structural edit validates its trial patch, usually twice, so the check must stay far below
// a frame even for the largest patch: 128 modules, 256 cables and macros on many parameters. Opening
// a patch file reads and validates it on the message thread: the largest patch's file, from disk.

#include "model/DefaultPatches.h"
#include "model/PatchValidation.h"
#include "patchfile/PatchXml.h"
#include "patchfile/SafeXml.h"

#include <benchmark/benchmark.h>

namespace
{
using namespace tessivane;

// The largest patch: modules of one kind in a row, each wired to the next through the given socket
// pairs in turn until every cable is placed. With `closeLoop` the last module drives the first.
Patch largestPatch (Kind kind, std::initializer_list<std::pair<int, int>> socketPairs, bool closeLoop)
{
    Patch patch;
    for (int id = 1; id <= maxModulesPerPatch; ++id)
    {
        patch.modules.push_back (makeCatalogueModule (id, kind, (float)(id % 16) * 240, (float)(id / 16) * 320));
        patch.modules.back().snapshotKey = juce::Uuid(); // modules carry keys once they join a patch
    }

    const std::vector<std::pair<int, int>> pairs (socketPairs);
    const int cableCount = closeLoop ? maxCablesPerPatch - 1 : maxCablesPerPatch;
    for (int c = 0; c < cableCount; ++c)
    {
        const int from = c % (maxModulesPerPatch - 1) + 1;
        const auto [output, input] = pairs[(size_t)(c / (maxModulesPerPatch - 1)) % pairs.size()];
        patch.cables.push_back ({{from, output, true}, {from + 1, input, false}, false});
    }
    if (closeLoop)
        patch.cables.push_back ({{maxModulesPerPatch, 0, true}, {1, 1, false}, false});

    // Every macro slot drives the first parameter of two modules.
    for (int slot = 0; slot < macroSlotCount; ++slot)
        for (const int id : {slot + 1, slot + 65})
            patch.macros[(size_t)slot].targets.push_back ({id, 0, {0.0f, 1.0f}, false, false, {}, {}});
    return patch;
}

void runValidation (benchmark::State& state, const Patch& patch)
{
    bool needsDelay = false;
    CableSet loopCables;
    if (validatePatch (patch, needsDelay, &loopCables).isNotEmpty())
        state.SkipWithError ("the benchmark patch is not valid");

    for (auto _ : state)
    {
        auto message = validatePatch (patch, needsDelay, &loopCables);
        benchmark::DoNotOptimize (message);
        benchmark::DoNotOptimize (loopCables);
    }
}

// Audio cables without a loop: the usual case, where the search finds no back edge.
void BM_ValidateLargestPatch (benchmark::State& state)
{
    runValidation (state, largestPatch (kinds::vca, {{0, 0}, {1, 2}, {0, 2}}, false));
}
BENCHMARK (BM_ValidateLargestPatch);

// A control loop through all 128 modules: the reachability of every module is worked out as well.
void BM_ValidateLargestPatchWithControlLoop (benchmark::State& state)
{
    runValidation (state, largestPatch (kinds::lfo, {{0, 1}, {1, 2}, {2, 3}}, true));
}
BENCHMARK (BM_ValidateLargestPatchWithControlLoop);

// The largest patch written to a file, then read as a patch file is opened: the bytes with their size
// cap, the untrusted-XML checks, the document and the patch rules.
void BM_ReadAndValidateLargestPatchFile (benchmark::State& state)
{
    DocumentState written;
    written.patch = largestPatch (kinds::vca, {{0, 0}, {1, 2}, {0, 2}}, false);
    const juce::TemporaryFile file (".tessivane");
    const auto xml = writePatchXml (written, file.getFile().getParentDirectory());
    if (xml == nullptr || !xml->writeTo (file.getFile()))
    {
        state.SkipWithError ("the patch file could not be written");
        return;
    }

    for (auto _ : state)
    {
        const auto parsed = parseUntrustedXmlFile (file.getFile());
        DocumentState read;
        const auto message = parsed.element != nullptr
                                 ? readPatchXml (*parsed.element, read, false, file.getFile().getParentDirectory())
                                 : juce::String ("unreadable");
        if (message.isNotEmpty() || read.patch.modules.size() != written.patch.modules.size())
        {
            state.SkipWithError (("the patch file was refused: " + message).toRawUTF8());
            break;
        }
        benchmark::DoNotOptimize (read);
    }
    state.counters["modules"] = (double)written.patch.modules.size();
    state.counters["cables"] = (double)written.patch.cables.size();
    state.counters["bytes"] = (double)file.getFile().getSize();
}
BENCHMARK (BM_ReadAndValidateLargestPatchFile)->Unit (benchmark::kMillisecond);
} // namespace

BENCHMARK_MAIN();
