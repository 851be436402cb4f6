#pragma once

#include "engine/CompiledGraph.h"
#include "model/Patch.h"
#include "model/PatchValidation.h"

#include <array>
#include <cstdint>
#include <vector>

namespace tessivane
{
// What latency compensation decides for one patch: how late each delaying module is, how long each
// cable must wait and which outputs need a delay line of what length.
struct LatencyPlan
{
    std::array<std::int32_t, maxModulesPerPatch> moduleLatency{}; // by patch position
    std::array<std::int32_t, maxModulesPerPatch> hostedLatency{}; // Host modules only
    std::vector<std::int32_t> cableDelay;                         // by cable position, feedback sample included
    std::vector<std::array<std::int32_t, maxNodeOutputs>> requiredOutputDelay; // by patch position and port
    LatencyReport report;
};

// The samples by which a module delays its signal at `sampleRate` (its kind's row says: a Host running
// a prepared plug-in, the Limiter's lookahead, the Pitch Shifter's windowed modes); 0 while bypassed.
std::int32_t moduleLatency (const Module& module, double sampleRate, const ProcessorTable& processors) noexcept;

// Aligns every path of a (valid) patch with its slowest one when the patch asks for it, and gives
// every feedback cable its sample of delay. `voices` is the voice table, `feedbackCables` the cables
// that validation found to close loops, `outputBusMask` bit k for each enabled output bus.
LatencyPlan planLatency (const Patch& patch, const std::array<int, maxModulesPerPatch>& voices,
                         const CableSet& feedbackCables, double sampleRate, std::int32_t outputBusMask,
                         const ProcessorTable& processors);
} // namespace tessivane
