#pragma once

#include "engine/ModulePass.h"
#include "engine/Runtime.h"
#include "engine/RuntimeSetUp.h"

#include <array>
#include <cstdint>

// The modules that connect a patch to the host: Audio Output (kind 9) and Audio Multi Out (75) add
// to the output buses, Audio Input (61) and Sidechain Input (62) bring in the host's main and
// "Sidechain" inputs.
namespace tessivane
{
inline constexpr Kind audioOutputKind = 9;
inline constexpr Kind audioInputKind = 61;
inline constexpr Kind sidechainInputKind = 62;
inline constexpr Kind multiOutKind = 75;

// The runtime state of the four kinds. Their level (or gain) and pan ramps are the runtime's common
// ramps A and B; the first value a new runtime sees is taken at once rather than ramped to.
struct AudioPortState : RuntimeState
{
    bool levelStarted = false;
    bool panStarted = false;
    float liveLevel = 0.0f; // dB, what the LEVEL socket shows
    float livePan = 0.0f;   // what the PAN socket shows
    // Audio Multi Out: the buses of this block that one of its input pairs feeds, in bus order.
    std::array<std::int32_t, (size_t)outputBusCount> routing{};
    std::int32_t routingCount = 0;
};

bool isAudioPortKind (Kind kind) noexcept;

// The set-up of a new runtime of one of the four kinds.
void setUpAudioPortRuntime (GraphEngine::Runtime& runtime, const RuntimeSetUpContext& context);

// Before the block's first sample: the Multi Out's routing for the buses present, and the effect
// edition's Audio Output mix ramp moving toward the current "mix".
void prepareAudioPortNode (GraphEngine::ModuleNode& node, const OutputBusTargets& buses, Edition edition) noexcept;

void processAudioOutput (ModulePassContext& context, GraphEngine::ModuleNode& node) noexcept;
void processAudioMultiOut (ModulePassContext& context, GraphEngine::ModuleNode& node) noexcept;
// Audio Input and Sidechain Input: `source` is the host's input pair of this sample.
void processAudioInput (ModulePassContext& context, GraphEngine::ModuleNode& node, CableSample source) noexcept;
} // namespace tessivane
