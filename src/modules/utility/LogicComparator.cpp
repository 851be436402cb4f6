/*
 * Turns two inputs into logic states with hysteresis, combines them and emits a gate, a comparator
 * and pulses on the gate's rises and falls. Each active sample updates the two input states, then
 * the result, then the countdowns, and writes the outputs from them. Without a cable on either
 * input, or when bypassed, the outputs are zero and the state is cleared.
 */
#include "modules/utility/LogicComparator.h"

#include "catalogue/KindPositions.h"
#include "modules/LiveValues.h"
#include "modules/NodeAccess.h"
#include "modules/sequencing/StepClock.h"

#include <algorithm>

namespace tessivane
{
namespace
{
namespace input = positions::two_signal_tools::input;
namespace output = positions::logic_comparator::output;
} // namespace

// With a threshold of 0.5 and a half width of 0.1, a low state rises above 0.6 and falls again at
// 0.4 or below. A NaN value fails both comparisons and gives low.
bool schmitt (bool state, float value, float threshold, float halfWidth) noexcept
{
    return state ? value > threshold - halfWidth : value > threshold + halfWidth;
}

bool logicOperation (int operation, bool a, bool b) noexcept
{
    // Out-of-range choices go to the nearest end: -1 acts as AND, 9 as XNOR.
    switch (std::clamp (operation, 0, 6))
    {
        case 0:
            return a && b;
        case 1:
            return a || b;
        case 2:
            return a != b;
        case 3:
            return !a;
        case 4:
            return !(a && b);
        case 5:
            return !(a || b);
        default:
            return a == b;
    }
}

void makeLogicState (NodeRuntime& runtime, const RuntimeSetUpContext&)
{
    runtime.makeKindState<LogicState>();
}

void processLogicComparator (BlockContext& context, ModuleNode& node, int start, int count) noexcept
{
    auto* state = kindStateOf<LogicState> (node);
    const auto& p = node.parameters;
    const bool active = inputPatched (node, input::a) || inputPatched (node, input::b);
    const int operation = choiceIndex (p[positions::logic_comparator::parameter::operation]);
    const float threshold = finiteOrZero (p[positions::logic_comparator::parameter::threshold]);
    // The parameter is the full distance between the two switching points, so half goes to each
    // side.
    const float halfWidth = finiteOrZero (p[positions::logic_comparator::parameter::hysteresis]) * 0.5f;
    const int pulse = pulseSamples (context.sampleRate);
    const int voice = context.voiceFor (node);

    for (int position = start; position < start + count; ++position)
    {
        if (state == nullptr || node.bypassed || !active)
        {
            // Clearing result means that an operation already true on the first active sample,
            // such as NOT A with a low A, fires a rise pulse.
            if (state != nullptr)
                state->reset();
            for (int port = output::gate; port <= output::fall; ++port)
                writeMono (node, port, position, 0.0f);
            continue;
        }
        const auto at = context.at (position);
        const float a = readInput (context.nodes, voice, node.input (input::a), 0.0f, at);
        const float b = readInput (context.nodes, voice, node.input (input::b), 0.0f, at);
        state->a = schmitt (state->a, a, threshold, halfWidth);
        state->b = schmitt (state->b, b, threshold, halfWidth);
        const bool result = logicOperation (operation, state->a, state->b);
        // Compared before result is overwritten. A change starts its own countdown and leaves the
        // other running, so rise and fall pulses can overlap.
        if (result != state->result)
            (result ? state->riseCountdown : state->fallCountdown) = pulse;
        state->result = result;
        // Works on the raw difference around 0, so the threshold has no influence here.
        state->comparator = schmitt (state->comparator, a - b, 0.0f, halfWidth);

        writeMono (node, output::gate, position, result ? 1.0f : 0.0f);
        writeMono (node, output::comparator, position, state->comparator ? 1.0f : 0.0f);
        writeMono (node, output::rise, position, state->riseCountdown > 0 ? 1.0f : 0.0f);
        writeMono (node, output::fall, position, state->fallCountdown > 0 ? 1.0f : 0.0f);
        // The outputs' lights on the panel.
        for (int port = output::gate; port <= output::fall; ++port)
            lightActivity (node, port, node.output (port)[position]);
        // Counted down after the writes, so a pulse of 3 is high for exactly 3 samples.
        state->riseCountdown = std::max (0, state->riseCountdown - 1);
        state->fallCountdown = std::max (0, state->fallCountdown - 1);
        node.runtime->display.value = a;
        node.runtime->display.gain = b;
    }
}
} // namespace tessivane
