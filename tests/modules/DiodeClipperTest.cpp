// The Diode effect: which diode a stored type value names, the crossfade when the quality setting
// changes, and its sound (linear for small signals, one-sided clipping for large ones).

#include "SignalMeasures.h"

#include "modules/effects/DiodeClipper.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

namespace tessivane::diode_clipper_test
{
namespace
{
using namespace measures;

TEST (Diode, TypeValuesRoundToTheNearestEvenOnTiesAndAreClampedToTheTable)
{
    struct Case
    {
        float value;
        int index;
    };
    // The 3.5 tie goes to its even neighbour 4 and is then clamped to 3, the last index. Infinity
    // is not clamped like 40: as with NaN, the result is 0.
    for (const auto c : {Case{2.5f, 2}, Case{1.5f, 2}, Case{0.5f, 0}, Case{2.6f, 3}, Case{3.5f, 3}, Case{-2.0f, 0},
                         Case{40.0f, 3}, Case{std::nanf (""), 0}, Case{INFINITY, 0}})
        EXPECT_EQ (diodeTypeIndex (c.value), c.index) << c.value;
}

// Each call starts from a new state and feeds both channels the same sine, so two renders can be
// compared sample for sample. `process` works in place on the pair; the left sample is kept.
std::vector<float> render (DiodeSettings settings, int quality, double rate, int samples, float amplitude,
                           double frequency = 1000.0)
{
    DiodeState state{rate, quality};
    std::vector<float> out;
    for (int i = 0; i < samples; ++i)
    {
        float pair[2] = {amplitude * sineAt (frequency, rate, i), amplitude * sineAt (frequency, rate, i)};
        state.process (settings, quality, pair, false);
        out.push_back (pair[0]);
    }
    return out;
}

TEST (Diode, TypeTwoAndAHalfSoundsAsTypeTwo)
{
    DiodeSettings half, two;
    half.type = 2.5f;
    two.type = 2.0f;
    EXPECT_EQ (render (half, 1, 48000.0, 4800, 0.8f), render (two, 1, 48000.0, 4800, 0.8f));
}

TEST (Diode, QualityChangeCrossfadesOverTwoMilliseconds)
{
    // 0.002 * 44100 is 88.2, so the second rate covers a length that has to be rounded.
    for (const double rate : {48000.0, 44100.0})
    {
        const int length = std::max (1, (int)std::lround (0.002 * rate)); // 96 and 88 samples
        const int switchAt = 1000;
        DiodeSettings settings;
        DiodeState before{rate, 1}, switching{rate, 1};
        std::unique_ptr<DiodeState> after; // the new stage alone, from the same hand-over
        // The 50 samples past the fade check that the output stays on the new stage.
        for (int i = 0; i < switchAt + length + 50; ++i)
        {
            const float x = 0.7f * sineAt (440.0, rate, i);
            if (i == switchAt)
            {
                // Copied before `before` processes this sample, so both states have the same
                // history of 1000 samples; a copy taken after that call would be one sample ahead.
                after = std::make_unique<DiodeState> (before);
                after->switchQuality (0);
                // With the counter at zero the copy plays quality 0 unblended, which gives the end
                // point `b` of the expected mix.
                after->fadeCounter = 0;
            }
            float a[2] = {x, x}, c[2] = {x, x};
            before.process (settings, 1, a, false);
            const bool switched = i >= switchAt;
            switching.process (settings, switched ? 0 : 1, c, false);
            if (!switched)
            {
                ASSERT_EQ (c[0], a[0]);
                continue;
            }
            float b[2] = {x, x};
            after->process (settings, 0, b, false);
            // The switching sample is already step 1: at 48 kHz it has 1/96 of the new stage, step
            // 48 has half, and step 96 has all of it.
            const int step = i - switchAt + 1;
            const float share = std::min (1.0f, (float)step / (float)length);
            EXPECT_NEAR (c[0], a[0] + share * (b[0] - a[0]), 1.0e-6f) << rate << " Hz, step " << step;
            if (step >= length)
            {
                EXPECT_EQ (c[0], b[0]) << rate << " Hz, step " << step;
            }
        }
    }
}

// The 2 ms crossfade is a whole number of samples, an exact half going to the even neighbour.
TEST (Diode, CrossfadeLengthRoundsHalvesToEven)
{
    // 44250 Hz gives 88.5 and 45250 Hz gives 90.5; rounding halves away from zero would make them
    // 89 and 91.
    for (const auto [sampleRate, samples] : {std::pair{44100.0, 88}, {44250.0, 88}, {45250.0, 90}, {48000.0, 96}})
        EXPECT_EQ ((DiodeState{sampleRate, 1}.fadeLength), samples) << sampleRate;
}

TEST (Diode, AQualityChangeDuringACrossfadeWaitsForItsEnd)
{
    DiodeState state{48000.0, 1};
    DiodeSettings settings;
    float pair[2] = {0.1f, 0.1f};
    state.process (settings, 1, pair, false);
    state.process (settings, 2, pair, false);
    EXPECT_EQ (state.current, 2);
    for (int i = 0; i < 10; ++i)
        state.process (settings, 0, pair, false);
    EXPECT_EQ (state.current, 2); // still fading from 1 to 2
    // The fade to 2 has had 11 of its 96 steps, so 85 of these calls finish it. The remaining ones
    // still ask for 0 and start the next fade, from 2.
    for (int i = 0; i < 96; ++i)
        state.process (settings, 0, pair, false);
    EXPECT_EQ (state.current, 0);
    EXPECT_EQ (state.previous, 2);
}

TEST (Diode, SmallSignalsPassAndLargeOnesClipOnOneSide)
{
    DiodeSettings settings;
    settings.drive = 0.0f;
    auto quiet = render (settings, 1, 48000.0, 48000, 0.01f);
    // Drops the first quarter second, so the start-up does not enter the measurement; 36000
    // samples remain, 750 whole periods of 1 kHz.
    quiet.erase (quiet.begin(), quiet.begin() + 12000);
    EXPECT_NEAR (decibels (amplitudeAt (quiet, 1000.0, 48000.0) / 0.01), 0.0, 0.2);
    EXPECT_LT (decibels (amplitudeAt (quiet, 2000.0, 48000.0) / 0.01), -40.0);

    settings.drive = 24.0f;
    auto loud = render (settings, 1, 48000.0, 48000, 1.0f);
    loud.erase (loud.begin(), loud.begin() + 12000);
    const double fundamental = amplitudeAt (loud, 1000.0, 48000.0);
    // The second harmonic must exceed a tenth of the fundamental. Clipping both sides alike would
    // add odd harmonics only.
    EXPECT_GT (decibels (amplitudeAt (loud, 2000.0, 48000.0) / fundamental), -20.0); // one-sided: even harmonics
    EXPECT_LT (peak (loud), 20.0f);
}

TEST (Diode, HostileInputsLeaveFiniteOutputs)
{
    // One state takes all the values in turn, so a NaN left in its memory would show in later
    // outputs, up to the ordinary 0.5 at the end.
    DiodeState state{48000.0, 2};
    DiodeSettings settings;
    settings.drive = 24.0f;
    for (const float x : {1.0e30f, -1.0e30f, std::nanf (""), INFINITY, 0.5f})
    {
        float pair[2] = {x, -x};
        state.process (settings, 2, pair, true);
        EXPECT_TRUE (std::isfinite (pair[0]) && std::isfinite (pair[1])) << x;
    }
}
} // namespace
} // namespace tessivane::diode_clipper_test
