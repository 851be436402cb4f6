/*
 * Shifts pitch one stereo sample at a time by letting a read position drift through a ring of
 * recent input and jumping it back before it runs out of room. prepare must run first: it sizes
 * the rings, sets the sinc pointer and ends in clear. Each process call stores the input and a
 * low-passed copy, lets planSplice choose a new delay when one is due, blends the readings of one
 * or two taps and passes the result to formants. The low-passed copy serves the search alone; the
 * sound is read from the full-band ring.
 */
#include "modules/effects/LivePitchShifter.h"
#include "dsp/SmallMaths.h"

#include "base/Rounding.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace tessivane
{
namespace
{
constexpr int tail = LivePitchShifter::taps - 1; // entries mirrored past the ring's end

} // namespace

void LivePitchShifter::prepare (double rate)
{
    sampleRate = std::isfinite (rate) && rate > 0.0 ? rate : 44100.0;
    const double sr = sampleRate;
    maxDelay = std::max (0.031 * sr, 64.0) + shortestDelay;
    // Covers the longest delay, the 15 steps that score reads beyond it (about 4.7 of the 8 ms)
    // and the kernel's tail. The power of two above that lets the mask wrap indices.
    const auto needed = (std::int64_t)std::ceil (maxDelay + 0.008 * sr) + tail;
    size = 1;
    while (size <= needed)
        size <<= 1;
    mask = size - 1;
    step = 0.005 * sr / 16.0;
    // analysisAt reads entry i + 1 without masking it, so the start of the analysis ring must be
    // mirrored past its end.
    guard = (std::int32_t)std::ceil (15.0 * step) + 1;
    ring.assign ((size_t)(size + tail), Frame{});
    analysis.assign ((size_t)(size + guard), Frame{});
    lowPassCoefficient = (float)(1.0 - std::exp (-2.0 * std::numbers::pi * 3500.0 / sr));
    engageStep = 1.0f / (float)std::max (1, roundHalfEven (0.012 * sr));

    bands = 0;
    // Centres lie a third of an octave apart from 125 Hz: 22 bands at 48 kHz, 19 at 22.05 kHz.
    while (bands < maxBands && 125.0 * std::exp2 (bands / 3.0) < 0.45 * sr)
        ++bands;
    for (int k = 0; k < bands; ++k)
    {
        const double w = 2.0 * std::numbers::pi * 125.0 * std::exp2 (k / 3.0) / sr;
        for (auto* filter : {&bank[(size_t)k].analysis, &bank[(size_t)k].correction})
        {
            // The factor is 1 / (2Q), so the measuring filters are broad (Q about 1.8) and the
            // correcting ones narrow (Q 6.25). Both have unity gain at their centre.
            const double a = (filter == &bank[(size_t)k].analysis ? 0.275 : 0.08) * std::sin (w);
            filter->b0 = (float)(a / (1.0 + a));
            filter->a1 = (float)(2.0 * std::cos (w) / (1.0 + a));
            filter->a2 = (float)((a - 1.0) / (1.0 + a));
        }
    }
    energyCoefficient = (float)(1.0 - std::exp (-1.0 / (0.012 * sr)));
    gainCoefficient = (float)(1.0 - std::exp (-1.0 / (0.003 * sr)));
    holdLength = (std::int32_t)std::ceil (0.05 * sr);
    sinc = &sharedShifterSincTable();
    clear();
}

// Coefficients and sizes stay. Dropping ratioValid makes the next process call derive the ratio
// and kernel row again, and dropping engageStarted makes it jump to its engagement instead of
// fading.
void LivePitchShifter::clear() noexcept
{
    std::fill (ring.begin(), ring.end(), Frame{});
    std::fill (analysis.begin(), analysis.end(), Frame{});
    lowPass1 = lowPass2 = {};
    write = 0;
    delay = fadingDelay = shortestDelay;
    change = 0.0;
    row = 12;
    rowFraction = 0.0f;
    ratioValid = false;
    countdown = fadeLength = fadeLeft = 0;
    firstGrain = true;
    engageStarted = false;
    for (auto& band : bank)
    {
        band.analysis.clear();
        band.correction.clear();
        band.energy = band.target = band.gain = 0.0f;
    }
    bankCounter = holdLeft = 0;
}

LivePitchShifter::Frame LivePitchShifter::readTable (double at, int sincRow, float sincRowFraction) const noexcept
{
    at = std::clamp (at, (double)shortestDelay, maxDelay);
    const auto whole = (std::int32_t)at;
    const float fraction = (float)(at - whole);
    const int phase = std::min (63, (int)(64.0f * fraction));
    const float phaseFraction = 64.0f * fraction - (float)phase;
    // Older samples have higher indices, and only the start is wrapped; the mirrored tail lets the
    // loop run on past the end. A delay of 20.3 starts 5 entries after write, with phase 19 and
    // phaseFraction 0.2. Delays under centreTap would reach behind write, hence the clamp.
    const auto start = (size_t)((whole + write - centreTap) & mask);
    const auto& table = *sinc;
    const int nextRow = std::min (sincRow + 1, shifterSincRows - 1);
    Frame sum{};
    for (size_t k = 0; k < (size_t)taps; ++k)
    {
        const auto kernel = [&] (int r)
        {
            const float a = table[(size_t)r][(size_t)phase][k];
            return a + (table[(size_t)r][(size_t)phase + 1][k] - a) * phaseFraction;
        };
        float weight = kernel (sincRow);
        if (sincRowFraction > 0.0f)
            weight += (kernel (nextRow) - weight) * sincRowFraction;
        sum[0] += weight * ring[start + k][0];
        sum[1] += weight * ring[start + k][1];
    }
    return sum;
}

LivePitchShifter::Frame LivePitchShifter::analysisAt (double at) const noexcept
{
    const auto whole = (std::int32_t)at;
    const float fraction = (float)(at - whole);
    const auto i = (size_t)((write + whole) & mask);
    const auto& a = analysis[i];
    const auto& b = analysis[i + 1];
    return {a[0] + (b[0] - a[0]) * fraction, a[1] + (b[1] - a[1]) * fraction};
}

void LivePitchShifter::score (Search& search, double candidate) const noexcept
{
    candidate = std::clamp (candidate, search.low, search.high);
    double product = 0.0, energy = 0.0;
    for (size_t k = 0; k < search.reference.size(); ++k)
    {
        const auto point = analysisAt (candidate + (double)k * step);
        for (size_t c = 0; c < 2; ++c)
        {
            product += (double)search.reference[k][c] * point[c];
            energy += (double)point[c] * point[c];
        }
    }
    // Normalised correlation, so loudness does not favour a candidate, less a small charge for
    // distance from nominal that settles near ties. The 1e-20 keeps silence from dividing by zero.
    const double value = product / std::sqrt (energy * search.energy + 1e-20) -
                         std::abs (candidate - search.nominal) * 0.035 / std::max (search.high - search.low, 1.0);
    if (value > search.bestScore)
    {
        search.bestScore = value;
        search.best = candidate;
    }
}

void LivePitchShifter::planSplice (double r) noexcept
{
    const double away = std::abs (1.0 - r);
    const auto length = std::max (1, (int)(0.0025 * sampleRate / std::max (away, 1.0)));
    const double reach = 0.005 * sampleRate + away * length;
    Search search;
    // The end the tap drifts towards is pulled in, so that a new position has room for the
    // crossfade and 5 ms more. At 48 kHz and ratio 2, length is 120 and reach 360, giving low 375,
    // high 1503 and nominal about 645.7.
    search.low = r > 1.0 ? shortestDelay + reach : shortestDelay;
    search.high = std::max (search.low, r < 1.0 ? maxDelay - reach : maxDelay);
    search.nominal = search.low + 0.24 * (search.high - search.low);
    for (size_t k = 0; k < search.reference.size(); ++k)
    {
        search.reference[k] = analysisAt (delay + (double)k * step);
        search.energy += (double)search.reference[k][0] * search.reference[k][0] +
                         (double)search.reference[k][1] * search.reference[k][1];
    }
    search.best = search.nominal;
    // Too quiet a reference gives nothing to match, and nominal stands.
    if (search.energy >= 1e-9)
    {
        search.bestScore = -1.0e30;
        score (search, search.nominal);
        // Three passes: every 4th sample at 48 kHz, then the 3 on either side of the winner, then
        // quarter samples. The centre is copied before each finer pass because score moves
        // search.best.
        const int coarse = std::max (1, (int)std::lround (sampleRate / 12000.0));
        for (double candidate = search.low; candidate <= search.high; candidate += coarse)
            score (search, candidate);
        const double around = search.best;
        for (int offset = -(coarse - 1); offset <= coarse - 1; ++offset)
            score (search, around + offset);
        const double finest = search.best;
        for (const double offset : {-0.5, -0.25, 0.25, 0.5})
            score (search, finest + offset);
    }

    fadingDelay = delay;
    delay = search.best;
    fadeLength = length;
    // The first grain has no earlier tap to fade from.
    fadeLeft = firstGrain ? 0 : length;
    firstGrain = false;
    const double room = r > 1.0 ? delay - shortestDelay : maxDelay - delay;
    // The next splice is due early enough for its crossfade to finish inside the range. In the
    // example above, a tap at nominal has 630.7 samples of room, so countdown is 510.
    countdown = std::max (1, (int)std::min (0.024 * sampleRate, room / std::max (away, 0.001) - length));
}

LivePitchShifter::Frame LivePitchShifter::formants (Frame x, Frame in, float semitones, float formantShift,
                                                    bool preserve) noexcept
{
    const float correction = formantShift - (preserve ? semitones : 0.0f);
    // Both shifts are in semitones. Once they cancel, the bank runs on for holdLength samples
    // while its gains glide to zero, and then its states are cleared; switching it off at once
    // could click.
    if (std::abs (correction) > 0.001f)
        holdLeft = holdLength;
    else if (holdLeft > 0 && --holdLeft == 0)
        for (auto& band : bank)
        {
            band.analysis.clear();
            band.correction.clear();
            band.energy = band.target = band.gain = 0.0f;
        }
    if (holdLeft <= 0)
        return x;

    for (int k = 0; k < bands; ++k)
    {
        auto& band = bank[(size_t)k];
        const float l = band.analysis.process (in[0], 0), r = band.analysis.process (in[1], 1);
        band.energy += energyCoefficient * (l * l + r * r - band.energy);
    }
    if (--bankCounter <= 0)
    {
        bankCounter = 32;
        const auto energyAt = [&] (float p)
        {
            p = std::clamp (p, 0.0f, (float)(bands - 1));
            const int i = std::min ((int)p, bands - 1);
            const int j = std::min (i + 1, bands - 1);
            return bank[(size_t)i].energy + (bank[(size_t)j].energy - bank[(size_t)i].energy) * (p - (float)i);
        };
        for (int k = 0; k < bands; ++k)
        {
            // A band spans 4 semitones, so a shift divided by 4 is a distance in bands. Preserving
            // formants at +12 semitones compares the input's energy at k - 3, where the shifted
            // sound got its level, with that at k.
            const float from = energyAt ((float)k - (preserve ? semitones : 0.0f) / 4.0f);
            const float to = energyAt ((float)k - formantShift / 4.0f);
            const float ratioOfEnergies = (to + 1e-9f) / (from + 1e-9f);
            // The constant is (1/64)^0.38 - 1, so the curve meets its lower limit without a step.
            // Equal energies give 0, which leaves the band alone.
            bank[(size_t)k].target = ratioOfEnergies < 1.0f / 64.0f
                                         ? -0.79410225f
                                         : std::pow (std::min (ratioOfEnergies, 64.0f), 0.38f) - 1.0f;
        }
    }
    for (int k = 0; k < bands; ++k)
    {
        // The bands work in series: each filters what the previous one has already corrected.
        auto& band = bank[(size_t)k];
        band.gain += gainCoefficient * (band.target - band.gain);
        for (size_t c = 0; c < 2; ++c)
            x[c] += band.gain * band.correction.process (x[c], c);
    }
    return x;
}

LivePitchShifter::Frame LivePitchShifter::process (Frame in, float semitones, float formantShift,
                                                   bool preserve) noexcept
{
    // Engagement: a 12 ms crossfade in and out of the shifted sound.
    const bool shifting = std::abs (semitones) >= 1.0e-4f;
    if (!engageStarted)
    {
        engage = shifting ? 1.0f : 0.0f;
        engageStarted = true;
    }
    else
        engage = std::clamp (engage + (shifting ? engageStep : -engageStep), 0.0f, 1.0f);
    const float weight = smoothstep (engage);

    if (!ratioValid || semitones != lastSemitones)
    {
        lastSemitones = semitones;
        ratioValid = true;
        ratio = std::exp2 ((double)semitones / 12.0);
        change = 1.0 - ratio;
        // Ratios up to 1 use row 12; ratio 2 gives 4.42, row 4 blended 0.42 towards row 5.
        const double rowPosition = std::clamp ((0.96 / std::max (ratio, 1.0) - 0.2) * 15.789474, 0.0, 12.0);
        row = std::min ((int)rowPosition, 12);
        rowFraction = (float)(rowPosition - row);
    }

    // The input into the ring (the write index runs downwards) and, low-passed, into the analysis ring.
    write = (write - 1) & mask;
    ring[(size_t)write] = in;
    if (write < tail)
        ring[(size_t)(write + size)] = in;
    for (size_t c = 0; c < 2; ++c)
    {
        lowPass1[c] += lowPassCoefficient * (in[c] - lowPass1[c]);
        lowPass2[c] += lowPassCoefficient * (lowPass1[c] - lowPass2[c]);
    }
    analysis[(size_t)write] = lowPass2;
    if (write < guard)
        analysis[(size_t)(write + size)] = lowPass2;

    Frame out = in;
    // At rest the rings are still filled above, so history is ready when shifting starts; the zero
    // countdown then makes the first active sample plan a splice.
    if (engage == 0.0f)
    {
        delay = fadingDelay = shortestDelay;
        countdown = fadeLeft = 0;
        firstGrain = true;
    }
    else
    {
        const double projected = delay + change * fadeLength;
        // The projection catches a ratio that changed after countdown was computed and would now
        // carry the tap out of range early. It waits for a running crossfade to end.
        if (countdown <= 0 || (fadeLeft <= 0 && (projected < shortestDelay || projected > maxDelay)))
            planSplice (ratio);
        --countdown;
        auto value = readTable (delay, row, rowFraction);
        if (fadeLeft > 0)
        {
            const auto old = readTable (fadingDelay, row, rowFraction);
            // The old tap's share starts at 1 and falls, so a splice begins exactly on the sound
            // already playing.
            const float t = smoothstep ((float)fadeLeft / (float)fadeLength);
            for (size_t c = 0; c < 2; ++c)
                value[c] += (old[c] - value[c]) * t;
            --fadeLeft;
        }
        delay = std::clamp (delay + change, (double)shortestDelay, maxDelay);
        fadingDelay = std::clamp (fadingDelay + change, (double)shortestDelay, maxDelay);
        for (size_t c = 0; c < 2; ++c)
            out[c] = in[c] + (value[c] - in[c]) * weight;
    }
    return formants (out, in, semitones, formantShift, preserve);
}
} // namespace tessivane
