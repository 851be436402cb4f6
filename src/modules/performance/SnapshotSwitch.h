#pragma once

#include "engine/interface/BlockContext.h"
#include "engine/interface/KindProcessor.h"
#include "engine/interface/Runtime.h"
#include "engine/interface/RuntimeSetUpContext.h"

#include <cstdint>

// The Snapshot Switch: files requests to recall the document's snapshots, from its numbered trigger
// inputs or from SELECT scanning the used slots. The recall itself happens on the message thread.
namespace tessivane
{
struct SnapshotSwitchState : RuntimeState
{
    std::uint64_t armed = 0; // bit s: the trigger of slot s was low in the previous sample
    std::int32_t lastSelectIndex = -1;
    std::int32_t lastSelectSlot = -1;
};

enum SnapshotRequestKind : std::int32_t
{
    noSnapshotRequest = 0,
    triggerRequest = 1,
    selectRequest = 2
};

void makeSnapshotSwitchState (NodeRuntime& runtime, const RuntimeSetUpContext& context);
// Its gate states belong to the cables patched: other cables start a new runtime.
bool snapshotSwitchKeepsRuntime (const ModuleNode& candidate, const ModuleNode& previous) noexcept;
void processSnapshotSwitch (BlockContext& context, ModuleNode& node, int start, int count) noexcept;
// A patched SELECT makes the graph scan snapshots.
void setUpSnapshotSwitchNode (ModuleNode& node, const ModuleDefinition& definition, GraphDemands& demands) noexcept;

// Files a request for `slot` made at block sample `sampleIndex` into `exchange`: kept when the
// exchange is active and the slot used, and when it is the latest of the block; within one sample a
// trigger beats SELECT and a lower slot beats a higher one.
void fileSnapshotRequest (SnapshotRecallExchange& exchange, std::int32_t slot, std::int32_t sampleIndex,
                          SnapshotRequestKind kind, std::int32_t moduleId, std::uint64_t token) noexcept;

// The snapshot slot (0..63) a trigger input recalls, or -1 for SELECT.
int snapshotSlotOfInput (int input) noexcept;
} // namespace tessivane
