/*
 * Sums cables into mixer outputs for the channel, passive, CV and XY mixers. The configure and
 * make functions prepare settings and smoothing state ahead of time; the process functions read
 * both for each sample. They add each input's two lanes into a PairSum, or let the mixer state do
 * the summing, and pass the result to writePair, which decides whether the output is marked
 * stereo. Smoothers and products live in the runtime's kind state, so they carry on from one call
 * to the next, and publishCvMixerDisplay reads the CV mixer's products from there for the panel.
 */
#include "modules/routing/Mixers.h"

#include "base/FiniteValues.h"
#include "catalogue/KindPositions.h"
#include "catalogue/Kinds.h"
#include "dsp/SineTable.h"
#include "model/KindRoles.h"
#include "modules/LiveValues.h"
#include "modules/ModuleNodeIo.h"

#include <memory>

#include <algorithm>

namespace tessivane
{
namespace
{
// Both advanced mixers keep their master level at the same position.
namespace parameter = positions::advanced_mixer::parameter;
// processChannelMixer reads the master of both kinds through this one constant. Should the
// positions ever differ, the build stops here instead of one mixer scaling its output by another
// parameter.
static_assert ((int)parameter::master == (int)positions::stereo_advanced_mixer::parameter::master);

bool patched (const InputBinding& input) noexcept
{
    return input.count > 0 || !input.sources.empty();
}

// An index of -1, for a channel that lacks this input, counts as unpatched. The range test comes
// first so that node.input is never reached with a bad index.
bool patched (const ModuleNode& node, int input) noexcept
{
    return input >= 0 && input < node.inputCount && patched (node.input (input));
}

// The law also decides whether there is a master: processChannelMixer applies one to every kind
// whose law is not `none`. Giving a further kind a pan law therefore gives it a master level too.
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

    // Both lanes are summed whether flagged or not, and writePair later picks what is heard. A
    // flagged cable at gain 0 adds nothing and leaves the flag alone, so a muted stereo channel
    // does not turn a mono mix into a stereo one.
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
    // Each port owns one bit in the output masks. An unflagged pair repeats its first lane in the
    // companion, so a reader of the second lane still gets the mono signal. Values that are not
    // finite become 0 here and do not travel further through the patch.
    const auto bit = std::uint64_t{1} << port;
    node.output (port)[position] = finiteOrZero (pair.first);
    node.companion (port)[position] = finiteOrZero (pair.flagged ? pair.second : pair.first);
    const auto notes = node.currentNoteOutputs;
    // The stereo bit is set or cleared on each write, because the flag can change from one sample
    // to the next. The note bit follows it only with `asNote`; otherwise the note mask is passed
    // on unchanged.
    changeOutputShape (node, position,
                       {pair.flagged ? (node.stereoOutputs | bit) : (node.stereoOutputs & ~bit),
                        asNote ? (pair.flagged ? (notes | bit) : (notes & ~bit)) : notes});
}

// Null when the node has no runtime. The process functions then return early and leave their
// outputs untouched.
template <typename State>
State* stateOf (const ModuleNode& node) noexcept
{
    return node.runtime != nullptr ? node.runtime->kindStateAs<State>() : nullptr;
}

void storeLiveValue (ModuleNode& node, int parameter, float value) noexcept
{
    // The runtime is used unchecked, so callers must already hold a state taken from it. The index
    // is checked because a channel may have no such parameter.
    auto& live = node.runtime->liveValues;
    if (parameter >= 0 && parameter < (int)live.size())
        live[(size_t)parameter] = value;
}
} // namespace

void configureMixer (ModuleNode& node, const SettingsContext& context)
{
    const auto& module = context.module;
    auto settings = std::make_shared<MixerSettings>();
    // Sized kinds: the count was checked against the kind's range when the patch was validated.
    const int channels = std::clamp (module.extraInputs + 2, 0, 64);
    // Two inputs are the minimum layout, so extraInputs of 3 means 5 channels. The CV mixer needs
    // only the count, since its inputs are numbered from 0; the other kinds get a map that tells
    // each channel which inputs and parameters belong to it.
    if (module.kind == kinds::cvMixer)
    {
        settings->inputCount = channels;
        settings->submixes = module.submixes;
    }
    else
        settings->channels = mixerChannelMap (module.kind, channels);
    node.settings = std::move (settings);
}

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
    // The coefficient is worked out once from the sample rate, and processCvMixer only passes it
    // on, so a new rate needs a new state.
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

