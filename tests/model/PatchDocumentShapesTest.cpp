/*
 * Checks edits that change a module's shape: the number of mixer channels, mono or stereo, and the
 * number of pads. Such an edit renumbers ports and parameters, so the tests follow cables, levels
 * and macro targets to their new places and validate the resulting patch. The fixture installs one
 * patch wired for these cases. A disconnect flag runs through the calls: when it is false, an edit
 * that would lose a cable is refused and the document stays as it was.
 */
#include "DocumentTestSupport.h"

#include "model/PatchValidation.h"

namespace tessivane::test::patch_document_shapes
{
namespace
{
constexpr int lfo = 1;
constexpr int mixer = 2;
constexpr int pads = 3;
constexpr int passive = 4;
constexpr int stereoMixer = 5;
constexpr int filter = 6;

// The flag in each end tells an output (true) from an input (false). The last field is the
// feedback flag, off for every cable in this patch.
Cable cable (int fromModule, int fromPort, int toModule, int toPort)
{
    return {{fromModule, fromPort, true}, {toModule, toPort, false}, false};
}

// A five-channel Mixer with channel D and E patched, 16 pads playing into a filter, a Passive Mixer
// and a Stereo Mixer patched on both sides of channel A.
Patch shapesPatch()
{
    Patch patch;
    patch.modules = {makeCatalogueModule (lfo, kinds::lfo, 0.0f, 0.0f),
                     makeCatalogueModule (mixer, kinds::mixer, 400.0f, 0.0f),
                     makeCatalogueModule (pads, kinds::pads, 0.0f, 800.0f),
                     makeCatalogueModule (passive, kinds::passiveMixer, 800.0f, 800.0f),
                     makeCatalogueModule (stereoMixer, kinds::stereoMixer, 0.0f, 1600.0f),
                     makeCatalogueModule (filter, kinds::multimodeFilter, 1200.0f, 0.0f)};
    auto& five = patch.modules[1];
    // Two channels are built in, so three extra ones make five. Channel n has inputs 2n and 2n +
    // 1, which puts D on 6 and 7 and E on 8 and 9.
    five.extraInputs = 3;
    // The levels run from 0.1 to 0.5, all different, so that a level which moved to another
    // channel can be recognised.
    for (int channel = 0; channel < 5; ++channel)
        five.parameters[(size_t)channel] = 0.1f * (float)(channel + 1);

    patch.cables = {cable (lfo, 0, mixer, 6),       cable (lfo, 0, mixer, 7),      cable (lfo, 0, mixer, 8),
                    cable (lfo, 0, mixer, 9),       cable (pads, 28, filter, 0),   cable (pads, 20, filter, 1),
                    cable (lfo, 0, stereoMixer, 0), cable (lfo, 0, stereoMixer, 1)};
    // One macro points at the level of D and the other at that of E: the first must lose its
    // target when D goes, the second must follow E.
    patch.macros[0] = {{{mixer, 3}}, 0.7f, {}};
    patch.macros[1] = {{{mixer, 4}}, 0.6f, {}};
    return patch;
}

class ShapeEdits : public DocumentTest
{
protected:
    ShapeEdits() { install (shapesPatch()); }

    // The range is half open and counts from zero, so {3, 4} is channel D alone. The lock is held
    // from reading the state until the removal is done, so no other thread that takes it can
    // change the module in between. The copy must outlive the call, because the module is passed
    // by reference into it.
    bool removeChannels (juce::Range<int> channels, bool disconnect)
    {
        const juce::ScopedLock sl (document.getLock());
        const auto current = state();
        return document.removeMixerInputs (*findModule (current.patch, mixer), channels, disconnect);
    }

    std::vector<int> inputsInto (int id) const
    {
        std::vector<int> ports;
        for (const auto& c : state().patch.cables)
            if (c.to.module == id)
                ports.push_back (c.to.port);
        return ports;
    }

    std::vector<int> outputsFrom (int id) const
    {
        std::vector<int> ports;
        for (const auto& c : state().patch.cables)
            if (c.from.module == id)
                ports.push_back (c.from.port);
        return ports;
    }

