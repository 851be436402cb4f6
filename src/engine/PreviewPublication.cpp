/*
 * Once per block, works out what the editor shows for the modules that fit the preview's slots,
 * and copies across the records whose bytes changed. PreviewPublisher::publish walks the node list
 * module by module and either finds that a slot's record must still stand or runs a
 * ModulePublication over a private working copy. That copy also holds the meter values which decay
 * from one block to the next. Changed records and the block's own values go out together under the
 * main sequence counter, while grain areas, random values and display streams are published
 * separately. Calls have to follow one another block by block, since each builds on what the last
 * one left.
 */
#include "engine/PreviewPublication.h"

#include "base/Rounding.h"
#include "engine/DisplayStreams.h"
#include "engine/interface/CableReaders.h"
#include "engine/interface/DisplayPublication.h"
#include "engine/interface/MixerSettings.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstddef>
#include <cstring>
#include <limits>
#include <type_traits>

namespace tessivane
{
namespace
{
using Traits = DisplayTraits;

// The output whose gate DisplayTraits::VoiceState::secondOutput shows.
constexpr int gateOutput = 1;

// Callers step a counter once before and once after a write, so one that starts even is odd while
// the write lasts: 4 becomes 5, the fields change, then 6. The counter stays a plain integer,
// which keeps the record around it trivially copyable; atomic_ref makes just the step atomic.
void sequenceStep (std::int32_t& counter) noexcept
{
    std::atomic_ref<std::int32_t> (counter).fetch_add (1, std::memory_order_release);
}

// The display streams the shown node wrote this block become visible.
void publishShownStreams (PreviewState& preview, int slot, const ModuleNode& shown) noexcept
{
    if (shown.display.singleStream)
        publishDisplayStream (preview.streams[(size_t)slot]);
    // Bit n of groupStreams stands for stream n of the slot's group: a mask of 0b101 publishes
    // streams 0 and 2 and leaves the others alone.
    for (int stream = 0; stream < streamGroupSize; ++stream)
        if ((shown.display.groupStreams >> stream) & 1)
            publishDisplayStream (preview.groupStreams[(size_t)slot][(size_t)stream]);
}

// One module: its voices' nodes, voice 0 first.
struct ModuleVoices
{
    // The voices of a module lie next to each other in the node list, so voice 0 and a count reach
    // all of them. An index passed to voice() must be below count.
    const ModuleNode* first = nullptr;
    int count = 1;

    const ModuleNode& voice (int index) const noexcept { return first[index]; }
};

// Works out one module's record for one block. It keeps references to the block, the graph and the
// coefficients, so it must not outlive the publish call that builds it. State that has to last
// until the next block lives in the record or in the nodes' runtimes, not here.
class ModulePublication
{
public:
    ModulePublication (PreviewState& previewState, ModulePreviewRecord& moduleRecord, int moduleSlot,
                       const ModuleVoices& moduleVoices, const PublishedBlock& publishedBlock,
                       const PublishedGraph& publishedGraph, const MeterCoefficients& meterCoefficients,
                       bool publishedBefore) noexcept
        : preview (previewState)
        , record (moduleRecord)
        , slot (moduleSlot)
        , module (moduleVoices)
        , block (publishedBlock)
        , graph (publishedGraph)
        , coefficients (meterCoefficients)
        , head (module.voice (0))
        , traits (graph.processors[head.kind].display)
        , shown (module.voice (shownVoice()))
    {
        // This reads the record as the last publication left it, so it has to come before run()
        // stores the new identity. Slots are given out by position in the node list, so another
        // module can turn up in a slot; the requests left there for the former one are then
        // cleared, directly in the preview, because copyRecord leaves that field out.
        const bool holds = record.moduleId == head.moduleId &&
                           record.instanceToken == (std::int64_t)head.instanceToken && record.kind == head.kind;
        // The editor writes its requests into the preview's record itself.
        if (!holds)
            std::atomic_ref<std::uint64_t> (previewState.records[(size_t)moduleSlot].outputRequestMask).store (0);
        // Held peaks and levels carry on only if the same module was also published in the
        // previous block. After a pause they would be stale, so the meters start again from zero.
        continued = holds && publishedBefore;
    }

    // Streams, output and bus meters and grains are handled for a module without a display too.
    // The steps after the early return are for displays, and their order counts:
    // publishCommonValues reads the output values that publishOutputsAndVoices has just stored.
    void run() noexcept
    {
        publishStreams();
        meterOutputs();
        meterBuses();
        record.moduleId = head.moduleId;
        record.instanceToken = (std::int64_t)head.instanceToken;
        record.kind = head.kind;
        record.hasDisplay = head.display.hasDisplay ? 1 : 0;
        publishGrains();
        if (!head.display.hasDisplay)
            return;
        publishLiveValues();
        publishInputValues();
        publishActivity();
        publishOutputsAndVoices();
        publishStatus();
        publishCommonValues();
        publishScopeHistory();
        // The kind's hook comes last so that what it writes lies on top of the general values
        // instead of being overwritten by them.
        if (const auto hook = graph.processors[head.kind].publishDisplay)
            hook (publication(), record);
    }

private:
    // Members are initialised in the order of declaration, whatever the constructor's list says.
    // `shown` comes from shownVoice(), which reads module, block, graph and traits, and traits
    // itself needs head, so all of these must stay declared above it.
    PreviewState& preview;
    ModulePreviewRecord& record;
    const int slot;
    const ModuleVoices module;
    const PublishedBlock& block;
    const PublishedGraph& graph;
    const MeterCoefficients& coefficients;
    const ModuleNode& head;
    const DisplayTraits& traits;
    const ModuleNode& shown;
    bool continued = false;

