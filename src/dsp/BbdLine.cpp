/*
 * Delays each channel through its own ring, walked downwards, so older samples lie at higher
 * positions. For each sample the owner sets the delay, then calls processSample and push once per
 * channel in that order, which keeps the two positions in step. Coefficients are shared by the
 * channels, while positions, section states and the held value are kept per channel. Before
 * prepare there are no channels, and reads return 0.
 */
#include "dsp/BbdLine.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace tessivane
{
namespace
{
// Resonances of the four sections of an 8th-order Butterworth low-pass.
constexpr std::array<float, 4> sectionResonances{0.5097956f, 0.6013449f, 0.8999762f, 2.5629156f};
} // namespace

// The ring has two slots more than the capacity, and at least four, one for each interpolation
// tap.
BbdLine::BbdLine (int lineCapacity)
    : capacity (std::max (lineCapacity, 0))
    , size (std::max (capacity + 2, 4))
{
    for (size_t i = 0; i < sections.size(); ++i)
    {
        sections[i].cutoff = 1000.0f;
        sections[i].resonance = sectionResonances[i];
        sections[i].prepare (0, 44100.0);
    }
}

void BbdLine::prepare (int channels, double rate)
{
    channels = std::max (channels, 1);
    sampleRate = rate;
    maxCutoff = (float)(0.49 * rate);
    // At 0.49 of the rate the tangent is about 31.8; towards half the rate it grows without bound.
    maxCutoffG = (float)std::tan (std::numbers::pi * (double)maxCutoff / rate);
    const bool freshRings = (int)buffer.size() != channels || buffer.front().size() != (size_t)size;
    if (freshRings)
    {
        // Each ring made silent where it is, never a silent ring copied into place.
        buffer.clear();
        buffer.resize ((size_t)channels);
        for (auto& ring : buffer)
            ring.resize ((size_t)size);
    }
    channelStates.assign ((size_t)channels, Channel{});

    postFilter.type = IirFilter::lowShelf;
    postFilter.frequency = (float)(3.0 * rate / 44100.0);
    postFilter.q = 0.1f;
    postFilter.gain = 0.5011872f;
    postFilter.designDue = true;
    postFilter.prepare (channels, rate);
    for (auto& section : sections)
        section.prepare (0, rate);
    prepared = true;
    if (freshRings)
        resetFilters(); // rings just made are silent already
    else
        reset();
}

void BbdLine::reset() noexcept
{
    if (!prepared)
        return;
    resetFilters();
    for (auto& ring : buffer)
        std::fill (ring.begin(), ring.end(), 0.0f);
}

// The zeroed clock makes the next setDelay recompute, and both ring positions return to 0
// together, so the delay stays true.
void BbdLine::resetFilters() noexcept
{
    lastClock = 0.0;
    for (auto& channel : channelStates)
        channel = Channel{};
    for (auto& state : postFilter.states)
        std::fill (state.begin(), state.end(), 0.0f);
}

bool BbdLine::setDelay() noexcept
{
    if (clock == lastClock)
        return clock > sampleRate;
    lastClock = clock;

    // With 512 stages, a 10 kHz clock and a 44.1 kHz rate, d is about 1128.96: intDelay ends at
    // 1127 and fraction at 1.96.
    float d = (float)((double)stages / (2.0 * clock) * sampleRate);
    if (!(d >= 1.0f)) // also a clock that is not a number
        d = 1.0f;
    // At this cap the fourth tap wraps onto the slot about to be overwritten, but its weight is
    // then 0.
    d = std::min (d, (float)(size - 2));
    delaySamples = d;
    intDelay = (std::int32_t)std::floor (d);
    fraction = d - std::floor (d);
    if (intDelay > 0)
    {
        // Between the second and third of the four taps.
        fraction += 1.0f;
        --intDelay;
    }

    float cutoff = maxCutoff;
    if (antiAliasFactor > 0.0f)
    {
        const float c = (float)((double)antiAliasFactor * clock * 0.5);
        cutoff = c >= 20.0f ? std::min (c, maxCutoff) : 20.0f;
    }
    if (cutoff != sections[0].cutoff)
    {
        const float g =
            cutoff == maxCutoff ? maxCutoffG : (float)std::tan (std::numbers::pi * (double)cutoff / sampleRate);
        for (auto& section : sections)
        {
            section.cutoff = cutoff;
            section.g = g;
            // The sections share g, but each one's damping gives its own h, which solves the
            // filter's feedback within the sample.
            section.h = 1.0f / (1.0f + section.g * (section.g + section.damping));
            section.gPlusDamping = section.g + section.damping;
        }
    }

    const double period = sampleRate / clock;
    // Capped before the conversion, as a very slow clock gives a period too large for the integer;
    // 44.1 kHz over 10 kHz holds for 4 samples.
    hold = period >= 1.0 ? (std::int32_t)std::min (period, 100.0) : 1;
    return clock > sampleRate;
}

float BbdLine::runSection (int index, Channel& channel, float x) noexcept
{
    const auto& section = sections[(size_t)index];
    auto& s1 = channel.s1[(size_t)index];
    auto& s2 = channel.s2[(size_t)index];
    const float hp = (x - section.gPlusDamping * s1 - s2) * section.h;
    const float bp = section.g * hp + s1;
    s1 = section.g * hp + bp;
    const float lp = s2 + section.g * bp;
    s2 = section.g * bp + lp;
    return lp;
}

float BbdLine::processSample (int index) noexcept
{
    if (index < 0 || index >= (int)channelStates.size())
        return 0.0f;
    auto& channel = channelStates[(size_t)index];
    const auto& ring = buffer[(size_t)index];
    const int w = channel.readIndex;
    const int first = w + intDelay;
    std::array<float, 4> x{};
    for (int j = 0; j < 4; ++j)
        x[(size_t)j] = ring[(size_t)(first + 3 < size ? first + j : (first + j) % size)];

    // Cubic Lagrange weights for taps at 0, 1, 2 and 3: c = 1 returns x[1] alone, c = 1.5 weighs
    // them -1/16, 9/16, 9/16, -1/16.
    const float c = fraction;
    float y = -(c - 1.0f) * (c - 2.0f) * (c - 3.0f) / 6.0f * x[0] + c * (c - 2.0f) * (c - 3.0f) / 2.0f * x[1] -
              c * (c - 1.0f) * (c - 3.0f) / 2.0f * x[2] + c * (c - 1.0f) * (c - 2.0f) / 6.0f * x[3];
    channel.readIndex = (w - 1 + size) % size;

    if (filtersOn)
    {
        const float out1 = runSection (0, channel, y);
        // A hold of 1 takes every sample, so holdAmount changes nothing; the three sections that
        // follow smooth the steps of longer holds.
        if (++channel.holdCount >= hold)
        {
            channel.holdCount = 0;
            channel.held = out1;
        }
        y = out1 + holdAmount * (channel.held - out1);
        for (int section = 1; section < 4; ++section)
            y = runSection (section, channel, y);
        if (postFilterOn)
            y = postFilter.processSample (index, y);
    }
    // Slope 1 near zero and limits of +-1: y = 1 gives about 0.64.
    return std::atan (y * drive) * outputGain;
}

void BbdLine::push (int index, float input) noexcept
{
    if (index < 0 || index >= (int)channelStates.size())
        return;
    auto& channel = channelStates[(size_t)index];
    buffer[(size_t)index][(size_t)channel.writeIndex] = input;
    channel.writeIndex = (channel.writeIndex - 1 + size) % size;
}

// Reads `times` only here, so a changed time takes effect at the next call, which also zeroes the
// states; 0.04 s at 44.1 kHz gives a g of about 0.00178.
void OnePoleNetwork::prepare (int channels, double rate)
{
    sampleRate = rate;
    for (size_t i = 0; i < 3; ++i)
    {
        states[i].assign ((size_t)std::max (channels, 0), 0.0);
        const double g = std::tan (std::numbers::pi / (times[i] * rate));
        coefficients[i] = g / (1.0 + g);
    }
}

void OnePoleNetwork::clear() noexcept
{
    for (auto& state : states)
        std::fill (state.begin(), state.end(), 0.0);
}
} // namespace tessivane
