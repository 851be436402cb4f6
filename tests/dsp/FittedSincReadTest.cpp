// The fitted sinc read of a grain against the table read it stands for: within -100 dB of full scale
// wherever its fit covers the kernel, the table read itself, to the bit, wherever it does not.

#include "dsp/FittedSincRead.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <memory>
#include <random>
#include <vector>

namespace tessivane::fitted_sinc_read_test
{
namespace
{
// The kernel a grain makes for reading `rate` source frames per output sample of a copy read at
// `unhalved` frames per sample of the sample itself (its quality follows that rate).
SincKernel kernelFor (double rate, double unhalved)
{
    SincKernel kernel;
    kernel.halfLength = std::min ((int)std::ceil (14.0 * rate), 512);
    kernel.step = std::llround ((double)SincKernel::unitStep / rate);
    kernel.quality = (float)std::min (64.0 * (unhalved - 1.0), 1.0);
    return kernel;
}

// Full-scale noise in both channels of `frames` frames.
struct NoiseSource
{
    std::vector<float> left, right;

    NoiseSource (int frames, std::mt19937& generator)
        : left ((size_t)frames)
        , right ((size_t)frames)
    {
        std::uniform_real_distribution<float> fullScale (-1.0f, 1.0f);
        for (size_t k = 0; k < left.size(); ++k)
        {
            left[k] = fullScale (generator);
            right[k] = fullScale (generator);
        }
    }
};

bool fitsArePossible()
{
#if defined(__x86_64__) && defined(__GNUC__)
    __builtin_cpu_init();
    return __builtin_cpu_supports ("avx2") && __builtin_cpu_supports ("fma");
#else
    return false;
#endif
}

TEST (FittedSincRead, ReadsStayWithinAHundredDecibelsOfTheTableRead)
{
    constexpr int frames = 6000;
    std::mt19937 generator (20261229);
    const NoiseSource source (frames, generator);
    const auto& left = source.left;
    const auto& right = source.right;
    // Rates just above the source's (mixed with the linear read), across the range a half-rate copy
    // leaves, up to the longest kernel the fit covers; the tap counts leave every remainder of eight
    // and a fraction in table units takes every offset range's pieces.
    const auto read = std::make_unique<FittedSincRead>();
    for (const double rate : {1.0001, 1.003, 1.0101, 1.05, 1.1, 1.25, 1.37, 1.5, 1.71, 1.9, 1.999})
        for (const bool mono : {false, true})
        {
            SCOPED_TRACE (testing::Message() << rate << (mono ? " mono" : " stereo"));
            const auto kernel = kernelFor (rate, rate);
            const float* second = mono ? left.data() : right.data();
            prepareFittedSincRead (*read, kernel, left.data(), second, frames);
            EXPECT_EQ (read->sinc != nullptr, fitsArePossible());
            std::uniform_real_distribution<double> inside (kernel.halfLength, frames - kernel.halfLength - 1.0);
            float worst = 0.0f;
            for (int k = 0; k < 3000; ++k)
            {
                const double position = inside (generator);
                const auto expected = processSamplePlayback (kernel, left.data(), second, 0, frames, -1, position);
                const auto value = readFittedSinc (*read, position);
                ASSERT_TRUE (std::isfinite (value.left) && std::isfinite (value.right));
                if (mono)
                    ASSERT_EQ (value.left, value.right);
                worst =
                    std::max ({worst, std::abs (value.left - expected.left), std::abs (value.right - expected.right)});
            }
            EXPECT_LE (worst, 1e-5f);
        }
}

// Where the fit does not reach, the read is the table read to the bit: reads whose taps pass the
// source's edges (held to the edge frames), the unit kernel's polyphase rows, and kernels longer than
// 56 taps (no half-rate copy left to read).
TEST (FittedSincRead, WhereTheFitDoesNotReachTheReadIsTheTableRead)
{
    constexpr int frames = 2000;
    std::mt19937 generator (20261230);
    const NoiseSource source (frames, generator);
    const auto& left = source.left;
    const auto& right = source.right;
    const auto read = std::make_unique<FittedSincRead>();
    // The unit kernel reads a copy at twice the sample's rate; the longest kernels read the sample.
    for (const double rate : {1.0, 1.5, 1.999, 2.6, 36.5})
    {
        SCOPED_TRACE (rate);
        const auto kernel = kernelFor (rate, rate == 1.0 ? 2.0 : rate);
        prepareFittedSincRead (*read, kernel, left.data(), right.data(), frames);
        const bool everywhere = rate == 1.0 || kernel.halfLength > 28;
        EXPECT_FALSE (everywhere && read->sinc != nullptr);
        std::uniform_real_distribution<double> anywhere (-20.0, frames + 20.0);
        for (int k = 0; k < 400; ++k)
        {
            const double position = k < 100 ? k * 0.37 : k < 200 ? frames - 1 - (k - 100) * 0.37 : anywhere (generator);
            const int whole = (int)std::clamp (position, 0.0, frames - 1.0);
            if (!everywhere && whole - kernel.halfLength + 1 >= 0 && whole + kernel.halfLength < frames)
                continue; // inside: the fit's, held to -100 dB above
            const auto expected = processSamplePlayback (kernel, left.data(), right.data(), 0, frames, -1, position);
            const auto value = readFittedSinc (*read, position);
            ASSERT_EQ (std::bit_cast<std::uint32_t> (value.left), std::bit_cast<std::uint32_t> (expected.left))
                << position;
            ASSERT_EQ (std::bit_cast<std::uint32_t> (value.right), std::bit_cast<std::uint32_t> (expected.right))
                << position;
        }
    }
}
} // namespace
} // namespace tessivane::fitted_sinc_read_test
