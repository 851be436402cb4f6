// The Multimode Filter's channel measured with sines: its magnitude around the cutoff against the
// analogue design it is the bilinear image of, its self-oscillation at full resonance, and the FREQ
// input's four octaves per unit.

#include "SignalMeasures.h"

#include "dsp/FastMaths.h"
#include "modules/filters/MultimodeCutoffOctaves.h"
#include "modules/filters/MultimodeFilter.h"
#include "modules/filters/MultimodeFilterChannel.h"
#include "modules/filters/MultimodeRetunes.h"
#include "modules/filters/StageStretches.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <complex>
#include <iterator>
#include <numbers>

namespace tessivane::multimode_filter_test
{
namespace
{
using namespace measures;

constexpr double rate = 48000.0;

// Response numbers of the filter paths.
constexpr int lowPass12 = 0, lowPass24 = 1, highPass12 = 2, highPass24 = 3, bandPass12 = 4, bandPass24 = 5;

std::vector<float> render (MultimodeFilterChannel& channel, const MultimodeFilterSettings& settings, int samples,
                           double frequency, float amplitude = 1.0f)
{
    std::vector<float> out ((size_t)samples);
    for (int i = 0; i < samples; ++i)
        out[(size_t)i] = processMultimodeFilter (channel, settings,
                                                 frequency > 0.0 ? amplitude * sineAt (frequency, rate, i) : 0.0f);
    return out;
}

// One analogue second-order section with damping k at the warped frequency ratio w.
std::complex<double> section (double w, double k, char output)
{
    const std::complex<double> s{0.0, w};
    const auto d = s * s + k * s + 1.0;
    return output == 'l' ? 1.0 / d : output == 'h' ? s * s / d : k * s / d;
}

double designedGain (int response, double frequency, double cutoff)
{
    const double w = std::tan (std::numbers::pi * frequency / rate) / std::tan (std::numbers::pi * cutoff / rate);
    const double butterworth2 = std::sqrt (2.0), first4 = 1.0 / 0.5411961, second4 = 1.0 / 1.306563;
    switch (response)
    {
        case lowPass12:
            return std::abs (section (w, butterworth2, 'l'));
        case highPass12:
            return std::abs (section (w, butterworth2, 'h'));
        case bandPass12:
            return std::abs (section (w, butterworth2, 'b'));
        case lowPass24:
            return std::abs (section (w, first4, 'l') * section (w, second4, 'l'));
        case highPass24:
            return std::abs (section (w, first4, 'h') * section (w, second4, 'h'));
        case bandPass24:
            return std::abs (section (w, first4, 'b') * section (w, second4, 'b'));
        default:
            return 0.0;
    }
}

struct SweepCase
{
    int response;
    float cutoff;
};

class MultimodeSweep : public ::testing::TestWithParam<SweepCase>
{
};

TEST_P (MultimodeSweep, MagnitudeAroundTheCutoffMatchesTheDesignWithinHalfADecibel)
{
    const auto [response, cutoff] = GetParam();
    for (const double ratio : {0.25, 0.5, 0.79, 1.0, 1.26, 2.0, 4.0})
    {
        const double frequency = std::round (cutoff * ratio); // whole cycles in one second
        if (frequency >= 0.45 * rate)
            continue;
        MultimodeFilterChannel channel{rate};
        MultimodeFilterSettings settings;
        settings.response = response;
        settings.cutoff = cutoff;
        settings.resonance = 0.0f;
        auto out = render (channel, settings, (int)rate * 5 / 4, frequency);
        out.erase (out.begin(), out.begin() + (long)(rate / 4)); // past the glide and the transient
        const double expected = designedGain (response, frequency, cutoff);
        if (expected < 0.01)
            continue; // below -40 dB the measure says more about the window than the filter
        EXPECT_NEAR (decibels (amplitudeAt (out, frequency, rate)), decibels (expected), 0.5)
            << "response " << response << ", cutoff " << cutoff << " Hz, " << frequency << " Hz";
    }
}

INSTANTIATE_TEST_SUITE_P (Responses, MultimodeSweep,
                          ::testing::Values (SweepCase{lowPass12, 1000.0f}, SweepCase{lowPass12, 8000.0f},
                                             SweepCase{highPass12, 1000.0f}, SweepCase{bandPass12, 1000.0f},
                                             SweepCase{lowPass24, 1000.0f}, SweepCase{lowPass24, 150.0f},
                                             SweepCase{highPass24, 3000.0f}, SweepCase{bandPass24, 1000.0f}));

TEST (MultimodeFilter, CutoffIsThreeDecibelsDownOnTheTwelveAndTwentyFourLowPasses)
{
    for (const int response : {lowPass12, lowPass24})
    {
        MultimodeFilterChannel channel{rate};
        MultimodeFilterSettings settings;
        settings.response = response;
        settings.cutoff = 2000.0f;
        settings.resonance = 0.0f;
        auto out = render (channel, settings, (int)rate, 2000.0);
        out.erase (out.begin(), out.begin() + (long)(rate / 4));
        EXPECT_NEAR (decibels (amplitudeAt (out, 2000.0, rate)), -3.01, 0.5) << "response " << response;
    }
}

TEST (MultimodeFilter, FullResonanceOscillatesFromSilenceAtTheCutoffAndStaysBounded)
{
    for (const int response : {lowPass12, lowPass24})
    {
        MultimodeFilterChannel channel{rate};
        MultimodeFilterSettings settings;
        settings.response = response;
        settings.cutoff = 1000.0f;
        settings.resonance = 1.0f;
        auto out = render (channel, settings, (int)rate * 2, 0.0);
        out.erase (out.begin(), out.begin() + (long)rate);
        EXPECT_GT (rms (out), 0.05) << "response " << response;
        EXPECT_LT (peak (out), 4.0f) << "response " << response;
        EXPECT_NEAR (crossingFrequency (out, rate), 1000.0, 30.0) << "response " << response;

        // Driven at the cutoff it settles: no higher in its second second than its resonant gain (about
        // 11 on the 24 dB path) allows, and no higher than in its first.
        const auto first = render (channel, settings, (int)rate, 1000.0);
        const auto second = render (channel, settings, (int)rate, 1000.0);
        EXPECT_LT (peak (second), 13.0f) << "response " << response;
        EXPECT_LE (peak (second), peak (first) * 1.01f) << "response " << response;
    }
}

TEST (MultimodeFilter, BelowNinetyPercentResonanceSilenceStaysSilent)
{
    MultimodeFilterChannel channel{rate};
    MultimodeFilterSettings settings;
    settings.response = lowPass12;
    settings.resonance = 0.89f;
    EXPECT_EQ (peak (render (channel, settings, (int)rate, 0.0)), 0.0f);
}

TEST (MultimodeFilter, NonFiniteInputGivesSilenceAndAClearedFilter)
{
    MultimodeFilterChannel channel{rate};
    MultimodeFilterSettings settings;
    (void)render (channel, settings, 1000, 440.0);
    EXPECT_EQ (processMultimodeFilter (channel, settings, std::nanf ("")), 0.0f);
    EXPECT_EQ (processMultimodeFilter (channel, settings, 0.0f), 0.0f); // nothing left ringing
}

TEST (MultimodeFilter, ModeChangeCrossfadesBothPathsOverTwelveMilliseconds)
{
    MultimodeFilterChannel channel{rate};
    MultimodeFilterSettings settings;
    settings.response = lowPass12;
    settings.cutoff = 500.0f;
    (void)render (channel, settings, (int)rate / 2, 5000.0);
    settings.response = highPass12;
    // Halfway through the crossfade a 5 kHz sine (far above the cutoff) is neither the low-pass's near
    // silence nor the high-pass's full level.
    std::vector<float> out;
    for (int i = 0; i < (int)(0.012 * rate); ++i)
        out.push_back (processMultimodeFilter (channel, settings, sineAt (5000.0, rate, i)));
    const std::vector<float> middle (out.begin() + 240, out.begin() + 336);
    EXPECT_GT (peak (middle), 0.3f);
    EXPECT_LT (peak (middle), 0.7f);
    EXPECT_NEAR (peak (render (channel, settings, 960, 5000.0)), 1.0f, 0.05f);
}

// A run through processMultimodeFilterRun gives, to the bit, what the sample step gives, whether the run
// is steady or something in it moves: a response crossfade, the dry/wet, formants, input that is not
// finite, full resonance, the first run of a channel.
TEST (MultimodeFilter, RunsRenderAsTheSampleStepToTheBit)
{
    struct Case
    {
        const char* name;
        int response;
        float resonance;
        bool activeLater;   // the filter is switched off for the second half
        int nextResponse;   // the response of the second half
        bool formantsMove;  // the second half's formants differ
        bool nonFiniteHole; // one sample in the middle is NaN
    };
    const Case cases[] = {
        {"steady low pass", lowPass12, 0.3f, true, lowPass12, false, false},
        {"steady band pass 24", bandPass24, 0.7f, true, bandPass24, false, false},
        {"self-oscillating", highPass12, 1.0f, true, highPass12, false, false},
        {"response change", lowPass12, 0.5f, true, highPass24, false, false},
        {"switched off", bandPass12, 0.5f, false, bandPass12, false, false},
        {"formants moving", 8, 0.5f, true, 8, true, false},
        {"a NaN in the input", lowPass24, 0.5f, true, lowPass24, false, true},
    };
    constexpr int runs = 300, runLength = 48;
    for (const auto& c : cases)
    {
        MultimodeFilterChannel bySample{rate}, byRun{rate};
        MultimodeFilterSettings settings;
        settings.response = c.response;
        settings.resonance = c.resonance;
        for (int run = 0; run < runs; ++run)
        {
            if (run == runs / 2)
            {
                settings.active = c.activeLater;
                settings.response = c.nextResponse;
                if (c.formantsMove)
                    settings.formants[1] = 1200.0f;
            }
            float in[runLength], cutoffs[runLength], out[runLength];
            for (int i = 0; i < runLength; ++i)
            {
                const int n = run * runLength + i;
                in[i] = c.nonFiniteHole && n == runs * runLength / 3 ? std::nanf ("") : sineAt (220.0, rate, n);
                cutoffs[i] = 800.0f * std::exp2 (2.0f * std::sin ((float)n * 0.0003f));
            }
            processMultimodeFilterRun (byRun, settings, cutoffs, in, out, runLength);
            for (int i = 0; i < runLength; ++i)
            {
                settings.cutoff = cutoffs[i];
                const float expected = processMultimodeFilter (bySample, settings, in[i]);
                ASSERT_EQ (out[i], expected) << c.name << ", run " << run << ", sample " << i;
            }
        }
    }
}

// A run through plain stages whose coefficients change from stretch to stretch gives each sample what
// its stretch's stages give it alone, through every response and both stage counts; a result that is
// not finite (an infinite sample here) gives 0 and restarts the stages from silence.
TEST (MultimodeFilter, StageStretchesRenderEachSampleThroughItsStretchsStages)
{
    constexpr int count = 61;
    const std::array<int, 9> lengths{5, 8, 8, 8, 8, 8, 8, 7, 1};
    std::array<ResonantSvfStage, 9> first, second;
    StretchCoefficients coefficients;
    for (size_t s = 0; s < first.size(); ++s)
    {
        const float g = std::tan (0.02f + 0.03f * (float)s);
        first[s].design (g, 0.8f + 0.01f * (float)s, 0.0f);
        second[s].design (g * 1.1f, 1.7f, 0.0f);
        coefficients.g[s] = first[s].g;
        coefficients.h[s] = first[s].h;
        coefficients.k[s] = first[s].k;
        coefficients.secondG[s] = second[s].g;
        coefficients.secondH[s] = second[s].h;
        coefficients.secondK[s] = second[s].k;
    }
    struct Case
    {
        int output;
        bool twoStages;
        int infiniteAt; // -1: none
    };
    const Case cases[] = {{0, false, -1}, {1, false, 30}, {2, false, 4}, {3, false, -1},
                          {0, true, 60},  {1, true, -1},  {2, true, 13}, {3, true, 13}};
    for (const auto& c : cases)
    {
        std::array<float, count> in{}, out{};
        for (int i = 0; i < count; ++i)
            in[(size_t)i] = i == c.infiniteAt ? INFINITY : (float)std::sin (0.3 * i) + 0.25f;
        StageStretches run{in.data(),     out.data(),    (int)lengths.size(), lengths.data(),
                           &coefficients, {0.1f, -0.2f}, {0.05f, 0.3f}};
        const bool cleared = renderStageStretches (run, c.output, c.twoStages);
        EXPECT_EQ (cleared, c.infiniteAt >= 0) << c.output << c.twoStages;

        SvfState a{0.1f, -0.2f}, b{0.05f, 0.3f};
        const auto pick = [&c] (const SvfOutputs& o) {
            return c.output == 0 ? o.low : c.output == 1 ? o.high : c.output == 2 ? o.band : o.notch;
        };
        for (int s = 0, i = 0; s < (int)lengths.size(); ++s)
            for (int n = 0; n < lengths[(size_t)s]; ++n, ++i)
            {
                const float x = in[(size_t)i];
                float y = pick (processStage (first[(size_t)s], a, x));
                if (c.twoStages)
                    y = pick (processStage (second[(size_t)s], b, y));
                y = x + (y - x);
                if (!std::isfinite (y))
                {
                    a = b = {};
                    y = 0.0f;
                }
                ASSERT_EQ (out[(size_t)i], y)
                    << "output " << c.output << ", two stages " << c.twoStages << ", sample " << i;
            }
        EXPECT_EQ (run.firstState.s1, a.s1);
        EXPECT_EQ (run.firstState.s2, a.s2);
        if (c.twoStages)
        {
            EXPECT_EQ (run.secondState.s2, b.s2);
        }
    }
}

// A run's retunes worked out together give what one design at a time gives: 2^x, held within the limits
// (20 kHz for one that is not finite), its tangent and each stage's 1 / (g^2 + k g + 1), for any number of
// designs and for log2 cutoffs beyond the lanes' range or NaN.
TEST (MultimodeFilter, RetunesWorkedOutTogetherGiveWhatEachDesignAloneGives)
{
    const float log2s[mostRetunes] = {4.3f, 14.29f, 10.0f, std::nanf (""), 200.0f, -200.0f, 14.5f, 3.0f};
    const float lower = 20.0f, upper = 19845.0f, firstDamping = 0.6f, secondDamping = 1.4f;
    const double radiansPerHz = std::numbers::pi / 44100.0;
    for (int count = 1; count <= mostRetunes; ++count)
    {
        Retunes retunes;
        std::copy_n (log2s, count, retunes.log2Cutoffs);
        retuneDesigns (retunes, count, lower, upper, radiansPerHz, firstDamping, secondDamping);
        for (int d = 0; d < count; ++d)
        {
            const float hz = fastExp2 (log2s[d]);
            const float cutoff = std::clamp (std::isfinite (hz) ? hz : 20000.0f, lower, upper);
            const auto g = (float)fastTan (radiansPerHz * (double)cutoff);
            EXPECT_EQ (std::isnan (retunes.hz[d]), std::isnan (hz)) << count << ", " << d;
            if (!std::isnan (hz))
            {
                EXPECT_EQ (retunes.hz[d], hz) << count << ", " << d;
            }
            EXPECT_EQ (retunes.cutoffs[d], cutoff) << count << ", " << d;
            EXPECT_EQ (retunes.tangents[d], g) << count << ", " << d;
            EXPECT_EQ (retunes.firstH[d], 1.0f / (g * g + firstDamping * g + 1.0f)) << count << ", " << d;
            EXPECT_EQ (retunes.secondH[d], 1.0f / (g * g + secondDamping * g + 1.0f)) << count << ", " << d;
        }
    }
}

TEST (MultimodeFilter, FrequencyInputRaisesTheCutoffFourOctavesPerUnitUpToTheLimit)
{
    EXPECT_FLOAT_EQ (modulatedCutoff (1000.0f, 1.0f, rate), 16000.0f);
    EXPECT_FLOAT_EQ (modulatedCutoff (1000.0f, -0.5f, rate), 250.0f);
    EXPECT_FLOAT_EQ (modulatedCutoff (2400.0f, 1.0f, 48000.0), 20000.0f); // 20 kHz below 0.45 fs
    EXPECT_FLOAT_EQ (modulatedCutoff (2400.0f, 1.0f, 22050.0), 9922.5f);  // 0.45 fs below 20 kHz
    EXPECT_FLOAT_EQ (modulatedCutoff (100.0f, -4.0f, rate), 20.0f);
    EXPECT_FLOAT_EQ (modulatedCutoff (100.0f, 1.0e9f, rate), 20000.0f);

    // Heard: 500 Hz raised by +1 puts the low-pass's -3 dB point at 8 kHz.
    MultimodeFilterChannel channel{rate};
    MultimodeFilterSettings settings;
    settings.cutoff = modulatedCutoff (500.0f, 1.0f, rate);
    settings.resonance = 0.0f;
    auto out = render (channel, settings, (int)rate, 8000.0);
    out.erase (out.begin(), out.begin() + (long)(rate / 4));
    EXPECT_NEAR (decibels (amplitudeAt (out, 8000.0, rate)), -3.01, 0.5);
}

// A run's glide targets are worked out in octaves: they land where log2 of the one-sample cutoff
// lands, to a few millionths of an octave (a few float steps), at the limits too.
TEST (MultimodeFilter, RunOctavesFollowTheCutoffOfEachFrequencyValue)
{
    struct Case
    {
        double rate;
        float cutoff;
    };
    const Case cases[] = {{48000.0, 900.0f}, {48000.0, 20.0f},          {48000.0, 20000.0f}, {22050.0, 2400.0f},
                          {8000.0, 3000.0f}, {48000.0, std::nanf ("")}, {96000.0, 12000.0f}};
    const float frequencies[] = {0.0f, 0.37f, -0.6f, 1.0f, -4.0f, 4.0f, 1.0e9f, -1.0e9f, 0.001f, -2.25f};
    constexpr int count = (int)std::size (frequencies);
    for (const auto& c : cases)
    {
        const MultimodeFilterChannel channel{c.rate};
        const float limit = multimodeCutoffLimit (c.rate);
        float octaves[count];
        std::copy (std::begin (frequencies), std::end (frequencies), octaves);
        cutoffOctavesOf (c.cutoff, channel.lower, channel.upper, limit, octaves, count);
        for (int i = 0; i < count; ++i)
        {
            const float expected =
                multimodeCutoffOctaves (channel, modulatedCutoffBelow (c.cutoff, frequencies[i], limit));
            EXPECT_NEAR (octaves[i], expected, 4.0e-6f)
                << "cutoff " << c.cutoff << " at " << c.rate << " Hz, FREQ " << frequencies[i];
        }
    }
}

TEST (MultimodeFilter, ModeChoicesOutOfRangeAreClampedWhereTheyAreRead)
{
    EXPECT_EQ (multimodeResponseOfMode (-7.0f), lowPass12);
    EXPECT_EQ (multimodeResponseOfMode (std::nanf ("")), lowPass12);
    EXPECT_EQ (multimodeResponseOfMode (1.0f), bandPass12);
    EXPECT_EQ (multimodeResponseOfMode (3.0f), lowPass24);
    EXPECT_EQ (multimodeResponseOfMode (250.0f), multimodeResponseOfMode (9.0f)); // FORMANT FILTER 2

    MultimodeFilterChannel channel{rate};
    MultimodeFilterSettings settings;
    settings.response = 1234; // a damaged record: the channel plays its first response
    const auto out = render (channel, settings, 4800, 440.0);
    EXPECT_GT (rms (out), 0.3);
}
} // namespace
} // namespace tessivane::multimode_filter_test

namespace tessivane::multimode_filter_test
{
namespace
{
TEST (MultimodeFilter, AnUnusableSampleRateCountsAs44100)
{
    for (const double unusable : {0.0, -48000.0, std::nan ("")})
    {
        const MultimodeFilterChannel channel{unusable};
        EXPECT_EQ (channel.sampleRate, 44100.0);
        EXPECT_EQ (channel.glideLength, 661);  // 15 ms
        EXPECT_EQ (channel.wetLength, 352);    // 8 ms
        EXPECT_EQ (channel.weightLength, 529); // 12 ms
        EXPECT_FLOAT_EQ (channel.upper, 19845.0f);
    }
}
} // namespace
} // namespace tessivane::multimode_filter_test
