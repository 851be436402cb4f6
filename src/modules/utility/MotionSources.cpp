/*
 * Produces control signals from device motion or from manual values, scaled by a depth and
 * smoothed. The parameter step computes targets and the smoothing coefficient for the block and
 * decides whether any output still has to move; the audio step then glides towards the targets or
 * holds the values. A separate set-up step states whether the node needs device motion.
 */
#include "modules/utility/MotionSources.h"

#include "catalogue/KindPositions.h"
#include "catalogue/Kinds.h"
#include "modules/NodeAccess.h"

#include <algorithm>
#include <cmath>

namespace tessivane
{
namespace
{
constexpr int manualSource = 1;

namespace parameter = positions::motion::parameter;
// The manual values follow the shared parameters.
constexpr int firstManualParameter = parameter::count;

int outputsOf (const ModuleNode& node) noexcept
{
    // Also capped by the node's real output count, so the loops never write past its outputs.
    return std::min (node.kind == kinds::tilt ? 3 : 6, (int)node.outputCount);
}

// The one-pole coefficient that reaches about 63 % of a step in `milliseconds`.
double smoothingCoefficient (float milliseconds, double sampleRate) noexcept
{
    // 10 ms at 48000 Hz is 480 samples, a coefficient of about 0.00208. A zero, negative or
    // non-finite time gives 1, which means no smoothing.
    const double samples = (double)finiteOrZero (milliseconds) * sampleRate * 0.001;
    return samples > 0.0 ? 1.0 - std::exp (-1.0 / samples) : 1.0;
}
} // namespace

void makeMotionSourceState (NodeRuntime& runtime, const RuntimeSetUpContext&)
{
    runtime.makeKindState<MotionSourceState>();
}

void prepareMotionSourceNode (const BlockPreparation& block, ModuleNode& node) noexcept
{
    auto* state = kindStateOf<MotionSourceState> (node);
    if (state == nullptr)
        return;
    state->active = false;
    const int outputs = outputsOf (node);
    const bool manual = choiceIndex (node.parameters[parameter::source]) == manualSource;
    // The early return leaves active false, so the audio step holds the zeros and ignores the old
    // targets.
    if (node.bypassed || (!manual && block.nonRealtime))
    {
        state->smoothed.fill (0.0);
        return;
    }
    // "Manual" plays the manual values times the depth; "Device" the block's motion reading (all zero
    // on a machine without motion sensors, as here).
    const float depth = finiteOrZero (node.parameters[parameter::depth]);
    const auto& motion = block.motion;
    for (int i = 0; i < outputs; ++i)
    {
        float reading = 0.0f;
        if (node.kind == kinds::tilt)
            reading = motion.tilt[(size_t)i];
        else
            reading = i < 3 ? motion.acceleration[(size_t)i] : motion.rotation[(size_t)i - 3] / 3.14159265f;
        if (manual)
            reading = node.parameters[(size_t)(firstManualParameter + i)];
        // The finite check comes before the clamp, because std::clamp lets NaN through.
        state->targets[(size_t)i] = std::clamp (finiteOrZero (reading * depth), -1.0f, 1.0f);
    }

    state->smoothing = smoothingCoefficient (node.parameters[parameter::smoothing], block.sampleRate);
    for (int i = 0; i < outputs; ++i)
    {
        // Without smoothing the value is set here and the audio step just holds it. Otherwise the
        // comparison is made in float, the precision of the output, so gliding stops once the
        // output equals its target even if the double still differs slightly.
        if (state->smoothing == 1.0)
            state->smoothed[(size_t)i] = state->targets[(size_t)i];
        else if ((float)state->smoothed[(size_t)i] != state->targets[(size_t)i])
            state->active = true;
    }
}

void processMotionSource (BlockContext&, ModuleNode& node, int start, int count) noexcept
{
    auto* state = kindStateOf<MotionSourceState> (node);
    if (state == nullptr)
        return;
    const int outputs = outputsOf (node);
    const double coefficient = state->smoothing;
    for (int position = start; position < start + count; ++position)
        for (int i = 0; i < outputs; ++i)
        {
            auto& value = state->smoothed[(size_t)i];
            // Closes a fixed share of the remaining distance: from 0 to 1 with 0.25, the steps are
            // 0.25, then 0.4375.
            if (state->active)
                value += ((double)state->targets[(size_t)i] - value) * coefficient;
            writeMono (node, i, position, (float)value);
        }
}

void setUpMotionSourceNode (ModuleNode& node, const ModuleDefinition&, GraphDemands& demands) noexcept
{
    namespace motion = positions::motion;
    // Manual or bypassed nodes do not use the sensor reading, so they do not ask for it.
    demands.deviceMotion = !node.bypassed && node.parameters[motion::parameter::source] == motion::deviceSource;
}
} // namespace tessivane
