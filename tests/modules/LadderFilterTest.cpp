// The Ladder Filter and its half-band oversampling, measured with sines: the up/down chain is
// transparent to a 1 kHz sine, the ladder is a four-pole low-pass (-12 dB at the cutoff), silence stays
// silent while it cannot oscillate, and full resonance starts an oscillation from silence.

#include "SignalMeasures.h"

#include "modules/filters/HalfBandStages.h"
#include "modules/filters/LadderFilter.h"

#include <gtest/gtest.h>

#include <cmath>
#include <tuple>

namespace tessivane::ladder_filter_test
{
namespace
{
using namespace measures;

// Drives two layers sample by sample: the half-band stages, with sets picked by index from the
// shared list, and the ladder, where followLadderTargets comes before processLadderPair for every
// sample. Ladder::render wraps that pair of calls for tests that need one channel; the others call
// it themselves to reach both outputs and the state's fields. The state objects hold the filters'
// memory, so independent measurements start with fresh ones, and the sine measurements drop the
// first 0.1 s.
constexpr double rate = 48000.0;

TEST (HalfBandStages, EveryDesignHasBetweenOneAndSevenAllPassCoefficientsBelowOne)
{
    for (const auto& set : sharedHalfBandCoefficientSets())
    {
        EXPECT_GE (set.count(), 1);
        EXPECT_LE (set.count(), 7);
        for (int i = 0; i < set.count(); ++i)
        {
            // Strictly inside 0 and 1: a coefficient of 1 would put an all-pass section's pole on
            // the unit circle, where it never settles.
            EXPECT_GT (set.values[(size_t)i], 0.0f);
            EXPECT_LT (set.values[(size_t)i], 1.0f);
        }
    }
}

TEST (HalfBandStages, UpAndDownByTwoKeepsAOneKilohertzSineWithinATenthOfADecibel)
{
    const auto& sets = sharedHalfBandCoefficientSets();
    struct Chain
    {
        int up, down;
    };
    // Sets 0 to 3 go up and 4 to 7 come down, so the list must hold at least eight.
    for (const auto chain : {Chain{0, 4}, Chain{1, 5}, Chain{2, 6}, Chain{3, 7}})
    {
        // Each direction has its own memory; sharing one state would mix the two filters'
        // histories.
        HalfBandState upState, downState;
        std::vector<float> out;
        for (int i = 0; i < (int)rate; ++i)
        {
            const float x = sineAt (1000.0, rate, i);
            std::array<float, 2> twice{};
            float y = 0.0f;
            // The count is in samples at the lower rate: 1 in gives 2 out here, and 2 in give 1
            // out on the way down.
            upsample2x (sets[(size_t)chain.up], upState, &x, twice.data(), 1);
            downsample2x (sets[(size_t)chain.down], downState, twice.data(), &y, 1);
            out.push_back (y);
        }
        out.erase (out.begin(), out.begin() + 4800);
        EXPECT_NEAR (decibels (amplitudeAt (out, 1000.0, rate)), 0.0, 0.1) << "sets " << chain.up << ", " << chain.down;
    }
}

TEST (HalfBandStages, UpSamplingRejectsTheImageAboveTheOriginalBand)
{
    // A 10 kHz sine at 48 kHz, up-sampled to 96 kHz: its image at 38 kHz is at least 60 dB down.
    const auto& sets = sharedHalfBandCoefficientSets();
    HalfBandState state;
    std::vector<float> out;
    for (int i = 0; i < (int)rate; ++i)
    {
        const float x = sineAt (10000.0, rate, i);
        std::array<float, 2> twice{};
        upsample2x (sets[0], state, &x, twice.data(), 1);
        // Both samples of each pair are kept, so the signal runs at 96 kHz and is measured with
        // twice the rate.
        out.insert (out.end(), twice.begin(), twice.end());
    }
    out.erase (out.begin(), out.begin() + 9600);
    const double wanted = amplitudeAt (out, 10000.0, 2.0 * rate);
    const double image = amplitudeAt (out, 38000.0, 2.0 * rate);
    EXPECT_NEAR (decibels (wanted), 0.0, 0.1);
    EXPECT_LT (decibels (image / wanted), -60.0);
}

struct Ladder
{
    LadderState state{rate};
    float cutoff = 1000.0f, resonance = 0.0f, drive = 0.0f;

