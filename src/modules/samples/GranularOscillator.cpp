/*
 * Plays a cloud of short windowed grains, cut from a sample or, without one, from a sine table,
 * and mixes them to a stereo pair. processGranularOscillator walks the block in stretches: a timer
 * decides where startGrain adds a grain, renderGrainRun sums the running grains up to that point,
 * and the sums are then scaled by level and overlap. All of this works on one GrainEngineState per
 * node, whose live grains fill the slots from 0 to activeGrains - 1 without gaps.
 * makeGranularState has to have created that state, otherwise the node outputs silence. The
 * publish functions read the same state for the display.
 */
#include "modules/samples/GranularOscillator.h"

#include "catalogue/KindPositions.h"
#include "dsp/HannTable.h"
#include "model/SampleData.h"
#include "modules/GrainDisplay.h"
#include "modules/LiveValues.h"
#include "modules/NodeAccess.h"
#include "modules/samples/SampleSettings.h"

#include <algorithm>
#include <cmath>

namespace tessivane
{
namespace
{
namespace input = positions::granular_oscillator::input;
namespace parameter = positions::granular_oscillator::parameter;
// Frequency in Hz of note 60, which the sine grains play at ratio 1.
constexpr double middleC = 261.6255653005986;
// Sine read positions and window positions are both counted in table steps, so one full cycle or
// one full window spans this many.
constexpr double tableSteps = sineTableSteps;

// What the spawn of a grain reads from the inputs and knobs at one sample.
struct SpawnValues
{
    float note = 0.0f;     // semitones from the source's pitch, -60..100
    float position = 0.0f; // 0..1, before the scatter
    float sizeMs = 65.0f;  // 5..200
};

// Uses floor rather than truncation, so a negative index also wraps into the table's range.
double wrapTable (double index) noexcept
{
    return index - tableSteps * std::floor (index / tableSteps);
}

// Fills the slot just past the live grains, so the caller must check that activeGrains is below
// maxGrains. It draws two random numbers, position first and then pan; changing that order changes
// what a given seed plays.
void startGrain (GrainEngineState& state, const SampleData* data, const ModuleNode& node,
                 const SpawnValues& values) noexcept
{
    const auto& p = node.parameters;
    auto& grain = state.grains[(size_t)state.activeGrains];
    // Clears what the slot's last grain left behind. The null left pointer matters most, as it is
    // what marks a sine grain.
    grain = GrainSlot{};
    const double ratio = std::exp2 ((double)values.note / 12.0);
    // Scatter moves the position by up to half its value either way: a scatter of 0.4 gives at
    // most 0.2. The result may leave 0..1 and is brought back below, by a clamp for samples and by
    // wrapping for the sine.
    const double position = (double)values.position + finiteOrZero (p[parameter::scatter]) * 0.5 * state.nextRandom();

    const double rounded = std::round ((double)values.sizeMs * state.sampleRate / 1000.0);
    // One less than the rounded sample count: 65 ms at 48000 Hz is 3120 samples and gives 3119.
    // Very small sizes give 2, so the division for windowStep is never by zero.
    int length = rounded < 4.0 ? 2 : std::max (2, (int)rounded - 1);
    const float pan = finiteOrZero (p[parameter::spread]) * state.nextRandom();
    // Panning only turns down the opposite side: 0.5 gives left 0.5 and right 1, and the centre
    // leaves both at 1.
    grain.leftGain = 1.0f - std::max (pan, 0.0f);
    grain.rightGain = 1.0f + std::min (pan, 0.0f);

    if (data != nullptr)
    {
        // Source frames per output sample: a 44100 Hz sample at its own pitch in a 48000 Hz engine
        // moves 0.91875 frames each time.
        double rate = ratio * data->sampleRate / state.sampleRate;
        const double unhalved = rate;
        const juce::AudioBuffer<float>* source = &data->audio;
        // Each further copy in levels halves the rate. A rate of 5 becomes 2.5 on the first copy
        // and 1.25 on the second, where the loop stops; with too few copies the rate stays at 2 or
        // above.
        for (size_t copy = 0; rate >= 2.0 && copy < data->levels.size(); ++copy)
        {
            rate *= 0.5;
            source = &data->levels[copy];
        }
        const int frames = source->getNumSamples();
        const int last = std::max (frames - 1, 0);
        grain.left = source->getReadPointer (0);
        // A mono source gives both sides the same channel, so the readers need no mono case.
        grain.right = source->getReadPointer (std::min (1, source->getNumChannels() - 1));
        // The test uses the rate before halving, so a grain pitched up past 1 keeps the sinc read
        // even when its rate on the copy is lower. Other grains read linearly.
        grain.sinc = unhalved > 1.0 && !data->levels.empty() && frames >= 2;
        if (grain.sinc)
        {
            SincKernel kernel;
            // The kernel widens with the rate left after halving: 1.5 gives a half length of 21,
            // with 512 as the limit.
            kernel.halfLength = std::min ((int)std::ceil (14.0 * rate), 512);
            kernel.step = std::llround ((double)SincKernel::unitStep / rate);
            // Rises from 0 to 1 as the rate goes from 1 to 1 + 1/64, so a pitch sliding past 1
            // does not jump straight to full quality.
            kernel.quality = (float)std::min (64.0 * (unhalved - 1.0), 1.0);
            prepareFittedSincRead (grain.read, kernel, grain.left, grain.right, last + 1);
        }
        // A grain that would run past the source is shortened: with last at 1000 and a rate of 2,
        // 3119 samples become 500.
        if ((double)length * rate > last)
            length = std::max ((int)std::trunc (last / rate), 2);
        // Holds the start back far enough for the grain to fit: with last at 1000, rate 1 and
        // length 400, a position of 0.9 starts at 600 and not 900.
        const double start = std::clamp (last * position, 0.0, std::max (last - rate * length, 0.0));
        grain.step = rate;
        grain.readPosition = start;
        grain.last = last;
        state.latestStart = last > 0 ? (float)(start / last) : 0.0f;
        state.latestEnd = last > 0 ? (float)(std::min ((double)last, start + rate * length) / last) : 0.0f;
        state.sourceMask |=
            data->audio.getNumChannels() > 1 ? GrainEngineState::stereoGrains : GrainEngineState::monoGrains;
    }
    else
    {
        // Cycles per sample times table size. The cap of 0.45 cycles keeps the sine below half the
        // sample rate.
        grain.step = std::min (middleC * ratio / state.sampleRate, 0.45) * tableSteps;
        // Keeps only the fraction as the starting phase, so a scattered position of -0.25 starts
        // at 0.75 of the cycle.
        grain.readPosition = (position - std::floor (position)) * tableSteps;
        state.latestStart = (float)(position - std::floor (position));
        state.latestEnd = state.latestStart;
        state.sourceMask |= GrainEngineState::sineGrains;
    }
    grain.length = length;
    // Stretches the window over the final length, so this has to come after any shortening above.
    grain.windowStep = tableSteps / length;
    grain.displayStart = state.latestStart;
    grain.displayEnd = state.latestEnd;
    ++state.activeGrains;
}

// How a grain reads its source: the built-in sine, the sample linearly, or through its fitted sinc read.
enum class GrainRead
{
    sine,
    linear,
    sinc
};

// The pointer is tested first because the sinc flag has meaning only for grains that read a
// sample.
GrainRead readOf (const GrainSlot& grain) noexcept
{
    return grain.left == nullptr ? GrainRead::sine : grain.sinc ? GrainRead::sinc : GrainRead::linear;
}

// A grain's source value at `position`.
template <GrainRead kind>
std::array<double, 2> valueAt (const GrainSlot& grain, const SineTable& sine, double position) noexcept
{
    // The kind is fixed at compile time, so the per-sample loops carry no test of it.
    if constexpr (kind == GrainRead::sine)
    {
        const double value = tableAt (sine, position);
        return {value, value};
    }
    else if constexpr (kind == GrainRead::sinc)
    {
        const auto read = readFittedSinc (grain.read, position);
        return {read.left, read.right};
    }
    else
    {
        const int i = std::clamp ((int)position, 0, grain.last);
        // At the last frame both neighbours are the same one, so the read never goes past the
        // buffer.
        const int next = std::min (i + 1, grain.last);
        const double d = position - i;
        return {grain.left[i] + d * ((double)grain.left[next] - grain.left[i]),
                grain.right[i] + d * ((double)grain.right[next] - grain.right[i])};
    }
}

// The position a grain's read moves on to from `position` by `step`.
template <GrainRead kind>
double movedOn (const GrainSlot& grain, double step, double position) noexcept
{
    // The sine runs on in a circle, while a sample read halts on its last frame.
    if constexpr (kind == GrainRead::sine)
        return wrapTable (position + step);
    else
        return std::min (position + step, (double)grain.last);
}

// Reads before moving, so a grain's first value comes from its exact start position.
template <GrainRead kind>
std::array<double, 2> readGrainAs (GrainSlot& grain, const SineTable& sine) noexcept
{
    const auto value = valueAt<kind> (grain, sine, grain.readPosition);
    grain.readPosition = movedOn<kind> (grain, grain.step, grain.readPosition);
    return value;
}

// Each grain's source value at its read position, which then moves on by the grain's step.
std::array<double, 2> readGrain (GrainSlot& grain, const SineTable& sine) noexcept
{
    switch (readOf (grain))
    {
        case GrainRead::sine:
            return readGrainAs<GrainRead::sine> (grain, sine);
        case GrainRead::sinc:
            return readGrainAs<GrainRead::sinc> (grain, sine);
        case GrainRead::linear:
            break;
    }
    return readGrainAs<GrainRead::linear> (grain, sine);
}

// One grain's windowed reads over sums [from, to), none of them its last: its position, age and step
// held in locals over the stretch (the sums' stores could otherwise alias them) and stored once. Each
// sample's sums gain the same terms, in the same order, as one pass over the grains adds them.
template <GrainRead kind>
void addGrainStretch (GrainSlot& grain, const GrainEngineState& state, GrainRunSums& sums, int from, int to) noexcept
{
    const auto& sine = *state.sine;
    const auto& window = *state.window;
    const double windowStep = grain.windowStep, step = grain.step;
    const float leftGain = grain.leftGain, rightGain = grain.rightGain;
    double position = grain.readPosition;
    std::int32_t age = grain.age;
    for (int s = from; s < to; ++s, ++age)
    {
        const auto value = valueAt<kind> (grain, sine, position);
        position = movedOn<kind> (grain, step, position);
        // The window position is computed from the age and not accumulated, as in
        // renderGrainSample, so a grain gets the same weight whichever of the two renders it.
        const double weight = tableAt (window, age * windowStep);
        sums.left[(size_t)s] += value[0] * weight * leftGain;
        sums.right[(size_t)s] += value[1] * weight * rightGain;
        sums.windows[(size_t)s] += weight;
    }
    grain.readPosition = position;
    grain.age = age;
}

// Picks the kind once for the whole stretch, so the choice is not repeated per sample.
void addGrainStretch (GrainSlot& grain, const GrainEngineState& state, GrainRunSums& sums, int from, int to) noexcept
{
    switch (readOf (grain))
    {
        case GrainRead::sine:
            return addGrainStretch<GrainRead::sine> (grain, state, sums, from, to);
        case GrainRead::sinc:
            return addGrainStretch<GrainRead::sinc> (grain, state, sums, from, to);
        case GrainRead::linear:
            break;
    }
    addGrainStretch<GrainRead::linear> (grain, state, sums, from, to);
}
} // namespace

// The reads first, all together (nothing else is held across their calls), then the windowed sums in
// the order the grains are visited as finished ones make way, so the sums are added as one pass over
// the grains would add them.
GrainSum renderGrainSample (GrainEngineState& state) noexcept
{
    // Left uninitialised on purpose of cost: only the first activeGrains entries are written, and
    // only those are read.
    std::array<std::array<double, 2>, GrainEngineState::maxGrains> values;
    for (int g = 0; g < state.activeGrains; ++g)
        values[(size_t)g] = readGrain (state.grains[(size_t)g], *state.sine);

    GrainSum sum;
    for (int g = 0; g < state.activeGrains;)
    {
        auto& grain = state.grains[(size_t)g];
        const double window = tableAt (*state.window, grain.age * grain.windowStep);
        sum.left += values[(size_t)g][0] * window * grain.leftGain;
        sum.right += values[(size_t)g][1] * window * grain.rightGain;
        sum.windows += window;
        // g stays put after a removal, so the grain moved into the slot is still summed in this
        // sample. With three grains and slot 0 ending, slot 2 moves to 0 and the visiting order
        // becomes 0, 2, 1.
        if (++grain.age >= grain.length)
        {
            // The last slot takes its place, read already.
            --state.activeGrains;
            grain = state.grains[(size_t)state.activeGrains];
            values[(size_t)g] = values[(size_t)state.activeGrains];
        }
        else
            ++g;
    }
    // The mask gathers the kinds of grain started and is cleared only once all have ended, not as
    // single grains finish.
    if (state.activeGrains == 0)
        state.sourceMask = 0;
    return sum;
}

// Stretches in which no grain ends are summed grain by grain in slot order (the order one pass over
// them adds them in); a sample in which a grain ends, and slots move, is summed by renderGrainSample.
void renderGrainRun (GrainEngineState& state, GrainRunSums& sums, int from, int to) noexcept
{
    while (from < to)
    {
        int untilEnd = to - from;
        // Counts the samples before the first grain reaches its last one. Length 100 at age 97
        // leaves 2, and the third goes through renderGrainSample, which can remove the grain.
        for (int g = 0; g < state.activeGrains; ++g)
            untilEnd = std::min (untilEnd, state.grains[(size_t)g].length - state.grains[(size_t)g].age - 1);
        const int stretchEnd = from + std::max (untilEnd, 0);
        // The grains add to these sums, so they must start from zero; with no grains the stretch
        // stays silent.
        std::fill (sums.left.begin() + from, sums.left.begin() + stretchEnd, 0.0);
        std::fill (sums.right.begin() + from, sums.right.begin() + stretchEnd, 0.0);
        std::fill (sums.windows.begin() + from, sums.windows.begin() + stretchEnd, 0.0);
        for (int g = 0; g < state.activeGrains; ++g)
            addGrainStretch (state.grains[(size_t)g], state, sums, from, stretchEnd);
        if (state.activeGrains == 0)
            state.sourceMask = 0;
        from = stretchEnd;
        // Renders the one sample in which a grain may end. This also moves from forward when the
        // stretch was empty, so the outer loop always progresses.
        if (from < to)
        {
            const auto sum = renderGrainSample (state);
            sums.left[(size_t)from] = sum.left;
            sums.right[(size_t)from] = sum.right;
            sums.windows[(size_t)from] = sum.windows;
            ++from;
        }
    }
}

// A xorshift generator returning values from -1 up to just below 1. The word must not be zero,
// because shifts and exclusive ors would keep it zero for good.
float GrainEngineState::nextRandom() noexcept
{
    word ^= word << 13;
    word ^= word >> 17;
    word ^= word << 5;
    // The top 24 bits fit a float exactly; scaled they span 0 to just under 2, and the subtraction
    // centres them.
    return (float)(word >> 8) * 1.1920928955078125e-7f - 1.0f; // 2^-23
}

// Drops all grains by setting the count to 0; the slots need no clearing since startGrain
// overwrites them. The random word is left as it is.
void GrainEngineState::reset() noexcept
{
    spawnTimer = 0.0;
    activeGrains = 0;
    sourceMask = 0;
}

// Depends only on the module and voice numbers, so the same pair repeats the same random sequence.
// The casts make the products wrap as unsigned values, and a zero result is replaced because
// nextRandom could not leave it.
std::uint32_t grainSeed (std::int32_t moduleId, std::int32_t voiceIndex) noexcept
{
    const auto seed = ((std::uint32_t)moduleId * 4030u) ^ ((std::uint32_t)voiceIndex * 7919u) ^ 0xD37527ABu;
    return seed != 0 ? seed : 1u;
}

// Creates no state for a bypassed module, a sample that has a path but no data, or one without
// channels or frames. A module with neither path nor data does get a state and plays the sine.
void makeGranularState (NodeRuntime& runtime, const RuntimeSetUpContext& context)
{
    const auto& module = context.module;
    const auto* data = module.sampleData.get();
    const bool missing = data == nullptr && module.samplePath.isNotEmpty();
    const bool empty = data != nullptr && (data->audio.getNumChannels() == 0 || data->audio.getNumSamples() == 0);
    if (module.bypassed || missing || empty)
        return;
    buildSincInterpolationTable(); // here, never on the audio thread
    auto& state = runtime.makeKindState<GrainEngineState>();
    // The rate is a divisor throughout the rendering, so an unusable one is replaced.
    state.sampleRate = context.sampleRate > 0.0 ? context.sampleRate : 44100.0;
    state.sine = &sharedSineTable();
    state.window = &sharedHannTable();
    state.word = grainSeed (module.id, context.voiceIndex);
    state.level.setLength (0.005, state.sampleRate);
}

void processGranularOscillator (BlockContext& context, ModuleNode& node, int start, int count) noexcept
{
    auto* state = kindStateOf<GrainEngineState> (node);
    // Writes zeros instead of just returning, so the outputs do not keep old values.
    if (state == nullptr)
    {
        for (int position = start; position < start + count; ++position)
        {
            writeMono (node, 0, position, 0.0f);
            writeMono (node, 1, position, 0.0f);
        }
        return;
    }

    const auto& p = node.parameters;
    const int voice = context.voiceFor (node);
    const auto* sample = node.settingsAs<SampleSettings>();
    const auto* data = sample != nullptr && !sample->missing ? sample->data.get() : nullptr;
    const bool densityPatched = inputPatched (node, input::density);
    // A stretch at a time: the grains are rendered up to each sample at which one starts (its slot
    // depends on which have ended by then), then to the stretch's end.
    GrainRunSums sums;
    std::array<float, GrainRunSums::capacity> levels;
    for (int stretch = start; stretch < start + count; stretch += GrainRunSums::capacity)
    {
        const int end = std::min (stretch + GrainRunSums::capacity, start + count);
        // Counts the samples of this stretch already summed; every run below starts there.
        int rendered = 0;
        for (int position = stretch; position < end; ++position)
        {
            const auto at = context.at (position);
            const auto read = [&] (int input, float unpatched)
            { return readInput (context.nodes, voice, node.input (input), unpatched, at); };
            // An unpatched gate reads as 1, so grains then start continuously.
            const bool gate = read (input::gate, 1.0f) > 0.5f;
            const bool capture = context.isLastSample (position);

            float density = finiteOrZero (p[parameter::density]);
            // The input scales the knob around its setting: 0 leaves a density of 20 alone and
            // -0.5 halves it to 10. It is read only when a grain may start or the display needs
            // it.
            if (densityPatched && (gate || capture))
                density = std::clamp ((read (input::density, 0.0f) + 1.0f) * density, 1.0f, 100.0f);
            // The smoother moves on each sample, gate or not. Its values are kept because scaling
            // waits until the stretch has been rendered.
            levels[(size_t)(position - stretch)] = state->level.next (p[parameter::level]);

            SpawnValues values;
            if (gate || capture)
            {
                const float pitch = finiteOr (readPitchInput (context.nodes, node, input::pitch, voice, at), 60.0f);
                // Note 60 with no tuning gives 0, the source's own pitch. An unusable pitch value
                // counts as 60.
                values.note = std::clamp (pitch - 60.0f + finiteOrZero (p[parameter::tune]), -60.0f, 100.0f);
                values.position =
                    std::clamp (finiteOrZero (p[parameter::position]) + read (input::position, 0.0f), 0.0f, 1.0f);
                values.sizeMs =
                    std::clamp ((read (input::size, 0.0f) + 1.0f) * finiteOrZero (p[parameter::size]), 5.0f, 200.0f);
            }
            // A zeroed timer makes the next open gate start a grain at once. Grains already
            // sounding play out to their end.
            if (!gate)
                state->spawnTimer = 0.0;
            else
            {
                if (state->spawnTimer <= 0.0)
                {
                    // Rendering up to here first frees the slots of grains that have ended. The
                    // new grain then sounds from this very sample, as the next run begins with it.
                    renderGrainRun (*state, sums, rendered, position - stretch);
                    rendered = position - stretch;
                    // With all slots taken the grain is skipped, but the timer still moves on, so
                    // the rhythm holds.
                    if (state->activeGrains < GrainEngineState::maxGrains)
                        startGrain (*state, data, node, values);
                    // The timer counts in grains: at a density of 100 and 48000 Hz, 1 runs down in
                    // 480 samples. Jitter shifts that by up to half its value either way, and
                    // adding rather than assigning carries the overshoot into the next interval.
                    state->spawnTimer += 1.0 + finiteOrZero (p[parameter::jitter]) * 0.5 * state->nextRandom();
                }
                state->spawnTimer -= (double)density / state->sampleRate;
            }
            // Taken after a possible start, so the displayed start includes a grain begun in this
            // sample.
            if (capture)
                state->display = {values.note, values.position, values.sizeMs, density, state->latestStart};
        }
        renderGrainRun (*state, sums, rendered, end - stretch);

        for (int position = stretch; position < end; ++position)
        {
            const auto s = (size_t)(position - stretch);
            // Dividing by the summed windows evens out overlap: weights adding up to 2 halve the
            // output. The floor of 1 leaves a lone grain's fade in and out intact.
            const double scale = (double)levels[s] / std::max (sums.windows[s], 1.0);
            writeMono (node, 0, position, (float)(sums.left[s] * scale));
            writeMono (node, 1, position, (float)(sums.right[s] * scale));
        }
    }
}

void publishGranularDisplay (const DisplayPublication& module, ModulePreviewRecord& record) noexcept
{
    const auto* state = module.shown != nullptr ? kindStateOf<GrainEngineState> (*module.shown) : nullptr;
    // With the grain display on, the status follows what it last showed.
    const bool grainsShown = module.voiceCount > 0 && module.voices[0].display.grainDisplay;
    record.status =
        grainsShown ? (record.grains.totalGrains >= 1 ? 1 : 0) : (state != nullptr && state->activeGrains > 0 ? 1 : 0);
    // The five values keep the order in which the capture stored them: note, position, size,
    // density and latest start.
    for (size_t i = 0; i < 5; ++i)
        record.kindValues[i] = state != nullptr ? state->display[i] : 0.0f;
    if (state != nullptr)
        showInputInEffect (record, live_values::in_effect::granularPosition, state->display[1]);
}

void prepareGranularBlock (const BlockPreparation&, ModuleNode& node) noexcept
{
    const auto* sample = node.settingsAs<SampleSettings>();
    // A node without sample settings plays the sine and so still wants the display.
    wantGrainDisplay (node, sample == nullptr || !sample->missing);
}

void publishGranularGrains (const DisplayPublication& module, GrainDisplayArea& area, bool forced) noexcept
{
    std::int32_t total = 0;
    for (int v = 0; v < module.voiceCount; ++v)
        if (const auto* state = kindStateOf<GrainEngineState> (module.voices[v]))
            total += state->activeGrains;
    // An area that still holds entries is written once more after the last grain ends, which
    // empties it; after that there is nothing to do unless forced.
    if (!forced && total == 0 && area.entryCount == 0)
        return;

    const int limit = grainDisplayLimit (module.quality);
    std::int64_t entries = 0;
    // Goes through the voices inside each slot, so a limit is shared among them: with a limit of 4
    // and two voices of five grains, each shows two.
    for (int slot = 0; slot < GrainEngineState::maxGrains && entries < limit; ++slot)
        for (int v = 0; v < module.voiceCount && entries < limit; ++v)
        {
            const auto* state = kindStateOf<GrainEngineState> (module.voices[v]);
            if (state == nullptr || slot >= state->activeGrains)
                continue;
            const auto& grain = state->grains[(size_t)slot];
            // Brings each kind of read to a fraction of its source; a one-frame sample gives 0
            // because its last index cannot be a divisor.
            const double position = grain.left == nullptr ? grain.readPosition / tableSteps
                                    : grain.last < 1      ? 0.0
                                                          : grain.readPosition / grain.last;
            // The difference of the gains gives back the pan: gains of 0.5 and 1 give 0.5.
            area.entries[(size_t)entries++] = {grain.displayStart, (float)position, grain.displayEnd,
                                               grain.rightGain - grain.leftGain,
                                               (float)tableAt (*state->window, grain.age * grain.windowStep)};
        }
    // The total counts every live grain, so it can exceed the number of entries when the limit
    // cuts the list.
    area.totalGrains = total;
    area.entryCount = entries;
}
} // namespace tessivane
