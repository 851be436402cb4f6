#pragma once

#include "engine/interface/BlockContext.h"
#include "engine/interface/KindProcessor.h"
#include "engine/interface/Runtime.h"
#include "engine/interface/RuntimeSetUpContext.h"

#include <array>
#include <cstdint>
#include <limits>

// The modules that connect a patch to the host: Audio Output and Audio Multi Out add to the output
// buses, Audio Input and Sidechain Input bring in the host's main and "Sidechain" inputs.
namespace tessivane
{
// The runtime state of the four kinds: their level (or gain) and pan ramps, whose first value a new
// runtime takes at once rather than ramping to, and the effect edition's Audio Output mix ramp.
struct AudioPortState : RuntimeState
{
    juce::LinearSmoothedValue<float> level;
    juce::LinearSmoothedValue<float> pan;
    juce::LinearSmoothedValue<float> mix{1.0f};
    bool levelStarted = false;
    bool panStarted = false;
    float liveLevel = 0.0f;                                        // dB, what the LEVEL socket shows
    float liveLevelGain = std::numeric_limits<float>::quiet_NaN(); // the gain liveLevelDecibels is of
    float liveLevelDecibels = -60.0f;
    float livePan = 0.0f; // what the PAN socket shows
    // Audio Multi Out: the buses of this block that one of its input pairs feeds, in bus order.
    std::array<std::int32_t, (size_t)outputBusCount> routing{};
    std::array<bool, (size_t)outputBusCount> routedToMono{}; // by routing entry: the host's bus has one channel
    std::int32_t routingCount = 0;
};

// The set-up of a new runtime of one of the four kinds.
void makeAudioPortState (NodeRuntime& runtime, const RuntimeSetUpContext& context);

// Before the block's first sample: the Multi Out's routing for the buses present, and the effect
// edition's Audio Output mix ramp moving toward the current "mix".
void prepareAudioPortNode (const BlockPreparation& block, ModuleNode& node) noexcept;

void processAudioOutput (BlockContext& context, ModuleNode& node, int start, int count) noexcept;
// The Audio Output's settled answer (KindProcessor::SettledRun): a steady run of exact zeros adds nothing.
bool audioOutputSettledRun (BlockContext& context, ModuleNode& node, int count, SettledValues& held) noexcept;
void processAudioMultiOut (BlockContext& context, ModuleNode& node, int start, int count) noexcept;
// Audio Input and Sidechain Input: the host's main and "Sidechain" input pairs.
void processAudioInput (BlockContext& context, ModuleNode& node, int start, int count) noexcept;
void processSidechainInput (BlockContext& context, ModuleNode& node, int start, int count) noexcept;
// The Sidechain Input asks the host for the sidechain bus.
void setUpSidechainInputNode (ModuleNode& node, const ModuleDefinition& definition, GraphDemands& demands) noexcept;
void setUpAudioInputNode (ModuleNode& node, const ModuleDefinition& definition, GraphDemands& demands) noexcept;
} // namespace tessivane