    DisplayPublication publication() const noexcept
    {
        return {module.first, module.count,     &shown,        coefficients,
                block.length, block.sampleRate, block.quality, continued};
    }

    static const RuntimeDisplay* displayOf (const ModuleNode& node) noexcept
    {
        return node.runtime != nullptr ? &node.runtime->display : nullptr;
    }

    // The voice the editor shows: the focus voice, but for the kinds that point at a voice of their own.
    int shownVoice() const noexcept
    {
        if (module.count < 2 || traits.shownVoice == Traits::ShownVoice::first)
            return 0;
        if (traits.shownVoice == Traits::ShownVoice::newestOnChannel)
        {
            // Among the voices started on the module's channel: sounding before released, then the newest.
            int best = -1;
            // The voice table is indexed from 0 to 15, so a module with more voices is searched up
            // to voice 15.
            for (int v = 0; v < module.count && v < 16; ++v)
            {
                const auto& voice = graph.voices[(size_t)v];
                const auto channel = module.voice (0).midiChannel;
                // A serial of 0 rules a voice out, and a module channel of 0 accepts voices of
                // every channel.
                if (voice.serial == 0 || (channel != 0 && voice.channel != channel))
                    continue;
                if (best < 0)
                {
                    best = v;
                    continue;
                }
                const auto& current = graph.voices[(size_t)best];
                // An active voice beats a released one whatever their serials: active with serial
                // 5 stays ahead of released with serial 9. Between two active or two released
                // voices the higher serial wins.
                if (voice.active != current.active ? voice.active : voice.serial > current.serial)
                    best = v;
            }
            if (best >= 0)
                return best;
        }
        else if (traits.shownVoice == Traits::ShownVoice::struckLast)
        {
            // The voice struck last among those still sounding.
            int best = -1;
            for (int v = 0; v < module.count; ++v)
            {
                const auto* display = displayOf (module.voice (v));
                // Written as a negated comparison so that a level that is not a number is passed
                // over as well.
                if (display == nullptr || !(display->level > 1.0e-6f))
                    continue;
                // The smallest phase counts as the latest strike, and on a tie the lower voice
                // stays. The display of `best` cannot be null here, since a voice without one was
                // skipped before it could become best.
                if (best < 0 || display->phase < displayOf (module.voice (best))->phase)
                    best = v;
            }
            if (best >= 0)
                return best;
        }
        // Also the way out when the searches above found no voice. The focus voice may lie beyond
        // this module's voices: focus 12 in a module of 4 gives voice 3.
        return std::clamp ((int)block.focusVoice, 0, module.count - 1);
    }

    void publishStreams() noexcept { publishShownStreams (preview, slot, shown); }

    void meterOutputs() noexcept
    {
        std::uint64_t metered = 0;
        const int firstCount = head.display.meters ? head.display.meters->count : 0;
        for (int index = 0; index < firstCount; ++index)
        {
            // Voice 0's list decides which output an index stands for, and the other voices are
            // read at the same index.
            const auto output = (size_t)head.display.meters->outputs[(size_t)index];
            // A polyphonic module meters its loudest voice.
            float peak = 0.0f;
            double meanSquare = 0.0;
            for (int v = 0; v < module.count; ++v)
            {
                const auto* meters = module.voice (v).display.meters.get();
                if (meters == nullptr || index >= meters->count)
                    continue;
                // Peak and mean square are maximised separately, so they may come from different
                // voices: one with a short click can give the peak and one with a steady tone the
                // level. The division below is sound because publish returns early for a block of
                // less than one sample.
                peak = std::max (peak, meters->blockPeak[(size_t)index]);
                meanSquare = std::max (meanSquare, meters->sumSquares[(size_t)index] / (double)block.length);
            }
            record.rmsLevel[output] =
                nextRmsLevel (continued ? record.rmsLevel[output] : 0.0f, meanSquare, coefficients);
            record.peakLevel[output] = nextPeakHold (continued ? record.peakLevel[output] : 0.0f, peak, coefficients);
            metered |= std::uint64_t{1} << output;
        }

        // Outputs that were metered last time and are not now would otherwise keep their last
        // reading. With a former mask of 0b0111 and a new one of 0b0101, dropped is 0b0010 and
        // output 1 goes to zero. For a record that is not continued, every output outside the new
        // mask is cleared.
        const auto dropped = (continued ? record.meteredMask : ~std::uint64_t{0}) & ~metered;
        for (int output = 0; output < previewOutputs; ++output)
            if ((dropped >> output) & 1u)
                record.rmsLevel[(size_t)output] = record.peakLevel[(size_t)output] = 0.0f;
        record.meteredMask = metered;
    }

    double meanSquareOf (double sumSquares) const noexcept
    {
        // A sum that is infinite or not a number counts as silence, so that it cannot get into the
        // smoothed values and stay there. The cap below keeps the result within what a float can
        // hold, since callers narrow it.
        const double meanSquare = std::isfinite (sumSquares) ? sumSquares / (double)block.length : 0.0;
        return std::min (meanSquare, (double)std::numeric_limits<float>::max());
    }

