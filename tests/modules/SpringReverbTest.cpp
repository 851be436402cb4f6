// The Spring Reverb: the tank's filters and line sizes from the length, springs placed across the
// stereo field, strikes, silence before any sound, sleep after a long silence, and the hum and hiss.

#include "PatchPlayer.h"
#include "SignalMeasures.h"

#include "modules/reverbs/SpringReverb.h"

#include <gtest/gtest.h>

#include <cmath>

namespace tessivane::spring_reverb_test
{
namespace
{
using namespace measures;

// Drives the spring tank mostly without the engine: tankFor builds a prepared tank from a
// parameter array, and listen feeds it silence while collecting its left output. A tank keeps its
// sound and its place between calls, so the order of process, excite and listen within a test
// matters. Strike decoding and the hum generator are checked through their own calls, and one test
// plays a patch to see the render quality reach the tank.
constexpr double rate = 48000.0;

// Fills the module's parameters by index; entries after the seventh stay 0. The defaults, 3
// springs of 28 cm, are the tank for which the line sizes and the size of 0.5 below are expected.
std::array<float, maxParametersPerModule> springParameters (float springs = 3.0f, float length = 28.0f,
                                                            float mix = 1.0f)
{
    std::array<float, maxParametersPerModule> p{};
    p[0] = springs;
    p[1] = length;
    p[2] = 0.7f;  // dispersion
    p[3] = 0.25f; // damping
    p[4] = mix;
    p[5] = 0.0f; // noise
    p[6] = 1.0f; // noise envelope
    return p;
}

// Prepares for the rate first, then loads the parameters. A rate the tank does not accept raises
// no error here; it shows only in isPrepared.
SpringReverb tankFor (const std::array<float, maxParametersPerModule>& parameters, double sampleRate = rate)
{
    SpringReverb tank;
    tank.prepare (sampleRate);
    tank.setParameters (springParameterRecord (parameters));
    // Several tests read coefficients or filter settings right after this without processing a
    // sample, so the parameters must already be in force.
    tank.applyNow();
    return tank;
}

TEST (SpringReverb, LengthSetsDecayAndInputHighPass)
{
    struct Case
    {
        float length;
        float decay;
        float highPassHz;
    };
    // Decay grows in proportion to length, about 0.1016 per cm: 28 gives 2.8447 and 40 gives
    // 4.0639. The input high-pass goes the other way, from 2200 Hz at 8 cm down to 110 Hz at 40
    // cm.
    for (const auto& c :
         {Case{28.0f, 2.8446970f, 1100.0f}, Case{40.0f, 4.0638529f, 110.0f}, Case{8.0f, 0.8127706f, 2200.0f}})
    {
        const auto record = springParameterRecord (springParameters (3.0f, c.length));
        EXPECT_NEAR (record[SpringField::decayTime], c.decay, 1.0e-5f) << c.length;
        const auto tank = tankFor (springParameters (3.0f, c.length));
        EXPECT_NEAR (tank.inputHighPassHz(), c.highPassHz, 0.01f) << c.length;
    }
    EXPECT_FLOAT_EQ (springParameterRecord (springParameters()).at (SpringField::size), 0.5f);
}

TEST (SpringReverb, LinesAreSizedForTheLongestSpring)
{
    const auto tank = tankFor (springParameters());
    EXPECT_EQ (tank.mainLoop (0).line.size(), 7088u);
    EXPECT_EQ (tank.secondaryLoop (0).line.size(), 4769u);
    EXPECT_EQ (tank.mainLoop (0).stages.size(), 48u);
    EXPECT_EQ (tank.secondaryLoop (0).stages.size(), 12u);
    // At 8 kHz every spring's stage is cut at 1920 Hz: 8000 / 3840 samples, one whole and a fraction.
    const auto slow = tankFor (springParameters(), 8000.0);
    // 8000 / 3840 is about 2.083, yet whole must be 1, so plain rounding down would not give the
    // expected value. The loop also covers springs beyond the three in use, whose delays are set
    // all the same.
    for (int k = 0; k < SpringReverb::maxSprings; ++k)
        EXPECT_EQ (slow.mainLoop (k).whole, 1) << k;
}

TEST (SpringReverb, SpringsArePannedAcrossTheField)
{
    struct Case
    {
        float springs;
        std::vector<float> pans;
    };
    // Spring k of n sits at -1 + 2k / (n - 1), so six springs are 0.4 apart. A single spring would
    // divide by zero there and is expected in the middle.
    for (const auto& c :
         {Case{1.0f, {0.0f}}, Case{3.0f, {-1.0f, 0.0f, 1.0f}}, Case{6.0f, {-1.0f, -0.6f, -0.2f, 0.2f, 0.6f, 1.0f}}})
    {
        const auto tank = tankFor (springParameters (c.springs));
        for (size_t k = 0; k < c.pans.size(); ++k)
        {
            // The coefficients form one flat array with perSpring entries for each spring; pan and
            // weight are offsets within a spring's block.
            EXPECT_NEAR (tank.coefficients()[k * SpringReverb::perSpring + SpringReverb::pan], c.pans[k], 1.0e-6f)
                << c.springs << " springs, spring " << k;
            EXPECT_EQ (tank.coefficients()[k * SpringReverb::perSpring + SpringReverb::weight], 1.0f);
        }
        // The first spring past the chosen number must have weight 0. With six springs there is no
        // further block to read, hence the condition.
        if (c.pans.size() < 6)
        {
            EXPECT_EQ (tank.coefficients()[c.pans.size() * SpringReverb::perSpring + SpringReverb::weight], 0.0f);
        }
    }
}

TEST (SpringReverb, StrikeAtTheCentreIsLowestAndLoudest)
{
    struct Case
    {
        float position;
        float hz, amplitude;
    };
    // Both values follow the distance from the centre, d = |2 x position - 1|: the frequency is 95
    // + 110d and the amplitude 1 - 0.35d. At 0.25, d is 0.5, giving 150 Hz and 0.825.
    for (const auto& c :
         {Case{0.5f, 95.0f, 1.0f}, Case{0.0f, 205.0f, 0.65f}, Case{1.0f, 205.0f, 0.65f}, Case{0.25f, 150.0f, 0.825f}})
        for (const int spring : {0, 5})
        {
            // A strike is packed into one integer: the position in thousandths times 8, plus the
            // spring in the low three bits. Position 0.25 on spring 5 becomes 250 x 8 + 5 = 2005.
            const auto strike =
                springStrikeFor ((std::uint32_t)std::lround (c.position * 1000.0f) * 8u + (std::uint32_t)spring);
            EXPECT_EQ (strike.spring, spring);
            EXPECT_NEAR (strike.frequency, c.hz, 1.0e-4f) << c.position;
            EXPECT_NEAR (strike.amplitude, c.amplitude, 1.0e-6f) << c.position;
        }
}

// The left output of `samples` of silence.
std::vector<float> listen (SpringReverb& tank, int samples)
{
    std::vector<float> out;
    for (int i = 0; i < samples; ++i)
        out.push_back (tank.process (0.0f, 0.0f).first);
    return out;
}

TEST (SpringReverb, SilentUntilSoundOrStrikeAndAStrikeBeyondTheSpringsIsIgnored)
{
    auto tank = tankFor (springParameters (3.0f));
    for (const float value : listen (tank, (int)rate / 4))
        ASSERT_EQ (value, 0.0f);
    // Springs count from 0, so index 4 is the fifth.
    tank.excite (4, 95.0f, 1.0f, 1u); // springs = 3: no fourth or fifth spring
    for (const float value : listen (tank, (int)rate / 4))
        ASSERT_EQ (value, 0.0f);
    // The same tank now answers a strike on an existing spring, so the silence before it was not
    // that of a dead tank. Spring 1 of three is panned to the middle and so reaches the left
    // output that listen collects.
    tank.excite (1, 95.0f, 1.0f, 1u);
    EXPECT_GT (rms (listen (tank, (int)rate / 2)), 1.0e-4);
}

TEST (SpringReverb, LongerSpringsRingLongerAndTheTankSleepsAfterTwoSilentSeconds)
{
    std::array<double, 2> fall{};
    for (const auto& [index, length] : {std::pair{0, 8.0f}, {1, 40.0f}})
    {
        auto tank = tankFor (springParameters (3.0f, length));
        tank.process (1.0f, 1.0f);
        const auto tail = listen (tank, (int)rate);
        // The early window spans 50 to 150 ms after the impulse and the late one 750 ms to 1 s.
        // Their ratio in decibels is negative, and lower for a faster fall, so the short tank must
        // come out at least 10 dB below the long one.
        const std::vector<float> early (tail.begin() + 2400, tail.begin() + 7200);
        const std::vector<float> late (tail.begin() + 36000, tail.end());
        fall[(size_t)index] = decibels (rms (late) / rms (early));
    }
    EXPECT_LT (fall[0], fall[1] - 10.0) << "an 8 cm tank falls faster than a 40 cm one";

    auto tank = tankFor (springParameters (1.0f, 8.0f));
    tank.process (1.0f, 1.0f);
    const auto tail = listen (tank, 30 * (int)rate);
    // Long after the tail has gone, the tank has been reset: exact silence.
    EXPECT_TRUE (std::all_of (tail.end() - (int)rate, tail.end(), [] (float v) { return v == 0.0f; }));
    // Without this check a tank that never sounded would pass the silence test above.
    EXPECT_GT (rms ({tail.begin(), tail.begin() + 4800}), 1.0e-5);
}

TEST (SpringReverb, ATankPreparedAgainAfterSoundAnswersLikeANewOne)
{
    const auto answer = [] (SpringReverb& tank)
    {
        // Opposite signs left and right excite the two channels differently.
        tank.process (1.0f, -1.0f);
        return listen (tank, (int)rate / 2);
    };
    auto fresh = tankFor (springParameters (3.0f, 20.0f));
    const auto expected = answer (fresh);

    auto used = tankFor (springParameters (3.0f, 20.0f));
    for (int i = 0; i < 7000; ++i)
        used.process (std::sin (0.07f * (float)i), std::cos (0.05f * (float)i));
    // The 7000 samples before this leave sound in the tank. Preparing again must clear it
    // completely, since the answers are compared for exact equality and any leftover state could
    // show. The parameters are then loaded in the same order as in tankFor.
    used.prepare (rate);
    used.setParameters (springParameterRecord (springParameters (3.0f, 20.0f)));
    used.applyNow();
    EXPECT_EQ (answer (used), expected);
}

TEST (SpringReverb, UnpreparedOutsideItsRatesAndHostileInputsStayFinite)
{
    // Both rates lie outside the accepted range, the first just below the 8000 Hz used earlier. An
    // unprepared tank gives 0 even for an input of 0.5, so the dry sound does not pass either.
    for (const double sampleRate : {7999.0, 200000.0})
    {
        auto tank = tankFor (springParameters(), sampleRate);
        EXPECT_FALSE (tank.isPrepared());
        const auto [l, r] = tank.process (0.5f, 0.5f);
        EXPECT_EQ (l, 0.0f);
        EXPECT_EQ (r, 0.0f);
    }
    auto tank = tankFor (springParameters (6.0f));
    // One tank takes all five inputs in turn. The 0.3 after NAN and INFINITY, and the half second
    // of silence that follows, must stay finite, so no bad value may remain in the feedback loops.
    for (const float x : {1.0e30f, -1.0e30f, NAN, INFINITY, 0.3f})
    {
        const auto [l, r] = tank.process (x, -x);
        EXPECT_TRUE (std::isfinite (l) && std::isfinite (r)) << x;
    }
    for (const float value : listen (tank, (int)rate / 2))
        ASSERT_TRUE (std::isfinite (value));
}

// Before every block the tank takes whether the engine renders above its lowest quality.
TEST (SpringReverb, TheTankFollowsTheRenderQuality)
{
    test::PatchPlayer player (rate, 64);
    player.add (1, kinds::springReverb);
    player.start();
    const auto tankQuality = [&]
    {
        const auto* state = player.node (1)->runtime->kindStateAs<SpringReverbState>();
        // -1 matches neither expected flag, so a missing state fails the comparison instead of
        // being dereferenced.
        return state != nullptr ? state->tank.quality : -1.0f;
    };
    // Setting 0 comes back between the higher ones, so the flag must fall as well as rise. The
    // block rendered after each change is what carries it to the tank.
    for (const auto& [setting, flag] : {std::pair{0, 0.0f}, {2, 1.0f}, {0, 0.0f}, {1, 1.0f}})
    {
        player.engine.setRenderQuality (setting);
        player.renderBlock();
        EXPECT_EQ (tankQuality(), flag) << setting;
    }
}

TEST (SpringHum, BandsAboveTheRateCloseAndTheHumIsAtFiftyHertz)
{
    SpringHum at48;
    at48.prepare (48000.0, 1.0f, false);
    EXPECT_EQ (at48.bandCentre (8), 18000.0);
    EXPECT_GT (at48.bandGain (8), 0.0);
    SpringHum at32;
    at32.prepare (32000.0, 1.0f, false);
    // 18000 Hz lies above half of 32 kHz, so the centre is held at 0.45 x 32000 = 14400 and the
    // band's gain is 0.
    EXPECT_EQ (at32.bandCentre (8), 14400.0);
    EXPECT_EQ (at32.bandGain (8), 0.0);

    std::vector<float> hiss;
    for (int i = 0; i < (int)rate * 2; ++i)
        hiss.push_back (at48.process (1.0f, false, 0.0f, 0.0f, 1.0f));
    const std::vector<float> settled (hiss.begin() + (int)rate, hiss.end());
    // The tone measured is twice 49.984253, about 99.97 Hz, the second harmonic of the hum. It
    // must stand at least 20 dB above the hiss at 73 Hz, after a first second left out for the
    // filters to settle.
    EXPECT_GT (amplitudeAt (settled, 2.0 * 49.984253, rate), 10.0 * amplitudeAt (settled, 73.0, rate));

    // Following the envelope of a silent tank, and with the noise at 0, nothing is added.
    SpringHum following;
    // The noise amount and the follow switch are passed both here and to process, and the two
    // calls must agree.
    following.prepare (48000.0, 1.0f, true);
    SpringHum quiet;
    quiet.prepare (48000.0, 0.0f, false);
    for (int i = 0; i < 4800; ++i)
    {
        ASSERT_EQ (following.process (1.0f, true, 0.0f, 0.0f, 1.0f), 0.0f);
        ASSERT_EQ (quiet.process (0.0f, false, 0.0f, 0.0f, 1.0f), 0.0f);
    }
}
} // namespace
} // namespace tessivane::spring_reverb_test
