// A double ramp that follows a run of targets gives what a retarget and an advance a sample give.

#include "dsp/DoubleRamp.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <vector>

namespace tessivane::double_ramp_test
{
namespace
{
constexpr int runLength = 64;

// A glide over a run of targets gives what a retarget and an advance a sample give, values
// and the glide's state after it, to the bit: where every target moves (the loop without tests), where
// some repeat, and where a run of moving targets is followed by one that holds.
TEST (DoubleRamp, ARunOfTargetsIsItsSampleSteps)
{
    struct Case
    {
        const char* name;
        std::vector<double> first, second; // two runs, one after the other
        std::int32_t length;
    };
    std::vector<double> moving, repeating;
    for (int i = 0; i < runLength; ++i)
    {
        moving.push_back (300.0 + 7.0 * std::sin (0.1 * i));
        repeating.push_back (300.0 + (double)(i / 5));
    }
    const Case cases[] = {
        {"moving, then moving on", moving, std::vector<double> (moving.rbegin(), moving.rend()), 960},
        {"moving, then holding", moving, std::vector<double> (runLength, moving.back()), 20},
        {"repeating", repeating, moving, 960},
        {"moving with a glide of one sample", moving, repeating, 1},
        {"moving with a glide of two", moving, std::vector<double> (runLength, moving.back()), 2},
    };
    for (const auto& c : cases)
    {
        DoubleRamp stepped, run;
        stepped.jumpTo (250.0);
        run.jumpTo (250.0);
        for (const auto* targets : {&c.first, &c.second})
        {
            std::vector<double> expected, got (targets->size());
            for (const double target : *targets)
            {
                stepped.retarget (target, c.length);
                expected.push_back (stepped.advance());
            }
            run.followTargets (targets->data(), got.data(), (int)targets->size(), c.length);
            EXPECT_EQ (got, expected) << c.name;
            EXPECT_EQ (run.current, stepped.current) << c.name;
            EXPECT_EQ (run.target, stepped.target) << c.name;
            EXPECT_EQ (run.step, stepped.step) << c.name;
            EXPECT_EQ (run.countdown, stepped.countdown) << c.name;
        }
    }
}
} // namespace
} // namespace tessivane::double_ramp_test