    void meterBuses() noexcept
    {
        const auto meters = traits.busMeters;
        if (meters == Traits::BusMeters::stereoBus || meters == Traits::BusMeters::sidechainBus)
        {
            if (head.runtime == nullptr)
                return;
            auto& display = head.runtime->display;
            // The held values of these two bus kinds live in the runtime, not in the record. A
            // stereo bus therefore goes on decaying when its record is not continued, while a
            // sidechain bus starts again from zero. Without bus meters both are cleared.
            if (!head.display.hasBusMeters || (meters == Traits::BusMeters::sidechainBus && !continued))
            {
                display.busPeak = {};
                display.busMeanSquare = {};
            }
            if (head.display.hasBusMeters)
                for (size_t side = 0; side < 2; ++side)
                {
                    display.busPeak[side] =
                        nextPeakHold (display.busPeak[side], head.display.peaks[side], coefficients);
                    const double target = meanSquareOf (head.display.sumSquares[side]);
                    const double previous = display.busMeanSquare[side];
                    // The mean square moves towards the target by the share that c leaves: from
                    // 0.04 towards 0.01 with c at 0.5 it becomes 0.025. A rising level uses the
                    // attack coefficient, a falling one the release. The smoothing is done on
                    // squares, and the root is taken when the record is filled.
                    const double c = target > previous ? coefficients.rmsAttack : coefficients.rmsRelease;
                    display.busMeanSquare[side] = (float)(target + (previous - target) * c);
                }
            // Entries 0 and 1 are the peaks of the two sides, entries 2 and 3 their levels. The
            // output buses below use the same layout.
            record.busMeters = {display.busPeak[0], display.busPeak[1],
                                std::sqrt (std::max (0.0f, display.busMeanSquare[0])),
                                std::sqrt (std::max (0.0f, display.busMeanSquare[1]))};
            record.hasBusMeters = head.display.hasBusMeters ? 1 : 0;
        }
        else if (meters == Traits::BusMeters::outputBuses)
        {
            // Taken before hasBusMeters is rewritten at the end of this branch: it tells whether
            // the last block had bus meters to carry on from. busMeters is cleared because the
            // loop gathers maxima in it.
            const bool held = continued && record.hasBusMeters != 0;
            record.busMeters = {};
            const auto* channels = head.display.meters.get();
            for (int channel = 0; channel < (int)record.busChannelPeaks.size(); ++channel)
            {
                auto& peak = record.busChannelPeaks[(size_t)channel];
                auto& rms = record.busChannelRms[(size_t)channel];
                if (channels == nullptr || !head.display.hasBusMeters ||
                    ((block.busChannelsPresent >> channel) & 1u) == 0)
                {
                    peak = rms = 0.0f;
                    continue;
                }
                peak = nextPeakHold (held ? peak : 0.0f, channels->busPeaks[(size_t)channel], coefficients);
                rms = nextRmsLevel (held ? rms : 0.0f, meanSquareOf (channels->busSumSquares[(size_t)channel]),
                                    coefficients);
                // A bus with one channel counts for both sides.
                const bool left = channel % 2 == 0;
                // Even channels are left sides and odd ones right sides. With channels 0, 1 and 4
                // present, channel 0 counts for the left, channel 1 for the right, and channel 4,
                // whose neighbour 5 is absent, for both. The -1 in the list below stands for no
                // second side.
                const bool mono = left && ((block.busChannelsPresent >> (channel + 1)) & 1u) == 0;
                for (const int side : {left ? 0 : 1, mono ? 1 : -1})
                    if (side >= 0)
                    {
                        record.busMeters[(size_t)side] = std::max (record.busMeters[(size_t)side], peak);
                        record.busMeters[(size_t)side + 2] = std::max (record.busMeters[(size_t)side + 2], rms);
                    }
            }
            record.hasBusMeters = head.display.hasBusMeters ? 1 : 0;
        }
    }

    // The grain display refreshes at its own pace (30, 60 or 90 times a second by the quality
    // setting); the kind fills the entries.
    void publishGrains() noexcept
    {
        const auto hook = graph.processors[head.kind].publishGrains;
        if (hook == nullptr)
            return;
        // The grain area has a counter of its own: it is written in the preview's record, as it goes,
        // and the working record reads it from there (the kind's display shows what it last listed).
        auto& area = preview.records[(size_t)slot].grains;
        publishGrainArea (area, hook);
        record.grains = area;
    }

    void publishGrainArea (GrainDisplayArea& area, KindProcessor::PublishGrains hook) noexcept
    {
        if (!head.display.grainDisplay)
        {
            // Ownership is given up once: ownerId is 0 afterwards, so later blocks with the grain
            // display off do not step the counter again. An area that belongs to another module id
            // is left alone.
            if (area.ownerId == head.moduleId && head.moduleId != 0)
            {
                sequenceStep (area.sequence);
                area.ownerId = 0;
                area.countdown = 0;
                sequenceStep (area.sequence);
            }
            return;
        }

        const int rate = block.quality <= 0 ? 30 : block.quality == 1 ? 60 : 90;
        // The interval is counted in samples: at 48000 Hz and 30 refreshes a second it is 1600.
        const int interval = std::max (1, (int)std::lround (block.sampleRate / rate));
        // The overshoot is carried into the next interval, which keeps the average pace. With an
        // interval of 1600 and blocks of 512 the countdown runs 1600, 1088, 576, 64, -448; the
        // area is refreshed and the count goes on from 1152. For blocks longer than the interval
        // it is held at 1 or above, so every block refreshes.
        area.countdown -= block.length;
        bool forced = false;
        if (!continued || area.ownerId != head.moduleId)
        {
            // A new owner, or a record that is not continued, does not wait for the countdown, and
            // the hook is told so through `forced`.
            forced = true;
            area.countdown = interval;
        }
        else if (area.countdown <= 0)
            area.countdown = std::max (1, area.countdown + interval);
        else
            return;

        sequenceStep (area.sequence);
        hook (publication(), area, forced);
        area.ownerId = head.moduleId;
        area.ownerToken = (std::int64_t)head.instanceToken;
        sequenceStep (area.sequence);
    }

