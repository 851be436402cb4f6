/*
 * Simulates a tank of up to six springs plus a side loop, and connects it to a module node
 * together with a hum generator. A spring is a pair of delay loops whose chains of all-pass stages
 * smear the echoes in frequency. Parameters travel from `targetRecord` through the gliding
 * `currentRecord` to `freshSet`, and `currentSet` ramps towards that over 32-sample blocks.
 * `prepare` must size the loops before `applyNow` or `process`, since the loop gains use the
 * delays measured there. After two silent seconds the tank resets itself and idles until new input
 * or a strike arrives.
 */
#include "modules/reverbs/SpringReverb.h"

#include "base/FiniteValues.h"
#include "catalogue/KindPositions.h"
#include "modules/LiveValues.h"
#include "modules/ModuleNodeIo.h"

#include <algorithm>
#include <cmath>
#include <complex>
#include <numbers>

namespace tessivane
{
namespace
{
// Unequal lengths keep the springs' echoes from falling on the same sample.
constexpr std::array<double, SpringReverb::maxSprings> lengthFactors{0.947, 1.053, 0.983, 1.117, 0.901, 1.031};
// The factors are the largest length ratio, 2, and 2^(0.85 * 0.5) = 1.3426, which updateFilters
// reaches at size 0. Widening either range there needs longer lines here.
constexpr double stretch = 2.0 * 1.3425726; // the longest spring relative to its nominal length, both ways
constexpr float referenceDecay = 2.8446970f;
constexpr int mainStages = 48;
constexpr int secondaryStages = 12;
// Samples between parameter updates. The smoothing coefficient in SpringReverb::prepare writes the
// same 32 as a literal, so the two must change together.
constexpr int block = 32;
constexpr double twoPi = 2.0 * std::numbers::pi;

namespace input = positions::spring_reverb::input;
namespace parameter = positions::spring_reverb::parameter;

// The cookbook low-pass, high-pass and peaking sections in single precision.
std::array<float, 5> lowPassSection (double hz, double sampleRate, double q = 0.7071)
{
    // The result holds b0, b1, b2, a1, a2, already divided by a0, in the order
    // SpringBiquad::process reads them.
    const double w = twoPi * hz / sampleRate, alpha = std::sin (w) / (2.0 * q), c = std::cos (w);
    return {(float)((1.0 - c) / 2.0 / (1.0 + alpha)), (float)((1.0 - c) / (1.0 + alpha)),
            (float)((1.0 - c) / 2.0 / (1.0 + alpha)), (float)(-2.0 * c / (1.0 + alpha)),
            (float)((1.0 - alpha) / (1.0 + alpha))};
}

std::array<float, 5> highPassSection (double hz, double sampleRate)
{
    const double w = twoPi * hz / sampleRate, alpha = std::sin (w) / (2.0 * 0.7071), c = std::cos (w);
    return {(float)((1.0 + c) / 2.0 / (1.0 + alpha)), (float)(-(1.0 + c) / (1.0 + alpha)),
            (float)((1.0 + c) / 2.0 / (1.0 + alpha)), (float)(-2.0 * c / (1.0 + alpha)),
            (float)((1.0 - alpha) / (1.0 + alpha))};
}

std::array<float, 5> peakingSection (double hz, double sampleRate)
{
    // The peak's gain is the square of this, 2.512, which is +8 dB.
    const double a = 1.5848932; // +8 dB
    const double w = twoPi * hz / sampleRate, alpha = std::sin (w) / 1.9, c = std::cos (w);
    const double norm = 1.0 + alpha / a;
    return {(float)((1.0 + alpha * a) / norm), (float)(-2.0 * c / norm), (float)((1.0 - alpha * a) / norm),
            (float)(-2.0 * c / norm), (float)((1.0 - alpha / a) / norm)};
}

float held (float value, float low, float high, float fallback) noexcept
{
    // An infinite value takes the fallback, not the nearer limit.
    return std::isfinite (value) ? std::clamp (value, low, high) : fallback;
}

SpringParameterRecord defaultRecord() noexcept
{
    SpringParameterRecord record{};
    // Filled by position, in the order of the SpringField indices; the entries after these ten,
    // the size offsets, are zero.
    record = {referenceDecay, 0.5f, 1.0f, 6.0f, 0.7f, 0.25f, 0.12f, 0.7f, 1.0f, 1.0f};
    return record;
}
} // namespace

float SpringBiquad::process (float x) noexcept
{
    const float y = c[0] * x + s1;
    // Uses the old s2, so this line has to come before the next.
    s1 = c[1] * x - c[3] * y + s2;
    s2 = c[2] * x - c[4] * y;
    return y;
}

// ---- Loops ---------------------------------------------------------------------------------------------

void SpringLoop::prepare (int stageCount, int capacity, double stageDelay, double sampleRate)
{
    // The stage delay is split into whole samples and a remainder of 1 to 2 samples made by a
    // first-order all-pass. A delay of 6.97 gives 5 whole and 1.97 fractional, with coefficient
    // -0.97 / 2.97 = -0.327. An integer delay skips the all-pass.
    const double floorDelay = std::floor (stageDelay);
    double wholePart = floorDelay - 1.0;
    const double fraction = stageDelay - wholePart;
    fractionOn = std::abs (fraction - 1.0) > 1.0e-5;
    if (!fractionOn)
        wholePart = floorDelay;
    // Below `slots`, so the slot read in process differs from the one written in the same step.
    whole = std::clamp ((int)wholePart, 1, slots - 1);
    fractional = (float)((1.0 - fraction) / (1.0 + fraction));

    // Group delay and phase of one stage at the reference frequency, for the loop gains.
    const double omega = twoPi * std::min (0.1 * sampleRate, 1000.0) / sampleRate;
    double stageGroupDelay = whole, phaseLag = omega * whole;
    if (fractionOn)
    {
        // The standard group delay of a first-order all-pass, taken at 1000 Hz or a tenth of the
        // rate, whichever is lower. Its phase is negative, so subtracting it adds lag.
        const double a = fractional;
        stageGroupDelay += (1.0 - a * a) / (1.0 + 2.0 * a * std::cos (omega) + a * a);
        const auto z = std::polar (1.0, -omega);
        phaseLag -= std::arg ((a + z) / (1.0 + a * z));
    }
    groupDelay = stageGroupDelay * stageCount;
    phaseCosine = std::cos (phaseLag);
    stages.allocate ((size_t)stageCount);
    // At least four entries, so the delay clamp in process has a valid range.
    line.allocate ((size_t)std::max (capacity, 4));
    restart(); // the stages and the line were just made silent
}

void SpringLoop::clear() noexcept
{
    // The stage memories are read without a check of how much has been written, so they need real
    // zeros; line entries beyond `filled` already read as silence.
    std::fill (stages.begin(), stages.end(), Stage{});
    std::fill (line.begin(), line.end(), std::array<float, 2>{});
    restart();
}

void SpringLoop::restart() noexcept
{
    // Resets positions and filter states but not the stage memories, so it can stand in for
    // `clear` just when those are already zero.
    write = filled = slot = 0;
    damped = {};
    reflected = 0.0f;
}

std::array<float, 2> SpringLoop::process (float input, float reflectedScale, float delay, float dispersion, float gain,
                                          float pole, float blend) noexcept
{
    const auto size = (std::int32_t)line.size();
    // The interpolation also reads one entry further back, so the largest delay is size - 2 and
    // the oldest read is size - 1.
    delay = std::clamp (delay, 1.0f, (float)size - 2.0f);
    const auto back = (std::int32_t)delay;
    const float fraction = delay - (float)back;
    const auto entry = [&] (std::int32_t k) -> std::array<float, 2>
    {
        if (k > filled)
            return {};
        const auto index = write - k;
        return line[(size_t)(index < 0 ? index + size : index)];
    };
    const auto newer = entry (back), older = entry (back + 1);
    const std::array<float, 2> t{newer[0] + fraction * (older[0] - newer[0]),
                                 newer[1] + fraction * (older[1] - newer[1])};

    std::array<float, 2> pair{};
    for (size_t c = 0; c < 2; ++c)
    {
        // `damped` is a one-pole low-pass of the line's output, and `blend` sets how much of it
        // replaces the bright signal.
        damped[c] += (1.0f - pole) * (t[c] - damped[c]);
        pair[c] = t[c] + blend * (damped[c] - t[c]);
    }
    // Element 0 travels out and element 1 travels back. The input joins the reflection going out;
    // what arrives at the far end is damped, scaled by `gain` and sent back as element 1.
    std::array<float, 2> value{input + reflectedScale * reflected, gain * pair[0]};
    // The returning wave is inverted and kept until the next call, which adds one sample to the
    // round trip. SpringReverb rotates this value between neighbouring springs before that call.
    reflected = -gain * pair[1];

    // The mask wraps a negative difference too, which needs `slots` to be a power of two.
    const auto read = (size_t)((slot - whole) & (slots - 1));
    for (auto& stage : stages)
        for (size_t c = 0; c < 2; ++c)
        {
            float v = stage.memory[read][c];
            if (fractionOn)
            {
                const float y = fractional * v + stage.fractionIn[c] - fractional * stage.fractionOut[c];
                stage.fractionIn[c] = v;
                stage.fractionOut[c] = y;
                v = y;
            }
            // One all-pass stage: the delayed value plus a scaled input goes out, and the input
            // less the scaled output is stored. The coefficient must stay below 1 in magnitude;
            // updateFilters produces 0.25 to 0.81.
            const float out = dispersion * value[c] + v;
            stage.memory[(size_t)slot][c] = value[c] - dispersion * out;
            value[c] = out;
        }
    slot = (slot + 1) & (slots - 1);
    // Non-finite results are stored as zero, so the line cannot hand them back.
    line[(size_t)write] = {finiteOrZero (value[0]), finiteOrZero (value[1])};
    if (++write >= size)
        write = 0;
    filled = std::min (filled + 1, size - 1);
    // The caller gets the line's output before damping and gain; element 0 has crossed the spring
    // once.
    return t;
}

// ---- The tank ------------------------------------------------------------------------------------------

float SpringReverb::Burst::next() noexcept
{
    if (countdown <= 0)
        return 0.0f;
    const float e = (float)countdown / (float)length;
    // Turns a unit vector by a fixed angle per sample instead of calling a sine. The new sine is
    // held in `s` because the cosine update still needs the old one.
    const double s = phasorSin * rotationCos + phasorCos * rotationSin;
    phasorCos = phasorCos * rotationCos - phasorSin * rotationSin;
    phasorSin = s;
    seed ^= seed << 13;
    seed ^= seed >> 17;
    seed ^= seed << 5;
    const float u = (float)(seed >> 8) * 0x1.0p-23f - 1.0f;
    --countdown;
    // `e` falls from 1 towards 0. The tone fades with its square and the noise with its fourth
    // power, so halfway the tone is at a quarter and the noise at a sixteenth: the noise mainly
    // marks the onset.
    return 0.7f * e * e * (0.45f * e * e * u + amplitude * (float)phasorSin);
}

void SpringReverb::prepare (double rate)
{
    targetRecord = currentRecord = defaultRecord();
    // An unusable rate is refused rather than clamped: the tank then stays silent in process and
    // ignores strikes.
    prepared = std::isfinite (rate) && rate >= 8000.0 && rate <= 192000.0;
    if (!prepared)
        return;
    sampleRate = (float)rate;
    const double sr = sampleRate;
    // One more than maxSprings, because the last element is the side loop.
    for (size_t i = 0; i <= (size_t)maxSprings; ++i)
    {
        auto& spring = springs[i];
        const bool side = i == (size_t)maxSprings;
        const double factor = side ? 0.947 : lengthFactors[i];
        // Shorter springs get a higher cutoff. The cap at 0.24 of the rate keeps the stage delay
        // at 2.08 samples or more, so the whole part is at least 1.
        const double cutoff = side ? std::min (0.24 * sr, 3442.467) : std::min (3350.0 / std::sqrt (factor), 0.24 * sr);
        spring.factor = (float)factor;
        spring.cutoff = (float)cutoff;
        const double stageDelay = sr / (2.0 * cutoff);
        // The side loop is given spring 0's factor and capacities, because process runs it with
        // spring 0's delays. For spring 0, 0.947 * 2.685 * 0.058 gives the same 0.1475 s.
        const double mainSeconds = side ? 0.14748428761959076 : std::min (factor * stretch * 0.058, 0.4);
        const double secondarySeconds = side ? 0.099170476 : std::min (factor * stretch * 0.039, 0.4);
        spring.main.prepare (mainStages, (int)std::ceil (sr * mainSeconds) + 8, stageDelay, sr);
        spring.secondary.prepare (secondaryStages, (int)std::ceil (sr * secondarySeconds) + 8, stageDelay, sr);
        for (auto& section : spring.lowPass)
            section.c = lowPassSection (0.98 * cutoff, sr);
    }
    for (auto& chain : inputFilters)
    {
        // Section 0 gets no coefficients here; process copies them from `currentSet`, as they move
        // with the length ratio.
        chain[1].c = lowPassSection (std::min (0.4 * sr, 5600.0), sr);
        chain[2].c = peakingSection (std::min (0.3 * sr, 2750.0), sr);
    }
    dcPole = (float)std::exp (-twoPi * 25.0 / sr);
    // The share of the remaining distance covered per 32-sample block, for a time constant of 60
    // ms.
    smoothing = (float)(1.0 - std::exp (-32.0 / (0.06 * sr)));
    engageStep = (float)(1.0 / (0.01 * sr));
    holdLength = (std::int32_t) (2.0 * sr);
    resetTank (true); // the loops were just sized silent
    // Comes after the loops are prepared, since their group delays enter the loop gains.
    applyNow();
    engage = engageTarget;
}

void SpringReverb::setParameters (const SpringParameterRecord& record) noexcept
{
    SpringParameterRecord next{};
    next[SpringField::decayTime] = held (record[SpringField::decayTime], 0.15f, 20.0f, referenceDecay);
    next[SpringField::size] = held (record[SpringField::size], 0.0f, 1.0f, 0.5f);
    next[SpringField::lengthRatio] = held (record[SpringField::lengthRatio], 0.25f, 2.0f, 1.0f);
    // A count of 0 stands for all six springs; other finite values are held to 1 to 6, so 0.5
    // becomes 1 and 9 becomes 6.
    const float count = record[SpringField::springCount];
    next[SpringField::springCount] =
        count == 0.0f ? (float)maxSprings : held (count, 1.0f, (float)maxSprings, (float)maxSprings);
    next[SpringField::dispersion] = held (record[SpringField::dispersion], 0.0f, 1.0f, 0.7f);
    next[SpringField::damping] = held (record[SpringField::damping], 0.0f, 1.0f, 0.25f);
    next[SpringField::coupling] = held (record[SpringField::coupling], 0.0f, 1.0f, 0.12f);
    next[SpringField::width] = held (record[SpringField::width], 0.0f, 1.0f, 0.7f);
    next[SpringField::mix] = held (record[SpringField::mix], 0.0f, 1.0f, 1.0f);
    next[SpringField::outputGain] = held (record[SpringField::outputGain], 0.0f, 4.0f, 1.0f);
    for (int i = 0; i < maxSprings; ++i)
        next[(size_t)(SpringField::firstSizeOffset + i)] =
            held (record[(size_t)(SpringField::firstSizeOffset + i)], -0.5f, 0.5f, 0.0f);
    // Only the target changes here, and an equal record costs no more than the comparison.
    // processSpringReverb can therefore call this for every sample.
    if (next != targetRecord)
    {
        targetRecord = next;
        parametersChanged = true;
    }
}

void SpringReverb::applyNow() noexcept
{
    // Jumps to the target without a glide and drops any ramp in progress.
    currentRecord = targetRecord;
    parametersChanged = ramping = false;
    updateFilters();
    currentSet = freshSet;
    increments.fill (0.0f);
}

void SpringReverb::clearSpring (Spring& spring, bool linesSilent) noexcept
{
    // `restart` is enough for loops that are known to be silent; otherwise the memories must be
    // zeroed as well.
    for (auto* loop : {&spring.main, &spring.secondary})
        linesSilent ? loop->restart() : loop->clear();
    for (auto& section : spring.lowPass)
        section.clear();
    spring.activity = 0;
    spring.burst.countdown = 0;
}

void SpringReverb::reset() noexcept
{
    resetTank (false);
}

void SpringReverb::resetTank (bool linesSilent) noexcept
{
    for (auto& spring : springs)
    {
        clearSpring (spring, linesSilent);
        spring.burst = Burst{};
    }
    for (auto& chain : inputFilters)
        for (auto& section : chain)
            section.clear();
    dcIn = dcOut = {};
    silentCount = 0;
    hasSignal = false;
    // With both filter chains cleared their states are equal, so one chain can serve both sides
    // again.
    monoInput = true;
}

void SpringReverb::updateFilters() noexcept
{
    // Writes to `freshSet` and `highPassHz` but leaves `currentSet` alone: applyNow copies the
    // result at once, rampParameters moves towards it.
    const auto& r = currentRecord;
    const double sr = sampleRate;
    const double ratio = r[SpringField::lengthRatio];
    // A ratio of 0.5 gives 2200 Hz and 1 gives 1100 Hz. Above that the cutoff drops by a factor of
    // ten, to 110 Hz at about 1.43, and stays there.
    double hz = ratio <= 1.0 ? 1100.0 / ratio : 1100.0 * std::pow (0.1, std::min (1.0, (ratio - 1.0) / 0.42857146));
    highPassHz = (float)std::clamp (hz, 55.0, 2200.0);
    const auto highPassCoefficients = highPassSection (highPassHz, sr);
    std::copy (highPassCoefficients.begin(), highPassCoefficients.end(), freshSet.begin() + highPass);

    const double damping = r[SpringField::damping];
    // The damping cutoff runs from 7800 Hz down to 1800 Hz while the blend rises from 0.04 to
    // 0.69.
    freshSet[dampingPole] = (float)std::exp (-twoPi * ((1.0 - damping) * 6000.0 + 1800.0) / sr);
    freshSet[dampingBlend] = (float)(0.65 * damping + 0.04);
    const double count = r[SpringField::springCount];
    // Keeps the summed power of independent springs about level: four springs are scaled by 0.5.
    freshSet[normalisation] = count > 1.0 ? (float)(1.0 / std::sqrt (count)) : 1.0f;
    freshSet[width] = r[SpringField::width];
    freshSet[mix] = r[SpringField::mix];
    freshSet[outputGain] = r[SpringField::outputGain];

    // The loop decay: shorter springs ring relatively longer, and high rates a little less.
    const double w0 = std::clamp (1.0 - ratio, 0.0, 0.71428573);
    const double a = std::clamp ((sr - 48000.0) / 48000.0, 0.0, 1.0);
    const double w = ((0.71428573 - w0) * 0.4 * a * w0 + 1.0) * (1.0 - ((1.304 * w0 - 1.11) * w0 + 0.687) * w0);
    // Defaults at 48000 give 2.845 * 1.117 * 0.31 / 0.31, about 3.18 s. The 0.06 keeps the divisor
    // above zero when damping is 0.
    const double t = r[SpringField::decayTime] * (1.117 - 0.072 * a) * w * 0.31 / (damping + 0.06);
    const double t2 = 0.72 * t;
    const double dispersionAmount = r[SpringField::dispersion];
    const double coupling = r[SpringField::coupling];

    for (int k = 0; k < maxSprings; ++k)
    {
        float* set = freshSet.data() + k * perSpring;
        // A gliding count fades springs in and out: at 2.5 the first two have weight 1, the third
        // 0.5 and the rest 0.
        const double weightK = k >= 1 ? std::clamp (count - k, 0.0, 1.0) : std::clamp (count, 0.0, 1.0);
        // Springs spread evenly from -1 to 1: a count of 3 gives -1, 0 and 1. The branch for a
        // count up to 1 avoids a division by zero.
        double panK = count <= 1.0 ? 0.0 : std::clamp (2.0 * k / (count - 1.0) - 1.0, -1.0, 1.0);
        // Brings the first spring to the centre as the count falls to 1: at 1.5 its pan is -0.5.
        // Without this it would jump from -1 to 0.
        if (k == 0)
            panK *= std::min (count - 1.0, 1.0);
        // The rotation between spring k and the next fades with that neighbour's weight, so the
        // last spring in use has none. The largest angle is 0.38 radians.
        const double angle = weightK * 0.38 * coupling * std::clamp (count - (k + 1), 0.0, 1.0);
        const double size =
            std::clamp ((double)r[SpringField::size] + r[(size_t)(SpringField::firstSizeOffset + k)], 0.0, 1.0);
        // Larger sizes shorten the delay: size 0 gives 1.343, 0.5 gives 1 and 1 gives 0.745.
        const double z = std::exp2 (0.85 * (0.5 - size));
        const double mainSamples = std::clamp (lengthFactors[(size_t)k] * ratio * z * 0.058 * sr, 1.0, 0.4 * sr);
        const double secondarySamples = std::clamp (lengthFactors[(size_t)k] * ratio * z * 0.039 * sr, 1.0, 0.4 * sr);
        const double disperse = 0.3 + 0.46 * dispersionAmount + 0.1 * (0.5 - size);
        const double tangent = std::tan (std::numbers::pi * (700.0 * size + 620.0) / sr);
        const auto& loop = springs[(size_t)k];
        // A round trip crosses the stages and the line twice, plus one sample for the stored
        // reflection, and meets the gain twice. The constant is half of ln(1000), so the loop
        // falls by a factor of 1000 in `decay` seconds. The cap at 0.9995 keeps it decaying even
        // for very long times.
        const auto loopGain = [&] (const SpringLoop& l, double samples, double decay)
        {
            const double stretched = l.groupDelay * (1.0 - disperse * disperse) /
                                     (1.0 + 2.0 * disperse * l.phaseCosine + disperse * disperse);
            return (float)std::min (0.9995, std::exp (-3.4538777 * (2.0 * (stretched + samples) + 1.0) / (sr * decay)));
        };
        set[mainDelay] = (float)mainSamples;
        set[secondaryDelay] = (float)secondarySamples;
        set[dispersion] = (float)disperse;
        set[dampingAllPass] = (float)((tangent - 1.0) / (tangent + 1.0));
        set[mainGain] = loopGain (loop.main, mainSamples, t);
        set[secondaryGain] = loopGain (loop.secondary, secondarySamples, t2);
        set[weight] = (float)weightK;
        set[pan] = (float)panK;
        set[rotationCosine] = (float)std::cos (angle);
        set[rotationSine] = (float)std::sin (angle);
    }
}

void SpringReverb::excite (int index, float frequency, float amplitude, std::uint32_t seed) noexcept
{
    // The test uses the gliding count, so a spring still to be added cannot be struck yet.
    if (!prepared || index < 0 || index >= maxSprings ||
        (float)index >= std::round (currentRecord[SpringField::springCount]))
        return;
    auto& burst = springs[(size_t)index].burst;
    burst.length = std::max (1, (int)(0.035 * sampleRate));
    burst.countdown = burst.length;
    // The pitch follows the length ratio, which is at least 0.25: at that value the frequency
    // doubles.
    const double angle = twoPi * frequency / std::sqrt ((double)currentRecord[SpringField::lengthRatio]) / sampleRate;
    burst.phasorCos = 1.0;
    burst.phasorSin = 0.0;
    burst.rotationCos = std::cos (angle);
    burst.rotationSin = std::sin (angle);
    burst.amplitude = amplitude;
    burst.seed = seed;
    // Wakes process, which would otherwise return early while the input is silent.
    hasSignal = true;
    silentCount = 0;
}

void SpringReverb::rampParameters() noexcept
{
    if (--blockCountdown > 0)
        return;
    blockCountdown = block;
    // Copying the end values removes the rounding error left by 32 additions.
    if (ramping)
    {
        currentSet = freshSet;
        ramping = false;
    }
    if (!parametersChanged)
        return;
    bool settled = true;
    for (size_t i = 0; i < currentRecord.size(); ++i)
    {
        auto& value = currentRecord[i];
        // Moves each value a fixed share of the way per block and snaps it within 0.00001. Without
        // the snap the record might never equal its target, and the filters would be recomputed
        // forever.
        value += (targetRecord[i] - value) * smoothing;
        if (std::abs (targetRecord[i] - value) <= 1.0e-5f)
            value = targetRecord[i];
        settled = settled && value == targetRecord[i];
    }
    parametersChanged = !settled;
    updateFilters();
    for (size_t i = 0; i < currentSet.size(); ++i)
        increments[i] = (freshSet[i] - currentSet[i]) / (float)block;
    ramping = true;
}

bool SpringReverb::anyActivity() const noexcept
{
    return std::any_of (springs.begin(), springs.end(),
                        [] (const Spring& s) { return s.activity > 0 || s.burst.countdown > 0; });
}

std::pair<float, float> SpringReverb::process (float left, float right) noexcept
{
    if (!prepared)
        return {0.0f, 0.0f};
    left = std::clamp (finiteOrZero (left), -32.0f, 32.0f);
    right = std::clamp (finiteOrZero (right), -32.0f, 32.0f);

    // Parameters glide before the idle return below, so changes made during silence have settled
    // by the time sound arrives.
    rampParameters();
    if (ramping)
        for (size_t i = 0; i < currentSet.size(); ++i)
            currentSet[i] += increments[i];

    if (engage != engageTarget)
    {
        engage = engage < engageTarget ? std::min (engageTarget, engage + engageStep)
                                       : std::max (engageTarget, engage - engageStep);
        if (engage == 0.0f)
            for (auto& spring : springs)
                clearSpring (spring);
    }
    // The secondary loops add at 0.35 of their output when `engage` is 1 and are not run at all at
    // 0.
    const float secondaryScale = 0.35f * engage;

    // Once sound has been heard this path stays closed until resetTank clears `hasSignal`, so
    // tails ring out over silent input.
    if (!hasSignal && left == 0.0f && right == 0.0f)
        return {0.0f, 0.0f};
    hasSignal = true;

    // Input tone: high-pass, low-pass and a presence peak; one chain while both sides are equal.
    auto& leftChain = inputFilters[0];
    auto& rightChain = inputFilters[1];
    // Copied for every sample because these coefficients are part of the ramped set.
    std::copy_n (currentSet.begin() + highPass, 5, leftChain[0].c.begin());
    std::copy_n (currentSet.begin() + highPass, 5, rightChain[0].c.begin());
    // Until now the right side would have had the same history as the left, so taking over the
    // left states lets its chain continue without a click.
    if (monoInput && right != left)
    {
        for (size_t i = 0; i < 3; ++i)
        {
            rightChain[i].s1 = leftChain[i].s1;
            rightChain[i].s2 = leftChain[i].s2;
        }
        monoInput = false;
    }
    float filteredLeft = left;
    for (auto& section : leftChain)
        filteredLeft = section.process (filteredLeft);
    float filteredRight = filteredLeft;
    if (!monoInput)
    {
        filteredRight = right;
        for (auto& section : rightChain)
            filteredRight = section.process (filteredRight);
    }

    // Coupling: neighbouring springs' reflections rotate into each other.
    const int inUse = std::clamp ((int)std::lround (currentRecord[SpringField::springCount]), 1, maxSprings);
    // Must run before the loops consume `reflected`. A rotation keeps a^2 + b^2 unchanged, so
    // coupling moves energy between springs without adding any. The pairs go in order, so the
    // second spring enters the next pair already rotated.
    const auto rotate = [&] (SpringLoop Spring::*loop)
    {
        for (int k = 0; k + 1 < inUse; ++k)
        {
            const float c = currentSet[(size_t)(k * perSpring + rotationCosine)];
            const float s = currentSet[(size_t)(k * perSpring + rotationSine)];
            float& a = (springs[(size_t)k].*loop).reflected;
            float& b = (springs[(size_t)k + 1].*loop).reflected;
            const float na = a * c - b * s;
            b = a * s + b * c;
            a = na;
        }
    };
    rotate (&Spring::main);
    if (secondaryScale > 0.0f)
        rotate (&Spring::secondary);

    const float pole = currentSet[dampingPole], blend = currentSet[dampingBlend];
    const float norm = currentSet[normalisation], spread = currentSet[width];
    float wetLeft = 0.0f, wetRight = 0.0f, loudest = 0.0f;
    for (int k = 0; k < maxSprings; ++k)
    {
        auto& spring = springs[(size_t)k];
        const float* set = currentSet.data() + k * perSpring;
        const float w = set[weight];
        // A spring faded to weight 0 runs on without input or recirculation, so its lines drain
        // unheard, and it is cleared when the count ends.
        if (w == 0.0f)
        {
            if (spring.activity <= 0)
                continue;
            if (--spring.activity == 0)
            {
                clearSpring (spring);
                continue;
            }
        }
        else
            spring.activity = holdLength; // keeps running for two seconds once its weight reaches 0
        const float p = set[pan];
        // Pan and width choose the feed: at pan -1 and width 1 the spring hears the left side
        // alone, at width 0 the mean of both.
        const float input = w * (spring.burst.next() +
                                 0.5f * ((1.0f - spread * p) * filteredLeft + (1.0f + spread * p) * filteredRight));
        const float heard =
            spring.main.process (input, w, set[mainDelay], set[dispersion], set[mainGain], pole, blend)[0];
        float out = spring.lowPass[1].process (spring.lowPass[0].process (heard));
        if (secondaryScale > 0.0f)
            out += secondaryScale * spring.secondary.process (input, w, set[secondaryDelay], set[dispersion],
                                                              set[secondaryGain], pole, blend)[0];
        // The weight acts on the way in and again on the way out, so a spring at 0.5 is heard at
        // about a quarter.
        out *= w * norm;
        wetLeft += out * (1.0f - 0.65f * p);
        wetRight += out * (1.0f + 0.65f * p);
        // Measured before weight and gain, so the sleep test sees what is still moving in the
        // loop.
        loudest = std::max (loudest, std::abs (heard));
    }

    // The side loop carries the difference of the channels for a single centred spring.
    auto& side = springs[(size_t)maxSprings];
    // Reads spring 0's pan: 1 for a single centred spring, 0.5 at a count of 1.5 and 0 from two
    // springs on, where panned springs carry the stereo picture.
    const float sideShare = std::clamp (1.0f + currentSet[pan], 0.0f, 1.0f);
    const float sideInput = 0.5f * (filteredRight - filteredLeft) * sideShare;
    if (sideInput != 0.0f)
        side.activity = holdLength;
    if (side.activity > 0)
    {
        const float heard = side.main.process (sideInput, 1.0f, currentSet[mainDelay], currentSet[dispersion],
                                               currentSet[mainGain], pole, blend)[0];
        float out = side.lowPass[1].process (side.lowPass[0].process (heard));
        if (secondaryScale > 0.0f)
            out += secondaryScale * side.secondary.process (sideInput, 1.0f, currentSet[secondaryDelay],
                                                            currentSet[dispersion], currentSet[secondaryGain], pole,
                                                            blend)[0];
        out *= sideShare * norm * spread;
        // The input was right minus left, so the result is taken from the left and added to the
        // right.
        wetLeft -= out;
        wetRight += out;
        loudest = std::max (loudest, std::abs (heard));
        if (--side.activity == 0)
            clearSpring (side);
    }

    // DC blocker, then the mix.
    const std::array<float, 2> wet{wetLeft, wetRight};
    std::array<float, 2> blocked{};
    for (size_t c = 0; c < 2; ++c)
    {
        // Passes changes and lets a constant offset die away, with its corner at 25 Hz.
        blocked[c] = wet[c] - dcIn[c] + dcPole * dcOut[c];
        dcIn[c] = wet[c];
        dcOut[c] = blocked[c];
    }
    // Kept before mix and output gain; processSpringReverb hands it to the hum's envelope.
    lastWet = blocked;
    const float m = currentSet[mix], gain = currentSet[outputGain];

    // Sleep after two seconds of silence in, out and in every loop.
    loudest = std::max ({loudest, std::abs (left), std::abs (right), std::abs (blocked[0]), std::abs (blocked[1])});
    const bool countdowns =
        std::any_of (springs.begin(), springs.end(), [] (const Spring& s) { return s.burst.countdown > 0; }) ||
        side.activity > 0;
    // One sample above the threshold, a running burst or an active side loop starts the count
    // again.
    silentCount = loudest <= 1.0e-10f && !countdowns ? silentCount + 1 : 0;
    const std::pair<float, float> out{blocked[0] * m * gain + left * (1.0f - m),
                                      blocked[1] * m * gain + right * (1.0f - m)};
    // Done after `out` is computed, so the current sample is still delivered.
    if (silentCount >= holdLength)
        reset();
    return out;
}

// ---- The module ----------------------------------------------------------------------------------------

SpringReverbState::SpringReverbState (double sampleRate, const std::array<float, maxParametersPerModule>& parameters)
{
    tank.prepare (sampleRate); // leaves every loop and filter silent
    // Followed by applyNow, so the tank starts on the module's own settings and does not glide
    // there from the defaults.
    tank.setParameters (springParameterRecord (parameters));
    tank.applyNow();
    hum.prepare (sampleRate, parameters[parameter::noise], parameters[parameter::noiseEnvelope] > 0.5f);
}

SpringStrike springStrikeFor (std::uint32_t payload) noexcept
{
    SpringStrike strike;
    // The payload packs position * 8 + spring: 4002 means spring 2 at position 500, the middle,
    // which gives 95 Hz at amplitude 1. Either end gives 205 Hz at 0.65.
    strike.spring = (int)(payload % 8u);
    const float x = std::min (1.0f, (float)(payload / 8u) / 1000.0f);
    const float d = std::abs (2.0f * x - 1.0f);
    strike.frequency = d * 110.0f + 95.0f;
    strike.amplitude = (1.0f - d) * 0.35f + 0.65f;
    // Derived from spring and position alone, so the same strike repeats the same noise.
    strike.seed = (std::uint32_t) ((strike.spring + 1) * 7919) ^ (std::uint32_t) (int)(x * 65535.0f) ^ 0x9E3779B9u;
    return strike;
}

void makeSpringReverbState (NodeRuntime& runtime, const RuntimeSetUpContext& context)
{
    if (context.module.bypassed)
        return; // a bypassed module passes its input and needs no buffers
    auto& state = runtime.makeKindState<SpringReverbState> (context.sampleRate, context.node.parameters);
    // The state already holds these parameters, so the first refresh need not send them again.
    state.takenSerial = context.node.parameterSerial;
}

void refreshSpringReverb (const BlockPreparation&, ModuleNode& node) noexcept
{
    auto* state = kindStateOf<SpringReverbState> (node);
    // The serial test limits the work to blocks where a parameter has changed.
    if (state == nullptr || state->takenSerial == node.parameterSerial)
        return;
    state->takenSerial = node.parameterSerial;
    state->tank.setParameters (springParameterRecord (node.parameters));
}

void prepareSpringReverbBlock (const BlockPreparation& block, ModuleNode& node) noexcept
{
    auto* state = kindStateOf<SpringReverbState> (node);
    if (state == nullptr || node.bypassed)
        return;
    state->tank.quality = block.quality > 0 ? 1.0f : 0.0f;
    const auto& strike = block.gestures.modulePosition;
    if (!strike.names (node.moduleId, node.instanceToken))
        return;
    const auto hit = springStrikeFor (strike.payload);
    // The payload can name springs 6 and 7, which the tank lacks, or one beyond the knob's count;
    // such strikes are dropped before the display array is indexed.
    if ((float)hit.spring >= std::nearbyint (node.parameters[parameter::springs]))
        return;
    node.runtime->activity[(size_t)hit.spring] = 1.0f;
    state->tank.excite (hit.spring, hit.frequency, hit.amplitude, hit.seed);
}

void processSpringReverb (BlockContext& context, ModuleNode& node, int start, int count) noexcept
{
    const int voice = context.voiceFor (node);
    const auto& p = node.parameters;
    processStereoSamples<SpringReverbState> (
        context, node, start, count, input::left, input::right,
        [&] (SpringReverbState& state, CablePosition at, float l, float r)
        {
            // DISP and DAMP move the record's dispersion and damping while they have cables.
            const bool disp = inputPatched (node, input::dispersion), damp = inputPatched (node, input::damping);
            if (disp || damp)
            {
                // Starts from the target, not the gliding values, so the fields without cables
                // keep their destinations.
                auto record = state.tank.target();
                if (disp)
                    record[SpringField::dispersion] = finiteOr (
                        std::clamp (p[parameter::dispersion] +
                                        readInput (context.nodes, voice, node.input (input::dispersion), 0.0f, at),
                                    0.0f, 1.0f),
                        0.7f);
                if (damp)
                    record[SpringField::damping] =
                        finiteOr (std::clamp (p[parameter::damping] + readInput (context.nodes, voice,
                                                                                 node.input (input::damping), 0.0f, at),
                                              0.0f, 1.0f),
                                  0.25f);
                state.tank.setParameters (record);
                // The panel's dispersion and damping knobs show what the inputs made of them.
                showLiveValue (node, live_values::spring_reverb::dispersion, record[SpringField::dispersion]);
                showLiveValue (node, live_values::spring_reverb::damping, record[SpringField::damping]);
            }
            // The tank goes first, because the hum's envelope follows the wet signal of this same
            // sample.
            auto [yl, yr] = state.tank.process (l, r);
            const auto& wet = state.tank.wet();
            // The gliding mix is passed, so the hiss fades in step with the reverb.
            const float hiss = state.hum.process (p[parameter::noise], p[parameter::noiseEnvelope] > 0.5f, wet[0],
                                                  wet[1], state.tank.current()[SpringField::mix]);
            return std::pair{yl + hiss, yr + hiss};
        });
}
} // namespace tessivane
