#include "modules/instruments/WaveAnalyzer3581A.h"

#include "base/FiniteValues.h"
#include "catalogue/KindPositions.h"
#include "dsp/SmallMaths.h"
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
namespace output = positions::wave_analyzer_3581a::output;
namespace parameter = positions::wave_analyzer_3581a::parameter;

namespace input = positions::wave_analyzer_3581a::input;

constexpr double twoPi = 2.0 * std::numbers::pi;

// By "Bandwidth" choice: the width in Hz, the pause after a repeating sweep (s) and how fast the AFC
// may move the tuning (Hz per second).
constexpr std::array<double, 5> bandwidths{3.0, 10.0, 30.0, 100.0, 300.0};
// One bandwidth index reads all three tables, so they must keep the same length and order.
constexpr std::array<double, 5> retraceTimes{2.0, 0.5, 0.2, 0.2, 0.2};
constexpr std::array<double, 5> slewLimits{0.4, 4.0, 40.0, 400.0, 400.0};
// By "Smoothing" choice: the envelope's time constant (s).
constexpr std::array<double, 3> smoothingTimes{0.02, 0.2, 1.0};

constexpr int highestBandwidth = (int)bandwidths.size() - 1;
constexpr int highestSmoothing = (int)smoothingTimes.size() - 1;

// Below this, filter state is flushed to zero.
constexpr double flushThreshold = 1e-24;

// Three one-pole low-passes in series.
double runChain (std::array<double, 3>& chain, double coefficient, double x) noexcept
{
    // The double assignment stores the stage's new state and makes it the next stage's input
    // within the same sample.
    for (auto& y : chain)
        x = y = flushedBelow (y + (x - y) * coefficient, flushThreshold);
    return x;
}

// A dB value held to its parameter's range, as a gain.
double gainOf (float decibels, float lowest, float highest) noexcept
{
    return std::pow (10.0, (double)std::clamp (finiteOrZero (decibels), lowest, highest) / 20.0);
}
} // namespace

void AnalyzerSweep::stop() noexcept
{
    position = 0.0;
    running = done = false;
    retraceCountdown = 0;
}

// Returns true when the relay should sound: at a sweep's start and at the end of a repeating one.
// Edges are taken first, then start requests are gathered, and only then is the position set and
// advanced, so a held reset overrules a start.
bool AnalyzerSweep::step (const Controls& c, double sampleRate) noexcept
{
    const bool triggerRise = c.trigger && !triggerHigh;
    const bool resetFall = !c.reset && resetHigh;
    // Stored in all modes, so a trigger that rose while the sweep was off does not count as a new
    // edge later.
    triggerHigh = c.trigger;
    resetHigh = c.reset;
    const bool sweeping = c.mode == repeat || c.mode == single;

    bool start = false;
    // A mode change or the release of reset rewinds and drops any retrace pause. The sweep then
    // starts at once unless a trigger cable is patched, in which case it waits for an edge.
    if (c.mode != previousMode || resetFall)
    {
        previousMode = c.mode;
        stop();
        start = sweeping && !c.triggerPatched;
    }
    else if (retraceCountdown > 0)
        --retraceCountdown;
    // With retrace off, a trigger restarts even a sweep under way. With it on, the trigger counts
    // only at rest with the pause over, and a finished single sweep must first be rearmed by reset
    // or a mode change.
    if (triggerRise && sweeping && (!c.retrace || (!running && !done && retraceCountdown == 0)))
        start = true;
    if (c.mode == repeat && !c.triggerPatched && !running && retraceCountdown == 0)
        start = true; // free repetition once the retrace pause is over

    bool relayRestart = false;
    if (c.reset || c.mode == off || c.mode == resetMode)
    {
        position = 0.0;
        running = false;
    }
    else if (c.mode == manual)
    {
        position = std::clamp (c.vernier, 0.0, 1.0);
        running = false;
    }
    else if (start)
    {
        running = true;
        done = false;
        position = 0.0;
        // The cycle pulse lasts 1 ms, 48 samples at 48 kHz, and at least one sample at low rates.
        // The caller counts it down.
        cycleSamples = std::max (1, (int)std::lround (0.001 * sampleRate));
        relayRestart = true;
    }

    if (running)
    {
        position += 1.0 / (sampleRate * c.sweepSeconds);
        // Summed steps can land a rounding error short of 1, so the limit sits just below it and
        // the sweep does not run a sample long.
        if (position >= 0.9999999999)
        {
            running = false;
            // A single sweep parks at its end until rearmed. A repeating one returns to zero and
            // waits: 0.5 s at 48 kHz is 24000 samples. With retrace off the wait is zero, and an
            // untriggered sweep starts again on the next call.
            if (c.mode == single)
            {
                position = 1.0;
                done = true;
            }
            else
            {
                position = 0.0;
                relayRestart = true;
                retraceCountdown = c.retrace ? (int)std::lround (c.retraceSeconds * sampleRate) : 0;
            }
        }
    }
    return relayRestart;
}

