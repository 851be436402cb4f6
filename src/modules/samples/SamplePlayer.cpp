/*
 * Plays a trimmed region of a loaded sample at a pitch-dependent rate, once or looped. Editor
 * gestures are first stored as pending requests in the state, and the next processed sample
 * consumes them together with the TRIG edge. Each output sample keeps one order: requests, region
 * check, rate, read, advance, region check again. The read is linear, or a windowed sinc over the
 * sample or a half-rate copy when filtering is on and the source runs faster than the output. The
 * display only reads what processing left in the state.
 */
#include "modules/samples/SamplePlayer.h"

#include "catalogue/KindPositions.h"
#include "dsp/SincInterpolation.h"
#include "model/SampleData.h"
#include "modules/NodeAccess.h"
#include "modules/samples/SampleSettings.h"

#include <algorithm>
#include <bit>
#include <cmath>

namespace tessivane
{
namespace
{
namespace input = positions::sample_player::input;
namespace parameter = positions::sample_player::parameter;

struct Region
{
    int start = 0, end = 1; // frames [start, end)
};

// The trimmed region: at least one frame, even when the end knob lies before the start.
Region regionOf (const ModuleNode& node, int length) noexcept
{
    const double startFraction = finiteOrZero (node.parameters[parameter::start]);
    const double endFraction = finiteOrZero (node.parameters[parameter::end]);
    // Rounds outward, start down and end up, so partly covered frames belong to the region. With
    // 1000 frames, start 0.25 and end 0.1 give 250 and 100, which becomes [250, 251). The length
    // must be at least 1.
    const int start = std::max (0, (int)std::min ((double)length - 1.0, std::trunc ((double)length * startFraction)));
    const double end = std::min ((double)length, std::ceil ((double)length * endFraction));
    return {start, end > (double)start ? (int)end : start + 1};
}

// Starts, stops and seeks: a TRIG edge, the editor's requests, or the one start of an unpatched TRIG.
void followRequests (SamplePlayerState& state, const Region& region, int length, bool edge, bool triggerPatched,
                     float startPosition) noexcept
{
    // The order of start, stop and seek settles ties: a stop beats a TRIG edge in the same sample,
    // and a seek replaces the start position unless an edge came, which drops the seek.
    const bool start = edge || state.pendingPlay > 0 || (!triggerPatched && !state.startedOnce);
    if (start)
    {
        state.startedOnce = state.playing = true;
        state.passStart = region.start;
        // A kept seek is clamped again because the region may have moved since. Otherwise the
        // position input spans first to last frame: 0.5 in [100, 201) starts at 150.
        if (state.keepSeek && !edge)
            state.position = std::clamp (state.position, (double)region.start, (double)region.end - 1.0);
        else
            state.position =
                region.start + (double)std::clamp (startPosition, 0.0f, 1.0f) * (region.end - region.start - 1);
        state.keepSeek = false;
    }
    if (state.pendingPlay < 0)
        state.playing = false;
    if (state.pendingSeek >= 0.0f && !edge)
    {
        // The seek is a share of the whole file, not of the region: 0.1 of 1000 frames is frame
        // 100, raised to 250 if the region starts there.
        state.position =
            std::clamp ((double)state.pendingSeek * length, (double)region.start, (double)region.end - 1.0);
        if (!state.playing)
            state.keepSeek = true;
    }
    // Requests count once. This runs for each sample, so one left standing would start, stop or
    // seek again at the next.
    state.pendingPlay = 0;
    state.pendingSeek = -1.0f;
}

// Past the region's end: a loop wraps, a one-shot stops there. True while playing.
bool keepInRegion (SamplePlayerState& state, const Region& region, bool loop) noexcept
{
    if (state.position < region.end)
        return true;
    if (loop)
    {
        // The remainder keeps the fraction and copes with a step longer than the loop: 350.5 in
        // [100, 200) wraps to 150.5.
        state.position = region.start + std::fmod (state.position - region.start, (double)(region.end - region.start));
        return true;
    }
    // The position parks at the end, so the playhead rests there until the next start or seek.
    state.position = region.end;
    state.playing = false;
    return false;
}

PlaybackValue linearRead (const juce::AudioBuffer<float>& audio, const Region& region, bool loop,
                          double position) noexcept
{
    const int i = std::clamp ((int)position, region.start, region.end - 1);
    const double d = position - i;
    // After the region's last frame a loop blends into its first, while a one-shot repeats the
    // last, so frames outside the trim are not heard.
    const int next = i + 1 < region.end ? i + 1 : loop ? region.start : i;
    const auto read = [&] (int channel)
    {
        // A mono sample gives its one channel to both sides.
        const float* samples = audio.getReadPointer (std::min (channel, audio.getNumChannels() - 1));
        return (float)((double)samples[i] + d * ((double)samples[next] - (double)samples[i]));
    };
    return {read (0), read (1)};
}

// The read faster than the source: from the half-rate copy that keeps the kernel short, as long as the
// kernel stays clear of the region's edges there.
PlaybackValue filteredRead (const SampleData& data, const Region& region, bool loop, double position,
                            double rate) noexcept
{
    int factor = 1;
    const juce::AudioBuffer<float>* source = &data.audio;
    for (size_t copy = 0; copy < data.levels.size(); ++copy)
    {
        // The margin grows with the rate and the copy's factor. Rate 5 needs 103 frames to both
        // edges for the first copy and 167 for the second; the third is refused because 5 is below
        // 8. Nearer an edge, a finer source is read.
        const double margin = 14.0 * rate + 64.0 * factor - 31.0;
        if (rate < 2.0 * factor || position - region.start < margin || region.end - position < margin)
            break;
        factor *= 2;
        source = &data.levels[copy];
    }
    // The kernel is sized for the rate that remains in the chosen copy: rate 5 at factor 4 leaves
    // 1.25 and a half length of 18 instead of 70.
    const double scaled = rate / factor;
    SincKernel kernel;
    kernel.halfLength = std::min ((int)std::ceil (14.0 * scaled), 512);
    kernel.step = std::llround ((double)SincKernel::unitStep / scaled);
    // Rises from 0 at rate 1 to its full 1 at rate 1 + 1/64.
    kernel.quality = (float)std::min (64.0 * (rate - 1.0), 1.0);
    const float* left = source->getReadPointer (0);
    const float* right = source->getReadPointer (std::min (1, source->getNumChannels() - 1));
    if (factor == 1)
        return processSamplePlayback (kernel, left, right, region.start, region.end, loop ? region.start : -1,
                                      position);
    // A copy is read over its whole length without a loop, since the margin already keeps the
    // kernel off the region's edges. The position is converted to the copy's frames.
    return processSamplePlayback (kernel, left, right, 0, source->getNumSamples(), -1, position / factor);
}
} // namespace

// A new state is stopped, with nothing pending and a NaN cached note. NaN differs from every note,
// so the first sample played works out the rate.
void makeSamplePlayerState (NodeRuntime& runtime, const RuntimeSetUpContext& context)
{
    buildSincInterpolationTable(); // here, never on the audio thread
    runtime.makeKindState<SamplePlayerState>().level.setLength (0.005, context.sampleRate);
}

void prepareSamplePlayerNode (const BlockPreparation& block, ModuleNode& node) noexcept
{
    auto* state = kindStateOf<SamplePlayerState> (node);
    if (state == nullptr)
        return;
    if (block.gestures.moduleSwitch.names (node.moduleId, node.instanceToken))
        state->pendingPlay = block.gestures.moduleSwitch.payload != 0 ? 1 : -1;
    if (block.gestures.moduleValue.names (node.moduleId, node.instanceToken))
    {
        // The payload carries the bits of a float. A value that is not finite becomes -1, which
        // means no seek.
        const float seek = std::bit_cast<float> (block.gestures.moduleValue.payload);
        state->pendingSeek = std::isfinite (seek) ? std::clamp (seek, 0.0f, 1.0f) : -1.0f;
    }
}

void processSamplePlayer (BlockContext& context, ModuleNode& node, int start, int count) noexcept
{
    auto* state = kindStateOf<SamplePlayerState> (node);
    const auto* sample = node.settingsAs<SampleSettings>();
    const auto* data = sample != nullptr ? sample->data.get() : nullptr;
    const int length = data != nullptr ? data->audio.getNumSamples() : 0;
    // The length is 0 without data, so testing it first guards the reads through data that follow.
    const bool usable = state != nullptr && !node.bypassed && length >= 1 && data->audio.getNumChannels() >= 1 &&
                        data->sampleRate > 0.0 && std::isfinite (data->sampleRate) && context.sampleRate > 0.0 &&
                        std::isfinite (context.sampleRate);
    // Silence goes out first, so both outputs are defined when the sample is unusable or playback
    // is stopped.
    for (int position = start; position < start + count; ++position)
    {
        writeMono (node, 0, position, 0.0f);
        writeMono (node, 1, position, 0.0f);
    }
    if (!usable)
        return;

    const int voice = context.voiceFor (node);
    const bool triggerPatched = inputPatched (node, input::trigger);
    const bool loop = node.parameters[parameter::mode] > 0.5f;
    const bool filtered = sample->filteredPlayback && !data->levels.empty();
    // The region and the mode are taken once per call, while level, tune and the inputs are read
    // for each sample.
    const auto region = regionOf (node, length);
    for (int position = start; position < start + count; ++position)
    {
        const auto at = context.at (position);
        // The value is an offset in semitones from note 60, so note 72 with tune 0 gives 12. Pitch
        // that is not finite counts as 60.
        const float note = finiteOr (readPitchInput (context.nodes, node, input::pitch, voice, at), 60.0f) - 60.0f +
                           finiteOrZero (node.parameters[parameter::tune]);
        state->displayNote = note;
        const float level = state->level.next (node.parameters[parameter::level]);

        // An unpatched TRIG counts as low. The previous value lives in the state, so a level held
        // high across calls starts playback only once.
        const bool high =
            triggerPatched && readInput (context.nodes, voice, node.input (input::trigger), 0.0f, at) > 0.5f;
        const bool edge = high && !state->previousTrigger;
        state->previousTrigger = high;
        const float startPosition =
            std::max (0.0f, readInput (context.nodes, voice, node.input (input::position), 0.0f, at));
        followRequests (*state, region, length, edge, triggerPatched, startPosition);

        if (state->playing && keepInRegion (*state, region, loop))
        {
            // The exponential is recomputed only when one of its three sources changes. Note 12
            // with a 48 kHz sample in a 96 kHz engine gives 2 * 0.5 = 1.
            if (note != state->cachedNote || context.sampleRate != state->cachedEngineRate ||
                data->sampleRate != state->cachedSourceRate)
            {
                state->cachedNote = note;
                state->cachedEngineRate = context.sampleRate;
                state->cachedSourceRate = data->sampleRate;
                state->rate =
                    std::exp2 (std::clamp (note, -60.0f, 60.0f) / 12.0) * data->sampleRate / context.sampleRate;
            }
            const auto value = filtered && state->rate > 1.0
                                   ? filteredRead (*data, region, loop, state->position, state->rate)
                                   : linearRead (data->audio, region, loop, state->position);
            writeMono (node, 0, position, value.left * level);
            writeMono (node, 1, position, value.right * level);
            state->position += state->rate;
            // Checked again after the advance, so a one-shot already counts as stopped at its last
            // sample; the check before the read catches a region that changed between calls.
            keepInRegion (*state, region, loop);
        }
        if (context.isLastSample (position))
            state->displayPlayhead = (float)std::clamp (state->position / length, 0.0, 1.0);
    }
}

void publishSamplePlayerDisplay (const DisplayPublication& module, ModulePreviewRecord& record) noexcept
{
    const auto* state = shownKindStateOf<SamplePlayerState> (module);
    record.status = state != nullptr && state->playing ? 1 : 0;
    record.kindValues[0] = state != nullptr ? state->displayNote : 0.0f;
    record.kindValues[1] = state != nullptr ? state->displayPlayhead : 0.0f;
    // The display's playhead: the share of the file played.
    record.displayPhase = state != nullptr ? state->displayPlayhead : 0.0f;
}
} // namespace tessivane
