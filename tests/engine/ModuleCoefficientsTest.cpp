/*
 * Pins down how a node's raw float parameter slots become the typed controls that effects play
 * with. Tests of single conversions build a node with nodeOfKind, overwrite the slots under test
 * and compare the converted record with the slots or with worked values. The other tests follow
 * the parameter serial: an update stamps the node with a new one and leaves the shared runtime
 * untouched, and the runtime's kept state takes the new controls over when a block is rendered.
 * That split matters because updates and rendering can happen on different threads.
 */
#include "BlockTestSupport.h"
#include "catalogue/Kinds.h"
#include "modules/effects/TapEchoState.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <vector>

namespace tessivane::test::module_coefficients
{
namespace
{
using Node = GraphEngine::ModuleNode;

constexpr double nan = std::numeric_limits<double>::quiet_NaN();
constexpr double infinity = std::numeric_limits<double>::infinity();

Node nodeOfKind (Kind kind)
{
    Node node;
    node.kind = kind;
    node.outputLevelParameter = moduleProcessors()[kind].outputLevelParameter;
    // Distinct values expose a conversion that reads the wrong slot: slot 1 holds 0.013 and slot 2
    // holds 0.023, so a swapped pair cannot compare equal.
    for (size_t i = 0; i < node.parameters.size(); ++i)
        node.parameters[i] = 0.01f * (float)i + 0.003f; // every slot distinct
    return node;
}

// The node's new parameter serial.
std::uint64_t update (Node& node)
{
    GraphEngine::updateModuleCoefficients (node);
    return node.parameterSerial;
}

// ---- Stereo effects: rates ----------------------------------------------------------------------

struct RateCase
{
    const char* name;
    float sync;
    // An index into the list of note lengths, held as a float like every parameter; in the cases
    // below 0 is 8/1, 9 is 1/8D and 20 is 1/64.
    float division;
    float freeValue;
    double tempo;
    double expected;
};

// The Tap Echo's controls with the case's switch and division at `syncIndex` and the case's free value.
TapEchoControls tapEchoRateCase (Node& node, int syncIndex, const RateCase& c)
{
    node.parameters[(size_t)syncIndex] = c.sync;
    // The division sits in the slot right after its switch, so one index places both: 24 and 25
    // for the Tap Echo.
    node.parameters[(size_t)syncIndex + 1] = c.division;
    node.parameters[0] = c.freeValue;
    return tapEchoControls (node.parameters, c.tempo);
}

TEST (EffectCoefficients, TapEchoTimeIsSyncedOrFreeWithinItsLimits)
{
    // Synced time is beats times 60 / tempo. 1/8D is 0.75 beat, at 120 giving 0.75 * 0.5 = 0.375
    // s; 8/1 at 30 would be 32 * 2 = 64 s and is held to 32; 1/64 at 300 would be 0.0125 s and is
    // held to 0.02. The synced rows carry a free value of 4 s, which none of them expects, so
    // ignoring the switch fails. Index 8.5 must become 9; rounding half to even would pick 8.
    const std::vector<RateCase> cases{
        {"free", 0.0f, 9.0f, 0.375f, 120.0, 0.375},
        {"free, held to 4 s", 0.0f, 9.0f, 10.0f, 120.0, 4.0},
        {"free, held to 20 ms", 0.0f, 9.0f, 0.001f, 120.0, 0.02},
        {"1/8D at 120", 1.0f, 9.0f, 4.0f, 120.0, 0.375},
        {"division rounds half away from zero", 1.0f, 8.5f, 4.0f, 120.0, 0.375},
        {"division held to 20", 1.0f, 30.0f, 4.0f, 60.0, 0.0625},
        {"8/1 at 30, held to 32 s", 1.0f, 0.0f, 4.0f, 30.0, 32.0},
        {"1/64 at 300, held to 20 ms", 1.0f, 20.0f, 4.0f, 300.0, 0.02},
        {"no tempo counts 120", 1.0f, 9.0f, 4.0f, nan, 0.375},
        {"zero tempo counts 120", 1.0f, 9.0f, 4.0f, 0.0, 0.375},
        {"endless tempo counts 120", 1.0f, 9.0f, 4.0f, infinity, 0.375},
    };
    for (const auto& c : cases)
    {
        auto node = nodeOfKind (kinds::tapEcho);
        EXPECT_NEAR (tapEchoRateCase (node, 24, c).time, c.expected, 1e-6) << c.name;
    }
}

// ---- Stereo effects: copied values ----------------------------------------------------------------

// The node's parameter values at `indices`.
std::vector<float> parametersAt (const Node& node, std::vector<size_t> indices)
{
    std::vector<float> values;
    // Values come back in the order of `indices`, so callers list the slots in the same order as
    // the control fields they compare.
    for (auto index : indices)
        values.push_back (node.parameters[index]);
    return values;
}

TEST (EffectCoefficients, EachEffectCopiesItsControls)
{
    auto waveshaper = nodeOfKind (kinds::waveshaper);
    waveshaper.parameters[4] = 0.51f;
    const auto shaped = waveshaperControls (waveshaper.parameters);
    // Exact comparison is right here because these controls are plain copies, with no arithmetic
    // to round.
    EXPECT_EQ (std::vector<float> ({shaped.drive, shaped.fold, shaped.tone, shaped.mix}),
               parametersAt (waveshaper, {0, 1, 2, 3}));
    EXPECT_TRUE (shaped.asymmetric);

    auto resonator = nodeOfKind (kinds::resonator);
    // 2.5 must give material 2, unlike the Tap Echo's division, where a half goes up.
    resonator.parameters[4] = 2.5f;
    resonator.parameters[6] = 0.5f; // not above 0.5
    resonator.parameters[7] = 1.0f;
    const auto resonating = resonatorControls (resonator.parameters);
    EXPECT_EQ (std::vector<float> ({resonating.size, resonating.density, resonating.brightness, resonating.mix}),
               parametersAt (resonator, {0, 1, 2, 3}));
    EXPECT_EQ (resonating.material, 2);
    EXPECT_FALSE (resonating.transient);
    EXPECT_TRUE (resonating.swirl);
}

TEST (EffectCoefficients, TapEchoCopiesTapsAndAllSixteenPanFlips)
{
    auto echo = nodeOfKind (kinds::tapEcho);
    echo.parameters[4] = 6.5f;
    // The two neighbouring switches get opposite values, so reading one for the other fails.
    echo.parameters[5] = 1.0f;
    echo.parameters[6] = 0.0f;
    // The flips fill slots 26 to 41, just past the sync switch and division. Taps 0, 3, 6, 9, 12
    // and 15 are on, an uneven pattern that shows an offset of one.
    for (int tap = 0; tap < 16; ++tap)
        echo.parameters[(size_t)(26 + tap)] = tap % 3 == 0 ? 1.0f : 0.0f;
    const auto controls = tapEchoControls (echo.parameters, 120.0);

    EXPECT_EQ (std::vector<float> ({controls.tail, controls.tone, controls.mix}), parametersAt (echo, {1, 2, 3}));
    EXPECT_EQ (controls.tapCount, 6);
    EXPECT_TRUE (controls.pingPong);
    EXPECT_FALSE (controls.pendulum);
    // All sixteen entries are compared although the tap count is 6: the copy must not stop at the
    // count. Levels start at slot 8, so tap 5 expects slot 13, which nodeOfKind filled with 0.133.
    for (size_t tap = 0; tap < 16; ++tap)
    {
        EXPECT_EQ (controls.levels[tap], echo.parameters[8 + tap]) << tap;
        EXPECT_EQ (controls.panFlips[tap], tap % 3 == 0) << tap;
    }
}

TEST (EffectCoefficients, EveryUpdateGetsANewSerial)
{
    auto first = nodeOfKind (kinds::waveshaper);
    auto second = nodeOfKind (kinds::waveshaper);
    auto output = nodeOfKind (kinds::audioOutput);
    EXPECT_EQ (first.parameterSerial, 0u) << "a node that was never updated";
    // The updates alternate between nodes and end with another kind. A strictly rising order
    // across them needs one shared counter; a counter per node would give `a` and `b` the same
    // value.
    const auto a = update (first);
    const auto b = update (second);
    const auto c = update (first);
    const auto d = update (output);
    EXPECT_NE (a, 0u);
    EXPECT_LT (a, b);
    EXPECT_LT (b, c);
    EXPECT_LT (c, d);
}

// ---- Spring Reverb ------------------------------------------------------------------------------

TEST (EffectCoefficients, SpringRecordFollowsTheLength)
{
    struct Case
    {
        float length;
        float decay;
        float size;
        float ratio;
    };
    // The ratio is length / 28, so 40 gives 1.4285714. Decay grows in proportion to the length
    // down to 8, and 4 gets the same decay as 8. The sizes fit 0.5 + 0.2 * log2 (ratio), floored
    // at 0: a ratio of 1 gives 0.5, while 4 / 28 would give about -0.06.
    const std::vector<Case> cases{
        {28.0f, 2.8446970f, 0.5f, 1.0f},
        {40.0f, 4.0638529f, 0.6029146f, 1.4285714f},
        {8.0f, 0.8127706f, 0.1385290f, 0.2857143f},
        {4.0f, 0.8127706f, 0.0f, 0.1428571f}, // the tank holds the ratio to its range
    };
    for (const auto& c : cases)
    {
        auto spring = nodeOfKind (kinds::springReverb);
        spring.parameters = {3.0f, c.length, 0.7f, 0.25f, 0.4f};
        const auto record = springParameterRecord (spring.parameters);
        SCOPED_TRACE (c.length);
        EXPECT_NEAR (record[SpringField::decayTime], c.decay, 1e-6f);
        EXPECT_NEAR (record[SpringField::size], c.size, 1e-6f);
        EXPECT_NEAR (record[SpringField::lengthRatio], c.ratio, 1e-6f);
        // The length must not move any field from springCount on, so one expected list serves all
        // cases. Comparing whole vectors also fixes how many fields follow.
        const std::vector<float> rest (record.begin() + SpringField::springCount, record.end());
        EXPECT_EQ (rest, std::vector<float> ({3.0f, 0.7f, 0.25f, 0.12f, 0.7f, 0.4f, 1.0f, 0, 0, 0, 0, 0, 0}));
    }
}

// ---- Threads -------------------------------------------------------------------------------------

// The update runs on the message thread while the audio thread may play the runtime.
TEST (EffectCoefficients, UpdateLeavesTheRuntimeAlone)
{
    auto echo = nodeOfKind (kinds::tapEcho);
    echo.runtime = std::make_shared<GraphEngine::Runtime>();
    auto& state = echo.runtime->makeKindState<TapEchoState>();
    // Known values are set before the snapshot, so an update that raises the flag or writes
    // another time changes the bytes.
    state.parametersChanged = false;
    state.requestedTime = 0.5;

    // Copies an object's raw bytes, which catches a write to any member without naming it.
    // Pointers are not followed, so the kind state is captured separately from the runtime that
    // owns it.
    const auto bytesOf = [] (const auto& object)
    {
        std::vector<unsigned char> bytes (sizeof (object));
        std::memcpy (bytes.data(), static_cast<const void*> (&object), sizeof (object));
        return bytes;
    };
    const auto runtimeBefore = bytesOf (*echo.runtime);
    const auto stateBefore = bytesOf (state);

    for (Kind kind :
         {kinds::tapEcho, kinds::waveshaper, kinds::phaser, kinds::resonator, kinds::flanger, kinds::springReverb})
    {
        // The runtime keeps its Tap Echo state while the kind changes, so every kind's update is
        // checked against the same bytes.
        echo.kind = kind;
        update (echo);
    }
    EXPECT_EQ (bytesOf (*echo.runtime), runtimeBefore);
    EXPECT_EQ (bytesOf (state), stateBefore);
}

TEST (EffectCoefficients, BuildGivesAKeptRuntimeFreshControls)
{
    Patch patch;
    addModule (patch, 1, kinds::tapEcho).parameters[1] = 0.2f;
    BlockHarness harness (patch, 48000.0);
    harness.render (64);
    const auto* first = firstNodeOf (harness.engine.latestGraph(), 1);
    ASSERT_NE (first, nullptr);
    // Holding the runtime and copying the serial keeps both usable after the rebuild replaces the
    // graph `first` points into; `state` lives as long as this runtime.
    const auto runtime = first->runtime;
    const auto serial = first->parameterSerial;
    EXPECT_NE (serial, 0u);
    const auto* state = runtime->kindStateAs<TapEchoState>();
    ASSERT_NE (state, nullptr);
    EXPECT_FLOAT_EQ (state->controls.tail, 0.2f);

    moduleWithId (patch, 1).parameters[1] = 0.6f;
    harness.rebuild (patch);
    const auto* second = firstNodeOf (harness.engine.pendingGraph(), 1);
    ASSERT_NE (second, nullptr);
    // Both graphs share one runtime, so the serial is what tells the kept state that its controls
    // are out of date.
    EXPECT_EQ (second->runtime, runtime);
    EXPECT_GT (second->parameterSerial, serial);
    EXPECT_FLOAT_EQ (state->controls.tail, 0.2f) << "the build leaves the kept state alone";

    // The kept state takes the new controls over before the next block's first sample.
    harness.render (64);
    EXPECT_EQ (state->takenSerial, second->parameterSerial);
    EXPECT_FLOAT_EQ (state->controls.tail, 0.6f);
}
} // namespace
} // namespace tessivane::test::module_coefficients
