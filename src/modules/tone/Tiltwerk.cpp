/*
 * Tilts the spectrum of a stereo signal around a cutoff with two shelf sections in series, then
 * blends in a tanh soft clip. The parameter step sets glide targets; process advances the glides,
 * adds the control inputs and recomputes the shelves when something moved. The second section
 * stays unused until a shelf first has an effect, and then takes over the first section's states.
 * A non-finite output clears the filters and returns that state to waiting.
 */
#include "modules/tone/Tiltwerk.h"

#include "base/FiniteValues.h"
#include "base/Rounding.h"
#include "catalogue/KindPositions.h"
#include "modules/LiveValues.h"
#include "modules/ModuleNodeIo.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace tessivane
{
namespace
{
namespace input = positions::tiltwerk::input;

// Weight of the band output when a section's high output is formed as x - root2 * band - low.
constexpr double root2 = std::numbers::sqrt2;
} // namespace

TiltwerkState::TiltwerkState (double rate) noexcept
    : sampleRate (rate)
{
    for (auto* ramp : {&tilt, &cutWeight, &boostWeight, &softClip, &cutoff})
        ramp->setLength (0.01, rate);
    cutoff.shape = GlideRamp<float>::Shape::geometric;
    // Gives the geometric glide a positive start. The weights start at 1, which keeps both the
    // cutting and the boosting side.
    cutoff.jumpTo (1000.0f);
    cutWeight.jumpTo (1.0f);
    boostWeight.jumpTo (1.0f);
}

void TiltwerkState::setTargets (float tiltDb, float cutoffHz, int type, bool softClipOn) noexcept
{
    const float tiltTarget = std::clamp (finiteOrZero (tiltDb), -24.0f, 24.0f);
    const float cutoffTarget = std::clamp (finiteOr (cutoffHz, 1000.0f), 50.0f, 10000.0f);
    const float cutTarget = type == 2 ? 0.0f : 1.0f;   // "Boost" keeps only the boosting side
    const float boostTarget = type == 1 ? 0.0f : 1.0f; // "Cut" keeps only the cutting side
    const float clipTarget = softClipOn ? 1.0f : 0.0f;
    if (!initialised)
    {
        tilt.jumpTo (tiltTarget);
        cutoff.jumpTo (cutoffTarget);
        cutWeight.jumpTo (cutTarget);
        boostWeight.jumpTo (boostTarget);
        softClip.jumpTo (clipTarget);
        // Jumps start no glide, so the flag is set by hand to make the next process call compute
        // the shelves.
        initialised = rampsRunning = true;
        return;
    }
    // The single | makes all four retargets run; || would skip those after the first change.
    const bool started = tilt.retarget (tiltTarget) | cutoff.retarget (cutoffTarget) | cutWeight.retarget (cutTarget) |
                         boostWeight.retarget (boostTarget);
    // Left out of started because the clip does not affect the shelves and process advances it
    // separately.
    softClip.retarget (clipTarget);
    rampsRunning = rampsRunning || started;
}

std::array<float, 2> TiltwerkState::process (std::array<float, 2> input, float tiltCv, float cutoffCv) noexcept
{
    // Kept from before the advance, so the last step of a glide still reaches the shelves after
    // rampsRunning has turned false.
    const bool ramped = rampsRunning;
    if (rampsRunning)
    {
        tilt.advance();
        cutoff.advance();
        cutWeight.advance();
        boostWeight.advance();
        rampsRunning = tilt.running() || cutoff.running() || cutWeight.running() || boostWeight.running();
    }
    if (ramped || tiltCv != lastTiltInput || cutoffCv != lastCutoffInput)
    {
        // One unit of control adds 12 dB: a tilt of 6 with a control of 0.5 gives 12.
        liveTilt = std::clamp (tilt.current + 12.0f * tiltCv, -24.0f, 24.0f);
        // Skips exp2 while only the tilt moves. lastCutoff starts at -1, which no cutoff target
        // equals, so the first pass computes it.
        if (cutoff.current != lastCutoff || cutoffCv != lastCutoffInput)
        {
            const double octaves = cutoffCv == 0.0f ? 1.0 : std::exp2 (std::clamp ((double)cutoffCv, -8.0, 8.0));
            // The rate limit comes last and matters at low rates: at 16000 Hz it is 7600, below
            // the 10000 ceiling.
            liveCutoff =
                (float)std::min (std::clamp ((double)cutoff.current * octaves, 50.0, 10000.0), 0.475 * sampleRate);
            lastCutoff = cutoff.current;
        }
        lastTiltInput = tiltCv;
        lastCutoffInput = cutoffCv;
        const auto [low, high] = tiltShelfGains (liveTilt, cutWeight.current, boostWeight.current);
        processTiltwerk (pair, sampleRate, liveCutoff, low, high);
    }

    const float clip = softClip.advance();
    std::array<float, 2> output{};
    const bool mixesZero = pair.low.shelfMix == 0.0 && pair.high.shelfMix == 0.0;
    // While both mixes are zero, section 1 adds nothing, so section 2 would have been fed the same
    // samples. Copying the states before section 1 runs on this sample lets section 2 join with
    // that history instead of starting from silence.
    if (pending && !mixesZero)
    {
        pair.high.states = pair.low.states;
        pending = false;
    }
    for (size_t channel = 0; channel < 2; ++channel)
    {
        double x = (double)input[channel];
        // Runs even with zero mixes, so its states are current when section 2 copies them.
        const auto [lowBand, lowPass] = pair.low.run (pair.low.states[channel], x);
        if (!pending)
        {
            if (pair.low.shelfMix != 0.0)
                x += pair.low.bandMix * lowBand + pair.low.shelfMix * lowPass;
            const auto [highBand, highLow] = pair.high.run (pair.high.states[channel], x);
            if (pair.high.shelfMix != 0.0)
                x += pair.high.bandMix * highBand + pair.high.shelfMix * (x - root2 * highBand - highLow);
        }
        const auto y = (float)x;
        // Crossfades towards tanh: y = 1 with clip = 0.5 gives about 0.881. A clip of 0 leaves y
        // exactly as it is.
        output[channel] = clip == 0.0f ? y : y + clip * (std::tanh (y) - y);
    }
    // One sum tests both channels, since a NaN or infinity in either makes it non-finite. Without
    // the reset the bad value would keep circulating in the states.
    if (!std::isfinite (output[0] + output[1]))
    {
        reset();
        return {0.0f, 0.0f};
    }
    return output;
}

// Glides and shelf settings are kept. With pending set, section 2 again takes its states from
// section 1.
void TiltwerkState::reset() noexcept
{
    pair.low.states = {};
    pair.high.states = {};
    pending = true;
}

void makeTiltwerkState (NodeRuntime& runtime, const RuntimeSetUpContext& context)
{
    // A bypassed module gets no state, which is why the parameter step checks for null.
    if (!context.module.bypassed)
        runtime.makeKindState<TiltwerkState> (context.sampleRate);
}

void refreshTiltwerk (const BlockPreparation&, ModuleNode& node) noexcept
{
    // The type is rounded and held to 0..2, so 1.4 selects 1; the soft clip needs more than 0.5 to
    // be on.
    if (auto* state = kindStateOf<TiltwerkState> (node))
        state->setTargets (
            node.parameters[positions::tiltwerk::parameter::tilt],
            node.parameters[positions::tiltwerk::parameter::pivot],
            std::clamp (roundHalfEven (finiteOrZero (node.parameters[positions::tiltwerk::parameter::shelfType])), 0,
                        2),
            finiteOrZero (node.parameters[positions::tiltwerk::parameter::softClip]) > 0.5f);
}

void processTiltwerkNode (BlockContext& context, ModuleNode& node, int start, int count) noexcept
{
    const int voice = context.voiceFor (node);
    processStereoSamples<TiltwerkState, showsStreams> (
        context, node, start, count, input::left, input::right,
        [&] (TiltwerkState& state, CablePosition at, float l, float r)
        {
            const float tiltCv = readInput (context.nodes, voice, node.input (input::tilt), 0.0f, at);
            const float cutoffCv = readInput (context.nodes, voice, node.input (input::cutoff), 0.0f, at);
            const auto y = state.process ({l, r}, tiltCv, cutoffCv);
            return std::pair{y[0], y[1]};
        });
}

void publishTiltwerkDisplay (const DisplayPublication& module, ModulePreviewRecord& record) noexcept
{
    if (const auto* state = shownKindStateOf<TiltwerkState> (module))
    {
        showInputInEffect (record, live_values::in_effect::tiltwerkTilt, state->liveTilt);
        showInputInEffect (record, live_values::in_effect::tiltwerkCutoff, state->liveCutoff);
    }
}
} // namespace tessivane