    // A frequency of 0 means silence. Both inputs are equal, so the left output stands for both.
    // The state lives on between calls while the sine starts again at phase 0.
    std::vector<float> render (int samples, double frequency, float amplitude = 1.0f)
    {
        std::vector<float> out;
        for (int i = 0; i < samples; ++i)
        {
            followLadderTargets (state, cutoff, resonance, drive);
            const float x = frequency > 0.0 ? amplitude * sineAt (frequency, rate, i) : 0.0f;
            out.push_back (processLadderPair (state, x, x).first);
        }
        return out;
    }
};

TEST (LadderFilter, SilenceGivesSilenceForEveryFeedbackUpToFour)
{
    // At the cutoff each of the four stages passes 1 / sqrt 2, together 1/4, so the loop sustains
    // itself only from a feedback of 4.
    for (const float resonance : {0.0f, 0.4f, 0.7f, 0.85f, 0.899f}) // 0.899: k = 5.5 x 0.899^3 = 3.996
    {
        Ladder ladder;
        ladder.resonance = resonance;
        EXPECT_EQ (peak (ladder.render ((int)rate, 0.0)), 0.0f) << "resonance " << resonance;
    }
}

TEST (LadderFilter, FullResonanceOscillatesFromSilenceAtABoundedLevel)
{
    Ladder ladder;
    // k = 5.5 x 1^3 = 5.5, above 4. The input is zero, so the ladder itself must supply the start,
    // yet stay at exactly 0 for the resonances tested above.
    ladder.resonance = 1.0f;
    auto out = ladder.render ((int)rate * 2, 0.0);
    // The first of the two seconds is left for the oscillation to build up.
    out.erase (out.begin(), out.begin() + (long)rate);
    EXPECT_GT (rms (out), 0.05);
    EXPECT_LT (peak (out), 4.0f);
}

TEST (LadderFilter, IsAFourPoleLowPass)
{
    struct Case
    {
        double frequency;
        double decibels;
        double tolerance;
    };
    // Four one-pole stages of -3 dB at the cutoff give -12 dB there.
    for (const auto c : {Case{100.0, 0.0, 0.3}, Case{1000.0, -12.0, 1.0}})
    {
        Ladder ladder;
        // A small amplitude, since the ladder is not linear: its oscillation settles at a bounded
        // level.
        auto out = ladder.render ((int)rate, c.frequency, 0.05f);
        out.erase (out.begin(), out.begin() + 4800);
        EXPECT_NEAR (decibels (amplitudeAt (out, c.frequency, rate) / 0.05), c.decibels, c.tolerance)
            << c.frequency << " Hz";
    }
    Ladder ladder;
    auto out = ladder.render ((int)rate, 8000.0, 0.05f);
    out.erase (out.begin(), out.begin() + 4800);
    EXPECT_LT (decibels (amplitudeAt (out, 8000.0, rate) / 0.05), -60.0); // 3 octaves up, 24 dB each
}

TEST (LadderFilter, SoundThenSilenceDecaysToSilenceBelowTheOscillationThreshold)
{
    Ladder ladder;
    ladder.resonance = 0.6f;
    (void)ladder.render (4800, 440.0);
    // Goes on with the same state, so the sound still in the filter has to die out. Here k = 5.5 x
    // 0.6^3 = 1.19.
    auto out = ladder.render ((int)rate, 0.0);
    out.erase (out.begin(), out.begin() + (long)(rate / 2));
    EXPECT_LT (peak (out), 1.0e-5f);
}

TEST (LadderFilter, RightFollowsLeftUntilItsInputDiffersThenStartsFromTheLeftState)
{
    LadderState state{rate};
    for (int i = 0; i < 2400; ++i)
    {
        followLadderTargets (state, 800.0f, 0.5f, 0.3f);
        const float x = sineAt (220.0, rate, i);
        const auto [l, r] = processLadderPair (state, x, x);
        ASSERT_EQ (l, r);
    }
    // The flag stays set while both inputs agree, and the right output equals the left.
    EXPECT_TRUE (state.rightWaiting);

    // The right input turns different: its first output continues the left channel's state.
    LadderState copy = state;
    followLadderTargets (state, 800.0f, 0.5f, 0.3f);
    followLadderTargets (copy, 800.0f, 0.5f, 0.3f);
    const auto [l, r] = processLadderPair (state, 0.5f, 0.25f);
    // The copy holds the same left memory and gets 0.25 on its left, so its left output is what
    // the right channel must give if it starts from that memory.
    const auto [expected, unused] = processLadderPair (copy, 0.25f, 0.25f);
    EXPECT_FALSE (state.rightWaiting);
    EXPECT_FLOAT_EQ (r, expected);
    (void)l;

    float left = 0.0f, right = 0.0f;
    for (int i = 0; i < 480; ++i)
    {
        followLadderTargets (state, 800.0f, 0.5f, 0.3f);
        std::tie (left, right) = processLadderPair (state, 0.5f, 0.25f);
    }
    // Constant inputs 0.25 apart, given 10 ms to settle; resonance and drive alter the levels, so
    // only a lower bound is checked.
    EXPECT_GT (left - right, 0.1f); // each channel now follows its own input
}

TEST (LadderFilter, HostileInputsStayFinite)
{
    Ladder ladder;
    ladder.resonance = 1.0f;
    ladder.drive = 1.0f;
    // One state takes the whole list, so a NaN or infinity that lodged in its memory would also
    // fail the ordinary values after it.
    for (const float x : {1.0e30f, -1.0e30f, std::nanf (""), INFINITY, 16.0f, -16.0f})
    {
        followLadderTargets (ladder.state, 20000.0f, 1.0f, 1.0f);
        const auto [l, r] = processLadderPair (ladder.state, x, x);
        EXPECT_TRUE (std::isfinite (l) && std::isfinite (r)) << x;
    }
}
} // namespace
} // namespace tessivane::ladder_filter_test

namespace tessivane::ladder_filter_test
{
namespace
{
TEST (LadderFilter, CutoffLimitIsFortyFivePercentOfTheRateUpTo20Kilohertz)
{
    // 0.45 x 32000 = 14400; at 96 kHz 0.45 would give 43200, so the 20 kHz cap applies.
    EXPECT_FLOAT_EQ (LadderState{32000.0}.cutoffLimit, 14400.0f);
    EXPECT_FLOAT_EQ (LadderState{96000.0}.cutoffLimit, 20000.0f);
    EXPECT_EQ (LadderState{96000.0}.oversampledRate, 384000.0);
}
} // namespace
} // namespace tessivane::ladder_filter_test
