/*
 * These tests edit a patch document through its setters for parameter locks, MIDI controller
 * mappings and randomising, then read the result back from the document's state. A test installs a
 * patch, makes its edits and checks the stored values, often with the number of undo steps and
 * engine calls. Edits that must be ignored are checked by comparing trace() taken before and after
 * the call. The sampler tests at the end predict the random draws with a second generator of the
 * same seed, so they can name the exact values the document should hold.
 */
#include "MacroTestSupport.h"

#include "model/SocketLookup.h"

#include <algorithm>

namespace tessivane::test::locks_controllers_randomise
{
namespace
{
class LockAndControllerEdits : public MacroDocumentTest
{
protected:
    // Edits that name a module by id can also carry its instance token, which must match the
    // module's present one. Tests read it here just before the edit and add one to get a stale
    // token.
    std::uint64_t tokenOf (int id) const { return module (id).instanceToken; }
    int controllerOf (int id, int index) const { return module (id).cc[(size_t)index]; }
    int macroController (int slot) const { return state().patch.macroMidiCC[(size_t)slot]; }
};

//==============================================================================
// Locks

TEST_F (LockAndControllerEdits, LockingOneParameterIsOneStructuralEdit)
{
    // The counts below hold only because install itself leaves no undo step and no engine call
    // behind.
    install (macroPatch());
    document.setParameterLocked (ids::drum, 2, true, tokenOf (ids::drum));
    EXPECT_TRUE (module (ids::drum).locks[2]);
    EXPECT_EQ (document.undoDepth(), 1);
    EXPECT_EQ (engineCalls, 1);
}

// One row is one setParameterLocked call that must change nothing.
struct IgnoredLock
{
    const char* name;
    int module;
    int index;
    bool locked;
    // True sends the drum's token plus one. False sends no token, so such a row can only be
    // ignored for its index, module or lock state.
    bool staleToken;
};

// GoogleTest finds this overload through the argument's namespace and prints the row's name in
// place of its raw bytes.
void PrintTo (const IgnoredLock& c, std::ostream* os)
{
    *os << c.name;
}

class IgnoredLocks : public LockAndControllerEdits, public ::testing::WithParamInterface<IgnoredLock>
{
};

TEST_P (IgnoredLocks, LeaveNoTrace)
{
    const auto& c = GetParam();
    install (macroPatch());
    // Taken after install, so that only the edit under test can make a difference.
    const auto before = trace();
    const auto token = c.staleToken ? std::optional<std::uint64_t> (tokenOf (ids::drum) + 1) : std::nullopt;
    document.setParameterLocked (c.module, c.index, c.locked, token);
    EXPECT_EQ (trace(), before);
}

// Valid indices run from 0 to this count minus one, so the count itself is the first index past
// the end. This relies on the drum module being of the kind looked up here.
const auto drumParameterCount = (int)findModuleDefinition (kinds::glintra, 0, false).parameters.size();

// The lambda makes the row's name part of the test's name, so a name must be unique and hold only
// letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P (Cases, IgnoredLocks,
                          ::testing::Values (IgnoredLock{"alreadyUnlocked", ids::drum, 2, false, false},
                                             IgnoredLock{"staleToken", ids::drum, 2, true, true},
                                             IgnoredLock{"indexAtCount", ids::drum, drumParameterCount, true, false},
                                             IgnoredLock{"negativeIndex", ids::drum, -1, true, false},
                                             IgnoredLock{"unknownModule", 99, 0, true, false}),
                          [] (const auto& info) { return std::string (info.param.name); });

// Setting all locks records a step on both calls, the opening unlock included, whereas a single
// lock already in the requested state leaves no trace.
TEST_F (LockAndControllerEdits, LockingAllSetsEveryFlagAndAlwaysRecordsAStep)
{
    install (macroPatch());
    document.setAllParameterLocks (false);
    EXPECT_EQ (document.undoDepth(), 1);

    document.setAllParameterLocks (true);
    for (const auto& module : state().patch.modules)
        EXPECT_TRUE (std::all_of (module.locks.begin(), module.locks.end(), [] (bool locked) { return locked; }));
    EXPECT_EQ (document.undoDepth(), 2);
}

TEST_F (LockAndControllerEdits, LockingAGroupSetsItsMembersOnly)
{
    auto patch = macroPatch();
    ModuleGroup group;
    group.id = 4;
    // 77 stands between the two modules checked below, so finding the lfo locked also shows that
    // the walk goes on past that entry.
    group.members = {ids::drum, 77, ids::lfo};
    patch.groups.push_back (group);
    install (patch);

    // Only group 4 was added, so id 5 must not record a step.
    document.setGroupParameterLocks (5, true);
    EXPECT_EQ (document.undoDepth(), 0);

    document.setGroupParameterLocks (4, true);
    EXPECT_TRUE (module (ids::drum).locks[95]);
    EXPECT_TRUE (module (ids::lfo).locks[0]);
    EXPECT_FALSE (module (ids::analyser).locks[0]);
    EXPECT_EQ (document.undoDepth(), 1);
}

//==============================================================================
// Controller mappings

TEST_F (LockAndControllerEdits, AControllerMovesFromAMacroToAParameterAndBack)
{
    auto patch = macroPatch();
    patch.macroMidiCC[3] = 7;
    // Macro 3 needs a target here, because a macro without one cannot take controller 7 back
    // further down.
    installWithMacros ({{3, macroOf ({targetOn (ids::drum, 2)})}}, patch);

    // A controller drives one place at a time. Giving 7 to the analyser takes it from macro 3
    // within the same edit, which is why a single engine call is expected.
    document.setMidiCC (ids::analyser, 6, 7, tokenOf (ids::analyser));
    EXPECT_EQ (controllerOf (ids::analyser, 6), 7);
    // -1 stands for no controller, for macros and parameters alike.
    EXPECT_EQ (macroController (3), -1);
    EXPECT_EQ (engineCalls, 1);

    document.setMacroMidiCC (3, 7);
    EXPECT_EQ (macroController (3), 7);
    EXPECT_EQ (controllerOf (ids::analyser, 6), -1);
}

TEST_F (LockAndControllerEdits, AControllerMovesBetweenParameters)
{
    install (macroPatch());
    document.setMidiCC (ids::drum, 2, 20, tokenOf (ids::drum));
    document.setMidiCC (ids::lfo, 0, 20, tokenOf (ids::lfo));
    EXPECT_EQ (controllerOf (ids::drum, 2), -1);
    EXPECT_EQ (controllerOf (ids::lfo, 0), 20);

    // Passing -1 removes the mapping. It is the third undo step: the first assignment is one, and
    // the move from drum to lfo is one, although it changes two modules.
    document.setMidiCC (ids::lfo, 0, -1, tokenOf (ids::lfo));
    EXPECT_EQ (controllerOf (ids::lfo, 0), -1);
    EXPECT_EQ (document.undoDepth(), 3);
}

// One row is one setMidiCC call on the drum that must change nothing.
struct IgnoredMapping
{
    const char* name;
    int controller;
    bool staleToken;
    int index;
};

void PrintTo (const IgnoredMapping& c, std::ostream* os)
{
    *os << c.name;
}

class IgnoredMappings : public LockAndControllerEdits, public ::testing::WithParamInterface<IgnoredMapping>
{
};

TEST_P (IgnoredMappings, LeaveNoTrace)
{
    const auto& c = GetParam();
    auto patch = macroPatch();
    // Parameter 2 starts on controller 9, so the row that assigns 9 again is no change. The stale
    // token and index rows use 10, a valid and different number, so the controller cannot be what
    // stops them.
    findModule (patch, ids::drum)->cc[2] = 9;
    install (patch);
    const auto before = trace();
    document.setMidiCC (ids::drum, c.index, c.controller, tokenOf (ids::drum) + (c.staleToken ? 1 : 0));
    EXPECT_EQ (trace(), before);
}

// MIDI controller numbers end at 127, so 128 is the first one too high. -2 is the first one too
// low, as -1 is still accepted to clear a mapping.
INSTANTIATE_TEST_SUITE_P (Cases, IgnoredMappings,
                          ::testing::Values (IgnoredMapping{"controller128", 128, false, 2},
                                             IgnoredMapping{"controllerMinusTwo", -2, false, 2},
                                             IgnoredMapping{"sameController", 9, false, 2},
                                             IgnoredMapping{"staleToken", 10, true, 2},
                                             IgnoredMapping{"indexAtCount", 10, false, drumParameterCount}),
                          [] (const auto& info) { return std::string (info.param.name); });

TEST_F (LockAndControllerEdits, AMacroWithoutTargetsCannotTakeAControllerButCanAlwaysLoseOne)
{
    auto patch = macroPatch();
    // A controller on a macro without targets can be installed with a patch, though it could not
    // be assigned by an edit. That gives the last step something to clear.
    patch.macroMidiCC[6] = 30;
    install (patch);
    const auto before = trace();

    // Three refusals: slot 5 has no target, slot 64 lies past the last slot 63, and 128 is no
    // controller number, so slot 6 keeps 30.
    document.setMacroMidiCC (5, 20);
    document.setMacroMidiCC (64, -1);
    document.setMacroMidiCC (6, 128);
    EXPECT_EQ (trace(), before);

    document.setMacroMidiCC (6, -1);
    EXPECT_EQ (macroController (6), -1);
    EXPECT_EQ (document.undoDepth(), 1);
}

// The flag ends when setMidiCC changes the mapping of parameter 4, either directly or by giving
// its controller to another parameter. Clearing all mappings removes the controller but leaves the
// flag set.
TEST_F (LockAndControllerEdits, ThePitchShiftersTwoModeFlagEndsWithAnyChangeToItsModeMapping)
{
    auto patch = macroPatch();
    auto& shifter = *findModule (patch, ids::pitchShifter);
    shifter.cc[4] = 40;
    shifter.binaryModeCC = true;
    install (patch);

    document.clearMidiMappings();
    EXPECT_EQ (controllerOf (ids::pitchShifter, 4), -1);
    EXPECT_TRUE (module (ids::pitchShifter).binaryModeCC);

    document.setMidiCC (ids::pitchShifter, 4, 41, tokenOf (ids::pitchShifter));
    EXPECT_FALSE (module (ids::pitchShifter).binaryModeCC);

    // The first undo takes back controller 41 and restores the flag, the second takes back the
    // clearing and restores controller 40.
    document.undo();
    document.undo(); // back to controller 40 with the flag set
    ASSERT_TRUE (module (ids::pitchShifter).binaryModeCC);
    document.setMidiCC (ids::drum, 2, 40, tokenOf (ids::drum)); // its controller taken elsewhere
    EXPECT_FALSE (module (ids::pitchShifter).binaryModeCC);
    EXPECT_EQ (controllerOf (ids::pitchShifter, 4), -1);
}

// The mappings sit on two different modules and on the last macro slot, and clearing them together
// is one undo step.
TEST_F (LockAndControllerEdits, ClearingMappingsClearsEveryParameterAndMacro)
{
    auto patch = macroPatch();
    findModule (patch, ids::drum)->cc[0] = 1;
    findModule (patch, ids::lfo)->cc[3] = 2;
    patch.macroMidiCC[63] = 3;
    install (patch);

    document.clearMidiMappings();

    for (const auto& module : state().patch.modules)
        EXPECT_TRUE (std::all_of (module.cc.begin(), module.cc.end(), [] (int cc) { return cc == -1; }));
    EXPECT_EQ (macroController (63), -1);
    EXPECT_EQ (document.undoDepth(), 1);
}

//==============================================================================
// Randomise

class Randomising : public MacroDocumentTest, public ::testing::WithParamInterface<juce::int64>
{
};

TEST_P (Randomising, KeepsOutputsLocksAndTheCvMixersOffsetAndLandsInTheMiddleOfEachRange)
{
    auto patch = macroPatch();
    // The lock must hold a known value, so 0.5 is set along with it and compared exactly
    // afterwards.
    findModule (patch, ids::drum)->locks[0] = true;
    findModule (patch, ids::drum)->parameters[0] = 0.5f;
    install (patch);
    document.seedRandom (GetParam());

    document.randomise();

    const auto after = state().patch;
    // Randomising must leave these three modules entirely alone, although none of their parameters
    // was locked here.
    for (const int id : {ids::midiIn, ids::output, ids::multiOut})
        EXPECT_EQ (findModule (after, id)->parameters, findModule (patch, id)->parameters) << "module " << id;
    EXPECT_EQ (findModule (after, ids::drum)->parameters[0], 0.5f);
    EXPECT_EQ (findModule (after, ids::cvMixer)->parameters[2], findModule (patch, ids::cvMixer)->parameters[2]);
    EXPECT_EQ (findModule (after, ids::cvMixer)->parameters[3], findModule (patch, ids::cvMixer)->parameters[3]);

    // This parameter runs from 0 to 100, so draws limited to 0.1 to 0.9 of the range give 10 to
    // 90.
    const auto color = findModule (after, ids::drum)->parameters[2];
    EXPECT_GE (color, 10.0f);
    EXPECT_LE (color, 90.0f);
    const auto sync = findModule (after, ids::lfo)->parameters[3]; // two choices
    EXPECT_TRUE (sync == 0.0f || sync == 1.0f) << sync;

    // Every randomised value sits in the middle 80 % of its normalised range.
    for (const auto& module : after.modules)
    {
        const auto& parameters = definitionOf (module).parameters;
        // The Sample Player is left out because its start and end are corrected against each other
        // after the draw. Their order is checked separately below.
        for (size_t i = 0; i < parameters.size() && module.kind != kinds::samplePlayer; ++i)
        {
            const auto normalised = parameters[i].toNormalisedValue (module.parameters[i]);
            if (module.parameters[i] != findModule (patch, module.id)->parameters[i])
            {
                EXPECT_GE (normalised, 0.1f - 0.13f) << module.id << " " << parameters[i].id; // rounding of choices
                EXPECT_LE (normalised, 0.9f + 0.13f) << module.id << " " << parameters[i].id;
            }
        }
    }

    const auto& sampler = *findModule (after, ids::sampler);
    EXPECT_LT (sampler.parameters[3], sampler.parameters[4]);
    // However many modules change, randomising is one engine call and one undo step.
    EXPECT_EQ (engineCalls, 1);
    EXPECT_EQ (document.undoDepth(), 1);
}

INSTANTIATE_TEST_SUITE_P (Seeds, Randomising, ::testing::Values (1, 2, 3, 42, 1234567));

TEST_F (MacroDocumentTest, RandomisingTheSameSeedTwiceGivesTheSamePatch)
{
    install (macroPatch());
    document.seedRandom (99);
    document.randomise();
    // This is a copy, so the second run below cannot overwrite the values it is compared with.
    const auto first = state().patch.modules;

    // Both the patch and the generator must be put back. Values that randomising leaves alone come
    // from the patch, and the first run has moved the generator on.
    install (macroPatch());
    document.seedRandom (99);
    document.randomise();
    for (size_t i = 0; i < first.size(); ++i)
        EXPECT_EQ (state().patch.modules[i].parameters, first[i].parameters);
}

TEST_F (MacroDocumentTest, AfterRandomisingASingleFullRangeMacroShowsItsParameter)
{
    // Macro 0 has one target over its full range, so its value can follow the parameter: a drawn
    // 62 shows as 0.62. Macro 1 has two targets, one over half its range, and must keep 0.7.
    installWithMacros ({{0, macroOf ({targetOn (ids::drum, 2)}, 0.0f)},
                        {1, macroOf ({targetOn (ids::drum, 2, {0.0f, 0.5f}), targetOn (ids::drum, 3)}, 0.7f)}});
    document.randomise();
    EXPECT_NEAR (macro (0).value, parameter (ids::drum, 2) / 100.0f, 1.0e-6f);
    EXPECT_EQ (macro (1).value, 0.7f);
}

// A patch holding only a Sample Player, whose five draws (tune, level, mode, start, end) the test
// can repeat with a generator of the same seed.
struct SamplerDraws
{
    float start;
    float end;
};

SamplerDraws drawsFor (juce::int64 seed)
{
    juce::Random random (seed);
    const auto& parameters = findModuleDefinition (kinds::samplePlayer, 0, false).parameters;
    float values[5]{};
    // All five draws are made in parameter order although only the last two are returned, since
    // each one moves the generator on. A draw of 0.25 becomes 0.1 + 0.8 * 0.25 = 0.3 of the
    // parameter's range.
    for (size_t i = 0; i < 5; ++i)
        values[i] = parameters[i].toPlainValue (0.1f + 0.8f * std::min (random.nextFloat(), 0.99999988f));
    return {values[3], values[4]};
}

class SamplerRandomising : public MacroDocumentTest
{
protected:
    // An empty optional leaves that end free to be drawn. A given value is stored and locked.
    void randomiseSampler (juce::int64 seed, std::optional<float> lockedStart, std::optional<float> lockedEnd)
    {
        // With no other module in the patch, nothing else takes numbers from the generator, so
        // drawsFor stays in step with it.
        Patch patch;
        auto sampler = makeCatalogueModule (ids::sampler, kinds::samplePlayer, 0.0f, 0.0f);
        if (lockedStart)
        {
            sampler.parameters[3] = *lockedStart;
            sampler.locks[3] = true;
        }
        if (lockedEnd)
        {
            sampler.parameters[4] = *lockedEnd;
            sampler.locks[4] = true;
        }
        patch.modules.push_back (sampler);
        install (patch);
        document.seedRandom (seed);
        document.randomise();
    }

