/*
 * Turns a stereo input into a hall tail one sample at a time, and can play that tail backwards. A
 * sample goes through the pre-delay ring and the diffusers into eight delay lines, whose outputs
 * are mixed and returned to their inputs. The high-passed sum of the lines is also stored in a
 * second ring, where two overlapping taps run backwards. Parameter changes only set ramp targets
 * and a requested segment length. The process method moves the ramps and, once per chunk,
 * updateNetwork turns them into line delays, gains and damping.
 */
#include "modules/reverbs/HallReverb.h"

#include "base/FiniteValues.h"
#include "base/Rounding.h"
#include "catalogue/KindPositions.h"
#include "modules/LiveValues.h"
#include "modules/ModuleNodeIo.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace tessivane
{
namespace
{
namespace input = positions::hall_reverb::input;

constexpr float diffuserGain = 0.66f;
constexpr std::array<std::array<float, 3>, 2> diffuserSeconds{
    {{0.0053f, 0.0117f, 0.0211f}, {0.0071f, 0.0137f, 0.0239f}}};
// Each ring covers its line at the largest size factor, 1.6, plus 0.0024 s of full modulation:
// 0.0437 * 1.6 + 0.0024 = 0.07232. If lineSeconds, the size range or the depth in updateNetwork
// grows, these must grow too, or process will clamp the delay.
constexpr std::array<float, HallReverb::lines> ringSeconds{0.07232f, 0.09184f, 0.10112f, 0.11936f,
                                                           0.13472f, 0.15104f, 0.17216f, 0.19328f};
constexpr std::array<float, HallReverb::lines> lineSeconds{0.0437f, 0.0559f, 0.0617f, 0.0731f,
                                                           0.0827f, 0.0929f, 0.1061f, 0.1193f};
// Cycles per second times the 32 samples of a chunk, because a line's phase moves once per chunk:
// 4.48 / 32 is 0.14 Hz for the first line and 15.008 / 32 is 0.469 Hz for the last.
constexpr std::array<float, HallReverb::lines> modulationSteps{4.48f,   5.984f, 7.488f,  8.992f,
                                                               10.496f, 12.0f,  13.504f, 15.008f};
// The signs with which the diffused left and right signals enter each line.
constexpr std::array<std::array<float, 2>, HallReverb::lines> injectionSigns{
    {{1, 1}, {1, -1}, {-1, 1}, {1, 1}, {-1, -1}, {-1, 1}, {1, -1}, {-1, -1}}};

// Later code relies on these ranges: a decay of at least 0.5 keeps the division in updateNetwork
// finite, and the pre-delay and reverse-time limits go with the ring sizes allocated in the
// constructor. The finite check comes first because std::clamp lets a NaN through.
HallSettings sanitised (HallSettings s) noexcept
{
    s.size = std::clamp (finiteOr (s.size, 0.78f), 0.0f, 1.0f);
    s.decay = std::clamp (finiteOr (s.decay, 9.0f), 0.5f, 30.0f);
    s.damping = std::clamp (finiteOr (s.damping, 0.34f), 0.0f, 1.0f);
    s.modulation = std::clamp (finiteOr (s.modulation, 0.38f), 0.0f, 1.0f);
    s.preDelay = std::clamp (finiteOr (s.preDelay, 18.0f), 0.0f, 250.0f);
    s.reverseTime = std::clamp (finiteOr (s.reverseTime, 900.0f), 100.0f, 2000.0f);
    s.mix = std::clamp (finiteOr (s.mix, 0.35f), 0.0f, 1.0f);
    return s;
}

HallSettings settingsOf (const std::array<float, maxParametersPerModule>& p) noexcept
{
    // The values fill HallSettings by position, so their order must follow the order of its
    // fields.
    return {p[positions::hall_reverb::parameter::size],     p[positions::hall_reverb::parameter::decay],
            p[positions::hall_reverb::parameter::damping],  p[positions::hall_reverb::parameter::modulation],
            p[positions::hall_reverb::parameter::preDelay], p[positions::hall_reverb::parameter::reverseTime],
            p[positions::hall_reverb::parameter::mix],      p[positions::hall_reverb::parameter::direction] > 0.5f};
}
} // namespace

void advanceRamp (LinearRamp& ramp, std::int32_t samples) noexcept
{
    // The last stretch may be shorter than the step asked for, so it jumps rather than overshoots.
    // With 70 steps left and 32 samples a call, 38 and then 6 remain, and the third call lands on
    // the target.
    if (ramp.steps <= samples)
    {
        ramp.jumpTo (ramp.target);
        return;
    }
    ramp.steps -= samples;
    ramp.current += (float)samples * ramp.step;
}

void HallReverb::FrameRing::push (Frame frame) noexcept
{
    frames[(size_t)write] = {finiteOrZero (frame[0]), finiteOrZero (frame[1])};
    if (++write >= (std::int32_t)frames.size())
        write = 0;
    frames.reportWrittenUpTo ((size_t)write);
    // The count stops one short of the ring size, since the entry a full turn back is the slot
    // that the next push overwrites.
    filled = std::min (filled + 1, (std::int32_t)frames.size() - 1);
}

HallReverb::Frame HallReverb::FrameRing::back (std::int32_t entries) const noexcept
{
    // Reaching past what has been written gives a zero frame, which lets reset empty a ring by
    // setting filled to 0.
    if (entries < 1 || entries > filled)
        return {};
    auto index = write - entries;
    if (index < 0)
        index += (std::int32_t)frames.size();
    return frames[(size_t)index];
}

HallReverb::HallReverb (double rate, const HallSettings& raw)
    : sampleRate ((float)(std::isfinite (rate) && rate > 0.0 ? rate : 48000.0))
{
    const double sr = sampleRate;
    const auto settings = sanitised (raw);
    highPassCoefficient = (float)(1.0 - std::exp (-2.0 * std::numbers::pi * 22.0 / sr));
    preDelayRing.frames.allocate ((size_t)std::ceil (0.25 * sr) + 2);
    // The longest segment is half of 2000 ms and the farthest tap reads four segments back, so
    // four seconds and a few spare frames are needed: 192006 at 48 kHz.
    reverseRing.frames.allocate ((size_t)std::ceil (sr * 2000.0 * 0.002 + 4.0) + 2);
    for (size_t channel = 0; channel < 2; ++channel)
        for (size_t i = 0; i < 3; ++i)
            diffusers[channel][i].ring.assign ((size_t)std::max (1, roundHalfEven (diffuserSeconds[channel][i] * sr)),
                                               0.0f);
    for (size_t k = 0; k < (size_t)lines; ++k)
    {
        late[k].ring.assign ((size_t)std::ceil (sr * ringSeconds[k]) + 2, 0.0f);
        // Starting an eighth of a cycle apart keeps the lines from all lengthening and shortening
        // together.
        late[k].phase = (float)k / 8.0f;
        late[k].phaseStep = modulationSteps[k] / sampleRate;
    }

    slowLength = (std::int32_t)std::floor (0.06 * sr);
    fastLength = (std::int32_t)std::floor (0.02 * sr);
    // The ramps are put on their values before setParameters gives them the same targets, so the
    // reverb does not glide in from zero. The segment is copied after that call, which is what
    // computes requestedSegment.
    size.jumpTo (settings.size);
    decay.jumpTo (settings.decay);
    damping.jumpTo (settings.damping);
    modulation.jumpTo (settings.modulation);
    preDelay.jumpTo (settings.preDelay * sampleRate * 0.001f);
    mix.jumpTo (settings.mix);
    direction.jumpTo (settings.reverse ? 1.0f : 0.0f);
    setParameters (settings);
    segment = requestedSegment;
    updateNetwork (true);
}

void HallReverb::setParameters (const HallSettings& raw) noexcept
{
    const auto settings = sanitised (raw);
    size.retarget (settings.size, slowLength);
    decay.retarget (settings.decay, slowLength);
    damping.retarget (settings.damping, slowLength);
    modulation.retarget (settings.modulation, slowLength);
    preDelay.retarget (settings.preDelay * sampleRate * 0.001f, slowLength);
    mix.retarget (settings.mix, fastLength);
    // A tap runs through two segments per cycle, hence 0.0005 and not 0.001: 900 ms at 48 kHz
    // gives a segment of 21600 samples and a cycle of 43200. The length is only requested here;
    // process decides when to adopt it.
    requestedSegment = std::max (1, (int)std::lround (sampleRate * settings.reverseTime * 0.0005f));
    reverseFlag = settings.reverse;
}

void HallReverb::updateNetwork (bool setUp) noexcept
{
    for (auto* ramp : {&size, &decay, &damping, &modulation})
        advanceRamp (*ramp, chunk);
    const float sizeFactor = 1.17f * size.value() + 0.43f;
    // The constant is ln 0.001, so sound going round a line falls by 60 dB in decay seconds
    // whatever the line's length. At size 0.78 the first line lasts 0.0587 s, and a decay of 9 s
    // gives it a gain of exp (-0.0587 * 0.7675), about 0.956.
    const float decayExponent = -6.907755f / decay.value();

    // The corner of the low-pass in each line falls from 18000 Hz at damping 0 to about 1041 Hz at
    // 1. The cap keeps it below half the sample rate when that rate is low.
    const double cutoff = std::min (18000.0 * std::exp (-2.85 * damping.value()), 0.44 * sampleRate);
    const auto coefficient = (float)(1.0 - std::exp (-2.0 * std::numbers::pi * cutoff / sampleRate));
    if (setUp)
        dampingCoefficient.jumpTo (coefficient);
    else
        dampingCoefficient.retarget (coefficient, chunk);

    // Gains depend on size and decay but not on modulation, so they get new targets only when one
    // of those has moved. Delays get one on every update, because the modulation offset may have
    // changed.
    const bool newLengths = setUp || sizeFactor != lastSizeFactor;
    const bool newGains = newLengths || decayExponent != lastDecayExponent;
    modulationDepth = 0.0024f * sampleRate * modulation.value();
    for (auto& line : late)
    {
        const auto k = (size_t)(&line - late.data());
        if (newLengths)
            line.seconds = lineSeconds[k] * sizeFactor;
        const float offset =
            modulationDepth != 0.0f ? modulationDepth * std::sin (2.0f * std::numbers::pi_v<float> * line.phase) : 0.0f;
        const float delayTarget = line.seconds * sampleRate + offset;
        const float gainTarget = std::exp (line.seconds * decayExponent);
        if (setUp)
        {
            line.delay.jumpTo (delayTarget);
            line.gain.jumpTo (gainTarget);
        }
        else
        {
            line.delay.retarget (delayTarget, chunk);
            if (newGains)
                line.gain.retarget (gainTarget, chunk);
        }
        line.phase += line.phaseStep;
        if (line.phase >= 1.0f)
            line.phase -= 1.0f;
    }
    lastSizeFactor = sizeFactor;
    lastDecayExponent = decayExponent;
    chunkCounter = chunk;
}

HallReverb::Frame HallReverb::reversed (std::int32_t length, std::int32_t count) const noexcept
{
    // From one sample to the next a tap's distance grows by two while the write point moves by
    // one, so the tap travels backwards at normal speed. Each tap jumps to the newest frames when
    // its weight is 0: b at count 0 and a at count equal to length. With length 100 and count 50
    // they read 302 and 102 entries back, each weighted one half.
    const auto a = reverseRing.back (2 * ((count + length) % (2 * length)) + 2);
    const auto b = reverseRing.back (2 * count + 2);
    const float window = 0.5f - 0.5f * std::cos (std::numbers::pi_v<float> * (float)count / (float)length);
    return {a[0] + (b[0] - a[0]) * window, a[1] + (b[1] - a[1]) * window};
}

std::pair<float, float> HallReverb::process (float left, float right, float mixInput, float reverseGate) noexcept
{
    const Frame in{finiteOrZero (left), finiteOrZero (right)};
    preDelayRing.push (in);
    advanceRamp (preDelay, 1);
    // The upper limit keeps whole + 2 within size - 1, the farthest entry that back can return. As
    // the input has already been pushed, a delay of 0 gives the current sample.
    const float delay = std::clamp (preDelay.value(), 0.0f, (float)preDelayRing.frames.size() - 3.0f);
    const auto whole = (std::int32_t)delay;
    const float fraction = delay - (float)whole;
    const auto newer = preDelayRing.back (whole + 1);
    const auto older = preDelayRing.back (whole + 2);
    std::array<float, 2> diffused{};
    for (size_t c = 0; c < 2; ++c)
    {
        float d = newer[c] + fraction * (older[c] - newer[c]);
        for (auto& diffuser : diffusers[c])
            d = diffuser.process (d, diffuserGain);
        diffused[c] = d;
    }

    // The delay, gain and damping ramps span one chunk, so they arrive just as the next update
    // sets new targets.
    if (--chunkCounter <= 0)
        updateNetwork (false);
    const float c = dampingCoefficient.advance();

    std::array<float, lines> r{}, q{};
    // All eight lines are read before any is written, because each new line input depends on every
    // output. The damping and gain act on the feedback q only; the audible sum further down uses
    // the undamped r.
    for (size_t k = 0; k < (size_t)lines; ++k)
    {
        auto& line = late[k];
        const auto size = (std::int32_t)line.ring.size();
        const float lineDelay = std::clamp (line.delay.advance(), 1.0f, (float)size - 2.0f);
        const auto lineWhole = (std::int32_t)lineDelay;
        const auto entry = [&] (std::int32_t back)
        {
            if (back > line.filled)
                return 0.0f;
            auto index = line.write - back;
            return line.ring[(size_t)(index < 0 ? index + size : index)];
        };
        const float x0 = entry (lineWhole);
        r[k] = x0 + (lineDelay - (float)lineWhole) * (entry (lineWhole + 1) - x0);
        line.damped += c * (r[k] - line.damped);
        q[k] = line.gain.advance() * line.damped;
    }
    const auto mixed = hadamard8 (q);
    for (size_t k = 0; k < (size_t)lines; ++k)
    {
        auto& line = late[k];
        // The factor is 1 / sqrt (8), at which an unnormalised eight-point Hadamard sum keeps its
        // energy, leaving the decay to the line gains and damping.
        const float value =
            0.35355338f * (mixed[k] + injectionSigns[k][0] * diffused[0] + injectionSigns[k][1] * diffused[1]);
        line.ring[(size_t)line.write] = finiteOrZero (value);
        if (++line.write >= (std::int32_t)line.ring.size())
            line.write = 0;
        line.filled = std::min (line.filled + 1, (std::int32_t)line.ring.size() - 1);
    }

    Frame forward{0.28f * (r[0] - r[1] - r[2] + r[3] + r[4] - r[5] - r[6] + r[7]),
                  0.28f * (r[0] + r[1] + r[2] - r[3] + r[4] - r[5] - r[6] - r[7])};
    for (size_t ch = 0; ch < 2; ++ch)
    {
        highPass[ch] += (forward[ch] - highPass[ch]) * highPassCoefficient;
        forward[ch] -= highPass[ch];
    }
    // The ring is fed in both directions, so a switch to reverse has past sound to play at once.
    reverseRing.push (forward);

    direction.retarget (reverseGate > 0.5f || reverseFlag ? 1.0f : 0.0f, fastLength);
    const float towardsReverse = direction.advance();
    Frame wet = forward;
    bool advanceCounter = true;
    if (towardsReverse == 0.0f)
    {
        // Forward: a new length applies at once; the counter keeps running so a switch lands mid-cycle.
        if (requestedSegment != segment)
        {
            segment = requestedSegment;
            counter = 0;
        }
        transitionCountdown = 0;
        transitionWeight = 1.0f;
    }
    else
    {
        // A new length while reverse is heard fades from the old cycle to a new one that starts at
        // 0, over 960 samples at 48 kHz. A further change during the fade waits until the
        // countdown ends and then passes this same test.
        if (requestedSegment != segment && transitionCountdown <= 0)
        {
            nextSegment = requestedSegment;
            nextCounter = 0;
            transitionWeight = 0.0f;
            transitionCountdown = std::max (1, fastLength);
            transitionStep = 1.0f / (float)transitionCountdown;
        }
        auto reverse = reversed (segment, counter);
        if (transitionCountdown > 0)
        {
            const auto target = reversed (nextSegment, nextCounter);
            for (size_t ch = 0; ch < 2; ++ch)
                reverse[ch] += (target[ch] - reverse[ch]) * transitionWeight;
            nextCounter = (nextCounter + 1) % (2 * nextSegment);
            transitionWeight = std::min (1.0f, transitionWeight + transitionStep);
            if (--transitionCountdown <= 0)
            {
                segment = nextSegment;
                counter = nextCounter; // already advanced
                transitionWeight = 1.0f;
                // The new cycle has already taken its step for this sample, so the shared
                // increment below would skip a position.
                advanceCounter = false;
            }
        }
        wet = {forward[0] + (reverse[0] - forward[0]) * towardsReverse,
               forward[1] + (reverse[1] - forward[1]) * towardsReverse};
    }
    if (advanceCounter)
        counter = (counter + 1) % (2 * segment);

    const float m = std::clamp (mix.advance() + finiteOrZero (mixInput), 0.0f, 1.0f);
    return {wet[0] * m + in[0] * (1.0f - m), wet[1] * m + in[1] * (1.0f - m)};
}

void HallReverb::reset() noexcept
{
    // With filled at 0 the long rings read as silence without being overwritten. The diffuser
    // rings are zeroed instead. Ramps and modulation phases carry on from where they are.
    preDelayRing.filled = reverseRing.filled = 0;
    for (auto& channel : diffusers)
        for (auto& diffuser : channel)
            std::fill (diffuser.ring.begin(), diffuser.ring.end(), 0.0f);
    for (auto& line : late)
    {
        line.filled = 0;
        line.damped = 0.0f;
    }
    highPass = {};
    segment = requestedSegment;
    counter = 0;
    transitionCountdown = 0;
    transitionWeight = 1.0f;
}

void makeHallReverbState (NodeRuntime& runtime, const RuntimeSetUpContext& context)
{
    if (context.module.bypassed)
        return; // a bypassed module passes its input and needs no buffers
    runtime.makeKindState<HallReverb> (context.sampleRate, settingsOf (context.node.parameters));
}

void refreshHallReverb (const BlockPreparation&, ModuleNode& node) noexcept
{
    // A bypassed module was given no state by makeHallReverbState, so there may be nothing to
    // update.
    if (auto* state = kindStateOf<HallReverb> (node))
        state->setParameters (settingsOf (node.parameters));
}

void processHallReverb (BlockContext& context, ModuleNode& node, int start, int count) noexcept
{
    const int voice = context.voiceFor (node);
    processStereoSamples<HallReverb> (
        context, node, start, count, input::left, input::right,
        [&] (HallReverb& state, CablePosition at, float l, float r)
        {
            const float mixIn = readInput (context.nodes, voice, node.input (input::mix), 0.0f, at);
            const float gate = readInput (context.nodes, voice, node.input (input::reverse), 0.0f, at);
            if (node.display.hasDisplay) // the panel's effective mix and whether it plays reversed
            {
                auto& display = node.runtime->display;
                display.value = std::clamp (state.mix.value() + mixIn, 0.0f, 1.0f);
                // This must use the same gate threshold as process, or the panel would disagree
                // with what is heard.
                display.state = gate > 0.5f || state.reverseFlag ? 1 : 0;
            }
            return state.process (l, r, mixIn, gate);
        });
}

void publishHallReverbDisplay (const DisplayPublication& module, ModulePreviewRecord& record) noexcept
{
    if (module.shown != nullptr && module.shown->runtime != nullptr)
        showInputInEffect (record, live_values::in_effect::hallReverbMix, module.shown->runtime->display.value);
}
} // namespace tessivane
