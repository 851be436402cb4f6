/*
 * Delays a stereo pair through one ring per patched channel, with a shortest delay of one sample
 * so that the module can sit inside a feedback loop. Once per block the parameters set new targets
 * for delay and level, which then ramp. For each sample the loop writes the previous sample's
 * input and then reads the rings; the write has to come first, because the read position counts
 * back from the advanced write index. Both channels share the write index, the delay and the
 * level.
 */
#include "modules/effects/FeedbackDelay.h"

#include "base/FiniteValues.h"
#include "catalogue/KindPositions.h"
#include "modules/LiveValues.h"
#include "modules/ModuleNodeIo.h"

#include <algorithm>
#include <cmath>

namespace tessivane
{
namespace
{
namespace parameter = positions::feedback_delay::parameter;
namespace input = positions::feedback_delay::input;

constexpr double longestSampleCount = 16777216.0;

// Whether `input` reads a source that runs at or after the module: it then hears the source as it
// stood one sample before.
bool readsLate (const ModuleNode& node, int input, int nodeIndex) noexcept
{
    // A source's voices occupy consecutive nodes, so the last one decides. First node 5 with 4
    // voices ends at node 8, which is late for a module at node 7 but not for one at node 9.
    for (const auto& source : node.input (input).sources)
        if (source.sourceFirstNode >= 0 && source.sourceFirstNode + std::max (source.sourceVoices, 1) - 1 >= nodeIndex)
            return true;
    return false;
}
} // namespace

// Delay length in samples, from 1 to two seconds' worth. In samples mode it is rounded to a whole
// number; in time mode it may be fractional, so 0.0005 s at 44100 Hz gives 22.05. A value that is
// not finite gives 1 in either mode.
double feedbackDelaySamples (const float* p, double sampleRate) noexcept
{
    const double maxDelay = std::max (1.0, 2.0 * sampleRate);
    if (p[parameter::timeUnit] > 0.5f)
    {
        const double n = std::round (finiteOr ((double)p[parameter::timeSamples], 1.0));
        return n < 1.0 ? 1.0 : std::min ({n, std::floor (maxDelay), longestSampleCount});
    }
    return std::clamp (finiteOrZero ((double)p[parameter::time]) * sampleRate, 1.0, maxDelay);
}

FeedbackDelayState::FeedbackDelayState (double rate, bool leftRing, bool rightRing, double delaySamples,
                                        float startLevel)
    : sampleRate (rate > 0.0 ? rate : 44100.0)
{
    maxDelay = std::max (1.0, 2.0 * sampleRate);
    // One slot more than the longest delay: 88201 at 44100 Hz, so a read 88200 samples back still
    // finds its own slot.
    size = (std::uint64_t)std::ceil (maxDelay) + 1;
    if (leftRing)
        left.allocate ((size_t)size);
    if (rightRing)
        right.allocate ((size_t)size);
    delayRampLength = (std::int32_t)std::floor (0.01 * sampleRate);
    levelRampLength = (std::int32_t)std::floor (0.005 * sampleRate);
    jumpTo (delaySamples, startLevel);
}

// Sets delay and level at once and ends a running delay ramp.
void FeedbackDelayState::jumpTo (double delaySamples, float newLevel) noexcept
{
    delay.current = delay.target = delaySamples;
    delay.countdown = 0;
    level.jumpTo (newLevel);
}

void FeedbackDelayState::retarget (double delaySamples, float newLevel) noexcept
{
    // Called every block, so an unchanged target must leave a running ramp alone instead of
    // starting it again.
    if (delaySamples != delay.target)
    {
        delay.target = delaySamples;
        if (delayRampLength < 1)
        {
            delay.current = delaySamples;
            delay.countdown = 0;
        }
        else
        {
            delay.countdown = delayRampLength;
            // The delay moves by a constant ratio, which makes the glide even in octaves. From 100
            // to 400 samples in 441 steps, each step multiplies by about 1.00315. The logarithms
            // need delays above zero, which the lower limit of 1 provides.
            delay.factor = std::exp ((std::log (delaySamples) - std::log (std::abs (delay.current))) / delayRampLength);
        }
    }
    level.retarget (newLevel, levelRampLength);
}

void FeedbackDelayState::write (float l, float r) noexcept
{
    // Holding stored samples to -1..1, with 0 for values that are not finite, keeps a loop through
    // this module from growing without limit or circulating a bad value.
    const auto limited = [] (float x) { return std::isfinite (x) ? std::clamp (x, -1.0f, 1.0f) : 0.0f; };
    if (!left.empty())
        left[(size_t)writeIndex] = limited (l);
    if (!right.empty())
        right[(size_t)writeIndex] = limited (r);
    // The index advances even when a channel has no ring, so the two channels stay in step.
    writeIndex = writeIndex + 1 == size ? 0 : writeIndex + 1;
    left.reportWrittenUpTo ((size_t)writeIndex);
    right.reportWrittenUpTo ((size_t)writeIndex);
    filled = std::min (filled + 1, size - 1);
}

std::pair<float, float> FeedbackDelayState::read (float time, float levelInput) noexcept
{
    // The last step takes the target itself, so rounding errors from the repeated multiplication
    // don't remain.
    if (delay.countdown > 0)
        delay.current = --delay.countdown == 0 ? delay.target : delay.current * delay.factor;
    const float gain = level.advance();

    double d = delay.current;
    // The time input shifts the delay in octaves: 1 doubles it and -1 halves it. The power is
    // computed again only when the input changes, and the result is held to the ring's range.
    if (time != 0.0f)
    {
        if (time != lastTime)
        {
            timeFactor = std::exp2 (std::clamp ((double)time, -8.0, 8.0));
            lastTime = time;
        }
        d = std::clamp (timeFactor * delay.current, 1.0, maxDelay);
    }
    effectiveDelay = d;
    effectiveLevel = gain * std::clamp (levelInput, 0.0f, 1.0f);
    // Silence skips the ring reads, but only after both ramps have advanced and the panel's values
    // are stored.
    if (effectiveLevel == 0.0f)
        return {0.0f, 0.0f};

    // The newest sample is one behind the write index.
    const auto i = (std::uint64_t)d;
    // A fractional delay blends two neighbours: 100.25 takes 0.75 of the sample 100 back and 0.25
    // of the one 101 back.
    const float f = (float)(d - (double)i);
    // Wraps below zero: write index 3 and delay 5 in a ring of 10 slots give slot 8, with slot 7
    // as the older neighbour.
    const std::uint64_t r = writeIndex >= i ? writeIndex - i : writeIndex + size - i;
    const std::uint64_t older = r == 0 ? size - 1 : r - 1;
    const auto tap = [&] (const BackedAheadArray<float>& ring)
    {
        if (ring.empty())
            return 0.0f;
        // Slots not yet written count as silence, so a fresh delay starts quiet. The older
        // neighbour needs one more written sample than this one.
        float s = filled >= i ? ring[(size_t)r] : 0.0f;
        if (f != 0.0f)
            s += f * ((filled > i ? ring[(size_t)older] : 0.0f) - s);
        return s * effectiveLevel;
    };
    return {tap (left), tap (right)};
}

void makeFeedbackDelayState (NodeRuntime& runtime, const RuntimeSetUpContext& context)
{
    const bool leftRing = inputPatched (context.node, input::left),
               rightRing = inputPatched (context.node, input::right);
    // Without a state the processor writes silence, so an unpatched or bypassed module needs no
    // rings.
    if (context.module.bypassed || !(leftRing || rightRing))
        return;
    const auto* p = context.module.parameters.data();
    runtime.makeKindState<FeedbackDelayState> (context.sampleRate, leftRing, rightRing,
                                               feedbackDelaySamples (p, context.sampleRate),
                                               finiteOrZero (p[parameter::level]));
}

void prepareFeedbackDelayBlock (const BlockPreparation&, ModuleNode& node) noexcept
{
    if (auto* state = kindStateOf<FeedbackDelayState> (node))
        state->retarget (feedbackDelaySamples (node.parameters.data(), state->sampleRate),
                         finiteOrZero (node.parameters[parameter::level]));
}

void processFeedbackDelay (BlockContext& context, ModuleNode& node, int start, int count) noexcept
{
    auto* state = kindStateOf<FeedbackDelayState> (node);
    if (state == nullptr)
    {
        for (int position = start; position < start + count; ++position)
            writeStereo (node, position, 0.0f, 0.0f);
        return;
    }
    const int voice = context.voiceFor (node);
    const bool late[2] = {readsLate (node, input::left, context.nodeIndex),
                          readsLate (node, input::right, context.nodeIndex)};
    for (int position = start; position < start + count; ++position)
    {
        const auto at = context.at (position);
        // During a morph the parameters can change with each sample, so they are taken directly;
        // the block-rate ramps would trail behind them.
        if (node.morph.isGliding())
            state->jumpTo (feedbackDelaySamples (node.parameters.data(), state->sampleRate),
                           finiteOrZero (node.parameters[parameter::level]));

        // The rings take the inputs of the sample before: a late source gives them now, an earlier
        // one gave them last time.
        const float in[2] = {readInput (context.nodes, voice, node.input (input::left), 0.0f, at),
                             readInput (context.nodes, voice, node.input (input::right), 0.0f, at)};
        float previous[2] = {};
        for (int channel = 0; channel < 2; ++channel)
        {
            // Either way the ring gets the source's value from one sample ago, so the delay
            // doesn't depend on the order in which the nodes run. `held` is updated in both cases.
            previous[channel] = late[channel] ? in[channel] : state->held[(size_t)channel];
            state->held[(size_t)channel] = in[channel];
        }
        state->write (previous[0], previous[1]);

        const float time = readInput (context.nodes, voice, node.input (input::time), 0.0f, at);
        // The level input multiplies the level setting, so no cable, or a value that is not
        // finite, leaves the setting unchanged.
        const float levelControl =
            finiteOr (readInput (context.nodes, voice, node.input (input::level), 1.0f, at), 1.0f);
        const auto [outL, outR] = state->read (time, levelControl);
        writeStereo (node, position, outL, outR);
        if (node.display.hasDisplay)
        {
            node.display.peaks[0] = std::max (node.display.peaks[0], std::abs (outL));
            node.display.peaks[1] = std::max (node.display.peaks[1], std::abs (outR));
        }
        if (context.isLastSample (position))
        {
            namespace slot = live_values::feedback_delay;
            showLiveValue (node, slot::delaySeconds, (float)(state->effectiveDelay / state->sampleRate));
            showLiveValue (node, slot::delaySamples, (float)state->effectiveDelay);
            showLiveValue (node, slot::level, state->effectiveLevel);
        }
    }
}

// Rings exist only for channels patched at construction, so a kept state couldn't gain one for a
// newly connected input. Changed sources on either of the first two inputs therefore rule out
// keeping it.
bool feedbackDelayKeepsRuntime (const ModuleNode& candidate, const ModuleNode& previous) noexcept
{
    return sameInputSources (candidate, previous, 0) && sameInputSources (candidate, previous, 1);
}
} // namespace tessivane
