// The windowed-sinc read against the sums it stands for, written out tap after tap: reads faster than
// the source at every kernel length the players make, stereo and mono, within -100 dB of full scale.

#include "dsp/SincInterpolation.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <random>
#include <vector>

namespace tessivane::sinc_interpolation_test
{
namespace
{
// One read as its definition states it: the taps in order, each weighed by its table entry, the sums
// divided by the sum of the weights, then mixed with the linear read by the kernel's quality.
PlaybackValue tapByTap (const SincKernel& kernel, const float* left, const float* right, double position)
{
    const auto& tables = buildSincInterpolationTable();
    const int n = kernel.halfLength;
    const std::int64_t f = kernel.step;
    const int i = (int)position;
    const double d = position - i;
    std::int64_t at = (1 - n) * f - std::llround ((double)f * d) + (std::int64_t)SincTables::half * 32768 + 16384;
    double sumLeft = 0.0, sumRight = 0.0, weights = 0.0;
    for (int tap = i - n + 1; tap <= i + n; ++tap, at += f)
    {
        const double weight = tables.main[(size_t)(at >> 15)];
        sumLeft += weight * left[tap];
        sumRight += weight * right[tap];
        weights += weight;
    }
    const PlaybackValue sinc{(float)(sumLeft / weights), (float)(sumRight / weights)};
    const float q = kernel.quality;
    if (q >= 1.0f)
        return sinc;
    const auto linear = [d, i] (const float* channel)
    { return (float)((double)channel[i] + d * ((double)channel[i + 1] - (double)channel[i])); };
    const float linearLeft = linear (left), linearRight = linear (right);
    return {linearLeft + q * (sinc.left - linearLeft), linearRight + q * (sinc.right - linearRight)};
}

// The kernel a player makes for reading `rate` source frames per output sample (unhalved: the
// quality follows the same rate).
SincKernel kernelFor (double rate)
{
    SincKernel kernel;
    kernel.halfLength = std::min ((int)std::ceil (14.0 * rate), 512);
    kernel.step = std::llround ((double)SincKernel::unitStep / rate);
    kernel.quality = (float)std::min (64.0 * (rate - 1.0), 1.0);
    return kernel;
}

// Full-scale noise in both channels, frame by frame.
void fillWithNoise (std::vector<float>& left, std::vector<float>& right, std::mt19937& generator)
{
    std::uniform_real_distribution<float> fullScale (-1.0f, 1.0f);
    for (size_t k = 0; k < left.size(); ++k)
    {
        left[k] = fullScale (generator);
        right[k] = fullScale (generator);
    }
}

TEST (SampleInterpolation, FasterReadsStayWithinAHundredDecibelsOfTheirTapByTapSums)
{
    constexpr int frames = 4096;
    std::mt19937 generator (20261219);
    std::vector<float> left (frames), right (frames);
    fillWithNoise (left, right, generator);
    // Rates just above the source's (quality below 1), the range a half-rate copy leaves (1 to 2) and
    // beyond, where no copy is left to read and the kernel grows to its 1,024 taps. Between them the
    // tap counts leave every remainder of eight (1.1: none, 1.5: two, 1.25: four, 1.003: six).
    for (const double rate : {1.003, 1.0101, 1.1, 1.25, 1.37, 1.5, 1.71, 1.999, 2.6, 7.3, 36.5, 90.0})
    {
        SCOPED_TRACE (rate);
        const auto kernel = kernelFor (rate);
        std::uniform_real_distribution<double> inside (kernel.halfLength + 1.0, frames - kernel.halfLength - 2.0);
        for (int read = 0; read < 400; ++read)
        {
            const double position = inside (generator);
            const auto expected = tapByTap (kernel, left.data(), right.data(), position);
            const auto stereo = processSamplePlayback (kernel, left.data(), right.data(), 0, frames, -1, position);
            ASSERT_NEAR (stereo.left, expected.left, 1e-5f) << position;
            ASSERT_NEAR (stereo.right, expected.right, 1e-5f) << position;
            const auto mono = processSamplePlayback (kernel, left.data(), left.data(), 0, frames, -1, position);
            ASSERT_EQ (mono.left, mono.right);
            ASSERT_NEAR (mono.left, expected.left, 1e-5f) << position;
        }
    }
}

// A read set up once for a whole source gives what the read with the kernel given each time gives,
// bit for bit: inside the source, at its edges (where the taps are held to the edge frames), past
// them, and for the unit kernel that reads its polyphase rows.
TEST (SampleInterpolation, AReadSetUpOnceGivesWhatEachReadGivesToTheBit)
{
    constexpr int frames = 2000;
    std::mt19937 generator (20261220);
    std::vector<float> left (frames), right (frames);
    fillWithNoise (left, right, generator);
    std::uniform_real_distribution<double> anywhere (-20.0, frames + 20.0);
    for (const double rate : {1.0, 1.003, 1.1, 1.5, 1.999, 2.6, 36.5})
        for (const bool mono : {false, true})
        {
            SCOPED_TRACE (testing::Message() << rate << (mono ? " mono" : " stereo"));
            const auto kernel = kernelFor (rate);
            const float* second = mono ? left.data() : right.data();
            const auto read = prepareSincRead (kernel, left.data(), second, frames);
            for (int k = 0; k < 600; ++k)
            {
                const double position = k < 100   ? k * 0.37
                                        : k < 200 ? frames - 1 - (k - 100) * 0.37
                                                  : anywhere (generator);
                const auto expected = processSamplePlayback (kernel, left.data(), second, 0, frames, -1, position);
                const auto value = readSinc (read, position);
                ASSERT_EQ (std::bit_cast<std::uint32_t> (value.left), std::bit_cast<std::uint32_t> (expected.left))
                    << position;
                ASSERT_EQ (std::bit_cast<std::uint32_t> (value.right), std::bit_cast<std::uint32_t> (expected.right))
                    << position;
            }
        }
}
} // namespace
} // namespace tessivane::sinc_interpolation_test
