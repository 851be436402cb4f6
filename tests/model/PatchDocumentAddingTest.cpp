/*
 * Exercises the two ways modules enter a document: add for a single module and
 * insertModuleFragment for a pasted patch. A test installs a starting patch, takes a trace of undo
 * depth and call counts, makes the edit, and then compares the trace and the live patch. An
 * accepted edit is expected to cost one undo step and one engine call, and a refused one to leave
 * the trace equal. The trace has to be taken after install, so that installing is not counted as
 * part of the edit.
 */
#include "DocumentTestSupport.h"
#include "HostedPluginFake.h"
#include "WiringTestSupport.h"

#include "catalogue/DefinitionLookup.h"
#include "model/GroupGeometry.h"
#include "model/ModuleGeometry.h"
#include "model/ModulePlacement.h"
#include "model/PatchValidation.h"

namespace tessivane::test::patch_document_adding
{
namespace
{
// Places the modules 400 apart in one row, in the order given: ids 1, 2 and 5 land at x 0, 400 and
// 800. The ids may have gaps, which the tests on free ids depend on.
Patch patchWithIds (std::initializer_list<int> ids)
{
    Patch patch;
    float x = 0.0f;
    for (const auto id : ids)
    {
        patch.modules.push_back (makeCatalogueModule (id, kinds::vca, x, 0.0f));
        x += 400.0f;
    }
    return patch;
}

// Fills the patch to the module limit in rows of 16 columns, 400 apart. Id 1 lands in column 1 of
// row 0, and id 16 in column 0 of row 1, so no two modules share a position.
Patch fullPatch()
{
    Patch patch;
    for (int id = 1; id <= maxModulesPerPatch; ++id)
        patch.modules.push_back (
            makeCatalogueModule (id, kinds::vca, (float)(id % 16) * 400.0f, (float)(id / 16) * 400.0f));
    return patch;
}

class AddModule : public DocumentTest
{
};

TEST_F (AddModule, TakesTheSmallestFreeId)
{
    install (Patch{});
    // After the kind and position come the cable to splice into, a flag that stays false in these
    // tests, the id of the group to join with 0 for none, and the switch for auto-wiring. The
    // result is the new module's id, or 0 when the document refuses.
    EXPECT_EQ (document.add (kinds::oscillator, {}, std::nullopt, false, 0, false), 1);

    // The gap at 3 is filled first. Only then does the next module go past the highest id, to 5.
    install (patchWithIds ({1, 2, 4}));
    EXPECT_EQ (document.add (kinds::oscillator, {}, std::nullopt, false, 0, false), 3);
    EXPECT_EQ (document.add (kinds::oscillator, {}, std::nullopt, false, 0, false), 5);
}

TEST_F (AddModule, StartsFromTheCatalogueModuleAsOneStructuralEdit)
{
    install (Patch{});
    const auto before = trace();

    const auto id = document.add (kinds::multimodeFilter, {40.0f, 40.0f}, std::nullopt, false, 0, false);

    const auto added = module (id);
    // The wanted 40 is 2.5 grid steps of 16, which rounds up to 3 steps, or 48.
    auto expected = makeCatalogueModule (id, kinds::multimodeFilter, 48.0f, 48.0f);
    expected.instanceToken = added.instanceToken; // given by the edit's notification
    EXPECT_NE (added.instanceToken, 0u);
    EXPECT_EQ (added.parameters, expected.parameters);
    EXPECT_EQ (added.lfoPoints, expected.lfoPoints);
    EXPECT_EQ (added.cc, expected.cc);
    EXPECT_EQ (added.snapshotKey, juce::Uuid::null());
    EXPECT_EQ (added.kind, kinds::multimodeFilter);

    // One added module must count as one edit in all three places: the undo history, the engine
    // and the edit notifications. A second undo step would make the user undo twice for one
    // action.
    const auto after = trace();
    EXPECT_EQ (after.undoDepth, before.undoDepth + 1);
    EXPECT_EQ (after.engineCalls, before.engineCalls + 1);
    EXPECT_EQ (after.editCalls, before.editCalls + 1);

    document.undo();
    EXPECT_TRUE (state().patch.modules.empty());
}

struct PlacementCase
{
    juce::Point<float> wanted;
    juce::Point<float> placed;
};

void PrintTo (const PlacementCase& c, std::ostream* os)
{
    *os << "(" << c.wanted.x << ", " << c.wanted.y << ")";
}

// WithParamInterface adds just the parameter. TestWithParam would bring in a second
// ::testing::Test base beside the one that DocumentTest already has.
class AddModulePlacement : public DocumentTest, public ::testing::WithParamInterface<PlacementCase>
{
};

TEST_P (AddModulePlacement, SnapsToTheGridWithinTheLimits)
{
    install (Patch{});
    const auto id = document.add (kinds::oscillator, GetParam().wanted, std::nullopt, false, 0, false);
    // An id of 0 means the add was refused, and there would be no module to look up below.
    ASSERT_NE (id, 0);
    EXPECT_EQ (module (id).x, GetParam().placed.x);
    EXPECT_EQ (module (id).y, GetParam().placed.y);
}

// Halves round away from zero: 8 is half a step and becomes 16, -8 becomes -16, while 7.9 falls
// back to 0. Positions past the limits are clamped to 100000 on either side instead of being
// refused. The limit is itself 6250 steps of 16, so a clamped position is still on the grid, and
// -99999 rounds to -100000.
INSTANTIATE_TEST_SUITE_P (Positions, AddModulePlacement,
                          ::testing::Values (PlacementCase{{7.9f, -8.0f}, {0.0f, -16.0f}},
                                             PlacementCase{{8.0f, 24.0f}, {16.0f, 32.0f}},
                                             PlacementCase{{250000.0f, 0.0f}, {100000.0f, 0.0f}},
                                             PlacementCase{{-250000.0f, -99999.0f}, {-100000.0f, -100000.0f}}));

TEST_F (AddModule, GivesKindsTheirStartingState)
{
    install (Patch{});
    const auto filter = document.add (kinds::wavetableFilter, {}, std::nullopt, false, 0, false);
    EXPECT_EQ (module (filter).builtInWavetable, WavetableBank::talkbox);

    // The effect edition keeps its main input.
    const auto input = document.add (kinds::audioInput, {}, std::nullopt, false, 0, false);
    EXPECT_EQ (module (input).kind, kinds::audioInput);

    // The false argument makes a standalone document. There the same request for an audio input
    // yields a sidechain input, so callers must not expect to get back the kind they passed.
    PatchDocument standalone (false);
    const auto sidechain = standalone.add (kinds::audioInput, {}, std::nullopt, false, 0, false);
    // Stop here on a refusal, because the result of findModule is dereferenced in the next check.
    ASSERT_NE (sidechain, 0);
    EXPECT_EQ (findModule (standalone.currentState().patch, sidechain)->kind, kinds::sidechainInput);
}

TEST_F (AddModule, RefusesWithoutATrace)
{
    // At the module limit, add returns 0 and leaves the trace as it was. The trace is taken again
    // after the second install, since the refusals below are measured from the empty patch.
    install (fullPatch());
    auto before = trace();
    EXPECT_EQ (document.add (kinds::oscillator, {}, std::nullopt, false, 0, false), 0);
    EXPECT_EQ (trace(), before);

    install (Patch{});
    before = trace();
    EXPECT_EQ (document.add (kinds::external, {}, std::nullopt, false, 0, false), 0);
    // Kinds the catalogue does not know, and places that are not numbers, never enter a patch.
    EXPECT_EQ (document.add (106, {}, std::nullopt, false, 0, false), 0);
    EXPECT_EQ (document.add (-1, {}, std::nullopt, false, 0, false), 0);
    // NaN compares false with everything, so a plain range check or clamp could let it through. It
    // has to be refused as a position, not clamped like a large number.
    EXPECT_EQ (document.add (kinds::oscillator, {std::numeric_limits<float>::quiet_NaN(), 0.0f}, std::nullopt, false, 0,
                             false),
               0);
    EXPECT_EQ (trace(), before);
    EXPECT_TRUE (state().patch.modules.empty());
}

TEST_F (AddModule, JoinsTheGroupAndGrowsItAroundTheModule)
{
    auto patch = patchWithIds ({1});
    // Group 5 starts with no members and with its bounds left at their defaults. Group 6 already
    // encloses module 1, from -24 to 976 across.
    ModuleGroup empty;
    empty.id = 5;
    empty.title = "Voice";
    patch.groups = {empty};
    ModuleGroup holding;
    holding.id = 6;
    holding.members = {1};
    holding.x = -24.0f;
    holding.y = -48.0f;
    holding.width = 1000.0f;
    holding.height = 1000.0f;
    patch.groups.push_back (holding);
    install (patch);

    const auto id = document.add (kinds::oscillator, {2000.0f, 2000.0f}, std::nullopt, false, 5, false);
    ASSERT_NE (id, 0);
    const auto group = state().patch.groups[0];
    EXPECT_EQ (group.members, std::vector<int>{id});
    // The first member gives the group exactly its own margin rectangle. The default bounds take
    // no part in it; a union with them could stretch the group away from the module.
    const auto margin = groupMarginRectangle (group, moduleBox (module (id)));
    EXPECT_EQ (group.x, margin.getX());
    EXPECT_EQ (group.y, margin.getY());
    EXPECT_EQ (group.width, margin.getWidth());
    EXPECT_EQ (group.height, margin.getHeight());

    // A group that already has bounds takes the union.
    const auto second = document.add (kinds::oscillator, {3000.0f, 0.0f}, std::nullopt, false, 6, false);
    const auto grown = state().patch.groups[1];
    EXPECT_EQ (grown.members, (std::vector<int>{1, second}));
    // The left and top edges stay, because the new module lies inside them. The right edge moves
    // out from 976 to the margin of the module placed near x 3000.
    EXPECT_EQ (grown.x, -24.0f);
    EXPECT_EQ (grown.y, -48.0f);
    EXPECT_EQ (grown.width + grown.x, groupMarginRectangle (grown, moduleBox (module (second))).getRight());
}

TEST_F (AddModule, SplicesIntoTheGivenCableInTheSameEdit)
{
    Patch patch;
    patch.modules = {makeCatalogueModule (1, kinds::oscillator, 0.0f, 0.0f),
                     makeCatalogueModule (2, kinds::audioOutput, 800.0f, 0.0f)};
    // One mono output feeds both channels of the audio output, so these two cables belong together
    // as a stereo pair.
    patch.cables = {cable (1, 0, 2, 0), cable (1, 0, 2, 1)};
    install (patch);
    const auto before = trace();

    const auto id = document.add (kinds::multimodeFilter, {400.0f, 0.0f}, cable (1, 0, 2, 0), false, 0, false);

    // The expected cables below are written with id 3, so a different id must stop the test here.
    ASSERT_EQ (id, 3);
    // Only the left cable was passed to add, yet its partner is spliced as well. The left channel
    // runs through input 0 and output 0 of the filter, the right one through input 3 and output 1.
    // Leaving the second cable alone would let the right channel skip the filter.
    const std::vector<Cable> expected{cable (1, 0, 3, 0), cable (3, 0, 2, 0), cable (1, 0, 3, 3), cable (3, 1, 2, 1)};
    EXPECT_EQ (state().patch.cables, expected);
    EXPECT_EQ (trace().undoDepth, before.undoDepth + 1);
    EXPECT_EQ (trace().engineCalls, before.engineCalls + 1);
}

TEST_F (AddModule, AutoWiringConnectsTheNeighboursOnlyWhenAsked)
{
    Patch patch;
    patch.modules = {makeCatalogueModule (1, kinds::oscillator, 0.0f, 0.0f)};
    install (patch);
    // A distance of 64 from the oscillator's right edge is near enough for auto-wiring, so the
    // first add stays unwired purely because the switch is off.
    const auto right = moduleFootprint (patch.modules[0]).getRight() + 64.0f;

    document.add (kinds::multimodeFilter, {right, 0.0f}, std::nullopt, false, 0, false);
    EXPECT_TRUE (state().patch.cables.empty());

    // Installing again removes the filter added above, which would otherwise still sit at the same
    // place as a second neighbour.
    install (patch);
    const auto id = document.add (kinds::multimodeFilter, {right, 0.0f}, std::nullopt, false, 0, true);
    EXPECT_EQ (state().patch.cables, std::vector<Cable>{cable (1, 0, id, 0)});
}

//==============================================================================
// Three connected modules with ids 1, 2 and 3 in one titled group, and a macro on each of two of them.
Patch threeModuleFragment()
{
    auto fragment = threeModulePatch();
    ModuleGroup group;
    group.id = 1;
    group.members = {1, 2, 3};
    group.x = -24.0f;
    group.y = -48.0f;
    group.width = 2000.0f;
    group.height = 1000.0f;
    group.title = "Voice";
    fragment.groups = {group};

    // The two macros sit in slots 3 and 7, apart from each other, so a test can tell packing into
    // free slots from keeping the old slot numbers.
    MacroTarget cutoff;
    cutoff.module = 2;
    cutoff.parameter = 0;
    fragment.macros[3].targets = {cutoff};
    fragment.macros[3].value = 0.25f;
    fragment.macros[3].name = "Cutoff";
    // Copied from cutoff, so it keeps parameter 0 and differs in the module alone.
    MacroTarget level = cutoff;
    level.module = 3;
    fragment.macros[7].targets = {level};
    return fragment;
}

class InsertFragment : public DocumentTest
{
};

TEST_F (InsertFragment, GivesModulesGroupsAndCablesFreshIdsAtTheOffset)
{
    // With 1, 2 and 5 in use, the three pasted modules must take 3, 4 and 6: the free ids are
    // filled from the bottom, not numbered on from the highest.
    install (patchWithIds ({1, 2, 5}));
    ModuleGroup existing;
    existing.id = 1;
    existing.members = {5};
    existing.x = 1576.0f;
    existing.y = -48.0f;
    existing.width = 500.0f;
    existing.height = 500.0f;
    auto patch = state().patch;
    patch.groups = {existing};
    install (patch);
    const auto before = trace();

    const auto result = document.insertModuleFragment (threeModuleFragment(), {100.0f, 200.0f}, false);

    ASSERT_TRUE (result.result.wasOk()) << result.result.getErrorMessage();
    EXPECT_EQ (result.moduleIds, (std::vector<int>{3, 4, 6}));
    EXPECT_TRUE (result.macroSlots.empty());

    const auto live = state().patch;
    ASSERT_EQ (live.modules.size(), 6u);
    const auto fragment = threeModuleFragment();
    // Pasted modules are appended behind the three live ones in fragment order, so live index 3 +
    // index matches fragment index. The offset is added as it is: 100 is no multiple of 16, and
    // the result is not snapped.
    for (size_t index = 0; index < 3; ++index)
    {
        const auto& pasted = live.modules[3 + index];
        EXPECT_EQ (pasted.id, result.moduleIds[index]);
        EXPECT_EQ (pasted.kind, fragment.modules[index].kind);
        EXPECT_EQ (pasted.x, fragment.modules[index].x + 100.0f);
        EXPECT_EQ (pasted.y, fragment.modules[index].y + 200.0f);
        EXPECT_NE (pasted.instanceToken, 0u);
    }
    // The cable ends follow the renumbering: 1 to 2 becomes 3 to 4, and 2 to 3 becomes 4 to 6. An
    // end left with its old id would point at a live module instead.
    EXPECT_EQ (live.cables, (std::vector<Cable>{cable (3, 0, 4, 0), cable (4, 0, 6, 0)}));
    ASSERT_EQ (live.groups.size(), 2u);
    // Group 1 exists already, so the pasted group becomes 2. Its members are renumbered and its
    // corner moves by the offset, from -24 to 76 and from -48 to 152, while its size stays.
    EXPECT_EQ (live.groups[1].id, 2);
    EXPECT_EQ (live.groups[1].members, (std::vector<int>{3, 4, 6}));
    EXPECT_EQ (live.groups[1].x, 76.0f);
    EXPECT_EQ (live.groups[1].y, 152.0f);
    EXPECT_EQ (live.groups[1].width, 2000.0f);
    EXPECT_EQ (live.macros[3].targets.size(), 0u); // no macros without withMacros

    const auto after = trace();
    EXPECT_EQ (after.undoDepth, before.undoDepth + 1);
    EXPECT_EQ (after.engineCalls, before.engineCalls + 1);
}

TEST_F (InsertFragment, PastedModulesLoseTokensAndSnapshotKeys)
{
    install (threeModulePatch());
    auto fragment = state().patch; // tokens given by the install
    // A default-constructed juce::Uuid is a fresh random id, not the null one, so this gives the
    // module a key that the paste has to clear.
    fragment.modules[0].snapshotKey = juce::Uuid();

    const auto result = document.insertModuleFragment (fragment, {32.0f, 32.0f}, false);
    ASSERT_TRUE (result.result.wasOk());
    const auto pasted = module (result.moduleIds[0]);
    EXPECT_EQ (pasted.snapshotKey, juce::Uuid::null());
    // Each pasted token is compared with all the original ones, not just with its own source. The
    // originals are still live in the document, so a repeated token would give two modules the
    // same identity.
    for (const auto& original : fragment.modules)
        for (const auto id : result.moduleIds)
            EXPECT_NE (module (id).instanceToken, original.instanceToken);
}

TEST_F (InsertFragment, MacrosTakeTheFirstFreeSlotsAndFollowTheirModules)
{
    auto patch = patchWithIds ({1, 2, 5});
    // A slot can be in use without having a target: here the name occupies slot 0 and the MIDI
    // controller slot 1. The first free slots are therefore 2 and 3, and the fragment's macros
    // from 3 and 7 move there in that order.
    patch.macros[0].name = "Taken";
    patch.macroMidiCC[1] = 20;
    patch.initialEmptyMacro = 3;
    install (patch);

    const auto result = document.insertModuleFragment (threeModuleFragment(), {}, true);

    ASSERT_TRUE (result.result.wasOk()) << result.result.getErrorMessage();
    EXPECT_EQ (result.macroSlots, (std::vector<int>{2, 3}));
    const auto live = state().patch;
    EXPECT_EQ (live.macros[2].name, "Cutoff");
    EXPECT_EQ (live.macros[2].value, 0.25f);
    EXPECT_EQ (live.macros[2].targets[0].module, 4); // fragment module 2 became 4
    EXPECT_EQ (live.macros[3].targets[0].module, 6);
    // Slot 3 was marked as the initial empty macro and is now filled by the paste, so the mark is
    // expected to be gone.
    EXPECT_EQ (live.initialEmptyMacro, -1);
}

TEST_F (InsertFragment, TooFewMacroSlotsRefusesUnlessMacrosAreLeftBehind)
{
    auto patch = patchWithIds ({1, 2, 5});
    // Naming all slots but the last leaves one free, one fewer than the fragment's two macros
    // need.
    for (int slot = 0; slot < macroSlotCount - 1; ++slot)
        patch.macros[(size_t)slot].name = "Taken";
    install (patch);
    const auto before = trace();

    const auto refused = document.insertModuleFragment (threeModuleFragment(), {}, true);
    EXPECT_FALSE (refused.result.wasOk());
    EXPECT_EQ (refused.result.getErrorMessage(), "This patch has too few free macro slots.");
    // This flag separates a lack of macro slots from other refusals, so a caller can offer to
    // paste again without macros. That second attempt succeeds below on the same document.
    EXPECT_TRUE (refused.tooFewMacroSlots);
    EXPECT_TRUE (refused.moduleIds.empty());
    EXPECT_TRUE (refused.macroSlots.empty());
    EXPECT_EQ (trace(), before);

    const auto accepted = document.insertModuleFragment (threeModuleFragment(), {}, false);
    EXPECT_TRUE (accepted.result.wasOk());
    EXPECT_TRUE (state().patch.macros[63].targets.empty());
}

// One refused paste with the exact message expected. The patches are given as functions, so each
// is built inside the test that uses it and not while the table is being registered.
struct FragmentRefusalCase
{
    const char* name;
    std::function<Patch()> live;
    std::function<Patch()> fragment;
    juce::Point<float> offset;
    juce::String message;
};

void PrintTo (const FragmentRefusalCase& c, std::ostream* os)
{
    *os << c.name;
}

class InsertFragmentRefusal : public DocumentTest, public ::testing::WithParamInterface<FragmentRefusalCase>
{
};

// Macros are left out of these pastes, so tooFewMacroSlots must stay false whatever the reason for
// the refusal.
TEST_P (InsertFragmentRefusal, LeavesTheDocumentUntouched)
{
    install (GetParam().live());
    const auto before = trace();
    const auto patchBefore = state().patch.modules.size();

    const auto result = document.insertModuleFragment (GetParam().fragment(), GetParam().offset, false);

    EXPECT_FALSE (result.result.wasOk());
    EXPECT_EQ (result.result.getErrorMessage(), GetParam().message);
    EXPECT_TRUE (result.moduleIds.empty());
    EXPECT_FALSE (result.tooFewMacroSlots);
    EXPECT_EQ (trace(), before);
    EXPECT_EQ (state().patch.modules.size(), patchBefore);
}

// `count` cables between distinct sockets of twelve modules: each output of eight four-output
// oscillators fans out to the two audio inputs of four VCAs.
Patch cablesOnly (int count)
{
    Patch patch;
    for (int id = 1; id <= 8; ++id)
        patch.modules.push_back (makeCatalogueModule (id, kinds::simpleOscillator, 0, 0));
    for (int id = 9; id <= 12; ++id)
        patch.modules.push_back (makeCatalogueModule (id, kinds::vca, 0, 0));

    // The loops offer 8 * 4 * 4 * 2 = 256 different cables, which is just the cable limit, so a
    // larger count would still give 256. Once count is reached they run on without adding.
    for (int source = 1; source <= 8; ++source)
        for (int output = 0; output < 4; ++output)
            for (int destination = 9; destination <= 12; ++destination)
                for (int input : {0, 2})
                    if ((int)patch.cables.size() < count)
                        patch.cables.push_back (cable (source, output, destination, input));
    return patch;
}

// Each case breaks one rule and stays within the others. For example, 250 and 7 cables add up to
// 257, but the 24 modules that carry them are far below the limit of 128. In the last case the
// offset of 99900 pushes a module past 100000. A paste refuses that, where add would clamp the
// position, since clamping single modules would change their layout.
INSTANTIATE_TEST_SUITE_P (
    Cases, InsertFragmentRefusal,
    ::testing::Values (FragmentRefusalCase{"empty fragment",
                                           [] { return threeModulePatch(); },
                                           [] { return Patch{}; },
                                           {},
                                           "This selection contains no modules."},
                       FragmentRefusalCase{"module limit",
                                           [] { return patchWithIds ({}); },
                                           []
                                           {
                                               // This fragment is too large by itself: 128 modules
                                               // and one more, with nothing in the live patch. Id
                                               // 200 lies outside the range fullPatch uses, so it
                                               // is not a duplicate.
                                               auto patch = fullPatch();
                                               patch.modules.push_back (makeCatalogueModule (200, kinds::vca, 0, 0));
                                               return patch;
                                           },
                                           {},
                                           "This patch would contain 129 modules. The limit is 128."},
                       FragmentRefusalCase{"module limit with live modules",
                                           []
                                           {
                                               auto patch = fullPatch();
                                               // Neither side is over the limit alone. Only the sum
                                               // is, with 126 live modules and 3 pasted ones.
                                               patch.modules.resize (126);
                                               return patch;
                                           },
                                           [] { return threeModulePatch(); },
                                           {},
                                           "This patch would contain 129 modules. The limit is 128."},
                       FragmentRefusalCase{"cable limit",
                                           [] { return cablesOnly (250); },
                                           [] { return cablesOnly (7); },
                                           {},
                                           "This patch would contain 257 cables. The limit is 256."},
                       FragmentRefusalCase{"invalid fragment",
                                           [] { return Patch{}; },
                                           []
                                           {
                                               auto patch = threeModulePatch();
                                               // The fragment already has a cable from module 1 to
                                               // module 2, so this one back to 1 closes the loop.
                                               patch.cables.push_back (cable (2, 0, 1, 4)); // closes an audio loop
                                               return patch;
                                           },
                                           {},
                                           "This feedback loop needs a sample delay."},
                       FragmentRefusalCase{"result out of bounds",
                                           [] { return Patch{}; },
                                           [] { return threeModulePatch(); },
                                           {99900.0f, 0.0f},
                                           "Invalid module position."}));

TEST_F (InsertFragment, APastedHostRunsItsOwnPluginInstance)
{
    auto original = std::make_shared<CopyablePlugin> ("chorus state");
    Patch fragment;
    fragment.modules = {makeCatalogueModule (1, kinds::host, 0.0f, 0.0f)};
    fragment.modules[0].hostedPlugin = original;
    install (Patch{});

    const auto result = document.insertModuleFragment (fragment, {}, false);

    ASSERT_TRUE (result.result.wasOk());
    const auto pasted = module (result.moduleIds[0]).hostedPlugin;
    ASSERT_NE (pasted, nullptr);
    // Sharing the pointer would make two modules run one plugin instance. The checks below show
    // that the new instance was copied from the original and carries its state.
    EXPECT_NE (pasted, original);
    const auto* copy = dynamic_cast<const CopyablePlugin*> (pasted.get());
    ASSERT_NE (copy, nullptr);
    EXPECT_EQ (copy->copiedFrom, original.get());
    EXPECT_EQ (copy->savedState, "chorus state");
}

TEST_F (InsertFragment, AStandaloneDocumentTurnsPastedAudioInputsIntoSidechains)
{
    PatchDocument standalone (false);
    Patch fragment;
    fragment.modules = {makeCatalogueModule (1, kinds::audioInput, 0.0f, 0.0f)};

    const auto result = standalone.insertModuleFragment (fragment, {}, false);

    ASSERT_TRUE (result.result.wasOk()) << result.result.getErrorMessage();
    // Pasting follows the same rule as add: in a standalone document the audio input arrives as a
    // sidechain input.
    EXPECT_EQ (findModule (standalone.currentState().patch, result.moduleIds[0])->kind, kinds::sidechainInput);
}
} // namespace
} // namespace tessivane::test::patch_document_adding
