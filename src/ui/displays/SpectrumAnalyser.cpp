/*
 * Turns the newest samples of an engine ring into 128 band levels and eases the displayed levels
 * towards them. updateSpectrumDisplay runs the chain: it takes a frame through readSampleMailbox,
 * recomputes the bands' bin ranges when the sample rate changes, measures a new frame into the
 * targets, and moves the levels by the elapsed time on each call. The window, band centres and
 * transform are shared by the analysers, while the state between calls lives in the caller's
 * SpectrumDisplay. The engine may write during a read, so a frame counts only when the sequence
 * word stayed the same.
 */
#include "ui/displays/SpectrumAnalyser.h"

#include "engine/PreviewState.h"
#include "ui/displays/ResponsePlots.h"

#include <juce_dsp/juce_dsp.h>

#include <algorithm>
#include <atomic>
#include <cmath>

namespace tessivane
{
namespace
{
// The transform takes 2^11 = 2048 samples, which has to equal spectrumFrameLength.
constexpr int transformOrder = 11;
constexpr int highestBin = spectrumFrameLength / 2; // 1024
// Half the ratio between two band centres: 1000^(1/254).
constexpr float halfBandRatio = 1.027569f;

static_assert (spectrumBands == spectrumBandCount, "the analysers measure the bands the displays draw");

struct SharedTables
{
    std::array<float, spectrumBands> centres{};
    std::array<float, spectrumFrameLength> window{};
    float windowSum = 0.0f;
    juce::dsp::FFT transform{transformOrder};

