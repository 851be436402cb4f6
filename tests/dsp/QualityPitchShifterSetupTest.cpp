/*
 * Checks the sizes, windows and side-lobe table that a pitch shifter setup derives from a mode and
 * a sample rate. One table of cases drives both parameterised tests: the first compares the sizes,
 * the second lays the window product out at the hop and checks that it sums to one. The side-lobe
 * table is checked separately, against its formula evaluated in double precision.
 */
#include "dsp/QualityPitchShifterSetup.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

namespace tessivane::quality_pitch_shifter_setup_test
{
namespace
{
constexpr int quality = QualityPitchShifter::qualityMode;
constexpr int balanced = QualityPitchShifter::balancedMode;

struct FrameSizes
{
    const char* name;
    int mode;
    double requestedRate;
    double rate;
    int hop;
    int latency;
    int window;
    int fftSize;
};

// GoogleTest finds this overload through the type's namespace and prints the case name in place of
// the struct's raw bytes.
void PrintTo (const FrameSizes& sizes, std::ostream* out)
{
    *out << sizes.name;
}

class ShifterSetup : public testing::TestWithParam<FrameSizes>
{
};

TEST_P (ShifterSetup, SizesItsFramesForModeAndRate)
{
    const auto& expected = GetParam();
    const QualityPitchShifter::Setup setup (expected.mode, expected.requestedRate);

    EXPECT_EQ (setup.sampleRate(), expected.rate);
    EXPECT_EQ (setup.mode(), expected.mode);
    EXPECT_EQ (setup.hop(), expected.hop);
    EXPECT_EQ (setup.latency(), expected.latency);
    EXPECT_EQ (setup.windowLength(), expected.window);
    EXPECT_EQ (setup.lead(), expected.window - expected.latency);
    EXPECT_EQ (setup.fftSize(), expected.fftSize);
    EXPECT_EQ (setup.fft().getSize(), expected.fftSize);
    EXPECT_EQ (setup.analysisWindow().size(), (size_t)expected.window);
    // The synthesis window covers the analysis window from lead() = W - L up to L, which is 2L - W
    // samples. For Quality48k that is 2 x 2304 - 3456 = 1152, or three hops.
    EXPECT_EQ (setup.synthesisWindow().size(), (size_t)(2 * expected.latency - expected.window));
    EXPECT_EQ (setup.windowProduct().size(), setup.synthesisWindow().size());
    // A synthesis window shorter than the hop would leave gaps between frames. OtherMode48k sits
    // right on this limit: 2 x 768 - 1152 = 384.
    EXPECT_GE (setup.synthesisLength(), setup.hop());
}

// Frames of the window product laid every H samples add up to one wherever they all overlap, so a
// spectrum that is left alone comes back unchanged.
TEST_P (ShifterSetup, WindowProductOverlapAddsToOneAtTheHop)
{
    const QualityPitchShifter::Setup setup (GetParam().mode, GetParam().requestedRate);
    const auto& product = setup.windowProduct();
    const int length = (int)product.size();
    const int hop = setup.hop();
    // Enough frames for a steady stretch whatever the overlap. With length 1152 and hop 384 there
    // are 7, and samples 1151 to 2687 are checked.
    const int frames = length / hop + 4;

    std::vector<double> sum ((size_t)(frames * hop + length), 0.0);
    for (int frame = 0; frame < frames; ++frame)
        for (int k = 0; k < length; ++k)
            sum[(size_t)(frame * hop + k)] += product[(size_t)k];

    // Steady from the end of the first frame to the start of the last one.
    for (int n = length - 1; n < frames * hop; ++n)
        ASSERT_NEAR (sum[(size_t)n], 1.0, 1e-5) << "sample " << n;

    for (int k = 0; k < length; ++k)
        ASSERT_FLOAT_EQ (product[(size_t)k],
                         setup.synthesisWindow()[(size_t)k] * setup.analysisWindow()[(size_t)(setup.lead() + k)]);
}

// Rates that are NaN, infinite or negative fall back to 44100, and a huge one is held to 768000.
// Each size is rounded from the rate by itself, not built from the rounded hop: at 44100 the
// quality latency is 2117, not 6 x 353 = 2118. The FFT size is the next power of two that holds
// the window.
INSTANTIATE_TEST_SUITE_P (
    ModesAndRates, ShifterSetup,
    testing::Values (
        FrameSizes{"Quality48k", quality, 48000.0, 48000.0, 384, 2304, 3456, 4096},
        FrameSizes{"Balanced48k", balanced, 48000.0, 48000.0, 384, 1152, 1536, 2048},
        FrameSizes{"Quality8k", quality, 8000.0, 8000.0, 64, 384, 576, 1024},
        // The least hop and latency; the window is raised to L + H.
        FrameSizes{"Balanced1k", balanced, 1000.0, 1000.0, 8, 64, 72, 128},
        // No latency of its own: two hops, and the window lowered to 2L - H.
        FrameSizes{"OtherMode48k", 0, 48000.0, 48000.0, 384, 768, 1152, 2048},
        FrameSizes{"NaNRate", quality, std::numeric_limits<double>::quiet_NaN(), 44100.0, 353, 2117, 3175, 4096},
        FrameSizes{"NegativeRate", balanced, -48000.0, 44100.0, 353, 1058, 1411, 2048},
        FrameSizes{"InfiniteRate", quality, std::numeric_limits<double>::infinity(), 44100.0, 353, 2117, 3175, 4096},
        FrameSizes{"HugeRate", quality, 1.0e12, 768000.0, 6144, 36864, 55296, 65536}),
    [] (const testing::TestParamInfo<FrameSizes>& info) { return std::string (info.param.name); });

TEST (ShifterSetupSideLobes, StartAtZeroAndFallWithDistance)
{
    struct Case
    {
        int mode;
        // For quality 12 x 4096 / 3456 = 14.2, rounded up to 15; for balanced 12 x 2048 / 1536 is
        // exactly 16.
        size_t size; // ceil(12 N / W)
    };
    for (const auto& c : {Case{quality, 15}, Case{balanced, 16}})
    {
        const QualityPitchShifter::Setup setup (c.mode, 48000.0);
        const auto& table = setup.sideLobeTable();
        ASSERT_EQ (table.size(), c.size) << c.mode;
        EXPECT_EQ (table[0], 0.0f);

        const double ratio = (double)setup.windowLength() / setup.fftSize();
        for (size_t i = 1; i < table.size(); ++i)
        {
            // The floor of 2.3 keeps v away from 1, where the divisor below would be zero. With
            // the quality ratio of 0.84375, entries 1 to 3 are held to it and entry 4 (2.95) is
            // the first beyond.
            const double v = std::max ((i - 0.5) * ratio, 2.3);
            const double g = 0.41380283 / ((v * v - 1.0) * v);
            EXPECT_NEAR (table[i], g * g, 1e-9) << c.mode << " entry " << i;
            if (i > 1)
            {
                // Entries held to the floor are equal, so the fall cannot be strict. Entry 1 is
                // left out because entry 0 is zero.
                EXPECT_LE (table[i], table[i - 1]) << c.mode << " entry " << i;
            }
        }
    }
}
} // namespace
} // namespace tessivane::quality_pitch_shifter_setup_test
