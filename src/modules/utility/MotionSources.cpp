#include "modules/utility/MotionSources.h"

#include "catalogue/Kinds.h"
#include "modules/NodeAccess.h"

namespace tessivane
{
namespace
{
constexpr int manualSource = 1;

int outputsOf (const ModuleNode& node) noexcept
{
    return std::min (node.kind == kinds::tilt ? 3 : 6, (int)node.outputCount);
}
} // namespace

void makeMotionSourceState (NodeRuntime& runtime, const RuntimeSetUpContext&)
{
    runtime.makeKindState<MotionSourceState>();
}

void prepareMotionSourceNode (const BlockPreparation&, ModuleNode& node) noexcept
{
    auto* state = kindStateOf<MotionSourceState> (node);
    if (state == nullptr)
        return;
    state->active = false;
    const int outputs = outputsOf (node);
    if (node.bypassed)
    {
        state->smoothed.fill (0.0);
        return;
    }
    // "Manual" plays the manual values times the depth, as the build worked them out; "Device" reads
    // the sensors, of which this platform has none.
    const bool manual = choiceIndex (node.parameters[0]) == manualSource;
    for (int i = 0; i < outputs; ++i)
        state->targets[(size_t)i] = manual ? node.manualMotion[(size_t)i] : 0.0f;

    const float coefficient = node.derived.motionSmoothing;
    for (int i = 0; i < outputs; ++i)
    {
        if (coefficient == 1.0f)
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
    const double coefficient = finiteOr (node.derived.motionSmoothing, 1.0f);
    for (int position = start; position < start + count; ++position)
        for (int i = 0; i < outputs; ++i)
        {
            auto& value = state->smoothed[(size_t)i];
            if (state->active)
                value += ((double)state->targets[(size_t)i] - value) * coefficient;
            writeMono (node, i, position, (float)value);
        }
}
} // namespace tessivane
