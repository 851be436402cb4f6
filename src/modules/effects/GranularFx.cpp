/*
 * Turns incoming stereo audio into a cloud of short overlapping grains and blends it with the dry
 * signal. For one sample, process may start a grain, sums the active grains from the ring, then
 * records the input unless frozen, so a grain reads audio up to the previous sample. The read
 * positions are delays counted back from the write index, which ties the grain loop to the capture
 * step after it. The capture step also fills the peak history and the captured count that the
 * grain display reads.
 */
#include "modules/effects/GranularFx.h"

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
namespace input = positions::granular_fx::input;
namespace parameter = positions::granular_fx::parameter;

// A parameter scaled by (input + 1) and held to its range.
float scaled (float parameter, float input, float low, float high) noexcept
{
    // An input of 1 doubles the parameter and -1 takes it to the low end: size 65 gives 130, or 0
    // held to 5. A product that is not finite also becomes the low end.
    return std::clamp (finiteOr ((finiteOrZero (input) + 1.0f) * parameter, low), low, high);
}

std::array<float, 2> frameBetween (const std::array<float, 2>& newer, const std::array<float, 2>& older,
                                   float f) noexcept
{
    return {newer[0] + (older[0] - newer[0]) * f, newer[1] + (older[1] - newer[1]) * f};
}
} // namespace

std::uint32_t GranularFx::seedFor (std::int32_t moduleId, std::int32_t voice) noexcept
{
    const auto seed = ((std::uint32_t)moduleId * 4030u) ^ ((std::uint32_t)voice * 7919u) ^ 0x4AF91C85u;
    // The shift-and-xor generator in draw would stay at 0 for good, so 0 must not become its
    // state.
    return seed == 0 ? 1u : seed;
}

std::int32_t GranularFx::grainLength (double sizeMs, double rate) noexcept
{
    // A 65 ms grain at 48000 Hz rounds to 3120 samples and gets length 3119. The floor of 2 keeps
    // the window increment's divisor above zero for tiny sizes.
    const auto n = (std::int32_t)std::lround (rate * 0.001 * sizeMs);
    return n < 4 ? 2 : n - 1;
}

GranularFx::GranularFx (double rate, std::uint32_t seed)
    : sampleRate (std::isfinite (rate) && rate > 0.0 ? rate : 44100.0)
    , hann (&sharedHannTable())
    , random (seed == 0 ? 1u : seed)
{
    // Sized for the deepest read: 1000 ms of slice plus a 200 ms grain read at rate 4 (tune +24)
    // reaches 1.8 s back, plus one sample and the older neighbour used for interpolation. Widening
    // the ranges of lookback, size or tune needs a longer ring.
    ring.allocate ((size_t)std::ceil (1.8 * sampleRate + 1.0) + 2);
    mixRampLength = (std::int32_t)std::floor (0.005 * sampleRate);
    // Rounded up so that the 1024 display points span at least 2 s: 94 samples each at 48000 Hz.
    pointInterval = std::max (1, (int)std::ceil (sampleRate / 512.0));
}

void GranularFx::reset() noexcept
{
    // The ring's contents and write index stay; with filled at 0 the old audio is out of reach and
    // reads as silence.
    filled = 0;
    active = 0;
    untilNextGrain = 0.0;
    displayCount = displayWrite = pointCounter = 0;
    runningPeak = 0.0f;
    // Moves the count although nothing was recorded, so the display sees a change and redraws its
    // envelope.
    ++captured;
}

float GranularFx::draw() noexcept
{
    random ^= random << 13;
    random ^= random >> 17;
    random ^= random << 5;
    // The top 24 bits scaled by 2^-23 span 0 to just under 2, so the result lies from -1 up to,
    // but not including, 1.
    return (float)(random >> 8) * 0x1.0p-23f - 1.0f;
}

