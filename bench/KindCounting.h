#pragma once

// A copy of the program's processor table in which every kind's block-loop hooks go through functions
// of its own: countedProcess<K>, countedVoices<K>, countedPrepare<K> and countedRefresh<K> for kind K.
// An instruction count by function (callgrind) then reads each kind's inclusive cost off the calls
// these functions make, whatever the kind's processor inlines. The functions add a call each and change nothing else.

#include "catalogue/DefinitionLookup.h"
#include "catalogue/ModuleDefinition.h"
#include "engine/interface/KindProcessor.h"
#include "modules/ProcessorTable.h"

#include <benchmark/benchmark.h>

#include <array>
#include <cstdio>
#include <utility>

namespace tessivane::bench
{
inline ProcessorTable::Rows countedOriginals{};

// Each keeps its call a call (the barrier after it): a tail jump would leave the kind's cost with the
// block loop in the count.
template <Kind kind>
void countedProcess (BlockContext& context, ModuleNode& node, int start, int count) noexcept
{
    countedOriginals[(std::size_t)kind].process (context, node, start, count);
    benchmark::ClobberMemory();
}

template <Kind kind>
void countedVoices (BlockContext& context, const VoiceGroup& voices, int start, int count) noexcept
{
    countedOriginals[(std::size_t)kind].processVoices (context, voices, start, count);
    benchmark::ClobberMemory();
}

template <Kind kind>
void countedPrepare (const BlockPreparation& block, ModuleNode& node) noexcept
{
    countedOriginals[(std::size_t)kind].prepareBlock (block, node);
    benchmark::ClobberMemory();
}

template <Kind kind>
void countedRefresh (const BlockPreparation& block, ModuleNode& node) noexcept
{
    countedOriginals[(std::size_t)kind].refreshParameters (block, node);
    benchmark::ClobberMemory();
}

template <Kind... kind>
ProcessorTable::Rows countedRows (std::integer_sequence<Kind, kind...>)
{
    countedOriginals = moduleProcessors().allRows();
    auto rows = countedOriginals;
    const auto wrap = [&rows] (auto process, auto voices, auto prepare, auto refresh, Kind k)
    {
        auto& row = rows[(std::size_t)k];
        if (row.process != nullptr)
            row.process = process;
        if (row.processVoices != nullptr)
            row.processVoices = voices;
        if (row.prepareBlock != nullptr)
            row.prepareBlock = prepare;
        if (row.refreshParameters != nullptr)
            row.refreshParameters = refresh;
    };
    (wrap (&countedProcess<kind>, &countedVoices<kind>, &countedPrepare<kind>, &countedRefresh<kind>, kind), ...);
    return rows;
}

// The counting table (made once).
inline const ProcessorTable& countingProcessors()
{
    static const ProcessorTable table (countedRows (std::make_integer_sequence<Kind, kinds::count>{}));
    return table;
}

// Writes "number<TAB>display name" for every kind to `path`, so the count's reader can name the
// functions' numbers.
inline void writeKindNames (const char* path)
{
    if (auto* file = std::fopen (path, "w"))
    {
        for (Kind kind = 0; kind < kinds::count; ++kind)
            if (const auto* definition = findKindRecord (kind))
                std::fprintf (file, "%d\t%s\n", (int)kind, definition->name.toRawUTF8());
        std::fclose (file);
    }
}
} // namespace tessivane::bench
