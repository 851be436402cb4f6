#include "modules/filters/MultimodeFilterSettled.h"

#include "catalogue/KindPositions.h"
#include "engine/interface/CableReaders.h"
#include "modules/LiveValues.h"
#include "modules/NodeAccess.h"
#include "modules/filters/MultimodeCutoffOctaves.h"
#include "modules/filters/MultimodeFilter.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>

namespace tessivane
{
namespace
{
namespace input = positions::multimode_filter::input;
namespace parameter = positions::multimode_filter::parameter;

// A stage that starts ringing by itself from silence: its damping at zero energy is below zero.
bool seeds (const ResonantSvfStage& stage) noexcept
{
    return stage.kRes > 0.0f && stage.k < stage.kRes;
}

bool atRest (const SvfState& state) noexcept
{
    return state.s1 == 0.0f && state.s2 == 0.0f;
}

// The states of the stages the channel's response runs through. Asked before any input is read, since
// a filter that sounds (nearly every run that asks) leaves here.
bool stagesAtRest (const MultimodeFilterChannel& channel) noexcept
{
    const int response = channel.response;
    if (response < 0 || response > 7)
        return false;
    if (response % 2 == 0)
        return atRest (channel.singleState);
    return atRest (channel.first24State) && atRest (channel.second24States[(size_t)(response / 2)]);
}

// The run's input `index` as a value it holds, to the bit, over positions 0 .. count - 1; false when it
// moves.
bool heldValue (const BlockContext& context, const ModuleNode& node, int index, int count, float& value) noexcept
{
    bool flagged = false;
    if (readsStillInput (context.nodes, node.input (index), context.voiceFor (node), 0.0f, context.at (0), value,
                         flagged))
        return true;
    // Told by no source: read.
    const RunInput reader (context.nodes, node.input (index), context.voiceFor (node), 0.0f, context.at (0));
    float scratch[maxRunLength];
    const float* values = reader.valuesAt (0, count, scratch);
    const auto first = std::bit_cast<std::uint32_t> (values[0]);
    std::uint32_t differs = 0;
    for (int i = 1; i < count; ++i)
        differs |= std::bit_cast<std::uint32_t> (values[i]) ^ first;
    value = values[0];
    return differs == 0;
}

// Whether the run's input `index` is exact silence (zeros of either sign: through stages at rest both give
// the same output, +0, and leave zeros in the states).
bool heldSilence (const BlockContext& context, const ModuleNode& node, int index, int count) noexcept
{
    float held = 0.0f;
    bool flagged = false;
    if (readsStillInput (context.nodes, node.input (index), context.voiceFor (node), 0.0f, context.at (0), held,
                         flagged))
        return held == 0.0f;
    const RunInput reader (context.nodes, node.input (index), context.voiceFor (node), 0.0f, context.at (0));
    float scratch[maxRunLength];
    const float* values = reader.valuesAt (0, count, scratch);
    bool silent = true;
    for (int i = 0; i < count; ++i)
        silent &= values[i] == 0.0f;
    return silent;
}
} // namespace

bool multimodeChannelSettled (const MultimodeFilterChannel& channel, const MultimodeFilterSettings& settings,
                              float octaves, float resonance) noexcept
{
    const int response = channel.response;
    if (!channel.initialised || !settings.active || response < 0 || response > 7 || settings.response != response ||
        channel.countdown < 0 || channel.countdown > 7)
        return false;
    // Fully wet, no crossfade, the formants (which a 12 or 24 dB response does not hear) not moving.
    if (channel.wet.steps != 0 || channel.wet.target != 1.0f || channel.weights[(size_t)response].steps != 0 ||
        channel.formantsGliding || settings.formants != channel.seenFormants)
        return false;
    // The glides have arrived where the run aims them.
    const auto& cutoff = channel.log2Cutoff;
    const auto& gliding = channel.resonance;
    if (cutoff.steps != 0 || rampTargetsDiffer (octaves, cutoff.target) || gliding.steps != 0 ||
        !(resonance == channel.seenResonance))
        return false;
    // The stages are designed for where the glides stand, so a design due in the run changes nothing.
    const bool twelve = response % 2 == 0;
    const auto& designed = twelve ? channel.singleDesign : channel.doubleDesign;
    const float hz =
        std::clamp (std::isfinite (channel.cutoffHz) ? channel.cutoffHz : 20000.0f, channel.lower, channel.upper);
    const float r = std::isfinite (gliding.value()) && gliding.value() > 0.0f ? std::min (gliding.value(), 1.0f) : 0.0f;
    if (!(channel.cutoffLog2ForHz == cutoff.value()) || !(designed.cutoff == hz) || !(designed.resonance == r))
        return false;
    // Silence through stages at rest that do not start ringing by themselves is silence.
    if (!stagesAtRest (channel))
        return false;
    return twelve ? !seeds (channel.single) : !seeds (channel.first24) && !seeds (channel.second24);
}

void passSettledSamples (MultimodeFilterChannel& channel, int count) noexcept
{
    // Each sample counts down by one and a design at zero starts it again at 7: a step of -1 modulo 8.
    channel.countdown = (std::int32_t) (((channel.countdown - count) % 8 + 8) % 8);
}

bool multimodeFilterSettledRun (BlockContext& context, ModuleNode& node, int count, SettledValues&) noexcept
{
    auto* filter = kindStateOf<MultimodeFilterState> (node);
    if (node.bypassed || filter == nullptr || count <= 0 || !stagesAtRest (filter->left))
        return false;
    const bool rightPatched = inputPatched (node, input::right);
    if (!heldSilence (context, node, input::left, count) ||
        (rightPatched && (!filter->rightStarted || !heldSilence (context, node, input::right, count))))
        return false;

    // The settings and glide targets as the run reads them.
    const auto& p = node.parameters;
    MultimodeFilterSettings settings;
    if (const auto* formants = node.settingsAs<MultimodeFormants>())
        settings.formants = formants->frequencies;
    settings.response = multimodeResponseOfMode (p[parameter::mode]);
    float frequency = 0.0f, resonanceInput = 0.0f;
    if (!heldValue (context, node, input::frequency, count, frequency) ||
        !heldValue (context, node, input::resonance, count, resonanceInput))
        return false;
    settings.resonance = std::clamp (finiteOrZero (p[parameter::resonance] + resonanceInput), 0.0f, 1.0f);
    // The glide's target in octaves. The last rendered run ended at the cutoff and FREQ the cutoff cache
    // holds and aimed the glide at them: then the target stands.
    const auto& left = filter->left;
    float octaves[8] = {frequency}; // cutoffOctavesOf fills a whole vector
    const auto& cache = filter->cutoff;
    if (cache.lastParameter == p[parameter::cutoff] && cache.lastInput == frequency)
        octaves[0] = left.log2Cutoff.target;
    else
        cutoffOctavesOf (p[parameter::cutoff], left.lower, left.upper, left.upper, octaves, 1);
    if (!multimodeChannelSettled (filter->left, settings, octaves[0], settings.resonance) ||
        (filter->rightStarted && !multimodeChannelSettled (filter->right, settings, octaves[0], settings.resonance)))
        return false;

    // What the run does besides rendering.
    passSettledSamples (filter->left, count);
    if (filter->rightStarted)
        passSettledSamples (filter->right, count);
    const float limit = left.upper;
    const float shownCutoff = filter->cutoff.get (
        p[parameter::cutoff], frequency, [limit] (float c, float x) { return modulatedCutoffBelow (c, x, limit); });
    node.display.pushStreamSilence (count);
    if (node.display.hasDisplay)
    {
        showLiveValue (node, live_values::filter::cutoff, shownCutoff);
        showLiveValue (node, live_values::filter::resonance, settings.resonance);
    }
    return true;
}
} // namespace tessivane
