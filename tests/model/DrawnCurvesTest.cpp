/*
 * Tests the functions that turn LFO drawings, CV Shaper curves and a Feedback Delay's time unit
 * into stored numbers. The LFO part works on a table of 128 points, while the shaper and delay
 * functions read a module and hand back a whole parameter array. The caller has to store that
 * array itself, as the round-trip test does between its steps. Expected values are literals, so a
 * changed waveform, slot layout, limit or rounding rule fails here.
 */
#include "model/DrawnCurves.h"
#include "model/DefaultPatches.h"
#include "model/SocketLookup.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace tessivane::drawn_curves_test
{
namespace
{
LfoPoints presetPoints (int preset)
{
    LfoPoints points;
    points.fill (7.0f); // filling must replace every point
    fillLfoPresetPoints (points, preset);
    return points;
}

//==============================================================================
// Built-in LFO waveforms

TEST (LfoPresets, SineIsTheDefaultWaveformAndStandsInForUnknownNumbers)
{
    EXPECT_EQ (presetPoints (0), defaultLfoPoints());
    EXPECT_EQ (presetPoints (7), defaultLfoPoints());
    EXPECT_EQ (presetPoints (-1), defaultLfoPoints());
    EXPECT_EQ (lfoPresetName (0), "SINE");
    EXPECT_EQ (lfoPresetName (42), "SINE");
    EXPECT_EQ (lfoPresetName (5), "SAMPLE & HOLD");
}

// The saws divide by the last index, 127, so they land exactly on -1 and 1 at the table's ends.
// The triangle's peak falls between points 63 and 64, which is why both hold 1 - 4 * |63/127 -
// 0.5|, about 0.984, rather than 1.
TEST (LfoPresets, TriangleAndSawsReachTheirEnds)
{
    const auto triangle = presetPoints (1);
    EXPECT_EQ (triangle[0], -1.0f);
    EXPECT_EQ (triangle[127], -1.0f);
    EXPECT_NEAR (triangle[63], 0.984f, 0.001f);
    EXPECT_EQ (triangle[63], triangle[64]);

    const auto up = presetPoints (2);
    const auto down = presetPoints (3);
    EXPECT_EQ (up[0], -1.0f);
    EXPECT_EQ (up[127], 1.0f);
    for (size_t i = 0; i < up.size(); ++i)
        EXPECT_EQ (down[i], -up[i]) << i;
}

TEST (LfoPresets, SquareAndSampleAndHoldHoldSixteenPointSteps)
{
    const auto square = presetPoints (4);
    EXPECT_EQ (square[63], 1.0f);
    EXPECT_EQ (square[64], -1.0f);

    const auto held = presetPoints (5);
    const float steps[] = {1.0f, -1.0f, 0.45f, 1.0f, -1.0f, 0.2f, 1.0f, -1.0f};
    for (int i = 0; i < lfoPointCount; ++i)
        EXPECT_EQ (held[(size_t)i], steps[i / 16]) << i;
}

// The random preset comes from a fixed generator (a 32-bit LCG seeded with 1831565813), never from
// the document's generator, so every patch draws the same waveform.
TEST (LfoPresets, RandomPresetStepsAreFixed)
{
    const auto random = presetPoints (6);
    const float steps[] = {-0.6815747f, 1.0f, 0.46498823f, -1.0f, -0.6769055f, 1.0f, -0.60405886f, -1.0f};
    for (int i = 0; i < lfoPointCount; ++i)
        EXPECT_NEAR (random[(size_t)i], steps[i / 16], 1.0e-6f) << i;
    // A second fill has to start the generator afresh; state carried over from the first call
    // would give other steps.
    EXPECT_EQ (presetPoints (6), random);
}

//==============================================================================
// Drawn runs and loops

TEST (LfoPointRun, RunsAStraightLineBetweenTheOrderedPoints)
{
    // The points come in right to left, and 2.0 is held to 1.0 before the line is drawn. Between
    // (2, 1.0) and (10, 0.5), point 6 is therefore 0.75; limiting after interpolation would leave
    // it at 1.0.
    const auto points = drawLfoPointRun (defaultLfoPoints(), 10, 0.5f, 2, 2.0f);
    for (int k = 2; k <= 10; ++k)
        EXPECT_NEAR (points[(size_t)k], 1.0f - 0.5f * (float)(k - 2) / 8.0f, 1.0e-6f) << k;
    // The run includes both its end points but must not touch the neighbours on either side.
    EXPECT_EQ (points[1], defaultLfoPoints()[1]);
    EXPECT_EQ (points[11], defaultLfoPoints()[11]);
}

// Equal indices leave a span of zero, so there is no slope to interpolate along and one of the two
// values has to win.
TEST (LfoPointRun, EqualIndicesTakeTheFirstValue)
{
    const auto points = drawLfoPointRun (defaultLfoPoints(), 7, -0.3f, 7, 0.9f);
    EXPECT_EQ (points[7], -0.3f);
}

struct LoopCase
{
    int start;
    int end;
    LfoLoop expected;
};

// GoogleTest finds PrintTo through the argument's namespace, so it must stay beside its type;
// failures then show the case instead of raw bytes.
void PrintTo (const LoopCase& c, std::ostream* os)
{
    *os << "(" << c.start << ", " << c.end << ")";
}

class LfoLoops : public ::testing::TestWithParam<LoopCase>
{
};

TEST_P (LfoLoops, KeepAtLeastTwoPointsInsideTheTable)
{
    EXPECT_EQ (limitLfoLoop (GetParam().start, GetParam().end), GetParam().expected);
}

// The start is held to 0..126 and the end to at least one point above it, at most 127. So (130, 3)
// becomes (126, 127), and reversed ends are not swapped: (9, 2) keeps its start and becomes (9,
// 10).
INSTANTIATE_TEST_SUITE_P (Cases, LfoLoops,
                          ::testing::Values (LoopCase{130, 3, {126, 127}}, LoopCase{5, 5, {5, 6}},
                                             LoopCase{-4, 200, {0, 127}}, LoopCase{10, 20, {10, 20}},
                                             LoopCase{9, 2, {9, 10}}));

//==============================================================================
// CV Shaper curve

class ShaperCurve : public ::testing::Test
{
protected:
    Module shaper = makeCatalogueModule (1, kinds::cvShaper, 0.0f, 0.0f);
};

// Slot 1 holds the preset number, 5 for a custom curve, and slot 2 the point count. Point k then
// puts its x in slot 3 + 2k and its y in 4 + 2k, so nine points fill slots 3 to 20.
TEST_F (ShaperCurve, WritesACustomPresetAndLeavesUnusedPointsAlone)
{
    // 0.25 matches no coordinate used below, so a slot that was written by mistake shows.
    for (size_t slot = 3; slot < 21; ++slot)
        shaper.parameters[slot] = 0.25f;

    cvShaper::Curve curve;
    curve.count = 3;
    curve.points[0] = {0.0f, 0.1f};
    curve.points[1] = {0.5f, 0.9f};
    curve.points[2] = {1.0f, 0.2f};
    curve.points[3] = {0.7f, 0.7f}; // beyond the count: not written

    const auto values = cvShaper::parametersWithCurve (shaper, curve);

    EXPECT_EQ (values[1], 5.0f);
    EXPECT_EQ (values[2], 3.0f);
    const float written[] = {0.0f, 0.1f, 0.5f, 0.9f, 1.0f, 0.2f};
    for (size_t k = 0; k < 6; ++k)
        EXPECT_EQ (values[3 + k], written[k]) << k;
    for (size_t slot = 9; slot < 21; ++slot)
        EXPECT_EQ (values[slot], 0.25f) << slot;
}

// Points outside the unit square would fail the patch check on every later edit and on saving.
TEST_F (ShaperCurve, HoldsPointsInsideTheirParametersRange)
{
    // The count stays at its default, which the next test shows to be usable, so at least these
    // two points are in use.
    cvShaper::Curve curve;
    curve.points[0] = {-0.5f, 1.5f};
    curve.points[1] = {3.0f, -2.0f};

    const auto values = cvShaper::parametersWithCurve (shaper, curve);

    EXPECT_EQ (values[3], 0.0f);
    EXPECT_EQ (values[4], 1.0f);
    EXPECT_EQ (values[5], 1.0f);
    EXPECT_EQ (values[6], 0.0f);
    const auto& parameters = definitionOf (shaper).parameters;
    for (size_t slot = 3; slot < 7; ++slot)
    {
        EXPECT_GE (values[slot], parameters[slot].minimum);
        EXPECT_LE (values[slot], parameters[slot].maximum);
    }
}

TEST_F (ShaperCurve, NeedsTwoToNineFinitePoints)
{
    cvShaper::Curve curve;
    EXPECT_TRUE (cvShaper::isUsableCurve (curve));
    curve.count = 1;
    EXPECT_FALSE (cvShaper::isUsableCurve (curve));
    curve.count = 10;
    EXPECT_FALSE (cvShaper::isUsableCurve (curve));
    curve.count = 9;
    curve.points[8].y = std::numeric_limits<float>::quiet_NaN();
    EXPECT_FALSE (cvShaper::isUsableCurve (curve));
    curve.count = 8; // the NaN lies beyond the points in use
    EXPECT_TRUE (cvShaper::isUsableCurve (curve));
}

//==============================================================================
// Feedback Delay units

struct UnitSwitch
{
    // Becomes part of the test's name through the lambda at the instantiation, so it must be
    // unique and free of spaces.
    const char* name;
    feedbackDelay::Unit unit;
    double sampleRate;
    float time;
    float samples;
    float expectedTime;
    float expectedSamples;
};

void PrintTo (const UnitSwitch& c, std::ostream* os)
{
    *os << c.name;
}

class FeedbackDelayUnits : public ::testing::TestWithParam<UnitSwitch>
{
};

TEST_P (FeedbackDelayUnits, KeepTheDelayWithinOneSampleAndTwoSeconds)
{
    const auto& c = GetParam();
    auto delay = makeCatalogueModule (1, kinds::feedbackDelay, 0.0f, 0.0f);
    delay.parameters[feedbackDelay::timeParameter] = c.time;
    delay.parameters[feedbackDelay::timeSamplesParameter] = c.samples;
    // The module starts in the opposite unit (1 is samples, 0 is time), so the call has to convert
    // the value as well as flip the flag.
    delay.parameters[feedbackDelay::timeUnitParameter] = c.unit == feedbackDelay::Unit::samples ? 0.0f : 1.0f;

    const auto values = feedbackDelay::parametersInUnit (delay, c.unit, c.sampleRate);

    EXPECT_FLOAT_EQ (values[feedbackDelay::timeParameter], c.expectedTime);
    EXPECT_EQ (values[feedbackDelay::timeSamplesParameter], c.expectedSamples);
    EXPECT_EQ (values[feedbackDelay::timeUnitParameter], c.unit == feedbackDelay::Unit::samples ? 1.0f : 0.0f);
}

using feedbackDelay::Unit;
INSTANTIATE_TEST_SUITE_P (
    Cases, FeedbackDelayUnits,
    ::testing::Values (UnitSwitch{"TenMillisecondsAt48k", Unit::samples, 48000.0, 0.010f, 7.0f, 0.010f, 480.0f},
                       UnitSwitch{"BelowOneSample", Unit::samples, 48000.0, 0.00001f, 7.0f, 0.00001f, 1.0f},
                       UnitSwitch{"TwoSecondsAtMost", Unit::samples, 44100.0, 2.0f, 7.0f, 2.0f, 88200.0f},
                       UnitSwitch{"HalfSampleRoundsUp", Unit::samples, 4.0, 0.375f, 7.0f, 0.375f, 2.0f},
                       UnitSwitch{"LongSampleCount", Unit::time, 48000.0, 0.3f, 200000.0f, 2.0f, 200000.0f},
                       UnitSwitch{"SamplesToSeconds", Unit::time, 48000.0, 0.3f, 480.0f, 0.01f, 480.0f},
                       UnitSwitch{"ZeroSamples", Unit::time, 48000.0, 0.3f, 0.0f, 1.0f / 48000.0f, 0.0f}),
    [] (const auto& info) { return std::string (info.param.name); });

// The first switch rounds 0.0123 * 44100 = 542.43 to 542, which loses a fraction of a sample. From
// then on the count must stay put, or toggling the unit would make the delay drift.
TEST (FeedbackDelayUnitsRoundTrip, BackAndForthKeepsTheDelayToTheSample)
{
    auto delay = makeCatalogueModule (1, kinds::feedbackDelay, 0.0f, 0.0f);
    delay.parameters[feedbackDelay::timeParameter] = 0.0123f;

    delay.parameters = feedbackDelay::parametersInUnit (delay, Unit::samples, 44100.0);
    const auto samples = delay.parameters[feedbackDelay::timeSamplesParameter];
    delay.parameters = feedbackDelay::parametersInUnit (delay, Unit::time, 44100.0);
    delay.parameters = feedbackDelay::parametersInUnit (delay, Unit::samples, 44100.0);

    EXPECT_EQ (samples, 542.0f);
    EXPECT_EQ (delay.parameters[feedbackDelay::timeSamplesParameter], samples);
}
} // namespace
} // namespace tessivane::drawn_curves_test
