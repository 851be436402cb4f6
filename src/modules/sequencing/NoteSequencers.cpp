/*
 * Plays the Step Sequencer and the Euclidean Sequencer on a shared path. For each sample,
 * runSequencerSample handles RANDOM, advances the step clock and looks up the step's note, and a
 * function from the sequencer turns the result into output values. NoteSequencerState carries
 * steps, clock and pitch from sample to sample. prepareNoteSequencerNode has to run before a
 * block's samples, because it takes over the steps from the settings and has the current note
 * looked up again.
 */
#include "modules/sequencing/NoteSequencers.h"

#include "base/Rounding.h"
#include "catalogue/KindPositions.h"
#include "dsp/Xorshift.h"
#include "modules/NodeAccess.h"
#include "modules/sequencing/SequencerTiming.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace tessivane
{
namespace
{
constexpr int noteCount = SequencerSteps::stepCount;

namespace step
{
namespace input = positions::step_sequencer::input;
namespace output = positions::step_sequencer::output;
namespace parameter = positions::step_sequencer::parameter;
} // namespace step

namespace euclid
{
namespace input = positions::euclidean::input;
namespace output = positions::euclidean::output;
namespace parameter = positions::euclidean::parameter;
} // namespace euclid

float randomNote (std::uint32_t& word) noexcept
{
    // The remainder runs from 0 to 72, so the notes are whole numbers from 24 to 96.
    return 24.0f + (float)(nextXorshift (word) % 73u);
}

// A value that isn't finite gives `low`. The inner clamp comes before the rounding so that a huge
// value still fits an int: 1e9 becomes 1e6 and then `high`.
int roundedCount (float value, int low, int high) noexcept
{
    return std::clamp (std::isfinite (value) ? (int)std::lround (std::clamp (value, -1.0e6f, 1.0e6f)) : low, low, high);
}

// What both sequencers do in one sample before their outputs: RANDOM, the clock, the step's note.
struct SequencerSample
{
    StepClockResult clock;
    float transpose = 0.0f;
};

// What differs between the two sequencers on the shared path; each fills it once per call, so its
// values hold for all samples of that call.
struct SequencerPorts
{
    int clockInput, resetInput, randomInput, pitchInput;
    TimingParameters timing;
    int steps;
    StepDirection direction;
    float width;
};

SequencerSample runSequencerSample (BlockContext& context, ModuleNode& node, NoteSequencerState& state, int position,
                                    const SequencerPorts& ports) noexcept
{
    const int voice = context.voiceFor (node);
    const auto at = context.at (position);
    const auto read = [&] (int input) { return readInput (context.nodes, voice, node.input (input), 0.0f, at); };

    // RANDOM is handled before the clock, so a step reached in this same sample already plays its
    // new note.
    bool randomised = false;
    if (inputPatched (node, ports.randomInput))
        randomised = randomiseOnRise (context, state, read (ports.randomInput) > 0.5f, noteCount, true, &randomNote);

    const bool clockPatched = inputPatched (node, ports.clockInput);
    const auto timing = sequencerTimingAt (context, node, position, clockPatched, ports.timing);
    auto input =
        stepClockInputAt (context, node, position, timing, ports.clockInput, ports.resetInput, state.resetPending);
    input.steps = ports.steps;
    input.direction = ports.direction;
    input.gateLength = ports.width;

    SequencerSample sample;
    sample.clock = processNoteSequencer (state.clock, input);
    const int current = state.clock.step;
    // The note is held between these events. `stepped` is tested as well as the step number,
    // because a one-step pattern lands on the same step each time. Before the first step the
    // number is negative, and the pitch stays as it is.
    if ((current != state.playedStep || sample.clock.stepped || randomised) && current >= 0)
    {
        const float note = std::round (state.randomSteps.values[(size_t)std::min (current, noteCount - 1)]);
        state.stepPitch = tunedNote (context.notes, note);
    }
    state.playedStep = current;
    // Read on every sample and added after the tuning, so the pitch input can move a note in the
    // middle of a step. An input at 60 transposes by nothing.
    if (inputPatched (node, ports.pitchInput))
        sample.transpose = readPitchInput (context.nodes, node, ports.pitchInput, voice, at) - 60.0f;

    auto& display = node.runtime->display;
    display.phase = state.clock.phase;
    display.state = current;
    return sample;
}

void clearOutputs (ModuleNode& node, int position) noexcept
{
    for (int port = 0; port < node.outputCount; ++port)
        writeMono (node, port, position, 0.0f);
}

// Plays the samples of a sequencer: `write (state, sample, position)` writes the outputs of each; a node
// without its state, or bypassed, outputs silence.
template <typename Write>
void playSequencer (BlockContext& context, ModuleNode& node, int start, int count, const SequencerPorts& ports,
                    Write&& write) noexcept
{
    auto* state = kindStateOf<NoteSequencerState> (node);
    for (int position = start; position < start + count; ++position)
    {
        if (state == nullptr || node.bypassed)
        {
            clearOutputs (node, position);
            continue;
        }
        write (*state, runSequencerSample (context, node, *state, position, ports), position);
        // Counted down after the outputs are written, so a cycle pulse of 3 is high for three
        // samples.
        state->clock.cyclePulse = std::max (0, state->clock.cyclePulse - 1);
    }
}
} // namespace

// Spreads the hits as evenly as whole steps allow. With 8 steps, 3 hits and no offset, 3 * s % 8
// runs 0, 3, 6, 1, 4, 7, 2, 5, and the values below 3 put hits on steps 0, 3 and 6. An offset of 1
// moves them to 1, 4 and 7. With 0 hits no step passes, and with as many hits as steps each one
// does.
bool euclideanHit (int step, int steps, int hits, int offset) noexcept
{
    const std::int64_t n = std::clamp (steps, 1, 32);
    const std::int64_t k = std::clamp<std::int64_t> (hits, 0, n);
    // The second remainder brings negative steps into range, so -1 is the last step; the offset is
    // wrapped the same way below.
    const std::int64_t s = ((step % n) + n) % n;
    return (k * ((s + n - (offset % n + n) % n) % n)) % n < k;
}

void makeNoteSequencerState (NodeRuntime& runtime, const RuntimeSetUpContext& context)
{
    runtime.makeKindState<NoteSequencerState> (context.module.id, context.voiceIndex);
}

void prepareNoteSequencerNode (const BlockPreparation& block, ModuleNode& node) noexcept
{
    auto* state = kindStateOf<NoteSequencerState> (node);
    const auto* settings = node.settingsAs<SequencerSettings>();
    if (state == nullptr)
        return;
    // Between graph changes the state's own steps stand, so what RANDOM drew isn't replaced at
    // every block.
    if (settings != nullptr && (block.graphTaken || !state->handOver.initialised))
        takeSequencerSteps (state->randomSteps, state->handOver, settings->steps);
    // Collected even while bypassed, so the request waits for a sample that is played.
    state->resetPending = state->resetPending || resetGestureNames (block, node);
    // The block's first sample takes the current step's note again, so an edited step sounds at once.
    if (!node.bypassed)
        state->playedStep = -2;
}

void publishNoteSequencerDisplay (const DisplayPublication& module, ModulePreviewRecord& record) noexcept
{
    // With no node shown, or one without state, the record's note is left untouched.
    const auto* state = module.shown != nullptr ? kindStateOf<NoteSequencerState> (*module.shown) : nullptr;
    if (state != nullptr)
        record.note = roundHalfEven (finiteOr (state->stepPitch.pitch, 60.0f));
}

void processStepSequencer (BlockContext& context, ModuleNode& node, int start, int count) noexcept
{
    const auto* settings = node.settingsAs<SequencerSettings>();
    const auto& p = node.parameters;
    // The node's settings take precedence; the parameters stand in when there are none. The
    // direction is limited to 0 to 2 before the cast, so it is one of three values.
    const SequencerPorts ports{
        step::input::clock,
        step::input::reset,
        step::input::random,
        step::input::pitch,
        {step::parameter::run, step::parameter::host, false},
        settings != nullptr ? settings->stepCount : roundedCount (p[step::parameter::length], 1, 32),
        (StepDirection)roundedCount (
            settings != nullptr ? (float)settings->stepDirection : p[step::parameter::direction], 0, 2),
        p[step::parameter::width]};
    // One bit per step, with bit 0 for the first: a mask of 5 opens steps 0 and 2. Without
    // settings all steps are open.
    const std::uint32_t gates = settings != nullptr ? settings->stepMask : 0xffffffffu;
    playSequencer (context, node, start, count, ports,
                   [&] (NoteSequencerState& state, const SequencerSample& sample, int position)
                   {
                       const auto& clock = state.clock;
                       // The test for a negative step must come first, since shifting by a
                       // negative count is undefined.
                       const bool gateOn = clock.step >= 0 && ((gates >> clock.step) & 1u) != 0;
                       // A closed step silences the gate alone; its note and clock trigger still
                       // go out.
                       const bool gate = clock.gate && gateOn && state.stepPitch.playable;
                       writeMono (node, step::output::note, position, state.stepPitch.pitch + sample.transpose);
                       writeMono (node, step::output::gate, position, gate ? 1.0f : 0.0f);
                       writeMono (node, step::output::clock, position, clock.trigger ? 1.0f : 0.0f);
                   });
}

void processEuclideanSequencer (BlockContext& context, ModuleNode& node, int start, int count) noexcept
{
    const auto& p = node.parameters;
    // Needed before the ports are filled, because the hit count and the pattern must use the same
    // length as the clock.
    const int steps = roundedCount (p[euclid::parameter::length], 1, 32);
    const SequencerPorts ports{euclid::input::clock,
                               euclid::input::reset,
                               euclid::input::random,
                               euclid::input::pitch,
                               {euclid::parameter::run, euclid::parameter::host, false},
                               steps,
                               StepDirection::forward,
                               p[euclid::parameter::width]};
    const int voice = context.voiceFor (node);
    playSequencer (
        context, node, start, count, ports,
        [&] (NoteSequencerState& state, const SequencerSample& sample, int position)
        {
            const auto& clock = state.clock;
            // Hits and offset are taken when a step begins and then held, so a moving input can't
            // change the pattern in the middle of a gate. Before the first step they are read on
            // every sample, which keeps the displayed values current.
            if (sample.clock.stepped || clock.step < 0)
            {
                const auto at = context.at (position);
                const float hitsIn = readInput (context.nodes, voice, node.input (euclid::input::hits), 0.0f, at);
                const float offsetIn = readInput (context.nodes, voice, node.input (euclid::input::offset), 0.0f, at);
                // The input is scaled to the full range and added to the parameter: 0.25 at the
                // input with the parameter at 3 gives 8 + 3 = 11 hits, limited to the number of
                // steps.
                state.hits = roundedCount (32.0f * finiteOrZero (hitsIn) + p[euclid::parameter::hits], 0, steps);
                state.offset = roundedCount (31.0f * finiteOrZero (offsetIn) + p[euclid::parameter::rotate], 0, 31);
            }
            const bool hit = clock.step >= 0 && euclideanHit (clock.step, steps, state.hits, state.offset);
            // A note the tuning gives no frequency has nothing to play, as on the Step Sequencer.
            const bool gate = clock.gate && hit && state.stepPitch.playable;
            writeMono (node, euclid::output::gate, position, gate ? 1.0f : 0.0f);
            writeMono (node, euclid::output::clock, position, clock.trigger ? 1.0f : 0.0f);
            writeMono (node, euclid::output::cycle, position, clock.cyclePulse > 0 ? 1.0f : 0.0f);
            writeMono (node, euclid::output::note, position, state.stepPitch.pitch + sample.transpose);
            // Shows the values in use, with the inputs included, not the bare parameters.
            node.runtime->display.value = (float)state.hits;
            node.runtime->display.gain = (float)state.offset;
        });
}
} // namespace tessivane