void AnalyzerAfc::prepare (double sampleRate) noexcept
{
    // Aims at about 4000 measurements a second: every 12 samples at 48 kHz. At 192 kHz the
    // quotient of 48 is held to 32.
    interval = std::clamp ((int)(sampleRate / 4000.0), 1, 32);
    errorCoefficient = -std::expm1 (-((double)interval / sampleRate) / 0.02);
}

// Forgets the signal and the correction but keeps the filter design and interval, which depend
// only on bandwidth and sample rate.
void AnalyzerAfc::clear() noexcept
{
    lowPass = {};
    offset = smoothedError = 0.0;
    counter = 0;
    previousI = previousQ = previousPower = 0.0;
    locked = false;
}

// Measures how fast the I/Q vector turns, which is the distance between input and tuning in Hz,
// and moves the offset to cancel it. The filters run on each call, the measurement once per
// interval.
void AnalyzerAfc::step (double i, double q, double bandwidth, double slewLimit, double sampleRate) noexcept
{
    // Five times wider than the selected band, so a signal beside the band can still be caught: 10
    // Hz gives 50, while 300 Hz is held to 900.
    const double width = std::min (5.0 * bandwidth, 900.0);
    if (width != designedWidth)
    {
        designedWidth = width;
        const double cutoff = width / std::sqrt (std::cbrt (2.0) - 1.0); // three poles: -3 dB at `width`
        coefficient = -std::expm1 (-twoPi * cutoff / sampleRate);
    }
    const double ia = runChain (lowPass[0], coefficient, i);
    const double qa = runChain (lowPass[1], coefficient, q);
    if (++counter < interval)
        return;
    counter = 0;

    const double measured = (double)interval / sampleRate;
    const double power = ia * ia + qa * qa;
    // The arguments are the cross and dot products of this vector and the last, so the angle is
    // the signed turn between them and ignores amplitude. At 48 kHz, 0.25 ms apart, a 10 Hz error
    // turns it by about 0.0157 rad. An input above the tuning gives a positive turn and raises the
    // offset.
    const double turn = std::atan2 (qa * previousI - ia * previousQ, qa * previousQ + ia * previousI);
    smoothedError += (turn / (twoPi * measured) - smoothedError) * errorCoefficient;
    // With too little signal in either measurement, or an error beyond the filter's width, the
    // offset stays where it is instead of following noise.
    if (power > 1e-8 && previousPower > 1e-8 && std::abs (smoothedError) < width)
    {
        // An error of 10 Hz asks for 60 Hz per second. At a 10 Hz bandwidth the slew limit of 4
        // allows only 0.001 Hz per 0.25 ms measurement.
        const double limit = slewLimit * measured;
        offset = std::clamp (offset + std::clamp (6.0 * smoothedError * measured, -limit, limit), -800.0, 800.0);
    }
    locked = std::abs (smoothedError) < 1.0 && std::abs (offset) < 799.9;
    previousI = ia;
    previousQ = qa;
    previousPower = power;
}

