/*
 * Runs a PatchDocument through capturing, renaming, deleting and recalling snapshots, and checks
 * its state, undo depth and what reaches the engine. A test installs a patch and its snapshot
 * slots through installWithSnapshots, makes the call, then reads the document back; for refused
 * requests it compares trace() before and after. Snapshots refer to modules by snapshotKey and to
 * parameters by id, so the patch and the hand-made snapshots must take their keys from the same
 * keyOf(). The later tests cover gliding and the macro positions that follow from recalled values.
 */
#include "MacroTestSupport.h"

#include "model/SnapshotMacroPositions.h"

namespace tessivane::test::snapshots
{
namespace
{
// A module id, not the kind; it must stay clear of the ids in macroPatch().
constexpr int snapshotSwitch = 13;

juce::Uuid keyOf (int id)
{
    // 30 zeros and two digits make the 32 digits of a Uuid. Id 13 gives a key ending in 13; an id
    // above 99 would make the string too long.
    return juce::Uuid (juce::String::repeatedString ("0", 30) + juce::String (id).paddedLeft ('0', 2));
}

// The macro patch with a key for every module, as a patch that was captured before would have.
Patch keyedPatch (bool withSnapshotSwitch = false)
{
    auto patch = macroPatch();
    if (withSnapshotSwitch)
        patch.modules.push_back (makeCatalogueModule (snapshotSwitch, kinds::snapshotSwitch, 400.0f, 0.0f));
    for (auto& module : patch.modules)
        module.snapshotKey = keyOf (module.id);
    return patch;
}

using StoredValues = std::initializer_list<std::pair<int, std::map<juce::String, float>>>;

// Takes module ids for readability and stores them as keys. An id absent from the patch is
// allowed, which lets a test store values for a module that isn't there.
std::shared_ptr<const SnapshotParameters> snapshotOf (StoredValues modules, std::map<int, float> macroPositions = {})
{
    auto snapshot = std::make_shared<SnapshotParameters>();
    for (const auto& [id, values] : modules)
        snapshot->moduleParameters[keyOf (id)] = values;
    snapshot->macroPositions = std::move (macroPositions);
    return snapshot;
}

class SnapshotDocument : public MacroDocumentTest
{
protected:
    // Installs the patch and snapshot slots as host state would.
    void installWithSnapshots (Patch patch,
                               std::initializer_list<std::pair<int, std::shared_ptr<const SnapshotParameters>>> slots,
                               int selected = -1)
    {
        DocumentState initial;
        initial.patch = std::move (patch);
        for (const auto& [slot, snapshot] : slots)
            initial.snapshots[(size_t)slot] = snapshot;
        initial.selectedSnapshot = selected;
        document.restore (std::move (initial), true, PatchDocument::RestoreWiring::rebuildBaseline);
        // Drops what the restore itself reported, so the engine calls a test counts come from the
        // call under test.
        forgetReports();
    }