    void publishLiveValues() noexcept
    {
        if (shown.runtime != nullptr)
            record.liveValues = shown.runtime->liveValues;
    }

    // What the shown voice's inputs carried at the block's last sample, read as its processor reads
    // them; the kind's hook may replace the entries its layout names with the values in effect.
    void publishInputValues() noexcept
    {
        const CablePosition at{std::clamp (block.lastPosition, 0, maxRunLength - 1)};
        const int voice = readerVoice (shown, block.focusVoice);
        for (int k = 0; k < previewInputs; ++k)
        {
            const auto& input = shown.input (k);
            // An input without a cable is shown as 0 and is not read at all.
            const bool patched = input.count > 0 || !input.sources.empty();
            record.inputValues[(size_t)k] = patched ? readInput (graph.nodes, voice, input, 0.0f, at) : 0.0f;
        }
    }

    void publishActivity() noexcept
    {
        if (const int count = traits.activityValues;
            traits.activity == Traits::Activity::firstValues && count > 0 && shown.runtime != nullptr)
        {
            // The fade is applied to the runtime's own array after the copy, so the record shows a
            // value before its decay and the next block starts from the faded one. A bypassed
            // module shows zeros, yet its values go on fading.
            auto& activity = shown.runtime->activity;
            for (int i = 0; i < count; ++i)
            {
                record.activity[(size_t)i] = head.bypassed ? 0.0f : activity[(size_t)i];
                activity[(size_t)i] *= coefficients.activityDecay;
            }
            return;
        }

        const bool mixer = traits.activity == Traits::Activity::mixerChannels;
        if (!mixer && traits.activity != Traits::Activity::patchedInputs)
            return;
        // Per channel side, or per patched input: the loudest voice, held with the peak decay.
        const auto* settings = head.settingsAs<MixerSettings>();
        const int channels = settings != nullptr ? (int)settings->channels.size() : 0;
        // A mixer uses two entries a channel, so 8 channels take 16; patched inputs take one entry
        // each. Both are limited to the size of the record's array.
        const int used = mixer ? std::min (channels * 2, (int)record.activity.size())
                               : (int)std::min<std::int64_t> (head.inputCount, (int)record.activity.size());
        for (int i = 0; i < (int)record.activity.size(); ++i)
        {
            float loudest = 0.0f;
            // Entries past the used ones, and inputs whose cable is gone, are set to zero at once
            // instead of fading out.
            const bool exists = i < used && (mixer || !head.input (i).sources.empty() || head.input (i).count > 0);
            if (exists)
                for (int v = 0; v < module.count; ++v)
                    if (const auto& runtime = module.voice (v).runtime)
                        loudest = std::max (loudest, runtime->activity[(size_t)i]);
            record.activity[(size_t)i] =
                exists ? nextPeakHold (continued ? record.activity[(size_t)i] : 0.0f, loudest, coefficients) : 0.0f;
        }
    }

    void publishOutputsAndVoices() noexcept
    {
        const int position = std::clamp (block.lastPosition, 0, maxRunLength - 1);
        const auto outputValue = [position] (const ModuleNode& node, int port) noexcept
        {
            // A port the node does not have, or a node without lanes, reads as 0, so the loops can
            // run over the preview's full number of ports for modules of any size.
            if (port >= node.outputCount || node.lanes == nullptr)
                return 0.0f;
            const float value = node.output (port)[position];
            return std::isfinite (value) ? value : 0.0f;
        };
        for (int port = 0; port < previewOutputs; ++port)
            record.outputValues[(size_t)port] = outputValue (shown, port);

        record.waveformReady = traits.waveform ? 1 : 0;
        record.voiceCount = module.count;
        for (int v = 0; v < previewVoices; ++v)
        {
            if (v >= module.count)
            {
                // Entries past the module's last voice get fixed values. Those of a former module
                // with more voices would otherwise stay in the record.
                record.voiceOutput[(size_t)v] = record.voicePhase[(size_t)v] = record.voiceLfoValue[(size_t)v] = 0.0f;
                record.voiceNote[(size_t)v] = 60;
                record.voiceState[(size_t)v] = 0;
                continue;
            }
            const auto& node = module.voice (v);
            const auto* display = displayOf (node);
            const auto& voice = graph.voices[(size_t)std::clamp (node.voiceIndex, 0, 15)];
            record.voiceOutput[(size_t)v] = outputValue (node, 0);
            record.voicePhase[(size_t)v] =
                display == nullptr ? 0.0f : (float)(traits.voiceSecondPhase ? display->secondPhase : display->phase);
            record.voiceLfoValue[(size_t)v] = display == nullptr ? 0.0f : display->lfoValue;
            record.voiceNote[(size_t)v] = traits.voiceDisplayNote && display != nullptr ? display->note : voice.note;
            record.voiceState[(size_t)v] = voiceState (node, voice);
        }
    }

