// Tilt and Motion, Signal Math, Rectifier and CV Shaper in the engine, and their arithmetic.

#include "PatchPlayer.h"

#include "modules/utility/SignalUtilities.h"

#include <gtest/gtest.h>

#include <cmath>

namespace tessivane::test::signal_tools
{
namespace
{
// Checks four kinds of utility module in two ways: small patches run through PatchPlayer, where
// the last recorded sample of an output is compared, and direct calls to signalMathOperation,
// rectified and refreshCvShaperCurve for the arithmetic alone. A patch test adds and wires its
// modules and sets their parameters before start, then fills hostLeft if an audio input feeds the
// patch, then records a port. The curve tests need no engine, as they hand a ModuleNode and a
// Curve to the refresh function and look at what it changed.
constexpr std::int32_t inputId = 1;
constexpr std::int32_t moduleId = 2;

TEST (MotionSources, DeviceReadsZeroHereAndManualPlaysItsValuesTimesDepth)
{
    // The manual values are set for both sources, so the zeros expected at source 0 show that they
    // are ignored there. At source 1 the depth of 0.5 halves them: 0.8 gives 0.4 and -1 gives
    // -0.5.
    for (const Kind kind : {kinds::tilt, kinds::motion})
        for (const float source : {0.0f, 1.0f})
        {
            SCOPED_TRACE (::testing::Message() << kind << " source " << source);
            PatchPlayer player;
            player.add (moduleId, kind);
            player.set (moduleId, "source", source);
            player.set (moduleId, "depth", 0.5f);
            player.set (moduleId, "smoothing", 0.0f); // no smoothing: the value at once
            player.set (moduleId, kind == kinds::tilt ? "x" : "accelX", 0.8f);
            player.set (moduleId, kind == kinds::tilt ? "y" : "gyroY", -1.0f);
            player.start();
            // Tilt's y leaves by port 1, while Motion's gyroY leaves by port 4. Checking it beside
            // port 0 shows that each parameter reaches its own output.
            const int second = kind == kinds::tilt ? 1 : 4;
            const auto first = player.record (moduleId, 0, 64);
            const auto other = player.record (moduleId, second, 32);
            EXPECT_FLOAT_EQ (first.back(), source == 1.0f ? 0.4f : 0.0f);
            EXPECT_FLOAT_EQ (other.back(), source == 1.0f ? -0.5f : 0.0f);
        }
}

TEST (MotionSources, AManualValueTimesDepthIsHeldWithinOne)
{
    // The limit applies after the depth: 0.25 x 2 = 0.5 passes, but -0.75 x 2 = -1.5 is held at
    // -1. Limiting the manual value alone would let -1.5 out.
    PatchPlayer player;
    player.add (moduleId, kinds::tilt);
    player.set (moduleId, "source", 1.0f);
    player.set (moduleId, "depth", 2.0f);
    player.set (moduleId, "smoothing", 0.0f);
    player.set (moduleId, "x", 0.25f);
    player.set (moduleId, "y", -0.75f);
    player.start();
    EXPECT_FLOAT_EQ (player.record (moduleId, 0, 32).back(), 0.5f);
    EXPECT_FLOAT_EQ (player.record (moduleId, 1, 32).back(), -1.0f);
}

TEST (MotionSources, SmoothingGlidesTowardTheManualValue)
{
    // Depth keeps its default here, so both checks also rely on that default letting the full
    // value of 1 through.
    PatchPlayer player;
    player.add (moduleId, kinds::tilt);
    player.set (moduleId, "source", 1.0f);
    player.set (moduleId, "smoothing", 10.0f); // a 10 ms one-pole
    player.set (moduleId, "x", 1.0f);
    player.start();
    const auto x = player.record (moduleId, 0, 4800);
    // After one time constant (480 samples at 48 kHz) the value has covered 1 - 1/e of the way.
    EXPECT_NEAR (x[479], 1.0f - std::exp (-1.0f), 0.01f);
    // 4800 samples are ten time constants, which leave about e^-10 = 0.00005 of the way, well
    // inside the tolerance.
    EXPECT_NEAR (x.back(), 1.0f, 1e-3f);
}

TEST (SignalMath, OperationsInDoublePrecisionWithAGuardedDivide)
{
    struct Case
    {
        int operation;
        float a, b, expected;
    };
    // Operations 0 to 5 are multiply, add, subtract, divide, minimum and maximum. A divisor of 0,
    // or one as small as 1e-13, gives 0 instead of a huge quotient. The last case multiplies to
    // 9e76, which a double can hold but a float cannot, so the largest finite float is expected.
    for (const auto& c :
         {Case{0, 3.0f, -2.0f, -6.0f}, Case{1, 3.0f, -2.0f, 1.0f}, Case{2, 3.0f, -2.0f, 5.0f},
          Case{3, 3.0f, -2.0f, -1.5f}, Case{3, 3.0f, 0.0f, 0.0f}, Case{3, 1.0f, 1e-13f, 0.0f},
          Case{4, 3.0f, -2.0f, -2.0f}, Case{5, 3.0f, -2.0f, 3.0f}, Case{0, 3e38f, 3e38f, 3.4028235e38f}})
        EXPECT_FLOAT_EQ (signalMathOperation (c.operation, c.a, c.b), c.expected) << c.operation;
}

TEST (SignalMath, DivideByAnUnpatchedBWithConstantZeroGivesZero)
{
    PatchPlayer player;
    player.add (inputId, kinds::audioInput);
    player.add (moduleId, kinds::signalMath);
    // Only the first input is wired, so the divisor comes from the constant parameter. 0.7 / 0
    // must meet the same guard inside the engine as in the direct call.
    player.connect (inputId, 0, moduleId, 0);
    player.set (moduleId, "operation", 3.0f);
    player.set (moduleId, "constant", 0.0f);
    player.start();
    player.hostLeft.assign (64, 0.7f);
    EXPECT_EQ (player.record (moduleId, 0, 64).back(), 0.0f);
}

TEST (SignalMath, MaximumOfTwoNotesPassesTheHigherNoteAsANote)
{
    // Two MIDI Transposes of an unpatched NOTE (C4) give notes 60 and 67; a third Transpose (by 0)
    // reads Signal Math's output as a note number only if the flag came through.
    PatchPlayer player;
    player.add (3, kinds::midiTranspose);
    player.add (4, kinds::midiTranspose);
    player.set (4, "transpose", 7.0f);
    player.add (moduleId, kinds::signalMath);
    player.set (moduleId, "operation", 5.0f);
    player.connect (3, 0, moduleId, 0);
    player.connect (4, 0, moduleId, 1);
    player.add (5, kinds::midiTranspose);
    // Operation 5 keeps the larger of 60 and 67. The transpose of module 5 is never set, so 67
    // must arrive there unshifted.
    player.connect (moduleId, 0, 5, 0);
    player.start();
    EXPECT_EQ (player.record (5, 0, 64).back(), 67.0f);
}

TEST (Rectifier, ModesRectifyInvertAndConvertRanges)
{
    struct Case
    {
        int mode;
        float in, out;
    };
    // Mode 4 maps -1..1 onto 0..1 and mode 5 maps 0..1 onto -1..1, for example 0.75 x 2 - 1 = 0.5.
    // Inputs outside the source range end at the edge: -3 in mode 4 gives 0, and -0.5 in mode 5
    // gives -1. Mode 9 does not exist and rectifies like mode 0.
    for (const auto& c : {Case{0, -0.3f, 0.3f}, Case{1, -0.3f, 0.0f}, Case{1, 0.3f, 0.3f}, Case{2, 0.3f, 0.0f},
                          Case{3, 0.3f, -0.3f}, Case{4, -1.0f, 0.0f}, Case{4, 1.0f, 1.0f}, Case{4, -3.0f, 0.0f},
                          Case{5, 0.0f, -1.0f}, Case{5, 0.75f, 0.5f}, Case{5, -0.5f, -1.0f}, Case{9, -0.4f, 0.4f}})
        EXPECT_FLOAT_EQ (rectified (c.mode, c.in), c.out) << "mode " << c.mode << " of " << c.in;
}

TEST (Rectifier, FullWaveInTheEngineAndSilenceWhenUnpatched)
{
    PatchPlayer player;
    player.add (inputId, kinds::audioInput);
    player.add (moduleId, kinds::rectifier);
    // This second rectifier stays unwired, so its output shows what the module plays without an
    // input.
    player.add (3, kinds::rectifier);
    player.connect (inputId, 0, moduleId, 0);
    player.start();
    player.hostLeft.assign (64, -0.3f);
    EXPECT_FLOAT_EQ (player.record (moduleId, 0, 64).back(), 0.3f);
    EXPECT_EQ (player.record (3, 0, 32).back(), 0.0f);
}

TEST (CvShaper, SCurveMapsAQuarterToItsSmoothstep)
{
    // Smoothstep is 3x² - 2x³, so 0.25 gives 0.1875 - 0.03125 = 0.15625, while 0 and 0.5 map to
    // themselves. Each input gets a new player, so no state carries over.
    for (const auto& [in, out] : {std::pair{0.25f, 0.15625f}, std::pair{0.5f, 0.5f}, std::pair{0.0f, 0.0f}})
    {
        SCOPED_TRACE (in);
        PatchPlayer player;
        player.add (inputId, kinds::audioInput);
        player.add (moduleId, kinds::cvShaper);
        player.connect (inputId, 0, moduleId, 0);
        player.set (moduleId, "preset", 3.0f);
        player.set (moduleId, "range", 0.0f); // unipolar
        player.start();
        player.hostLeft.assign (64, in);
        EXPECT_NEAR (player.record (moduleId, 0, 64).back(), out, 1e-6f);
    }
}

// Holds a hand-made node and a curve with an impossible point count. If the count is still 7 after
// a refresh, the points were left alone; 5 means a preset was written. GoogleTest builds a new
// fixture for each test, so changes do not leak between them.
class ShaperCurveRefresh : public testing::Test
{
protected:
    ShaperCurveRefresh()
    {
        shaper.kind = kinds::cvShaper;
        curve.count = 7; // a curve no preset makes
    }