    // Read this right before each request: a successful edit can raise it, and a request with
    // another version is ignored.
    std::uint64_t currentVersion() const { return document.version.load(); }
    std::uint64_t tokenOf (int id) const { return module (id).instanceToken; }
};

//==============================================================================
// Capture, rename, delete

TEST_F (SnapshotDocument, ACaptureStoresEveryModuleUnderItsKeyAndTheMacrosThatNeedAPosition)
{
    auto patch = keyedPatch (true);
    // The capture has to give the drum a key, or its values could not be found again on recall.
    // The switch must stay without one.
    findModule (patch, ids::drum)->snapshotKey = juce::Uuid::null();
    findModule (patch, snapshotSwitch)->snapshotKey = juce::Uuid::null();
    auto stepped = targetOn (ids::trio, 4);
    stepped.values = selecting ({1, 3});
    // Macro 1 drives one parameter over its full range, so its position can be worked out from
    // that parameter and isn't stored. The others can't rely on that: macro 0 has two targets,
    // macro 2 a narrowed range, and macro 3 picks from selected values.
    patch.macros[0] = macroOf ({targetOn (ids::drum, 2), targetOn (ids::drum, 3)}, 0.4f);
    patch.macros[1] = macroOf ({targetOn (ids::drum, 5)}, 0.75f);
    patch.macros[2] = macroOf ({targetOn (ids::analyser, 6, {0.2f, 0.9f})}, 0.6f);
    patch.macros[3] = macroOf ({stepped}, 0.1f);
    installWithSnapshots (patch, {});

    document.captureSnapshot (5, "Verse");

    const auto after = state();
    ASSERT_NE (after.snapshots[5], nullptr);
    const auto& stored = *after.snapshots[5];
    EXPECT_EQ (stored.moduleParameters.size(), after.patch.modules.size() - 1);
    for (const auto& module : after.patch.modules)
    {
        if (module.kind == kinds::snapshotSwitch)
        {
            EXPECT_TRUE (module.snapshotKey.isNull()); // a Snapshot Switch is never captured
            continue;
        }
        ASSERT_FALSE (module.snapshotKey.isNull()) << "module " << module.id;
        const auto& values = stored.moduleParameters.at (module.snapshotKey);
        const auto& parameters = findModuleDefinition (module.kind, 0, false).parameters;
        ASSERT_EQ (values.size(), parameters.size()) << "module " << module.id;
        for (size_t i = 0; i < parameters.size(); ++i)
            EXPECT_EQ (values.at (parameters[i].id), module.parameters[i]) << module.id << " " << parameters[i].id;
    }
    EXPECT_EQ (stored.macroPositions, (std::map<int, float>{{0, 0.4f}, {2, 0.6f}, {3, 0.1f}}));
    EXPECT_EQ (after.snapshotNames[5], "Verse");
    EXPECT_EQ (after.selectedSnapshot, 5);
    EXPECT_EQ (engineCalls, 0);
    EXPECT_EQ (document.undoDepth(), 1);
    // Bit n stands for slot n, so slot 5 alone gives 32.
    EXPECT_EQ (document.usedSlotMask.load(), std::uint64_t{1} << 5);

    // Slot and selection go back in one undo step.
    document.undo();
    EXPECT_EQ (state().snapshots[5], nullptr);
    EXPECT_EQ (state().selectedSnapshot, -1);
}

TEST_F (SnapshotDocument, ACaptureClosesAnOpenGestureFirst)
{
    installWithSnapshots (keyedPatch(), {});
    // The test never ends the gesture, so the second undo step shows that the capture did.
    document.beginGesture();
    document.setParameter (ids::drum, 2, 60.0f);
    document.captureSnapshot (0, "A");
    EXPECT_EQ (document.undoDepth(), 2); // the gesture's step, then the capture's
}

struct RenameCase
{
    // Becomes part of the test's name, so it must be unique and hold no spaces.
    const char* name;
    juce::String newName;
    bool staleVersion;
    // The slot to rename; the name is checked on slot 5, the only one filled.
    int slot;
    // Empty when the request must be ignored.
    juce::String expected;
};

void PrintTo (const RenameCase& c, std::ostream* os)
{
    *os << c.name;
}

// SnapshotDocument already brings ::testing::Test, so the parameter comes in through
// WithParamInterface; TestWithParam would add a second Test base.
class SnapshotRenames : public SnapshotDocument, public ::testing::WithParamInterface<RenameCase>
{
};

TEST_P (SnapshotRenames, StoreTheCutNameOnlyWhenItChangesWhatIsShown)
{
    const auto& c = GetParam();
    installWithSnapshots (keyedPatch(), {{5, snapshotOf ({})}});
    const auto before = trace();

    document.renameSnapshot (c.slot, c.newName, currentVersion() + (c.staleVersion ? 1 : 0));

    EXPECT_EQ (state().snapshotNames[5], c.expected);
    if (c.expected.isEmpty())
        EXPECT_EQ (trace(), before);
    else
        EXPECT_EQ (document.undoDepth(), 1);
}

// A slot without a stored name shows as "Snapshot" and its one-based number, so naming slot 5
// "Snapshot 6" changes nothing. The long name has 1 + 63 + 6 = 70 characters, of which the leading
// space and the last six letters are lost. Slot 64 is one past the last, as slots run from 0 to
// 63.
INSTANTIATE_TEST_SUITE_P (Cases, SnapshotRenames,
                          ::testing::Values (RenameCase{"theDisplayedName", "Snapshot 6", false, 5, ""},
                                             RenameCase{"aNewName", "Chorus", false, 5, "Chorus"},
                                             RenameCase{"seventyCharacters",
                                                        " " + juce::String::repeatedString ("a", 63) + "bcdefg", false,
                                                        5, juce::String::repeatedString ("a", 63)},
                                             RenameCase{"onlySpaces", "   ", false, 5, ""},
                                             RenameCase{"staleVersion", "Chorus", true, 5, ""},
                                             RenameCase{"freeSlot", "Chorus", false, 4, ""},
                                             RenameCase{"slotPastTheEnd", "Chorus", false, 64, ""}),
                          [] (const auto& info) { return std::string (info.param.name); });

TEST_F (SnapshotDocument, DeletingTheSelectedSlotLeavesNoneSelectedAndAnotherKeepsTheSelection)
{
    installWithSnapshots (keyedPatch(), {{1, snapshotOf ({})}, {2, snapshotOf ({})}}, 2);

    document.deleteSnapshot (1, currentVersion());
    EXPECT_EQ (state().snapshots[1], nullptr);
    EXPECT_EQ (state().selectedSnapshot, 2);

    document.deleteSnapshot (2, currentVersion());
    EXPECT_EQ (state().selectedSnapshot, -1);
    EXPECT_EQ (document.usedSlotMask.load(), 0u);
    EXPECT_EQ (engineCalls, 0);

    const auto before = trace();
    document.deleteSnapshot (2, currentVersion()); // free now
    document.deleteSnapshot (3, currentVersion() + 1);
    EXPECT_EQ (trace(), before);
}

//==============================================================================
// Recall

struct IgnoredRecall
{
    const char* name;
    int slot;
    bool staleVersion;
    bool bypassSwitch;
    bool staleToken;
    bool skipWhenSelected;
    // Module that sends the request, or 0 for a recall without a source.
    int sourceModule;
};

void PrintTo (const IgnoredRecall& c, std::ostream* os)
{
    *os << c.name;
}

class IgnoredRecalls : public SnapshotDocument, public ::testing::WithParamInterface<IgnoredRecall>
{
};

TEST_P (IgnoredRecalls, LeaveNoTrace)
{
    const auto& c = GetParam();
    auto patch = keyedPatch (true);
    findModule (patch, snapshotSwitch)->bypassed = c.bypassSwitch;
    // Slot 0 is filled and selected, but its color of 70 differs from the patch's 35, so a recall
    // that went through would show in the parameter.
    installWithSnapshots (patch, {{0, snapshotOf ({{ids::drum, {{"color", 70.0f}}}})}}, 0);
    const auto before = trace();

    std::optional<SnapshotSwitchSource> source;
    // A token off by one acts like the token of a module that has since been replaced under the
    // same id.
    if (c.sourceModule != 0)
        source =
            SnapshotSwitchSource{c.sourceModule, tokenOf (c.sourceModule) + (c.staleToken ? 1 : 0), c.skipWhenSelected};
    document.recallSnapshot (c.slot, currentVersion() + (c.staleVersion ? 1 : 0), source);

    EXPECT_EQ (trace(), before);
    EXPECT_EQ (parameter (ids::drum, 2), 35.0f);
}

// Each case spoils one condition and keeps the rest valid, so it shows that this condition alone
// stops the recall.
INSTANTIATE_TEST_SUITE_P (
    Cases, IgnoredRecalls,
    ::testing::Values (IgnoredRecall{"staleVersion", 0, true, false, false, false, 0},
                       IgnoredRecall{"slotPastTheEnd", 64, false, false, false, false, 0},
                       IgnoredRecall{"freeSlot", 1, false, false, false, false, 0},
                       IgnoredRecall{"bypassedSource", 0, false, true, false, false, snapshotSwitch},
                       IgnoredRecall{"replacedSource", 0, false, false, true, false, snapshotSwitch},
                       IgnoredRecall{"sourceIsNoSnapshotSwitch", 0, false, false, false, false, ids::drum},
                       IgnoredRecall{"selectedSlotSkipped", 0, false, false, false, true, snapshotSwitch}),
    [] (const auto& info) { return std::string (info.param.name); });

TEST_F (SnapshotDocument, ARecallClampsStoredValuesKeepsLocksAndSelectsTheSlot)
{
    auto patch = keyedPatch();
    findModule (patch, ids::drum)->locks[3] = true; // tone
    const auto toneBefore = findModule (patch, ids::drum)->parameters[3];
    // Level 3 is clamped to 1, tone is held by its lock, and id 99 matches no module in the patch
    // and is passed over.
    installWithSnapshots (patch, {{4, snapshotOf ({{ids::drum, {{"color", 70.0f}, {"level", 3.0f}, {"tone", 0.1f}}},
                                                   {99, {{"color", 1.0f}}}})}});
    const auto versionBefore = currentVersion();

    document.recallSnapshot (4, versionBefore, std::nullopt);

    EXPECT_EQ (parameter (ids::drum, 2), 70.0f);
    EXPECT_EQ (parameter (ids::drum, 5), 1.0f);
    EXPECT_EQ (parameter (ids::drum, 3), toneBefore);
    EXPECT_EQ (module (ids::analyser).parameters, findModule (patch, ids::analyser)->parameters);
    EXPECT_EQ (state().selectedSnapshot, 4);
    EXPECT_EQ (currentVersion(), versionBefore + 1);
    EXPECT_EQ (document.undoDepth(), 1);
    // One call for the whole recall, carrying the new version rather than the one the request was
    // made with.
    ASSERT_EQ (engineCalls, 1);
    ASSERT_TRUE (engineMorph.has_value());
    EXPECT_EQ (engineMorph->toSlot, 4);
    EXPECT_EQ (engineMorph->fromSlot, -1);
    EXPECT_EQ (engineMorph->version, versionBefore + 1);
    EXPECT_TRUE (engineMorph->morphMasks.empty()); // no Snapshot Switch: nothing glides

    const auto record = document.getMorphRecord();
    EXPECT_EQ (record.toSlot, 4);
    EXPECT_EQ (record.version, versionBefore + 1);
    EXPECT_EQ (record.startMs, nowMs);
}

TEST_F (SnapshotDocument, RecallingTheSelectedSlotAgainChangesNothing)
{
    installWithSnapshots (keyedPatch(), {{0, snapshotOf ({{ids::drum, {{"color", 70.0f}}}})}});
    document.recallSnapshot (0, currentVersion(), std::nullopt);
    const auto before = trace();

    // The version is read again, so this isn't refused as stale; it changes nothing because the
    // values and the selection already match.
    document.recallSnapshot (0, currentVersion(), std::nullopt);

    EXPECT_EQ (trace(), before);
}

// A recall raises the version its requests are matched with, but not the generation that the canvas's
// menus, label prompts and notes fields are bound to: only restore, undo and redo raise that.
TEST_F (SnapshotDocument, ARecallKeepsTheGenerationThatRestoreUndoAndRedoRaise)
{
    installWithSnapshots (keyedPatch(), {{0, snapshotOf ({{ids::drum, {{"color", 70.0f}}}})},
                                         {1, snapshotOf ({{ids::drum, {{"color", 20.0f}}}})}});
    const auto generation = document.generation.load();
    const auto token = module (ids::drum).instanceToken;

    document.recallSnapshot (0, currentVersion(), std::nullopt);
    document.recallSnapshot (1, currentVersion(), std::nullopt);
    EXPECT_EQ (document.generation.load(), generation);
    // Bound to the generation from before both recalls, and still accepted.
    document.setModuleLabel (ids::drum, "Snare", generation, token);
    EXPECT_EQ (module (ids::drum).customLabel, "Snare");

    const std::uint64_t before = document.generation.load();
    document.undo();
    EXPECT_EQ (document.generation.load(), before + 1);
    document.redo();
    EXPECT_EQ (document.generation.load(), before + 2);
    // Undo and redo have each raised the generation, so the one passed here is two behind and the
    // label is refused.
    document.setModuleLabel (ids::drum, "Kick", before, token);
    EXPECT_EQ (module (ids::drum).customLabel, "Snare") << "a prompt from before the undo applies nothing";
    document.restore (state(), true, PatchDocument::RestoreWiring::rebuildBaseline);
    EXPECT_EQ (document.generation.load(), before + 3);
}

TEST_F (SnapshotDocument, ARecallThatOnlySelectsIsNotStructural)
{
    // The drum already has color 35, so only the selection changes; that still makes an undo step
    // but no engine call. Without a version the request isn't checked for staleness.
    installWithSnapshots (keyedPatch(), {{0, snapshotOf ({{ids::drum, {{"color", 35.0f}}}})}});
    document.recallSnapshot (0, std::nullopt, std::nullopt);
    EXPECT_EQ (state().selectedSnapshot, 0);
    EXPECT_EQ (engineCalls, 0);
    EXPECT_EQ (document.undoDepth(), 1);
}

TEST_F (SnapshotDocument, ASamplersRecalledStartStaysBelowItsLockedEnd)
{
    auto patch = keyedPatch();
    auto& sampler = *findModule (patch, ids::sampler);
    sampler.parameters[4] = 0.4f;
    sampler.locks[4] = true;
    installWithSnapshots (patch, {{0, snapshotOf ({{ids::sampler, {{"start", 0.6f}, {"end", 0.9f}}}})}});

    document.recallSnapshot (0, std::nullopt, std::nullopt);

    // The start is held against the end that the lock kept, not the stored 0.9: 0.6 is cut to just
    // below 0.4. Limiting it against the stored end would leave it past the real one.
    EXPECT_FLOAT_EQ (parameter (ids::sampler, 3), 0.4f - 0.000001f);
    EXPECT_EQ (parameter (ids::sampler, 4), 0.4f);
}

TEST_F (SnapshotDocument, WithASnapshotSwitchContinuousParametersGlideAndSteppedOnesJump)
{
    auto patch = keyedPatch (true);
    findModule (patch, snapshotSwitch)->parameters[0] = 250.0f;
    installWithSnapshots (patch, {{0, snapshotOf ({{ids::drum, {{"color", 70.0f}, {"level", 0.75f}}},
                                                   {ids::analyser, {{"bandwidth", 1.0f}, {"tracking", 0.9f}}}})}});
    const SnapshotSwitchSource source{snapshotSwitch, tokenOf (snapshotSwitch), false};

    document.recallSnapshot (0, currentVersion(), source);

    ASSERT_TRUE (engineMorph.has_value());
    EXPECT_EQ (engineMorph->morphTime, 250.0f);
    EXPECT_EQ (engineMorph->sourceModule, snapshotSwitch);
    EXPECT_EQ (engineMorph->sourceToken, source.instanceToken);
    // Every parameter written is marked when continuous, even one whose value did not move.
    std::bitset<maxParametersPerModule> drumBits, analyserBits;
    // Bits are parameter indices: color 2 and level 5 on the drum, tracking 6 on the analyser. The
    // analyser's bandwidth, index 1, is stepped and gets no bit.
    drumBits.set (2).set (5);
    analyserBits.set (6);
    EXPECT_EQ (engineMorph->morphMasks.at (ids::drum), drumBits);
    EXPECT_EQ (engineMorph->morphMasks.at (ids::analyser), analyserBits);
    // The stepped parameter still takes its stored value, only without a glide.
    EXPECT_EQ (parameter (ids::analyser, 1), 1.0f);
}

// A locked parameter keeps its value through a recall, so it has nothing to glide to either.
TEST_F (SnapshotDocument, ALockedParameterNeverMorphs)
{
    auto patch = keyedPatch (true);
    findModule (patch, snapshotSwitch)->parameters[0] = 250.0f;
    findModule (patch, ids::drum)->locks[2] = true; // color
    const auto colorBefore = findModule (patch, ids::drum)->parameters[2];
    installWithSnapshots (patch, {{1, snapshotOf ({{ids::drum, {{"color", 70.0f}, {"level", 0.5f}}}})}});

    document.recallSnapshot (1, currentVersion(),
                             SnapshotSwitchSource{snapshotSwitch, tokenOf (snapshotSwitch), false});

    ASSERT_TRUE (engineMorph.has_value());
    EXPECT_EQ (parameter (ids::drum, 2), colorBefore);
    EXPECT_FALSE (engineMorph->morphMasks.at (ids::drum).test (2));
    // The level's bit shows that the recall does glide, so color is left out because of its lock.
    EXPECT_TRUE (engineMorph->morphMasks.at (ids::drum).test (5));
}

TEST_F (SnapshotDocument, ARecallFromThePanelGlidesLikeTheFirstActiveSnapshotSwitch)
{
    auto patch = keyedPatch (true);
    findModule (patch, snapshotSwitch)->parameters[0] = 120.0f;
    installWithSnapshots (patch, {{0, snapshotOf ({{ids::drum, {{"color", 70.0f}}}})}});

    // No source is passed, so the document finds the switch in the patch by itself and uses its
    // time of 120.
    document.recallSnapshot (0, std::nullopt, std::nullopt);

    ASSERT_TRUE (engineMorph.has_value());
    EXPECT_EQ (engineMorph->morphTime, 120.0f);
    EXPECT_EQ (engineMorph->sourceModule, snapshotSwitch);
    EXPECT_TRUE (engineMorph->morphMasks.at (ids::drum).test (2));
}

//==============================================================================
// Macro positions after a recall

struct PositionCase
{
    const char* name;
    float tone;
    float level;
    // Empty when the snapshot holds no position for the macro.
    std::optional<float> storedPosition;
    float expected;
};

void PrintTo (const PositionCase& c, std::ostream* os)
{
    *os << c.name;
}

class RecalledMacroPositions : public SnapshotDocument, public ::testing::WithParamInterface<PositionCase>
{
};

TEST_P (RecalledMacroPositions, ReproduceEveryTargetOrKeepTheValue)
{
    const auto& c = GetParam();
    auto patch = keyedPatch();
    // Both targets run over their full range, so a position fits only if tone and level agree. The
    // 0.9 is what the macro keeps when none does.
    patch.macros[0] = macroOf ({targetOn (ids::drum, 3), targetOn (ids::drum, 5)}, 0.9f);
    std::map<int, float> positions;
    if (c.storedPosition.has_value())
        positions[0] = *c.storedPosition;
    installWithSnapshots (patch, {{0, snapshotOf ({{ids::drum, {{"tone", c.tone}, {"level", c.level}}}}, positions)}});

    document.recallSnapshot (0, std::nullopt, std::nullopt);

    EXPECT_NEAR (macro (0).value, c.expected, 1.0e-6f);
}

// A stored 0.5 doesn't reproduce 0.3, so the position is sought among those that fit. Without a
// stored one, the current 0.9 is tried and fits. Tone 0.3 and level 0.6 can't both be met, so the
// macro stays at 0.9 even though 0.3 was stored.
INSTANTIATE_TEST_SUITE_P (Cases, RecalledMacroPositions,
                          ::testing::Values (PositionCase{"storedPositionFits", 0.3f, 0.3f, 0.3f, 0.3f},
                                             PositionCase{"middleOfThePositionsThatFit", 0.3f, 0.3f, 0.5f, 0.3f},
                                             PositionCase{"currentValueAsCandidate", 0.9f, 0.9f, std::nullopt, 0.9f},
                                             PositionCase{"noPositionFitsBoth", 0.3f, 0.6f, 0.3f, 0.9f}),
                          [] (const auto& info) { return std::string (info.param.name); });

TEST_F (SnapshotDocument, ASingleFullRangeMacroFollowsItsRecalledParameter)
{
    auto patch = keyedPatch();
    patch.macros[0] = macroOf ({targetOn (ids::drum, 2)}, 0.35f);
    installWithSnapshots (patch, {{0, snapshotOf ({{ids::drum, {{"color", 80.0f}}}})}});
    document.recallSnapshot (0, std::nullopt, std::nullopt);
    EXPECT_NEAR (macro (0).value, 0.8f, 1.0e-6f);
}

TEST_F (SnapshotDocument, AStepwiseTargetFindsTheMiddleOfTheStepThatHoldsTheValue)
{
    auto stepped = targetOn (ids::trio, 4);
    stepped.values = selecting ({1, 2, 3, 4});
    auto patch = keyedPatch();
    // The second target has the range 0.5 to 0.5, so it yields tone 0.5 at every position and
    // leaves the choice to the stepped one. At 0 the macro would pick the first value, so it has
    // to move.
    patch.macros[0] = macroOf ({stepped, targetOn (ids::drum, 3, {0.5f, 0.5f})}, 0.0f);
    installWithSnapshots (patch,
                          {{0, snapshotOf ({{ids::trio, {{"attenuator", 3.0f}}}, {ids::drum, {{"tone", 0.5f}}}})}});

    // Compares against the live parameters of the patch, so it can find a position only once the
    // recall has written them.
    const auto position = deriveMacroValueFromTargets (state().patch, *state().snapshots[0], 0);
    ASSERT_FALSE (position.has_value()); // the attenuator still stands at 0: no position reproduces it

    document.recallSnapshot (0, std::nullopt, std::nullopt);
    EXPECT_NEAR (macro (0).value, 0.625f, 1.0e-6f); // step 3 of 4 spans 0.5..0.75
}
} // namespace
} // namespace tessivane::test::snapshots
