/*
 * Turns a clock, a trigger or an internal timer into random clicks and a simulated meter reading.
 * For each sample the node function converts gates to edges and fills a GeigerInputs; process then
 * asks clockEvent whether a tick is due, draws against activity to decide whether it sounds, and
 * lets hit start a voice that voicesSample rings out. Timing and chance draw from one random word
 * and click noise from another, so ringing voices don't disturb the tick sequence. The order of
 * draws is part of the repeatable result: adding or moving one changes the ticks that follow.
 */
#include "modules/instruments/GeigerCounter.h"

#include "base/FiniteValues.h"
#include "catalogue/KindPositions.h"
#include "dsp/Xorshift.h"
#include "modules/LiveValues.h"
#include "modules/ModuleNodeIo.h"
#include "modules/instruments/InstrumentChoice.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace tessivane
{
namespace
{
namespace parameter = positions::geiger_counter::parameter;

namespace input = positions::geiger_counter::input;

// Ratios multiply the tone to give the three partial frequencies, gains are their sine amplitudes,
// and noise scales the burst at the start of the click.
struct Sound
{
    std::array<double, 3> ratios, gains;
    double noise;
};

// The row order must match the values of the sound parameter, which indexes this table directly.
constexpr std::array<Sound, 4> sounds{{
    {{1.0, 1.83, 3.1}, {0.65, 0.18, 0.08}, 0.65},   // Tube
    {{0.48, 1.0, 2.7}, {0.7, 0.4, 0.15}, 0.45},     // Relay
    {{1.0, 2.76, 5.4}, {0.9, 0.35, 0.1}, 0.1},      // Wood
    {{1.0, 1.4142, 2.7183}, {0.6, 0.5, 0.35}, 0.1}, // Metal
}};
} // namespace

// A xorshift generator that reaches zero stays there, so a zero word is replaced by a fixed
// non-zero one.
std::array<std::uint32_t, 2> geigerWords (std::uint32_t seed) noexcept
{
    const std::uint32_t first = seed ^ 0x717a23u, second = seed ^ 0x700bc9u;
    return {first != 0 ? first : 1u, second != 0 ? second : 2u};
}

// Multiplying the voice index gives each voice its own seed, such as 0 for voice 0 and 7919 for
// voice 1, and so its own tick stream.
GeigerCounterState::GeigerCounterState (double rate, std::int32_t voiceIndex) noexcept
    : sampleRate (rate)
    , seed (7919u * (std::uint32_t)voiceIndex)
{
    // Pole of a 20 Hz DC blocker, about 0.9974 at 48 kHz; the next line sets a 5 ms glide for the
    // level.
    dcCoefficient = std::exp (-2.0 * std::numbers::pi * 20.0 / rate);
    levelCoefficient = -std::expm1 (-1.0 / (0.005 * rate));
    restart();
}

// The gate levels clockHigh, triggerHigh and resetHigh are deliberately left alone: clearing
// resetHigh would make a held reset gate look like a new rise on every sample. The interval and
// clock period are also untouched here, because the -1 settings make process renew them on the
// next running sample.
void GeigerCounterState::restart() noexcept
{
    const auto words = geigerWords (seed);
    eventWord = words[0];
    noiseWord = words[1];
    voices = {};
    meterCount = meterFlash = 0.0f;
    needle = needleVelocity = 0.0;
    range = 1.0f;
    rangeTimer = 0.0;
    rangeDirection = 0;
    deadTime = triggerGate = 0;
    burstRemaining = 0;
    burstCountdown = 0.0;
    samplesSinceClock = 1;
    clockPeriodValid = false;
    lastDivision = noDivision;
    dcInput = dcOutput = 0.0;
    smoothedLevel = 0.7;
    lastVelocity = 0.0f;
    lastStyle = lastSync = lastClockPatched = -1; // the tick generator starts again on the next sample
}

double GeigerCounterState::uniform() noexcept
{
    return unitFromXorshift (nextXorshift (eventWord));
}

// Keeps 24 bits and adds half a step, so the result runs from 2^-25 to 1 - 2^-25 and the logarithm
// in drawInterval never sees zero.
double GeigerCounterState::openUniform() noexcept
{
    return ((double)(nextXorshift (eventWord) >> 8) + 0.5) * 0x1.0p-24;
}

// Returns the wait in units of the mean tick period, blending a steady 1 with an exponential draw
// whose mean is also 1, so chaos changes regularity but hardly the average rate. Chaos 0 gives
// exactly 1; chaos 0.5 with a draw of 0.5 gives 0.5 + 0.5 * 0.693 = 0.847. The draw is made even
// at chaos 0.
double GeigerCounterState::drawInterval (double chaos) noexcept
{
    return std::max (1.0 - chaos + chaos * -std::log (openUniform()), 0.0001);
}

// Leaves interval alone; the caller draws a new one first. Clearing burstPhaseStarted makes a
// free-running burst tick at once.
void GeigerCounterState::restartTicks (double period) noexcept
{
    accumulator = 0.0;
    syncPhase = 0.0;
    burstPhaseStarted = false;
    burstRemaining = 0;
    clockPeriod = period;
    samplesSinceClock = 1;
}

// Reports at most one tick per sample from one of four sources, tried in order: the patched clock,
// the random interval timer, the beat grid, then a plain phase counter. A patched clock overrides
// style and sync. The last two serve bursts only.
bool GeigerCounterState::clockEvent (const GeigerInputs& in, bool running, bool burst, bool synced,
                                     double rate) noexcept
{
    if (in.clockPatched)
    {
        const bool event = in.clockRise && running;
        // The period is measured even while stopped, so that bursts have a current spacing on
        // resuming. The first rise has no predecessor and only marks the start; until the second,
        // the period from restartTicks stands.
        if (in.clockRise)
        {
            if (clockPeriodValid)
                clockPeriod = std::clamp ((double)samplesSinceClock, sampleRate / 200.0, 50.0 * sampleRate);
            clockPeriodValid = true;
            // Zeroed and then incremented on the same sample, so rises 4800 samples apart read
            // exactly 4800.
            samplesSinceClock = 0;
        }
        ++samplesSinceClock;
        if (!running)
            burstRemaining = 0;
        return event;
    }
    if (!running)
    {
        burstRemaining = 0;
        // Forgetting the division makes a synced burst tick on the first sample after the counter
        // resumes.
        lastDivision = noDivision;
        return false;
    }
    if (!burst)
    {
        // Counts in mean periods: 8 Hz at 48 kHz adds 1/6000 per sample, so an interval of 1 lasts
        // 6000 samples. The small tolerance stops rounding from delaying a tick by a sample.
        accumulator += rate / sampleRate;
        if (accumulator < interval - 1e-10)
            return false;
        // Carrying the remainder keeps the average rate from drifting; the floor is needed because
        // the tolerance can leave it slightly negative.
        accumulator = std::max (accumulator - interval, 0.0);
        interval = drawInterval (std::clamp ((double)finiteOrZero (in.parameters[parameter::chaos]), 0.0, 1.0));
        return true;
    }
    if (synced)
    {
        // Numbers the grid cells: beat 1.5 with 0.5 beats per tick is cell 3, and leaving cell 2
        // fires. The clamp keeps the cast within 64 bits and above noDivision, so the marker can't
        // equal a real cell. A transport jump fires even when it lands in the same cell.
        const double position = in.beatPosition / std::max (in.syncedBeats, 1e-9);
        const auto division = (std::int64_t)std::floor (std::clamp (position + 1e-9, -9.0e15, 9.0e15));
        const bool event = division != lastDivision || in.transportJump;
        lastDivision = division;
        return event;
    }
    if (!burstPhaseStarted)
    {
        burstPhaseStarted = true;
        return true;
    }
    syncPhase += rate / sampleRate;
    if (syncPhase < 0.9999999999)
        return false;
    syncPhase = std::max (syncPhase - 1.0, 0.0);
    return true;
}

// Starts one click and arms the trigger gate, dead time and meter. At zero velocity the voice
// stays silent, but these three still act.
void GeigerCounterState::hit (const GeigerInputs& in, double chaos, double tone) noexcept
{
    const double velocity =
        std::clamp ((double)finiteOr (in.accent, 1.0f), 0.0, 1.0) * (1.0 - 0.55 * chaos * uniform());
    lastVelocity = (float)velocity;
    // The quietest voice is reused, so finished voices go first and a full pool loses the one
    // least heard.
    auto& voice = *std::min_element (voices.begin(), voices.end(),
                                     [] (const Voice& a, const Voice& b) { return a.level < b.level; });
    const auto& sound = sounds[(size_t)instrumentChoice (in.parameters[parameter::sound], 3)];
    const double decay = std::clamp ((double)finiteOr (in.parameters[parameter::decay], 0.008f), 0.001, 0.4);
    constexpr std::array<double, 3> decayDivisors{1.0, 1.6, 2.2};
    for (size_t i = 0; i < 3; ++i)
    {
        // Held below half the sample rate so that high ratios don't alias.
        const double frequency = std::min (tone * sound.ratios[i], 0.42 * sampleRate);
        const double w = 2.0 * std::numbers::pi * frequency / sampleRate;
        const double r = std::exp (-1.0 / (decay * sampleRate / decayDivisors[i]));
        auto& partial = voice.partials[i];
        // With these seeds the recursion yields A * r^n * sin(n * w), where A is gain times
        // velocity: y1 = 0 stands for n = 0 and y2 for n = -1. The divisors make the upper
        // partials fade 1.6 and 2.2 times faster.
        partial.coefficient = 2.0 * r * std::cos (w);
        partial.decay = r * r;
        partial.y1 = 0.0;
        partial.y2 = -std::sin (w) * sound.gains[i] * velocity / r; // rings as a sine starting at 0
    }
    voice.level = velocity;
    voice.levelDecay = std::exp (-1.0 / (decay * sampleRate));
    voice.noise = velocity * sound.noise;
    voice.noiseDecay = std::exp (-1.0 / (std::min (0.25 * decay, 0.003) * sampleRate));
    voice.previousNoise = 0.0;
    // The gate must end before the dead time does, so the trigger output falls between two hits.
    // At 44.1 kHz they are 12 and 23 samples; the minimums of 1 and 2 keep the order at low rates.
    triggerGate = std::max (1, (int)std::ceil (0.00025 * sampleRate));
    deadTime = std::max (2, (int)std::ceil (0.0005 * sampleRate));
    // The step is 1 / 0.35, matching the 0.35 s decay in followMeter, so a steady stream of N hits
    // per second hovers around a count of N.
    meterCount += 2.857143f;
    meterFlash = 1.0f;
}

double GeigerCounterState::voicesSample (float& envelope) noexcept
{
    double sum = 0.0;
    double loudest = 0.0;
    for (auto& voice : voices)
    {
        // Voices this quiet are skipped, which saves work and avoids ever smaller numbers. They
        // draw no noise either.
        if (voice.level < 1e-7)
            continue;
        for (auto& partial : voice.partials)
        {
            const double y = partial.coefficient * partial.y1 - partial.decay * partial.y2;
            partial.y2 = partial.y1;
            partial.y1 = y;
            sum += y;
        }
        const double noise = (2.0 * unitFromXorshift (nextXorshift (noiseWord)) - 1.0) * voice.noise;
        voice.noise *= voice.noiseDecay;
        // Adding the difference of successive noise values acts as a simple high-pass, which thins
        // the burst's low end.
        sum += noise - voice.previousNoise;
        voice.previousNoise = noise;
        loudest = std::max (loudest, voice.level);
        voice.level *= voice.levelDecay;
    }
    envelope = (float)loudest;
    return sum;
}

// Decays the count and lamp, then picks the scale among 1, 10 and 100, where full deflection is
// five times the range. A change must be wanted without a break for 0.18 s upwards or 2 s
// downwards. At range 1 a count above 5 moves to 10, which returns only below 3.25; this gap
// prevents flicker between scales.
void GeigerCounterState::followMeter() noexcept
{
    if (!std::isfinite (meterCount))
        meterCount = 0.0f;
    meterCount *= (float)std::exp (-1.0 / (0.35 * sampleRate));
    meterFlash *= (float)std::exp (-1.0 / (0.06 * sampleRate));

    const std::int32_t direction = meterCount > 5.0f * range && range < 100.0f    ? 1
                                   : range >= 2.0f && meterCount < 0.325f * range ? -1
                                                                                  : 0;
    if (direction == 0 || direction != rangeDirection)
        rangeTimer = 0.0;
    rangeDirection = direction;
    if (direction != 0)
    {
        rangeTimer += 1.0 / sampleRate;
        if (rangeTimer >= (direction > 0 ? 0.18 : 2.0))
        {
            range = direction > 0 ? range * 10.0f : range / 10.0f;
            rangeTimer = 0.0;
            rangeDirection = 0;
        }
    }
    followNeedle();
}

// Closed-form step of a critically damped spring with a rate of 18 per second, so the needle moves
// alike at different sample rates and the formula itself can't become unstable. Once it is nearly
// still it snaps to the target.
void GeigerCounterState::followNeedle() noexcept
{
    const double target = std::clamp ((double)meterCount / (5.0 * range), 0.0, 1.0);
    const double e = needle - target;
    const double a = (needleVelocity + 18.0 * e) / sampleRate;
    const double damping = std::exp (-18.0 / sampleRate);
    needle = std::clamp (target + (e + a) * damping, 0.0, 1.0);
    needleVelocity = damping * (needleVelocity - 18.0 * a);
    if (std::abs (needle - target) < 1e-9 && std::abs (needleVelocity) < 1e-8)
    {
        needle = target;
        needleVelocity = 0.0;
    }
}

GeigerOutputs GeigerCounterState::process (const GeigerInputs& in) noexcept
{
    const float* p = in.parameters;
    // A reset spends the whole sample: it returns zeros, and ticks, triggers and the meter wait
    // for the next one.
    if (in.resetRise)
    {
        restart();
        return {};
    }
    const double activity = std::clamp ((double)finiteOrZero (p[parameter::activity]) + in.activityInput, 0.0, 1.0);
    // A tone input of 0.25 is one octave, so 1800 Hz becomes 3600 Hz before the limits apply.
    const double tone = std::clamp (std::exp2 (std::clamp (4.0 * (double)in.toneInput, -8.0, 8.0)) *
                                        (double)finiteOr (p[parameter::tone], 1800.0f),
                                    80.0, std::min (0.3 * sampleRate, 8000.0));
    liveActivity = (float)activity;
    liveTone = (float)tone;
    const double chaos = std::clamp ((double)finiteOrZero (p[parameter::chaos]), 0.0, 1.0);
    const bool running = instrumentChoice (p[parameter::run], 1) == 1 && in.transportOpen;
    const int style = instrumentChoice (p[parameter::style], 1);
    const int sync = instrumentChoice (p[parameter::sync], 1);

    const double rate = std::clamp (finiteOr (in.syncedRate, 8.0), 0.02, 200.0);
    const double period = sampleRate / rate;
    // Changing the tick source restarts its timing. The interval must be drawn here because
    // restartTicks doesn't set it.
    if ((int)in.clockPatched != lastClockPatched || style != lastStyle || sync != lastSync)
    {
        interval = drawInterval (chaos);
        restartTicks (period);
        lastClockPatched = (int)in.clockPatched;
        lastStyle = style;
        lastSync = sync;
    }

    const bool burst = style == 1;
    bool hitNow = false;
    if (clockEvent (in, running, burst, sync == 1, rate))
    {
        // The strict comparison means that zero activity never sounds, though the draw is still
        // used up.
        const bool hits = uniform() < activity;
        hitNow = hits;
        if (hits && burst)
        {
            // Chaos 1 with a draw of 0.4 gives floor(2.4) + 1 = 3 further hits; a period of 6000
            // samples then spaces them 0.75 * 6000 / 4 = 1125 apart, leaving the period's last
            // quarter free. The 2 ms floor takes over for short periods.
            const int further = (int)std::floor (chaos * uniform() * 6.0) + 1;
            const double burstPeriod = in.clockPatched ? clockPeriod : period;
            burstRemaining = further;
            burstSpacing = std::max (0.002 * sampleRate, 0.75 * burstPeriod / (further + 1));
            burstCountdown = burstSpacing;
        }
    }
    if (burstRemaining > 0 && (burstCountdown -= 1.0) <= 0.0)
    {
        hitNow = true;
        --burstRemaining;
        // Adding the spacing instead of assigning it keeps its fraction, so uneven spacings don't
        // accumulate an error.
        burstCountdown += burstSpacing;
    }
    // The trigger input needs neither a running counter nor a lucky draw.
    hitNow = hitNow || in.triggerRise;

    // A hit that falls within the dead time is dropped, not postponed.
    if (deadTime > 0)
        --deadTime;
    else if (hitNow)
        hit (in, chaos, tone);

    GeigerOutputs out;
    const double sum = voicesSample (out.envelope);
    // dcInput must still hold the previous sum here. Tiny outputs are flushed so the feedback
    // doesn't linger on denormal numbers.
    dcOutput = sum - dcInput + dcCoefficient * dcOutput;
    if (std::abs (dcOutput) < 1e-20)
        dcOutput = 0.0;
    dcInput = sum;
    smoothedLevel +=
        ((double)std::clamp (finiteOr (p[parameter::level], 0.7f), 0.0f, 1.0f) - smoothedLevel) * levelCoefficient;
    out.out = finiteOrZero ((float)(std::tanh (0.7 * dcOutput) * smoothedLevel * 0.95));
    out.trigger = triggerGate > 0 ? 1.0f : 0.0f;
    if (triggerGate > 0)
        --triggerGate;
    out.velocity = lastVelocity;
    followMeter();
    return out;
}

void makeGeigerCounterState (NodeRuntime& runtime, const RuntimeSetUpContext& context)
{
    runtime.makeKindState<GeigerCounterState> (context.sampleRate, context.voiceIndex);
}

void prepareGeigerCounterNode (const BlockPreparation& block, ModuleNode& node) noexcept
{
    // Assigned for each prepared block, so a request lapses by itself; the sample loop acts on it
    // only at the block's first sample.
    if (auto* state = kindStateOf<GeigerCounterState> (node))
        state->resetRequested = block.gestures.moduleReset.names (node.moduleId, node.instanceToken);
}

void processGeigerCounter (BlockContext& context, ModuleNode& node, int start, int count) noexcept
{
    auto* state = kindStateOf<GeigerCounterState> (node);
    const int voice = context.voiceFor (node);
    for (int position = start; position < start + count; ++position)
    {
        GeigerOutputs out;
        if (state != nullptr && !node.bypassed)
        {
            const auto at = context.at (position);
            const auto gate = [&] (int input)
            { return readGateInput (context.nodes, voice, node.input (input), at).value > 0.5f; };
            const auto value = [&] (int input, float unpatched)
            { return readInput (context.nodes, voice, node.input (input), unpatched, at); };

            GeigerInputs in;
            in.parameters = node.parameters.data();
            const bool clock = gate (input::clock), trigger = gate (input::trigger), reset = gate (input::reset);
            in.clockRise = clock && !state->clockHigh;
            in.triggerRise = trigger && !state->triggerHigh;
            // A rising gate and the editor's request share one path into process.
            in.resetRise = (reset && !state->resetHigh) || (state->resetRequested && context.isFirstSample (position));
            state->clockHigh = clock;
            state->triggerHigh = trigger;
            state->resetHigh = reset;
            in.clockPatched = inputPatched (node, input::clock);
            in.activityInput = value (input::activity, 0.0f);
            in.toneInput = value (input::tone, 0.0f);
            in.accent = value (input::accent, 1.0f);
            const bool followsHost = instrumentChoice (node.parameters[parameter::host], 1) == 1;
            const bool hostPosition = followsHost && context.transport.positionUsable;
            // Only a counter that follows a usable host position stops with the transport;
            // otherwise it runs on the free beat count.
            in.transportOpen = !hostPosition || context.transport.playing;
            in.syncedRate = node.sync.syncedRate;
            in.syncedBeats = node.sync.syncedBeats;
            const int sample = context.runStart + position;
            in.beatPosition = hostPosition ? context.transport.positionAt (sample) : context.transport.beatsAt (sample);
            in.transportJump = hostPosition && context.transport.transportJump && context.isFirstSample (position);
            out = state->process (in);

            if (context.isLastSample (position) && node.display.hasDisplay)
            {
                namespace slot = live_values::geiger_counter;
                showLiveValue (node, slot::count, state->meterCount);
                showLiveValue (node, slot::lamp, state->meterFlash);
                showLiveValue (node, slot::needle, (float)state->needle);
                showLiveValue (node, slot::range, state->range);
                showLiveValue (node, slot::activity, state->liveActivity);
                showLiveValue (node, slot::tone, state->liveTone);
            }
        }
        writeMono (node, 0, position, out.trigger);
        writeMono (node, 1, position, out.envelope);
        writeMono (node, 2, position, out.velocity);
        writeMono (node, 3, position, out.out);
    }
}
} // namespace tessivane
