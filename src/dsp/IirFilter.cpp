/*
 * Turns filter settings into coefficients and runs samples through recursive filters, with
 * coefficients shared by the channels and state kept per channel. One filter takes its
 * coefficients from a formula per response and runs them as a difference equation; another solves
 * a state-variable core and gets its response by mixing the low, band and high outputs. Preparing
 * comes first, since it sets the sample rate and sizes the state; a channel without state returns
 * its input. The mix weights glide to new values, while the core's own coefficients switch at
 * once.
 */
#include "dsp/IirFilter.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace tessivane
{
namespace
{
// Both lists run from no delay upward, and a0 need not be 1: normaliseCoefficients divides it out.
struct Design
{
    std::vector<float> denominator; // a0..aN
    std::vector<float> numerator;   // b0..bN
};

// Types 0 to 7: from t = tan (pi f / fs), with n = 1 / t for the low-, band-, all-pass and notch.
Design tangentDesign (std::uint32_t type, float t, float q)
{
    const float n = 1.0f / t;
    switch (type)
    {
        case IirFilter::firstOrderLowPass:
            // At a quarter of the sample rate t = 1, so a1 = 0 and both numerator terms are 0.5:
            // gain 1 at 0 Hz, 0 at half the rate.
            return {{1.0f, (t - 1.0f) / (t + 1.0f)}, {t / (t + 1.0f), t / (t + 1.0f)}};
        case IirFilter::firstOrderHighPass:
            return {{1.0f, (t - 1.0f) / (t + 1.0f)}, {1.0f / (t + 1.0f), -1.0f / (t + 1.0f)}};
        case IirFilter::firstOrderAllPass:
            // The numerator is the denominator reversed, which holds the gain at 1 for every
            // frequency and changes only the phase.
            return {{1.0f, (t - 1.0f) / (t + 1.0f)}, {(t - 1.0f) / (t + 1.0f), 1.0f}};
        case IirFilter::highPass:
        {
            const float d = 1.0f + t / q + t * t;
            return {{1.0f, 2.0f * (t * t - 1.0f) / d, (1.0f - t / q + t * t) / d}, {1.0f / d, -2.0f / d, 1.0f / d}};
        }
        default:
            break;
    }
    // With t = 1 and q = 1, d = 3, a1 = 0 and a2 = 1/3; the low-pass numerator 1/3, 2/3, 1/3 then
    // sums to 4/3 as the denominator does, for a gain of 1 at 0 Hz.
    const float d = 1.0f + n / q + n * n;
    const float a1 = 2.0f * (1.0f - n * n) / d;
    const float a2 = (1.0f - n / q + n * n) / d;
    switch (type)
    {
        case IirFilter::lowPass:
            return {{1.0f, a1, a2}, {1.0f / d, 2.0f / d, 1.0f / d}};
        case IirFilter::bandPass:
            return {{1.0f, a1, a2}, {(n / q) / d, 0.0f, -(n / q) / d}};
        case IirFilter::allPass:
            return {{1.0f, a1, a2}, {a2, a1, 1.0f}};
        default: // notch
            return {{1.0f, a1, a2}, {(1.0f + n * n) / d, a1, (1.0f + n * n) / d}};
    }
}

// Types 8 to 11: from w = 2 pi max (f, 2) / fs.
Design angleDesign (std::uint32_t type, float w, float q, float gain)
{
    const float sine = std::sin (w), c = std::cos (w);
    if (type == IirFilter::tiltShelf)
    {
        const float beta = std::sqrt (std::max (gain, 0.0f)) * sine / q;
        const float p = gain + 1.0f, m = gain - 1.0f;
        // The gain is 1 / gain at 0 Hz and gain at half the sample rate: 4 gives a quarter below
        // and four times above, and 1 makes both lists equal, a flat response.
        return {{p - m * c + beta, 2.0f * (m - p * c), p - m * c - beta},
                {p + m * c + beta, -2.0f * (p * c + m), p + m * c - beta}};
    }
    const float amplitude = std::max (std::sqrt (std::max (gain, 0.0f)), 0.0f);
    if (type == IirFilter::peak)
    {
        // The square root is split between the two lists, so their ratio at the centre is the full
        // gain: for gain 4, alpha x 2 over alpha / 2.
        const float alpha = sine / (2.0f * q);
        return {{1.0f + alpha / amplitude, -2.0f * c, 1.0f - alpha / amplitude},
                {1.0f + alpha * amplitude, -2.0f * c, 1.0f - alpha * amplitude}};
    }
    const float ap = amplitude + 1.0f, am = amplitude - 1.0f;
    const float beta = std::sqrt (amplitude) * sine / q;
    if (type == IirFilter::lowShelf)
        return {{ap + am * c + beta, -2.0f * (am + ap * c), ap + am * c - beta},
                {amplitude * (ap - am * c + beta), 2.0f * amplitude * (am - ap * c), amplitude * (ap - am * c - beta)}};
    // The high shelf is the low shelf with the cosine's sign turned round, which swaps the two
    // ends of the spectrum.
    return {{ap - am * c + beta, 2.0f * (am - ap * c), ap - am * c - beta},
            {amplitude * (ap + am * c + beta), -2.0f * amplitude * (am + ap * c), amplitude * (ap + am * c - beta)}};
}
} // namespace

void normaliseCoefficients (IirFilter& filter, const std::vector<float>& denominator,
                            const std::vector<float>& numerator)
{
    // An empty denominator counts as a0 = 1 with no feedback. The a0 itself is not stored, so a[0]
    // holds a1: {2, -1} leaves a = {-0.5}.
    const float first = denominator.empty() ? 1.0f : denominator.front();
    filter.b.resize (numerator.size());
    for (size_t i = 0; i < numerator.size(); ++i)
        filter.b[i] = numerator[i] / first;
    filter.a.resize (denominator.empty() ? 0 : denominator.size() - 1);
    for (size_t i = 1; i < denominator.size(); ++i)
        filter.a[i - 1] = denominator[i] / first;
}

void IirFilter::prepare (int channels, double rate)
{
    sampleRate = rate;
    states.resize ((size_t)std::max (channels, 0));
    design();
}

void IirFilter::design()
{
    // A locked filter keeps the coefficients it has; the state sizes below are still matched to
    // them.
    if (!locked && type <= tiltShelf)
    {
        Design made;
        // The angle designs hold the frequency at 2 Hz or more, since at 0 the sine vanishes and
        // the poles land on the unit circle.
        if (type <= notch)
            made = tangentDesign (type, std::tan ((float)(std::numbers::pi * (double)frequency / sampleRate)), q);
        else
            made = angleDesign (type, (float)(2.0 * std::numbers::pi * (double)std::max (frequency, 2.0f) / sampleRate),
                                q, gain);
        normaliseCoefficients (*this, made.denominator, made.numerator);
    }
    // Only a change of order clears a channel's state, so a redesign of the same order carries on
    // from the present signal.
    for (auto& state : states)
        if (state.size() != a.size())
            state.assign (a.size(), 0.0f);
    designDue = false;
}

float IirFilter::processSample (int channel, float x) noexcept
{
    if (channel < 0 || channel >= (int)states.size() || b.size() != a.size() + 1)
        return x;
    auto& z = states[(size_t)channel];
    const size_t n = a.size();
    // Order zero is a plain gain. State of another length than the coefficients gets the same
    // treatment, so the loop below never indexes past it.
    if (n == 0 || z.size() != n)
        return b.empty() ? x : b[0] * x;
    const float y = b[0] * x + z[0];
    // Rising order matters: each slot takes the next slot's value from the previous sample before
    // that slot is overwritten.
    for (size_t i = 0; i + 1 < n; ++i)
        z[i] = b[i + 1] * x - a[i] * y + z[i + 1];
    z[n - 1] = b[n] * x - a[n - 1] * y;
    return y;
}

void SmoothedValueArray::reset (int lanes, double sampleRate)
{
    const auto count = (size_t)std::max (lanes, 0);
    if (count != current.size())
    {
        // When the lane count changes, every lane takes the first lane's target; otherwise each
        // keeps its own. Either way the loop below ends all ramps.
        const float first = target.empty() ? 0.0f : target.front();
        current.resize (count);
        target.assign (count, first);
        step.resize (count);
        countdown.resize (count);
    }
    // Ramps last 50 ms, 2400 samples at 48 kHz.
    rampLength = (std::int32_t)std::floor (0.05 * sampleRate);
    for (size_t lane = 0; lane < count; ++lane)
    {
        current[lane] = target[lane];
        countdown[lane] = 0;
    }
}

void SmoothedValueArray::setTarget (int lane, float value) noexcept
{
    if (lane < 0 || lane >= (int)target.size())
        return;
    const auto i = (size_t)lane;
    if (value == target[i]) // a NaN always counts as a change
        return;
    target[i] = value;
    // A target that changes during a ramp starts a full-length ramp from the value reached so far,
    // so the output does not jump.
    countdown[i] = rampLength;
    if (rampLength < 1)
        current[i] = value;
    else
        step[i] = (value - current[i]) / (float)rampLength;
}

float SmoothedValueArray::getNextValue (int lane) noexcept
{
    if (lane < 0 || lane >= (int)target.size())
        return 0.0f;
    const auto i = (size_t)lane;
    // Past the ramp the target itself is returned, which drops the rounding error the repeated
    // additions built up.
    if (countdown[i] < 1)
        return target[i];
    --countdown[i];
    current[i] += step[i];
    return current[i];
}

MultiModeFilter::MultiModeFilter()
{
    updateCoefficients();
}

void MultiModeFilter::prepare (int channels, double rate)
{
    sampleRate = rate;
    const auto count = (size_t)std::max (channels, 0);
    s1.resize (count);
    s2.resize (count);
    // The mixes get their lanes first, so the coefficients' mix targets reach every lane; the second
    // reset then starts each lane at its target instead of ramping from silence.
    for (auto* mix : {&lowPassMix, &bandPassMix, &highPassMix})
        mix->reset (channels, rate);
    updateCoefficients();
    std::fill (s1.begin(), s1.end(), 0.0f);
    std::fill (s2.begin(), s2.end(), 0.0f);
    for (auto* mix : {&lowPassMix, &bandPassMix, &highPassMix})
        mix->reset (channels, rate);
}

void MultiModeFilter::updateCoefficients() noexcept
{
    const float w = (float)std::tan ((double)(cutoff * std::numbers::pi_v<float>) / sampleRate);
    const float amplitude = std::max (std::sqrt (gain), 0.0f);
    const float a2 = amplitude * amplitude;
    float low = 1.0f, band = 0.0f, high = 0.0f;
    g = w;
    k = 1.0f / q;
    switch (mode)
    {
        case lowPass:
            break;
        case bandPass:
            low = 0.0f;
            band = k;
            break;
        case highPass:
            low = 0.0f;
            high = 1.0f;
            break;
        case bell:
            // At the centre the low and high outputs cancel and the band output is x / k, so a
            // weight of a2 x k leaves a gain of a2.
            k = 1.0f / (q * amplitude);
            band = a2 * k;
            high = 1.0f;
            break;
        case lowShelf:
            g = w / std::sqrt (amplitude);
            low = a2;
            band = amplitude * k;
            high = 1.0f;
            break;
        case highShelf:
            g = w * std::sqrt (amplitude);
            band = amplitude * k;
            high = a2;
            break;
        case notch:
            high = 1.0f;
            break;
        case allPass:
            // The input equals high + k x band + low, so turning the band term's sign round keeps
            // the magnitude and changes the phase.
            band = -k;
            high = 1.0f;
            break;
        case tilt:
            g = w * amplitude;
            low = 1.0f / a2;
            band = k;
            high = a2;
            break;
        default:
            break;
    }
    // The high output depends on band and low outputs of the same sample; solving that loop gives
    // this divisor. With g = k = 1 it is 3, so an input of 1 on empty state gives 1/3 at each
    // output.
    h = 1.0f / (g * g + k * g + 1.0f);
    gPlusK = g + k;
    for (int lane = 0; lane < (int)lowPassMix.target.size(); ++lane)
    {
        lowPassMix.setTarget (lane, low);
        bandPassMix.setTarget (lane, band);
        highPassMix.setTarget (lane, high);
    }
}

float MultiModeFilter::processSample (int channel, float x) noexcept
{
    if (channel < 0 || channel >= (int)s1.size())
        return x;
    auto& a = s1[(size_t)channel];
    auto& b = s2[(size_t)channel];
    const float hp = (x - gPlusK * a - b) * h;
    const float bp = a + g * hp;
    const float lp = b + g * bp;
    a = bp + g * hp;
    b = lp + g * bp;
    // Saturation bends only the stored state, so it is heard from the next sample on. Both curves
    // have slope 1 at zero and level off at about +-1.
    if (saturation == tanh)
    {
        a = std::tanh (a);
        b = std::tanh (b);
    }
    else if (saturation == arctangent)
    {
        a = std::atan (a * 1.5707964f) / 1.5707964f;
        b = std::atan (b * 1.5707964f) / 1.5707964f;
    }
    // Each call moves a mix ramp on by one sample, so a channel must come through here exactly
    // once a sample for its glide to keep time.
    return hp * highPassMix.getNextValue (channel) + lp * lowPassMix.getNextValue (channel) +
           bp * bandPassMix.getNextValue (channel);
}

void StateVariableFilter::prepare (int channels, double rate)
{
    sampleRate = rate;
    const auto count = (size_t)std::max (channels, 0);
    s1.resize (count);
    s2.resize (count);
    damping = 1.0f / resonance;
    g = (float)std::tan ((double)(cutoff * std::numbers::pi_v<float>) / rate);
    // The same loop divisor as in MultiModeFilter, with damping in the place of k.
    h = 1.0f / (g * (damping + g) + 1.0f);
    gPlusDamping = g + damping;
    std::fill (s1.begin(), s1.end(), 0.0f);
    std::fill (s2.begin(), s2.end(), 0.0f);
}
} // namespace tessivane
