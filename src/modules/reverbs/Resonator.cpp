/*
 * Adds the sound of a resonating body to a signal, one sample per process call. The input is
 * summed to mono and drives a bank of springs or a bank of modes, depending on the material; a
 * high-pass and a swirling chorus follow before the wet sound is mixed with the dry. Controls
 * glide on ramps, while a material change fades the wet sound out, clears the lines and fades it
 * in again. After half a second of silence the rendering stops until input or a control wakes it.
 * The node functions create the state, hand it controls and run it on the scratch buffer.
 */
#include "modules/reverbs/Resonator.h"

#include "base/FiniteValues.h"
#include "catalogue/KindPositions.h"
#include "modules/ModuleNodeIo.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace tessivane
{
namespace
{
// These values index rampDefaults, rampSeconds and the target list that process gives to
// retargetControls, so the order has to agree in all of them.
enum Ramp
{
    sizeRamp = 0,
    densityRamp = 1,
    brightnessRamp = 2,
    mixRamp = 3,
    swirlRamp = 4
};

namespace input = positions::resonator::input;

constexpr std::array<float, 5> rampDefaults{0.55f, 0.58f, 0.62f, 0.55f, 0.0f};
constexpr std::array<double, 5> rampSeconds{0.045, 0.045, 0.035, 0.025, 0.045};
constexpr std::array<double, resonatorMaterials> bodyHighPassHz{170, 90, 720, 110, 75, 28, 58, 42, 650};
constexpr std::array<double, 5> chorusOffsets{0.8, 2.1, 4.0, 1.3, 3.7};
constexpr double swirlHz = 0.18;
constexpr double twoPi = 2.0 * std::numbers::pi;
constexpr float silence = 1.0e-7f;

// A line length: the nearest sample count (ties to even) plus 4, or 16 for a rate that leaves almost none.
std::size_t lineLength (double seconds, double sampleRate) noexcept
{
    // Twelve samples give a length of 16 and thirteen give 17. The minimum keeps the upper limit
    // in ResonatorLine::read, length - 3, above its lower limit of 1, as std::clamp requires.
    const double samples = std::nearbyint (seconds * sampleRate);
    return samples < 13.0 ? 16u : (std::size_t)samples + 4u;
}

float coefficient (double hz, double sampleRate) noexcept
{
    // The step of a one-pole low-pass with its corner at hz: 48 Hz at 48 kHz gives about 0.00626.
    return (float)(1.0 - std::exp (-twoPi * hz / sampleRate));
}

float timeCoefficient (double seconds, double sampleRate) noexcept
{
    // With this step a follower covers about 63 % of the way to a constant level in the given
    // time.
    return (float)(1.0 - std::exp (-1.0 / (seconds * sampleRate)));
}

float heldControl (float value, float fallback) noexcept
{
    // A value below 0 becomes 0; one that is not a number falls back to the default.
    value = value > 1.0f ? 1.0f : (value < 0.0f ? 0.0f : value);
    // Comparisons with NaN are false, so it comes through the line above unchanged and is caught
    // here. An infinity has already become 1 or 0 by then.
    return std::isfinite (value) ? value : fallback;
}
} // namespace

// The delay counts back from the write position, so 1 is the value pushed last. With length 16,
// write 2 and a delay of 3.25 the position is -1.25, which wraps to 14.75: a quarter of slot 14
// and three quarters of slot 15.
float ResonatorLine::read (float delay) const noexcept
{
    const auto length = (std::int32_t)buffer.size();
    delay = std::clamp (delay, 1.0f, (float)length - 3.0f);
    float position = (float)write - delay;
    if (position < 0.0f)
        position += (float)length;
    // Adding the length to a tiny negative position can round up to the length itself. The cap
    // then makes the fraction 1, which selects slot 0, the correct neighbour, and avoids an index
    // past the end.
    const auto older = std::min ((std::int32_t)position, length - 1);
    const auto newer = older + 1 < length ? older + 1 : 0;
    const float fraction = position - (float)older;
    return buffer[(size_t)older] + fraction * (buffer[(size_t)newer] - buffer[(size_t)older]);
}

void ResonatorLine::push (float value) noexcept
{
    buffer[(size_t)write] = value;
    if (++write >= (std::int32_t)buffer.size())
        write = 0;
}

void ResonatorLine::clear() noexcept
{
    std::fill (buffer.begin(), buffer.end(), 0.0f);
    write = 0;
}

void ResonatorLine::allocate (std::size_t length)
{
    buffer.assign (length, 0.0f);
    write = 0;
}

Resonator::Resonator (double rate)
{
    prepare (rate);
}

void Resonator::prepare (double rate)
{
    sampleRate = rate > 0.0 && std::isfinite (rate) ? rate : 44100.0;
    const double sr = sampleRate;
    for (auto& mode : modes)
        mode.line.allocate (lineLength (0.32, sr));
    for (auto& spring : springs)
        spring.line.allocate (lineLength (0.32, sr));
    excitationLine.allocate (lineLength (0.12, sr));
    for (auto& line : chorusLines)
        line.allocate (lineLength (0.07, sr));

    for (int k = 0; k < modeLines; ++k)
    {
        linePhases[0][(size_t)k] = (float)std::sin (k * 0.7303);
        linePhases[1][(size_t)k] = (float)std::cos (k * 0.7303);
        linePhases[2][(size_t)k] = (float)std::sin (2.1693 + 1.4606 * k);
        linePhases[3][(size_t)k] = (float)std::cos (2.1693 + 1.4606 * k);
    }
    for (int n = 3; n <= modeLines; ++n)
    {
        for (int k = 0; k < n; ++k)
        {
            // The squares of a line's left and right weights add up to 1, so its power is the same
            // wherever it sits between the sides. With n = 4 the first line gets 0.935 left and
            // 0.354 right, and the last the reverse. Rows below n = 3 are not filled.
            spreadLeft[(size_t)n][(size_t)k] = (float)std::sqrt ((n - k - 0.5) / n);
            spreadRight[(size_t)n][(size_t)k] = (float)std::sqrt ((k + 0.5) / n);
        }
        normalisation[(size_t)n] = (float)std::sqrt ((double)n);
    }
    for (size_t i = 0; i < chorusOffsets.size(); ++i)
    {
        // Storing the sine and cosine of each offset lets chorus build a shifted sine from the
        // swirl harmonics without a trigonometric call per sample.
        chorusSine[i] = (float)std::sin (chorusOffsets[i]);
        chorusCosine[i] = (float)std::cos (chorusOffsets[i]);
    }
    for (int i = 0; i < springLines; ++i)
    {
        springSine[(size_t)i] = (float)std::sin (1.3703 * i);
        springCosine[(size_t)i] = (float)std::cos (1.3703 * i);
    }

    rotationSine = std::sin (twoPi * swirlHz / sr);
    rotationCosine = std::cos (twoPi * swirlHz / sr);
    for (size_t i = 0; i < ramps.size(); ++i)
    {
        ramps[i].jumpTo (rampDefaults[i]);
        rampSteps[i] = (std::int32_t)std::floor (rampSeconds[i] * sr);
    }
    engage.jumpTo (0.0f);
    engageSteps = (std::int32_t)std::floor (0.02 * sr);
    engageStarted = false;
    for (size_t m = 0; m < bodyHighPass.size(); ++m)
        bodyHighPass[m] = coefficient (bodyHighPassHz[m], sr);
    c115 = coefficient (115.0, sr);
    c48 = coefficient (48.0, sr);
    c52 = coefficient (52.0, sr);
    envelopeAttack = timeCoefficient (0.0035, sr);
    envelopeRelease = timeCoefficient (0.19, sr);
    fastAttack = timeCoefficient (0.0008, sr);
    fastRelease = timeCoefficient (0.012, sr);
    slowAttack = timeCoefficient (0.045, sr);
    slowRelease = timeCoefficient (0.08, sr);
    // The lines were just made silent; everything else starts as clear leaves it.
    resetModeState();
    resetSpringState();
    resetSharedState();
}

void Resonator::clear() noexcept
{
    clearModes();
    clearSprings();
    for (auto& line : chorusLines)
        line.clear();
    resetSharedState();
}

// Leaves the flags so that the next sample starts afresh: retargetControls and mixInto jump to
// their values instead of gliding, and the -1 in gainsMix and gainsSwirl equals no real setting,
// which forces their gains to be computed. Material 1 only holds until retargetControls stores the
// wanted one. The ramps and the engage fade are not touched.
void Resonator::resetSharedState() noexcept
{
    springCache.valid = false;
    springCache.countdown = 0;
    modal.valid = false;
    fastEnvelope = slowEnvelope = 0.0f;
    bodyHighPassState = {};
    coupling = 0.0f;
    swirlPhase = 0.0;
    phasorSine = 0.0;
    phasorCosine = 1.0;
    phasorValid = false;
    renormaliseCountdown = 4096;
    gainCountdown = 0;
    gainsMix = gainsSwirl = -1.0f;
    material = targetMaterial = 1;
    crossfadeState = 0;
    crossfadeGain = 1.0f;
    silentSamples = 0;
    asleep = controlsStarted = gainsStarted = false;
}

void Resonator::clearModes() noexcept
{
    for (auto& mode : modes)
        mode.line.clear();
    excitationLine.clear();
    resetModeState();
}

void Resonator::resetModeState() noexcept
{
    for (auto& mode : modes)
    {
        mode.allPass = {};
        mode.damped = mode.excitation = 0.0f;
    }
}

void Resonator::clearSprings() noexcept
{
    for (auto& spring : springs)
        spring.line.clear();
    resetSpringState();
}

void Resonator::resetSpringState() noexcept
{
    for (auto& spring : springs)
        spring.lowPass = spring.lowPass48 = 0.0f;
    for (auto& states : springStates)
        states.fill (0.0f);
    body.fill (BodyMode{});
    bodyCountdown = 0;
    springIn = springInSmooth = springOut = springOut52 = springEnvelope = 0.0f;
}

bool Resonator::anyRampMoving() const noexcept
{
    return std::any_of (ramps.begin(), ramps.end(), [] (const LinearRamp& ramp) { return ramp.steps > 0; });
}

// Called by advanceCrossfade once the wet gain is 0, so the clearing is not heard. Only the bank
// about to sound is emptied; the other keeps its old content until it is chosen again and cleared
// here.
void Resonator::switchMaterial() noexcept
{
    material = targetMaterial;
    if (material == springsMaterial)
        clearSprings();
    else
        clearModes();
    excitationLine.write = 0;
    coupling = 0.0f;
    bodyHighPassState = {};
}

std::array<float, 2> Resonator::chorus (std::array<float, 2> wet, float swirl, const Harmonics& h) noexcept
{
    // The lines are fed even when there is no swirl, so the taps find recent sound as soon as it
    // fades in.
    chorusLines[0].push (wet[0]);
    chorusLines[1].push (wet[1]);
    if (swirl == 0.0f)
        return wet;
    // sin (n phi + c) from the harmonics of the phasor and the fixed sines and cosines of c.
    const auto shifted = [&] (int n, int offset)
    { return h.sine[(size_t)n] * chorusCosine[(size_t)offset] + h.cosine[(size_t)n] * chorusSine[(size_t)offset]; };
    const float ms = 0.001f * (float)sampleRate;
    // The taps stay between 17 - 6.5 - 2 = 8.5 ms and 51 + 7 = 58 ms, inside the 70 ms that
    // prepare allocates. A sweep beyond that would be held at the limit in read.
    const float tap0 = (43.0f + 8.0f * shifted (2, 3)) * ms;
    const float tap1 = (28.0f + 9.0f * shifted (1, 1) + 2.5f * shifted (3, 2)) * ms;
    const float tap2 = (17.0f + 6.5f * h.sine[1] + 2.0f * shifted (2, 0)) * ms;
    const float tap3 = (51.0f + 7.0f * shifted (3, 4)) * ms;
    const float chorusRight = 0.88f * chorusLines[1].read (tap1) - 0.42f * chorusLines[0].read (tap0);
    const float chorusLeft = 0.88f * chorusLines[0].read (tap2) + 0.42f * chorusLines[1].read (tap3);
    // The two gains are a cosine and a sine of the same angle, so their squares add up to 1
    // through the fade. They are recomputed only while swirl is moving.
    if (swirl != gainsSwirl)
    {
        gainsSwirl = swirl;
        swirlDry = std::cos (std::numbers::pi_v<float> * 0.5f * swirl);
        swirlWet = std::sin (std::numbers::pi_v<float> * 0.5f * swirl);
    }
    return {wet[0] * swirlDry + chorusLeft * swirlWet, wet[1] * swirlDry + chorusRight * swirlWet};
}

bool Resonator::followEngagement (bool valid) noexcept
{
    const float engageTarget = valid ? 1.0f : 0.0f;
    // The first call jumps, so an effect that starts out valid is heard at once and not faded in.
    if (!engageStarted)
    {
        engage.jumpTo (engageTarget);
        engageStarted = true;
    }
    else
        engage.retarget (engageTarget, engageSteps);
    // False means fully faded out with nothing pending, and process then stops early. A value of 0
    // with steps left is the start of a fade-in and has to go on.
    return !(engage.value() == 0.0f && engage.steps == 0);
}

void Resonator::retargetControls (const std::array<float, 5>& targets, int wantedMaterial) noexcept
{
    if (!controlsStarted)
    {
        for (size_t i = 0; i < ramps.size(); ++i)
            ramps[i].jumpTo (targets[i]);
        material = targetMaterial = wantedMaterial;
        crossfadeState = 0;
        crossfadeGain = 1.0f;
        controlsStarted = true;
        return;
    }
    for (size_t i = 0; i < ramps.size(); ++i)
        ramps[i].retarget (targets[i], rampSteps[i]);
    targetMaterial = wantedMaterial;
    // State 1 fades out, 2 fades in and 0 is settled. Choosing the sounding material again during
    // a fade-out turns the fade round from its current gain, with nothing cleared. Another choice
    // during a fade-in turns it back to fading out.
    if (targetMaterial != material)
        crossfadeState = 1;
    else if (crossfadeState == 1)
        crossfadeState = 2;
}

bool Resonator::stayAsleep (float inLeft, float inRight, float swirlStep) noexcept
{
    // This test runs after retargetControls, so a changed control can show up here as a moving
    // ramp or a crossfade and end the sleep.
    if (asleep && engage.value() == 1.0f && engage.steps == 0 && !anyRampMoving() && crossfadeState == 0 &&
        std::abs (inLeft) <= silence && std::abs (inRight) <= silence)
    {
        // The swirl angle keeps running during sleep. The phasor does not, so it is marked invalid
        // and swirlHarmonics rebuilds it from this angle on waking.
        swirlPhase = std::fmod (swirlPhase + swirlStep, twoPi);
        phasorValid = false;
        return true;
    }
    asleep = false;
    return false;
}

float Resonator::excitation (float inLeft, float inRight, bool transient) noexcept
{
    float m = 0.5f * (inLeft + inRight);
    // Only the onset of a sound gets through in this mode. With the fast envelope at 0.5 and the
    // slow one at 0.1 the factor is 0.8, and it reaches 0 once the slow one has caught up. The
    // 0.001 keeps the division steady near silence.
    if (transient)
    {
        const float level = std::abs (m);
        fastEnvelope += (level > fastEnvelope ? fastAttack : fastRelease) * (level - fastEnvelope);
        slowEnvelope += (level > slowEnvelope ? slowAttack : slowRelease) * (level - slowEnvelope);
        m *= std::clamp ((fastEnvelope - slowEnvelope) / std::max (fastEnvelope, 0.001f), 0.0f, 1.0f);
    }
    return m;
}

Resonator::Harmonics Resonator::swirlHarmonics (float swirl) noexcept
{
    Harmonics h;
    if (swirl == 0.0f)
    {
        phasorValid = false;
        return h;
    }
    // The phasor is not turned while swirl is 0, so it restarts from swirlPhase, which
    // advanceSwirl moves on in either case.
    if (!phasorValid)
    {
        phasorSine = std::sin (swirlPhase);
        phasorCosine = std::cos (swirlPhase);
        phasorValid = true;
    }
    // sin and cos of n phi by complex multiplication.
    double s = 0.0, c = 1.0;
    h.cosine[0] = 1.0f;
    for (size_t n = 1; n < 5; ++n)
    {
        // The new sine is held in a temporary because the cosine on the next line still needs the
        // old one.
        const double next = s * phasorCosine + c * phasorSine;
        c = c * phasorCosine - s * phasorSine;
        s = next;
        h.sine[n] = (float)s;
        h.cosine[n] = (float)c;
    }
    return h;
}

std::array<float, 2> Resonator::wetPair (float m, float swirl, const Harmonics& h, float size, float density,
                                         float brightness, float mix) noexcept
{
    std::array<float, 2> wet{};
    if (material == springsMaterial)
        wet = springSample (m, swirl, h, size, density, brightness);
    else
    {
        updateModal (material, size, density, brightness);
        wet = modalSample (m, mix, swirl, h);
    }
    // The push comes after the material has rendered, so during rendering the newest entry is the
    // excitation of the sample before.
    excitationLine.push (m);

    // The body high-pass, then the chorus.
    for (size_t c = 0; c < 2; ++c)
    {
        // The corner follows the material that is sounding, not the one wanted, as the old body is
        // still heard during its fade-out. Subtracting the low-passed part leaves the high-pass.
        bodyHighPassState[c] += bodyHighPass[(size_t)material] * (wet[c] - bodyHighPassState[c]);
        wet[c] -= bodyHighPassState[c];
    }
    wet = chorus (wet, swirl, h);
    if (!std::isfinite (wet[0]) || !std::isfinite (wet[1]))
    {
        // Out of range after hostile input: start again from silent lines.
        clear();
        // The clear also drops controlsStarted, so the next sample jumps straight to the current
        // controls.
        wet = {};
    }
    return wet;
}

void Resonator::advanceCrossfade (float fadeOutStep, float fadeInStep) noexcept
{
    if (crossfadeState == 1)
    {
        crossfadeGain = std::max (0.0f, crossfadeGain - fadeOutStep);
        if (crossfadeGain <= 0.0f)
        {
            // In process the mix comes after this step, so the last sample rendered by the old
            // material is multiplied by a gain of 0.
            switchMaterial();
            crossfadeState = 2;
        }
    }
    else if (crossfadeState == 2)
    {
        crossfadeGain = std::min (1.0f, crossfadeGain + fadeInStep);
        if (crossfadeGain >= 1.0f)
            crossfadeState = 0;
    }
}

void Resonator::advanceSwirl (float swirlStep) noexcept
{
    // Turning the phasor by a fixed small angle replaces a sine and a cosine per sample.
    if (phasorValid)
    {
        const double s = phasorSine * rotationCosine + phasorCosine * rotationSine;
        phasorCosine = phasorCosine * rotationCosine - phasorSine * rotationSine;
        phasorSine = s;
        if (--renormaliseCountdown <= 0)
        {
            renormaliseCountdown = 4096;
            // Rounding slowly changes the phasor's length, so it is scaled back to 1 after 4096
            // turns. A length that is zero, subnormal, infinite or not a number can't be scaled,
            // and the phasor then restarts at angle 0.
            const double squared = phasorSine * phasorSine + phasorCosine * phasorCosine;
            if (!(std::isnormal (squared) && squared > 0.0))
            {
                phasorSine = 0.0;
                phasorCosine = 1.0;
            }
            else
            {
                const double scale = 1.0 / std::sqrt (squared);
                phasorSine *= scale;
                phasorCosine *= scale;
            }
        }
    }
    swirlPhase += swirlStep;
    if (swirlPhase > twoPi)
        swirlPhase -= twoPi;
}

void Resonator::mixInto (float* samples, int channels, std::array<float, 2> in, const std::array<float, 2>& wet,
                         float engaged, float smoothMix) noexcept
{
    // The trigonometric targets are looked at once in 8 samples, and not recomputed if the mix is
    // unchanged. The gains themselves move on each sample by an eighth of the remaining distance:
    // from 0 towards 1 they go to 0.125, then 0.234.
    if (!gainsStarted || --gainCountdown <= 0)
    {
        if (smoothMix != gainsMix)
        {
            gainsMix = smoothMix;
            dryTarget = std::cos (std::numbers::pi_v<float> * 0.5f * smoothMix);
            wetTarget = std::sin (std::numbers::pi_v<float> * 0.5f * smoothMix);
        }
        if (!gainsStarted)
        {
            dryGain = dryTarget;
            wetGain = wetTarget;
            gainsStarted = true;
        }
        gainCountdown = 8;
    }
    dryGain += (dryTarget - dryGain) * 0.125f;
    wetGain += (wetTarget - wetGain) * 0.125f;
    // With engaged at 0 this returns the input as it was; at 1 it is dryGain times the input plus
    // the wet part. The crossfade gain acts on the wet part alone, so a material change never
    // interrupts the dry sound.
    for (int c = 0; c < std::min (channels, 2); ++c)
        samples[c] =
            in[(size_t)c] + engaged * ((dryGain - 1.0f) * in[(size_t)c] + wetGain * wet[(size_t)c] * crossfadeGain);
}

void Resonator::detectSleep (float inLeft, float inRight, const std::array<float, 2>& wet) noexcept
{
    // The fade-out has just finished. The lines are emptied now because later calls return early
    // in followEngagement, and old sound would otherwise come back at the next fade-in.
    if (engage.steps == 0 && engage.value() <= 0.0f)
    {
        clear();
        return;
    }
    // The wet sound is measured before the mix gains, so a ringing tail holds off sleep even at
    // mix 0. It takes 24000 quiet samples in a row at 48 kHz, and a single louder one starts the
    // count again.
    const float loudest = std::max ({std::abs (inLeft), std::abs (inRight), std::abs (wet[0]), std::abs (wet[1])});
    if (!anyRampMoving() && crossfadeState == 0 && loudest <= silence)
    {
        if (++silentSamples >= (std::int32_t)std::lround (0.5 * sampleRate))
            asleep = true;
    }
    else
    {
        silentSamples = 0;
        asleep = false;
    }
}

void Resonator::process (const ResonatorControls& controls, const ResonatorModulation& inputs, bool valid,
                         float* samples, int channels) noexcept
{
    if (channels < 1 || modes[0].line.buffer.empty())
        return;
    // Values that are not numbers would stay in the lines for good: they are heard as silence.
    samples[0] = finiteOrZero (samples[0]);
    if (channels > 1)
        samples[1] = finiteOrZero (samples[1]);

    // The sum of control and modulation is limited, not each part: 0.8 plus 0.5 gives 1.
    const float size = heldControl (controls.size + inputs.size, rampDefaults[sizeRamp]);
    const float density = heldControl (controls.density + inputs.density, rampDefaults[densityRamp]);
    const float brightness = heldControl (controls.brightness + inputs.brightness, rampDefaults[brightnessRamp]);
    const float mix = std::isfinite (controls.mix) ? std::clamp (controls.mix, 0.0f, 1.0f) : rampDefaults[mixRamp];
    // The limit matters because the material is used as an index into bodyHighPass.
    const int wantedMaterial = std::clamp (controls.material, 0, resonatorMaterials - 1);
    // Stored before the early returns, so the live values keep following the controls during
    // sleep.
    effective = {size, density, brightness};

    if (!followEngagement (valid))
        return;
    retargetControls ({size, density, brightness, mix, controls.swirl ? 1.0f : 0.0f}, wantedMaterial);

    const float inLeft = samples[0];
    const float inRight = channels > 1 ? samples[1] : inLeft;
    const float swirlStep = (float)(twoPi * swirlHz / sampleRate);
    if (stayAsleep (inLeft, inRight, swirlStep))
        return;

    // These are 1 / 384 and 1 / 576 at 48 kHz. The minimum of one sample keeps a step from
    // exceeding the whole gain range at very low rates.
    const float fadeOutStep = 1.0f / (float)std::max (1.0, 0.008 * sampleRate);
    const float fadeInStep = 1.0f / (float)std::max (1.0, 0.012 * sampleRate);
    // The ramps advance only after the sleep test, which itself requires them to be at rest, so
    // sleep skips no movement.
    const float engaged = engage.advance();
    const float smoothSize = ramps[sizeRamp].advance();
    const float smoothDensity = ramps[densityRamp].advance();
    const float smoothBrightness = ramps[brightnessRamp].advance();
    const float smoothMix = ramps[mixRamp].advance();
    const float swirl = ramps[swirlRamp].advance();
    const float m = excitation (inLeft, inRight, controls.transient);
    const auto h = swirlHarmonics (swirl);
    const auto wet = wetPair (m, swirl, h, smoothSize, smoothDensity, smoothBrightness, smoothMix);
    advanceCrossfade (fadeOutStep, fadeInStep);
    advanceSwirl (swirlStep);
    mixInto (samples, channels, {inLeft, inRight}, wet, engaged, smoothMix);
    detectSleep (inLeft, inRight, wet);
}

void makeResonatorState (NodeRuntime& runtime, const RuntimeSetUpContext& context)
{
    if (context.module.bypassed)
        return; // a bypassed module passes its input and needs no buffers
    runtime.makeKindState<Resonator> (context.sampleRate);
}

void refreshResonator (const BlockPreparation&, ModuleNode& node) noexcept
{
    auto* state = kindStateOf<Resonator> (node);
    // An unchanged serial means these parameters were already converted, so the work is skipped.
    if (state == nullptr || state->takenSerial == node.parameterSerial)
        return;
    state->takenSerial = node.parameterSerial;
    state->controls = resonatorControls (node.parameters);
}

bool resonatorEffect (BlockContext& context, ModuleNode& node, int position) noexcept
{
    auto* state = kindStateOf<Resonator> (node);
    // With false the scratch samples have not been touched, as for a bypassed module, which has no
    // state.
    if (state == nullptr)
        return false;
    const int voice = context.voiceFor (node);
    const auto at = context.at (position);
    ResonatorModulation inputs;
    inputs.size = readInput (context.nodes, voice, node.input (input::size), 0.0f, at);
    inputs.density = readInput (context.nodes, voice, node.input (input::density), 0.0f, at);
    inputs.brightness = readInput (context.nodes, voice, node.input (input::brightness), 0.0f, at);

    auto& work = node.runtime->effectScratch;
    float samples[2] = {work.getSample (0, 0), work.getSample (1, 0)};
    // This path always passes valid as true, so engage jumps to 1 on the first sample and no
    // fade-out starts from here.
    state->process (state->controls, inputs, true, samples, 2);
    work.setSample (0, 0, samples[0]);
    work.setSample (1, 0, samples[1]);
    showLiveValues (node, {state->effective.size, state->effective.density, state->effective.brightness});
    return true;
}
} // namespace tessivane
