/*
 * Covers the steps that turn arbitrary audio into 2048-sample wavetable frames: limiting the peak,
 * resampling frames of another length, widening a table that does not move, and cutting a sound
 * into cycles or windows. Normalising and expanding work in place and report through a bool, with
 * the data left as it was on false; the other two return a new vector holding whole frames.
 * Expected values come from closed formulas or from the input itself, so the tolerances show how
 * exact each path must be. Empty, short and non-finite inputs are covered next to the normal ones.
 */
#include "wavetables/FrameConversion.h"
#include "wavetables/Wavetable.h"
#include "wavetables/WavetableTestFiles.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>

namespace tessivane::frame_conversion_test
{
namespace
{
constexpr int frameLength = Wavetable::frameLength;
constexpr double twoPi = juce::MathConstants<double>::twoPi;

TEST (NormaliseWavetableSamples, DividesOnlyPeaksAboveOne)
{
    // A peak of exactly 1 counts as within range. The loud case has a peak of 4, a power of two,
    // so its quotients are exact and can be compared with ==.
    std::vector<float> quiet{0.5f, -1.0f, 0.25f};
    EXPECT_TRUE (normaliseWavetableSamples (quiet.data(), quiet.data() + quiet.size()));
    EXPECT_EQ (quiet, (std::vector<float>{0.5f, -1.0f, 0.25f}));

    std::vector<float> loud{1.0f, -4.0f, 2.0f};
    EXPECT_TRUE (normaliseWavetableSamples (loud.data(), loud.data() + loud.size()));
    EXPECT_EQ (loud, (std::vector<float>{0.25f, -1.0f, 0.5f}));

    // An empty range has no peak to divide by and still counts as success.
    EXPECT_TRUE (normaliseWavetableSamples (loud.data(), loud.data()));
}

TEST (NormaliseWavetableSamples, RefusesNonFiniteSamplesWithoutChangingAny)
{
    for (auto bad : {std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity(),
                     -std::numeric_limits<float>::infinity()})
    {
        // The 3.0 stands before the bad value and would call for scaling, so the range has to be
        // checked to its end before the first sample is written.
        std::vector<float> samples{3.0f, bad, 2.0f};
        EXPECT_FALSE (normaliseWavetableSamples (samples.data(), samples.data() + samples.size()));
        EXPECT_EQ (samples[0], 3.0f);
        EXPECT_EQ (samples[2], 2.0f);
    }
}

TEST (ResampleWavetableFrames, CopiesFramesOfTheRightSize)
{
    auto source = test::harmonicFrame (frameLength, {{3, 0.5f}});
    const auto second = test::harmonicFrame (frameLength, {{5, 0.5f}});
    source.insert (source.end(), second.begin(), second.end());
    // Frames that already have the target length must come through bit for bit, without a trip
    // through interpolation or a transform.
    EXPECT_EQ (resampleWavetableFrames (source, 2, frameLength), source);
}

TEST (ResampleWavetableFrames, StretchesOtherSizesLinearlyAroundTheFrameEnd)
{
    // 600 is not a power of two, so this length takes the linear path, where output i reads source
    // position i x 600 / 2048. Output 1024 lands exactly on sample 300.
    std::vector<float> source (600);
    for (size_t index = 0; index < source.size(); ++index)
        source[index] = (float)index / 600.0f;
    const auto frame = resampleWavetableFrames (source, 1, 600);
    ASSERT_EQ (frame.size(), (size_t)frameLength);
    // Output 2047 lies at 599.707 of the source: between its last sample and, wrapped, its first.
    const auto position = (float)(2047 * 600) * (1.0f / 2048.0f);
    const auto fraction = position - 599.0f;
    EXPECT_FLOAT_EQ (frame[2047], source[599] + (source[0] - source[599]) * fraction);
    EXPECT_FLOAT_EQ (frame[1024], source[300]);
    EXPECT_EQ (frame[0], 0.0f);
}

TEST (ResampleWavetableFrames, SpectralStretchKeepsAPowerOfTwoSineAndItsOffset)
{
    auto source = test::harmonicFrame (256, {{1, 0.8f}});
    for (auto& sample : source)
        sample += 0.1f;
    const auto frame = resampleWavetableFrames (source, 1, 256);
    // Linear interpolation of this 256-sample sine would be off by up to about 6e-5, so the 1e-5
    // tolerance holds only for the spectral path. The added 0.1 checks that the mean survives it.
    for (int index = 0; index < frameLength; index += 11)
        EXPECT_NEAR (frame[(size_t)index], 0.1 + 0.8 * std::sin (twoPi * index / frameLength), 1.0e-5) << index;
}

TEST (ResampleWavetableFrames, LongFramesLoseHarmonicsAbove1023)
{
    // A 2048-sample frame can carry harmonics up to 1023 in full. Harmonic 1500 must be removed
    // before the length shrinks, otherwise it would fold back to 2048 - 1500 = 548.
    const auto source = test::harmonicFrame (4096, {{3, 0.5f}, {1500, 0.4f}});
    const auto frame = resampleWavetableFrames (source, 1, 4096);
    for (int index = 0; index < frameLength; index += 5)
        EXPECT_NEAR (frame[(size_t)index], 0.5 * std::sin (twoPi * 3 * index / frameLength), 1.0e-5) << index;
}

TEST (ResampleWavetableFrames, TheSourcesNyquistBinKeepsItsAmplitude)
{
    // Two-sample frames +a, -a are harmonic 1 of a 2-sample cycle: a cosine of amplitude a.
    const std::vector<float> source{0.6f, -0.6f};
    const auto frame = resampleWavetableFrames (source, 1, 2);
    // The bin's value is 0.6 + 0.6 = 1.2, and dividing by the 2 samples gives 0.6. Doubling it
    // like an ordinary bin, which has a mirror image, would give 1.2 instead.
    for (int index = 0; index < frameLength; index += 9)
        EXPECT_NEAR (frame[(size_t)index], 0.6 * std::cos (twoPi * index / frameLength), 1.0e-5) << index;
}

TEST (ResampleWavetableFrames, MissingSourceFramesStaySilent)
{
    // 700 samples hold one frame of 512 and a remainder of 188. The incomplete second frame is
    // left silent as a whole, not padded, and the third has no data at all.
    const std::vector<float> source (700, 0.5f);
    const auto frames = resampleWavetableFrames (source, 3, 512);
    ASSERT_EQ (frames.size(), (size_t)3 * frameLength);
    EXPECT_NEAR (frames[100], 0.5f, 1.0e-5f);
    EXPECT_EQ (test::peakMagnitude (frames.data() + frameLength, 2 * frameLength), 0.0f);
    // A source frame length of 0 must still yield the requested number of frames.
    EXPECT_EQ (resampleWavetableFrames (source, 2, 0).size(), (size_t)2 * frameLength);
}

// ---------------------------------------------------------------------------------------------

std::vector<float> twoFrames (float secondScale)
{
    auto frames = test::harmonicFrame (frameLength, {{1, 0.8f}, {4, 0.2f}});
    // The copy is needed because push_back may reallocate the vector that would otherwise be
    // iterated.
    const auto first = frames;
    for (auto value : first)
        frames.push_back (value * secondScale);
    return frames;
}

TEST (ExpandStaticWavetable, OneFrameAlwaysBecomesThreeAroundIt)
{
    auto frames = test::harmonicFrame (frameLength, {{1, 0.8f}, {4, 0.2f}});
    const auto original = frames;
    ASSERT_TRUE (expandStaticWavetable (frames));
    ASSERT_EQ (frames.size(), (size_t)3 * frameLength);
    // The original frame moves to the middle unchanged, so the middle of the table still sounds as
    // before.
    EXPECT_TRUE (std::equal (original.begin(), original.end(), frames.begin() + frameLength));

    // The outer frames read the middle one at i ∓ 71.68·sin(2πi/2048).
    for (int index : {0, 300, 512, 1024, 1700, 2047})
    {
        // The shift is at most 3.5 % of a cycle. At index 300 it is about 57.0, so the first frame
        // reads near 243.0 and the third near 357.0. It changes by less than 0.22 per sample, so
        // the positions stay inside the cycle and only the right-hand neighbour needs wrapping.
        const auto warp = 71.68 * std::sin (twoPi * index / frameLength);
        const auto expect = [&] (double position)
        {
            const auto base = (int)std::floor (position);
            const auto next = (base + 1) % frameLength;
            return original[(size_t)base] +
                   (original[(size_t)next] - original[(size_t)base]) * (float)(position - base);
        };
        EXPECT_NEAR (frames[(size_t)index], expect (index - warp), 1.0e-6) << index;
        EXPECT_NEAR (frames[(size_t)(2 * frameLength + index)], expect (index + warp), 1.0e-6) << index;
    }
    EXPECT_NE (frames[300], original[300]);
}

TEST (ExpandStaticWavetable, FramesWithinSixPercentOfTheMiddleExpand)
{
    // A 5 % change counts as static and is replaced by three frames; 10 % counts as movement, and
    // the table is returned untouched. An empty table has no frame to build from and is refused.
    auto nearly = twoFrames (1.05f);
    EXPECT_TRUE (expandStaticWavetable (nearly));
    EXPECT_EQ (nearly.size(), (size_t)3 * frameLength);

    auto moving = twoFrames (1.1f);
    const auto before = moving;
    EXPECT_FALSE (expandStaticWavetable (moving));
    EXPECT_EQ (moving, before);

    std::vector<float> none;
    EXPECT_FALSE (expandStaticWavetable (none));
}

TEST (ExpandStaticWavetable, ThreeFramesWhoseLastMovesTenPercentStay)
{
    auto frames = test::harmonicFrame (frameLength, {{2, 0.7f}});
    const auto middle = frames;
    // The first two frames are identical, so the last one alone is enough to mark the table as
    // moving.
    frames.insert (frames.end(), middle.begin(), middle.end());
    for (auto value : middle)
        frames.push_back (value * 1.1f);
    const auto before = frames;
    EXPECT_FALSE (expandStaticWavetable (frames));
    EXPECT_EQ (frames, before);
}

// ---------------------------------------------------------------------------------------------

double frameMean (const float* frame)
{
    double sum = 0.0;
    for (int index = 0; index < frameLength; ++index)
        sum += frame[index];
    return sum / frameLength;
}

TEST (ExtractWavetableFromAudio, HundredHertzSineGivesNinetyEightCycles)
{
    // One second at 44100 Hz holds cycles of 441 samples, each stretched to 2048.
    const auto sound = test::sineCycles (44100, 100.0);
    const auto frames = extractWavetableFromAudio (sound.data(), sound.data() + sound.size(), 44100.0);
    ASSERT_EQ (frames.size(), (size_t)98 * frameLength);
    // Every frame is one whole cycle starting at a rising zero crossing, mean removed.
    for (int frame : {0, 50, 97})
    {
        const auto* samples = frames.data() + (size_t)frame * frameLength;
        EXPECT_NEAR (frameMean (samples), 0.0, 1.0e-6);
        // Comparing with a sine from phase 0 also checks alignment: a cycle cut elsewhere would
        // miss the tolerance even with the right shape.
        for (int index = 0; index < frameLength; index += 64)
            EXPECT_NEAR (samples[index], std::sin (twoPi * index / frameLength), 2.0e-3) << frame << " " << index;
    }
}

TEST (ExtractWavetableFromAudio, ToneAboveTheHighestPitchUsesWindows)
{
    // At 4.41 samples per cycle there is too little left to stretch, so the sound is cut into
    // full-length windows instead.
    const auto sound = test::sineCycles (44100, 10000.0);
    const auto frames = extractWavetableFromAudio (sound.data(), sound.data() + sound.size(), 44100.0);
    // ⌈44100 / 2048⌉ = 22 windows, each faded in and out.
    ASSERT_EQ (frames.size(), (size_t)22 * frameLength);
    EXPECT_EQ (frames[0], 0.0f);
    EXPECT_EQ (frames[(size_t)(frameLength - 1)], 0.0f);
}

TEST (ExtractWavetableFromAudio, FlatSoundGivesSilentWindows)
{
    // A constant has no pitch, so it is also windowed: 5000 / 2048 = 2.44, rounded up to 3.
    const std::vector<float> flat (5000, 0.3f);
    const auto frames = extractWavetableFromAudio (flat.data(), flat.data() + flat.size(), 48000.0);
    ASSERT_EQ (frames.size(), (size_t)3 * frameLength);
    // The mean is summed in single precision, so only rounding is left of the offset.
    EXPECT_LT (test::peakMagnitude (frames.data(), frames.size()), 1.0e-5f);
}

TEST (ExtractWavetableFromAudio, UnpitchedSoundGivesFadedWindowsAtEvenSpacing)
{
    // The fixed seed makes the noise repeatable. Expected values are computed from the noise
    // itself, so they do not depend on how a standard library implements the distribution.
    std::mt19937 random (7);
    std::uniform_real_distribution<float> noise (-1.0f, 1.0f);
    std::vector<float> sound (3000);
    for (auto& sample : sound)
        sample = noise (random);
    const auto frames = extractWavetableFromAudio (sound.data(), sound.data() + sound.size(), 44100.0);
    // 3000 / 2048 rounds up to 2 windows. They overlap, so that the last one ends exactly with the
    // sound and needs no padding.
    ASSERT_EQ (frames.size(), (size_t)2 * frameLength);

    // Window 1 starts at 3000 − 2048 = 952; the middle samples carry no fade.
    for (int window = 0; window < 2; ++window)
    {
        const auto start = window == 0 ? 0 : 952;
        const auto* frame = frames.data() + (size_t)window * frameLength;
        double sum = 0.0;
        for (int index = 0; index < frameLength; ++index)
            sum += sound[(size_t)(start + index)];
        // The mean belongs to the window, not to the whole sound, and is taken before the fade;
        // the other order would leave the ends away from zero.
        const auto mean = (float)(sum / frameLength);
        for (int index = 256; index < frameLength - 256; index += 50)
            EXPECT_NEAR (frame[index], sound[(size_t)(start + index)] - mean, 1.0e-4) << window << " " << index;
        EXPECT_EQ (frame[0], 0.0f);
        // Each fade lasts 256 samples, so sample 128 is halfway up and carries a gain of 0.5.
        EXPECT_NEAR (frame[128], (sound[(size_t)(start + 128)] - mean) * 0.5f, 1.0e-4);
    }
}

TEST (ExtractWavetableFromAudio, LongSoundsGiveAtMost128Frames)
{
    // The limit applies to both paths: 900 cycles here, and the noise below is long enough for 300
    // windows.
    const auto cycles = test::sineCycles (44100 * 3, 300.0 * 3); // 900 cycles of 147 samples
    EXPECT_EQ (extractWavetableFromAudio (cycles.data(), cycles.data() + cycles.size(), 44100.0).size(),
               (size_t)128 * frameLength);

    std::mt19937 random (3);
    std::uniform_real_distribution<float> noise (-1.0f, 1.0f);
    std::vector<float> long_noise (2048 * 300);
    for (auto& sample : long_noise)
        sample = noise (random);
    EXPECT_EQ (extractWavetableFromAudio (long_noise.data(), long_noise.data() + long_noise.size(), 44100.0).size(),
               (size_t)128 * frameLength);
}

TEST (ExtractWavetableFromAudio, VeryShortSoundsAreOneStretchedFrame)
{
    // The samples average 0.25, and equality with plain resampling shows that a sound this short
    // keeps its mean and gets no fade.
    const std::vector<float> tiny{0.0f, 0.5f, 1.0f, 0.5f, 0.0f, -0.5f};
    const auto frames = extractWavetableFromAudio (tiny.data(), tiny.data() + tiny.size(), 44100.0);
    ASSERT_EQ (frames.size(), (size_t)frameLength);
    EXPECT_EQ (frames, resampleWavetableFrames (tiny, 1, 6));
    // Even an empty range or a single sample at rate 0 yields one whole frame, so callers can rely
    // on a non-empty result.
    EXPECT_EQ (extractWavetableFromAudio (nullptr, nullptr, 44100.0).size(), (size_t)frameLength);
    EXPECT_EQ (extractWavetableFromAudio (tiny.data(), tiny.data() + 1, 0.0).size(), (size_t)frameLength);
}

TEST (ExtractWavetableFromAudio, OddSampleRatesNeverBreakTheAnalysis)
{
    const auto sound = test::sineCycles (10000, 50.0);
    // The rate takes part in the pitch search. Zero, negative, huge and NaN values must still end
    // in 1 to 128 whole frames; NaN needs its own case because each ordered comparison with it is
    // false.
    for (double rate : {0.0, -1.0, 1.0e12, std::numeric_limits<double>::quiet_NaN()})
    {
        const auto frames = extractWavetableFromAudio (sound.data(), sound.data() + sound.size(), rate);
        EXPECT_GE (frames.size(), (size_t)frameLength);
        EXPECT_EQ (frames.size() % frameLength, 0u);
        EXPECT_LE (frames.size(), (size_t)128 * frameLength);
    }
}
} // namespace
} // namespace tessivane::frame_conversion_test
