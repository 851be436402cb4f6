#pragma once

#include "base/FiniteValues.h"
#include "engine/interface/LiveValueLayout.h"
#include "engine/interface/ModuleNode.h"
#include "engine/interface/ModulePreviewRecord.h"

#include <algorithm>
#include <cmath>

// The processors' side of the live-value layout (engine/interface/LiveValueLayout.h): a value the
// panel shows goes into its named slot of the runtime (which the publication copies into the record),
// or straight into the record from a kind's publishDisplay hook.
namespace tessivane
{
inline void showLiveValue (NodeRuntime& runtime, live_values::Slot slot, float value) noexcept
{
    runtime.liveValues[(size_t)slot.index] = finiteOrZero (value);
}

// What the runtime holds in a slot (a kind's hook reading what its processor showed).
inline float shownLiveValue (const NodeRuntime& runtime, live_values::Slot slot) noexcept
{
    return runtime.liveValues[(size_t)slot.index];
}

// The same on the node's runtime, when it has one.
inline void showLiveValue (const ModuleNode& node, live_values::Slot slot, float value) noexcept
{
    if (node.runtime != nullptr)
        showLiveValue (*node.runtime, slot, value);
}

inline void showLiveValue (ModulePreviewRecord& record, live_values::Slot slot, float value) noexcept
{
    record.liveValues[(size_t)slot.index] = finiteOrZero (value);
}

// Raises activity light `index` to `level` (the publication lets it fade between blocks).
inline void lightActivity (const ModuleNode& node, int index, float level) noexcept
{
    if (node.runtime != nullptr && index >= 0 && index < (int)node.runtime->activity.size())
    {
        auto& light = node.runtime->activity[(size_t)index];
        light = std::max (light, std::abs (finiteOrZero (level)));
    }
}

// Input `input`'s entry of the record's input values: the value in effect for what it drives.
inline void showInputInEffect (ModulePreviewRecord& record, int input, float value) noexcept
{
    if (input >= 0 && input < previewInputs)
        record.inputValues[(size_t)input] = finiteOrZero (value);
}
} // namespace tessivane
