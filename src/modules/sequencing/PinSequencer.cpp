/*
 * Runs four lanes of pins side by side, each with its own step, phase and pulse type, and writes
 * one output per lane and a mix. Preparing a node derives the lane clocks from the tempo;
 * processing then moves each lane's phase by its clock's increment and starts a new step when the
 * phase reaches 1. Lower pulse types write a level straight from the phase, while the percussive
 * ones start a decaying voice that rings on past its step. A reset is handled before the run and
 * bypass test, so it also works while the lanes stand still.
 */
#include "modules/sequencing/PinSequencer.h"

#include "catalogue/KindPositions.h"
#include "dsp/Xorshift.h"
#include "modules/LiveValues.h"
#include "modules/NodeAccess.h"
#include "modules/sequencing/SequencerTiming.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <utility>

namespace tessivane
{
namespace
{
namespace input = positions::pin_sequencer::input;
namespace output = positions::pin_sequencer::output;
namespace parameter = positions::pin_sequencer::parameter;
// Types from sinePing up are sounds and lower ones are gates. The three must stay consecutive,
// because decayTime uses the distance from sinePing as an index.
constexpr int sinePing = 4, metalTick = 5, noiseClick = 6;
// In Hz, one per lane. The metal ratios multiply a lane's frequency to give its four partials.
constexpr std::array<double, 4> laneFrequencies{130.81278265, 195.99771799, 261.6255653, 329.62755691};
constexpr std::array<double, 4> metalRatios{4.07, 5.43, 6.79, 8.21};

// Seconds, spread geometrically between the two ends of the type's range as the width goes from
// 0.1 to 0.9. For sinePing a width of 0.5 gives the exponent 0.5 and so the square root of 0.025 *
// 2.0, about 0.224 s.
double decayTime (int type, float width) noexcept
{
    static constexpr std::array<std::pair<double, double>, 3> ranges{{{0.025, 2.0}, {0.015, 1.2}, {0.005, 0.6}}};
    const auto [shortest, longest] = ranges[(size_t)std::clamp (type - sinePing, 0, 2)];
    const double exponent = std::clamp (((double)finiteOr (width, 0.5f) - 0.1) / 0.8, 0.0, 1.0);
    return shortest * std::pow (longest / shortest, exponent);
}

// The constant is the natural logarithm of 1000, so the amplitude falls to a thousandth after the
// decay time. Processing stops a sound under 1e-5, which is 5/3 of that time: about 0.37 s for a
// decay of 0.224 s.
void setDecay (PinPercussionVoice& voice, float width) noexcept
{
    voice.width = width;
    voice.decay = std::exp (-6.907755279 / (decayTime (voice.type, width) * voice.sampleRate));
}

// Restarts a voice at full amplitude even if it still sounds. The noise word and filter states run
// on, so repeated noise clicks differ.
void startSound (PinPercussionVoice& voice, int type, double frequency, float width) noexcept
{
    voice.type = type;
    voice.amplitude = 1.0;
    voice.click = 1.0;
    voice.phases = {};
    for (size_t partial = 0; partial < voice.increments.size(); ++partial)
    {
        const double ratio = type == metalTick ? metalRatios[partial] : 1.0;
        // In cycles per sample. The cap of 0.4 keeps a partial below half the sample rate.
        voice.increments[partial] = std::min (ratio * frequency / voice.sampleRate, 0.4);
    }
    // Must follow the assignment of the type, which picks the decay range.
    setDecay (voice, width);
}

// With the amplitude at 0 the voice is no longer rendered. The filters are cleared so that the
// next noise sound doesn't begin with an old remainder.
void silence (PinPercussionVoice& voice) noexcept
{
    voice.amplitude = 0.0;
    voice.click = 0.0;
    voice.filterStates = {};
}

double sine (double phase) noexcept
{
    return std::sin (2.0 * std::numbers::pi * phase);
}

// One sample of a sounding voice, before the level.
double renderSound (PinPercussionVoice& voice) noexcept
{
    double sample = 0.0;
    if (voice.type == sinePing)
        sample = sine (voice.phases[0]);
    else if (voice.type == metalTick)
    {
        for (const double phase : voice.phases)
            sample += 0.25 * sine (phase);
    }
    else
    {
        const double white = (double)nextXorshift (voice.noiseWord) / 2147483648.0 - 1.0;
        auto& [low, band] = voice.filterStates;
        // `low` follows the noise below the lower corner. What is left after subtracting it goes
        // through the second smoother, so the band between the two corners remains. The tanh then
        // holds it within 0.8 either way.
        low += voice.filterCoefficients[0] * (white - low);
        band += voice.filterCoefficients[1] * ((white - low) - band);
        sample = 0.8 * std::tanh (1.3 * band);
    }
    // The click is a one-sided pulse of 0.25 at the onset, decaying apart from the amplitude's own
    // decay.
    sample += 0.25 * voice.click;
    voice.click *= voice.clickDecay;
    for (size_t partial = 0; partial < voice.phases.size(); ++partial)
    {
        // Phases move after they are read, so a sound starts at phase 0. Dropping the whole part
        // keeps them in 0..1, where long sounds lose no precision.
        voice.phases[partial] += voice.increments[partial];
        voice.phases[partial] -= std::floor (voice.phases[partial]);
    }
    return sample;
}

// Puts the lanes back to step -1, which the next running sample treats as the start of step 0, so
// a pin there sounds again. Clock settings and noise words are kept.
void resetLanes (PinSequencerState& state, float width) noexcept
{
    for (auto& lane : state.lanes)
        lane = {};
    for (auto& voice : state.voices)
    {
        voice.width = width;
        silence (voice);
    }
}
} // namespace

void makePinSequencerState (NodeRuntime& runtime, const RuntimeSetUpContext& context)
{
    auto& state = runtime.makeKindState<PinSequencerState>();
    const double rate = context.sampleRate;
    state.clocks.sampleRate = rate;
    const auto base = ((std::uint32_t)context.module.id * 4030u + (std::uint32_t)context.voiceIndex * 7919u) & ~1u;
    static constexpr std::array<std::uint32_t, 4> seeds{0xCE7E37FEu, 0x6C27BD34u, 0x8AEF236Cu, 0x2894A8A2u};
    const double clickDecay = std::exp (-1.0 / (rate * 0.0007));
    const double lowCoefficient = 1.0 - std::exp (-2.0 * std::numbers::pi * std::min (0.2 * rate, 1200.0) / rate);
    // Each corner is capped to a share of the sample rate. At 44100 Hz it stays at 12000 Hz; at
    // 22050 Hz it becomes 0.4 * 22050 = 8820 Hz.
    const double highCoefficient = 1.0 - std::exp (-2.0 * std::numbers::pi * std::min (0.4 * rate, 12000.0) / rate);
    for (size_t lane = 0; lane < state.voices.size(); ++lane)
    {
        auto& voice = state.voices[lane];
        voice.sampleRate = rate;
        voice.clickDecay = clickDecay;
        voice.filterCoefficients = {lowCoefficient, highCoefficient};
        // A xorshift word of 0 stays 0 for good, so 1 takes its place.
        voice.noiseWord = (base ^ seeds[lane]) != 0 ? base ^ seeds[lane] : 1u;
    }
}

void preparePinSequencerNode (const BlockPreparation& block, ModuleNode& node) noexcept
{
    auto* state = kindStateOf<PinSequencerState> (node);
    if (state == nullptr)
        return;
    // The clock is also refreshed on a coefficient step, while the reset gesture is left out of
    // it.
    computeClockPeriod (state->clocks, node.parameters.data(), block.transport.blockTempo);
    if (!block.coefficientStep)
        state->resetPending = state->resetPending || resetGestureNames (block, node);
}

void processPinSequencer (BlockContext& context, ModuleNode& node, int start, int count) noexcept
{
    auto* state = kindStateOf<PinSequencerState> (node);
    const auto& p = node.parameters;
    const int voice = context.voiceFor (node);
    const bool running = p[parameter::run] >= 0.5f;
    const float width = std::clamp (finiteOr (p[parameter::width], 0.5f), 0.1f, 0.9f);

    for (int position = start; position < start + count; ++position)
    {
        if (state == nullptr)
        {
            for (int port = 0; port <= output::mix; ++port)
                writeMono (node, port, position, 0.0f);
            continue;
        }
        const bool resetHigh =
            readInput (context.nodes, voice, node.input (input::reset), 0.0f, context.at (position)) > 0.5f;
        // A rise resets, not a high level, so an input held high doesn't hold the lanes at the
        // start.
        if ((resetHigh && !state->previousReset) || std::exchange (state->resetPending, false))
            resetLanes (*state, width);
        state->previousReset = resetHigh;

        // Steps and phases are kept, so the lanes go on from the same place afterwards. Silencing
        // the voices stops an old tail from coming back then.
        if (!running || node.bypassed)
        {
            for (auto& sound : state->voices)
                silence (sound);
            for (int port = 0; port <= output::mix; ++port)
                writeMono (node, port, position, 0.0f);
            continue;
        }

        float loudest = 0.0f;
        double sum = 0.0;
        bool percussionSounded = false;
        for (int index = 0; index < LaneClockState::lanes; ++index)
        {
            auto& lane = state->lanes[(size_t)index];
            const auto& clock = state->clocks.lane[(size_t)index];
            auto& sound = state->voices[(size_t)index];
            bool stepStarted = lane.step < 0;
            lane.step = std::max (lane.step, 0);
            // Adding 0.1 ten times in double gives slightly less than 1; without the tolerance
            // that step would start a sample late. The excess is carried over, so a phase of 1.25
            // continues at 0.25 and the timing doesn't drift.
            if (lane.phase >= 0.9999999999)
            {
                lane.phase = std::max (lane.phase - 1.0, 0.0);
                if (++lane.step > 15)
                {
                    lane.step = 0;
                    lane.cycles = (lane.cycles + 1) % 10000;
                }
                stepStarted = true;
            }
            // Pins lie lane after lane: with 16 per lane, step 3 of the second lane is pinA1 + 19.
            const bool pinIn =
                p[(size_t)(parameter::pinA1 + positions::pin_sequencer::pinsPerLane * index + lane.step)] > 0.5f;
            const float level = std::clamp (finiteOrZero (p[(size_t)(parameter::levelA + index)]), 0.0f, 1.0f);

            float out = 0.0f;
            if (clock.pulseType < sinePing)
            {
                // Splits the step into equal pulses: with 4 of them, phase 0.3 becomes 1.2 and so
                // 0.2 of the second pulse. The small addition keeps a pulse that falls due from
                // starting late through rounding.
                const double subPhase =
                    clock.pulsesPerStep > 1 ? std::fmod (lane.phase * clock.pulsesPerStep + 1e-10, 1.0) : lane.phase;
                out = pinIn && subPhase < clock.pulseWidth ? level : 0.0f;
            }
            else
            {
                // A step without a pin leaves the voice ringing. A width change during a sound
                // derives a new decay but keeps the amplitude; comparing the widths first saves
                // the pow and exp on other samples.
                if (stepStarted && pinIn)
                    startSound (sound, clock.pulseType, laneFrequencies[(size_t)index], width);
                else if (sound.amplitude >= 1e-5 && width != sound.width)
                    setDecay (sound, width);
                if (sound.amplitude >= 1e-5)
                {
                    out = (float)(renderSound (sound) * sound.amplitude * level);
                    sound.amplitude *= sound.decay;
                    percussionSounded = true;
                }
            }
            // Moved after use, so the first sample after a reset sees phase 0.
            lane.phase += clock.phaseIncrement;
            writeMono (node, index, position, out);
            loudest = std::max (loudest, out);
            sum += out;
        }
        // Gates alone mix to the highest, so overlapping gates don't add up: 1 and 0.5 give 1.
        // Once a percussive lane sounds, the mix is a quarter of the sum: 1, 0.5 and 0.2 give
        // 0.425.
        writeMono (node, output::mix, position, percussionSounded ? (float)(sum * 0.25) : loudest);
        for (size_t index = 0; index < state->lanes.size(); ++index)
        {
            showLiveValue (node, live_values::pin_sequencer::cycles[(int)index], (float)state->lanes[index].cycles);
            showLiveValue (node, live_values::pin_sequencer::rowStep[(int)index], (float)state->lanes[index].step);
        }
    }
}
} // namespace tessivane
