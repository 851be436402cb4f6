/*
 * Renders a drum one sample at a time. Each call looks for a rising trigger or a tap, which
 * restarts the envelopes, and returns early while the main envelope is silent. Otherwise it
 * refreshes the coefficients whose parameters changed, forms the raw sound from oscillators and
 * noise, shapes it with the envelopes and lets those decay by one step. The voice has to be
 * prepared first, since that sets the kind, the rate and the fixed coefficients the rest relies
 * on.
 */
#include "engine/interface/DrumVoice.h"

#include "catalogue/KindPositions.h"
#include "dsp/OscillatorWave.h"

#include <algorithm>
#include <cmath>

namespace tessivane
{
namespace
{
constexpr double twoPi = 6.283185307179586;
constexpr double sixtyDecibels = 6.907755279; // ln 1000

// Times as single-precision constants, as the voice has always used them.
constexpr float attackSeconds = 0.0003f, sweepSeconds = 0.065f, chokeSeconds = 0.004f;
constexpr std::array<float, 6> glintraWeights{0.92f, 0.7f, 0.8f, 0.77f, 0.6f, 0.5f};

// The step for state += (input - state) * step; a frequency of 0 gives 0 and the state stands
// still.
float onePole (double frequency, double rate) noexcept
{
    return (float)(1.0 - std::exp (-twoPi * frequency / rate));
}

double fraction (double phase) noexcept
{
    return phase - std::floor (phase);
}

bool changed (const DrumVoice::Parameters& played, const DrumVoice::Parameters& values, bool valid,
              std::initializer_list<int> indices) noexcept
{
    if (!valid)
        return true;
    // Written as a negated equality so that a NaN counts as changed every time, even against
    // itself.
    for (const int i : indices)
        if (!(played[(size_t)i] == values[(size_t)i]))
            return true;
    return false;
}
} // namespace

float drumDecay (double seconds, double sampleRate) noexcept
{
    // A time that is not finite counts as 1 ms. For 0.5 s at 48000 Hz the factor is about
    // 0.999712, and 24000 steps of it multiply to 0.001.
    const double d = std::isfinite (seconds) ? std::max (seconds, 0.001) : 0.001;
    return (float)std::exp (-sixtyDecibels / (d * sampleRate));
}

bool DrumVoice::hasOpenHit (Kind drumKind) noexcept
{
    return drumKind == kinds::glintra;
}

void DrumVoice::prepare (Kind drumKind, double rate, std::int32_t moduleId, std::int32_t voiceIndex) noexcept
{
    *this = DrumVoice{};
    kind = drumKind;
    sampleRate = std::isfinite (rate) ? std::max (rate, minimumRate) : minimumRate;
    const auto seed = 3571u * (std::uint32_t)moduleId + 7919u * (std::uint32_t)voiceIndex;
    // The noise generator would stay at 0 for ever if it started there, which module 0 with voice
    // 0 would cause.
    word = seed != 0 ? seed : 1u;

    const bool glintra = kind == kinds::glintra;
    attackCoefficient = (float)std::exp (-1.0 / ((double)attackSeconds * sampleRate));
    transientDecay = drumDecay (glintra ? (double)0.11f : (double)0.008f, sampleRate);
    sweepDecay = drumDecay ((double)sweepSeconds, sampleRate);
    chokeDecay = drumDecay ((double)chokeSeconds, sampleRate);
    // The ceiling matters only at low rates: at 8000 Hz it is 3200 Hz and holds the Glintra's 3500
    // Hz corner down.
    const float ceiling = 0.4f * (float)sampleRate; // formed in single precision
    noiseLowPass = onePole (std::min ((double)ceiling, glintra ? 3500.0 : 650.0), sampleRate);
}

// Runs on every sounding sample, but does the costly exponentials and trigonometry only for
// parameters that differ from those last played. The first call after preparation computes
// everything the kind uses.
void DrumVoice::takeValues (const Parameters& p) noexcept
{
    using namespace positions;
    const bool glintra = kind == kinds::glintra;
    const double rate = sampleRate;
    // The main decay: the Glintra's closed one, the others' only one, which also sets the second and
    // body decays. Their decay stands where the Glintra keeps its open decay.
    static_assert ((int)kick::parameter::decay == (int)snare::parameter::decay &&
                   (int)clapper::parameter::decay == (int)snare::parameter::decay);
    static_assert ((int)glintra::parameter::openDecay == (int)snare::parameter::decay);
    const int mainDecayParameter = glintra ? (int)glintra::parameter::decay : (int)snare::parameter::decay;
    constexpr int secondDecayParameter = snare::parameter::decay;
    if (changed (played, p, playedValid, {mainDecayParameter}))
        mainDecay = drumDecay (p[(size_t)mainDecayParameter], rate);
    if (changed (played, p, playedValid, {secondDecayParameter}))
    {
        secondDecay = drumDecay (p[secondDecayParameter], rate);
        // The body dies away sooner than the noise: a decay of 0.2 s gives it 0.11 s.
        bodyDecay = drumDecay (0.55 * (double)p[secondDecayParameter], rate);
    }
    // The tone of the Snare and the Glintra (the filter the others do not use).
    static_assert ((int)glintra::parameter::tone == (int)snare::parameter::tone);
    if (changed (played, p, playedValid, {snare::parameter::tone}))
    {
        const double tone = (double)p[snare::parameter::tone];
        const double corner = glintra ? 15000.0 * tone + 5000.0 : 14000.0 * tone + 1800.0;
        // A full Glintra tone asks for 20000 Hz, which at 44100 Hz is held to 19845 Hz.
        toneCoefficient = onePole (std::clamp (corner, 0.0, 0.45 * rate), rate);
    }
    if (kind == kinds::kick && changed (played, p, playedValid, {kick::parameter::drive}))
    {
        driveGain = 7.0f * p[kick::parameter::drive] + 1.0f;
        // Kept as the divisor that scales the shaped signal back, so that an input of 1 still
        // comes out as 1.
        driveTanh = std::tanh (driveGain);
    }
    if (glintra && changed (played, p, playedValid, {glintra::parameter::color}))
    {
        const double m = (double)p[glintra::parameter::color];
        // The colour spreads the partials upwards from a fixed lowest one: a value of 10 gives
        // 325, 353, 396, 430, 473 and 516 Hz.
        const std::array<double, 6> frequencies{325.0,           343.0 + m,       376.0 + 2.0 * m,
                                                400.0 + 3.0 * m, 433.0 + 4.0 * m, 466.0 + 5.0 * m};
        for (size_t i = 0; i < frequencies.size(); ++i)
            increments[i] = std::clamp (frequencies[i] / rate, 0.0, 0.4);
    }
    if (kind == kinds::clapper &&
        changed (played, p, playedValid, {clapper::parameter::frequency, clapper::parameter::width}))
    {
        const double w = twoPi * std::clamp ((double)p[clapper::parameter::frequency], 0.0, 0.4 * rate) / rate;
        // Width 0 gives a Q of 4 and width 1 a Q of 0.5; the floor keeps the division below away
        // from zero.
        const double q = std::max (4.0 - 3.5 * (double)p[clapper::parameter::width], 0.05);
        const double alpha = std::sin (w) / (2.0 * q);
        bandB0 = (float)(alpha / (1.0 + alpha));
        bandA1 = (float)(-2.0 * std::cos (w) / (1.0 + alpha));
        bandA2 = (float)((1.0 - alpha) / (1.0 + alpha));
    }
    if (kind == kinds::clapper &&
        changed (played, p, playedValid, {clapper::parameter::repeats, clapper::parameter::spacing}))
    {
        spacing = std::max ((double)p[clapper::parameter::spacing], 0.0) / 1000.0;
        const float repeats = p[clapper::parameter::repeats];
        claps = std::clamp ((int)std::lround (std::isfinite (repeats) ? repeats : 1.0f), 1, 6);
        burstDecayTime = 0.65 * spacing;
        // Measured from the first clap to the last: 3 claps 20 ms apart span 0.04 s, and each
        // early burst falls over 0.013 s.
        burstSpan = (claps - 1) * spacing;
    }
    // Stored last, because every comparison above needs the previous values.
    played = p;
    playedValid = true;
}

// A 32-bit xorshift step, which never turns a nonzero word into 0, scaled to the range -1 to 1.
float DrumVoice::nextNoise() noexcept
{
    word ^= word << 13;
    word ^= word >> 17;
    word ^= word << 5;
    return (float)word * 4.656612873077393e-10f - 1.0f; // 2^-31
}

// Makes the sound before the common shaping and moves the phases and filter states on, so it must
// run exactly once per sounding sample. The Snare applies its main and body envelopes in here; the
// others leave the main one to the caller.
float DrumVoice::body (float n, const Parameters& p) noexcept
{
    using namespace positions;
    const double rate = sampleRate;
    auto& [s0, s1, s2] = noiseStates;
    // Each drum synthesises its body its own way.
    switch (kind)
    {
        case kinds::kick:
        {
            const double frequency = (double)p[kick::parameter::frequency];
            // With 50 Hz and a sweep of 3 the pitch starts at 200 Hz and falls to 50 Hz as the
            // sweep envelope fades.
            const double f =
                std::min ((1.0 + (double)p[kick::parameter::sweep] * sweepEnvelope) * frequency, 0.4 * rate);
            float x = (float)std::sin (twoPi * phases[0]) + 0.4f * n * transientEnvelope * p[kick::parameter::click];
            phases[0] = fraction (phases[0] + f / rate);
            // Blends from the plain signal at drive 0 to the fully shaped one at drive 1.
            if (const float drive = p[kick::parameter::drive]; drive > 0.0f)
                x += drive * (std::tanh (driveGain * x) / driveTanh - x);
            return x;
        }
        case kinds::snare:
        {
            const float tone = (float)(std::sin (twoPi * phases[0]) + 0.5 * std::sin (twoPi * phases[1])) *
                               bodyEnvelope * p[snare::parameter::body];
            const double frequency = (double)p[snare::parameter::frequency];
            phases[0] = fraction (phases[0] + frequency / rate);
            phases[1] = fraction (phases[1] + std::min (1.47 * frequency / rate, 0.4));
            // Subtracting the low-passed noise leaves its highs; two equal low-passes then set how
            // bright they are.
            s0 += (n - s0) * noiseLowPass;
            const float high = n - s0;
            s1 += (high - s1) * toneCoefficient;
            s2 += (s1 - s2) * toneCoefficient;
            return 0.65f * tone + 2.0f * s2 * mainEnvelope * p[snare::parameter::snappy];
        }
        case kinds::clapper:
        {
            // Each of the first claps - 1 hits falls 60 dB within 0.65 of the spacing; the last is shaped
            // by the main envelope alone.
            double burst = 1.0;
            // A spacing of 0 would divide by zero, so it leaves one plain hit. With 3 claps 20 ms
            // apart, 25 ms is 5 ms into the second clap and gives a burst of about 0.07; from 40
            // ms on it stays 1.
            if (spacing > 0.0 && time <= burstSpan)
                if (const double k = std::trunc (time / spacing); k < (double)(claps - 1))
                    burst = std::exp ((time - k * spacing) * -sixtyDecibels / burstDecayTime);
            const float y = bandB0 * n + bandZ1;
            // The order matters: the output uses the old first state, and this line needs the
            // second state before it is replaced.
            bandZ1 = bandZ2 - bandA1 * y;
            bandZ2 = -bandA2 * y - bandB0 * n;
            return 2.0f * (float)burst * y;
        }
        default: // Glintra
        {
            float sum = 0.0f;
            for (size_t i = 0; i < phases.size(); ++i)
            {
                sum += glintraWeights[i] * oscillatorWaveSample (squareWave, phases[i], increments[i], 0.5f);
                phases[i] = fraction (phases[i] + increments[i]);
            }
            const float m = 0.28f * sum + 0.5f * n * p[glintra::parameter::noise] * transientEnvelope;
            // The same chain as the Snare's noise, a high-pass followed by two low-passes, here
            // over the oscillators and noise together.
            s0 += (m - s0) * noiseLowPass;
            const float high = m - s0;
            s1 += (high - s1) * toneCoefficient;
            s2 += (s1 - s2) * toneCoefficient;
            return 2.0f * s2;
        }
    }
}

DrumVoice::Output DrumVoice::process (bool mainHigh, bool openHigh, bool chokeHigh, const Parameters& values,
                                      std::int32_t tap, float hitVelocity) noexcept
{
    const bool glintra = kind == kinds::glintra;
    // Only a rising trigger fires, so a held one plays a single hit. If the main and open hits
    // fall on one sample, the main one wins.
    const bool mainFires = (mainHigh && !previousMain) || tap == hitTap;
    const bool openFires = glintra && ((openHigh && !previousOpen) || tap == openTap);
    // Remembered before the silent return below, or a trigger held through silence would strike
    // again on every sample.
    previousMain = mainHigh;
    previousOpen = openHigh;

    if (mainFires || openFires)
    {
        // A hit restarts the envelopes at full from wherever they were; the attack ramp goes on.
        open = glintra && !mainFires;
        time = 0.0;
        choked = false;
        mainEnvelope = bodyEnvelope = transientEnvelope = sweepEnvelope = 1.0f;
        velocity = std::clamp (std::isfinite (hitVelocity) ? hitVelocity : 0.0f, 0.0f, 1.0f);
        if (!glintra)
            phases.fill (0.0); // Glintra's oscillators run freely
    }
    // Checked after the hit, so a choke on the same sample cuts the new hit too. It lasts until
    // the next hit, even once the input falls.
    if (chokeHigh)
        choked = true;

    // Silence begins 120 dB down, about twice the decay time after a hit. New values are not taken
    // over here, but still differ from those last played and so are picked up at the next hit.
    if (silent())
    {
        attackRamp = mainEnvelope = bodyEnvelope = 0.0f;
        return {};
    }

    takeValues (values);
    const float x = body (nextNoise(), values);

    // Closes in on 1 with a time constant of 0.3 ms, about 14 samples at 48000 Hz, which softens a
    // hit from silence.
    attackRamp = attackCoefficient * attackRamp + (1.0f - attackCoefficient);
    const float envelope = attackRamp * mainEnvelope * velocity;
    const float level = values[positions::drum::level];
    // The Snare leaves out the main envelope because its noise already carries it and its tone
    // follows the body envelope instead.
    const float sample = kind == kinds::snare ? x * attackRamp * velocity * level : x * envelope * level;

    // A choke overrides both decays, and an open hit uses the second one.
    mainEnvelope *= choked ? chokeDecay : open ? secondDecay : mainDecay;
    bodyEnvelope *= bodyDecay;
    transientEnvelope *= transientDecay;
    sweepEnvelope *= sweepDecay;
    // Advanced after the sound is made, so a hit's first sample sees time 0.
    time += 1.0 / sampleRate;
    return {sample, envelope};
}
} // namespace tessivane
