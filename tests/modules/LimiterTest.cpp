// The Limiter: its look-ahead and buffers, and the ceiling it holds for samples and for the points
// between them.

#include "PatchPlayer.h"
#include "SignalMeasures.h"

#include "modules/effects/Limiter.h"

#include <gtest/gtest.h>

namespace tessivane::test::limiter
{
namespace
{
TEST (Limiter, LookaheadAndBuffersFollowTheSampleRate)
{
    struct Case
    {
        double sampleRate;
        std::int32_t lookahead;
        size_t delay, peaks;
        std::int64_t firstAverage, secondAverage;
    };
    // 220.5 samples at 44.1 kHz round to the even neighbour.
    for (const auto& c : {Case{44100.0, 220, 244, 224, 111, 111}, Case{48000.0, 240, 264, 244, 121, 121},
                          Case{200.0, 2, 26, 6, 2, 2}, Case{22050.0, 110, 134, 114, 56, 56}})
    {
        SCOPED_TRACE (c.sampleRate);
        const LimiterState state (c.sampleRate);
        EXPECT_EQ (state.lookahead, c.lookahead);
        EXPECT_EQ (state.delay.size(), c.delay);
        EXPECT_EQ (state.peaks.size(), c.peaks);
        EXPECT_EQ (state.firstAverage.length(), c.firstAverage);
        EXPECT_EQ (state.secondAverage.length(), c.secondAverage);
    }
}

// Runs the limiter on `left` (right the same) with Input, Ceiling and Release; `ceilingAt` (sample,
// dB) pairs lower the ceiling on the way.
std::vector<float> limit (const std::vector<float>& left, float inputDb, float ceilingDb,
                          const std::vector<std::pair<size_t, float>>& ceilingAt = {}, double sampleRate = 44100.0)
{
    LimiterState state (sampleRate);
    state.setParameters (inputDb, ceilingDb, 120.0f);
    std::vector<float> out;
    for (size_t i = 0; i < left.size(); ++i)
    {
        for (const auto& [at, db] : ceilingAt)
            if (at == i)
                state.setParameters (inputDb, db, 120.0f);
        out.push_back (state.process (left[i], left[i])[0]);
    }
    return out;
}

double decibelsToGain (double db)
{
    return std::pow (10.0, db / 20.0);
}

TEST (Limiter, NoOutputSampleExceedsTheCeilingAlsoRightAfterItIsLowered)
{
    juce::Random random (17);
    std::vector<float> noise (44100);
    for (auto& sample : noise)
        sample = (random.nextFloat() * 2.0f - 1.0f) * (random.nextInt (10) == 0 ? 4.0f : 0.3f);
    const auto out = limit (noise, 12.0f, -3.0f, {{20000, -12.0f}, {20001, -20.0f}});
    for (size_t i = 0; i < out.size(); ++i)
    {
        // The lower ceiling holds for every sample that leaves after the change.
        const double ceiling = decibelsToGain (i < 20000 ? -3.0 : i == 20000 ? -12.0 : -20.0);
        ASSERT_LE (std::abs ((double)out[i]), ceiling) << i;
    }
    EXPECT_GT (measures::peak (std::vector<float> (out.begin(), out.begin() + 20000)), 0.9 * decibelsToGain (-3.0));
}

// A signal's largest magnitude between its samples, reconstructed at four points per sample with a
// long windowed sinc.
double reconstructedPeak (const std::vector<float>& signal, size_t from, size_t to)
{
    constexpr int half = 256;
    double peak = 0.0;
    for (size_t i = from; i < to; ++i)
        for (int quarter = 0; quarter < 4; ++quarter)
        {
            const double t = (double)i + quarter / 4.0;
            double sum = 0.0;
            for (int j = (int)i - half; j <= (int)i + half; ++j)
            {
                const double e = t - j;
                const double sinc = e == 0.0 ? 1.0 : std::sin (std::numbers::pi * e) / (std::numbers::pi * e);
                const double window = 0.42 + 0.5 * std::cos (std::numbers::pi * e / (half + 1)) +
                                      0.08 * std::cos (2.0 * std::numbers::pi * e / (half + 1));
                sum += signal[(size_t)j] * sinc * window;
            }
            peak = std::max (peak, std::abs (sum));
        }
    return peak;
}

TEST (Limiter, CrestsBetweenSamplesOfASineNearAQuarterOfTheRateStayUnderTheCeiling)
{
    const double rate = 44100.0;
    for (const double frequency : {0.25 * rate, 0.249 * rate, 0.2 * rate})
    {
        SCOPED_TRACE (frequency);
        std::vector<float> sine (22050);
        for (size_t i = 0; i < sine.size(); ++i)
            sine[i] = (float)std::sin (2.0 * std::numbers::pi * frequency * (double)i / rate + std::numbers::pi / 4.0);
        const auto out = limit (sine, 0.0f, -1.0f);
        const double ceiling = decibelsToGain (-1.0);
        EXPECT_LE (reconstructedPeak (out, 10000, 12000), ceiling * 1.001);
        // ... and the limiter does not simply silence it.
        EXPECT_GT (reconstructedPeak (out, 10000, 12000), 0.9 * ceiling);
    }
}

TEST (Limiter, QuietSignalsPassUnchangedAfterTheLookahead)
{
    juce::Random random (23);
    std::vector<float> quiet (8000);
    for (auto& sample : quiet)
        sample = (random.nextFloat() - 0.5f) * 0.6f;
    const auto out = limit (quiet, 0.0f, 0.0f);
    for (size_t i = 0; i < out.size(); ++i)
        ASSERT_EQ (out[i], i < 244 ? 0.0f : quiet[i - 244]) << i;
}

TEST (Limiter, GainFallsWithinTheLookaheadBeforeAPeakAndShortReleasesRecoverFaster)
{
    std::vector<float> burst (44100, 0.25f);
    std::fill (burst.begin() + 10000, burst.begin() + 10010, 2.0f);
    const double ceiling = decibelsToGain (-1.0);
    std::array<double, 2> recovered{};
    for (size_t index = 0; index < 2; ++index)
    {
        LimiterState state (44100.0);
        state.setParameters (0.0f, -1.0f, index == 0 ? 20.0f : 1000.0f);
        std::vector<float> out;
        for (const float sample : burst)
            out.push_back (state.process (sample, sample)[0]);
        // The burst leaves at 10244; the gain already falls in the 220 samples before it.
        EXPECT_LT (out[10244 - 20], 0.25f);
        EXPECT_FLOAT_EQ (out[10244 - 230], 0.25f);
        EXPECT_LE (std::abs ((double)out[10244]), ceiling);
        recovered[index] = out[10254 + 4410]; // 100 ms after the burst
    }
    EXPECT_GT (recovered[0], 0.249);
    EXPECT_LT (recovered[1], 0.2);
}

// The panel's meter: one history entry per block (the block's largest level before the gain), and a
// running level maximum (the display value) that rises at once and is taken again from the whole
// history every 12 entries.
struct ShownLimiter
{
    static constexpr int block = 512;
    static constexpr std::int32_t inputId = 1, limiterId = 2;