std::pair<float, float> GranularFx::process (const GranularFxControls& c, float left, float right) noexcept
{
    const Frame in{finiteOrZero (left), finiteOrZero (right)};
    const float density = scaled (c.density, c.densityInput, 1.0f, 100.0f);

    const float mixTarget = finiteOr (c.mix, 0.5f);
    if (!mixStarted || c.mixGliding)
        mix.jumpTo (mixTarget);
    else
        mix.retarget (mixTarget, mixRampLength);
    mixStarted = true;
    const float m = std::clamp (mix.advance() + finiteOrZero (c.mixInput), 0.0f, 1.0f);

    const float jitter = std::clamp (finiteOrZero (c.jitter), 0.0f, 1.0f);
    if (untilNextGrain <= 0.0)
    {
        // With 48 grains running, this start is dropped, not postponed: the clock below moves on
        // either way.
        if (active < maxGrains)
        {
            const float lookback = scaled (c.lookback, c.timeInput, 1.0f, 1000.0f);
            const float size = scaled (c.size, c.sizeInput, 5.0f, 200.0f);
            auto& grain = grains[(size_t)active++];
            grain.length = grainLength (size, sampleRate);
            grain.windowIncrement = (double)sineTableSteps / grain.length;
            const float tune = std::clamp (12.0f * finiteOrZero (c.tuneInput) + finiteOrZero (c.tune), -24.0f, 24.0f);
            grain.rate = std::exp2 (tune / 12.0);
            const float slice = std::clamp (
                lookback + std::clamp (finiteOrZero (c.scatter), 0.0f, 1.0f) * 250.0f * draw(), 1.0f, 1000.0f);
            // One side stays at full level while the other is turned down: s = 0.5 gives left 0.5
            // and right 1, s = -0.5 the reverse.
            const float s = draw() * std::clamp (finiteOrZero (c.spread), 0.0f, 1.0f);
            grain.left = 1.0f - std::max (s, 0.0f);
            grain.right = 1.0f + std::min (s, 0.0f);
            // The start lies far enough back that the grain, consuming length x rate samples, ends
            // its slice before the newest audio. At 48000 Hz a 60 ms slice, length 3119 and rate 2
            // give 2880 + 1 + 6238 = 9119. The extra 1 keeps the delay from falling below the
            // newest readable sample, even when frozen.
            grain.readDelay = slice * 0.001 * sampleRate + 1.0 + grain.length * grain.rate;
            grain.counter = 0;
        }
        // Adding to the clock, instead of setting it, carries over the overshoot, so the average
        // density holds. Full jitter spaces starts 0.5 to 1.5 periods apart.
        untilNextGrain += 1.0 + jitter * 0.5 * draw();
    }
    if (density != lastDensity)
    {
        lastDensity = density;
        densityStep = density / sampleRate;
    }
    untilNextGrain -= densityStep;

    Frame sum{};
    float windowSum = 0.0f;
    const auto& table = *hann;
    for (int g = 0; g < active;)
    {
        auto& grain = grains[(size_t)g];
        const double position = grain.counter * grain.windowIncrement;
        // Held one below the table's last step because the interpolation also reads entry i + 1.
        const int i = std::clamp ((int)position, 0, sineTableSteps - 1);
        const float w = table[(size_t)i] + (table[(size_t)i + 1] - table[(size_t)i]) * (float)(position - i);
        const auto whole = (std::int32_t)grain.readDelay;
        const float fraction = (float)(grain.readDelay - whole);
        const auto entry = [&] (std::int32_t back) -> Frame
        {
            // A delay of 1 is the newest sample. Positions not yet recorded give silence, and
            // since back stays below the ring size, one wrap is enough for the index.
            if (back < 1 || back > filled)
                return {};
            const auto index = write - back;
            return ring[(size_t)(index < 0 ? index + (std::int32_t)ring.size() : index)];
        };
        const auto v = frameBetween (entry (whole), entry (whole + 1), fraction);
        sum[0] += v[0] * w * grain.left;
        sum[1] += v[1] * w * grain.right;
        windowSum += w;
        // While capturing, the write index moves away by one sample per call, so at rate 1 the
        // delay stands still. Frozen, only the grain moves.
        grain.readDelay += c.frozen ? -grain.rate : 1.0 - grain.rate;
        if (++grain.counter >= grain.length)
        {
            grain = grains[(size_t)--active]; // the last grain takes this slot and is visited next
            continue;
        }
        ++g;
    }

    if (!c.frozen)
    {
        ring[(size_t)write] = in;
        if (++write >= (std::int32_t)ring.size())
            write = 0;
        ring.reportWrittenUpTo ((size_t)write);
        // Still covers the deepest start delay and its older neighbour.
        filled = std::min (filled + 1, (std::int32_t)ring.size() - 1);
        ++captured;
        runningPeak = std::max ({runningPeak, std::abs (in[0]), std::abs (in[1])});
        if (++pointCounter >= pointInterval)
        {
            display[(size_t)displayWrite] = runningPeak;
            displayWrite = (displayWrite + 1) % displayPoints;
            displayCount = std::min (displayCount + 1, displayPoints);
            runningPeak = 0.0f;
            pointCounter = 0;
        }
    }

    // Overlapping grains are divided by their summed windows, but a sum under 1 is left alone:
    // windows of 0.9 and 0.9 divide by 1.8, while a lone grain at 0.3 keeps its fade.
    const float norm = m / std::max (windowSum, 1.0f);
    return {sum[0] * norm + in[0] * (1.0f - m), sum[1] * norm + in[1] * (1.0f - m)};
}

