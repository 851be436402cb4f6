#include "dsp/MixerMaths.h"

#include "base/FiniteValues.h"
#include "dsp/SineTable.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace tessivane
{
namespace
{
constexpr float snapDistance = 1.0e-7f;
constexpr float cvMixerLimit = 128.0f;

float clampUnit (float value) noexcept
{
    return std::clamp (finiteOrZero (value), 0.0f, 1.0f);
}

// sin(2 pi phase) for phase in 0..1, read from the shared table with linear interpolation.
float tableSine (double phase) noexcept
{
    const auto& table = sharedSineTable();
    const double position = std::clamp (phase, 0.0, 1.0) * sineTableSteps;
    const int index = std::min ((int)position, sineTableSteps - 1);
    const auto fraction = (float)(position - index);
    return table[(size_t)index] + fraction * (table[(size_t)index + 1] - table[(size_t)index]);
}
} // namespace

float onePoleCoefficient (double sampleRate, double seconds) noexcept
{
    return (float)(1.0 - std::exp (-1.0 / (seconds * sampleRate)));
}

float OnePoleSmoother::next (float target, float coefficient) noexcept
{
    if (!started)
    {
        jumpTo (target);
        return value;
    }
    value += coefficient * (target - value);
    if (std::abs (target - value) < snapDistance || !std::isfinite (value))
        value = target;
    return value;
}

PanGains panGains (PanLaw law, float p) noexcept
{
    p = std::clamp (finiteOrZero (p), -1.0f, 1.0f);
    switch (law)
    {
        case PanLaw::equalPower:
        {
            const double quarter = (p + 1.0) / 8.0;
            // Hard right silences the left side exactly, not to the table's rounding of sin(pi).
            return {p >= 1.0f ? 0.0f : tableSine (quarter + 0.25), tableSine (quarter)};
        }
        case PanLaw::balance:
            return {1.0f - std::max (p, 0.0f), 1.0f + std::min (p, 0.0f)};
        case PanLaw::none:
            break;
    }
    return {};
}

float levelCvFactor (float cv, bool patched) noexcept
{
    return patched ? clampUnit (cv) : 1.0f;
}

PanGains MixerChannelState::step (float levelTarget, float cvFactor, PanLaw law, float panTarget, float panCv,
                                  float coefficient) noexcept
{
    effectiveGain = level.next (finiteOrZero (levelTarget), coefficient) * cvFactor;
    if (law == PanLaw::none)
        return {};

    const float p = std::clamp (pan.next (finiteOrZero (panTarget), coefficient) + finiteOrZero (panCv), -1.0f, 1.0f);
    if (p != storedPan || !gainsValid)
    {
        storedPan = p;
        gains = panGains (law, p);
        gainsValid = true;
    }
    return gains;
}

CvMixerState::Result CvMixerState::step (const float* first, const float* second, const bool* flags, int count,
                                         const float* parameters, float coefficient) noexcept
{
    count = std::clamp (count, 0, maxInputs);
    const float masterValue = master.next (finiteOrZero (parameters[masterParameter]), coefficient);
    const float offsetValue = offset.next (finiteOrZero (parameters[offsetParameter]), coefficient);

    flaggedMask = 0;
    double sum = 0.0;
    double secondSum = 0.0;
    for (int i = 0; i < count; ++i)
    {
        auto& amount = amounts[(size_t)i];
        const float target = finiteOrZero (parameters[amountParameter (i)]);
        // An input that just appeared starts at its knob.
        if (i >= previousCount)
            amount.jumpTo (target);
        const float a = amount.next (target, coefficient);

        products[(size_t)i] = masterValue * a * first[i];
        sum += products[(size_t)i];
        secondSum += (double)masterValue * a * second[i];
        if (flags[i] && a != 0.0f && masterValue != 0.0f)
            flaggedMask |= 1u << i;
    }
    for (int i = count; i < previousCount; ++i)
        products[(size_t)i] = 0.0f;
    previousCount = count;

    const double offsetPart = (double)offsetValue * masterValue;
    Result result;
    result.flagged = flaggedMask != 0;
    const double limit = result.flagged ? (double)std::numeric_limits<float>::max() : (double)cvMixerLimit;
    result.sum = (float)std::clamp (sum + offsetPart, -limit, limit);
    result.second = result.flagged
                        ? (float)std::clamp (secondSum + offsetPart, -(double)cvMixerLimit, (double)cvMixerLimit)
                        : result.sum;
    return result;
}

XyWeights xyWeights (float x, float y, float law) noexcept
{
    x = clampUnit (x);
    y = clampUnit (y);
    XyWeights w{(1.0f - x) * y, x * y, (1.0f - x) * (1.0f - y), x * (1.0f - y)};
    if (law > 0.0f)
    {
        const auto blend = [law] (float weight) { return weight + law * (std::sqrt (weight) - weight); };
        w = {blend (w.a), blend (w.b), blend (w.c), blend (w.d)};
    }
    return w;
}

void XyMixerState::step (const float* parameters, float cvX, float cvY, float coefficient, float& x, float& y) noexcept
{
    std::array<float, parameterCount> value{};
    for (int i = 0; i < parameterCount; ++i)
        value[(size_t)i] = smoothed[(size_t)i].next (finiteOrZero (parameters[i]), coefficient);

    x = clampUnit (value[0] + finiteOrZero (cvX));
    y = clampUnit (value[1] + finiteOrZero (cvY));
    const float law = value[3];
    if (x != cachedX || y != cachedY || law != cachedLaw)
    {
        cachedX = x;
        cachedY = y;
        cachedLaw = law;
        weights = xyWeights (x, y, law);
    }
    const float masterValue = value[2];
    gains = {masterValue * weights.a * value[4], masterValue * weights.b * value[5], masterValue * weights.c * value[6],
             masterValue * weights.d * value[7]};
}
} // namespace tessivane
