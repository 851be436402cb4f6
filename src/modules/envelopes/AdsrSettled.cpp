#include "modules/envelopes/AdsrSettled.h"

#include "base/FiniteValues.h"
#include "catalogue/KindPositions.h"
#include "engine/interface/CableReaders.h"
#include "modules/NodeAccess.h"
#include "modules/envelopes/Envelopes.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>

namespace tessivane
{
bool adsrSettledRun (BlockContext& context, ModuleNode& node, int count) noexcept
{
    namespace input = positions::adsr::input;
    auto* state = kindStateOf<AdsrEnvelopeState> (node);
    // A patched AMOUNT is added sample by sample: that run renders.
    if (state == nullptr || node.bypassed || inputPatched (node, input::amount))
        return false;
    // Idle, its amount ramp at rest on its target, and no gate rising in the run.
    const auto& ramp = state->amount.ramp;
    const float asked = node.parameters[positions::adsr::parameter::amount];
    if (state->core.stage != AdsrState::idle || state->segment != AdsrEnvelopeState::none || state->previousGate ||
        !state->amount.initialised || ramp.steps != 0 || rampTargetsDiffer (std::isfinite (asked) ? asked : 0.0f, ramp.target))
        return false;
    const RunInput gate (context.nodes, node.input (input::gate), context.voiceFor (node), 0.0f, context.at (0));
    if (gate.isConstant())
    {
        if (gate.constantValue() > 0.5f)
            return false;
    }
    else
    {
        float scratch[maxRunLength];
        const float* gates = gate.valuesAt (0, count, scratch);
        bool low = true;
        for (int i = 0; i < count; ++i)
            low &= !(gates[i] > 0.5f);
        if (!low)
            return false;
    }
    // The output is the amount times the idle level 0: silence unless that is -0.
    const float amount = std::clamp (finiteOrZero (ramp.value()), 0.0f, 1.0f);
    if (std::bit_cast<std::uint32_t> (finiteOrZero (amount * 0.0f)) != 0)
        return false;

    // What the held run leaves besides its output.
    state->progress = 0.0f;
    state->lastShaped = 0.0f;
    if (context.isLastSample (count - 1))
        state->displayAmount = amount;
    return true;
}
} // namespace tessivane
