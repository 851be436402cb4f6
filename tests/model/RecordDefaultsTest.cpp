/*
 * Pins the values that freshly constructed model records carry, so that a changed default shows up
 * as a failing test. The defaults tests build const records without arguments and read their
 * fields; they share no state and can run in any order. The tests after them cover the mapping
 * between wavetable banks and their text ids, first for known pairs in both directions, then for
 * input outside the known set.
 */
#include "model/Patch.h"
#include "model/Snapshot.h"

#include <gtest/gtest.h>

#include <cmath>

namespace tessivane::record_defaults_test
{
namespace
{
TEST (PatchDefaults, StartsEmptyWithSixtyFourFreeMacroSlotsInIdentityOrder)
{
    const Patch patch;
    EXPECT_TRUE (patch.modules.empty());
    EXPECT_TRUE (patch.cables.empty());
    EXPECT_TRUE (patch.groups.empty());
    EXPECT_TRUE (patch.performanceElements.empty());

    // The slot number is both subscript and expected value: for slot 5 the order entry must be 5,
    // so a table filled with zeros would fail from slot 1 on.
    for (int slot = 0; slot < macroSlotCount; ++slot)
    {
        const auto index = (size_t)slot;
        EXPECT_TRUE (patch.macros[index].targets.empty()) << "slot " << slot;
        EXPECT_EQ (patch.macros[index].value, 0.0f) << "slot " << slot;
        EXPECT_TRUE (patch.macros[index].name.isEmpty()) << "slot " << slot;
        EXPECT_EQ (patch.macroOrder[index], slot);
        // Controller 0 is a valid MIDI controller number, so "no controller" has to be -1 and not
        // 0.
        EXPECT_EQ (patch.macroMidiCC[index], -1) << "slot " << slot;
        EXPECT_FALSE (patch.performancePlacement[index].has_value()) << "slot " << slot;
        EXPECT_EQ (patch.macroAppearance[index], PerformanceAppearance{}) << "slot " << slot;
    }
    EXPECT_EQ (patch.initialEmptyMacro, 0);
}

TEST (PatchDefaults, PlaysAtOneHundredTwentyBpmWithOneVoiceAndLatencyCompensation)
{
    const Patch patch;
    EXPECT_EQ (patch.bpm, 120.0f);
    EXPECT_EQ (patch.voices, 1);
    EXPECT_TRUE (patch.hostLatencyCompensation);
}

TEST (PatchDefaults, TuningIsOffAnchoredOnAWithEmptyTexts)
{
    const Patch patch;
    EXPECT_FALSE (patch.tuning.enabled);
    EXPECT_FALSE (patch.tuning.mtsEsp);
    EXPECT_EQ (patch.tuning.referenceNote, orvanta::tuning::ReferenceNote::a);
    EXPECT_TRUE (patch.tuning.scaleName.isEmpty());
    EXPECT_TRUE (patch.tuning.mappingName.isEmpty());
    EXPECT_TRUE (patch.tuning.scl.isEmpty());
    EXPECT_TRUE (patch.tuning.kbm.isEmpty());
}

TEST (PerformanceAppearanceDefaults, UsesStandardColoursMediumSizeAndShowsLabelAndValue)
{
    const PerformanceAppearance appearance;
    EXPECT_EQ (appearance.uiColour, 0u);
    EXPECT_EQ (appearance.uiBackgroundColour, 0u);
    EXPECT_EQ (appearance.knobStyle, 0);
    EXPECT_EQ (appearance.faderStyle, 0);
    EXPECT_EQ (appearance.controlLayout, 0);
    EXPECT_EQ (appearance.controlSize, 1);
    EXPECT_EQ (appearance.buttonStyle, 0);
    EXPECT_EQ (appearance.boxStyle, 0);
    EXPECT_TRUE (appearance.showLabel);
    EXPECT_TRUE (appearance.showValue);

    const PerformanceElement element;
    // Compares whole appearances, so a new element must start out exactly like a standalone
    // appearance. The source module starts at 0 but both ports at -1, because 0 is a usable port
    // index.
    EXPECT_EQ (element.appearance, appearance);
    EXPECT_EQ (element.connection.sourceModule, 0);
    EXPECT_EQ (element.connection.sourcePort, -1);
    EXPECT_EQ (element.connection.sourceRightPort, -1);
}

TEST (ModuleDefaults, LfoTableIsOneSineCycleStartingAtZero)
{
    const Module module;
    EXPECT_EQ (module.lfoPoints[0], 0.0f); // exact: sin(0)
    // The last point is not quite 0. Two pi rounded to float lies about 1.75e-7 above the true
    // value, and its sine is roughly that excess. The tight tolerance and the sign check therefore
    // tie the table to a single-precision angle; in double precision the result would be a far
    // smaller, negative number.
    EXPECT_NEAR (module.lfoPoints[127], 1.7484555e-7f, 1.0e-9f);
    EXPECT_GT (module.lfoPoints[127], 0.0f);
    // Point i is the sine of i / 127 of a full turn, so index 127, not 128, closes the cycle.
    // Index 64 is just past the half turn: 64 / 127 * 2 pi is about 3.1663, whose sine is about
    // -0.0247. Dividing by 128 would give about 0 here.
    EXPECT_NEAR (module.lfoPoints[64], -0.024734f, 1.0e-5f);
    EXPECT_NEAR (module.lfoPoints[32], std::sin (32.0 / 127.0 * 2.0 * juce::MathConstants<double>::pi), 1.0e-6);
    for (auto point : module.lfoPoints)
        EXPECT_LE (std::abs (point), 1.0f);
    EXPECT_EQ (module.lfoStart, 0);
    EXPECT_EQ (module.lfoEnd, 127);
    EXPECT_EQ (module.lfoPreset, 0);
}

TEST (ModuleDefaults, HasNoControllersLocksKeyOrTokenAndAllParametersZero)
{
    const Module module;
    EXPECT_EQ (module.id, 0);
    EXPECT_EQ (module.kind, kinds::oscillator);
    // The length of cc bounds the loop for all three arrays, so locks and parameters need at least
    // as many entries.
    for (size_t i = 0; i < module.cc.size(); ++i)
    {
        EXPECT_EQ (module.cc[i], -1) << "parameter " << i;
        EXPECT_FALSE (module.locks[i]) << "parameter " << i;
        EXPECT_EQ (module.parameters[i], 0.0f) << "parameter " << i;
    }
    EXPECT_TRUE (module.snapshotKey.isNull());
    EXPECT_EQ (module.snapshotKey, Module().snapshotKey); // never a fresh random key
    EXPECT_EQ (module.instanceToken, 0u);
    EXPECT_EQ (module.voiceMode, VoiceMode::automatic);
}

TEST (ModuleDefaults, CarriesEveryPerKindSettingAtItsDefault)
{
    const Module module;
    EXPECT_TRUE (module.filteredPlayback);
    EXPECT_FALSE (module.bypassed);
    EXPECT_FALSE (module.minimized);
    EXPECT_EQ (module.buttons, 4);
    EXPECT_EQ (module.extraInputs, 0);
    EXPECT_FALSE (module.submixes);
    EXPECT_EQ (module.hostWidth, 832.0f);
    EXPECT_EQ (module.hostHeight, 680.0f);
    EXPECT_EQ (module.hostBufferSize, 64);
    EXPECT_EQ (module.textWidth, 384.0f);
    EXPECT_EQ (module.textHeight, 224.0f);
    EXPECT_EQ (module.notesFontSize, 18);
    EXPECT_EQ (module.shaperWidth, 400.0f);
    EXPECT_EQ (module.shaperHeight, 522.0f);
    EXPECT_EQ (module.padSize, 244.0f);
    EXPECT_EQ (module.builtInWavetable, WavetableBank::basic);
    for (const auto& row : module.formants)
    {
        EXPECT_EQ (row[0], 800.0f);
        EXPECT_EQ (row[1], 3000.0f);
        EXPECT_EQ (row[2], 10000.0f);
    }
    // A new module holds none of the four shared objects, so code reaching through these pointers
    // has to expect null.
    EXPECT_EQ (module.hostedPlugin, nullptr);
    EXPECT_EQ (module.sampleData, nullptr);
    EXPECT_EQ (module.importedWavetable, nullptr);
    EXPECT_EQ (module.externalState, nullptr);
}

TEST (SnapshotMorphDefaults, NamesNoSlotsOrSource)
{
    const SnapshotMorph morph;
    EXPECT_EQ (morph.morphTime, 0.0f);
    // The unset source module is 0 while the unset slots below are -1, so a check for "not set"
    // must use the right value for each field.
    EXPECT_EQ (morph.sourceModule, 0);
    EXPECT_EQ (morph.sourceToken, 0u);
    EXPECT_TRUE (morph.morphMasks.empty());
    EXPECT_EQ (morph.fromSlot, -1);
    EXPECT_EQ (morph.toSlot, -1);
}

// One bank with its expected id. The id points at a string literal, which outlives the test run,
// so no copy is needed.
struct BankIdCase
{
    WavetableBank bank;
    const char* id;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// BankIdCase. Without it a failing case would be printed as raw bytes.
void PrintTo (const BankIdCase& c, std::ostream* os)
{
    *os << c.id;
}

class WavetableBankIds : public ::testing::TestWithParam<BankIdCase>
{
};

TEST_P (WavetableBankIds, RoundTripThroughThePatchFileId)
{
    const auto& c = GetParam();
    // Compares the characters; EXPECT_EQ on two C strings would compare addresses.
    EXPECT_STREQ (wavetableBankId (c.bank), c.id);
    // The lookup returns an optional. Comparing it directly with the bank makes an empty result
    // fail the test without dereferencing it.
    EXPECT_EQ (findWavetableBank (c.id), c.bank);
}

// There is no name generator, so the cases are numbered from 0: "bent-saw" is case 4. The ids
// could not serve as test names because of their hyphens. A new bank is covered only once it gets
// an entry here.
INSTANTIATE_TEST_SUITE_P (Banks, WavetableBankIds,
                          ::testing::Values (BankIdCase{WavetableBank::basic, "basic"},
                                             BankIdCase{WavetableBank::talkbox, "talkbox"},
                                             BankIdCase{WavetableBank::glassVowels, "glass-vowels"},
                                             BankIdCase{WavetableBank::vowelOrbit, "vowel-orbit"},
                                             BankIdCase{WavetableBank::bentSaw, "bent-saw"},
                                             BankIdCase{WavetableBank::bitSteps, "bit-steps"}));

TEST (WavetableBankIdsEdges, UnknownIdsFindNothingAndStrayNumbersNameTheFirstBank)
{
    // Lookup is case-sensitive: this differs from the known id "basic" only in its capital letter.
    EXPECT_FALSE (findWavetableBank ("Basic").has_value());
    EXPECT_FALSE (findWavetableBank ("").has_value());
    // The two directions treat bad input differently: an unknown id gives an empty optional, a
    // stray number gives the first bank's id. A bank value of 18 would thus be named "basic" and
    // read back as WavetableBank::basic.
    EXPECT_STREQ (wavetableBankId (static_cast<WavetableBank> (18)), "basic");
    EXPECT_STREQ (wavetableBankId (static_cast<WavetableBank> (-1)), "basic");
}
} // namespace
} // namespace tessivane::record_defaults_test
