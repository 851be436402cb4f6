/*
 * Shifts pitch and formants by moving the spectral peaks of overlapping frames, and returns the
 * difference to add to the delayed dry signal. process feeds the input ring, drains the output
 * ring and, once a hop, calls runFrame, which windows and transforms both channels together, has
 * analyse find and track the peaks, has synthesise build the changed spectra, and overlap-adds the
 * result. Half a hop earlier, part of the windowing is done in advance. Peak phases carry over
 * from frame to frame, so analyse has to see consecutive frames. prepare must come before any
 * sound; clear restarts the stream without giving up memory.
 */
#include "modules/effects/SpectralPitchShifter.h"
#include "dsp/SmallMaths.h"

#include "base/Rounding.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace tessivane
{
namespace
{
constexpr double twoPi = 2.0 * std::numbers::pi;

double wrapPhase (double x) noexcept
{
    return std::remainder (x, twoPi);
}

float power (std::complex<float> z) noexcept
{
    // A non-finite part gives infinity rather than NaN, so the comparisons in analyse still have
    // an order to work with.
    if (!std::isfinite (z.real()) || !std::isfinite (z.imag()))
        return std::numeric_limits<float>::infinity();
    return std::norm (z);
}
} // namespace

void SpectralPitchShifter::prepare (std::shared_ptr<const QualityPitchShifter::Setup> made)
{
    setup = std::move (made);
    hop = setup->hop();
    latency = setup->latency();
    window = setup->windowLength();
    lead = setup->lead();
    size = setup->fftSize();
    half = size / 2;
    synthesisLength = setup->synthesisLength();
    // Chunks of 1.5 ms, 72 samples at 48000 Hz, are the unit for spotting bursts. At least one
    // sample, since chunk is a divisor.
    chunk = std::max (1, roundHalfEven (0.0015 * setup->sampleRate()));
    fft = RadixTwoFft (size);
    input.assign ((size_t)window, Frame{});
    output.assign ((size_t)latency, Frame{});
    buffer.assign ((size_t)size, Complex{});
    for (auto& channel : channels)
    {
        channel.bins.assign ((size_t)half + 1, Bin{});
        // Both peak lists get room for a peak in every bin, because analyse swaps them and appends
        // on the audio path, where growing would allocate.
        channel.peaks.reserve ((size_t)half + 1);
        channel.previousPeaks.reserve ((size_t)half + 1);
        channel.prefix.assign ((size_t)half + 2, 0.0);
    }
    for (auto& spectrum : spectra)
        spectrum.assign ((size_t)half + 1, Complex{});
    frameLimit = setup->mode() == QualityPitchShifter::balancedMode ? 6 : 4;
    hzPerBin = (float)(setup->sampleRate() / size);
    // The phase that a partial centred on bin 1 gains in one hop; bin k gains k times as much.
    // With a hop of an eighth of the transform it is pi / 4.
    omega = twoPi * hop / size;
    regionHalfWidth = (int)std::ceil (4.0 * size / window);
    clear();
}

void SpectralPitchShifter::clear() noexcept
{
    std::fill (input.begin(), input.end(), Frame{});
    std::fill (output.begin(), output.end(), Frame{});
    inputWrite = outputRead = 0;
    // One short of a hop, so the first sample after a clear already runs a frame.
    hopCounter = hop - 1;
    windowed = 0;
    // A cleared stream starts with its fade-in complete. Only a return from zero shift fades in.
    frames = frameLimit;
    for (auto& channel : channels)
    {
        std::fill (channel.bins.begin(), channel.bins.end(), Bin{});
        channel.peaks.clear();
        channel.previousPeaks.clear();
        channel.previousTotal = 0.0f;
    }
    ratio = previousRatio = 1.0;
}

SpectralPitchShifter::Frame SpectralPitchShifter::process (Frame in, float semitones, float formantShift,
                                                           bool preserve) noexcept
{
    if (setup == nullptr)
        return {};
    input[(size_t)inputWrite] = in;
    if (++inputWrite >= window)
        inputWrite = 0;
    const Frame out = output[(size_t)outputRead];
    // Frames add into the output ring, so a slot must be emptied once read or its old content
    // would sound again one latency later.
    output[(size_t)outputRead] = {};
    if (++outputRead >= latency)
        outputRead = 0;

    if (++hopCounter == hop / 2 && windowed == 0)
    {
        // Half a hop before the boundary: the coming frame's oldest samples are in the ring already.
        const int remaining = hop - hopCounter;
        // Rounded down to a multiple of the chunk length: with a window of 2048, 128 samples still
        // to come and chunks of 72, 1920 becomes 1872.
        const int ready = (window - remaining) / chunk * chunk;
        if (ready > 0)
        {
            startWindowing();
            // The third argument is where inputWrite will stand at the boundary, so this pass and
            // the one in runFrame agree on which sample is the oldest.
            windowInput (0, ready, (inputWrite + remaining) % window);
        }
    }
    if (hopCounter >= hop)
    {
        hopCounter = 0;
        // With nothing to change no frame is added and the dry signal passes alone. Dropping the
        // peaks stops the next frame from continuing phases across the gap, and the zeroed frame
        // count makes the effect fade back in.
        if (semitones == 0.0f && formantShift == 0.0f)
        {
            windowed = 0;
            frames = 0;
            for (auto& channel : channels)
                channel.previousPeaks.clear(), channel.peaks.clear();
        }
        else
            runFrame (semitones, formantShift, preserve);
    }
    return out;
}

// The mean power of the bins around a position, taken from running sums so that its cost does not
// grow with the radius. Bin k covers k to k + 1, hence the extra 1: position 10 with radius 1
// averages bins 9, 10 and 11. The prefix sums must be from the current frame.
double SpectralPitchShifter::meanPower (const Channel& channel, double position, double radius) const noexcept
{
    const double top = (double)half + 1.0;
    const double from = std::clamp (position - radius, 0.0, top), to = std::clamp (position + radius + 1.0, 0.0, top);
    if (to <= from)
        return 0.0;
    const auto sumTo = [&] (double x)
    {
        // The index stops at half so that the upper end, half + 1, reads the last sum with a
        // fraction of 1.
        const auto i = std::min ((std::size_t)x, (std::size_t)half);
        const double f = x - (double)i;
        return channel.prefix[i] + f * (channel.prefix[i + 1] - channel.prefix[i]);
    };
    return (sumTo (to) - sumTo (from)) / (to - from);
}

// A smooth spectral envelope: three averages of different widths, weighted towards the middle one.
// The added floor keeps ratios of two envelopes finite in silence.
double SpectralPitchShifter::envelopeAt (const Channel& channel, double position) const noexcept
{
    const double p = std::min (position, (double)half);
    const double c = std::max (1.0, 0.012 * p + channel.width);
    return 0.25 * meanPower (channel, p, 0.7 * c) + 0.5 * meanPower (channel, p, c) +
           0.25 * meanPower (channel, p, 1.5 * c) + channel.floor;
}

void SpectralPitchShifter::analyse (Channel& channel) noexcept
{
    auto& bins = channel.bins;
    float highest = 0.0f, flux = 0.0f;
    double total = 0.0;
    for (auto& bin : bins)
    {
        const float before = bin.power;
        bin.power = power (bin.current);
        highest = std::max (highest, bin.power);
        total += bin.power;
        // Only rises count, so a decaying sound adds nothing to the flux.
        flux += std::max (0.0f, bin.power - before);
    }
    const bool needPrefix = preserving || formantFactor != 1.0f;
    // meanPower is called only under these conditions, so the sums are left stale otherwise.
    if (needPrefix)
    {
        channel.prefix[0] = 0.0;
        for (int k = 0; k <= half; ++k)
            channel.prefix[(size_t)k + 1] = channel.prefix[(size_t)k] + bins[(size_t)k].power;
    }

    std::swap (channel.peaks, channel.previousPeaks);
    channel.peaks.clear();
    const float threshold = std::max (1.0e-7f * highest, 1.0e-16f);
    const auto& lobes = setup->sideLobeTable();
    // An onset needs both a doubled total and mostly new energy. If the total goes from 1 to 3,
    // the flux is at least 2, above the required 1.8, and the tracked phases are dropped.
    const bool onset = flux > 0.6f * (float)total && (float)total > 2.0f * channel.previousTotal;
    const auto isPeak = [&] (int k)
    {
        const float p = bins[(size_t)k].power;
        if (k == 0)
            return p > threshold && p > bins[1].power;
        // Strict on the left but not on the right, so a plateau of equal bins gives one peak, at
        // its left end.
        if (!(p >= threshold && p > bins[(size_t)k - 1].power && p >= bins[(size_t)k + 1].power))
            return false;
        // Rejects a weak maximum that a side lobe of a stronger bin nearby could account for. Bins
        // at or above lobes[1] times the highest power skip this search.
        if (lobes.size() > 1 && p < lobes[1] * highest)
            for (int d = 1; d < (int)lobes.size(); ++d)
                for (const int j : {k - d, k + d})
                    if (j >= 0 && j <= half && bins[(size_t)j].power * lobes[(size_t)d] > p)
                        return false;
        return true;
    };

    std::size_t match = 0;
    const auto& previous = channel.previousPeaks;
    for (int k = 0; k < half; ++k)
    {
        if (!isPeak (k))
            continue;
        Peak peak;
        peak.bin = k;
        // Both lists rise in bin order, so the nearest earlier peak is found by moving match
        // forwards only.
        while (match + 1 < previous.size() &&
               std::abs (previous[match + 1].bin - k) <= std::abs (previous[match].bin - k))
            ++match;
        const Peak* before = previous.empty() ? nullptr : &previous[match];
        if (before != nullptr && before->bin != 0 && std::abs (before->bin - k) <= 3 && !onset)
        {
            const auto& bin = bins[(size_t)k];
            // The phase gained since the last frame, less what the bin's centre would gain. The
            // wrapped remainder, in units of omega, is the partial's offset from the bin in bins.
            const double advance = std::arg (bin.current * std::conj (bin.previous)) - k * omega;
            peak.frequency = (float)(k + wrapPhase (advance) / omega);
            // The phase is the extra rotation on top of the input's own phase, using the mean of
            // the old and new ratio while the pitch glides. With frequency 10, a steady ratio of
            // 1.5 and omega pi / 4, a hop adds 1.25 pi, which wraps to -0.75 pi.
            peak.phase =
                moving
                    ? (float)wrapPhase (peak.frequency * ((ratio + previousRatio) / 2.0 - 1.0) * omega + before->phase)
                    : 0.0f;
        }
        else
        {
            peak.frequency = (float)k;
            if (k > 0)
            {
                // Without a usable phase history the frequency comes from a parabola through three
                // log powers. Values of -2, 0 and -1 put the top 1/6 of a bin to the right.
                const double a = std::log (bins[(size_t)k - 1].power + 1e-20),
                             b = std::log (bins[(size_t)k].power + 1e-20),
                             c = std::log (bins[(size_t)k + 1].power + 1e-20);
                const double curve = a - 2.0 * b + c;
                if (curve < 0.0)
                    peak.frequency = (float)(k + 0.5 * (a - c) / curve);
            }
        }
        peak.frequency = std::clamp (peak.frequency, 0.0f, (float)half);
        channel.peaks.push_back (peak);
    }

    channel.floor = 1.0e-6f * highest + 1.0e-20f;
    if (formantFactor != 1.0f)
    {
        // The envelope width follows the typical spacing of neighbouring peaks, so that it smooths
        // over single harmonics. Weighting by the weaker peak of a pair keeps faint ones from
        // deciding. A steady spacing of 200 Hz gives 220 Hz; with no usable pair it is 255 Hz.
        double weighted = 0.0, weights = 0.0;
        for (std::size_t i = 1; i < channel.peaks.size(); ++i)
        {
            const float low = channel.peaks[i - 1].frequency * hzPerBin, high = channel.peaks[i].frequency * hzPerBin;
            const float spacing = high - low;
            if (high < 5000.0f && spacing >= 60.0f && spacing <= 480.0f)
            {
                const double w = std::sqrt (
                    std::min (bins[(size_t)channel.peaks[i - 1].bin].power, bins[(size_t)channel.peaks[i].bin].power));
                weighted += w * spacing;
                weights += w;
            }
        }
        const double hz = weights > 0.0 ? std::clamp (1.1 * weighted / weights, 110.0, 380.0) : 255.0;
        channel.width = (float)(hz / hzPerBin);
    }

    // A transient has to be both flat in spectrum and concentrated in time, hence the product
    // below. A loudest chunk with 30% of the energy gives a burst of 0.5, and 44% or more gives 1.
    const float flatness =
        std::clamp (((float)total / ((float)half * (highest + 1.0e-20f)) - 0.025f) / 0.1f, 0.0f, 1.0f);
    const float share = (float)(channel.loudestChunk / (channel.windowedEnergy + 1e-20));
    const float burst = std::clamp ((share - 0.16f) / 0.28f, 0.0f, 1.0f);
    channel.transient = smoothstep (flatness * burst);
    channel.previousTotal = (float)total;
}

void SpectralPitchShifter::scatter (std::vector<Complex>& out, double at, Complex value) const noexcept
{
    const auto add = [&] (int index, Complex v)
    {
        // The signal is real, so what lands below zero folds back as its conjugate, and at zero it
        // meets its own mirror image, which doubles the real part. Anything from half upwards is
        // dropped.
        if (index < 0)
            out[(size_t)-index] += std::conj (v);
        else if (index == 0)
            out[0] += 2.0f * v.real();
        else if (index < half)
            out[(size_t)index] += v;
    };
    const double whole = std::floor (at);
    const auto d = (float)(at - whole);
    const int a = (int)whole;
    if (d == 0.0f)
    {
        add (a, value);
        return;
    }
    // Fifth-order Lagrange weights of the nodes -2..3 at d.
    const float dm2 = d + 2.0f, dm1 = d + 1.0f, d0 = d, d1 = d - 1.0f, d2 = d - 2.0f, d3 = d - 3.0f;
    // Spreads the value over six bins. Halfway between two, the weights are about 0.012, -0.098,
    // 0.586 and the same mirrored, which sum to one.
    const std::array<float, 6> weights{-dm1 * d0 * d1 * d2 * d3 / 120.0f, dm2 * d0 * d1 * d2 * d3 / 24.0f,
                                       -dm2 * dm1 * d1 * d2 * d3 / 12.0f, dm2 * dm1 * d0 * d2 * d3 / 12.0f,
                                       -dm2 * dm1 * d0 * d1 * d3 / 24.0f, dm2 * dm1 * d0 * d1 * d2 / 120.0f};
    for (int i = 0; i < 6; ++i)
        add (a - 2 + i, value * weights[(size_t)i]);
}

void SpectralPitchShifter::synthesise (Channel& channel, std::vector<Complex>& out) noexcept
{
    std::fill (out.begin(), out.end(), Complex{});
    const auto& bins = channel.bins;
    // The changed sound gives way as the transient rises. runFrame removes the dry signal by the
    // same share, so an attack passes unshifted.
    const float w = 1.0f - channel.transient;
    if (moving)
        out[0] = bins[0].current.real() * w;
    const auto& peaks = channel.peaks;
    int start = 1;
    for (std::size_t i = 0; i < peaks.size(); ++i)
    {
        const auto& peak = peaks[i];
        // The region ends at the trough: the weakest bin near the midpoint to the next peak.
        int end = half;
        if (i + 1 < peaks.size())
        {
            // The search stays above this peak's bin and within regionHalfWidth of the midpoint,
            // so a distant dip cannot take the boundary.
            const int next = peaks[i + 1].bin;
            const int middle = (peak.bin + next) / 2;
            const int low = std::max ({start, peak.bin + 1, middle - regionHalfWidth});
            const int high = std::min (next, middle + regionHalfWidth);
            end = std::clamp (middle, low, std::max (low, high));
            for (int k = low; k <= high; ++k)
                if (bins[(size_t)k].power < bins[(size_t)end].power)
                    end = k;
        }
        const int from = start;
        const int to = std::max (from, end);
        // Set before the skip below, so a peak that is left out still uses up its region. The
        // trough bin itself goes to the next peak.
        start = to;

        const double target = ratio * peak.frequency;
        // Partials fade over the last four bins below half: with half at 1024, a target of 1022
        // gets 0.5 and one of 1024 is skipped.
        const float fade = std::clamp ((float)((half - target) / 4.0), 0.0f, 1.0f);
        if (fade == 0.0f)
            continue;
        double gain = 1.0;
        // Gives the moved partial the level that the input has around its new place, so the
        // formants stay where they were.
        if (moving && preserving)
        {
            const auto mean = [&] (double p)
            { return meanPower (channel, p, std::max (1.0, 0.008 * p + 55.0 / hzPerBin)); };
            gain = std::clamp (std::sqrt ((mean (target) + channel.floor) / (mean (peak.frequency) + channel.floor)),
                               0.05, 5.0);
        }
        if (formantFactor != 1.0f)
        {
            // The envelope is read at the place where the formants stand before the shift: at the
            // target if they were preserved, otherwise at the source, as they travel with the
            // partials. The change fades in between 120 and 300 Hz, which spares the lowest
            // partials.
            const double position = preserving ? target : peak.frequency;
            const double weight = std::clamp ((hzPerBin * position - 120.0) / 180.0, 0.0, 1.0);
            const double change =
                std::sqrt (envelopeAt (channel, formantFactor * position) / envelopeAt (channel, position));
            gain = std::clamp (gain * ((change - 1.0) * weight + 1.0), 0.05, 8.0);
        }
        // A moving region shifts and turns as one, which keeps its shape and inner phases. When
        // the pitch stays put, only the gain's change is written, since the dry signal already
        // carries the rest.
        if (moving)
        {
            const auto rotation = std::polar ((float)(fade * gain * w), peak.phase);
            const double move = (ratio - 1.0) * peak.frequency;
            for (int k = from; k < to; ++k)
                scatter (out, k + move, bins[(size_t)k].current * rotation);
        }
        else
            for (int k = from; k < to; ++k)
                out[(size_t)k] += bins[(size_t)k].current * (float)(fade * (gain - 1.0) * w);
    }
}

void SpectralPitchShifter::startWindowing() noexcept
{
    std::fill (buffer.begin(), buffer.end(), Complex{});
    for (auto& channel : channels)
        channel.windowedEnergy = channel.loudestChunk = 0.0;
    chunkEnergy = {};
    windowed = 0;
}

// Windows samples from up to to and measures their energy. Calls for one frame must follow on
// without a gap, as a chunk's energy may carry over from one to the next.
void SpectralPitchShifter::windowInput (int from, int to, int oldest) noexcept
{
    const auto& analysisWindow = setup->analysisWindow();
    const int firstChunkEnd = window % chunk; // chunks are counted back from the window's end
    for (int i = from; i < to; ++i)
    {
        const auto& x = input[(size_t)((oldest + i) % window)];
        const float a = analysisWindow[(size_t)i];
        // The two real channels share one complex transform, left as real and right as imaginary
        // part.
        buffer[(size_t)((i - window / 2 + size) % size)] = Complex{x[0] * a, x[1] * a};
        for (size_t c = 0; c < 2; ++c)
        {
            const double e = (double)x[c] * a * x[c] * a;
            channels[c].windowedEnergy += e;
            chunkEnergy[c] += e;
        }
        if ((i + 1 - firstChunkEnd) % chunk == 0 || i + 1 == window)
            for (size_t c = 0; c < 2; ++c)
            {
                channels[c].loudestChunk = std::max (channels[c].loudestChunk, chunkEnergy[c]);
                chunkEnergy[c] = 0.0;
            }
    }
    windowed = to;
}

void SpectralPitchShifter::runFrame (float semitones, float formantShift, bool preserve) noexcept
{
    previousRatio = ratio;
    ratio = semitones == 0.0f ? 1.0 : std::exp2 ((double)semitones / 12.0);
    // Negative because the envelope is read backwards: up 12 semitones gives 0.5, so the level at
    // 1000 Hz comes from 500 Hz.
    formantFactor = std::exp2 (-formantShift / 12.0f);
    preserving = preserve;
    moving = semitones != 0.0f;

    // The window's samples, oldest first, centred on index 0 of the transform; those the half-hop
    // copied are in place.
    if (windowed == 0)
        startWindowing();
    windowInput (windowed, window, inputWrite);
    windowed = 0;
    fft.forward (buffer.data());

    for (int k = 0; k <= half; ++k)
    {
        // Separates the channels again: the part with conjugate symmetry is the left spectrum, the
        // rest the right.
        const Complex a = buffer[(size_t)k], b = std::conj (buffer[(size_t)((size - k) % size)]);
        auto& left = channels[0].bins[(size_t)k];
        auto& right = channels[1].bins[(size_t)k];
        left.previous = left.current;
        right.previous = right.current;
        left.current = 0.5f * (a + b);
        right.current = Complex{0.0f, -0.5f} * (a - b);
    }
    for (auto& channel : channels)
        analyse (channel);
    // Leaving here adds no difference, so the dry signal passes. It comes after analyse so that
    // peaks and powers stay current for the next frame.
    if (channels[0].transient >= 1.0f && channels[1].transient >= 1.0f)
        return;
    if (channels[0].peaks.size() < 2 && channels[1].peaks.size() < 2)
        return;
    for (size_t c = 0; c < 2; ++c)
        synthesise (channels[c], spectra[c]);

    // Both channels back into one spectrum, left real and right imaginary.
    for (int k = 0; k <= half; ++k)
    {
        const Complex l = spectra[0][(size_t)k], r = spectra[1][(size_t)k];
        buffer[(size_t)k] = l + Complex{0.0f, 1.0f} * r;
        if (k > 0 && k < half)
            buffer[(size_t)(size - k)] = std::conj (l) + Complex{0.0f, 1.0f} * std::conj (r);
    }
    fft.inverse (buffer.data());

    // After a rest at zero shift the difference rises over frameLimit frames; at a limit of 4 the
    // first is scaled by smoothstep(0.25).
    frames = std::min (frames + 1, frameLimit);
    const float fadeIn = smoothstep ((float)frames / (float)frameLimit);
    const auto& synthesisWindow = setup->synthesisWindow();
    const auto& product = setup->windowProduct();
    // The share of the dry signal to take away. It is zero when the pitch does not move, as the
    // spectrum then holds only a change.
    const std::array<float, 2> keep{moving ? 1.0f - channels[0].transient : 0.0f,
                                    moving ? 1.0f - channels[1].transient : 0.0f};
    for (int k = 0; k < synthesisLength; ++k)
    {
        // Transform and input ring are read at the same window position, lead + k, so the
        // subtraction lines up sample for sample. synthesisLength must not exceed latency, or the
        // frame would wrap onto its own start.
        const auto& frameOut = buffer[(size_t)((lead + k - window / 2 + size) % size)];
        const auto& original = input[(size_t)((inputWrite + lead + k) % window)];
        auto& slot = output[(size_t)((outputRead + k) % latency)];
        const std::array<float, 2> shifted{frameOut.real(), frameOut.imag()};
        for (size_t c = 0; c < 2; ++c)
            slot[c] += fadeIn * (synthesisWindow[(size_t)k] * shifted[c] - keep[c] * product[(size_t)k] * original[c]);
    }
}
} // namespace tessivane
