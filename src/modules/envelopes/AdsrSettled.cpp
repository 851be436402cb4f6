#include "catalogue/KindPositions.h"
#include "modules/NodeAccess.h"
#include "modules/envelopes/Envelopes.h"

#include <algorithm>

namespace tessivane
{
namespace
{
namespace input = positions::adsr::input;
namespace parameter = positions::adsr::parameter;
} // namespace

bool adsrSettledRun (BlockContext& context, ModuleNode& node, int count, SettledValues& held) noexcept
{
    auto* state = kindStateOf<AdsrEnvelopeState> (node);
    float shaped = 0.0f;
    if (state == nullptr || node.bypassed || count <= 0 ||
        !adsrRestsAt (*state, node.parameters[parameter::amount], shaped))
        return false;

    // The gate holds on the side it was on (no edge), and the amount input holds: told by their sources,
    // without reading the run.
    const int voice = context.voiceFor (node);
    float gate = 0.0f;
    bool flagged = false;
    if (!readsStillInput (context.nodes, node.input (input::gate), voice, 0.0f, context.at (0), gate, flagged) ||
        (gate > 0.5f) != state->previousGate)
        return false;
    const float rested = state->amount.ramp.value();
    float amount = rested;
    if (inputPatched (node, input::amount))
    {
        float added = 0.0f;
        if (!readsStillInput (context.nodes, node.input (input::amount), voice, 0.0f, context.at (0), added, flagged))
            return false;
        amount = rested + added;
    }
    // The held run's value and what it leaves.
    amount = std::clamp (finiteOrZero (amount), 0.0f, 1.0f);
    held.values[0] = finiteOrZero (amount * shaped);
    held.outputs = 1;
    if (context.isLastSample (count - 1))
        state->displayAmount = amount;
    takeHeldRun (*state, shaped);
    return true;
}
} // namespace tessivane