    ModuleNode shaper;
    cvShaper::Curve curve;
};

TEST_F (ShaperCurveRefresh, CurveFollowsThePreset)
{
    shaper.parameters[0] = 1.0f; // bipolar
    shaper.parameters[1] = 3.0f; // S-Curve
    refreshCvShaperCurve (curve, shaper);
    EXPECT_EQ (curve.count, 5);
    // The smoothstep of a quarter is stored as it is although the curve is bipolar, so the range
    // travels as a flag beside the points.
    EXPECT_FLOAT_EQ (curve.points[1].y, 0.15625f);
    EXPECT_TRUE (curve.bipolar);
    EXPECT_FALSE (curve.passThrough);
}

TEST_F (ShaperCurveRefresh, BypassedOrPassingThroughLeavesThePoints)
{
    // The three refreshes share one curve, so each check depends on the calls before it. Bypassed,
    // even the S-Curve preset changes neither the points nor the switch.
    shaper.bypassed = true;
    shaper.parameters[1] = 3.0f;
    refreshCvShaperCurve (curve, shaper);
    EXPECT_EQ (curve.count, 7);
    EXPECT_FALSE (curve.passThrough);

    shaper.bypassed = false;
    // Linear only raises passThrough. The old points stay, which is why the count alone cannot
    // tell whether the curve is in use.
    shaper.parameters[1] = 0.0f; // Linear
    refreshCvShaperCurve (curve, shaper);
    EXPECT_EQ (curve.count, 7);
    EXPECT_TRUE (curve.passThrough);

    // A preset chosen after Linear shapes again: the switch is not left as the build saw it.
    shaper.parameters[1] = 1.0f;
    refreshCvShaperCurve (curve, shaper);
    EXPECT_EQ (curve.count, 5);
    EXPECT_FALSE (curve.passThrough);
}
} // namespace
} // namespace tessivane::test::signal_tools
