#pragma once

#include "base/FiniteValues.h"
#include "base/Rounding.h"
#include "engine/interface/DisplayPublication.h"
#include "engine/interface/ModuleNode.h"
#include "engine/interface/OutputLanes.h"
#include "engine/interface/Runtime.h"

#include <algorithm>
#include <cmath>

// Small reads and writes on a node that every processor needs.
namespace tessivane
{
// Whether input `index` of `node` has a cable (an input the kind does not have has none).
inline bool inputPatched (const ModuleNode& node, std::int64_t index) noexcept
{
    const auto& input = node.input (index);
    return input.count > 0 || !input.sources.empty();
}

// The node's kind state as the type its set-up made; null without a runtime or a state.
template <typename State>
State* kindStateOf (const ModuleNode& node) noexcept
{
    return node.runtime != nullptr ? node.runtime->kindStateAs<State>() : nullptr;
}

// The kind state of the node a module's display shows, or null when it has none or is bypassed.
template <typename State>
State* shownKindStateOf (const DisplayPublication& module) noexcept
{
    return module.shown != nullptr && !module.shown->bypassed ? kindStateOf<State> (*module.shown) : nullptr;
}

// Writes a plain value into both lanes of output `port` (a value that is not finite as 0).
inline void writeMono (ModuleNode& node, int port, int position, float value) noexcept
{
    const float finite = finiteOrZero (value);
    node.output (port)[position] = finite;
    node.companion (port)[position] = finite;
}

// Writes a run of values into both lanes of output `port`, as writeMono writes them one by one (the
// values must be finite already).
inline void writeMonoRun (ModuleNode& node, int port, int start, int count, const float* values) noexcept
{
    std::copy_n (values, count, node.output (port) + start);
    std::copy_n (values, count, node.companion (port) + start);
}

// Writes a sample into output `port`: a flagged sample (a stereo pair or a note with its partner lane)
// as a pair that carries its flag on, anything else as a plain value. The output must be one the kind's
// row names as stereo-capable, so that readers see its flag. What the output carries is the run's
// (OutputLanes.h): a sample that keeps it costs one compare, one that changes it records the change.
inline void writeSample (ModuleNode& node, int port, int position, float first, float second, bool flagged) noexcept
{
    node.output (port)[position] = finiteOrZero (first);
    node.companion (port)[position] = finiteOrZero (flagged ? second : first);
    setOutputPair (node, port, position, flagged);
}

// A choice parameter's index: the value rounded to nearest, ties to even (0 when not finite).
inline int choiceIndex (float value) noexcept
{
    return roundHalfEvenOrZero (std::clamp (value, -1.0e6f, 1.0e6f));
}

// Whether input `input` of two nodes reads the same cables from the same source instances.
inline bool sameInputSources (const ModuleNode& a, const ModuleNode& b, int input) noexcept
{
    const bool inA = input < a.inputCount;
    const bool inB = input < b.inputCount;
    if (inA != inB)
        return false;
    return !inA || a.input (input).sameSourcesAs (b.input (input));
}

// Whether two nodes have the same inputs, each reading the same cables from the same sources.
inline bool sameInputsAndSources (const ModuleNode& a, const ModuleNode& b) noexcept
{
    if (a.inputCount != b.inputCount)
        return false;
    for (int input = 0; input < a.inputCount; ++input)
        if (!sameInputSources (a, b, input))
            return false;
    return true;
}
} // namespace tessivane
