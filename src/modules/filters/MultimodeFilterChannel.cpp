#include "modules/filters/MultimodeFilterChannel.h"

#include "dsp/FastMaths.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace tessivane
{
namespace
{
constexpr float log2Of20kHz = 14.287712f;

bool isTwelve (int response) noexcept
{
    return response >= 0 && response <= 6 && response % 2 == 0;
}

bool isTwentyFour (int response) noexcept
{
    return response >= 1 && response <= 7 && response % 2 == 1;
}

// Bit-for-bit comparison that sees a NaN as unchanged from a NaN.
bool sameSetting (float a, float b) noexcept
{
    return a == b || (std::isnan (a) && std::isnan (b));
}

std::int32_t clampedResponse (std::int32_t response) noexcept
{
    return response >= 0 && response < multimodeResponses ? response : 0;
}

float clampedResonance (float resonance) noexcept
{
    return std::isfinite (resonance) && resonance > 0.0f ? std::min (resonance, 1.0f) : 0.0f;
}

float clampedFrequency (const MultimodeFilterChannel& channel, float frequency) noexcept
{
    return std::isfinite (frequency) ? std::clamp (frequency, channel.lower, channel.upper)
                                     : std::clamp (20000.0f, channel.lower, channel.upper);
}

float tangentOf (const MultimodeFilterChannel& channel, float frequency) noexcept
{
    return (float)std::tan (std::numbers::pi * (double)frequency / channel.sampleRate);
}

bool weighted (const MultimodeFilterChannel& channel, int response) noexcept
{
    return channel.weights[(size_t)response].value() > 0.0f;
}

bool inUse (const MultimodeFilterChannel& channel, int response) noexcept
{
    return response == channel.response || weighted (channel, response);
}

bool anyInUse (const MultimodeFilterChannel& channel, bool (*family) (int)) noexcept
{
    for (int response = 0; response < multimodeResponses; ++response)
        if (family (response) && inUse (channel, response))
            return true;
    return false;
}

void clearStates (MultimodeFilterChannel& channel) noexcept
{
    channel.singleState = {};
    channel.first24State = {};
    channel.second24States = {};
    channel.formantStates = {};
}

void designFormantSet (MultimodeFilterChannel& channel, int set, float cutoff, float resonance, float oscillation) noexcept
{
    auto& designed = channel.formantDesigns[(size_t)set];
    std::array<float, 3> log2Formants{};
    for (size_t band = 0; band < 3; ++band)
        log2Formants[band] = channel.log2Formants[(size_t)set * 3 + band].value();
    if (designed.cutoff == cutoff && designed.resonance == resonance && designed.formants == log2Formants)
        return;
    designed = {cutoff, resonance, log2Formants};

    const float k = 1.0f / (2.5f * std::exp2 (2.5f * resonance));
    for (size_t band = 0; band < 3; ++band)
    {
        const float frequency = clampedFrequency (channel, std::exp2 (log2Formants[band]) * cutoff / 20000.0f);
        channel.formantStages[(size_t)set][band].design (tangentOf (channel, frequency), k, (0.35f + k) * oscillation);
    }
}

void initialise (MultimodeFilterChannel& channel, const MultimodeFilterSettings& settings) noexcept
{
    clearStates (channel);
    channel.seenCutoff = settings.cutoff;
    channel.clampedCutoff = clampedFrequency (channel, settings.cutoff);
    channel.log2Cutoff.jumpTo (fastLog2 (channel.clampedCutoff));
    channel.seenResonance = settings.resonance;
    channel.resonance.jumpTo (clampedResonance (settings.resonance));
    for (size_t i = 0; i < 6; ++i)
    {
        channel.seenFormants[i] = settings.formants[i];
        channel.log2Formants[i].jumpTo (std::log2 (clampedFrequency (channel, settings.formants[i])));
    }
    channel.wet.jumpTo (settings.active ? 1.0f : 0.0f);
    channel.response = clampedResponse (settings.response);
    for (int response = 0; response < multimodeResponses; ++response)
        channel.weights[(size_t)response].jumpTo (response == channel.response ? 1.0f : 0.0f);
    designMultimodeFilter (channel);
    channel.initialised = true;
}

void followCutoff (MultimodeFilterChannel& channel, float cutoff) noexcept
{
    if (sameSetting (cutoff, channel.seenCutoff))
        return;
    channel.seenCutoff = cutoff;
    const float clamped = clampedFrequency (channel, cutoff);
    if (clamped != channel.clampedCutoff)
    {
        channel.clampedCutoff = clamped;
        channel.log2Cutoff.retarget (fastLog2 (clamped), channel.glideLength);
    }
}

void followSettings (MultimodeFilterChannel& channel, const MultimodeFilterSettings& settings) noexcept
{
    followCutoff (channel, settings.cutoff);
    if (!sameSetting (settings.resonance, channel.seenResonance))
    {
        channel.seenResonance = settings.resonance;
        channel.resonance.retarget (clampedResonance (settings.resonance), channel.glideLength);
    }
    // The formants seldom change: one comparison of the whole set first (a NaN fails it and is then
    // compared value by value).
    if (settings.formants == channel.seenFormants)
        return;
    for (size_t i = 0; i < 6; ++i)
    {
        if (sameSetting (settings.formants[i], channel.seenFormants[i]))
            continue;
        channel.seenFormants[i] = settings.formants[i];
        auto& ramp = channel.log2Formants[i];
        ramp.retarget (std::log2 (clampedFrequency (channel, settings.formants[i])), channel.glideLength);
        channel.formantsGliding = channel.formantsGliding || ramp.steps > 0;
    }
}

// Starts the crossfade to `next`, clearing the states of a path that starts from nothing.
void changeResponse (MultimodeFilterChannel& channel, int next) noexcept
{
    if (isTwentyFour (next))
    {
        if (!(weighted (channel, 1) || weighted (channel, 3) || weighted (channel, 5) || weighted (channel, 7)))
            channel.first24State = {};
        if (!weighted (channel, next))
            channel.second24States[(size_t)(next / 2)] = {};
    }
    else if (isTwelve (next))
    {
        if (!(weighted (channel, 0) || weighted (channel, 2) || weighted (channel, 4) || weighted (channel, 6)))
            channel.singleState = {};
    }
    else if (!weighted (channel, next))
    {
        channel.formantStates[(size_t)(next - 8)] = {};
    }

    for (int response = 0; response < multimodeResponses; ++response)
        channel.weights[(size_t)response].retarget (response == next ? 1.0f : 0.0f, channel.weightLength);
    channel.response = next;
    channel.countdown = 0;
}

// The output of a 12 dB response (0, 2, 4 or 6) of the single stage's outputs.
float twelveOutput (const SvfOutputs& outputs, int response) noexcept
{
    return response == 0 ? outputs.low : response == 2 ? outputs.high : response == 4 ? outputs.band : outputs.notch;
}

// The outputs of the responses named in `wanted` (bit per response) for input x; shared stages run once.
std::array<float, multimodeResponses> renderResponses (MultimodeFilterChannel& channel, float x,
                                                       unsigned wanted) noexcept
{
    std::array<float, multimodeResponses> out{};
    if ((wanted & 0b1010101u) != 0)
    {
        const auto s = processStage (channel.single, channel.singleState, x);
        for (int response = 0; response <= 6; response += 2)
            out[(size_t)response] = twelveOutput (s, response);
    }
    if ((wanted & 0b10101010u) != 0)
    {
        const auto first = processStage (channel.first24, channel.first24State, x);
        const std::array<float, 4> firstOut{first.low, first.high, first.band, first.notch};
        for (int path = 0; path < 4; ++path)
        {
            const int response = 2 * path + 1;
            if ((wanted & (1u << response)) == 0)
                continue;
            const auto second =
                processStage (channel.second24, channel.second24States[(size_t)path], firstOut[(size_t)path]);
            const std::array<float, 4> secondOut{second.low, second.high, second.band, second.notch};
            out[(size_t)response] = secondOut[(size_t)path];
        }
    }
    for (int set = 0; set < 2; ++set)
    {
        if ((wanted & (1u << (8 + set))) == 0)
            continue;
        std::array<float, 3> bands{};
        for (size_t band = 0; band < 3; ++band)
            bands[band] =
                processStage (channel.formantStages[(size_t)set][band], channel.formantStates[(size_t)set][band], x)
                    .band;
        const float outer0 = set == 0 ? 1.0f : 0.52f;
        const float outer2 = set == 0 ? 0.52f : 1.0f;
        out[(size_t)(8 + set)] =
            (outer0 * bands[0] + 0.78f * bands[1] + outer2 * bands[2]) / (outer0 + 0.78f + outer2) * 3.9810717f;
    }
    return out;
}

// The cutoff, resonance and formant glides one sample on.
void advanceGlides (MultimodeFilterChannel& channel) noexcept
{
    channel.log2Cutoff.advance();
    channel.resonance.advance();
    if (channel.formantsGliding)
    {
        bool gliding = false;
        for (auto& ramp : channel.log2Formants)
        {
            ramp.advance();
            gliding = gliding || ramp.steps > 0;
        }
        channel.formantsGliding = gliding;
    }
}

// Every eighth sample, the stages are designed for where the glides stand.
void redesignWhenDue (MultimodeFilterChannel& channel) noexcept
{
    if (channel.countdown >= 1)
    {
        --channel.countdown;
        return;
    }
    const float log2Cutoff = channel.log2Cutoff.value();
    if (log2Cutoff != channel.cutoffLog2ForHz)
    {
        channel.cutoffLog2ForHz = log2Cutoff;
        channel.cutoffHz = fastExp2 (log2Cutoff);
    }
    designMultimodeFilter (channel);
    channel.countdown = 7;
}

// The current response's output while no crossfade runs.
float renderSettled (MultimodeFilterChannel& channel, float x) noexcept
{
    // One 12 dB response needs only its stage.
    if (isTwelve (channel.response))
        return twelveOutput (processStage (channel.single, channel.singleState, x), channel.response);
    return renderResponses (channel, x, 1u << channel.response)[(size_t)channel.response];
}

// The dry/wet mix of input and filter output; a result that is not finite clears the stages.
float wetOutput (MultimodeFilterChannel& channel, float x, float result, float wet) noexcept
{
    const float y = x + (result - x) * wet;
    if (std::isfinite (y))
        return y;
    clearStates (channel);
    return 0.0f;
}
} // namespace

std::int32_t multimodeResponseOfMode (float mode) noexcept
{
    static constexpr std::array<std::int32_t, multimodeResponses> responses{0, 4, 2, 1, 3, 5, 6, 7, 8, 9};
    const float choice = std::isfinite (mode) ? std::nearbyint (mode) : 0.0f;
    return responses[(size_t)std::clamp (choice, 0.0f, (float)(multimodeResponses - 1))];
}

float multimodeCutoffLimit (double sampleRate) noexcept
{
    if (!std::isfinite (sampleRate) || sampleRate <= 0.0)
        return 19845.0f;
    return std::max (1.0f, (float)std::min (0.45 * sampleRate, 20000.0));
}

MultimodeFilterChannel::MultimodeFilterChannel (double rate) noexcept
    : sampleRate (std::isfinite (rate) && rate > 0.0 ? rate : 44100.0)
{
    upper = multimodeCutoffLimit (sampleRate);
    lower = std::min (upper, 20.0f);
    glideLength = (std::int32_t)std::floor (0.015 * sampleRate);
    wetLength = (std::int32_t)std::floor (0.008 * sampleRate);
    weightLength = (std::int32_t)std::floor (0.012 * sampleRate);
    log2Cutoff.jumpTo (log2Of20kHz);
    weights[0].jumpTo (1.0f);
}

void designMultimodeFilter (MultimodeFilterChannel& channel) noexcept
{
    const float r = clampedResonance (channel.resonance.value());
    const float oscillation = std::clamp ((r - 0.9f) * 10.0f, 0.0f, 1.0f);
    const float cutoff = clampedFrequency (channel, channel.cutoffHz);
    const float emphasis = std::exp2 (2.0f * r * r);

    const auto due = [&] (MultimodeFilterChannel::Designed& designed)
    {
        if (designed.cutoff == cutoff && designed.resonance == r)
            return false;
        designed.cutoff = cutoff;
        designed.resonance = r;
        return true;
    };

    if (anyInUse (channel, isTwelve) && due (channel.singleDesign))
    {
        const float k = 1.0f / std::min (0.70710677f * emphasis, 8.0f);
        channel.single.design (tangentOf (channel, cutoff), k, (0.35f + k) * oscillation);
    }
    if (anyInUse (channel, isTwentyFour) && due (channel.doubleDesign))
    {
        // At resonance 0 the pair is a fourth-order Butterworth.
        const float tangent = tangentOf (channel, cutoff);
        channel.first24.design (tangent, 1.0f / std::min (0.5411961f * emphasis, 8.0f), 0.0f);
        const float k2 = 1.0f / std::min (1.306563f * emphasis, 8.0f);
        channel.second24.design (tangent, k2, (k2 + 0.35f) * oscillation);
    }
    for (int set = 0; set < 2; ++set)
        if (inUse (channel, 8 + set))
            designFormantSet (channel, set, cutoff, r, oscillation);
}

float processMultimodeFilter (MultimodeFilterChannel& channel, const MultimodeFilterSettings& settings,
                              float x) noexcept
{
    if (!channel.initialised)
        initialise (channel, settings);
    if (!std::isfinite (x))
    {
        clearStates (channel);
        return 0.0f;
    }

    const float wetTarget = settings.active ? 1.0f : 0.0f;
    channel.wet.retarget (wetTarget, channel.wetLength);
    if (wetTarget == 0.0f && channel.wet.steps == 0 && channel.wet.value() == 0.0f)
        return x;

    followSettings (channel, settings);
    const int next = clampedResponse (settings.response);
    if (next != channel.response)
        changeResponse (channel, next);

    advanceGlides (channel);
    redesignWhenDue (channel);

    float result = 0.0f;
    auto& current = channel.weights[(size_t)channel.response];
    if (current.steps == 0)
        result = renderSettled (channel, x);
    else
    {
        unsigned wanted = 0;
        for (int response = 0; response < multimodeResponses; ++response)
            if (weighted (channel, response))
                wanted |= 1u << response;
        const auto outputs = renderResponses (channel, x, wanted);
        float sum = 0.0f, weights = 0.0f;
        for (int response = 0; response < multimodeResponses; ++response)
        {
            if ((wanted & (1u << response)) == 0)
                continue;
            const float weight = channel.weights[(size_t)response].value();
            sum += weight * outputs[(size_t)response];
            weights += weight;
        }
        result = weights > 0.0f ? sum / weights : sum;
    }
    // Every crossfade starts all its ramps together, the current response's last: once it has
    // arrived, no weight moves.
    if (current.steps > 0)
        for (auto& weight : channel.weights)
            weight.advance();

    return wetOutput (channel, x, result, channel.wet.advance());
}

void processMultimodeFilterRun (MultimodeFilterChannel& channel, MultimodeFilterSettings settings, const float* cutoffs,
                                const float* in, float* out, int count) noexcept
{
    // The steady loop below serves a run that starts initialised, fully wet, on a settled response and
    // formant set, with finite input throughout; the sample step serves every other run.
    const bool steady = channel.initialised && settings.active && channel.wet.steps == 0 &&
                        channel.wet.target == 1.0f && clampedResponse (settings.response) == channel.response &&
                        channel.weights[(size_t)channel.response].steps == 0 && !channel.formantsGliding &&
                        settings.formants == channel.seenFormants &&
                        std::all_of (in, in + count, [] (float x) { return std::isfinite (x); });
    if (!steady)
    {
        for (int i = 0; i < count; ++i)
        {
            settings.cutoff = cutoffs[i];
            out[i] = processMultimodeFilter (channel, settings, in[i]);
        }
        return;
    }
    // What the sample step follows besides the cutoff stays as it is over the run: followed once.
    settings.cutoff = cutoffs[0];
    followSettings (channel, settings);
    for (int i = 0; i < count; ++i)
    {
        followCutoff (channel, cutoffs[i]);
        advanceGlides (channel);
        redesignWhenDue (channel);
        out[i] = wetOutput (channel, in[i], renderSettled (channel, in[i]), 1.0f);
    }
}
} // namespace tessivane
