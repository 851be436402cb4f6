/*
 * Checks what removing modules does to the cables, groups, macros and performance elements around
 * them, and to the engine and the undo history. Each test installs a patch, calls removeModules
 * with a list of ids and a flag that asks for bridging, and then compares the state and the trace
 * counters with what should be left. The patch has to be installed first, and a trace used as a
 * reference has to be taken right before the calls it is compared with.
 */
#include "DocumentTestSupport.h"
#include "GroupTestSupport.h"
#include "WiringTestSupport.h"

#include "model/GroupBounds.h"
#include "model/PatchValidation.h"

namespace tessivane::test::patch_document_removing
{
namespace
{
using Rect = juce::Rectangle<float>;

constexpr int reverbDamping = 4, reverbMix = 5;

// Oscillators 1 and 2 feed the reverb 3 on its left and right inputs; its outputs go to the audio
// output 4, left to left and right to right.
Patch stereoChain()
{
    Patch patch;
    patch.modules = {
        makeCatalogueModule (1, kinds::oscillator, 0, 0), makeCatalogueModule (2, kinds::oscillator, 0, 400),
        makeCatalogueModule (3, kinds::roomReverb, 400, 0), makeCatalogueModule (4, kinds::audioOutput, 800, 0)};
    patch.cables = {cable (1, 0, 3, 0), cable (2, 0, 3, 1), cable (3, 0, 4, 0), cable (3, 1, 4, 1)};
    return patch;
}

MacroTarget target (int module, int parameter)
{
    MacroTarget result;
    result.module = module;
    result.parameter = parameter;
    return result;
}

class Removing : public DocumentTest
{
protected:
    // Ids come in patch order, so comparing them with a list also checks that the survivors were
    // not reordered.
    std::vector<int> moduleIds() const
    {
        std::vector<int> ids;
        for (const auto& m : state().patch.modules)
            ids.push_back (m.id);
        return ids;
    }
};

TEST_F (Removing, AStereoEffectTakenOutOfAChainIsBridgedChannelByChannel)
{
    bool needsDelay = false;
    ASSERT_TRUE (validatePatch (stereoChain(), needsDelay).isEmpty());
    install (stereoChain());

    document.removeModules ({3}, true);

    const auto current = state();
    EXPECT_EQ (moduleIds(), (std::vector<int>{1, 2, 4}));
    EXPECT_EQ (current.patch.cables, (std::vector<Cable>{cable (1, 0, 4, 0), cable (2, 0, 4, 1)}));
    // The bridge cables belong to the removal: one undo step and one engine call cover both.
    EXPECT_EQ (trace().undoDepth, 1);
    EXPECT_EQ (trace().engineCalls, 1);
    EXPECT_EQ (enginePatch.cables, current.patch.cables);

    document.undo();
    EXPECT_EQ (state().patch.cables, stereoChain().cables);
}

TEST_F (Removing, BridgingIsOnlyForOneModuleAndOnlyWhenAskedFor)
{
    // All four cables of the chain touch module 3, so an empty list means that no bridge was made.
    // In the first case oscillator 1 and output 4 both survive and 1 to 4 could have been bridged,
    // but two ids were given.
    for (const auto& [ids, bridge] : {std::pair{std::vector<int>{3, 2}, true}, std::pair{std::vector<int>{3}, false}})
    {
        install (stereoChain());
        document.removeModules (ids, bridge);
        EXPECT_TRUE (state().patch.cables.empty()) << ids.size() << " modules, bridge " << bridge;
    }
}

TEST_F (Removing, ABridgeAcrossARemovedFeedbackDelayBecomesAFeedbackCable)
{
    // The VCA's left output runs through the Feedback Delay back into its own left input.
    Patch patch;
    patch.modules = {makeCatalogueModule (1, kinds::vca, 0, 0), makeCatalogueModule (2, kinds::feedbackDelay, 400, 0)};
    patch.cables = {cable (1, 0, 2, 0), cable (2, 0, 1, 0)};
    install (patch);

    document.removeModules ({2}, true);

    // The bridge joins the source of the first cable, (1, 0), to the destination of the second,
    // also (1, 0). The module now feeds itself with no delay module between, so the last argument
    // expects the feedback flag.
    EXPECT_EQ (state().patch.cables, (std::vector<Cable>{cable (1, 0, 1, 0, true)}));
}

TEST_F (Removing, EverythingThatNamesARemovedModuleGoesWithIt)
{
    auto patch = stereoChain();
    patch.modules.push_back (makeCatalogueModule (5, kinds::roomReverb, 400, 400));
    patch.groups = {makeGroup (1, {3}, {376, -24, 500, 400}), makeGroup (2, {5, 3, 1}, {-24, -24, 1000, 900}),
                    makeGroup (3, {4}, {776, -24, 400, 400})};

    // The three macros cover losing one of two targets, losing the only target, and losing none.
    // Their starting values differ from the expected 0.42 and 0, so a value that was not updated
    // shows up.
    patch.macros[0].targets = {target (3, reverbDamping), target (5, reverbDamping)};
    patch.macros[0].value = 0.9f;
    patch.macros[1].targets = {target (3, reverbMix)};
    patch.macros[1].value = 0.7f;
    patch.macros[2].targets = {target (1, 0), target (5, reverbMix)};
    patch.macros[2].value = 0.3f;

    PerformanceElement fromRemoved, fromKept;
    fromRemoved.connection = {3, 1, 0};
    fromKept.connection = {4, 0, 1};
    patch.performanceElements = {fromRemoved, fromKept};
    install (patch);

    document.removeModules ({3, 77}, false); // 77 names nothing and is ignored

    const auto current = state();
    EXPECT_EQ (moduleIds(), (std::vector<int>{1, 2, 4, 5}));
    EXPECT_TRUE (current.patch.cables.empty());

    ASSERT_EQ (current.patch.groups.size(), 2u) << "the group that lost its only member is gone";
    EXPECT_EQ (current.patch.groups[0].id, 2);
    EXPECT_EQ (current.patch.groups[0].members, (std::vector<int>{5, 1}));
    EXPECT_EQ (groupBounds (current.patch.groups[0]), (Rect{-24, -24, 1000, 900})) << "bounds stay";
    EXPECT_EQ (current.patch.groups[1].id, 3);

    const auto& macros = current.patch.macros;
    ASSERT_EQ (macros[0].targets.size(), 1u);
    EXPECT_EQ (macros[0].targets[0].module, 5);
    EXPECT_FLOAT_EQ (macros[0].value, 0.42f) << "a lone full-range target's parameter decides the position";
    EXPECT_TRUE (macros[1].targets.empty());
    EXPECT_EQ (macros[1].value, 0.0f) << "no target left";
    EXPECT_EQ (macros[2].targets.size(), 2u);
    EXPECT_EQ (macros[2].value, 0.3f) << "untouched macros keep their value";

    // The element itself stays in its place and only its connection is reset, with -1 in all three
    // fields.
    EXPECT_EQ (current.patch.performanceElements[0].connection, (PerformanceConnection{-1, -1, -1}));
    EXPECT_EQ (current.patch.performanceElements[1].connection, (PerformanceConnection{4, 0, 1}));
}

TEST_F (Removing, IsAnUndoStepOfItsOwnAndIgnoresUnknownIds)
{
    install (stereoChain());
    const auto before = trace();
    document.removeModules ({42}, true);
    document.removeModules ({}, true);
    EXPECT_EQ (trace(), before);

    document.beginGesture();
    moveModule (1, 0, 96);
    document.removeModules ({2}, false);
    // The move inside the gesture is one step and the removal another. A single undo therefore
    // brings module 2 back while module 1 keeps its y of 96.
    EXPECT_EQ (document.undoDepth(), 2) << "the open gesture was closed first";

    document.undo();
    EXPECT_EQ (moduleIds(), (std::vector<int>{1, 2, 3, 4}));
    EXPECT_EQ (module (1).y, 96.0f);
}
} // namespace
} // namespace tessivane::test::patch_document_removing
