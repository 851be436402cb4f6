/*
 * Checks isAudioEquivalent for whole patches and for single modules. Two tables of named edits do
 * most of the work: a test copies a freshly built patch or module, lets the row's function change
 * the copy in place and compares it with the source. Rows marked true change things such as
 * layout, text or controller mappings; rows marked false change things such as parameters, cables
 * or voices. The plain tests at the end cover input counts, step locks, NaN and repeated ids.
 */
#include "model/AudioEquivalence.h"
#include "model/DefaultPatches.h"

#include <gtest/gtest.h>

#include <functional>
#include <limits>

namespace tessivane::audio_equivalence_test
{
namespace
{
// One row of the patch table. The name just labels the row in failure output; staysEquivalent is
// the answer expected once apply has changed the copy.
struct PatchEdit
{
    const char* name;
    std::function<void (Patch&)> apply;
    bool staysEquivalent;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// PatchEdit. Without it a failing row would be printed as raw bytes.
void PrintTo (const PatchEdit& edit, std::ostream* os)
{
    *os << edit.name;
}

class PatchEquivalence : public ::testing::TestWithParam<PatchEdit>
{
};

// Each row builds its own patch, so edits cannot add up. The row that swaps positions 0 and 7
// expects true because the two ids differ and each counterpart can still be found by id.
TEST_P (PatchEquivalence, DecidesWhetherTheGraphMustBeRebuilt)
{
    const auto original = makeInstrumentPatch();
    auto edited = original;
    GetParam().apply (edited);
    // Asked in both directions, because a check that walks one patch and searches the other could
    // overlook what only the other holds. With a cable removed, the eight that remain all exist
    // among the original's nine.
    EXPECT_EQ (isAudioEquivalent (original, edited), GetParam().staysEquivalent);
    EXPECT_EQ (isAudioEquivalent (edited, original), GetParam().staysEquivalent);
}

ModuleGroup groupOf (std::vector<int> members)
{
    ModuleGroup group;
    group.id = 1;
    group.members = std::move (members);
    group.title = "Voice";
    return group;
}

// Positions 1 (Oscillator), 2 (Multimode Filter) and 6 (Tape Echo) in the instrument patch.
INSTANTIATE_TEST_SUITE_P (
    Edits, PatchEquivalence,
    ::testing::Values (PatchEdit{"moved module", [] (Patch& p) { p.modules[1].x += 160.0f; }, true},
                       PatchEdit{"resized and minimised", [] (Patch& p) { p.modules[1].minimized = true; }, true},
                       PatchEdit{"label and notes",
                                 [] (Patch& p)
                                 {
                                     p.modules[2].customLabel = "Tone";
                                     p.modules[2].notes = "n";
                                 },
                                 true},
                       PatchEdit{"group added",
                                 [] (Patch& p) {
                                     p.groups.push_back (groupOf ({1, 2}));
                                 },
                                 true},
                       PatchEdit{"macro renamed", [] (Patch& p) { p.macros[0].name = "Brightness"; }, true},
                       PatchEdit{"controller mapping", [] (Patch& p) { p.modules[2].cc[0] = 74; }, true},
                       PatchEdit{"instance token", [] (Patch& p) { p.modules[2].instanceToken = 99; }, true},
                       PatchEdit{"tuning names only", [] (Patch& p) { p.tuning.scaleName = "Other"; }, true},
                       PatchEdit{"modules reordered", [] (Patch& p) { std::swap (p.modules[0], p.modules[7]); }, true},
                       PatchEdit{"parameter value", [] (Patch& p) { p.modules[2].parameters[0] = 1000.0f; }, false},
                       PatchEdit{"cable removed", [] (Patch& p) { p.cables.pop_back(); }, false},
                       PatchEdit{"cable marked feedback", [] (Patch& p) { p.cables[0].feedback = true; }, false},
                       PatchEdit{"module removed", [] (Patch& p) { p.modules.pop_back(); }, false},
                       PatchEdit{"module id changed", [] (Patch& p) { p.modules[1].id = 42; }, false},
                       PatchEdit{"scala text", [] (Patch& p) { p.tuning.scl = "x\n1\n2/1\n"; }, false},
                       PatchEdit{"tuning reference",
                                 [] (Patch& p) { p.tuning.referenceNote = orvanta::tuning::ReferenceNote::c; }, false},
                       PatchEdit{"tempo", [] (Patch& p) { p.bpm = 121.0f; }, false},
                       PatchEdit{"voices", [] (Patch& p) { p.voices = 4; }, false},
                       PatchEdit{"latency compensation", [] (Patch& p) { p.hostLatencyCompensation = false; }, false}));

struct ModuleEdit
{
    const char* name;
    std::function<void (Module&)> apply;
    bool staysEquivalent;
};

void PrintTo (const ModuleEdit& edit, std::ostream* os)
{
    *os << edit.name;
}

class ModuleEquivalence : public ::testing::TestWithParam<ModuleEdit>
{
};

// The answers hold for a Multimode Filter, the kind each row edits. On other kinds a lock or the
// input count can matter, as the separate tests below show.
TEST_P (ModuleEquivalence, ComparesOnlyWhatReachesTheSound)
{
    auto original = makeCatalogueModule (3, kinds::multimodeFilter, 0.0f, 0.0f);
    auto edited = original;
    GetParam().apply (edited);
    EXPECT_EQ (isAudioEquivalent (original, edited), GetParam().staysEquivalent);
}

INSTANTIATE_TEST_SUITE_P (
    Edits, ModuleEquivalence,
    ::testing::Values (ModuleEdit{"unchanged", [] (Module&) {}, true},
                       ModuleEdit{"position", [] (Module& m) { m.y = 512.0f; }, true},
                       ModuleEdit{"lock flag outside the steps", [] (Module& m) { m.locks[0] = true; }, true},
                       ModuleEdit{"sequence revision", [] (Module& m) { m.sequenceRevision = 7; }, true},
                       ModuleEdit{"snapshot slot fields",
                                  [] (Module& m)
                                  {
                                      m.snapshotSlotMask = 3;
                                      m.snapshotSlotCount = 2;
                                  },
                                  true},
                       ModuleEdit{"extra inputs on a fixed kind", [] (Module& m) { m.extraInputs = 3; }, true},
                       ModuleEdit{"kind", [] (Module& m) { m.kind = kinds::ironVcf; }, false},
                       ModuleEdit{"bypassed", [] (Module& m) { m.bypassed = true; }, false},
                       ModuleEdit{"voice mode", [] (Module& m) { m.voiceMode = VoiceMode::mono; }, false},
                       ModuleEdit{"buttons", [] (Module& m) { m.buttons = 2; }, false},
                       ModuleEdit{"formant", [] (Module& m) { m.formants[1][2] = 9000.0f; }, false},
                       ModuleEdit{"lfo point", [] (Module& m) { m.lfoPoints[64] = 0.5f; }, false},
                       ModuleEdit{"lfo end", [] (Module& m) { m.lfoEnd = 100; }, false},
                       ModuleEdit{"sample path", [] (Module& m) { m.samplePath = "/tmp/a.wav"; }, false},
                       ModuleEdit{"host buffer", [] (Module& m) { m.hostBufferSize = 128; }, false},
                       ModuleEdit{"host modulation",
                                  [] (Module& m) {
                                      m.hostCvAssignments["gain"] = {2, true};
                                  },
                                  false},
                       ModuleEdit{"wavetable", [] (Module& m) { m.builtInWavetable = WavetableBank::organ; }, false}));

// The counterpart of the table row with extra inputs on a filter: a Mixer's inputs do depend on
// extraInputs, so one more has to break the match.
TEST (ModuleEquivalenceRules, InputCountMattersOnlyForSizedKinds)
{
    auto mixer = makeCatalogueModule (4, kinds::mixer, 0.0f, 0.0f);
    auto wider = mixer;
    wider.extraInputs = 1;
    EXPECT_FALSE (isAudioEquivalent (mixer, wider));
}

// One lock array serves both settings and steps. On a Step Sequencer slot 23 is a step and breaks
// the match, while slot 0 is a setting and does not.
TEST (ModuleEquivalenceRules, StepLocksMatterOnSequencers)
{
    auto sequencer = makeCatalogueModule (4, kinds::stepSequencer, 0.0f, 0.0f);
    auto lockedStep = sequencer;
    lockedStep.locks[23] = true; // a step of the Step Sequencer
    EXPECT_FALSE (isAudioEquivalent (sequencer, lockedStep));

    auto lockedSetting = sequencer;
    lockedSetting.locks[0] = true;
    EXPECT_TRUE (isAudioEquivalent (sequencer, lockedSetting));
}

// NaN compares unequal to itself, so a module that holds one cannot match, and neither can a patch
// containing it. Passing the same object twice also rules out a shortcut that compares addresses
// or raw bytes, which would answer true.
TEST (ModuleEquivalenceRules, NanParameterNeverMatchesEvenItself)
{
    auto module = makeCatalogueModule (2, kinds::oscillator, 0.0f, 0.0f);
    module.parameters[1] = std::numeric_limits<float>::quiet_NaN();
    EXPECT_FALSE (isAudioEquivalent (module, module));

    Patch patch;
    patch.modules.push_back (module);
    EXPECT_FALSE (isAudioEquivalent (patch, patch));
}

TEST (ModuleEquivalenceRules, DuplicateIdsFindTheirCounterpartByPositionFirst)
{
    Patch a;
    a.modules = {makeCatalogueModule (1, kinds::oscillator, 0, 0),
                 makeCatalogueModule (1, kinds::multimodeFilter, 0, 0)};
    // Both modules have id 1, so position has to decide. A lookup that took the first module with
    // that id would compare the filter at position 1 with the oscillator and answer false for an
    // exact copy.
    auto b = a;
    EXPECT_TRUE (isAudioEquivalent (a, b));
    // Position 0 still finds id 1 on both sides, but now an oscillator meets a filter. Order
    // matters here, unlike in the table row that swaps modules with distinct ids.
    std::swap (b.modules[0], b.modules[1]);
    EXPECT_FALSE (isAudioEquivalent (a, b));
}
} // namespace
} // namespace tessivane::audio_equivalence_test