    SharedTables()
    {
        for (int k = 0; k < spectrumBands; ++k)
            centres[(size_t)k] = spectrumBandCentre (k);
        for (int n = 0; n < spectrumFrameLength; ++n)
        {
            // A Hann window that reaches zero at both ends, n = 0 and n = 2047. Its sum, about
            // 1023.5, is kept to undo the window's loss of level in measure.
            window[(size_t)n] = (float)(0.5 - 0.5 * std::cos (2.0 * juce::MathConstants<double>::pi * n / 2047.0));
            windowSum += window[(size_t)n];
        }
    }
};

const SharedTables& tables()
{
    static const SharedTables shared;
    return shared;
}

std::int32_t loadSequence (const DisplayStream& ring) noexcept
{
    return ring.sequence.load (std::memory_order_acquire);
}

// The value may be half written; it means something only once the ring's sequence word is found
// unchanged.
template <typename Value>
Value racyRead (const Value& field) noexcept
{
    Value value{};
    copyWhileWritten (&value, &field, sizeof value);
    return value;
}

void rebuildBands (SpectrumDisplay& analyser, double sampleRate)
{
    for (int k = 0; k < spectrumBands; ++k)
    {
        auto& band = analyser.bands[(size_t)k];
        const float centre = tables().centres[(size_t)k];
        // The other fields of an out-of-range band keep their old values, so this flag must be
        // tested before they are used.
        band.inRange = 0.5 * sampleRate > (double)centre;
        if (!band.inRange)
            continue;
        const float bin = centre * (float)spectrumFrameLength / (float)sampleRate;
        // The whole bins within half a band of the centre. At 48 kHz a centre of 1000 Hz sits at
        // bin 42.67 and covers 42 to 43; 100 Hz sits at 4.27 and gives first 5, last 4, an empty
        // range that measure reads by interpolating between bins 4 and 5.
        band.firstBin = std::clamp ((int)std::ceil (bin / halfBandRatio), 1, highestBin);
        band.lastBin = std::clamp ((int)std::floor (bin * halfBandRatio), 1, highestBin);
        const float b = std::clamp (bin, 1.0f, (float)highestBin);
        band.lowBin = (int)b;
        band.highBin = band.lowBin >= highestBin - 1 ? highestBin : band.lowBin + 1;
        band.fraction = b - (float)band.lowBin;
    }
    analyser.lastSampleRate = sampleRate;
}

void measure (SpectrumDisplay& analyser)
{
    const auto& shared = tables();
    if (analyser.transform == nullptr)
        analyser.transform = &shared.transform;
    auto& work = analyser.work;
    for (int n = 0; n < spectrumFrameLength; ++n)
        work[(size_t)n] = analyser.frame.samples[(size_t)n] * shared.window[(size_t)n];
    // The transform works in place and writes real and imaginary pairs, so the buffer is longer
    // than the frame and its tail is cleared first.
    std::fill (work.begin() + spectrumFrameLength, work.end(), 0.0f);
    analyser.transform->performRealOnlyForwardTransform (work.data(), true);
    // Packing magnitudes into the same buffer works going upwards: entry i is written after pairs
    // 0 to i have been read.
    for (int i = 0; i <= highestBin; ++i)
        work[(size_t)i] = std::hypot (work[(size_t)(2 * i)], work[(size_t)(2 * i + 1)]);
    std::fill (work.begin() + highestBin + 1, work.end(), 0.0f);

    // A sine of amplitude 1 centred on a bin comes out of the transform as half the window's sum,
    // so this factor brings it back to 1.
    const float scale = 2.0f / shared.windowSum;
    for (int k = 0; k < spectrumBands; ++k)
    {
        const auto& band = analyser.bands[(size_t)k];
        float value = 0.0f;
        if (!band.inRange)
            value = 0.0f;
        else if (band.lastBin < band.firstBin)
            value =
                work[(size_t)band.lowBin] + (work[(size_t)band.highBin] - work[(size_t)band.lowBin]) * band.fraction;
        else
            value = *std::max_element (work.begin() + band.firstBin, work.begin() + band.lastBin + 1);
        analyser.targets[(size_t)k] = band.inRange ? scale * value : 0.0f;
    }
}
} // namespace

bool readSampleMailbox (const DisplayStream& ring, std::int32_t moduleId, SpectrumFrame& out,
                        std::uint64_t ownerToken) noexcept
{
    SpectrumFrame local;
    std::array<float, spectrumFrameLength> scratch;
    static_assert (sizeof (scratch) == sizeof (ring.ring));
    // A write in progress gets one more try; after that the caller keeps its previous frame, as
    // out is assigned on success alone.
    for (int attempt = 0; attempt < 2; ++attempt)
    {
        const auto before = loadSequence (ring);
        if ((before & 1) != 0 || racyRead (ring.ownerId) != moduleId ||
            (std::uint64_t)racyRead (ring.ownerToken) != ownerToken)
            continue;
        local.samples.fill (0.0f);
        local.sequence = before;
        local.source = racyRead (ring.writerIdentity);
        // Both values may be torn at this point, and the clamps keep the indexing below inside the
        // ring until the sequence check decides.
        const int count = std::clamp (racyRead (ring.publishedCount), 0, spectrumFrameLength);
        const int write = std::clamp (racyRead (ring.publishedWrite), 0, spectrumFrameLength - 1);
        // The whole ring in one read (a read per sample cost more than the analysis of a silent
        // frame), then in order from its oldest sample.
        copyWhileWritten (scratch.data(), ring.ring.data(), sizeof (scratch));
        // Samples end at the frame's last entry, with zeros before them if the ring is not full.
        // With count 3 and write 10, j runs from 2045 to 2047 and reads ring entries 7, 8 and 9.
        for (int j = spectrumFrameLength - count; j < spectrumFrameLength; ++j)
            local.samples[(size_t)j] = scratch[(size_t)((write + j) % spectrumFrameLength)];
        std::atomic_thread_fence (std::memory_order_acquire);
        if (ring.sequence.load (std::memory_order_relaxed) == before)
        {
            out = local;
            return true;
        }
    }
    return false;
}

bool updateSpectrumDisplay (SpectrumDisplay& analyser, std::span<const DisplayStream> rings, std::int32_t moduleId,
                            bool live, const DisplayStream* given, std::uint64_t ownerToken, double sampleRate,
                            double now) noexcept
{
    // The first call counts as a thirtieth of a second. Later ones use the real time in
    // milliseconds, held to 0.25 s after a pause and to 0 if the clock steps back.
    double dt = 1.0 / 30.0;
    if (analyser.lastUpdateTime >= 0.0)
        dt = std::clamp ((now - analyser.lastUpdateTime) / 1000.0, 0.0, 0.25);
    analyser.lastUpdateTime = now;
    bool reset = false;

    const auto takeFrame = [&]() -> bool
    {
        if (!std::isfinite (sampleRate) || sampleRate <= 0.0)
            return false;
        // A given ring is the sole candidate; the search through the others checks the owner first
        // to avoid copying rings of other modules.
        if (given != nullptr)
            return readSampleMailbox (*given, moduleId, analyser.frame, ownerToken);
        if (moduleId <= 0)
            return false;
        for (const auto& ring : rings)
            if (racyRead (ring.ownerId) == moduleId && (std::uint64_t)racyRead (ring.ownerToken) == ownerToken &&
                readSampleMailbox (ring, moduleId, analyser.frame, ownerToken))
                return true;
        return false;
    };

    // A module that is not live fades out through zero targets, whereas a failed read leaves the
    // targets as they were.
    if (!live)
        analyser.targets.fill (0.0f);
    else if (takeFrame())
    {
        const auto& frame = analyser.frame;
        const bool sameRate = sampleRate == analyser.lastSampleRate;
        const bool unchanged =
            frame.sequence == analyser.lastSequence && frame.source == analyser.lastSource && sameRate;
        if (!unchanged)
        {
            if (frame.source != analyser.lastSource || !sameRate)
            {
                // Levels of another source or rate are dropped at once instead of fading. The flag
                // remembers this, since the loop below compares against the cleared levels and
                // could miss the change.
                reset =
                    std::any_of (analyser.levels.begin(), analyser.levels.end(), [] (float v) { return v != 0.0f; });
                analyser.levels.fill (0.0f);
                analyser.targets.fill (0.0f);
            }
            analyser.lastSequence = frame.sequence;
            analyser.lastSource = frame.source;
            if (!sameRate)
                rebuildBands (analyser, sampleRate);
            if (std::all_of (frame.samples.begin(), frame.samples.end(), [] (float v) { return v == 0.0f; }))
                analyser.targets.fill (0.0f);
            else
                measure (analyser);
        }
    }

    // Time constants of 25 ms up and 180 ms down: after 1/30 s a rising level has covered about
    // 74% of the way, a falling one about 17%.
    const auto fast = (float)std::exp (-dt / (double)0.025f);
    const auto slow = (float)std::exp (-dt / (double)0.18f);
    bool changed = reset;
    bool active = false;
    for (int k = 0; k < spectrumBands; ++k)
    {
        const float old = analyser.levels[(size_t)k];
        const float target = analyser.targets[(size_t)k];
        const float level = target + (old - target) * (old < target ? fast : slow);
        analyser.levels[(size_t)k] = level;
        changed = changed || level != old;
        active = active || level > spectrumActiveLevel;
    }
    analyser.active = active;
    return changed;
}
} // namespace tessivane
