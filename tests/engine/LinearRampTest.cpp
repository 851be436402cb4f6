// A ramp that follows a run of targets does, to the bit, what retargeting and advancing it sample by
// sample does, whether every target moves (the loop without tests) or some repeat the one before.

#include "engine/interface/LinearRamp.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <vector>

namespace tessivane::linear_ramp_test
{
namespace
{
struct TargetCase
{
    const char* name;
    float (*target) (int sample);
    std::int32_t length;
};

float sweep (int n)
{
    return 9.8f + 0.7f * std::sin (0.01f * (float)n);
}

// A slow sine: near its turns, neighbouring samples round to the same target.
float slow (int n)
{
    return 1.0f + std::sin (2.0e-4f * (float)n);
}

float steps (int n)
{
    return (float)(n / 37);
}

float wobble (int n)
{
    return n % 2 == 0 ? 3.0f : 3.0f + 1.0e-7f; // below float precision of a change
}

TEST (LinearRamp, FollowingARunOfTargetsIsRetargetingAndAdvancingEachSample)
{
    const TargetCase cases[] = {
        {"a target moving every sample", sweep, 720},
        {"a slow sine whose targets repeat at its turns", slow, 720},
        {"steps the ramp reaches between them", steps, 20},
        {"changes too small to count", wobble, 720},
        {"a ramp of one sample", sweep, 1},
    };
    constexpr int runLength = 64, runs = 400;
    for (const auto& c : cases)
    {
        LinearRamp byRun{5.0f, 5.0f}, bySample{5.0f, 5.0f};
        for (int run = 0; run < runs; ++run)
        {
            float targets[runLength], values[runLength];
            for (int i = 0; i < runLength; ++i)
                targets[i] = c.target (run * runLength + i);
            byRun.followTargets (targets, values, runLength, c.length, rampTargetsMove (targets, runLength));
            for (int i = 0; i < runLength; ++i)
            {
                bySample.retarget (targets[i], c.length);
                const float expected = bySample.advance();
                ASSERT_EQ (std::bit_cast<std::uint32_t> (values[i]), std::bit_cast<std::uint32_t> (expected))
                    << c.name << ", run " << run << ", sample " << i;
            }
            ASSERT_EQ (byRun.current, bySample.current) << c.name;
            ASSERT_EQ (byRun.target, bySample.target) << c.name;
            ASSERT_EQ (byRun.steps, bySample.steps) << c.name;
            ASSERT_EQ (byRun.step, bySample.step) << c.name;
        }
    }
}

TEST (LinearRamp, TargetsMoveWhenEachDiffersFromTheOneBeforeAsARetargetTellsIt)
{
    const std::vector<std::vector<float>> moving = {{1.0f, 2.0f, 3.0f}, {0.0f, 1.0e-30f}, {-4.0f, 4.0f, -4.0f}};
    const std::vector<std::vector<float>> still = {
        {1.0f, 2.0f, 2.0f}, {0.0f, 0.0f}, {3.0f, 3.0f + 1.0e-7f}, {1.0e-39f, 2.0e-39f}};
    for (const auto& targets : moving)
        EXPECT_TRUE (rampTargetsMove (targets.data(), (int)targets.size())) << targets[0];
    for (const auto& targets : still)
        EXPECT_FALSE (rampTargetsMove (targets.data(), (int)targets.size())) << targets[0];
}
} // namespace
} // namespace tessivane::linear_ramp_test
