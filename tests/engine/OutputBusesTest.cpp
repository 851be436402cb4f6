// How one sample's bus sums reach the host's buffers: non-finite values, the clamp and the no-clip
// flag, mono buses, the effect edition's dry/wet blend, and buses the host does not have.

#include "BlockTestSupport.h"

#include "engine/interface/OutputBuses.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <limits>
#include <ostream>
#include <vector>

namespace tessivane::test::output_buses
{
namespace
{
// One value placed on both sides of bus 0, and what has to arrive in the host's buffer.
struct BusValueCase
{
    const char* name;
    float value;
    bool noClip;
    float written;
};

void PrintTo (const BusValueCase& c, std::ostream* os)
{
    *os << c.name;
}

class BusValue : public ::testing::TestWithParam<BusValueCase>
{
};

// Writes a single sample, at position 2 of a four-sample stereo buffer, and reads the same
// position back on both channels.
TEST_P (BusValue, IsWrittenFiniteAndClampedUnlessNoClip)
{
    juce::AudioBuffer<float> main (2, 4);
    main.clear();
    const auto targets = outputBusTargets (main, ExtraOutputChannels{});
    BusAccumulators buses{};
    buses[0] = {GetParam().value, GetParam().value, false};
    BusWriteSettings settings;
    settings.noClip = GetParam().noClip;
    writeOutputBuses (targets, buses, 2, settings);
    EXPECT_EQ (main.getSample (0, 2), GetParam().written);
    EXPECT_EQ (main.getSample (1, 2), GetParam().written);
}

constexpr float infinity = std::numeric_limits<float>::infinity();

// A value that is not finite becomes 0 and is not clamped to an edge, whatever noClip says. Finite
// values are held to the range -1 to 1 unless noClip is set: 1.5 becomes 1 or stays 1.5. The case
// names become test names, so they must be unique and free of spaces.
INSTANTIATE_TEST_SUITE_P (
    Values, BusValue,
    ::testing::Values (BusValueCase{"nan", std::numeric_limits<float>::quiet_NaN(), false, 0.0f},
                       BusValueCase{"nanNoClip", std::numeric_limits<float>::quiet_NaN(), true, 0.0f},
                       BusValueCase{"infinityNoClip", infinity, true, 0.0f}, BusValueCase{"over", 1.5f, false, 1.0f},
                       BusValueCase{"overNoClip", 1.5f, true, 1.5f}, BusValueCase{"under", -2.0f, false, -1.0f},
                       BusValueCase{"inside", 0.75f, false, 0.75f}),
    [] (const auto& info) { return std::string (info.param.name); });

TEST (OutputBuses, AMonoBusReceivesTheAverageOfLeftAndRight)
{
    juce::AudioBuffer<float> main (1, 4);
    main.clear();
    std::vector<float> extraLeft (4, 0.0f);
    ExtraOutputChannels extra{};
    // Bus 0 is the main buffer, so the extra channels start at bus 1, two entries each: 0 and 1
    // for bus 1, 2 and 3 for bus 2.
    extra[2] = extraLeft.data(); // bus 2, left only
    const auto targets = outputBusTargets (main, extra);
    // Counts bus 0 and bus 2. Bus 1 has no channel pointers and is left out, so present buses need
    // not be neighbours.
    ASSERT_EQ (targets.presentCount, 2);

    BusAccumulators buses{};
    buses[0] = {0.2f, 0.6f, true};
    buses[2] = {-0.5f, 0.1f, false};
    writeOutputBuses (targets, buses, 1, BusWriteSettings{});
    // (0.2 + 0.6) / 2 is 0.4 and (-0.5 + 0.1) / 2 is -0.2. The third field is true for one bus and
    // false for the other, and both are averaged.
    EXPECT_FLOAT_EQ (main.getSample (0, 1), 0.4f);
    EXPECT_FLOAT_EQ (extraLeft[1], -0.2f);
}

TEST (OutputBuses, TheWetRampBlendsBusZeroWithTheDryInputAndFadesTheOthers)
{
    juce::AudioBuffer<float> main (2, 1);
    std::vector<float> extraLeft (1), extraRight (1);
    ExtraOutputChannels extra{};
    extra[0] = extraLeft.data();
    extra[1] = extraRight.data();
    const auto targets = outputBusTargets (main, extra);

    // Bus 0 gets dry x (1 - wet) + sum x wet: at 0.25 that is 0.8 x 0.75 + 0.2 x 0.25 = 0.65. Bus
    // 1 has no dry part and is only scaled: 0.4 x 0.25 = 0.1.
    for (const auto& [wet, mainLeft, extra1] : {std::tuple{0.0f, 0.8f, 0.0f}, {0.25f, 0.65f, 0.1f}, {1.0f, 0.2f, 0.4f}})
    {
        BusAccumulators buses{};
        buses[0] = {0.2f, 0.2f, false};
        buses[1] = {0.4f, 0.4f, false};
        BusWriteSettings settings;
        settings.hasWetRamp = true;
        settings.wet = wet;
        settings.alignedDry = {0.8f, 0.8f, false};
        writeOutputBuses (targets, buses, 0, settings);
        EXPECT_FLOAT_EQ (main.getSample (0, 0), mainLeft) << "wet " << wet;
        EXPECT_FLOAT_EQ (extraLeft[0], extra1) << "wet " << wet;
    }
}

// The run writer (what the engine uses) writes, bit for bit, what the sample writer writes, for values
// at and beyond every edge, with and without clipping and a wet ramp, on a stereo and a mono bus, over a
// short run and a whole one.
TEST (OutputBuses, TheRunWriterWritesWhatTheSampleWriterWrites)
{
    constexpr float nan = std::numeric_limits<float>::quiet_NaN();
    constexpr float largest = std::numeric_limits<float>::max();
    // Holds -0.0 and 0.0, which differ only in the sign bit, and 1.0e-40, which is too small for a
    // normal float.
    const std::vector<float> edges{nan,   infinity, -infinity, largest, -largest, 1.5f,   -2.0f, 1.0f,
                                   -1.0f, 0.75f,    -0.0f,     0.0f,    1.0e-40f, -0.25f, 3.0f};
    // Results are compared as bits because == calls -0.0 and 0.0 equal and a NaN unequal to
    // itself.
    const auto bitsOf = [] (float value)
    {
        std::uint32_t bits = 0;
        std::memcpy (&bits, &value, sizeof bits);
        return bits;
    };

    for (const int count : {(int)edges.size(), maxRunLength})
    {
        // The edges again and again, each time in another place of the run.
        std::vector<float> values;
        // Each round through the 15 edges starts one edge further on: i = 14 gives index 14, i =
        // 15 gives (15 + 1) % 15 = 1.
        for (int i = 0; i < count; ++i)
            values.push_back (edges[(size_t)((i + i / (int)edges.size()) % (int)edges.size())]);
        for (const int channels : {2, 1})
            for (const bool noClip : {false, true})
                for (const bool wetRamp : {false, true})
                {
                    // Names the combination in a failure message, as the same checks run for every
                    // count, channel number and setting.
                    SCOPED_TRACE (testing::Message() << count << " samples, " << channels << " channels, noClip "
                                                     << noClip << ", wet ramp " << wetRamp);
                    juce::AudioBuffer<float> byRun (channels, count), bySample (channels, count);
                    const auto runTargets = outputBusTargets (byRun, ExtraOutputChannels{});
                    const auto sampleTargets = outputBusTargets (bySample, ExtraOutputChannels{});
                    RunBuses sums{};
                    StereoRun dry{};
                    std::array<float, (size_t)maxRunLength> wet{};
                    // Without a ramp the run writer is still handed this array, then holding 1
                    // throughout.
                    wet.fill (1.0f);
                    BusWriteSettings settings;
                    settings.noClip = noClip;
                    settings.hasWetRamp = wetRamp;
                    for (int i = 0; i < count; ++i)
                    {
                        sums.left[0][(size_t)i] = values[(size_t)i];
                        // The right side runs backwards, so a mono bus averages two different
                        // edges: in the short run the first pair is NaN and 3.0.
                        sums.right[0][(size_t)i] = values[(size_t)(count - 1 - i)];
                        dry.left[(size_t)i] = 0.5f;
                        dry.right[(size_t)i] = -0.5f;
                        // Rises from 0 and stops just short of 1; with 15 samples the last value
                        // is 14 / 15.
                        if (wetRamp)
                            wet[(size_t)i] = (float)i / (float)count;
                    }

                    // The sample writer has to go first: it reads its input from sums, which the
                    // run writer sets to zero.
                    for (int i = 0; i < count; ++i)
                    {
                        BusAccumulators buses{};
                        buses[0] = {sums.left[0][(size_t)i], sums.right[0][(size_t)i], false};
                        // The ramp's value and the dry input change with each sample, so each call
                        // gets its own copy of the settings.
                        auto sample = settings;
                        sample.wet = wet[(size_t)i];
                        sample.alignedDry = {dry.left[(size_t)i], dry.right[(size_t)i], false};
                        writeOutputBuses (sampleTargets, buses, i, sample);
                    }
                    writeOutputBusRun (runTargets, sums, 0, count, wet.data(), dry, settings);

                    for (int channel = 0; channel < channels; ++channel)
                        for (int i = 0; i < count; ++i)
                            EXPECT_EQ (bitsOf (byRun.getSample (channel, i)), bitsOf (bySample.getSample (channel, i)))
                                << "channel " << channel << ", value " << values[(size_t)i];
                    for (int i = 0; i < count; ++i)
                    {
                        // The run writer leaves the positions it has written at zero, ready for
                        // the next run to add to. Comparing bits with 0 rules out -0.0 as well.
                        EXPECT_EQ (bitsOf (sums.left[0][(size_t)i]), 0u);
                        EXPECT_EQ (bitsOf (sums.right[0][(size_t)i]), 0u);
                    }
                }
    }
}

TEST (OutputBuses, AMonoHostOutputGetsTheAverageThroughTheEngine)
{
    // The last argument gives the host a single output channel, so 0.5 and 0.1 arrive as their
    // average, 0.3.
    BlockHarness host (audioThroughPatch(), 44100.0, Edition::effect, 1);
    host.setMainInput (0.5f, 0.1f);
    host.render (8);
    EXPECT_FLOAT_EQ (host.output.getSample (0, 7), 0.3f);
}

TEST (OutputBuses, TheEngineClampsUnlessTheProcessorSaysNoClip)
{
    BlockHarness host (audioThroughPatch());
    host.setMainInput (1.5f, -3.0f);
    host.render (8);
    EXPECT_EQ (host.left (7), 1.0f);
    EXPECT_EQ (host.right (7), -1.0f);

    // Set between two renders of the same harness: the input stays as it was, and the next block
    // already goes out unclamped.
    host.inputs.noClip = true;
    host.render (8);
    EXPECT_EQ (host.left (7), 1.5f);
    EXPECT_EQ (host.right (7), -3.0f);
}
} // namespace
} // namespace tessivane::test::output_buses