// Each channel's level and pan run through its own smoothers in the state, and the resulting gains
// scale its two sources into a left and a right sum. The master comes last, over the finished
// sums. Without state or settings nothing is written.
void processChannelMixer (BlockContext& context, ModuleNode& node, int start, int count) noexcept
{
    auto* state = stateOf<ChannelMixerState> (node);
    if (state == nullptr)
        return;

    const auto law = panLawOf (node.kind);
    const bool stereoInputs = isStereoMixerKind (node.kind);
    const bool hasMaster = law != PanLaw::none;
    const int voice = context.voiceFor (node);
    const auto* settings = node.settingsAs<MixerSettings>();
    if (settings == nullptr)
        return;
    const int channels = std::min ((int)settings->channels.size(), maxMixerChannels);
    const bool display = node.display.hasDisplay;

    for (int position = start; position < start + count; ++position)
    {
        const auto at = context.at (position);
        PairSum left, right;
        for (int c = 0; c < channels; ++c)
        {
            // An unpatched channel is skipped before its smoothers step, so they stand still and
            // continue from the held values once a cable arrives.
            const auto& channel = settings->channels[(size_t)c];
            if (!patched (node, channel.audioInput))
                continue;

            const auto leftSource = readControlInput (context.nodes, node, channel.audioInput, voice, 0.0f, at);
            // With the second socket empty, or on a kind with mono inputs, the same cable feeds
            // both sides and only the gains tell left from right.
            const auto rightSource =
                stereoInputs && patched (node, channel.secondAudioInput)
                    ? readControlInput (context.nodes, node, channel.secondAudioInput, voice, 0.0f, at)
                    : leftSource;

            const float levelTarget = channel.parameter >= 0 ? node.parameters[(size_t)channel.parameter] : 0.0f;
            // An unpatched CV reads as 1, and levelCvFactor is also told whether a cable is there,
            // so it can tell a missing cable from one that carries 1.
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
            if (display)
            {
                // Each channel lights two activity values, left and right.
                auto& activity = node.runtime->activity;
                // Channel 3 uses entries 6 and 7, so the activity array must hold two entries for
                // each channel.
                raisePeak (activity[(size_t)(2 * c)], leftSource.second * gains.left * channelState.effectiveGain);
                raisePeak (activity[(size_t)(2 * c + 1)],
                           rightSource.second * gains.right * channelState.effectiveGain);
                // Peaks collect over all samples, but the knob positions shown need only the
                // latest value.
                if (context.isLastSample (position))
                {
                    storeLiveValue (node, channel.parameter, channelState.effectiveGain);
                    if (law != PanLaw::none)
                        storeLiveValue (node, channel.secondParameter, channelState.storedPan);
                }
            }
        }

        if (hasMaster)
        {
            // The master smoother steps on each sample even when no channel is patched, so it has
            // already settled when a cable arrives later.
            const float master =
                state->master.next (finiteOrZero (node.parameters[parameter::master]), state->coefficient);
            left.first *= master;
            left.second *= master;
            right.first *= master;
            right.second *= master;
            // As in PairSum::add, a gain of exactly 0 removes the stereo image, so a closed master
            // gives a mono, silent output.
            if (master == 0.0f)
                left.flagged = right.flagged = false;
        }

        writePair (node, 0, position, left);
        // The plain mixer writes only port 0, which carries its left sum.
        if (node.kind != kinds::mixer)
            writePair (node, 1, position, right);
        if (display)
        {
            raisePeak (node.display.peaks[0], left.second);
            raisePeak (node.display.peaks[1], right.second);
        }
    }
}

void processPassiveMixer (BlockContext& context, ModuleNode& node, int start, int count) noexcept
{
    const int voice = context.voiceFor (node);
    // The passive mixer has no kind state and no smoothing: each patched input is added at gain 1,
    // so two cables at 0.5 give 1.0. The runtime matters only to the meters, which is why it is
    // tested there and not at the top.
    const int inputs = (int)std::min<std::int64_t> (node.inputCount, 64);
    for (int position = start; position < start + count; ++position)
    {
        const auto at = context.at (position);
        PairSum sum;
        for (int input = 0; input < inputs; ++input)
            if (patched (node.input (input)))
            {
                const auto sample = readControlInput (context.nodes, node, input, voice, 0.0f, at);
                sum.add (sample, 1.0f);
                // The meter at each socket.
                if (node.display.hasDisplay && node.runtime != nullptr && input < (int)node.runtime->activity.size())
                    raisePeak (node.runtime->activity[(size_t)input], sample.second);
            }
        writePair (node, 0, position, sum);
        // The master meter follows the output.
        if (node.display.hasDisplay)
            raisePeak (node.display.peaks[0], sum.second);
    }
}

