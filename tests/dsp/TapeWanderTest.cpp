#include "dsp/TapeWander.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

namespace tessivane::tape_wander_test
{
namespace
{
struct WanderCase
{
    double sampleRate;
    std::uint64_t seed;
    double tolerance;
};

// Rendered at its nodes and between them, the wander stays within 1e-6 of the exact course sample by
// sample at the usual rates (over enough seconds for dozens of drift targets), whatever lengths the
// runs have; at a low rate the nodes lie further apart on the course, within 6e-6.
TEST (TapeWander, FollowsTheExactCourseClosely)
{
    for (const auto& c : {WanderCase{48000.0, 0x574F57u, 1.0e-6}, WanderCase{44100.0, 12345u, 1.0e-6},
                          WanderCase{96000.0, 1u, 1.0e-6}, WanderCase{8000.0, 987654321u, 6.0e-6}})
    {
        SCOPED_TRACE (c.sampleRate);
        TapeWander rendered (c.sampleRate, c.seed), exact (c.sampleRate, c.seed);
        const int samples = (int)(30.0 * c.sampleRate);
        std::vector<DoublePair> run (64);
        double worst = 0.0, largest = 0.0;
        int cut = 0;
        for (int done = 0; done < samples;)
        {
            const int count = std::min (1 + (cut++ * 37) % 64, samples - done);
            rendered.render (run.data(), count);
            for (int k = 0; k < count; ++k)
            {
                const DoublePair expected = exact.nextExact();
                for (int lane = 0; lane < 2; ++lane)
                {
                    worst = std::max (worst, std::abs (run[(size_t)k][lane] - expected[lane]));
                    largest = std::max (largest, std::abs (expected[lane]));
                }
            }
            done += count;
        }
        EXPECT_LE (worst, c.tolerance);
        EXPECT_GT (largest, 0.9); // the course itself swings as far as the wow and the drift take it
    }
}

// How a stretch is cut into runs changes nothing.
TEST (TapeWander, GivesTheSameValuesWhateverTheRunLengths)
{
    TapeWander whole (48000.0, 42u), pieces (48000.0, 42u);
    std::vector<DoublePair> expected (6400), got (6400);
    for (int block = 0; block < 100; ++block)
        whole.render (expected.data() + block * 64, 64);
    for (int at = 0, length = 1; at < 6400; at += length, length = length % 13 + 1)
        pieces.render (got.data() + at, std::min (length, 6400 - at));
    for (size_t k = 0; k < expected.size(); ++k)
        for (int lane = 0; lane < 2; ++lane)
            ASSERT_EQ (got[k][lane], expected[k][lane]) << k;
}
} // namespace
} // namespace tessivane::tape_wander_test