void makeGranularFxState (NodeRuntime& runtime, const RuntimeSetUpContext& context)
{
    if (context.module.bypassed)
        return;
    sharedHannTable();
    // The seed depends only on module and voice, so a rebuilt state starts the same random
    // sequence.
    runtime.makeKindState<GranularFx> (context.sampleRate,
                                       GranularFx::seedFor (context.node.moduleId, context.voiceIndex));
}

void processGranularFx (BlockContext& context, ModuleNode& node, int start, int count) noexcept
{
    const int voice = context.voiceFor (node);
    const auto& p = node.parameters;
    processStereoSamples<GranularFx> (
        context, node, start, count, input::left, input::right,
        [&] (GranularFx& state, CablePosition at, float l, float r)
        {
            const auto input = [&] (int index)
            { return readInput (context.nodes, voice, node.input (index), 0.0f, at); };
            GranularFxControls controls;
            controls.lookback = p[parameter::lookback];
            controls.timeInput = input (input::time);
            controls.size = p[parameter::size];
            controls.sizeInput = input (input::size);
            controls.density = p[parameter::density];
            controls.densityInput = input (input::density);
            controls.tune = p[parameter::tune];
            controls.tuneInput = input (input::tune);
            controls.jitter = p[parameter::jitter];
            controls.scatter = p[parameter::scatter];
            controls.spread = p[parameter::spread];
            controls.mix = p[parameter::mix];
            controls.mixInput = input (input::mix);
            controls.mixGliding = node.morph.isGliding() && node.morph.inProgress (parameter::mix);
            // The FREEZE gate is read only while the knob is off.
            controls.frozen = p[parameter::freeze] > 0.5f || input (input::freeze) > 0.5f;
            const auto out = state.process (controls, l, r);
            // The effective values on the knobs they modulate (the grain display reads them too).
            namespace slot = live_values::granular_fx;
            auto& runtime = *node.runtime;
            // These repeat the ranges used in process; change both together, or the panel shows
            // values that the grains do not use.
            showLiveValue (runtime, slot::lookback, scaled (controls.lookback, controls.timeInput, 1.0f, 1000.0f));
            showLiveValue (runtime, slot::size, scaled (controls.size, controls.sizeInput, 5.0f, 200.0f));
            showLiveValue (runtime, live_values::parameterInEffect (parameter::density),
                           scaled (controls.density, controls.densityInput, 1.0f, 100.0f));
            showLiveValue (runtime, slot::tune,
                           std::clamp (12.0f * controls.tuneInput + finiteOrZero (controls.tune), -24.0f, 24.0f));
            // Read after process, which has already advanced the mix ramp for this sample.
            showLiveValue (runtime, live_values::parameterInEffect (parameter::mix),
                           std::clamp (state.mix.value() + controls.mixInput, 0.0f, 1.0f));
            showLiveValue (runtime, slot::frozen, controls.frozen ? 1.0f : 0.0f);
            return out;
        });
}
} // namespace tessivane
