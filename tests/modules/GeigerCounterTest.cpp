// The Geiger Counter's tick stream, its hits and its replay after RESET, driven sample by sample.

#include "modules/instruments/GeigerCounter.h"

#include <gtest/gtest.h>

#include <vector>

namespace tessivane::test::geiger_counter
{
namespace
{
constexpr double rate = 48000.0;

struct Counter
{
    // rate, activity, style, sound, tone, decay, chaos, level, run, sync, division, host
    std::array<float, 12> parameters{8.0f, 0.65f, 0.0f, 0.0f, 1800.0f, 0.008f, 1.0f, 0.7f, 1.0f, 0.0f, 14.0f, 0.0f};
    GeigerCounterState state{rate, 0};

    GeigerOutputs step (bool trigger = false, bool reset = false)
    {
        GeigerInputs in;
        in.parameters = parameters.data();
        in.triggerRise = trigger;
        in.resetRise = reset;
        in.syncedRate = parameters[0];
        return state.process (in);
    }

    // The samples at which TRIG rose, and OUT, over `samples` samples.
    std::pair<std::vector<int>, std::vector<float>> run (int samples)
    {
        std::vector<int> ticks;
        std::vector<float> out;
        float previous = 0.0f;
        for (int i = 0; i < samples; ++i)
        {
            const auto o = step();
            if (o.trigger > 0.5f && previous <= 0.5f)
                ticks.push_back (i);
            previous = o.trigger;
            out.push_back (o.out);
        }
        return {ticks, out};
    }
};

TEST (GeigerCounter, WithoutChaosTicksComeRegularlyAtTheRate)
{
    Counter counter;
    counter.parameters[0] = 100.0f; // Hz: a tick every 480 samples
    counter.parameters[1] = 1.0f;
    counter.parameters[6] = 0.0f;
    const auto [ticks, out] = counter.run (48000);
    ASSERT_GE (ticks.size(), 99u);
    for (size_t i = 1; i < ticks.size(); ++i)
        ASSERT_EQ (ticks[i] - ticks[i - 1], 480) << i;
}

TEST (GeigerCounter, FullChaosKeepsTheMeanRateWithIrregularIntervals)
{
    Counter counter;
    counter.parameters[0] = 100.0f;
    counter.parameters[1] = 1.0f;
    const auto [ticks, out] = counter.run (10 * 48000);
    // About 1000 intervals of mean 480 samples (those under the 0.5 ms dead time merge).
    EXPECT_NEAR ((double)ticks.size(), 1000.0, 120.0);
    std::vector<int> intervals;
    for (size_t i = 1; i < ticks.size(); ++i)
        intervals.push_back (ticks[i] - ticks[i - 1]);
    EXPECT_LT (*std::min_element (intervals.begin(), intervals.end()), 100);
    EXPECT_GT (*std::max_element (intervals.begin(), intervals.end()), 1500);
}

TEST (GeigerCounter, ResetReplaysTheSameTicksAndSound)
{
    Counter counter;
    counter.parameters[0] = 40.0f;
    const auto first = counter.run (24000);
    counter.step (false, true);
    const auto second = counter.run (24000);
    ASSERT_FALSE (first.first.empty());
    EXPECT_EQ (second.first, first.first);
    EXPECT_EQ (second.second, first.second);

    Counter other; // a module with the same voice index plays the same pattern
    other.parameters[0] = 40.0f;
    EXPECT_EQ (other.run (24000).first, first.first);
}

TEST (GeigerCounter, TriggerPlaysWithoutActivityOrRunAndHitsWithinHalfAMillisecondMerge)
{
    Counter counter;
    counter.parameters[1] = 0.0f; // activity
    counter.parameters[8] = 0.0f; // "Stop"
    int rises = 0;
    float previous = 0.0f;
    for (int i = 0; i < 4800; ++i)
    {
        // Hits at 0 and 10 (inside 0.5 ms, one hit) and at 2400.
        const auto o = counter.step (i == 0 || i == 10 || i == 2400);
        rises += o.trigger > 0.5f && previous <= 0.5f ? 1 : 0;
        previous = o.trigger;
    }
    EXPECT_EQ (rises, 2);
    EXPECT_EQ (counter.run (48000).first, std::vector<int>{}); // the clock alone plays nothing
}

TEST (GeigerCounter, SoundChoicesBeyondTheListAreHeldToItsEnds)
{
    struct Case
    {
        float sound, sameAs;
    };
    for (const auto& c : {Case{7.0f, 3.0f}, Case{-4.0f, 0.0f}, Case{2.6f, 3.0f}, Case{1e30f, 3.0f}})
    {
        SCOPED_TRACE (c.sound);
        Counter wild, plain;
        wild.parameters[3] = c.sound;
        plain.parameters[3] = c.sameAs;
        EXPECT_EQ (wild.run (12000).second, plain.run (12000).second);
    }
}
} // namespace
} // namespace tessivane::test::geiger_counter