    // validatePatch answers with an error text, which is empty for a valid patch. Comparing
    // strings instead of testing for emptiness prints that text when the check fails.
    void expectValidPatch() const
    {
        bool needsDelay = false;
        EXPECT_EQ (validatePatch (state().patch, needsDelay), juce::String());
    }
};

TEST_F (ShapeEdits, RemovingChannelDIsRefusedWhileItsCablesAreLocked)
{
    const auto before = trace();
    const auto patchBefore = state().patch;

    EXPECT_FALSE (removeChannels ({3, 4}, false));

    EXPECT_EQ (trace(), before);
    EXPECT_EQ (state().patch.cables, patchBefore.cables);
    EXPECT_EQ (module (mixer).parameters, patchBefore.modules[1].parameters);
}

TEST_F (ShapeEdits, RemovingChannelDIsOneUndoableStructuralEdit)
{
    const auto before = trace();
    const auto oldToken = module (mixer).instanceToken;

    EXPECT_TRUE (removeChannels ({3, 4}, true));

    const auto after = trace();
    EXPECT_EQ (after.undoDepth, before.undoDepth + 1);
    EXPECT_EQ (after.engineCalls, before.engineCalls + 1);
    // These are the cables of E, moved down from 8 and 9 to the inputs D had. The cables D had on
    // 6 and 7 are gone.
    EXPECT_EQ (inputsInto (mixer), (std::vector<int>{6, 7}));
    EXPECT_EQ (module (mixer).extraInputs, 2);
    // The level of E, 0.5, moves down into the place of D, and the slot it leaves is reset to 0.
    EXPECT_FLOAT_EQ (module (mixer).parameters[3], 0.5f);
    EXPECT_EQ (module (mixer).parameters[4], 0.0f);
    EXPECT_TRUE (state().patch.macros[0].targets.empty());
    EXPECT_EQ (state().patch.macros[1].targets[0].parameter, 3);
    EXPECT_NE (module (mixer).instanceToken, 0u); // renewed by the notification
    EXPECT_NE (module (mixer).instanceToken, oldToken);
    expectValidPatch();

    document.undo();
    EXPECT_EQ (inputsInto (mixer), (std::vector<int>{6, 7, 8, 9}));
    EXPECT_EQ (module (mixer).extraInputs, 3);
    EXPECT_EQ (state().patch.macros[0].targets.size(), 1u);
}

TEST_F (ShapeEdits, RemovalRangesOutsideTheModuleAreRefused)
{
    const auto before = trace();
    EXPECT_FALSE (removeChannels ({1, 2}, true)); // B is never removed
    // Channel E exists, but the range is refused as a whole and not cut down to the part that
    // fits.
    EXPECT_FALSE (removeChannels ({4, 6}, true)); // F does not exist
    EXPECT_FALSE (removeChannels ({3, 3}, true));
    EXPECT_EQ (trace(), before);
}

// The result and the change are separate expectations, because a request for the count a mixer
// already has succeeds without an edit.
struct CountRequest
{
    const char* name;
    int module;
    int count;
    bool disconnect;
    bool result;
    bool changes;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of the
// struct. Failures then show the name of the case.
void PrintTo (const CountRequest& c, std::ostream* os)
{
    *os << c.name;
}

class MixerCounts : public ShapeEdits, public ::testing::WithParamInterface<CountRequest>
{
};

TEST_P (MixerCounts, AnswerWhetherTheModuleHasTheCountAfterwards)
{
    const auto& c = GetParam();
    const auto before = trace();

    EXPECT_EQ (document.setMixerInputCount (c.module, c.count, c.disconnect), c.result);

    const auto after = trace();
    EXPECT_EQ (after.undoDepth, before.undoDepth + (c.changes ? 1 : 0));
    // Refusals and requests that are already met must leave every counter alone, not just the undo
    // depth.
    EXPECT_EQ (after == before, !c.changes);
}

// The mixer accepts 8 channels and refuses 9, while the passive one goes up to 16. Shrinking from
// five to three would cut the cables of both D and E, so it depends on the disconnect flag. The
// names become part of the test names and must be unique, with letters, digits and underscores
// only.
INSTANTIATE_TEST_SUITE_P (Requests, MixerCounts,
                          ::testing::Values (CountRequest{"UnknownModule", 99, 3, true, false, false},
                                             CountRequest{"NotAMixer", filter, 3, true, false, false},
                                             CountRequest{"BelowTheMinimum", mixer, 1, true, false, false},
                                             CountRequest{"AboveTheMaximum", mixer, 9, true, false, false},
                                             CountRequest{"AlreadyThere", mixer, 5, false, true, false},
                                             CountRequest{"ShrinkOverLockedCables", mixer, 3, false, false, false},
                                             CountRequest{"ShrinkDisconnecting", mixer, 3, true, true, true},
                                             CountRequest{"PassiveAlreadyAtTwo", passive, 2, false, true, false},
                                             CountRequest{"Grow", mixer, 8, false, true, true},
                                             CountRequest{"GrowPassive", passive, 16, false, true, true}),
                          [] (const auto& info) { return std::string (info.param.name); });

TEST_F (ShapeEdits, GrowingAPassiveMixerIsNotForTheEngine)
{
    auto before = trace();
    ASSERT_TRUE (document.setMixerInputCount (passive, 5, false));
    // Only the document changes here: three extra inputs are stored and the engine is not called.
    // The same kind of edit on the active mixer below does call it.
    EXPECT_EQ (trace().engineCalls, before.engineCalls);
    EXPECT_EQ (module (passive).extraInputs, 3);

    before = trace();
    ASSERT_TRUE (document.setMixerInputCount (mixer, 6, false));
    EXPECT_EQ (trace().engineCalls, before.engineCalls + 1);
    expectValidPatch();
}

TEST_F (ShapeEdits, StereoSwitchIsRefusedWhenItWouldLoseALockedCable)
{
    const auto before = trace();
    EXPECT_FALSE (document.setMixerStereo (stereoMixer, false, false));
    EXPECT_FALSE (document.setMixerStereo (filter, false, true));
    EXPECT_FALSE (document.setMixerStereo (99, false, true));
    EXPECT_TRUE (document.setMixerStereo (stereoMixer, true, false)); // already stereo
    EXPECT_EQ (trace(), before);

    EXPECT_TRUE (document.setMixerStereo (stereoMixer, false, true));
    EXPECT_EQ (module (stereoMixer).kind, kinds::mixer);
    // In stereo, channel A had cables on inputs 0 and 1. The mono form keeps the one on 0 and
    // drops the other, which is why the switch was refused above without permission to disconnect.
    EXPECT_EQ (inputsInto (stereoMixer), (std::vector<int>{0}));
    EXPECT_EQ (trace().undoDepth, before.undoDepth + 1);
    EXPECT_EQ (trace().engineCalls, before.engineCalls + 1);
    expectValidPatch();
}

TEST_F (ShapeEdits, SixteenPadsToEightMovesAndDropsTriggerCables)
{
    const auto before = trace();
    // The refusals are, in turn, a trigger cable that would be lost, a count the pads do not
    // offer, and a module without pads. Asking for the present 16 succeeds and changes nothing.
    EXPECT_FALSE (document.setControllerButtonCount (pads, 8, false));
    EXPECT_FALSE (document.setControllerButtonCount (pads, 5, true));
    EXPECT_FALSE (document.setControllerButtonCount (filter, 8, true));
    EXPECT_TRUE (document.setControllerButtonCount (pads, 16, false));
    EXPECT_EQ (trace(), before);

    EXPECT_TRUE (document.setControllerButtonCount (pads, 8, true));

    EXPECT_EQ (module (pads).kind, kinds::pads8);
    // Of the cables on outputs 28 and 20 one is left, and it now starts at 12: outputs are
    // renumbered when the pad count changes.
    EXPECT_EQ (outputsFrom (pads), (std::vector<int>{12}));
    EXPECT_EQ (trace().undoDepth, before.undoDepth + 1);
    expectValidPatch();
}
} // namespace
} // namespace tessivane::test::patch_document_shapes
