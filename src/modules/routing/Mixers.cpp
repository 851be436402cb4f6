#include "modules/routing/Mixers.h"

#include "base/FiniteValues.h"
#include "catalogue/Kinds.h"
#include "dsp/SineTable.h"

#include <algorithm>

namespace tessivane
{
namespace
{
constexpr int masterParameter = 4;

bool patched (const InputBinding& input) noexcept
{
    return input.count > 0 || !input.sources.empty();
}

bool patched (const ModuleNode& node, int input) noexcept
{
    return input >= 0 && input < node.inputCount && patched (node.input (input));
}

PanLaw panLawOf (Kind kind) noexcept
{
    return kind == kinds::advancedMixer         ? PanLaw::equalPower
           : kind == kinds::stereoAdvancedMixer ? PanLaw::balance
                                                : PanLaw::none;
}

// A pair of lanes and whether it carries a stereo (or note) image.
struct PairSum
{
    float first = 0.0f;
    float second = 0.0f;
    bool flagged = false;

    void add (const CableSample& sample, float gain) noexcept
    {
        first += sample.value * gain;
        second += sample.second * gain;
        flagged = flagged || (sample.flag && gain != 0.0f);
    }
};

// Writes output `port` at `position`: the first lane always, the second as a
// stereo image when flagged.
void writePair (ModuleNode& node, int port, int position, const PairSum& pair, bool asNote = false) noexcept
{
    const auto bit = std::uint64_t{1} << port;
    auto& masks = node.masks[position];
    node.output (port)[position] = finiteOrZero (pair.first);
    node.companion (port)[position] = finiteOrZero (pair.flagged ? pair.second : pair.first);
    masks.stereo = pair.flagged ? (masks.stereo | bit) : (masks.stereo & ~bit);
    if (asNote)
        masks.notes = pair.flagged ? (masks.notes | bit) : (masks.notes & ~bit);
    node.stereoOutputs = masks.stereo;
    node.currentNoteOutputs = masks.notes;
}

template <typename State>
State* stateOf (ModuleNode& node) noexcept
{
    return node.runtime != nullptr ? node.runtime->kindStateAs<State>() : nullptr;
}
} // namespace

void makeChannelMixerState (NodeRuntime& runtime, const RuntimeSetUpContext& context)
{
    auto& state = runtime.makeKindState<ChannelMixerState>();
    // The equal-power law reads the shared sine table: build it here, off the audio thread.
    if (context.module.kind == kinds::advancedMixer)
        (void)sharedSineTable();
    // A bypassed module keeps the state's first values: its smoothers hold where they start.
    if (!context.module.bypassed)
        state.coefficient = onePoleCoefficient (context.sampleRate, mixerSmoothingSeconds);
}

void makeCvMixerState (NodeRuntime& runtime, const RuntimeSetUpContext& context)
{
    auto& state = runtime.makeKindState<CvMixerRuntimeState>();
    if (!context.module.bypassed)
        state.coefficient = onePoleCoefficient (context.sampleRate, mixerSmoothingSeconds);
}

void makeXyMixerState (NodeRuntime& runtime, const RuntimeSetUpContext& context)
{
    auto& state = runtime.makeKindState<XyMixerRuntimeState>();
    if (!context.module.bypassed)
        state.coefficient = onePoleCoefficient (context.sampleRate, mixerSmoothingSeconds);
}

void processChannelMixer (BlockContext& context, ModuleNode& node, int start, int count) noexcept
{
    auto* state = stateOf<ChannelMixerState> (node);
    if (state == nullptr)
        return;

    const auto law = panLawOf (node.kind);
    const bool stereoInputs = node.kind == kinds::stereoMixer || node.kind == kinds::stereoAdvancedMixer;
    const bool hasMaster = law != PanLaw::none;
    const int voice = context.voiceFor (node);
    const int channels = std::min ((int)node.mixerChannels.size(), maxMixerChannels);

    for (int position = start; position < start + count; ++position)
    {
        const auto at = context.at (position);
        PairSum left, right;
        for (int c = 0; c < channels; ++c)
        {
            const auto& channel = node.mixerChannels[(size_t)c];
            if (!patched (node, channel.audioInput))
                continue;

            const auto leftSource = readControlInput (context.nodes, node, channel.audioInput, voice, 0.0f, at);
            const auto rightSource =
                stereoInputs && patched (node, channel.secondAudioInput)
                    ? readControlInput (context.nodes, node, channel.secondAudioInput, voice, 0.0f, at)
                    : leftSource;

            const float levelTarget = channel.parameter >= 0 ? node.parameters[(size_t)channel.parameter] : 0.0f;
            const bool cvPatched = patched (node, channel.controlInput);
            const float cv =
                cvPatched ? readInput (context.nodes, voice, node.input (channel.controlInput), 1.0f, at) : 1.0f;
            const float panTarget =
                channel.secondParameter >= 0 ? node.parameters[(size_t)channel.secondParameter] : 0.0f;
            const float panCv =
                patched (node, channel.secondControlInput)
                    ? readInput (context.nodes, voice, node.input (channel.secondControlInput), 0.0f, at)
                    : 0.0f;

            auto& channelState = state->channels[(size_t)c];
            const auto gains = channelState.step (levelTarget, levelCvFactor (cv, cvPatched), law, panTarget, panCv,
                                                  state->coefficient);
            left.add (leftSource, gains.left * channelState.effectiveGain);
            right.add (rightSource, gains.right * channelState.effectiveGain);
        }

        if (hasMaster)
        {
            const float master =
                state->master.next (finiteOrZero (node.parameters[masterParameter]), state->coefficient);
            left.first *= master;
            left.second *= master;
            right.first *= master;
            right.second *= master;
            if (master == 0.0f)
                left.flagged = right.flagged = false;
        }

        writePair (node, 0, position, left);
        if (node.kind != kinds::mixer)
            writePair (node, 1, position, right);
    }
}

void processPassiveMixer (BlockContext& context, ModuleNode& node, int start, int count) noexcept
{
    const int voice = context.voiceFor (node);
    const int inputs = (int)std::min<std::int64_t> (node.inputCount, 64);
    for (int position = start; position < start + count; ++position)
    {
        const auto at = context.at (position);
        PairSum sum;
        for (int input = 0; input < inputs; ++input)
            if (patched (node.input (input)))
                sum.add (readControlInput (context.nodes, node, input, voice, 0.0f, at), 1.0f);
        writePair (node, 0, position, sum);
    }
}

void processCvMixer (BlockContext& context, ModuleNode& node, int start, int count) noexcept
{
    auto* state = stateOf<CvMixerRuntimeState> (node);
    if (state == nullptr || node.bypassed) // a bypassed CV Mixer leaves its outputs as they were
        return;

    const int voice = context.voiceFor (node);
    const int inputs = std::clamp ((int)node.channelCount, 0, CvMixerState::maxInputs);
    std::array<float, CvMixerState::maxInputs> first{}, second{};
    std::array<bool, CvMixerState::maxInputs> flags{};
    for (int position = start; position < start + count; ++position)
    {
        const auto at = context.at (position);
        for (int i = 0; i < inputs; ++i)
        {
            const auto sample = readControlInput (context.nodes, node, i, voice, 0.0f, at);
            first[(size_t)i] = sample.value;
            second[(size_t)i] = sample.second;
            flags[(size_t)i] = sample.flag;
        }
        const auto result = state->mixer.step (first.data(), second.data(), flags.data(), inputs,
                                               node.parameters.data(), state->coefficient);
        writePair (node, 0, position, {result.sum, result.second, result.flagged}, true);
        writePair (node, 1, position, {-result.sum, -result.second, result.flagged}, true);
        // The submix variant adds A+B and C+D: the products of those inputs,
        // without the offset.
        for (int submix = 0; submix < 2 && 2 + submix < node.outputCount; ++submix)
        {
            const auto& products = state->mixer.products;
            const float sum =
                std::clamp (products[(size_t)(2 * submix)] + products[(size_t)(2 * submix + 1)], -128.0f, 128.0f);
            node.output (2 + submix)[position] = node.companion (2 + submix)[position] = sum;
        }
    }
}

void processXyMixer (BlockContext& context, ModuleNode& node, int start, int count) noexcept
{
    auto* state = stateOf<XyMixerRuntimeState> (node);
    if (state == nullptr)
        return;

    constexpr int cvXInput = 4;
    constexpr int cvYInput = 5;
    const int voice = context.voiceFor (node);
    bool anyPatched = false;
    for (int input = 0; input < 6; ++input)
        anyPatched = anyPatched || patched (node, input);

    for (int position = start; position < start + count; ++position)
    {
        const auto at = context.at (position);
        std::array<CableSample, 4> corners;
        for (int i = 0; i < 4; ++i)
            corners[(size_t)i] = readControlInput (context.nodes, node, i, voice, 0.0f, at);

        PairSum mix;
        float x = 0.0f, y = 0.0f;
        if (node.bypassed)
        {
            for (const auto& corner : corners)
                mix.add (corner, 0.25f);
        }
        else
        {
            const float cvX = readInput (context.nodes, voice, node.input (cvXInput), 0.0f, at);
            const float cvY = readInput (context.nodes, voice, node.input (cvYInput), 0.0f, at);
            state->mixer.step (node.parameters.data(), cvX, cvY, state->coefficient, x, y);
            for (int i = 0; i < 4; ++i)
                mix.add (corners[(size_t)i], state->mixer.gains[(size_t)i]);
        }
        writePair (node, 0, position, mix);
        node.output (1)[position] = anyPatched ? x : 0.0f;
        node.output (2)[position] = anyPatched ? y : 0.0f;
        node.companion (1)[position] = node.output (1)[position];
        node.companion (2)[position] = node.output (2)[position];
    }
}
} // namespace tessivane
