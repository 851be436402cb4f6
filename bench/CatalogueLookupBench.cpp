// Definition lookups run once per module, and often per socket, while a graph is built, a patch file
// is read and the canvas paints, so their steady cost matters more than the one-off build. Every
// case warms the tables first and measures only lookups after that.

#include "catalogue/DefinitionLookup.h"
#include "catalogue/ModuleCatalogue.h"
#include "catalogue/ModuleSize.h"

#include <benchmark/benchmark.h>

#include <vector>

namespace
{
using namespace tessivane;

// Every kind of the catalogue at a middling size, as a patch of mixed modules asks for them.
void findByKindAcrossTheCatalogue (benchmark::State& state)
{
    std::vector<Kind> every (catalogueOrder().begin(), catalogueOrder().end());
    every.push_back (kinds::external);
    for (auto kind : every)
        benchmark::DoNotOptimize (&findModuleDefinition (kind, 5, false));

    for (auto _ : state)
        for (auto kind : every)
            benchmark::DoNotOptimize (&findModuleDefinition (kind, 5, (kind & 1) != 0));
    state.SetItemsProcessed (state.iterations() * (int64_t)every.size());
}
BENCHMARK (findByKindAcrossTheCatalogue)->ThreadRange (1, 4)->UseRealTime();

// The default panel of every kind and a few numbers that name none, as the canvas asks for it for
// each module and socket it paints: the face lives in the kind's record.
void panelOfEveryKind (benchmark::State& state)
{
    std::vector<Kind> every{-1, kinds::count, 1000};
    for (Kind kind = 0; kind < kinds::count; ++kind)
        every.push_back (kind);
    for (auto kind : every)
        benchmark::DoNotOptimize (moduleSize (kind));

    for (auto _ : state)
        for (auto kind : every)
            benchmark::DoNotOptimize (moduleSize (kind));
    state.SetItemsProcessed (state.iterations() * (int64_t)every.size());
}
BENCHMARK (panelOfEveryKind);

// One sized kind through all its sizes, out-of-range ones included: the clamp and table index.
void findBySizeOfOneKind (benchmark::State& state)
{
    const auto kind = (Kind)state.range (0);
    benchmark::DoNotOptimize (&findModuleDefinition (kind, 0, false));

    for (auto _ : state)
        for (int size = -1; size <= 18; ++size)
            benchmark::DoNotOptimize (&findModuleDefinition (kind, size, true));
    state.SetItemsProcessed (state.iterations() * 20);
}
BENCHMARK (findBySizeOfOneKind)->Arg (7)->Arg (27)->Arg (52)->Arg (87);

// The lookup by id walks the catalogue in order, so its cost grows with the record's position:
// the first record, the middle one, the last one and an id that is not there at all.
void findById (benchmark::State& state)
{
    const auto position = state.range (0);
    const juce::String id = position < 0 ? juce::String ("no-such-module") : moduleCatalogue()[(size_t)position].id;
    benchmark::DoNotOptimize (findModuleDefinitionById (id));

    for (auto _ : state)
        benchmark::DoNotOptimize (findModuleDefinitionById (id));
}
BENCHMARK (findById)->Arg (0)->Arg (52)->Arg (104)->Arg (-1);

// Every id of the catalogue once, as a patch reader meets a file that uses each kind.
void findEveryId (benchmark::State& state)
{
    std::vector<juce::String> ids;
    for (auto& definition : moduleCatalogue())
        ids.push_back (definition.id);
    ids.push_back ("eddy-filter");

    for (auto _ : state)
        for (auto& id : ids)
            benchmark::DoNotOptimize (findModuleDefinitionById (id));
    state.SetItemsProcessed (state.iterations() * (int64_t)ids.size());
}
BENCHMARK (findEveryId)->ThreadRange (1, 4)->UseRealTime();
} // namespace

BENCHMARK_MAIN();
