/*
 * Runs a stereo pair, one sample at a time, through an oversampled diode clipper whose implicit
 * circuit equation is solved with an approximate Wright omega function. DiodeState smooths the
 * drive, picks a model by quality and crossfades when that changes; the model applies the gain,
 * upsamples, clips, removes DC and downsamples. diodeEffect takes each sample from the node's
 * scratch buffer and puts it back. prepareDiodeBlock sets the quality and restarts the peak meter,
 * so it belongs before a block's samples; publishDiodeDisplay turns that peak into a displayed
 * gain, so it belongs after them.
 */
#include "modules/effects/DiodeClipper.h"

#include "base/FiniteValues.h"
#include "base/Rounding.h"
#include "catalogue/KindPositions.h"
#include "modules/LiveValues.h"
#include "modules/ModuleNodeIo.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

namespace tessivane
{
namespace
{
namespace input = positions::diode::input;
namespace parameter = positions::diode::parameter;

constexpr double thermalVoltage = 0.025692570545853152;
// DiodeModel has at most 4 doubling stages and 2^4 = 16, so a higher stage limit needs a larger
// value here.
constexpr int maxOversampling = 16;

struct DiodeType
{
    double saturationCurrent;
    double emission;
};

constexpr std::array<DiodeType, diodeTypeCount> diodeTypes{{
    {2.52e-9, 1.752},  // 1N4148
    {1.411e-8, 1.984}, // 1N4002
    {2.6e-6, 1.6},     // 1N34
    {1e-7, 1.0},       // BAT54
}};

constexpr double seriesResistance = 20000.0;

// e^y as 2^whole x 2^r, with a cubic for 2^r. The cubic gives 1 at r = 0 and 2 at r = 1, so the
// result does not jump where `whole` steps.
float fastExp (float y) noexcept
{
    const float p = y * 1.442695f;
    if (p < -126.0f)
        return 0.0f;
    if (p > 127.0f)
        return std::numeric_limits<float>::max();
    const float whole = std::floor (p);
    const float r = p - whole;
    return std::ldexp (((0.07944154f * r + 0.22741129f) * r + 0.6931472f) * r + 1.0f, (int)whole);
}

// Needs z > 0. The cubic in mu gives log2 of 1 as 0 and of 2 as 1, so octaves join: z = 8 has mu =
// 1, e = 3 and yields about 2.079.
float fastLog (float z) noexcept
{
    int exponent = 0;
    const float mantissa = std::frexp (z, &exponent); // z = mantissa x 2^exponent, mantissa in [0.5, 1)
    const float mu = 2.0f * mantissa;
    const float e = (float)(exponent - 1);
    return 0.6931472f * (((0.16404256f * mu - 1.0988653f) * mu + 3.148298f) * mu + e - 2.2134752f);
}
} // namespace

int diodeTypeIndex (float value) noexcept
{
    if (!std::isfinite (value))
        return 0;
    // Clamping first keeps the conversion to int in range for huge values; 1.5 and 2.5 both give
    // 2.
    const float nearest = std::nearbyint (std::clamp (value, -1.0f, (float)diodeTypeCount)); // ties to even
    return std::clamp ((int)nearest, 0, diodeTypeCount - 1);
}

// Approximates the w that solves w + ln w = z. Far below zero w is nearly e^z, which is returned
// as it is; elsewhere a first guess gets one correction.
float wrightOmega (float z) noexcept
{
    if (z < -3.3414595f)
        return fastExp (z);
    const float w0 =
        z < 8.0f ? ((-0.0013142931f * z + 0.047759313f) * z + 0.36319527f) * z + 0.63131833f : z - fastLog (z);
    // One Newton step on w - e^(z - w), its slope taken as 1 + w0. For z = 1 the guess 1.041
    // becomes about 1.001, where the exact answer is 1.
    return w0 - (w0 - fastExp (z - w0)) / (1.0f + w0);
}

DiodeModel::DiodeModel (int halfBandStages) noexcept
    : stages (std::clamp (halfBandStages, 1, 4))
{
}

void DiodeModel::prepare (int diodeType, double rate, float cutoff) noexcept
{
    sets = &sharedHalfBandCoefficientSets();
    sampleRate = std::isfinite (rate) && rate > 0.0 ? rate : 44100.0;
    oversampledRate = sampleRate * (double)(1 << stages);
    const double t = std::tan (20.0 * std::numbers::pi / oversampledRate);
    dcCoefficient = (float)(t / (1.0 + t));
    linked = true;
    integrator = {};
    dc = {};
    up = {};
    down = {};
    lastCutoff = 0.0f;
    // No clamped type equals -1, so the setType below cannot return early and computes every
    // coefficient.
    type = -1;
    setType (diodeType, cutoff);
    peak = idle;
    hold = 0.0f;
}

void DiodeModel::setType (int diodeType, float cutoff) noexcept
{
    diodeType = std::clamp (diodeType, 0, diodeTypeCount - 1);
    cutoff = std::clamp (finiteOr (cutoff, 19000.0f), 20.0f, 20000.0f);
    // DiodeState::process calls this for each sample; the early return spares the tangent and
    // logarithms. The filter states are left alone, so a change of type or cutoff carries on from
    // the present signal.
    if (diodeType == type && cutoff == lastCutoff)
        return;
    type = diodeType;
    lastCutoff = cutoff;
    // The 0.49999 limit keeps the tangent's argument below pi / 2, so t stays positive and rc
    // between 0 and 1.
    const double t =
        std::tan (std::numbers::pi * std::min ((double)cutoff, 0.49999 * oversampledRate) / oversampledRate);
    rc = t / (1.0 + t);
    const auto& diode = diodeTypes[(size_t)diodeType];
    nVt = diode.emission * thermalVoltage;
    inverseNVt = 1.0 / nVt;
    const double k = seriesResistance * diode.saturationCurrent * rc;
    g = 1.0 / -k;
    inverseG = 1.0 / g;
    logOffset = std::log (k / nVt);
    const double a = seriesResistance * diode.saturationCurrent / nVt;
    // The w that solve settles at with silent input, where v equals the integrator state; the
    // meter counts from here.
    idle = (float)(rc * (double)wrightOmega ((float)(std::log (a) - a)));
}

// Solves v = u - k - k e^(v / nVt) without iterating: w stands for k e^(v / nVt) / nVt, which
// turns the equation into w + ln w = z. A null `meterPeak` skips metering.
double DiodeModel::solve (float* meterPeak, double u) const noexcept
{
    const double scaled = (-1.0 - u * g) * inverseG; // k - u
    const float z = (float)(logOffset - inverseNVt * scaled);
    const float w = wrightOmega (z);
    if (meterPeak != nullptr)
        *meterPeak = std::max (*meterPeak, w);
    return -scaled - (double)w * nVt;
}

void DiodeModel::process (float* samples, bool meter, float gain) noexcept
{
    if (sets == nullptr)
        return;
    const float left = std::clamp (samples[0] * gain, -1.0e6f, 1.0e6f);
    const float right = std::clamp (samples[1] * gain, -1.0e6f, 1.0e6f);
    // While both channels have been equal, only channel 0 is worked out. At the first difference
    // channel 1 inherits its whole state, as if it had run all along; the pair then stays split.
    if (linked && (left != right || std::isnan (left) || std::isnan (right)))
    {
        integrator[1] = integrator[0];
        dc[1] = dc[0];
        up[1] = up[0];
        down[1] = down[0];
        linked = false;
    }

    const int channels = linked ? 1 : 2;
    for (int channel = 0; channel < channels; ++channel)
    {
        std::array<float, maxOversampling> a{}, b{};
        a[0] = channel == 0 ? left : right;
        // The clamp above bounds infinities but lets NaN through; stopped here, it cannot enter
        // the filter states.
        if (!std::isfinite (a[0]))
            a[0] = 0.0f;
        int count = 1;
        for (int stage = 0; stage < stages; ++stage)
        {
            upsample2x ((*sets)[(size_t)stage], up[(size_t)channel][(size_t)stage], a.data(), b.data(), count);
            count *= 2;
            std::swap (a, b);
        }

        double& s = integrator[(size_t)channel];
        float& q = dc[(size_t)channel];
        for (int i = 0; i < count; ++i)
        {
            // A trapezoidal one-pole step: u is the input blended with the state, solve bends it
            // into v, and the state then moves to 2v - s.
            const double u = ((double)a[(size_t)i] - s) * rc + s;
            const double v = solve (meter ? &peak : nullptr, u);
            s = 2.0 * v - s;
            const float vf = (float)v;
            const float lowPass = q + (vf - q) * dcCoefficient;
            q = lowPass + (vf - q) * dcCoefficient;
            a[(size_t)i] = vf - lowPass;
        }

        for (int stage = 0; stage < stages; ++stage)
        {
            // Undoes the upsampling in reverse order, with sets from index 4 on: for two stages, 5
            // and then 4.
            count /= 2;
            downsample2x ((*sets)[(size_t)(stages + 3 - stage)], down[(size_t)channel][(size_t)stage], a.data(),
                          b.data(), count);
            std::swap (a, b);
        }
        const float result = a[0];
        if (std::isfinite (result) && std::isfinite (s) && std::isfinite (q))
        {
            samples[channel] = result;
            continue;
        }
        // Out of the solver's range: this channel starts again from rest.
        integrator[(size_t)channel] = 0.0;
        dc[(size_t)channel] = 0.0f;
        up[(size_t)channel] = {};
        down[(size_t)channel] = {};
        samples[channel] = 0.0f;
    }
    if (linked)
        samples[1] = samples[0];
}

DiodeState::DiodeState (double rate, int quality, float type, float cutoff) noexcept
    : current (std::clamp (quality, 0, 2))
    , engineQuality (quality)
    , sampleRate (std::isfinite (rate) && rate > 0.0 ? rate : 44100.0)
{
    // At least 1, because the crossfade divides by it; 96 samples at 48 kHz.
    fadeLength = std::max (1, roundHalfEven (0.002 * sampleRate));
    driveRampLength = (std::int32_t)std::floor (0.005 * sampleRate);
    for (auto& model : models)
        model.prepare (diodeTypeIndex (type), sampleRate, cutoff);
}

void DiodeState::switchQuality (int quality) noexcept
{
    previous = current;
    current = std::clamp (quality, 0, 2);
    // The new stage starts from the previous one's operating point, its oversampling filters cleared.
    const auto& from = models[(size_t)previous];
    auto& to = models[(size_t)current];
    // `linked` must travel with the states: a split pair's second channel would otherwise be
    // dropped.
    to.linked = from.linked;
    to.integrator = from.integrator;
    to.dc = from.dc;
    to.up = {};
    to.down = {};
    fadeCounter = fadeLength;
}

void DiodeState::process (const DiodeSettings& settings, int quality, float* samples, bool meter) noexcept
{
    const float driveTarget = finiteOrZero (settings.drive);
    if (!driveStarted)
    {
        drive.jumpTo (driveTarget);
        driveStarted = true;
    }
    else
    {
        drive.retarget (driveTarget, driveRampLength);
    }
    const float decibels = std::clamp (drive.advance() + 24.0f * finiteOrZero (settings.driveInput), 0.0f, 24.0f);
    // The power is worked out only when the level moves; 12 dB gives a gain of about 3.98.
    if (decibels != cachedDecibels)
    {
        cachedDecibels = decibels;
        driveGain = std::pow (10.0f, decibels / 20.0f);
    }

    const int wanted = std::clamp (quality, 0, 2);
    // A change during a crossfade waits: the comparison is repeated each sample and succeeds once
    // the fade ends.
    if (wanted != current && fadeCounter <= 0)
        switchQuality (wanted);

    const int type = diodeTypeIndex (settings.type);
    auto& model = models[(size_t)current];
    model.setType (type, settings.cutoff);
    if (fadeCounter <= 0)
    {
        model.process (samples, meter, driveGain);
        return;
    }

    auto& fading = models[(size_t)previous];
    fading.setType (type, settings.cutoff);
    // Both models work in place, so the outgoing one needs its own copy of the dry input. It runs
    // unmetered, leaving the peak to the current model.
    fadeBuffer = {samples[0], samples[1]};
    fading.process (fadeBuffer.data(), false, driveGain);
    model.process (samples, meter, driveGain);
    // Counting down first makes the weight run from 1 / fadeLength to exactly 1, so the last faded
    // sample is already the new model's alone.
    --fadeCounter;
    const float a = 1.0f - (float)fadeCounter / (float)fadeLength;
    for (size_t channel = 0; channel < 2; ++channel)
        samples[channel] = fadeBuffer[channel] + a * (samples[channel] - fadeBuffer[channel]);
}

void makeDiodeState (NodeRuntime& runtime, const RuntimeSetUpContext& context)
{
    runtime.makeKindState<DiodeState> (context.sampleRate, context.renderQuality,
                                       context.node.parameters[parameter::type],
                                       context.node.parameters[parameter::cutoff]);
}

void prepareDiodeBlock (const BlockPreparation& block, ModuleNode& node) noexcept
{
    auto* state = kindStateOf<DiodeState> (node);
    if (state == nullptr)
        return;
    state->engineQuality = block.quality;
    auto& model = state->models[(size_t)std::clamp<std::int64_t> (state->current, 0, 2)];
    model.peak = model.idle;
    // diodeEffect meters on this same bit; with it clear, the held reading is dropped rather than
    // left to decay.
    if ((node.display.streamMask & 1) == 0)
        model.hold = 0.0f;
}

void publishDiodeDisplay (const DisplayPublication& module, ModulePreviewRecord& record) noexcept
{
    auto* state = shownKindStateOf<DiodeState> (module);
    if (state == nullptr)
    {
        record.displayGain = 1.0f;
        return;
    }
    auto& model = state->models[(size_t)std::clamp<std::int64_t> (state->current, 0, 2)];
    const double sampleRate = module.sampleRate > 0.0 ? module.sampleRate : 44100.0;
    // The reading decays with a time constant of 0.18 s whatever the block length: 480 samples at
    // 48 kHz keep about 0.946 of it.
    const float fall = (float)std::exp (-(double)module.blockLength / (0.18 * sampleRate));
    // 0 at idle and approaching 1 as the peak outgrows rc. A higher value shows at once, a lower
    // one only as the hold decays.
    const float clipped = (float)((model.peak - model.idle) / ((double)model.peak + model.rc));
    model.hold = std::clamp (std::max (finiteOrZero (clipped), model.hold * fall), 0.0f, 1.0f);
    record.displayGain = 1.0f - model.hold;
}

// Handles one sample, at index 0 of the scratch buffer; `position` serves only to read the drive
// cable. Returns false, with the buffer untouched, when the node has no state.
bool diodeEffect (BlockContext& context, ModuleNode& node, int position) noexcept
{
    auto* state = kindStateOf<DiodeState> (node);
    if (state == nullptr)
        return false;
    DiodeSettings settings;
    settings.drive = node.parameters[parameter::drive];
    settings.driveInput =
        readInput (context.nodes, context.voiceFor (node), node.input (input::drive), 0.0f, context.at (position));
    settings.type = node.parameters[parameter::type];
    settings.cutoff = node.parameters[parameter::cutoff];

    auto& work = node.runtime->effectScratch;
    float samples[2] = {work.getSample (0, 0), work.getSample (1, 0)};
    state->process (settings, state->engineQuality, samples, (node.display.streamMask & 1) != 0);
    work.setSample (0, 0, samples[0]);
    work.setSample (1, 0, samples[1]);
    return true;
}
} // namespace tessivane
