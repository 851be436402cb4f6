/*
 * Generates white noise from a per-voice random word and filters it into pink and brown, then
 * scales the chosen colour by a smoothed level and an optional control input. The coefficients are
 * worked out once at set-up from the sample rate, and the processor then changes just the filter
 * memories, the word and the ramp. A separate phase for the panel moves once per block,
 * independent of the audio.
 */
#include "modules/oscillators/Noise.h"

#include "catalogue/KindPositions.h"
#include "modules/NodeAccess.h"

#include <algorithm>
#include <cmath>

namespace tessivane
{
namespace
{
constexpr double twoPi = 6.283185307179586476925286766559;
namespace input = positions::noise::input;

// A nonzero word always leads to another nonzero word, but zero leads to itself, so the seed has
// to be nonzero.
std::uint32_t nextWord (std::uint32_t& word) noexcept
{
    word ^= word << 13;
    word ^= word >> 17;
    word ^= word << 5;
    return word;
}
} // namespace

void NoiseState::setUp (double sampleRate, std::uint32_t seed) noexcept
{
    word = seed;
    pinkStageCount = 0;
    // One stage per octave from 20 Hz up to the sample rate.
    for (double fc = 20.0; fc <= sampleRate && pinkStageCount < (std::int32_t)pinkStages.size(); fc *= 2.0)
    {
        // Each stage has a pole at fc and a zero half an octave above, which passes lows unchanged
        // and drops highs by about 3 dB. One such step per octave adds up to pink's slope. At 48
        // kHz the loop makes 12 stages, the last at 40960 Hz.
        const double p = std::exp (-twoPi * fc / sampleRate);
        const double z = std::exp (-twoPi * std::sqrt (2.0) * fc / sampleRate);
        auto& stage = pinkStages[(size_t)pinkStageCount++];
        stage.state = 0.0f;
        stage.a = (float)(1.0 - p);
        stage.b = (float)(z * (1.0 - p) / (p * (1.0 - z)));
    }
    previousPink = 0.0f;
    // Makes up for the level the stages remove, which grows with the sample rate: about 4.4 at 48
    // kHz and 6.0 at 96 kHz.
    pinkGain = (float)(0.256 * std::sqrt (sampleRate / (20.0 * (std::log (1.0 + sampleRate / 40.0) + 1.0))));
    brownPole = (float)std::exp (-twoPi * 20.0 / sampleRate);
    // The root cancels the integrator's gain in power, so brown has half the RMS of white at any
    // sample rate.
    brownInputGain = 0.5f * std::sqrt (1.0f - brownPole * brownPole);
    brownState = 0.0f;
    level.setLength (0.005, sampleRate);
}

// Clears the filter memories but keeps the word, so the sequence carries on instead of repeating.
void NoiseState::reset() noexcept
{
    for (auto& stage : pinkStages)
        stage.state = 0.0f;
    previousPink = 0.0f;
    brownState = 0.0f;
}

void makeNoiseState (NodeRuntime& runtime, const RuntimeSetUpContext& context)
{
    auto& state = runtime.makeKindState<NoiseState>();
    // Every module and voice runs its own sequence.
    const auto seed =
        0x12345678u ^ (std::uint32_t)context.module.id ^ ((std::uint32_t)context.voiceIndex * 0x9E3779B9u);
    // For voice 0 the multiplied term is zero, so its seed depends on the module's id alone.
    state.setUp (context.sampleRate, seed);
}

void prepareNoiseNode (const BlockPreparation& block, ModuleNode& node) noexcept
{
    auto* state = kindStateOf<NoiseState> (node);
    if (state == nullptr || node.bypassed || !(block.sampleRate > 0.0))
        return;
    // A block of 480 samples at 48 kHz adds 0.01 / 3, about 0.0033. Taking off the floor also
    // handles a block longer than a whole cycle.
    const double advanced = state->displayPhase + (double)block.blockLength / (3.0 * block.sampleRate);
    state->displayPhase = advanced - std::floor (advanced);
}

void publishNoiseDisplay (const DisplayPublication& module, ModulePreviewRecord& record) noexcept
{
    const auto* state = shownKindStateOf<NoiseState> (module);
    record.displayPhase = state != nullptr ? (float)state->displayPhase : 0.0f;
    record.envelopeValue = state != nullptr ? state->displayLevel : 0.0f;
}

void processNoise (BlockContext& context, ModuleNode& node, int start, int count) noexcept
{
    auto* state = kindStateOf<NoiseState> (node);
    if (state == nullptr || node.bypassed)
    {
        for (int position = start; position < start + count; ++position)
            writeMono (node, 0, position, 0.0f);
        return;
    }

    const float colour = node.parameters[positions::noise::parameter::colour];
    const float levelTarget = node.parameters[positions::noise::parameter::level];
    const bool levelPatched = inputPatched (node, input::level);
    const int voice = context.voiceFor (node);

    for (int position = start; position < start + count; ++position)
    {
        // Maps the full 32-bit range onto -1..1, with 0x80000000 landing on 0.
        const float white = (float)nextWord (state->word) * 4.656612873077393e-10f - 1.0f; // 2^-31

        float pink = white;
        // The stages run in series, each taking the previous one's output. All three colours are
        // computed whichever is chosen, so a switch finds filters that are already settled.
        for (int k = 0; k < state->pinkStageCount; ++k)
        {
            auto& stage = state->pinkStages[(size_t)k];
            stage.state += (pink - stage.state) * stage.a;
            pink = stage.state + (pink - stage.state) * stage.b;
        }
        // Mixing in 11% of the previous sample softens the very top and leaves low frequencies as
        // they are.
        const float pinkOut = (pink + (state->previousPink - pink) * 0.11f) * state->pinkGain;
        state->previousPink = pink;

        state->brownState = white * state->brownInputGain + state->brownPole * state->brownState;
        const float brown = std::clamp (state->brownState, -1.0f, 1.0f);

        const float ramped = state->level.next (levelTarget);
        // The control input can only reduce the level: it is held to 0..1, and counts as 1 when
        // unpatched.
        const float cv =
            levelPatched
                ? std::clamp (readInput (context.nodes, voice, node.input (input::level), 1.0f, context.at (position)),
                              0.0f, 1.0f)
                : 1.0f;
        const float level = finiteOrZero (ramped) * cv;
        if (context.isLastSample (position))
            state->displayLevel = level;

        const float sample = colour < 0.5f ? white : colour < 1.5f ? pinkOut : brown;
        writeMono (node, 0, position, sample * level);
    }
}
} // namespace tessivane
