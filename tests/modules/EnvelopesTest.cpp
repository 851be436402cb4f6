// The ADSR and DAHD envelopes in the engine, gated from the host's input through an Audio Input module,
// and their curve shapes.

#include "PatchPlayer.h"

#include "dsp/EnvelopeCurve.h"
#include "engine/RuntimeSetUp.h"
#include "modules/envelopes/EnvelopeCurveSettings.h"
#include "modules/envelopes/Envelopes.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace tessivane::test::envelopes
{
namespace
{
constexpr std::int32_t inputId = 1;
constexpr std::int32_t envelopeId = 2;
constexpr double rate = 48000.0;

// An envelope of `kind` whose first input (GATE or TRIG) follows the host's left input, its second
// (the ADSR's AMOUNT) the right.
PatchPlayer& envelopePatch (PatchPlayer& player, Kind kind, bool amountFromRight = false)
{
    player.add (inputId, kinds::audioInput);
    player.add (envelopeId, kind);
    player.connect (inputId, 0, envelopeId, 0);
    if (amountFromRight)
        player.connect (inputId, 1, envelopeId, 1);
    return player;
}

std::vector<float> gate (int from, int to, int length)
{
    std::vector<float> signal ((size_t)length, 0.0f);
    std::fill (signal.begin() + from, signal.begin() + to, 1.0f);
    return signal;
}

std::shared_ptr<NodeRuntime> runtimeFor (const Module& module, double sampleRate)
{
    ModuleNode node;
    auto runtime = std::make_shared<NodeRuntime>();
    setUpNewRuntime (*runtime, {module, node, sampleRate, 0, 7, false, 1, Edition::effect},
                     moduleProcessors()[module.kind]);
    return runtime;
}

TEST (EnvelopeSetUp, AdsrRatesFollowTheTimes)
{
    AdsrState adsr;
    adsr.setParameters (0.0f, 0.5f, 1.0f, 0.25f, 48000.0);
    EXPECT_EQ (adsr.attackRate, -1.0f);
    EXPECT_EQ (adsr.decayRate, 0.0f);
    EXPECT_FLOAT_EQ (adsr.releaseRate, (float)(1.0 / (48000.0 * 0.25)));
    EXPECT_EQ (adsr.stage, AdsrState::idle);

    // A running stage whose rate vanished moves on.
    adsr.stage = AdsrState::attack;
    adsr.settleStage();
    EXPECT_EQ (adsr.stage, AdsrState::sustain);
    adsr.stage = AdsrState::release;
    adsr.level = 0.7f;
    adsr.setParameters (0.1f, 0.1f, 0.5f, 0.0f, 48000.0);
    EXPECT_EQ (adsr.stage, AdsrState::idle);
    EXPECT_EQ (adsr.level, 0.0f);

    auto module = makeCatalogueModule (1, kinds::adsrEnvelope, 0.0f, 0.0f);
    module.parameters[0] = 0.01f;
    const auto runtime = runtimeFor (module, 48000.0);
    const auto* envelope = runtime->kindStateAs<AdsrEnvelopeState>();
    ASSERT_NE (envelope, nullptr);
    EXPECT_FLOAT_EQ (envelope->core.attackRate, (float)(1.0 / 480.0));
    EXPECT_EQ (envelope->core.sampleRate, 48000.0);
}

TEST (EnvelopeSetUp, AhdRateIsAtLeastOneHertz)
{
    const auto module = makeCatalogueModule (1, kinds::dahdEnvelope, 0.0f, 0.0f);
    const auto dahdOf = [] (const std::shared_ptr<NodeRuntime>& runtime)
    { return runtime->kindStateAs<DahdEnvelopeState>(); };
    EXPECT_EQ (dahdOf (runtimeFor (module, 0.25))->sampleRate, 1.0);
    const auto atRate = runtimeFor (module, 48000.0);
    EXPECT_EQ (dahdOf (atRate)->sampleRate, 48000.0);
    // The default times: no delay, 10 ms attack, 50 ms hold, 300 ms decay.
    EXPECT_EQ (dahdOf (atRate)->delayLength, 0);
    EXPECT_EQ (dahdOf (atRate)->attackLength, 480);
    EXPECT_EQ (dahdOf (atRate)->holdLength, 2400);
    EXPECT_EQ (dahdOf (atRate)->decayLength, 14400);
}

TEST (EnvelopeCurves, OppositeAmountsAreSymmetricAboutTheMiddle)
{
    kelvane::EnvelopeCurve rising, falling, empty;
    fillEnvelopeCurve (rising, 1.0f);
    fillEnvelopeCurve (falling, -1.0f);
    // From the cached tables and from the exact curve alike.
    EXPECT_NEAR (evaluateEnvelopeCurve (rising, 0.5f, 1.0f) + evaluateEnvelopeCurve (falling, 0.5f, -1.0f), 1.0f,
                 1e-6f);
    EXPECT_NEAR (evaluateEnvelopeCurve (empty, 0.5f, 1.0f) + evaluateEnvelopeCurve (empty, 0.5f, -1.0f), 1.0f, 1e-6f);
    // +1 stays low for most of the segment, -1 rises at once.
    EXPECT_LT (evaluateEnvelopeCurve (rising, 0.5f, 1.0f), 0.2f);
    EXPECT_GT (evaluateEnvelopeCurve (falling, 0.5f, -1.0f), 0.8f);
    // The table and the exact curve agree between the table's points.
    for (const float x : {0.1f, 0.33f, 0.77f})
        EXPECT_NEAR (evaluateEnvelopeCurve (rising, x, 1.0f), evaluateEnvelopeCurve (empty, x, 1.0f), 1e-3f);
    EXPECT_FLOAT_EQ (evaluateEnvelopeCurve (empty, 0.3f, 0.0f), 0.3f);
}

TEST (DahdEnvelope, WithoutDelayAndHoldGoesAttackDecayAndEndsOnExactlyZero)
{
    PatchPlayer player (rate);
    envelopePatch (player, kinds::dahdEnvelope);
    player.set (envelopeId, "attack", 0.001f); // 48 samples
    player.set (envelopeId, "hold", 0.0f);
    player.set (envelopeId, "decay", 0.01f); // 480 samples
    player.set (envelopeId, "delay", 0.0f);
    player.start();
    player.hostLeft = gate (100, 110, 4800); // the cycle completes after the trigger ends
    const auto env = player.record (envelopeId, 0, 4800);

    const auto nonZero = std::count_if (env.begin(), env.end(), [] (float v) { return v != 0.0f; });
    // 48 attack samples (the last at 1) and 480 decay samples, the last of them exactly 0.
    EXPECT_EQ (nonZero, 48 + 479);
    EXPECT_EQ (*std::max_element (env.begin(), env.end()), 1.0f);
    const auto lastNonZero = std::find_if (env.rbegin(), env.rend(), [] (float v) { return v != 0.0f; });
    EXPECT_GT (*lastNonZero, 0.0f);
    EXPECT_LT (*lastNonZero, 0.01f);
}

TEST (DahdEnvelope, DelayAndHoldLengthenTheCycle)
{
    PatchPlayer player (rate);
    envelopePatch (player, kinds::dahdEnvelope);
    player.set (envelopeId, "attack", 0.001f);
    player.set (envelopeId, "hold", 0.002f); // 96 samples at 1
    player.set (envelopeId, "decay", 0.001f);
    player.set (envelopeId, "delay", 0.004f); // 192 samples before the attack
    player.start();
    player.hostLeft = gate (64, 65, 2000);
    const auto env = player.record (envelopeId, 0, 2000);
    const auto first = std::find_if (env.begin(), env.end(), [] (float v) { return v != 0.0f; }) - env.begin();
    const auto ones = std::count (env.begin(), env.end(), 1.0f);
    EXPECT_GE (first, 64 + 192);
    EXPECT_LE (first, 64 + 192 + 2);
    EXPECT_EQ (ones, 1 + 96); // the attack's last sample and the hold
}

// A straight stage is its line to the bit, whatever runs render it: the attack's sample k lies
// (k + 1) / length of the way up from where it started, the decay's 1 - (k + 1) / length; a trigger in
// the decay starts the attack again from the level it meets.
TEST (DahdEnvelope, StraightStagesFollowTheirLinesToTheBit)
{
    constexpr int attack = 48, decay = 480, retrigger = attack + 203;
    PatchPlayer player (rate);
    envelopePatch (player, kinds::dahdEnvelope);
    player.set (envelopeId, "attack", (float)attack / (float)rate);
    player.set (envelopeId, "hold", 0.0f);
    player.set (envelopeId, "decay", (float)decay / (float)rate);
    player.set (envelopeId, "delay", 0.0f);
    player.start();
    auto trigger = gate (101, 111, 2000);
    std::fill (trigger.begin() + 101 + retrigger, trigger.begin() + 111 + retrigger, 1.0f);
    player.hostLeft = trigger;
    const auto env = player.record (envelopeId, 0, 2000);

    const auto start =
        (size_t)(std::find_if (env.begin(), env.end(), [] (float v) { return v != 0.0f; }) - env.begin());
    ASSERT_LT (start + retrigger + attack, env.size());
    const auto up = [] (int k) { return (float)((double)(k + 1) / (double)attack); };
    for (int k = 0; k < attack; ++k)
        ASSERT_EQ (env[start + (size_t)k], up (k)) << "attack sample " << k;
    for (int k = 0; k < retrigger - attack; ++k)
        ASSERT_EQ (env[start + attack + (size_t)k], 1.0f - (float)((double)(k + 1) / (double)decay))
            << "decay sample " << k;
    const float from = env[start + retrigger - 1];
    for (int k = 0; k < attack; ++k)
        ASSERT_EQ (env[start + retrigger + (size_t)k], from + up (k) * (1.0f - from)) << "second attack sample " << k;
}

struct AdsrTimes
{
    float attack = 0.01f, decay = 0.1f, sustain = 0.5f, release = 0.1f;
};

PatchPlayer& adsrPatch (PatchPlayer& player, const AdsrTimes& times, bool amountFromRight = false)
{
    envelopePatch (player, kinds::adsrEnvelope, amountFromRight);
    player.set (envelopeId, "attack", times.attack);
    player.set (envelopeId, "decay", times.decay);
    player.set (envelopeId, "sustain", times.sustain);
    player.set (envelopeId, "release", times.release);
    return player;
}

TEST (AdsrEnvelope, StraightCurvesGiveThePiecewiseLinearEnvelope)
{
    PatchPlayer player (rate);
    adsrPatch (player, {});
    player.start();
    const int on = 64, off = 64 + 24000;
    player.hostLeft = gate (on, off, 48000);
    const auto env = player.record (envelopeId, 0, 48000);

    // Attack: 480 samples to 1; decay: 4800 samples to 0.5; release: 4800 samples to 0. Each reading
    // allows a sample or two of placement.
    EXPECT_NEAR (env[(size_t)on + 240], 0.5f, 0.005f);
    EXPECT_NEAR (*std::max_element (env.begin(), env.end()), 1.0f, 1e-6f);
    EXPECT_NEAR (env[(size_t)on + 480 + 2400], 0.75f, 0.005f);
    EXPECT_NEAR (env[(size_t)off - 10], 0.5f, 1e-6f);
    EXPECT_NEAR (env[(size_t)off + 2400], 0.25f, 0.005f);
    EXPECT_EQ (env[(size_t)off + 4810], 0.0f);
}

TEST (AdsrEnvelope, GateOffDuringTheAttackReleasesFromTheLevelOverTheWholeRelease)
{
    PatchPlayer player (rate);
    adsrPatch (player, {0.1f, 0.1f, 0.5f, 0.1f});
    player.start();
    const int on = 64, off = 64 + 2400; // half way up the attack
    player.hostLeft = gate (on, off, 16000);
    const auto env = player.record (envelopeId, 0, 16000);
    float largestStep = 0.0f;
    for (size_t i = 1; i < env.size(); ++i)
        largestStep = std::max (largestStep, std::abs (env[i] - env[i - 1]));
    EXPECT_LT (largestStep, 0.001f); // no jump anywhere
    EXPECT_NEAR (env[(size_t)off], 0.5f, 0.005f);
    EXPECT_NEAR (env[(size_t)off + 2400], 0.25f, 0.005f); // the whole 0.1 s from 0.5 to 0
    EXPECT_GT (env[(size_t)off + 4790], 0.0f);
    EXPECT_EQ (env[(size_t)off + 4810], 0.0f);
}

TEST (AdsrEnvelope, GateDuringTheReleaseRestartsTheAttackWithoutAStep)
{
    PatchPlayer player (rate);
    adsrPatch (player, {0.01f, 0.1f, 0.8f, 0.2f});
    player.start();
    auto signal = gate (64, 10000, 20000);
    std::fill (signal.begin() + 12000, signal.end(), 1.0f);
    player.hostLeft = signal;
    const auto env = player.record (envelopeId, 0, 20000);
    float largestStep = 0.0f;
    for (size_t i = 9990; i < 12600; ++i)
        largestStep = std::max (largestStep, std::abs (env[i] - env[i - 1]));
    EXPECT_LT (largestStep, 1.0f / 480.0f + 1e-4f); // never more than an attack step
    EXPECT_NEAR (env[11990], 0.8f - 0.8f * 1990.0f / 9600.0f, 0.005f);
    EXPECT_NEAR (env.back(), 0.8f, 1e-6f);
}

TEST (AdsrEnvelope, AmountInputOffsetsTheKnobWithinZeroToOne)
{
    struct Case
    {
        float knob, input, expected;
    };
    for (const auto& c : {Case{1.0f, -1.0f, 0.0f}, Case{0.8f, 0.5f, 1.0f}, Case{0.5f, 0.25f, 0.75f}})
    {
        SCOPED_TRACE (c.input);
        PatchPlayer player (rate);
        adsrPatch (player, {0.001f, 0.01f, 1.0f, 0.1f}, true);
        player.set (envelopeId, "level", c.knob);
        player.start();
        player.hostLeft = gate (0, 4800, 4800);
        player.hostRight.assign (4800, c.input);
        // The Audio Input's right side carries AMOUNT; the gate stays high: the envelope sits at 1.
        const auto env = player.record (envelopeId, 0, 4800);
        EXPECT_NEAR (env.back(), c.expected, 1e-5f);
    }
}

TEST (AdsrEnvelope, PositiveAttackCurveKeepsTheLevelLow)
{
    for (const float curve : {1.0f, -1.0f})
    {
        PatchPlayer player (rate);
        adsrPatch (player, {0.1f, 0.1f, 1.0f, 0.1f});
        player.set (envelopeId, "attackCurve", curve);
        player.start();
        player.hostLeft = gate (0, 9600, 9600);
        const auto env = player.record (envelopeId, 0, 9600);
        const float halfWay = env[2400];
        if (curve > 0.0f)
            EXPECT_LT (halfWay, 0.2f);
        else
            EXPECT_GT (halfWay, 0.8f);
    }
}

TEST (EnvelopeSetUp, CurveTablesAreSharedUntilAnAmountChanges)
{
    PatchPlayer player (rate);
    player.add (envelopeId, kinds::adsrEnvelope);
    player.set (envelopeId, "attackCurve", 0.5f);
    player.start();
    const auto curves = player.node (envelopeId)->settings;
    const auto* made = player.node (envelopeId)->settingsAs<EnvelopeCurveSettings>();
    ASSERT_NE (made, nullptr);
    EXPECT_EQ (made->curves[0].amount, 0.5f);
    EXPECT_EQ (made->curves[0].table[512], 1.0f);
    EXPECT_GT (made->curves[0].table[256], 0.0f);

    player.set (envelopeId, "attack", 0.3f); // a time, not a curve
    player.rebuild();
    EXPECT_EQ (player.node (envelopeId)->settings, curves);

    player.set (envelopeId, "decayCurve", -0.25f);
    player.rebuild();
    const auto* remade = player.node (envelopeId)->settingsAs<EnvelopeCurveSettings>();
    EXPECT_NE (player.node (envelopeId)->settings, curves);
    EXPECT_EQ (remade->curves[0].table, made->curves[0].table);
    EXPECT_EQ (remade->curves[1].amount, -0.25f);
    EXPECT_EQ (made->curves[1].amount, 0.0f); // the playing tables are untouched
}

TEST (EnvelopeSetUp, AKilledNoteReturnsTheEnvelopeToIdleAtOnce)
{
    // What the note router does to every node of a killed voice: no release, no tail.
    for (const Kind kind : {kinds::adsrEnvelope, kinds::dahdEnvelope})
    {
        SCOPED_TRACE (kind);
        PatchPlayer player (rate);
        envelopePatch (player, kind);
        player.set (envelopeId, "attack", 0.001f);
        player.start();
        player.hostLeft.assign (480, 1.0f);
        EXPECT_GT (player.record (envelopeId, 0, 480).back(), 0.1f);

        auto& runtime = *player.node (envelopeId)->runtime;
        runtime.returnKindStateToIdle();
        // The level is gone and the gate forgotten: a gate still high starts a new attack from 0.
        player.hostLeft.assign (480, 1.0f);
        EXPECT_LT (player.record (envelopeId, 0, 480).front(), 0.05f);
    }
}
} // namespace
} // namespace tessivane::test::envelopes