WaveAnalyzer3581AState::WaveAnalyzer3581AState (double rate) noexcept
    : sampleRate (rate)
{
    frequency.setTime (0.0005, rate);
    for (auto* smoother : {&bandwidth, &range, &level, &tracking, &relay})
        smoother->setTime (0.005, rate);
    for (size_t i = 0; i < smoothingTimes.size(); ++i)
        envelopeCoefficients[i] = -std::expm1 (-1.0 / (smoothingTimes[i] * rate));
    // The relay tone is 2400 Hz, or a tenth of the rate below 24 kHz, so its partial at 1.73 times
    // that stays well under half the rate.
    relayStep = twoPi * std::min (0.1 * rate, 2400.0) / rate;
    relayDecay = std::exp (-1.0 / (0.003 * rate));
    afc.prepare (rate);
}

WaveAnalyzer3581AOutputs WaveAnalyzer3581AState::process (const WaveAnalyzer3581AInputs& in) noexcept
{
    const float* p = in.parameters;
    // The choices index tables: each is held to its table where it is read.
    const int bandwidthIndex = instrumentChoice (p[parameter::bandwidth], highestBandwidth);
    const int smoothingIndex = instrumentChoice (p[parameter::smoothing], highestSmoothing);

    AnalyzerSweep::Controls controls;
    controls.mode = instrumentChoice (p[parameter::sweepMode], AnalyzerSweep::manual);
    controls.trigger = in.trigger;
    controls.triggerPatched = in.triggerPatched;
    controls.reset = in.reset;
    controls.retrace = instrumentChoice (p[parameter::retrace], 1) == 1;
    controls.vernier = (double)finiteOrZero (p[parameter::vernier]);
    controls.sweepSeconds = std::clamp ((double)finiteOr (p[parameter::sweepTime], 1.0f), 0.1, 2000.0);
    controls.retraceSeconds = retraceTimes[(size_t)bandwidthIndex];
    // Called once per sample and before the tuning, which reads the new position. A restart
    // strikes the relay again from full amplitude and zero phase.
    if (sweep.step (controls, sampleRate))
    {
        relayAmplitude = 1.0;
        relayPhase = 0.0;
    }

    // Tuning: the dial plus the sweep, moved by PITCH and FM, then the AFC's correction.
    const double limit = std::min (0.45 * sampleRate, 20000.0);
    const double exponent = std::clamp (
        ((double)finiteOr (in.pitch, 60.0f) - 60.0) / 12.0 + 4.0 * (double)finiteOrZero (in.fm), -20.0, 20.0);
    if (exponent != lastExponent)
    {
        lastExponent = exponent;
        multiplier = std::exp2 (exponent);
    }
    const double dial = std::clamp ((double)finiteOr (p[parameter::frequency], 440.0f), 0.0, 20000.0);
    const double span = std::clamp ((double)finiteOrZero (p[parameter::span]), 0.0, 20000.0);
    // With a dial of 1000 Hz, a span of 4000 and the sweep at 0.25 the result is 2000 Hz; pitch 72
    // doubles it, sweep included.
    const double f = frequency.next (std::clamp ((dial + sweep.position * span) * multiplier, 2.0, limit));
    // The offset is plain Hz added after smoothing and pitch, so the loop gets no extra lag from
    // the smoother. The sum needs its own clamp because the offset can reach 800 Hz either way.
    tunedFrequency = std::clamp (f + afc.offset, 2.0, limit);

    const bool afcRise = in.afc && !afc.inputHigh;
    afc.inputHigh = in.afc;
    const bool afcEnabled = in.afc || instrumentChoice (p[parameter::afc], 1) == 1;
    // A fresh gate edge clears the correction even when the AFC was already on, so it searches
    // again from the dial.
    if (afcEnabled != afc.enabled || afcRise)
    {
        afc.clear();
        afc.enabled = afcEnabled;
    }

    // The selective path: I and Q low-passed to half the bandwidth.
    const double width = bandwidth.next (bandwidths[(size_t)bandwidthIndex]);
    // While the width glides the filters are redesigned each sample; once it settles this costs
    // nothing.
    if (width != designedBandwidth)
    {
        designedBandwidth = width;
        // Blends two filter shapes: t is 0 up to 100 Hz, 0.5 at 200 and 1 at 300. A 10 Hz width
        // gives a cutoff of about 12.98 Hz and 300 Hz about 307.3.
        const double t = std::clamp ((width - 100.0) / 200.0, 0.0, 1.0);
        const double cutoff = width * 0.5 * (2.595232568 - 0.546358613 * t);
        onePole = -std::expm1 (-twoPi * cutoff / sampleRate);
        const double g = TptSection::prewarp (cutoff, sampleRate);
        for (auto& section : sections)
            section.design (g, 2.002178797 - 0.592766423 * t);
    }
    const double s = std::sin (twoPi * phase);
    const double c = std::cos (twoPi * phase);
    const double v = (double)in.in * range.next (rangeGainOf (p));
    const double i = 2.0 * v * c;
    const double q = -2.0 * v * s;
    const double iBand = sections[0].run (runChain (chains[0], onePole, i)).low;
    const double qBand = sections[1].run (runChain (chains[1], onePole, q)).low;
    double rebuilt = iBand * c - qBand * s;
    meanSquare += (rebuilt * rebuilt - meanSquare) * envelopeCoefficients[(size_t)smoothingIndex];
    if (!std::isfinite (rebuilt) || !std::isfinite (meanSquare))
    {
        // An input beyond every signal's range overflowed the filters: they start again from rest.
        chains = {};
        for (auto& section : sections)
            section.clear();
        rebuilt = meanSquare = 0.0;
    }

    if (afc.enabled)
        afc.step (i, q, bandwidths[(size_t)bandwidthIndex], slewLimits[(size_t)bandwidthIndex], sampleRate);

    WaveAnalyzer3581AOutputs out;
    // Level is applied after the mean square was taken, so the envelope follows the range setting
    // but not the level.
    out.band = (float)(level.next (levelGainOf (p)) * rebuilt);
    out.track = (float)(tracking.next (std::clamp ((double)finiteOrZero (p[parameter::tracking]), 0.0, 1.0)) * s);
    out.envelope = (float)std::sqrt (std::max (meanSquare, 0.0));
    out.sweep = (float)sweep.position;
    out.cycle = sweep.cycleSamples > 0 ? 1.0f : 0.0f;
    if (sweep.cycleSamples > 0)
        --sweep.cycleSamples;

    const double relayLevel = relay.next (std::clamp ((double)finiteOrZero (p[parameter::relay]), 0.0, 1.0));
    if (relayAmplitude != 0.0)
    {
        out.relay =
            (float)(relayLevel * (std::sin (relayPhase) + 0.45 * std::sin (1.73 * relayPhase)) * relayAmplitude);
        // 200 pi is 100 turns of the first partial and 173 of the one at 1.73, so wrapping there
        // leaves both without a jump.
        relayPhase = std::fmod (relayPhase + relayStep, 200.0 * std::numbers::pi);
        relayAmplitude *= relayDecay;
        // Reached after roughly 83 ms of decay; the exact zero then lets later samples skip the
        // relay sound.
        if (relayAmplitude < 1e-12)
            relayAmplitude = 0.0;
    }

    phase += tunedFrequency / sampleRate;
    phase -= std::floor (phase);
    return out;
}

