/*
 * Watches trigger gates and a SELECT signal sample by sample and turns their changes into snapshot
 * requests. processSnapshotSwitch detects the changes, using SnapshotSwitchState to remember the
 * previous sample, and passes each one to fileSnapshotRequest. The exchange in the block context
 * holds a single request, so that function decides which of several competing ones stays.
 * Positions must be visited in ascending order, since both the edge detection and the SELECT
 * hysteresis depend on the sample before.
 */
#include "modules/performance/SnapshotSwitch.h"

#include "catalogue/KindPositions.h"
#include "modules/NodeAccess.h"

#include <algorithm>
#include <cmath>

namespace tessivane
{
namespace
{
namespace input = positions::snapshot_switch::input;

// A trigger input: above 0.5 with one cable; with several, high when any cable's gate is on.
bool triggerHigh (const BlockContext& context, const ModuleNode& node, int input, int voice, CablePosition at) noexcept
{
    const auto& binding = node.input (input);
    if (binding.sources.size() > 1)
        return readGateInput (context.nodes, voice, binding, at).value > 0.5f;
    return readInput (context.nodes, voice, binding, 0.0f, at) > 0.5f;
}
} // namespace

// Inputs after SELECT shift down by one so that the slots stay contiguous: the input just past
// SELECT gets the slot equal to SELECT's own index.
int snapshotSlotOfInput (int input) noexcept
{
    if (input == input::select)
        return -1;
    return input < input::select ? input : input - 1;
}

void fileSnapshotRequest (SnapshotRecallExchange& exchange, std::int32_t slot, std::int32_t sampleIndex,
                          SnapshotRequestKind kind, std::int32_t moduleId, std::uint64_t token) noexcept
{
    if (!exchange.active || slot < 0 || slot > 63 || ((exchange.usedSlotMask >> slot) & 1u) == 0)
        return;
    if (sampleIndex < exchange.sampleIndex)
        return;
    // A slot of 0 or more means a request is already held. At the same sample a trigger replaces a
    // held SELECT request, while for equal kinds the lower slot stays, so the result does not
    // depend on filing order.
    if (sampleIndex == exchange.sampleIndex && exchange.slot >= 0)
    {
        if (kind == selectRequest && exchange.requestKind == triggerRequest)
            return;
        if (exchange.requestKind == kind && exchange.slot <= slot)
            return;
    }
    exchange.sampleIndex = sampleIndex;
    exchange.slot = slot;
    exchange.moduleId = moduleId;
    exchange.instanceToken = token;
    exchange.requestKind = kind;
}

void makeSnapshotSwitchState (NodeRuntime& runtime, const RuntimeSetUpContext&)
{
    runtime.makeKindState<SnapshotSwitchState>();
}

void processSnapshotSwitch (BlockContext& context, ModuleNode& node, int start, int count) noexcept
{
    auto* state = kindStateOf<SnapshotSwitchState> (node);
    // Returning here leaves the armed mask and the SELECT memory as they were.
    if (state == nullptr || node.bypassed || context.recall == nullptr || context.snapshotSlots == nullptr)
        return;
    auto& exchange = *context.recall;
    const auto& used = *context.snapshotSlots;
    const int voice = context.voiceFor (node);
    const bool selectPatched = inputPatched (node, input::select);
    // 64 triggers plus SELECT make 65 inputs; the cap keeps the slot shift below within 64 bits.
    const int inputs = std::min ((int)node.inputCount, 65);
    for (int position = start; position < start + count; ++position)
    {
        const auto at = context.at (position);
        // Adding the run's start makes samples from different runs of a block comparable in the
        // exchange.
        const auto sampleIndex = (std::int32_t) (context.runStart + position);
        const auto file = [&] (int slot, SnapshotRequestKind kind)
        { fileSnapshotRequest (exchange, slot, sampleIndex, kind, node.moduleId, node.instanceToken); };

        if (selectPatched && used.count > 0)
        {
            const double select =
                std::clamp ((double)readInput (context.nodes, voice, node.input (input::select), 0.0f, at), 0.0, 1.0);
            // With 5 used slots and last index 1, SELECT at 0.38 gives 1.52, which rounds to 2 but
            // lies within 0.55 of 1, so 1 holds. At 0.40 it gives 1.6 and moves to 2.
            const double v = select * (double)(used.count - 1);
            auto index = (std::int32_t)std::nearbyint (v);
            // Near a boundary the last index holds, so a wobbling SELECT does not flip back and forth.
            if (state->lastSelectIndex >= 0 && state->lastSelectIndex < used.count &&
                std::abs (v - (double)state->lastSelectIndex) < 0.55)
                index = state->lastSelectIndex;
            index = std::clamp (index, 0, used.count - 1);
            const std::int32_t slot = used.slots[(size_t)index];
            // Comparing slots, not indices, also files a request when the used list changes under
            // a steady SELECT. The initial -1 makes a newly patched SELECT file at once.
            if (slot != state->lastSelectSlot)
                file (slot, selectRequest);
            state->lastSelectIndex = index;
            state->lastSelectSlot = slot;
        }
        else
        {
            state->lastSelectIndex = -1;
            state->lastSelectSlot = -1;
        }

        std::uint64_t low = 0;
        for (int input = 0; input < inputs; ++input)
        {
            if (input == input::select)
                continue;
            const int slot = snapshotSlotOfInput (input);
            const auto bit = std::uint64_t{1} << slot;
            // An unpatched input counts as low, so its bit stays armed.
            if (!inputPatched (node, input) || !triggerHigh (context, node, input, voice, at))
            {
                low |= bit;
                continue;
            }
            if ((state->armed & bit) != 0)
                file (slot, triggerRequest);
        }
        // Replacing the mask after the loop disarms inputs that are high, so a held gate fires
        // once. The mask starts at 0, so a gate already high on the first sample must fall before
        // it can fire.
        state->armed = low;
    }
}

bool snapshotSwitchKeepsRuntime (const ModuleNode& candidate, const ModuleNode& previous) noexcept
{
    return sameInputsAndSources (candidate, previous);
}

void setUpSnapshotSwitchNode (ModuleNode& node, const ModuleDefinition&, GraphDemands& demands) noexcept
{
    demands.snapshotSelectPatched = !node.bypassed && inputPatched (node, positions::snapshot_switch::input::select);
}
} // namespace tessivane
