// The Pitch Relay: slice lengths by direction and shift, repeats transposed by the shift, an exact dry
// path, and heads that stay inside the ring at the longest delay and the widest shifts.

#include "SignalMeasures.h"

#include "modules/effects/PitchRelay.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

namespace tessivane::pitch_relay_test
{
namespace
{
using namespace measures;

// Feeds PitchRelayState one stereo pair at a time, without an engine, and reads the result from
// the same pair. The settings go in with each process call, and the tests also look at the state's
// slice length, head positions and ring. Each case starts from a new state, so no echo or slice
// carries over.
constexpr double rate = 48000.0;

TEST (PitchRelay, SlicesFollowTheShiftAndTheDirection)
{
    struct Case
    {
        float semitones;
        bool reverse;
        int slice;
    };
    // The divisor is how far the playback ratio is from normal speed: 24 semitones play at 4, so 4
    // - 1 = 3, while an octave in reverse gives 2 + 1 = 3. That makes 84 ms, or 4,032 samples, for
    // the reverse case. At 0 semitones the divisor is 0 and the 48 ms limit decides.
    const Case cases[] = {
        {12.0f, false, 2304}, // 48 ms at 280 ms: min (48 ms, 0.9 x 280 ms / 1)
        {0.0f, false, 2304},
        {24.0f, false, 2304}, // 0.9 x 280 ms / 3 = 84 ms, still above 48 ms
        {12.0f, true, 4032},  // reverse: min (450 ms, 0.9 x 280 ms / 3)
    };
    for (const auto& c : cases)
    {
        PitchRelayState state (rate, 1, 0);
        PitchRelaySettings settings;
        settings.delaySamples = 0.28 * rate;
        settings.semitones = c.semitones;
        settings.reverse = c.reverse;
        float pair[2] = {};
        // One call is enough to start the first slice and set its length.
        state.process (settings, pair);
        EXPECT_EQ (state.sliceLength, c.slice) << c.semitones << (c.reverse ? " reverse" : "");
    }
}

TEST (PitchRelay, AnOctaveUpRepeatsAnOctaveHigherAndMixZeroIsDry)
{
    PitchRelayState state (rate, 1, 0);
    PitchRelaySettings settings;
    settings.delaySamples = 0.1 * rate;
    settings.semitones = 12.0f;
    settings.regen = 0.0f;
    settings.mix = 1.0f;
    std::vector<float> echo;
    for (int i = 0; i < (int)(0.3 * rate); ++i)
    {
        const float x = i < (int)(0.2 * rate) ? 0.5f * sineAt (440.0, rate, i) : 0.0f;
        float pair[2] = {x, x};
        state.process (settings, pair);
        // The echo starts after 0.1 s and the input stops at 0.2 s. The window skips the first 20
        // ms of the echo and ends with the input.
        if (i >= (int)(0.12 * rate) && i < (int)(0.2 * rate))
            echo.push_back (pair[0]);
    }
    // With mix at 1 the dry 440 Hz isn't in the output, so 880 Hz has to dominate.
    EXPECT_GT (amplitudeAt (echo, 880.0, rate), 4.0 * amplitudeAt (echo, 440.0, rate));

    PitchRelayState dry (rate, 1, 0);
    settings.mix = 0.0f;
    // High regen keeps the wet path busy, yet none of it may leak into the dry signal, not even by
    // rounding.
    settings.regen = 0.9f;
    for (int i = 0; i < 20000; ++i)
    {
        const float x = 0.7f * sineAt (300.0, rate, i);
        float pair[2] = {x, -x};
        dry.process (settings, pair);
        ASSERT_EQ (pair[0], x);
        ASSERT_EQ (pair[1], -x);
    }
}

TEST (PitchRelay, TheWidestExcursionStaysInsideTheRing)
{
    for (const bool reverse : {false, true})
        for (const float semitones : {-24.0f, 24.0f})
        {
            PitchRelayState state (rate, 1, 0);
            PitchRelaySettings settings;
            settings.delaySamples = 4.0 * rate;
            settings.semitones = semitones;
            settings.drift = 0.0f;
            settings.reverse = reverse;
            settings.regen = 0.95f;
            // Positions from 1 to size - 2 leave a ring sample on either side of the head.
            const double last = (double)state.ring.size() - 2.0;
            // Twelve seconds are three times the delay, so the heads also read material that has
            // been fed back.
            for (int i = 0; i < 12 * (int)rate; ++i)
            {
                const float x = 0.5f * sineAt (220.0, rate, i);
                float pair[2] = {x, x};
                state.process (settings, pair);
                ASSERT_GE (state.headPosition, 1.0) << i;
                ASSERT_LE (state.headPosition, last) << i;
                // The previous head is checked only during a crossfade, while it is still in use.
                if (state.crossfadeCountdown > 0)
                {
                    ASSERT_GE (state.previousPosition, 1.0) << i;
                    ASSERT_LE (state.previousPosition, last) << i;
                }
                // Bounds the feedback at 0.95 regen. A NaN fails this comparison too.
                ASSERT_LE (std::abs (pair[0]), 17.0f);
            }
        }
}
} // namespace
} // namespace tessivane::pitch_relay_test