double WaveAnalyzer3581AState::rangeGainOf (const float* p) noexcept
{
    // The power is computed only when the setting changes. A NaN never compares equal, so it is
    // recomputed each time and counts as 0 dB.
    if (p[parameter::range] != lastRangeDb)
    {
        lastRangeDb = p[parameter::range];
        // The range names the input level, so the gain is its inverse: -20 dB amplifies by 10.
        rangeGain = 1.0 / gainOf (lastRangeDb, -36.0f, 24.0f);
    }
    return rangeGain;
}

double WaveAnalyzer3581AState::levelGainOf (const float* p) noexcept
{
    if (p[parameter::level] != lastLevelDb)
    {
        lastLevelDb = p[parameter::level];
        levelGain = gainOf (lastLevelDb, -24.0f, 18.0f);
    }
    return levelGain;
}

void makeWaveAnalyzer3581AState (NodeRuntime& runtime, const RuntimeSetUpContext& context)
{
    runtime.makeKindState<WaveAnalyzer3581AState> (context.sampleRate);
}

void processWaveAnalyzer3581A (BlockContext& context, ModuleNode& node, int start, int count) noexcept
{
    auto* state = kindStateOf<WaveAnalyzer3581AState> (node);
    const int voice = context.voiceFor (node);
    for (int position = start; position < start + count; ++position)
    {
        const auto at = context.at (position);
        const float signal = readInput (context.nodes, voice, node.input (input::signal), 0.0f, at);
        const bool shown = context.isLastSample (position) && node.display.hasDisplay && node.runtime != nullptr;
        if (state == nullptr || node.bypassed)
        {
            // Bypass hands the input to the band output and silences the rest, while a node
            // without state is silent throughout. The state does not advance here, so a sweep
            // resumes where it stood.
            writeMono (node, output::band, position, node.bypassed ? signal : 0.0f);
            // Counts through the port numbers, so track to relay must stay consecutive with band
            // outside them.
            for (int port = output::track; port <= output::relay; ++port)
                writeMono (node, port, position, 0.0f);
            if (shown)
                for (const auto slot :
                     {live_values::wave_analyzer_3581a::sweeping, live_values::wave_analyzer_3581a::afcLocked,
                      live_values::wave_analyzer_3581a::afcOn})
                    showLiveValue (node, slot, 0.0f);
            continue;
        }

        WaveAnalyzer3581AInputs in;
        in.parameters = node.parameters.data();
        in.in = signal;
        in.pitch =
            inputPatched (node, input::pitch) ? readPitchInput (context.nodes, node, input::pitch, voice, at) : 60.0f;
        in.fm = readInput (context.nodes, voice, node.input (input::fm), 0.0f, at);
        // Being patched matters apart from the gate's level: a cable alone stops sweeps from
        // starting by themselves.
        in.triggerPatched = inputPatched (node, input::trigger);
        in.trigger = readGateInput (context.nodes, voice, node.input (input::trigger), at).value > 0.5f;
        in.reset = readGateInput (context.nodes, voice, node.input (input::reset), at).value > 0.5f;
        in.afc = readGateInput (context.nodes, voice, node.input (input::afc), at).value > 0.5f;
        const auto out = state->process (in);
        writeMono (node, output::band, position, out.band);
        writeMono (node, output::track, position, out.track);
        writeMono (node, output::envelope, position, out.envelope);
        writeMono (node, output::sweep, position, out.sweep);
        writeMono (node, output::cycle, position, out.cycle);
        writeMono (node, output::relay, position, out.relay);
        if (shown)
        {
            namespace slot = live_values::wave_analyzer_3581a;
            showLiveValue (node, slot::tunedFrequency, (float)state->tunedFrequency);
            showLiveValue (node, slot::bandLevel, out.envelope);
            showLiveValue (node, slot::sweepProgress, out.sweep);
            showLiveValue (node, slot::sweeping, state->sweep.running ? 1.0f : 0.0f);
            showLiveValue (node, slot::afcLocked, state->afc.enabled && state->afc.locked ? 1.0f : 0.0f);
            showLiveValue (node, slot::afcOn, state->afc.enabled ? 1.0f : 0.0f);
        }
    }
}
} // namespace tessivane