    ShownLimiter()
    {
        player.add (inputId, kinds::audioInput);
        player.add (limiterId, kinds::limiter);
        player.connect (inputId, 0, limiterId, 0);
        player.showDisplays();
        player.start();
    }

    // One block of a constant input; returns the panel's record after it.
    const ModulePreviewRecord& play (float level)
    {
        player.hostLeft.assign ((size_t)block, level);
        player.feedHostInput (0, block);
        player.renderBlock();
        return player.recordOf (limiterId);
    }

    PatchPlayer player{48000.0, block};
};

TEST (LimiterMeter, RunningMaximumRisesAtOnceAndIsRenewedEveryTwelveEntries)
{
    ShownLimiter shown;
    // Block 0 is loud; the look-ahead carries its level into block 1's entry too.
    EXPECT_FLOAT_EQ (shown.play (0.9f).displayValue, 0.9f);
    for (int entry = 1; entry < 59; ++entry)
    {
        const auto& record = shown.play (0.2f);
        ASSERT_FLOAT_EQ (record.displayValue, 0.9f) << entry;
        ASSERT_FLOAT_EQ (record.scopeHistory[1][47], entry == 1 ? 0.9f : 0.2f) << entry;
    }
    // Entry 49 pushed the last loud one out of the 48; entry 59 (the fifth renewal) lets the maximum go.
    EXPECT_FLOAT_EQ (shown.play (0.2f).displayValue, 0.2f);
    EXPECT_FLOAT_EQ (shown.play (1.5f).displayValue, 1.5f);
    EXPECT_GT (shown.player.recordOf (ShownLimiter::limiterId).scopeHistory[0][47], 0.3f) << "gain reduction";
}

TEST (LimiterMeter, HidingThePanelStartsTheMeterOver)
{
    ShownLimiter shown;
    for (int entry = 0; entry < 5; ++entry)
        shown.play (0.9f);
    shown.player.preview->displayWanted.store (0);
    shown.play (0.2f);
    shown.player.preview->displayWanted.store (1);
    shown.play (0.2f);
    const auto& record = shown.play (0.2f);
    EXPECT_FLOAT_EQ (record.displayValue, 0.2f);
    for (int i = 0; i < 46; ++i)
        ASSERT_EQ (record.scopeHistory[1][(size_t)i], 0.0f) << i;
    EXPECT_FLOAT_EQ (record.scopeHistory[1][46], 0.2f);
    EXPECT_FLOAT_EQ (record.scopeHistory[1][47], 0.2f);
}
} // namespace
} // namespace tessivane::test::limiter
