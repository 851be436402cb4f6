// The Resonator: line sizes for the rate, the number of ringing lines by density, sleep after half a
// second of silence, recovery from values that are not numbers, material crossfades and the springs
// network ringing.

#include "SignalMeasures.h"

#include "modules/reverbs/Resonator.h"

#include <gtest/gtest.h>

#include <cmath>

namespace tessivane::resonator_test
{
namespace
{
using namespace measures;

// Drives a Resonator sample by sample, mostly through run, and checks both what is heard and the
// fields it keeps, such as its lines, weights and crossfade state. Controls are passed with each
// process call, while the ringing, the sleep and the fades live in the object, so successive runs
// on one resonator continue the same sound. The tests rely on that to strike it, leave it silent
// and strike it again. Where a clean start matters, they build another resonator or call prepare.
constexpr double rate = 48000.0;

// The default mix of 1 leaves only the wet sound, so the levels measured are those of the ringing
// and not of the input.
ResonatorControls controlsFor (int material, float density = 0.58f, float mix = 1.0f)
{
    ResonatorControls controls;
    controls.size = 0.55f;
    controls.density = density;
    controls.brightness = 0.62f;
    controls.mix = mix;
    controls.material = material;
    return controls;
}

// Processes `samples` of a signal through the resonator and returns the left output.
template <typename Signal>
std::vector<float> run (Resonator& resonator, const ResonatorControls& controls, int samples, Signal&& signal,
                        ResonatorModulation inputs = {})
{
    // The signal's index starts at 0 in each call, so running impulse again on the same resonator
    // is a new hit. Processing is in place: the pair goes in as input and comes back as output.
    std::vector<float> out;
    for (int i = 0; i < samples; ++i)
    {
        const float x = signal (i);
        float pair[2] = {x, x};
        resonator.process (controls, inputs, true, pair, 2);
        out.push_back (pair[0]);
    }
    return out;
}

float impulse (int i)
{
    return i == 0 ? 1.0f : 0.0f;
}

float none (int)
{
    return 0.0f;
}

TEST (Resonator, LinesAreSizedForTheRate)
{
    const Resonator resonator{44100.0};
    // At 44.1 kHz these lengths are about 0.32 s for modes and springs, 0.12 s for the excitation
    // line and 0.07 s for the chorus.
    for (const auto& mode : resonator.modes)
        EXPECT_EQ (mode.line.buffer.size(), 14116u);
    for (const auto& spring : resonator.springs)
        EXPECT_EQ (spring.line.buffer.size(), 14116u);
    EXPECT_EQ (resonator.excitationLine.buffer.size(), 5296u);
    for (const auto& line : resonator.chorusLines)
        EXPECT_EQ (line.buffer.size(), 3091u);

    // At 30 Hz the lines would be only a few samples long, so all of them stop at the minimum of
    // 16. A negative rate is replaced by 44100.
    const Resonator extreme{30.0};
    EXPECT_EQ (extreme.modes[0].line.buffer.size(), 16u);
    EXPECT_EQ (extreme.excitationLine.buffer.size(), 16u);
    EXPECT_EQ (extreme.chorusLines[0].buffer.size(), 16u);
    EXPECT_EQ (Resonator{-1.0}.sampleRate, 44100.0);
}

TEST (Resonator, AResonatorPreparedAgainAfterSoundAnswersLikeANewOne)
{
    // The second case adds the springs and swirl, so what they keep between samples has to be
    // reset as well.
    for (const auto& [material, swirl] : {std::pair{3, false}, {springsMaterial, true}})
    {
        auto controls = controlsFor (material);
        controls.swirl = swirl;
        Resonator fresh{rate};
        const auto expected = run (fresh, controls, 12000, impulse);

        Resonator used{rate};
        run (used, controls, 9001, [] (int i) { return std::sin (0.03f * (float)i); });
        used.prepare (rate);
        // The outputs must match exactly, so anything prepare leaves behind from the sine shows up
        // as a difference.
        EXPECT_EQ (run (used, controls, 12000, impulse), expected) << material;
    }
}

TEST (Resonator, DensitySetsHowManyLinesRing)
{
    struct Case
    {
        float density;
        int lines;
        float lastWeight;
    };
    // The cases fit 3 + 9 x density lines. At 0.5 that is 7.5: eight lines ring, the last at
    // weight 0.5, so a line fades in as density rises. One processed sample is enough to set the
    // weights.
    for (const auto& c : {Case{0.0f, 3, 1.0f}, Case{0.5f, 8, 0.5f}, Case{1.0f, 12, 1.0f}})
    {
        Resonator resonator{rate};
        run (resonator, controlsFor (0, c.density), 1, impulse);
        EXPECT_EQ (resonator.modal.lines, c.lines) << c.density;
        EXPECT_FLOAT_EQ (resonator.modal.weight[(size_t)c.lines - 1], c.lastWeight) << c.density;
    }
}

TEST (Resonator, EveryMaterialRingsAfterAHitAndStaysBounded)
{
    for (int material = 0; material < resonatorMaterials; ++material)
    {
        Resonator resonator{rate};
        const auto out = run (resonator, controlsFor (material), (int)rate, impulse);
        // The window from 50 to 300 ms leaves out the hit itself, so only ringing can pass the
        // lower limit. The peak is taken over the whole second.
        const std::vector<float> tail (out.begin() + (long)(0.05 * rate), out.begin() + (long)(0.3 * rate));
        EXPECT_GT (rms (tail), 1.0e-4) << material;
        EXPECT_LE (peak (out), 2.0f) << material;
    }
}

TEST (Resonator, SleepsAfterHalfASecondOfSilenceAndWakesOnInput)
{
    Resonator resonator{rate};
    const auto controls = controlsFor (3, 0.2f); // Wood: a short decay
    run (resonator, controls, 1, impulse);
    int silentFor = 0;
    int samples = 0;
    // Gives up after 20 seconds, so a resonator that never sleeps fails instead of hanging the
    // test. It calls process directly because run would hide the right side.
    for (; samples < 20 * (int)rate && !resonator.asleep; ++samples)
    {
        float pair[2] = {0.0f, 0.0f};
        resonator.process (controls, {}, true, pair, 2);
        // Counts silent samples in a row on both sides; a single louder one starts the count
        // again.
        silentFor = std::abs (pair[0]) <= 1.0e-7f && std::abs (pair[1]) <= 1.0e-7f ? silentFor + 1 : 0;
    }
    ASSERT_TRUE (resonator.asleep);
    EXPECT_EQ (resonator.silentSamples, (int)std::lround (0.5 * rate));
    // Half a second is 24000 samples, and the count may be one short of that.
    EXPECT_GE (silentFor, resonator.silentSamples - 1);

    // Asleep, silence passes untouched; a sample above 1e-7 wakes it at once.
    float pair[2] = {0.0f, 0.0f};
    resonator.process (controls, {}, true, pair, 2);
    EXPECT_TRUE (resonator.asleep);
    const auto woken = run (resonator, controls, (int)(0.2 * rate), impulse);
    EXPECT_FALSE (resonator.asleep);
    EXPECT_GT (rms (woken), 1.0e-4);
}

TEST (Resonator, ANotANumberInputIsHeardAsSilenceAndTheLinesKeepRinging)
{
    Resonator resonator{rate};
    const auto controls = controlsFor (1);
    // The bad sample falls between two hits, which come every 4800 samples. In a line with
    // feedback, a value that is not a number would circulate without end, so the output is checked
    // to the last sample and the second half must still ring.
    const auto out =
        run (resonator, controls, (int)rate,
             [] (int i) { return i == 100 ? std::numeric_limits<float>::quiet_NaN() : impulse (i % 4800); });
    for (const float value : out)
        ASSERT_TRUE (std::isfinite (value));
    const std::vector<float> after (out.begin() + (long)(0.5 * rate), out.end());
    EXPECT_GT (rms (after), 1.0e-3);
}

TEST (Resonator, NonFiniteControlInputsFallBackToTheDefaults)
{
    Resonator resonator{rate};
    ResonatorModulation inputs;
    inputs.density = std::numeric_limits<float>::quiet_NaN();
    run (resonator, controlsFor (0, 0.1f), 1, impulse, inputs);
    // The fallback is the default of 0.58, not the 0.1 set on the control.
    EXPECT_FLOAT_EQ (resonator.modal.density, 0.58f);
    inputs.density = -3.0f; // below 0 holds at 0
    Resonator held{rate};
    run (held, controlsFor (0, 0.1f), 1, impulse, inputs);
    EXPECT_FLOAT_EQ (held.modal.density, 0.0f);
}

TEST (Resonator, MaterialChangeFadesOutThenInWithoutResettingOnAReturn)
{
    Resonator resonator{rate};
    run (resonator, controlsFor (1), (int)(0.1 * rate), impulse);
    // At 48 kHz the fades last 384 and 576 samples.
    const int fadeOut = (int)std::ceil (0.008 * rate);
    const int fadeIn = (int)std::ceil (0.012 * rate);

    // Plate to Glass: out over 8 ms, lines cleared, in over 12 ms.
    int samples = 0;
    // Runs one sample at a time so the state can be read after each. The old material stays in
    // place until the fade-out ends; crossfadeState is 1 while fading out, 2 while fading in and 0
    // when settled.
    for (; samples < (int)rate && resonator.material != 2; ++samples)
        run (resonator, controlsFor (2), 1, none);
    EXPECT_NEAR (samples, fadeOut, 1);
    EXPECT_EQ (resonator.crossfadeState, 2);
    for (samples = 0; samples < (int)rate && resonator.crossfadeState != 0; ++samples)
        run (resonator, controlsFor (2), 1, none);
    EXPECT_NEAR (samples, fadeIn, 1);

    // Back before the fade-out ends: fades back in, the material never switched.
    run (resonator, controlsFor (3), fadeOut / 2, none);
    EXPECT_EQ (resonator.crossfadeState, 1);
    run (resonator, controlsFor (2), 1, none);
    EXPECT_EQ (resonator.crossfadeState, 2);
    EXPECT_EQ (resonator.material, 2);
}

TEST (Resonator, OneChannelBufferTakesRightFromLeftAndWritesOnlyChannelZero)
{
    Resonator resonator{rate};
    const auto controls = controlsFor (0);
    // The 123 marks memory beyond the single channel and must survive the call.
    float samples[2] = {1.0f, 123.0f};
    resonator.process (controls, {}, true, samples, 1);
    EXPECT_EQ (samples[1], 123.0f);
    for (int i = 0; i < 2000; ++i)
    {
        // Cleared each time because process has overwritten it; otherwise the resonator would be
        // fed its own output.
        samples[0] = 0.0f;
        resonator.process (controls, {}, true, samples, 1);
    }
    EXPECT_NE (samples[0], 0.0f);
}

TEST (Resonator, MixZeroIsDryAndSwirlWidensTheWetSound)
{
    Resonator dry{rate};
    juce::Random random (2);
    for (int i = 0; i < 4800; ++i)
    {
        const float x = random.nextFloat() - 0.5f;
        float pair[2] = {x, x};
        dry.process (controlsFor (0, 0.58f, 0.0f), {}, true, pair, 2);
        ASSERT_NEAR (pair[0], x, 1.0e-6f);
    }

    for (const bool swirl : {false, true})
    {
        Resonator resonator{rate};
        auto controls = controlsFor (1);
        controls.swirl = swirl;
        double difference = 0.0;
        // Both sides get the same hits, one each quarter second, so any difference arises inside
        // the resonator. The sum runs over the whole second, not per sample.
        for (int i = 0; i < (int)rate; ++i)
        {
            float pair[2] = {impulse (i % 12000), impulse (i % 12000)};
            resonator.process (controls, {}, true, pair, 2);
            difference += std::abs (pair[0] - pair[1]);
        }
        // Without swirl the two sides differ only by the lines' spread; swirl adds its chorus.
        if (swirl)
            EXPECT_GT (difference, 1.0);
        else
            EXPECT_GT (difference, 0.0);
    }
}
} // namespace
} // namespace tessivane::resonator_test