    float start() const { return parameter (ids::sampler, 3); }
    float end() const { return parameter (ids::sampler, 4); }
};

TEST_F (SamplerRandomising, DrawsInTheWrongOrderAreSwapped)
{
    // Looks for the first seed whose start lies strictly above its end. Equal draws are passed
    // over, as swapping them would show nothing.
    juce::int64 seed = 1;
    while (drawsFor (seed).start <= drawsFor (seed).end)
        ++seed;
    const auto draws = drawsFor (seed);

    randomiseSampler (seed, std::nullopt, std::nullopt);

    EXPECT_EQ (start(), draws.end);
    EXPECT_EQ (end(), draws.start);
}

TEST_F (SamplerRandomising, DrawsInOrderAreKept)
{
    juce::int64 seed = 1;
    while (drawsFor (seed).start > drawsFor (seed).end)
        ++seed;
    const auto draws = drawsFor (seed);

    randomiseSampler (seed, std::nullopt, std::nullopt);

    EXPECT_EQ (start(), draws.start);
    // The end stays at least 0.000001 above the start, so two equal draws of 0.4 would give an end
    // of 0.400001.
    EXPECT_EQ (end(), std::max (draws.start + 0.000001f, draws.end));
}

TEST_F (SamplerRandomising, ALockedEndBelowTheDrawnStartPullsTheStartBelowIt)
{
    randomiseSampler (5, std::nullopt, 0.05f); // every drawn start lies above 0.05
    // The locked end cannot move, so the start gives way and lands one minimum gap below it.
    EXPECT_FLOAT_EQ (start(), 0.05f - 0.000001f);
    EXPECT_EQ (end(), 0.05f);
}

// The end cannot go beyond 1, so here the minimum gap is dropped and both ends meet. This is the
// case where start is not strictly below end.
TEST_F (SamplerRandomising, ALockedStartAtTheTopTakesTheEndToOne)
{
    randomiseSampler (5, 1.0f, std::nullopt);
    EXPECT_EQ (start(), 1.0f);
    EXPECT_EQ (end(), 1.0f);
}
} // namespace
} // namespace tessivane::test::locks_controllers_randomise
