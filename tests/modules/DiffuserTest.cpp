// The Diffuser's network: buffer sizes for the rate, loop delays and gains from size and decay, a freeze
// that holds the tail's level, and the width and mix controls at their ends.

#include "SignalMeasures.h"

#include "modules/reverbs/Diffuser.h"

#include <gtest/gtest.h>

#include <cmath>

namespace tessivane::diffuser_test
{
namespace
{
using namespace measures;

constexpr double rate = 48000.0;

TEST (Diffuser, BuffersAreSizedForTheRate)
{
    const DiffuserState state{rate};
    for (const auto& line : state.loop)
        EXPECT_EQ (line.ring.size(), 4804u);                        // 0.1 s plus 4
    const std::array<size_t, 4> allPassLengths{150, 232, 313, 395}; // 3.1, 4.8, 6.5 and 8.2 ms plus 1
    for (size_t i = 0; i < allPassLengths.size(); ++i)
        EXPECT_EQ (state.allPasses[i].ring.size(), allPassLengths[i]) << i;
}

TEST (Diffuser, SizeSetsTheLoopDelaysAndDecayTheirGains)
{
    DiffuserState state{rate};
    state.process ({0.6f, 3.0f, 0.45f, 1.0f, 0.3f, false}, 0.0f, 0.0f);
    const std::array<float, 4> delays{1910.3f, 2386.3f, 2643.6f, 2810.8f}; // size 0.6 scales the bases by 1.34
    for (size_t k = 0; k < delays.size(); ++k)
        EXPECT_NEAR (state.delay[k], delays[k], 0.1f) << k;
    EXPECT_NEAR (state.gain[0], 0.9125f, 0.0005f); // 60 dB over 3 s
    for (size_t k = 1; k < 4; ++k)
        EXPECT_LT (state.gain[k], state.gain[k - 1]) << "longer loops lose more per pass";
}

// Renders `seconds` of the left output, feeding noise from `seed` (silence for seed 0).
std::vector<float> render (DiffuserState& state, const DiffuserControls& controls, double seconds, int seed)
{
    std::vector<float> out;
    juce::Random random (seed);
    for (int i = 0; i < (int)(seconds * rate); ++i)
    {
        const float x = seed != 0 ? random.nextFloat() - 0.5f : 0.0f;
        out.push_back (state.process (controls, x, x).first);
    }
    return out;
}

std::vector<float> slice (const std::vector<float>& signal, double from, double to)
{
    return {signal.begin() + (long)(from * rate), signal.begin() + (long)(to * rate)};
}

TEST (Diffuser, FreezeHoldsTheTailAndIgnoresNewInput)
{
    const DiffuserControls open{0.6f, 1.0f, 0.45f, 1.0f, 1.0f, false};
    auto frozen = open;
    frozen.freeze = true;

    DiffuserState fedNoise{rate}, fedSilence{rate};
    for (auto* state : {&fedNoise, &fedSilence})
    {
        render (*state, open, 0.5, 7);
        render (*state, frozen, 0.5, 9); // the 20 ms engagement, settled to the last bit
    }
    // Once frozen, what comes in no longer matters and the level holds.
    const auto withNoise = render (fedNoise, frozen, 3.0, 11);
    const auto withSilence = render (fedSilence, frozen, 3.0, 0);
    EXPECT_EQ (withNoise, withSilence);
    EXPECT_NEAR (decibels (rms (slice (withSilence, 2.4, 2.9)) / rms (slice (withSilence, 0.0, 0.5))), 0.0, 0.5);

    // The open loop with a 1 s decay falls 60 dB per second.
    DiffuserState decaying{rate};
    render (decaying, open, 0.5, 7);
    const auto tail = render (decaying, open, 3.0, 0);
    EXPECT_LT (decibels (rms (slice (tail, 2.4, 2.9)) / rms (slice (tail, 0.2, 0.7))), -100.0);
}

TEST (Diffuser, WidthZeroIsMonoAndMixZeroIsDry)
{
    struct Case
    {
        float width, mix;
        bool identicalChannels, dry;
    };
    for (const auto& c : {Case{0.0f, 1.0f, true, false}, Case{1.0f, 0.0f, false, true}})
    {
        DiffuserState state{rate};
        juce::Random random (3);
        bool identical = true, dry = true;
        for (int i = 0; i < (int)rate; ++i)
        {
            const float l = random.nextFloat() - 0.5f, r = random.nextFloat() - 0.5f;
            const auto [yl, yr] = state.process ({0.6f, 3.0f, 0.45f, c.width, c.mix, false}, l, r);
            identical = identical && yl == yr;
            dry = dry && yl == l && yr == r;
        }
        EXPECT_EQ (identical, c.identicalChannels) << c.width;
        EXPECT_EQ (dry, c.dry) << c.mix;
    }
}
} // namespace
} // namespace tessivane::diffuser_test