    // Gives 0 for a voice with nothing to show, 1 for one that was started but is no longer held,
    // and 3 for one that is on. The gate output knows just 0 and 3.
    std::int32_t voiceState (const ModuleNode& node, const VoiceRecord& voice) const noexcept
    {
        if (traits.voiceState == Traits::VoiceState::secondOutput)
            return node.outputCount > gateOutput && node.lanes != nullptr &&
                           node.output (gateOutput)[std::clamp (block.lastPosition, 0, maxRunLength - 1)] > 0.5f
                       ? 3
                       : 0;
        if (traits.voiceState == Traits::VoiceState::noteFollower)
        {
            if (node.runtime == nullptr)
                return 0;
            const auto& follower = node.runtime->noteFollower;
            // A voice of a polyphonic module goes by the serial in the graph's voice table, a
            // single one by the serial its own note follower keeps.
            const std::uint64_t serial = node.voices > 1 ? voice.serial : follower.serial;
            if (serial == 0)
                return 0;
            // Bypassing takes a held note from 3 to 1, so it is still shown as started.
            return follower.gate && !node.bypassed ? 3 : 1;
        }
        if (voice.serial == 0)
            return 0;
        return voice.active ? 3 : 1;
    }

    void publishStatus() noexcept
    {
        const auto* display = displayOf (shown);
        const std::int32_t state = display != nullptr ? display->state : 0;
        const std::int32_t note = display != nullptr ? display->note : 0;
        // Status 0 means at rest, so the states of a sounding strike are moved up by one: state 0
        // is shown as 1, state 2 as 3.
        if (traits.status == Traits::Status::strike)
            record.status = head.bypassed || display == nullptr || !(display->level > 1.0e-6f) ? 0 : state + 1;
        else if (traits.status == Traits::Status::displayState)
            record.status = state;

        // Otherwise the display's note is added to the rounded first parameter: a parameter of 60
        // and a display note of -5 give 55.
        if (traits.note == Traits::Note::displayNote)
            record.note = note;
        else
            record.note = roundHalfEvenOrZero (shown.parameters.front()) + note;
    }

    void publishCommonValues() noexcept
    {
        const auto* display = displayOf (shown);
        if (display == nullptr)
            return;
        record.displayPhase = (float)(traits.secondPhase ? display->secondPhase : display->phase);
        // Depends on publishOutputsAndVoices having run for this block.
        record.outputValue = record.outputValues[0];
        record.envelopeValue = display->level;
        for (size_t peak = 0; peak < 2; ++peak)
        {
            float loudest = 0.0f;
            // The held peaks take the loudest voice of the module, whereas the third peak and the
            // RMS values below come from the shown voice alone.
            for (int v = 0; v < module.count; ++v)
                loudest = std::max (loudest, module.voice (v).display.peaks[peak]);
            record.heldPeaks[peak] = nextPeakHold (continued ? record.heldPeaks[peak] : 0.0f, loudest, coefficients);
        }
        record.displayValue = display->value;
        record.thirdPeak = shown.display.peaks[2];
        record.displayGain = display->gain;
        for (size_t sum = 0; sum < 2; ++sum)
            record.displayRms[sum] = (float)std::sqrt (std::max (0.0, meanSquareOf (shown.display.sumSquares[sum])));
    }

