/*
 * Splits stereo into mid and side, high-passes the side through two stages and recombines, so low
 * frequencies end up equal in both channels. The parameter step must run before filtering starts,
 * because a cutoff of 0 means no coefficients yet and passes the input through. Later cutoff
 * changes ramp inside the audio loop, which recomputes the coefficients at each ramp step.
 */
#include "modules/utility/BassMono.h"

#include "catalogue/KindPositions.h"
#include "modules/NodeAccess.h"

#include <algorithm>
#include <cmath>

namespace tessivane
{
namespace
{
constexpr double pi = 3.14159265358979323846;
constexpr double damping = 1.4142135623730951; // a Butterworth pair

// One topology-preserving state-variable high-pass stage.
double highPass (std::array<double, 2>& s, double u, double g, double h) noexcept
{
    // Solves the feedback for this sample directly; h is the reciprocal of 1 + damping * g + g *
    // g. With g = 1 and empty states, an input of 1 gives about 0.293.
    const double hp = (u - (g + damping) * s[0] - s[1]) * h;
    const double bp = g * hp + s[0];
    s[0] = g * hp + bp;
    const double lp = g * bp + s[1];
    s[1] = g * bp + lp;
    return hp;
}
} // namespace

// Needs sampleRate and cutoff set first. The limit of 0.45 times the rate keeps the tan argument
// below pi / 2.
void BassMonoState::setCoefficients() noexcept
{
    g = std::tan (pi * cutoff / sampleRate);
    h = 1.0 / (g * damping + 1.0 + g * g);
}

// The cutoff and its ramp are kept, so the next parameter step does not jump.
void BassMonoState::reset() noexcept
{
    for (auto& stage : stages)
        stage.fill (0.0);
    started = false;
}

void makeBassMonoState (NodeRuntime& runtime, const RuntimeSetUpContext& context)
{
    auto& state = runtime.makeKindState<BassMonoState>();
    state.sampleRate = context.sampleRate;
    // In samples: 960 at 48000 Hz.
    state.rampLength = (std::int32_t)std::floor (0.02 * context.sampleRate);
    state.maximumCutoff = 0.45 * context.sampleRate;
}

void prepareBassMonoNode (const BlockPreparation&, ModuleNode& node) noexcept
{
    auto* state = kindStateOf<BassMonoState> (node);
    if (state == nullptr || node.bypassed)
        return;
    const float parameter = node.parameters[positions::imager::parameter::cutoff];
    // A non-finite parameter becomes 120, and a finite one below 20 becomes 20.
    const float target = (float)std::min ((double)(std::isfinite (parameter) ? std::max (parameter, 20.0f) : 120.0f),
                                          state->maximumCutoff);
    if (state->cutoff == 0.0)
    {
        state->cutoffRamp.jumpTo (target);
        state->cutoff = target;
        state->setCoefficients();
    }
    else
        state->cutoffRamp.retarget (target, state->rampLength);
}

void processBassMono (BlockContext& context, ModuleNode& node, int start, int count) noexcept
{
    auto* state = kindStateOf<BassMonoState> (node);
    const int voice = context.voiceFor (node);
    for (int position = start; position < start + count; ++position)
    {
        const auto at = context.at (position);
        const float l = readInput (context.nodes, voice, node.input (positions::stereo_pair::input::left), 0.0f, at);
        // An uncabled right input copies the left, which leaves the side at zero.
        const float r = inputPatched (node, positions::stereo_pair::input::right)
                            ? readInput (context.nodes, voice, node.input (positions::stereo_pair::input::right), l, at)
                            : l;
        if (state == nullptr || node.bypassed || state->cutoff == 0.0)
        {
            writeMono (node, 0, position, l);
            writeMono (node, 1, position, r);
            continue;
        }

        // Runs before the pass-through check, so the cutoff keeps moving while the sides are
        // equal.
        if (state->cutoffRamp.steps > 0)
        {
            state->cutoff = state->cutoffRamp.advance();
            state->setCoefficients();
        }

        // Until the sides first differ, the input passes bit for bit.
        state->started = state->started || r != l;
        // The flag stays set once the sides differ, so the filter can ring out when they match
        // again. Starting late is seamless, as zero input through empty stages gives zero.
        if (!state->started)
        {
            writeMono (node, 0, position, l);
            writeMono (node, 1, position, r);
            continue;
        }

        const double mid = ((double)l + (double)r) / 2.0;
        const double side = ((double)l - (double)r) / 2.0;
        const double filtered =
            highPass (state->stages[1], highPass (state->stages[0], side, state->g, state->h), state->g, state->h);
        // With l = 1 and r = 0, mid and side are both 0.5: an untouched side restores 1 and 0, a
        // removed one gives 0.5 twice.
        writeMono (node, 0, position, (float)(mid + filtered));
        writeMono (node, 1, position, (float)(mid - filtered));
    }
}
} // namespace tessivane
