/*
 * Delays a stereo signal inside a feedback loop that shifts phase while keeping the level at all
 * frequencies when settled. For each sample the processor turns parameters and cables into a
 * target delay and coefficient, and AllPassState glides towards them, reads the ring, and writes
 * the new loop value back. The display reads the gliding values, not the targets.
 */
#include "modules/tone/AllPassFilter.h"

#include "base/FiniteValues.h"
#include "catalogue/KindPositions.h"
#include "modules/LiveValues.h"
#include "modules/ModuleNodeIo.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace tessivane
{
namespace
{
namespace input = positions::all_pass::input;

constexpr float longestTime = 0.1f;
constexpr float shortestTime = 0.00025f;
} // namespace

// At 48 kHz the ring holds 4801 + 2 = 4803 frames, of which 4802 can be read back. The longest
// delay, 4800, needs 4801 because interpolation also reads the next older frame.
AllPassState::AllPassState (double rate)
    : sampleRate (rate)
    // The longest time in single precision is a hair above 0.1 s: one more frame for it.
    , ring ((size_t)std::ceil (rate * (double)longestTime) + 2)
{
    delay.setLength (0.02, rate);
    coefficient.setLength (0.005, rate);
}

// Each octave doubles the time: 0.007 s with an input of 1 gives 0.014 s, or 672 samples at 48
// kHz. Targets are whole samples, so interpolation is needed only during a glide.
double allPassDelaySamples (double sampleRate, float time, float timeInput) noexcept
{
    const double octaves = std::clamp ((double)finiteOrZero (timeInput), -8.0, 8.0);
    const double seconds =
        std::clamp ((double)finiteOr (time, 0.007f) * std::exp2 (octaves), (double)shortestTime, (double)longestTime);
    return std::max (1.0, std::round (sampleRate * seconds));
}

std::array<float, 2> AllPassState::process (std::array<float, 2> input, double targetDelay,
                                            float targetCoefficient) noexcept
{
    // The very first frame jumps to its targets, as there is no earlier sound to glide from.
    if (filled == 0)
    {
        delay.jumpTo (targetDelay);
        coefficient.jumpTo (targetCoefficient);
    }
    else
    {
        delay.retarget (targetDelay);
        coefficient.retarget (targetCoefficient);
    }
    const double d = delay.advance();
    const float c = coefficient.advance();

    const auto size = (std::int64_t)ring.size();
    const auto frameAgo = [&] (std::int64_t n) -> std::array<float, 2>
    {
        // Frames not yet written read as silence. Since n is at most size - 1, the index below
        // cannot go negative.
        if (n > filled || n < 1)
            return {0.0f, 0.0f};
        return ring[(size_t)((writeIndex - n + size) % size)];
    };
    const auto n = (std::int64_t)d;
    const float t = (float)(d - (double)n);
    auto delayed = frameAgo (n);
    // A delay of 100.25 mixes 0.75 of the frame 100 back with 0.25 of the one 101 back.
    if (n <= filled && t != 0.0f)
    {
        const auto older = frameAgo (n + 1);
        for (size_t channel = 0; channel < 2; ++channel)
            delayed[channel] = t * older[channel] + (1.0f - t) * delayed[channel];
    }

    // The square root is taken only when the coefficient moves. It needs a coefficient within -1
    // to 1; the caller keeps it within 0.9.
    if (c != rootCoefficient)
    {
        rootCoefficient = c;
        root = std::sqrt (1.0f - c * c);
    }

    std::array<float, 2> output{};
    auto& written = ring[(size_t)writeIndex];
    for (size_t channel = 0; channel < 2; ++channel)
    {
        const float x = finiteOrZero (input[channel]);
        // The squares of c and root add up to 1, so the loop neither gains nor loses energy at a
        // fixed coefficient. With c = 0.6, root = 0.8, x = 1 and an empty delay, 0.8 is stored and
        // -0.6 goes out: 0.64 + 0.36 = 1.
        const float fedBack = c * delayed[channel] + root * x;
        // The comparison is false for NaN and infinity, so neither can circulate in the loop.
        written[channel] = std::abs (fedBack) <= std::numeric_limits<float>::max() ? fedBack : 0.0f;
        output[channel] = root * delayed[channel] - c * x;
    }
    writeIndex = (writeIndex + 1) % size;
    // Capped one below the ring size, because the slot at writeIndex is the next to be
    // overwritten.
    filled = std::min (filled + 1, size - 1);
    return output;
}

void makeAllPassState (NodeRuntime& runtime, const RuntimeSetUpContext& context)
{
    if (!context.module.bypassed)
        runtime.makeKindState<AllPassState> (context.sampleRate);
}

void processAllPassFilter (BlockContext& context, ModuleNode& node, int start, int count) noexcept
{
    const int voice = context.voiceFor (node);
    processStereoSamples<AllPassState, showsBothPeaks> (
        context, node, start, count, input::left, input::right,
        [&] (AllPassState& state, CablePosition at, float l, float r)
        {
            const float timeCv = readInput (context.nodes, voice, node.input (input::time), 0.0f, at);
            const float coefficientCv = readInput (context.nodes, voice, node.input (input::coefficient), 0.0f, at);
            const float time = node.parameters[positions::all_pass::parameter::time];
            // The exponential is computed again only when the parameter or the cable value
            // changes.
            if (time != state.lastTime || timeCv != state.lastTimeInput)
            {
                state.lastTime = time;
                state.lastTimeInput = timeCv;
                state.delayTarget = allPassDelaySamples (state.sampleRate, time, timeCv);
            }
            const float coefficient =
                std::clamp (finiteOrZero (node.parameters[positions::all_pass::parameter::coefficient]) +
                                finiteOrZero (coefficientCv),
                            -0.9f, 0.9f);
            const auto [yl, yr] = state.process ({l, r}, state.delayTarget, coefficient);
            return std::pair{finiteOrZero (yl), finiteOrZero (yr)};
        });
}

void publishAllPassDisplay (const DisplayPublication& module, ModulePreviewRecord& record) noexcept
{
    if (const auto* state = shownKindStateOf<AllPassState> (module); state != nullptr && state->sampleRate > 0.0)
    {
        // Converts samples back to the parameter's unit: 336 samples at 48 kHz show as 0.007 s.
        showInputInEffect (record, live_values::in_effect::allPassTime,
                           (float)(state->delay.current / state->sampleRate));
        showInputInEffect (record, live_values::in_effect::allPassCoefficient, state->coefficient.current);
    }
}
} // namespace tessivane