void processCvMixer (BlockContext& context, ModuleNode& node, int start, int count) noexcept
{
    auto* state = stateOf<CvMixerRuntimeState> (node);
    if (state == nullptr || node.bypassed) // a bypassed CV Mixer leaves its outputs as they were
        return;

    const int voice = context.voiceFor (node);
    const auto* settings = node.settingsAs<MixerSettings>();
    // Without settings the count is 0, and the mixer still steps with no inputs. The upper limit
    // keeps the loop within the fixed arrays below.
    const int inputs = std::clamp (settings != nullptr ? (int)settings->inputCount : 0, 0, CvMixerState::maxInputs);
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
        // The second output is the first one inverted: a sum of 0.4 gives -0.4 there. Both share
        // one flag, and both mark it as a note image as well as a stereo one.
        writePair (node, 0, position, {result.sum, result.second, result.flagged}, true);
        writePair (node, 1, position, {-result.sum, -result.second, result.flagged}, true);
        if (node.display.hasDisplay)
        {
            // A flagged output shows its second lane.
            const float shown = result.flagged ? result.second : result.sum;
            raisePeak (node.display.peaks[0], shown);
            raisePeak (node.display.peaks[1], -shown);
        }
        // The submix variant adds A+B and C+D: the products of those inputs,
        // without the offset.
        for (int submix = 0; submix < 2 && 2 + submix < node.outputCount; ++submix)
        {
            // The products belong to the step just made, so this must stay after it. Submix 0 adds
            // products 0 and 1 into output 2, submix 1 adds 2 and 3 into output 3, and the loop
            // ends early when the node has fewer outputs. 100 + 50 is limited to 128.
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

    namespace input = positions::xy_mixer::input;
    const int voice = context.voiceFor (node);
    // Covers the first six sockets. With none of them patched, the X and Y outputs stay at 0
    // although the mixer still steps and the panel still shows its position.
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
        std::array<float, 4> gains{0.25f, 0.25f, 0.25f, 0.25f};
        // Bypass mixes the corners evenly, so four inputs at 1.0 give 1.0. The mixer does not step
        // meanwhile: its smoothers resume where they stopped, and x and y stay 0, so the panel
        // shows the parameters instead.
        if (node.bypassed)
        {
            for (const auto& corner : corners)
                mix.add (corner, 0.25f);
        }
        else
        {
            const float cvX = readInput (context.nodes, voice, node.input (input::cvX), 0.0f, at);
            const float cvY = readInput (context.nodes, voice, node.input (input::cvY), 0.0f, at);
            state->mixer.step (node.parameters.data(), cvX, cvY, state->coefficient, x, y);
            // Copied so that the display below uses the same gains as the mix, in bypass as well
            // as in normal running. Gain i belongs to input i.
            gains = state->mixer.gains;
            for (int i = 0; i < 4; ++i)
                mix.add (corners[(size_t)i], gains[(size_t)i]);
        }
        // The panel shows the position in effect and the level each input contributes.
        if (node.display.hasDisplay && context.isLastSample (position))
        {
            showLiveValue (node, live_values::xy_mixer::x,
                           node.bypassed ? node.parameters[positions::xy_mixer::parameter::x] : x);
            showLiveValue (node, live_values::xy_mixer::y,
                           node.bypassed ? node.parameters[positions::xy_mixer::parameter::y] : y);
            for (int i = 0; i < 4; ++i)
                showLiveValue (node, live_values::xy_mixer::contribution[i],
                               std::abs (finiteOrZero (corners[(size_t)i].second * gains[(size_t)i])));
        }
        writePair (node, 0, position, mix);
        node.output (positions::xy_mixer::output::x)[position] = anyPatched ? x : 0.0f;
        node.output (positions::xy_mixer::output::y)[position] = anyPatched ? y : 0.0f;
        node.companion (positions::xy_mixer::output::x)[position] =
            node.output (positions::xy_mixer::output::x)[position];
        node.companion (positions::xy_mixer::output::y)[position] =
            node.output (positions::xy_mixer::output::y)[position];
    }
}
} // namespace tessivane

namespace tessivane
{
void publishCvMixerDisplay (const DisplayPublication& module, ModulePreviewRecord& record) noexcept
{
    // A bypassed or absent module publishes zeros for all inputs, so the panel does not keep
    // showing its last values. A state can only come from a module that is shown, which makes the
    // later look at `bypassed` valid.
    const auto* state = module.shown != nullptr ? stateOf<CvMixerRuntimeState> (*module.shown) : nullptr;
    const bool showing = state != nullptr && !module.shown->bypassed;
    record.cvMixerFlaggedMask = showing ? (std::int32_t)state->mixer.flaggedMask : 0;
    for (int i = 0; i < CvMixerState::maxInputs; ++i)
        showLiveValue (record, live_values::cv_mixer::contribution[i],
                       showing ? state->mixer.products[(size_t)i] : 0.0f);
}
} // namespace tessivane
