// The Room and Hall Reverbs: ring sizes for the rate, exact silence before any input, crossfaded room
// changes and ramped mix, pre-delay and the reverse playback of the hall.

#include "SignalMeasures.h"

#include "modules/reverbs/HallReverb.h"
#include "modules/reverbs/RoomReverb.h"

#include <gtest/gtest.h>

#include <cmath>

namespace tessivane::room_hall_reverb_test
{
namespace
{
constexpr double rate = 48000.0;

TEST (ReverbRing, LengthIsThePowerOfTwoAboveTheDelayPlusTwo)
{
    for (const auto& [delay, length] : {std::pair{1, 4u}, {6, 16u}, {7680, 8192u}, {969, 1024u}, {2864, 4096u}})
        EXPECT_EQ (PowerOfTwoRing::lengthFor (delay), length) << delay;
}

TEST (RoomReverb, RingsAndDiffusersAreSizedForTheRate)
{
    const RoomReverb room{rate, {}, 0.25f};
    EXPECT_EQ (room.early[0].data.size(), 8192u);
    EXPECT_EQ (room.early[1].data.size(), 8192u);
    EXPECT_EQ (room.late.front().data.size(), 1024u);
    EXPECT_EQ (room.late.back().data.size(), 4096u);
    const std::array<std::uint32_t, 3> delays{139, 226, 293};
    const std::array<size_t, 3> rings{256, 256, 512};
    for (size_t i = 0; i < 3; ++i)
    {
        EXPECT_EQ (room.diffusers[0][i].delay, delays[i]);
        EXPECT_EQ (room.diffusers[0][i].ring.data.size(), rings[i]);
    }
    // So low a rate that a diffuser rounds to nothing still delays by one sample.
    const RoomReverb slow{100.0, {}, 0.25f};
    EXPECT_EQ (slow.diffusers[0][0].delay, 1u);
    EXPECT_EQ (slow.diffusers[0][0].ring.data.size(), 4u);
}

// Lengths taken to the nearest sample put an exact half on the even neighbour: 55 ms at 43.9 kHz is
// 2414.5 samples.
TEST (RoomReverb, RoomCrossfadeLengthRoundsHalvesToEven)
{
    for (const auto& [sampleRate, samples] : {std::pair{43900.0, 2414}, {48000.0, 2640}, {300.0, 16}})
        EXPECT_EQ ((RoomReverb{sampleRate, {}, 0.25f}.crossfadeLength), samples) << sampleRate;
}

TEST (RoomReverb, SilentInputGivesExactZerosUntilTheFirstSound)
{
    RoomReverb room{rate, {}, 1.0f};
    for (int i = 0; i < (int)rate; ++i)
    {
        const auto [l, r] = room.process (0.0f, 0.0f, 0.0f);
        ASSERT_EQ (l, 0.0f);
        ASSERT_EQ (r, 0.0f);
    }
    EXPECT_FALSE (room.heardInput);
    room.process (0.5f, 0.0f, 0.0f);
    double energy = 0.0;
    for (int i = 0; i < (int)rate / 4; ++i)
        energy += std::abs (room.process (0.0f, 0.0f, 0.0f).first);
    EXPECT_GT (energy, 0.0);
}

TEST (RoomReverb, RoomChangesCrossfadeOver55MillisecondsOneAfterAnother)
{
    RoomReverb room{rate, {}, 0.25f};
    const int length = (int)std::lround (0.055 * rate);
    EXPECT_EQ (room.crossfadeLength, length);

    room.setParameters ({14.0f, 1.0f, 3.2f, 0.95f, 0.42f}, 0.25f);
    EXPECT_TRUE (room.tapsDiffer);
    EXPECT_TRUE (room.lengthsDiffer);
    int samples = 0;
    for (; samples < 10 * length && room.current.room.size != 14.0f; ++samples)
    {
        if (samples == length / 2) // a change during the crossfade waits for its end
            room.setParameters ({10.0f, 1.0f, 3.2f, 0.95f, 0.42f}, 0.25f);
        room.process (0.1f, -0.1f, 0.0f);
    }
    EXPECT_EQ (samples, length);
    EXPECT_EQ (room.next.room.size, 10.0f);
    for (samples = 0; samples < 10 * length && room.current.room.size != 10.0f; ++samples)
        room.process (0.1f, -0.1f, 0.0f);
    EXPECT_EQ (samples, length);

    // Decay alone changes neither the taps nor the late lengths.
    room.setParameters ({10.0f, 1.0f, 3.2f, 2.0f, 0.42f}, 0.25f);
    EXPECT_FALSE (room.tapsDiffer);
    EXPECT_FALSE (room.lengthsDiffer);
}

TEST (RoomReverb, MixRampsOver15MillisecondsAndTheMixInputAdds)
{
    RoomReverb room{rate, {}, 0.25f};
    room.setParameters ({}, 1.0f);
    const int length = (int)std::floor (0.015 * rate);
    for (int i = 0; i < length / 2; ++i)
        room.process (0.0f, 0.0f, 0.0f);
    EXPECT_NEAR (room.mix.value(), 0.625f, 1.0e-3f);
    for (int i = length / 2; i < length; ++i)
        room.process (0.0f, 0.0f, 0.0f);
    EXPECT_EQ (room.mix.value(), 1.0f);

    // Knob at 0.25 plus MIX +1: wet only, so a dry impulse does not reach the output at once.
    RoomReverb wetOnly{rate, {}, 0.25f};
    EXPECT_EQ (wetOnly.process (1.0f, 1.0f, 1.0f).first, 0.0f);
    RoomReverb knob{rate, {}, 0.25f};
    EXPECT_FLOAT_EQ (knob.process (1.0f, 1.0f, 0.0f).first, 0.75f);
}

TEST (RoomReverb, GeometryFollowsDecayAndDamping)
{
    const auto big = RoomReverb::setRoom ({14.0f, 1.0f, 3.2f, 2.8f, 0.42f}, (float)rate);
    const std::array<double, 8> lineSeconds{0.0137, 0.0173, 0.0199, 0.0239, 0.0287, 0.0311, 0.0367, 0.0419};
    for (size_t k = 0; k < 8; ++k)
    {
        EXPECT_NEAR (big.lateGains[k], std::exp (-6.9077554 * lineSeconds[k] * 1.398 / 2.8), 1.0e-5) << k;
        EXPECT_LT (big.lateGains[k], 1.0f);
    }
    const auto damped = RoomReverb::setRoom ({7.0f, 1.0f, 3.2f, 0.95f, 1.0f}, (float)rate);
    const auto coefficient = [] (double hz) { return 1.0 - std::exp (-2.0 * std::numbers::pi * hz / rate); };
    EXPECT_NEAR (damped.earlyCoefficient, coefficient (3300.0), 1.0e-6);
    EXPECT_NEAR (damped.lateCoefficient, coefficient (1600.0), 1.0e-6);
    EXPECT_NEAR (damped.dampingMix, 0.84f, 1.0e-6f);
    // Every early tap comes at least 1.5 ms after the direct sound.
    for (const auto& tap : damped.left)
        EXPECT_GE ((double)tap.delay - 1.0 + tap.fraction, 0.0015 * rate - 1.0e-3);
}

HallSettings hall (float preDelay = 18.0f, float reverseTime = 900.0f, bool reverse = false, float mix = 1.0f)
{
    HallSettings settings;
    settings.preDelay = preDelay;
    settings.reverseTime = reverseTime;
    settings.reverse = reverse;
    settings.mix = mix;
    return settings;
}

TEST (HallReverb, BuffersAreSizedForTheLongestSettings)
{
    const HallReverb reverb{rate, hall()};
    EXPECT_EQ (reverb.preDelayRing.frames.size(), 12002u);
    EXPECT_EQ (reverb.reverseRing.frames.size(), (size_t)std::ceil (rate * 2000.0 * 0.002 + 4.0) + 2);
    const std::array<std::array<size_t, 3>, 2> diffusers{{{254, 562, 1013}, {341, 658, 1147}}};
    for (size_t c = 0; c < 2; ++c)
        for (size_t i = 0; i < 3; ++i)
            EXPECT_EQ (reverb.diffusers[c][i].ring.size(), diffusers[c][i]);
    const std::array<size_t, 8> lines{3474, 4411, 4856, 5732, 6469, 7252, 8266, 9280};
    for (size_t k = 0; k < 8; ++k)
        EXPECT_EQ (reverb.late[k].ring.size(), lines[k]);
}

// The index of the first output sample that is not 0 after an impulse.
int firstSound (HallReverb& reverb, int limit)
{
    for (int i = 0; i < limit; ++i)
        if (reverb.process (i == 0 ? 1.0f : 0.0f, i == 0 ? 1.0f : 0.0f, 0.0f, 0.0f).first != 0.0f)
            return i;
    return -1;
}

TEST (HallReverb, PreDelayPostponesTheReverbByItsTime)
{
    // Without modulation the line lengths stand still, so only the pre-delay moves the first echo.
    auto soon = hall (0.0f), postponed = hall (250.0f);
    soon.modulation = postponed.modulation = 0.0f;
    HallReverb immediate{rate, soon}, late{rate, postponed};
    const int now = firstSound (immediate, (int)rate);
    const int later = firstSound (late, (int)rate);
    ASSERT_GT (now, 0);
    EXPECT_NEAR (later - now, 12000, 1) << now << " " << later;
}

TEST (HallReverb, ReverseSegmentIsHalfTheReverseTime)
{
    HallReverb reverb{rate, hall (18.0f, 900.0f, true)};
    EXPECT_EQ (reverb.segment, (int)std::lround (0.45 * rate));
    EXPECT_EQ (reverb.direction.value(), 1.0f);

    // A direction parameter of exactly 0.5 starts forward; above it, reversed.
    for (const auto& [direction, reversed] : {std::pair{0.5f, false}, {0.51f, true}})
    {
        HallReverb made{rate, {0.78f, 9.0f, 0.34f, 0.38f, 18.0f, 900.0f, 0.35f, direction > 0.5f}};
        EXPECT_EQ (made.direction.value() == 1.0f, reversed);
    }
}

TEST (HallReverb, NewReverseTimeCrossfadesWhileReversingAndAppliesAtOnceWhileForward)
{
    const int fade = (int)std::floor (0.02 * rate);
    HallReverb forward{rate, hall (18.0f, 900.0f, false)};
    forward.setParameters (hall (18.0f, 400.0f, false));
    forward.process (0.1f, 0.1f, 0.0f, 0.0f);
    EXPECT_EQ (forward.segment, (int)std::lround (0.2 * rate));

    HallReverb reversing{rate, hall (18.0f, 900.0f, true)};
    reversing.setParameters (hall (18.0f, 400.0f, true));
    for (int i = 0; i < fade - 1; ++i)
        reversing.process (0.1f, 0.1f, 0.0f, 0.0f);
    EXPECT_EQ (reversing.segment, (int)std::lround (0.45 * rate)) << "still crossfading";
    reversing.process (0.1f, 0.1f, 0.0f, 0.0f);
    EXPECT_EQ (reversing.segment, (int)std::lround (0.2 * rate));
}

TEST (HallReverb, ReverseGateTurnsTheWetSoundAroundWith20MillisecondFades)
{
    HallReverb reverb{rate, hall()};
    const int fade = (int)std::floor (0.02 * rate);
    for (int i = 0; i < fade; ++i)
        reverb.process (0.0f, 0.0f, 0.0f, 1.0f);
    EXPECT_EQ (reverb.direction.value(), 1.0f);
    for (int i = 0; i < fade / 2; ++i)
        reverb.process (0.0f, 0.0f, 0.0f, 0.0f);
    EXPECT_NEAR (reverb.direction.value(), 0.5f, 1.0e-3f);
}

TEST (HallReverb, ReversedWetPlaysTheForwardWetBackwards)
{
    // Record the forward wet sound of a click, then play it reversed: within a segment the reversed
    // output walks backwards through what was recorded.
    const float segmentSeconds = 0.1f; // reverse time 200 ms
    HallReverb forward{rate, hall (0.0f, 200.0f, false)};
    HallReverb reversed{rate, hall (0.0f, 200.0f, false)};
    std::vector<float> forwardWet;
    const int n = (int)std::lround (segmentSeconds * rate);
    for (int i = 0; i < 4 * n; ++i)
    {
        const float x = i == 0 ? 1.0f : 0.0f;
        forwardWet.push_back (forward.process (x, x, 0.0f, 0.0f).first);
        reversed.process (x, x, 0.0f, 0.0f);
    }
    // Reverse from here with the counter where it stands; taps read 2c + 2 and 2((c + N) mod 2N) + 2 back.
    reversed.reverseFlag = true;
    reversed.direction.jumpTo (1.0f);
    const int c = reversed.counter;
    const auto output = reversed.process (0.0f, 0.0f, 0.0f, 0.0f).first;
    const int written = (int)forwardWet.size();
    const float a = forwardWet[(size_t)(written - (2 * ((c + n) % (2 * n)) + 2) + 1)];
    const float b = forwardWet[(size_t)(written - (2 * c + 2) + 1)];
    const float window = 0.5f - 0.5f * std::cos (std::numbers::pi_v<float> * (float)c / (float)n);
    EXPECT_NEAR (output, a + (b - a) * window, 1.0e-6f);
}
} // namespace
} // namespace tessivane::room_hall_reverb_test