    // The shown node's scope histories, oldest first; empty ones for a state that keeps none.
    void publishScopeHistory() noexcept
    {
        if (shown.runtime == nullptr || !traits.scopeHistory)
            return;
        // A runtime that returns no history is shown as flat zeros, which also wipes what the
        // record held before.
        static constexpr ScopeHistory empty{};
        const auto* history = shown.runtime->scopeHistory();
        const auto& scope = history != nullptr ? *history : empty;
        // The write position is the next entry to be replaced, hence the oldest. In a ring of 8
        // with write at 3 the copy takes 3, 4, 5, 6, 7, 0, 1, 2.
        const int start = std::clamp (scope.write, 0, scopeHistoryLength - 1);
        for (size_t ring = 0; ring < 2; ++ring)
            for (int i = 0; i < scopeHistoryLength; ++i)
                record.scopeHistory[ring][(size_t)i] = scope.rings[ring][(size_t)((start + i) % scopeHistoryLength)];
    }
};

void publishRandomValues (PreviewState& preview, const PublishedGraph& graph) noexcept
{
    beginSequenceWrite (preview.randomSequence);
    size_t k = 0;
    for (const auto index : graph.randomValueNodes)
    {
        if (k >= preview.randomValues.size() || index < 0 || index >= (std::int64_t)graph.nodes.size())
            break;
        const auto& node = graph.nodes[(size_t)index];
        const auto* values = node.runtime != nullptr ? node.runtime->randomStepValues() : nullptr;
        // A node without step values uses up no entry, so the filled ones stay contiguous and k is
        // not the node's place in the list.
        if (values == nullptr)
            continue;
        const auto& steps = *values;
        auto& record = preview.randomValues[k++];
        record.moduleId = node.moduleId;
        record.revision = steps.revision;
        record.changeCounter = steps.changeCounter;
        record.values = steps.values;
    }
    // An id of 0 marks an entry as unused; its other fields are left as they were.
    for (; k < preview.randomValues.size(); ++k)
        preview.randomValues[k].moduleId = 0;
    endSequenceWrite (preview.randomSequence);
}

// Releases the single stream and the whole group, whichever of them the former module used.
void releaseStreams (PreviewState& preview, int slot) noexcept
{
    releaseDisplayStream (preview.streams[(size_t)slot]);
    for (auto& stream : preview.groupStreams[(size_t)slot])
        releaseDisplayStream (stream);
}

// The id is cleared in the working record and reaches the editor when publish copies that record.
// The grain area is cleared in the preview straight away, under its own counter, because
// copyRecord does not carry it.
void releaseSlot (PreviewState& preview, ModulePreviewRecord& record, int slot) noexcept
{
    if (record.moduleId != 0)
    {
        record.moduleId = 0;
        auto& grains = preview.records[(size_t)slot].grains;
        sequenceStep (grains.sequence);
        grains.ownerId = 0;
        grains.countdown = 0;
        sequenceStep (grains.sequence);
    }
    releaseStreams (preview, slot);
}

// The bytes of a record the publication writes under the main counter: all but the editor's requests
// and the grain area, which has its own counter.
struct RecordPart
{
    // Byte offsets into a record; end is one past the last byte.
    std::size_t begin;
    std::size_t end;
};
// Publishing stops where the grain area begins, so a new field has to stand before `grains` to be
// copied at all. There it is compared too, since comparedParts and afterScope together cover the
// same bytes.
constexpr std::array<RecordPart, 2> publishedParts{
    {{0, offsetof (ModulePreviewRecord, outputRequestMask)},
     {offsetof (ModulePreviewRecord, outputRequestMask) + sizeof (ModulePreviewRecord::outputRequestMask),
      offsetof (ModulePreviewRecord, grains)}}};
// Copying and comparing records as bytes needs a trivially copyable type, and offsetof needs
// standard layout.
static_assert (std::is_trivially_copyable_v<ModulePreviewRecord> && std::is_standard_layout_v<ModulePreviewRecord>);

// The parts of the record only some kinds' records are written in: the tables a kind's own display hook
// fills (the LFO table and the waveform) and the scope histories. For any other kind nothing writes them,
// so they still hold what the preview's record holds and are not compared.
struct ComparedPart
{
    RecordPart part;
    bool tables = false; // compared only for a kind whose hook fills the tables
    bool scope = false;  // ... only for a kind whose record carries scope histories
};
constexpr std::size_t lfoTableBegin = offsetof (ModulePreviewRecord, lfoTable);
constexpr std::size_t lfoTableEnd = lfoTableBegin + sizeof (ModulePreviewRecord::lfoTable);
constexpr std::size_t waveformBegin = offsetof (ModulePreviewRecord, waveform);
constexpr std::size_t waveformEnd = waveformBegin + sizeof (ModulePreviewRecord::waveform);
constexpr std::size_t requestBegin = offsetof (ModulePreviewRecord, outputRequestMask);
constexpr std::size_t requestEnd = requestBegin + sizeof (ModulePreviewRecord::outputRequestMask);
constexpr std::size_t scopeBegin = offsetof (ModulePreviewRecord, scopeHistory);
constexpr std::size_t scopeEnd = scopeBegin + sizeof (ModulePreviewRecord::scopeHistory);
constexpr std::size_t grainsBegin = offsetof (ModulePreviewRecord, grains);
// Neighbouring parts meet without gaps, apart from the request mask, so a field between two named
// ones falls into one of the plain parts. The flags follow the order of the members: tables first,
// then scope.
constexpr std::array<ComparedPart, 7> comparedParts{{{{0, lfoTableBegin}},
                                                     {{lfoTableBegin, lfoTableEnd}, true},
                                                     {{lfoTableEnd, waveformBegin}},
                                                     {{waveformBegin, waveformEnd}, true},
                                                     {{waveformEnd, requestBegin}},
                                                     {{requestEnd, scopeBegin}},
                                                     {{scopeBegin, scopeEnd}, false, true}}};
// The offsets are subtracted as unsigned numbers, so a member moved out of this order would turn a
// part's length into a huge one. The assertion stops that at compile time.
static_assert (lfoTableEnd <= waveformBegin && waveformEnd <= requestBegin && requestEnd <= scopeBegin &&
               scopeEnd <= grainsBegin);
constexpr RecordPart afterScope{scopeEnd, grainsBegin};

const std::byte* bytesOf (const ModulePreviewRecord& record) noexcept
{
    return reinterpret_cast<const std::byte*> (&record);
}

bool partDiffers (const ModulePreviewRecord& a, const ModulePreviewRecord& b, const RecordPart& part) noexcept
{
    // A bitwise test: 0.0 and -0.0 differ, while a value that is not a number equals itself if its
    // bits are the same, so it does not cause a new copy every block.
    return std::memcmp (bytesOf (a) + part.begin, bytesOf (b) + part.begin, part.end - part.begin) != 0;
}

// What the publication writes in a module's record besides the parts every kind's record is written in.
struct WrittenParts
{
    // Both are on by default, so a caller that does not know which kind wrote the record compares
    // every part.
    bool tables = true;
    bool scope = true;
};

// Whether the working record differs from the preview's in what the publication writes (`written`: the
// parts only some kinds write that may have been written).
bool recordsDiffer (const ModulePreviewRecord& a, const ModulePreviewRecord& b, WrittenParts written = {}) noexcept
{
    for (const auto& compared : comparedParts)
        if ((!compared.tables || written.tables) && (!compared.scope || written.scope) &&
            partDiffers (a, b, compared.part))
            return true;
    return partDiffers (a, b, afterScope);
}

// Used both ways: to load a working record from the preview and to publish it back. The editor's
// request mask is skipped in both, so a request made meanwhile is not overwritten.
void copyRecord (const ModulePreviewRecord& from, ModulePreviewRecord& to) noexcept
{
    for (const auto& part : publishedParts)
        std::memcpy (reinterpret_cast<std::byte*> (&to) + part.begin, bytesOf (from) + part.begin,
                     part.end - part.begin);
}

// The block values the editor reads under the main counter.
struct BlockValues
{
    double sampleRate;
    std::uint8_t positionValid;
    std::uint8_t playing;
    float tempo;

