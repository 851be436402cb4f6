#include "modules/routing/AudioPorts.h"

#include "base/FiniteValues.h"
#include "catalogue/KindPositions.h"
#include "catalogue/Kinds.h"
#include "engine/interface/CableReaders.h"
#include "engine/interface/LevelGain.h"
#include "engine/interface/LinearRamp.h"
#include "engine/interface/MultiOutRouting.h"
#include "modules/ModuleNodeIo.h"

#include <algorithm>
#include <cmath>

namespace tessivane
{
namespace
{
using Smoother = juce::LinearSmoothedValue<float>;

constexpr double rampSeconds = 0.005;
// The Audio Output's level and pan stand where the Audio Multi Out keeps its own; the code both share
// reads them by the output's names.
namespace parameter = positions::audio_output::parameter;
namespace outputInput = positions::audio_output::input;
namespace multiOutInput = positions::audio_multi_out::input;

// One sample of a ramp toward `target`: the first value is taken at once, later changes
// ramp linearly over the ramp's length, except a value a snapshot morph moves (`followsMorph`), which
// is taken at once too, so the output follows the morph sample by sample.
float followRamp (Smoother& ramp, bool& started, float target, bool followsMorph = false) noexcept
{
    if (!started || followsMorph)
    {
        ramp.setCurrentAndTargetValue (target);
        started = true;
    }
    else if (rampTargetsDiffer (target, ramp.getTargetValue()))
    {
        ramp.setTargetValue (target);
    }
    return ramp.getNextValue();
}

// A ramp that has arrived and stays: every sample of the run gives its target.
bool rampSteady (const Smoother& ramp, bool started, float target) noexcept
{
    return started && !ramp.isSmoothing() && !rampTargetsDiffer (target, ramp.getTargetValue());
}

AudioPortState* portState (ModuleNode& node) noexcept
{
    return node.runtime->kindStateAs<AudioPortState>();
}

bool unpatched (const InputBinding& input) noexcept
{
    return input.count == 0 && input.sources.empty();
}

// Whether `input` reads exactly what `other` reads: the same plain source, or one cable alike in every
// field a reader looks at (its source, voice, delay, hold and way of reading), with no gate state.
bool readsAsTheOther (const InputBinding& input, const InputBinding& other) noexcept
{
    if (input.count != other.count || input.maxSourceVoices != other.maxSourceVoices)
        return false;
    if (input.count == 1)
        return input.value == other.value;
    if (input.count != 0 || input.sources.size() != 1 || other.sources.size() != 1)
        return false;
    return input.sources.front().readsAlike (other.sources.front());
}

// An input's values over a run as readInput reads them, indexed by run position: the source's own
// lane where the input reads one as it is, else `scratch` filled over the run.
const float* runValues (const RunInput& input, int start, int count,
                        std::array<float, (size_t)maxRunLength>& scratch) noexcept
{
    return input.valuesAt (start, count, scratch.data() + start) - start;
}

// Level and pan of an output module for one sample: the level ramp times the LEVEL input, and the
// balance gains of the pan ramp plus the PAN input.
struct OutputShape
{
    float level = 1.0f;
    float leftGain = 1.0f;
    float rightGain = 1.0f;
};

void showLive (BlockContext& context, AudioPortState* state, int position, float level, float pan) noexcept
{
    if (state != nullptr && context.isLastSample (position))
    {
        // A level that holds from block to block keeps its decibels: no logarithm is taken again.
        if (!(level == state->liveLevelGain))
        {
            state->liveLevelGain = level;
            state->liveLevelDecibels = level > 0.0f ? std::max (-60.0f, 20.0f * std::log10 (level)) : -60.0f;
        }
        state->liveLevel = state->liveLevelDecibels;
        state->livePan = pan;
    }
}

void setPan (OutputShape& shape, float pan) noexcept
{
    shape.leftGain = pan > 0.0f ? 1.0f - pan : 1.0f;
    shape.rightGain = pan < 0.0f ? 1.0f + pan : 1.0f;
}

// Fills `shape` for the sample at `position`, advancing the ramps.
void shapeOutput (BlockContext& context, ModuleNode& node, const InputBinding& levelInput, const InputBinding& panInput,
                  int position, OutputShape& shape) noexcept
{
    auto* state = portState (node);
    if (node.bypassed)
    {
        if (state != nullptr && context.isLastSample (position))
        {
            state->liveLevel = 0.0f;
            state->livePan = 0.0f;
        }
        return;
    }
    if (state == nullptr) // a runtime made without the kind's state plays nothing
    {
        shape.level = 0.0f;
        return;
    }

    const int voice = context.voiceFor (node);
    const auto at = context.at (position);
    const auto& morph = node.morph;

    // While parameters glide the level's gain is worked out at the sample, not at the last coefficient step.
    const float gainTarget = morph.isGliding() ? decibelsToGain (node.parameters[parameter::level]) : node.outputGain;
    const float gain = followRamp (state->level, state->levelStarted, gainTarget, morph.inProgress (parameter::level));
    const float levelCv = readInput (context.nodes, voice, levelInput, 1.0f, at);
    shape.level = std::clamp (levelCv, 0.0f, 1.0f) * gain;

    const float panRamp =
        followRamp (state->pan, state->panStarted, node.parameters[parameter::pan], morph.inProgress (parameter::pan));
    const float panCv = readInput (context.nodes, voice, panInput, 0.0f, at);
    const float pan = std::clamp (panRamp + panCv, -1.0f, 1.0f);
    setPan (shape, pan);
    showLive (context, state, position, shape.level, pan);
}

// The shape of a whole run when nothing in it moves: steady ramps, LEVEL and PAN unpatched. Returns
// false when the run must be shaped sample by sample.
bool steadyShape (BlockContext& context, const ModuleNode& node, AudioPortState& state, const InputBinding& levelInput,
                  const InputBinding& panInput, int start, int count, OutputShape& shape) noexcept
{
    // A glide moves the parameters at every sample.
    if (node.bypassed || node.morph.isGliding())
        return false;
    if (!unpatched (levelInput) || !unpatched (panInput) ||
        !rampSteady (state.level, state.levelStarted, node.outputGain) ||
        !rampSteady (state.pan, state.panStarted, node.parameters[parameter::pan]))
        return false;

    shape.level = std::clamp (1.0f, 0.0f, 1.0f) * state.level.getTargetValue();
    const float pan = std::clamp (state.pan.getTargetValue() + 0.0f, -1.0f, 1.0f);
    setPan (shape, pan);
    showLive (context, &state, start + count - 1, shape.level, pan);
    return true;
}

// The meters of what a port module plays or takes in, while the editor shows them: the block's
// publication turns these peaks and sums of squares into the module's meters.
void meterPortPair (NodeDisplay& display, float left, float right) noexcept
{
    raisePeak (display.peaks[0], left);
    raisePeak (display.peaks[1], right);
    display.sumSquares[0] += (double)finiteOrZero (left) * (double)finiteOrZero (left);
    display.sumSquares[1] += (double)finiteOrZero (right) * (double)finiteOrZero (right);
}

// The meters of what one side of a steady run adds (source x level x side gain), the same values in
// the same order as the sample path meters them. A run of exact zeros adds nothing to either meter.
void meterScaledSide (NodeDisplay& display, int side, const float* source, float level, float gain, int start,
                      int count) noexcept
{
    if (std::all_of (source + start, source + start + count, [] (float value) { return value == 0.0f; }))
        return;
    auto& peak = display.peaks[(size_t)side];
    double sum = display.sumSquares[(size_t)side];
    for (int position = start; position < start + count; ++position)
    {
        const float added = source[position] * level * gain;
        raisePeak (peak, added);
        sum += (double)finiteOrZero (added) * (double)finiteOrZero (added);
    }
    display.sumSquares[(size_t)side] = sum;
}

void addToBus (RunBuses& buses, int bus, int position, float left, float right, const OutputShape& shape) noexcept
{
    buses.left[(size_t)bus][(size_t)position] += left * shape.level * shape.leftGain;
    buses.right[(size_t)bus][(size_t)position] += right * shape.level * shape.rightGain;
}

// The effect edition blends the host's own input (at run position `position`) in before level and pan.
void blendDry (const StereoRun& dry, int position, float mix, float& left, float& right) noexcept
{
    const float dryLeft = dry.left[(size_t)position];
    const float dryRight = dry.right[(size_t)position];
    if (mix == 0.0f)
    {
        left = dryLeft;
        right = dryRight;
    }
    else
    {
        left = (1.0f - mix) * dryLeft + mix * left;
        right = mix * right + (1.0f - mix) * dryRight;
    }
}

// One side of a steady run at a fixed mix: the dry input blended with the patch's signal, then level and
// pan. A side at a time, with nothing aliased, so the loop vectorises.
void addBlendedSide (float* __restrict bus, const float* __restrict source, const float* __restrict dry, float mix,
                     float level, float gain, int start, int count) noexcept
{
    const float dryShare = 1.0f - mix;
    for (int position = start; position < start + count; ++position)
    {
        const float blended = dryShare * dry[position] + mix * source[position];
        bus[position] += blended * level * gain;
    }
}

// Where a steady run adds to the bus, and what it adds.
struct PairToAdd
{
    float* busLeft;
    float* busRight;
    const float* left;
    const float* right;
};

// bus += value x level x side gain over both sides of a run, eight values a step where the processor
// has AVX2 (a clone chosen when the program loads); the same values either way (no fused multiply-add).
#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
__attribute__ ((target_clones ("avx2", "default")))
#endif
void addScaledPair (const PairToAdd& pair, float level, float leftGain, float rightGain, int start, int count) noexcept
{
    const auto addSide = [start, count, level] (float* __restrict bus, const float* __restrict source, float gain)
    {
        for (int position = start; position < start + count; ++position)
            bus[position] += source[position] * level * gain;
    };
    addSide (pair.busLeft, pair.left, leftGain);
    addSide (pair.busRight, pair.right, rightGain);
}

// bus += value x level on both sides, where both sides add one source's values at side gains of 1 (a
// centred pan): each product once. A value times 1 is itself, so the sums are those addScaledPair makes.
#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
__attribute__ ((target_clones ("avx2", "default")))
#endif
void addLevelledToBoth (float* __restrict busLeft, float* __restrict busRight, const float* __restrict source,
                        float level, int start, int count) noexcept
{
    // A whole run, the common case, with its length known, so the loop unrolls.
    if (start == 0 && count == maxRunLength)
    {
        for (int position = 0; position < maxRunLength; ++position)
        {
            const float added = source[position] * level;
            busLeft[position] += added;
            busRight[position] += added;
        }
        return;
    }
    for (int position = start; position < start + count; ++position)
    {
        const float added = source[position] * level;
        busLeft[position] += added;
        busRight[position] += added;
    }
}

// The steady Audio Output over a run: inputs read as arrays, level and pan fixed, a fixed or ramping mix.
// `meters` (while the editor shows them) measures what the run adds, as the sample path does.
void addSteadyRun (BlockContext& context, AudioPortState& state, const float* leftSource, const float* rightSource,
                   int start, int count, const OutputShape& shape, NodeDisplay* meters) noexcept
{
    auto* busLeft = context.buses.left[0].data();
    auto* busRight = context.buses.right[0].data();
    const float level = shape.level;
    const float leftGain = shape.leftGain;
    const float rightGain = shape.rightGain;
    // What a node's outputs hold is finite already (the pass guards it), so the sources are read as they are.
    const auto in = [] (const float* source, int position) noexcept { return source[position]; };

    if (context.edition != Edition::effect)
    {
        if (meters == nullptr && leftSource == rightSource && leftGain == 1.0f && rightGain == 1.0f)
        {
            addLevelledToBoth (busLeft, busRight, leftSource, level, start, count);
            return;
        }
        addScaledPair ({busLeft, busRight, leftSource, rightSource}, level, leftGain, rightGain, start, count);
        if (meters != nullptr)
        {
            meterScaledSide (*meters, 0, leftSource, level, leftGain, start, count);
            meterScaledSide (*meters, 1, rightSource, level, rightGain, start, count);
        }
        return;
    }

    auto& mixRamp = state.mix;
    const auto& dry = context.hostInputs.alignedMain();
    if (mixRamp.isSmoothing())
    {
        for (int position = start; position < start + count; ++position)
        {
            float left = in (leftSource, position);
            float right = in (rightSource, position);
            blendDry (dry, position, mixRamp.getNextValue(), left, right);
            busLeft[position] += left * level * leftGain;
            busRight[position] += right * level * rightGain;
            if (meters != nullptr)
                meterPortPair (*meters, left * level * leftGain, right * level * rightGain);
        }
        return;
    }

    const float mix = mixRamp.getTargetValue();
    if (mix == 0.0f)
    {
        for (int position = start; position < start + count; ++position)
        {
            busLeft[position] += dry.left[(size_t)position] * level * leftGain;
            busRight[position] += dry.right[(size_t)position] * level * rightGain;
        }
        if (meters != nullptr)
        {
            meterScaledSide (*meters, 0, dry.left.data(), level, leftGain, start, count);
            meterScaledSide (*meters, 1, dry.right.data(), level, rightGain, start, count);
        }
        return;
    }
    addBlendedSide (busLeft, leftSource, dry.left.data(), mix, level, leftGain, start, count);
    addBlendedSide (busRight, rightSource, dry.right.data(), mix, level, rightGain, start, count);
    if (meters != nullptr)
        for (int position = start; position < start + count; ++position)
        {
            float left = leftSource[position];
            float right = rightSource[position];
            blendDry (dry, position, mix, left, right);
            meterPortPair (*meters, left * level * leftGain, right * level * rightGain);
        }
}

void followHostInput (ModuleNode& node, int start, int count, const StereoRun& source) noexcept
{
    auto* state = portState (node);
    auto* left = node.output (positions::stereo_pair::output::left);
    auto* right = node.output (positions::stereo_pair::output::right);
    if (state == nullptr) // a runtime made without the kind's state plays nothing
    {
        std::fill (left + start, left + start + count, 0.0f);
        std::fill (right + start, right + start + count, 0.0f);
        return;
    }
    auto& ramp = state->level;
    auto& started = state->levelStarted;
    const auto& morph = node.morph;
    if (!morph.isGliding() && rampSteady (ramp, started, node.outputGain))
    {
        const float gain = ramp.getTargetValue();
        const auto* sourceLeft = source.left.data();
        const auto* sourceRight = source.right.data();
        // The host's input is finite already, and a gain of 1 leaves each value as it is.
        if (gain == 1.0f)
        {
            std::copy (sourceLeft + start, sourceLeft + start + count, left + start);
            std::copy (sourceRight + start, sourceRight + start + count, right + start);
            return;
        }
        for (int position = start; position < start + count; ++position)
            left[position] = finiteOrZero (gain * sourceLeft[position]);
        for (int position = start; position < start + count; ++position)
            right[position] = finiteOrZero (gain * sourceRight[position]);
        return;
    }
    // While the gain glides with a snapshot morph it is followed sample by sample.
    const float target = morph.isGliding() ? decibelsToGain (node.parameters[parameter::level]) : node.outputGain;
    for (int position = start; position < start + count; ++position)
    {
        const float gain = followRamp (ramp, started, target, morph.inProgress (parameter::level));
        left[position] = finiteOrZero (gain * source.left[(size_t)position]);
        right[position] = finiteOrZero (gain * source.right[(size_t)position]);
    }
}

// The host's input as the module passes it on, metered while the editor shows the module.
void followAndMeterHostInput (ModuleNode& node, int start, int count, const StereoRun& source) noexcept
{
    followHostInput (node, start, count, source);
    if (!node.display.hasBusMeters)
        return;
    const auto* left = node.output (positions::stereo_pair::output::left);
    const auto* right = node.output (positions::stereo_pair::output::right);
    for (int position = start; position < start + count; ++position)
        meterPortPair (node.display, left[position], right[position]);
}
// The Audio Output over a run sample by sample: ramps, LEVEL and PAN followed, the mix blended, the
// meters fed while shown.
void addSampledRun (BlockContext& context, ModuleNode& node, AudioPortState& state, const InputBinding* inputs,
                    int start, int count) noexcept
{
    const bool effect = context.edition == Edition::effect;
    const bool metered = node.display.hasBusMeters;
    auto& mixRamp = state.mix;
    const int voice = context.voiceFor (node);
    for (int position = start; position < start + count; ++position)
    {
        OutputShape shape;
        shapeOutput (context, node, inputs[outputInput::level], inputs[outputInput::pan], position, shape);
        const auto at = context.at (position);
        float left = readInput (context.nodes, voice, inputs[outputInput::left], 0.0f, at);
        float right = readInput (context.nodes, voice, inputs[outputInput::right], 0.0f, at);
        if (effect)
        {
            // A mix that a snapshot morph moves is followed sample by sample, not retargeted per block.
            if (node.morph.isGliding() && node.morph.inProgress (parameter::mix))
                mixRamp.setCurrentAndTargetValue (node.parameters[parameter::mix]);
            const float mix = mixRamp.getNextValue();
            if (!node.bypassed)
                blendDry (context.hostInputs.alignedMain(), position, mix, left, right);
        }
        addToBus (context.buses, 0, position, left, right, shape);
        if (metered)
            meterPortPair (node.display, left * shape.level * shape.leftGain, right * shape.level * shape.rightGain);
    }
}
} // namespace

void makeAudioPortState (NodeRuntime& runtime, const RuntimeSetUpContext& context)
{
    auto& state = runtime.makeKindState<AudioPortState>();
    state.level.reset (context.sampleRate, rampSeconds);
    state.pan.reset (context.sampleRate, rampSeconds);
    if (context.module.kind == kinds::audioOutput && context.edition == Edition::effect)
    {
        // A new runtime starts at the module's mix; a kept one carries on where it was.
        state.mix.reset (context.sampleRate, rampSeconds);
        state.mix.setCurrentAndTargetValue (context.module.parameters[parameter::mix]);
    }
}

void prepareAudioPortNode (const BlockPreparation& block, ModuleNode& node) noexcept
{
    if (node.runtime == nullptr)
        return;

    auto* state = portState (node);
    if (state != nullptr && node.kind == kinds::audioOutput && block.edition == Edition::effect)
    {
        auto& mix = state->mix;
        const float wanted = node.parameters[parameter::mix];
        if (rampTargetsDiffer (wanted, mix.getTargetValue()))
            mix.setTargetValue (wanted);
    }

    if (state != nullptr && node.kind == kinds::audioMultiOut)
    {
        state->routingCount = 0;
        for (std::int32_t i = 0; i < block.buses.presentCount; ++i)
        {
            const auto bus = block.buses.present[(size_t)i];
            if (multiOutRoutesTo (node, bus))
            {
                state->routedToMono[(size_t)state->routingCount] = block.buses.channels[(size_t)bus * 2 + 1] == nullptr;
                state->routing[(size_t)state->routingCount++] = bus;
            }
        }
    }
}

void processAudioOutput (BlockContext& context, ModuleNode& node, int start, int count) noexcept
{
    auto* state = portState (node);
    if (state == nullptr) // a runtime made without the kind's state plays nothing
        return;
    // The four inputs are taken once a run, with one bound check.
    const auto* inputs = node.firstInputs<outputInput::count>();
    const auto& leftInput = inputs[outputInput::left];
    const auto& rightInput = inputs[outputInput::right];

    // A run whose level and pan hold adds its inputs as arrays (and meters them, while shown, run by run).
    OutputShape steady;
    if (steadyShape (context, node, *state, inputs[outputInput::level], inputs[outputInput::pan], start, count, steady))
    {
        std::array<float, (size_t)maxRunLength> leftScratch, rightScratch;
        const int voice = context.voiceFor (node);
        const auto at = context.at (start);
        const auto* left = runValues (RunInput (context.nodes, leftInput, voice, 0.0f, at), start, count, leftScratch);
        // Both sides on one cable (a mono source into L and R) read the same values: read once.
        const auto* right =
            readsAsTheOther (rightInput, leftInput)
                ? left
                : runValues (RunInput (context.nodes, rightInput, voice, 0.0f, at), start, count, rightScratch);
        addSteadyRun (context, *state, left, right, start, count, steady,
                      node.display.hasBusMeters ? &node.display : nullptr);
        return;
    }
    addSampledRun (context, node, *state, inputs, start, count);
}

bool audioOutputSettledRun (BlockContext& context, ModuleNode& node, int count, SettledValues&) noexcept
{
    if (node.runtime == nullptr || count <= 0 || context.edition == Edition::effect)
        return false;
    auto* state = portState (node);
    if (state == nullptr)
        return false;
    // Exact zeros in, told by their sources: what the steady run adds to the bus is zero, which leaves
    // every sum as it is (a sum that starts at +0 and is only added to never holds -0), and the meters
    // do not move.
    const auto* inputs = node.firstInputs<outputInput::count>();
    const int voice = context.voiceFor (node);
    for (const int side : {outputInput::left, outputInput::right})
    {
        float value = 0.0f;
        bool flagged = false;
        if (!readsStillInput (context.nodes, inputs[side], voice, 0.0f, context.at (0), value, flagged) ||
            value != 0.0f)
            return false;
    }
    OutputShape steady;
    return steadyShape (context, node, *state, inputs[outputInput::level], inputs[outputInput::pan], 0, count,
                        steady) &&
           std::isfinite (steady.level) && std::isfinite (steady.leftGain) && std::isfinite (steady.rightGain);
}

// The Multi Out's bus-channel meters: what one pair adds to its bus, times the block's meter gain; the
// left meter of a bus with one channel measures the average of the two sides.
void meterBusChannels (NodeDisplay& display, int bus, bool mono, float left, float right) noexcept
{
    const auto meter = [&display] (int channel, float value) noexcept
    {
        const float finite = finiteOrZero (value);
        auto& meters = *display.meters;
        meters.busPeaks[(size_t)channel] = std::max (meters.busPeaks[(size_t)channel], std::abs (finite));
        meters.busSumSquares[(size_t)channel] += (double)finite * (double)finite;
    };
    if (mono)
        meter (bus * 2, 0.5f * (left + right));
    else
    {
        meter (bus * 2, left);
        meter (bus * 2 + 1, right);
    }
}

void processAudioMultiOut (BlockContext& context, ModuleNode& node, int start, int count) noexcept
{
    const int voice = context.voiceFor (node);
    const float* meterGain = node.display.hasBusMeters && node.display.meters ? context.busMeterGain : nullptr;
    const auto& levelInput = node.input (multiOutInput::level);
    const auto& panInput = node.input (multiOutInput::pan);
    for (int position = start; position < start + count; ++position)
    {
        OutputShape shape;
        shapeOutput (context, node, levelInput, panInput, position, shape);
        const auto* state = portState (node);
        if (state == nullptr)
            continue;
        const auto at = context.at (position);
        for (std::int32_t i = 0; i < state->routingCount; ++i)
        {
            const auto bus = state->routing[(size_t)i];
            const float left = readInput (context.nodes, voice, node.input (bus * 2), 0.0f, at);
            // A lone left input feeds both sides.
            const float right = readInput (context.nodes, voice, node.input (bus * 2 + 1), left, at);
            addToBus (context.buses, bus, position, left, right, shape);
            if (meterGain != nullptr)
            {
                const float gain = meterGain[position] * shape.level;
                meterBusChannels (node.display, bus, state->routedToMono[(size_t)i], left * gain * shape.leftGain,
                                  right * gain * shape.rightGain);
            }
        }
    }
}

void processAudioInput (BlockContext& context, ModuleNode& node, int start, int count) noexcept
{
    followAndMeterHostInput (node, start, count, context.hostInputs.main);
}

void processSidechainInput (BlockContext& context, ModuleNode& node, int start, int count) noexcept
{
    followAndMeterHostInput (node, start, count, context.hostInputs.sidechain);
}

void setUpSidechainInputNode (ModuleNode&, const ModuleDefinition&, GraphDemands& demands) noexcept
{
    demands.hearsSidechain = true;
}

void setUpAudioInputNode (ModuleNode&, const ModuleDefinition&, GraphDemands& demands) noexcept
{
    demands.hearsMainInput = true;
}
} // namespace tessivane