    // Without a valid position the tempo is stored as 0, so whatever the block carries in that
    // field cannot count as a change.
    explicit BlockValues (const PublishedBlock& block) noexcept
        : sampleRate (block.sampleRate)
        , positionValid (block.positionValid ? 1 : 0)
        , playing (block.playing ? 1 : 0)
        , tempo (block.positionValid ? (float)block.tempo : 0.0f)
    {
    }

    bool differFrom (const PreviewState& preview) const noexcept
    {
        return preview.sampleRate.load() != sampleRate || preview.positionValid.load() != positionValid ||
               preview.playing.load() != playing || preview.tempo.load() != tempo;
    }

    void store (PreviewState& preview) const noexcept
    {
        preview.sampleRate.exchange (sampleRate);
        preview.positionValid.exchange (positionValid);
        preview.playing.exchange (playing);
        preview.tempo.exchange (tempo);
    }
};
} // namespace

// Both are allocated once here and kept, because the working records have to last from block to
// block.
PreviewPublisher::PreviewPublisher()
    : lastBlock (std::make_unique<BlockKey>())
    , working (std::make_unique<std::array<ModulePreviewRecord, previewModuleSlots>>())
{
}

// Tells whether the record must come out as it did last time, so that working it out can be
// skipped. The key is filled in for a module that rests even when the answer is no, and publish
// keeps it for the next block to compare with; an empty head in it means the module cannot be
// skipped.
bool PreviewPublisher::recordStaysStill (int slot, const ModulePreviewRecord& record, const NodeList& nodes,
                                         std::size_t index, int count, const ProcessorTable& processors,
                                         StillRecord& key) const noexcept
{
    key = {};
    const auto& head = nodes[index];
    if (count != 1 || head.settledRun == nullptr || !head.restedRun)
        return false;
    // What the publication itself moves from block to block must stand: no grain area, no activity that
    // fades, bus meters fallen to zero.
    const auto& row = processors[head.kind];
    const auto& traits = row.display;
    if (row.publishGrains != nullptr || traits.activity != DisplayTraits::Activity::none ||
        (traits.busMeters != DisplayTraits::BusMeters::none && traits.busMeters != DisplayTraits::BusMeters::stereoBus))
        return false;
    if (traits.busMeters == DisplayTraits::BusMeters::stereoBus)
    {
        if (head.runtime == nullptr)
            return false;
        const auto& display = head.runtime->display;
        // Bus values that are not yet exactly zero are still falling, so the record would change
        // in the next block.
        for (size_t side = 0; side < 2; ++side)
            if (display.busPeak[side] != 0.0f || display.busMeanSquare[side] != 0.0f)
                return false;
    }
    // The module and every node it reads rest (a delayed cable reads what they played a while ago).
    std::uint64_t moved = head.movedRuns;
    // The run counters of the module and of the nodes it reads are added into one number. As long
    // as they only count up, the sum is the same just when none of them moved: 10 + 4 + 7 is 21,
    // and one more run in any of them makes it 22.
    for (const auto& binding : head.inputs)
        for (const auto& source : binding.sources)
        {
            if (source.delay != 0 || source.sourceFirstNode < 0)
                return false;
            for (int v = 0; v < std::max (source.sourceVoices, 1); ++v)
            {
                const auto at = (std::size_t)source.sourceFirstNode + (std::size_t)v;
                if (at >= nodes.size() || nodes[at].settledRun == nullptr || !nodes[at].restedRun)
                    return false;
                moved += nodes[at].movedRuns;
            }
        }
    key = {&head, moved, head.display.streamMask, head.display.outputMask};
    const auto& kept = stillRecords[(size_t)slot];
    // The kept key is worth comparing only if the block's own values are the same and the slot's
    // record last came out equal to the preview's. The identity is checked against the record as
    // well.
    return sameBlock && stillKnown[(size_t)slot] && kept.head == key.head && kept.movedRuns == key.movedRuns &&
           kept.streamMask == key.streamMask && kept.outputMask == key.outputMask && record.moduleId == head.moduleId &&
           record.instanceToken == (std::int64_t)head.instanceToken && record.kind == head.kind;
}

// Loaded from the preview the first time a slot is needed, then kept as the state the next block
// works on. publish drops what it holds when it is handed another preview.
ModulePreviewRecord& PreviewPublisher::workingRecord (const PreviewState& preview, int slot) noexcept
{
    auto& record = (*working)[(size_t)slot];
    if (!workingHolds[(size_t)slot])
    {
        copyRecord (preview.records[(size_t)slot], record);
        workingHolds[(size_t)slot] = true;
    }
    return record;
}

void PreviewPublisher::publishMorphWord (PreviewState& preview, std::uint64_t word) noexcept
{
    preview.morphProgress.exchange (word);
}

void PreviewPublisher::publish (PreviewState& preview, const PublishedBlock& block, const PublishedGraph& graph,
                                bool& randomValuesChanged) noexcept
{
    // The morph word, the random values and the changed flag come before the early return below,
    // so they go out even when no display is wanted.
    publishMorphWord (preview, block.morphProgress);
    if (randomValuesChanged)
    {
        publishRandomValues (preview, graph);
        randomValuesChanged = false;
    }
    preview.changed.store (1);
    // The length test also protects the divisions by the block length. Clearing publishedLastBlock
    // makes the next publication start its meters from zero and work out every record afresh.
    if (preview.displayWanted.load() == 0 || block.length < 1)
    {
        publishedLastBlock = false;
        return;
    }

    // Another preview (or none since the last publication): what the working records hold is taken
    // from its records before they are worked on.
    if (&preview != lastPreview)
        workingHolds.fill (false);

    // The block's own values, which every record is worked out from, as the last publication had them?
    auto& last = *lastBlock;
    sameBlock = publishedLastBlock && &preview == lastPreview && last.length == block.length &&
                last.sampleRate == block.sampleRate && last.quality == block.quality &&
                last.focusVoice == block.focusVoice && last.lastPosition == block.lastPosition &&
                last.busChannelsPresent == block.busChannelsPresent &&
                std::memcmp (last.voices.data(), graph.voices.data(), sizeof (last.voices)) == 0;
    if (!sameBlock)
    {
        last.length = block.length;
        last.sampleRate = block.sampleRate;
        last.quality = block.quality;
        last.focusVoice = block.focusVoice;
        last.lastPosition = block.lastPosition;
        last.busChannelsPresent = block.busChannelsPresent;
        static_assert (std::is_trivially_copyable_v<VoiceRecord>);
        std::memcpy (last.voices.data(), graph.voices.data(), sizeof (last.voices)); // compared byte by byte
    }

    // Worked out for the first record that is worked out.
    MeterCoefficients coefficients;
    bool coefficientsKnown = false;
    std::array<bool, previewModuleSlots> changed{};
    int slot = 0;
    const auto& nodes = graph.nodes;
    for (size_t index = 0; index < nodes.size() && slot < previewModuleSlots;)
    {
        // Each module takes one slot but as many nodes as it has voices: modules of 1, 4 and 1
        // voices start at nodes 0, 1 and 5 and fill slots 0, 1 and 2. The clamp keeps the step at
        // 1 or more, so the loop ends, and within the list.
        const int count = std::clamp ((int)nodes[index].voices, 1, (int)(nodes.size() - index));
        auto& record = workingRecord (preview, slot);
        StillRecord still;
        if (recordStaysStill (slot, record, nodes, index, count, graph.processors, still))
            publishShownStreams (preview, slot, nodes[index]); // the record stays as it is
        else
        {
            if (!coefficientsKnown)
                coefficients = MeterCoefficients::forBlock (block.length, block.sampleRate);
            coefficientsKnown = true;
            ModulePublication (preview, record, slot, {&nodes[index], count}, block, graph, coefficients,
                               publishedLastBlock)
                .run();
            const auto& row = graph.processors[nodes[index].kind];
            // A kind whose hook fills the tables has to set ownTables, or a change in the tables
            // alone goes unnoticed here and is not copied.
            const WrittenParts written{row.publishDisplay != nullptr && row.display.ownTables,
                                       row.display.scopeHistory};
            changed[(size_t)slot] = recordsDiffer (record, preview.records[(size_t)slot], written);
            stillRecords[(size_t)slot] = still;
            // A slot can be skipped once a full pass has changed nothing. For a module that comes
            // to rest, one block may still change the record, the next finds it equal, and the one
            // after that is skipped if the key still matches.
            stillKnown[(size_t)slot] = still.head != nullptr && !changed[(size_t)slot];
        }
        index += (size_t)count;
        ++slot;
    }

    // Slots past the last module hold nothing, and their streams no owner. Only the slots the last
    // publication into this preview filled can hold something: the rest were emptied then.
    const auto filledBefore = &preview == lastPreview ? filledSlots : previewModuleSlots;
    // If the last publication filled 6 slots and this one 4, slots 4 and 5 are emptied. For
    // another preview nothing is known about its slots, so the rest of them are gone through.
    for (int empty = slot; empty < filledBefore; ++empty)
    {
        stillKnown[(size_t)empty] = false;
        // A slot that holds nothing stays as it is, without being taken into a working record.
        if (!workingHolds[(size_t)empty] && preview.records[(size_t)empty].moduleId == 0)
        {
            releaseStreams (preview, empty);
            continue;
        }
        auto& record = workingRecord (preview, empty);
        releaseSlot (preview, record, empty);
        changed[(size_t)empty] = recordsDiffer (record, preview.records[(size_t)empty]);
    }
    // Set after the loops because they still need the former preview and slot count.
    lastPreview = &preview;
    filledSlots = slot;

    // The editor copies the records only when their counter moved: a block that changed nothing in
    // them leaves it alone.
    const BlockValues values (block);
    if (values.differFrom (preview) || std::find (changed.begin(), changed.end(), true) != changed.end())
    {
        beginSequenceWrite (preview.sequence);
        values.store (preview);
        // The range takes in slots that were just emptied, so their cleared ids are copied too.
        for (int index = 0; index < std::max (slot, filledBefore); ++index)
            if (changed[(size_t)index])
                copyRecord ((*working)[(size_t)index], preview.records[(size_t)index]);
        endSequenceWrite (preview.sequence);
    }
    // Set at the very end, since the records above were worked out with the flag from the previous
    // call.
    publishedLastBlock = true;
}
} // namespace tessivane
