/*
 * Drives a graph engine through prepare, build, hand-over, collection, release and destruction,
 * and checks which graph is pending, latest or retired after each step. The test thread calls
 * takePendingGraph where a real audio block would, and that call is what puts a new graph in play
 * and retires the old one. Host runtimes that are no longer needed land in a vector owned by the
 * caller, and the plug-in's audio is released only when the last holder lets go. Changing a
 * module's instance token between builds forces a new runtime. The last tests cover the MPE zone
 * layout, both set directly and picked up by prepare.
 */
#include "EngineTestSupport.h"
#include "catalogue/Kinds.h"
#include "modules/routing/HostModule.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace tessivane::test::engine_lifecycle
{
namespace
{
Patch oscillatorIntoOutput()
{
    Patch patch;
    addModule (patch, 1, kinds::oscillator);
    addModule (patch, 2, kinds::audioOutput);
    connect (patch, 1, 0, 2, 0);
    return patch;
}

// The patch takes over the caller's reference to the plug-in. A test that keeps its own copy
// therefore counts two owners before any engine is involved.
Patch hostIntoOutput (std::shared_ptr<HostedPlugin> plugin)
{
    Patch patch;
    addModule (patch, 1, kinds::host).hostedPlugin = std::move (plugin);
    addModule (patch, 2, kinds::audioOutput);
    connect (patch, 1, 0, 2, 0);
    return patch;
}

struct RateCase
{
    double requested;
    double expected;
};

// GoogleTest finds this overload through the argument's namespace and prints it when a case fails.
// Without it the report would show the raw bytes of the struct.
void PrintTo (const RateCase& c, std::ostream* out)
{
    *out << c.requested << " -> " << c.expected;
}

class PrepareRate : public testing::TestWithParam<RateCase>
{
};

TEST_P (PrepareRate, RunsAtAUsableRate)
{
    GraphEngine engine{moduleProcessors()};
    GraphEngine::ReleasedRuntimes released;
    engine.prepare (released, oscillatorIntoOutput(), true, GetParam().requested);

    // An unusable request is replaced, not refused: the engine still ends up prepared.
    EXPECT_EQ (engine.sampleRate(), GetParam().expected);
    EXPECT_TRUE (engine.isPrepared());
    auto* graph = engine.takePendingGraph();
    ASSERT_NE (graph, nullptr);
    // The corrected rate must reach the module runtimes as well, since they work from their own
    // copy of it.
    EXPECT_EQ (graph->nodes.front().runtime->sampleRate, GetParam().expected);
}

// Infinity needs its own case because it passes a plain greater-than-zero check, and NaN because
// every ordered comparison with it is false. The 96000 case shows that a usable rate passes
// through unchanged.
INSTANTIATE_TEST_SUITE_P (Rates, PrepareRate,
                          testing::Values (RateCase{0.0, 44100.0}, RateCase{-48000.0, 44100.0},
                                           RateCase{std::numeric_limits<double>::infinity(), 44100.0},
                                           RateCase{std::numeric_limits<double>::quiet_NaN(), 44100.0},
                                           RateCase{96000.0, 96000.0}));

TEST (GraphEngineBuild, InvalidPatchLeavesPendingGraphAndStoredPatchAlone)
{
    PreparedEngine prepared (oscillatorIntoOutput());
    auto& engine = prepared.engine;
    const auto* pending = engine.pendingGraph();
    const auto* latest = engine.latestGraph();
    ASSERT_NE (pending, nullptr);

    // The 129 modules make the build fail as a whole. Both graph pointers stay what they were, and
    // the stored patch still has its two modules.
    Patch tooLarge;
    for (int id = 1; id <= 129; ++id)
        addModule (tooLarge, id, 1);
    engine.build (prepared.released, tooLarge, false, std::nullopt);

    EXPECT_EQ (engine.pendingGraph(), pending);
    EXPECT_EQ (engine.latestGraph(), latest);
    ASSERT_TRUE (engine.storedPatch().has_value());
    EXPECT_EQ (engine.storedPatch()->modules.size(), 2u);
}

TEST (GraphEngineBuild, SecondBuildBeforeABlockCollectsTheFirstGraph)
{
    // The first graph is never taken here, so the second build can hand its Host runtime straight
    // to the vector instead of leaving the graph to be retired by a block.
    auto plugin = FakeHostedPlugin::loaded (0);
    auto patch = hostIntoOutput (plugin);
    PreparedEngine prepared (patch);
    auto& engine = prepared.engine;
    const auto* first = engine.pendingGraph();
    ASSERT_TRUE (prepared.released.empty());

    // The Host module changes instance, so the second graph cannot take over its runtime.
    moduleWithId (patch, 1).instanceToken = 99;
    engine.build (prepared.released, patch, false, std::nullopt);

    EXPECT_NE (engine.pendingGraph(), first);
    ASSERT_EQ (prepared.released.size(), 1u);
    EXPECT_EQ (prepared.released.front()->kindStateAs<HostModuleState>()->plugin, plugin);

    // The audio thread only ever sees the second graph.
    EXPECT_EQ (engine.takePendingGraph(), engine.latestGraph());
    EXPECT_FALSE (engine.hasRetiredGraphs());
}

TEST (GraphEngineBuild, BlockRetiresTheGraphItReplacesAndCollectionReturnsItsPluginRuntimes)
{
    auto plugin = FakeHostedPlugin::loaded (0);
    auto patch = hostIntoOutput (plugin);
    PreparedEngine prepared (patch);
    auto& engine = prepared.engine;
    // Taking the graph puts it in play. From here on a build may not let go of its runtimes, which
    // is what separates this test from the one above.
    auto* first = engine.takePendingGraph();

    moduleWithId (patch, 1).instanceToken = 99;
    engine.build (prepared.released, patch, false, std::nullopt);
    EXPECT_TRUE (prepared.released.empty()); // the first graph is still playing
    // This take replaces the first graph, which moves to the retired list and waits there for
    // collectRetired.
    auto* second = engine.takePendingGraph();
    EXPECT_NE (second, first);
    EXPECT_TRUE (engine.hasRetiredGraphs());

    engine.collectRetired (prepared.released);
    EXPECT_FALSE (engine.hasRetiredGraphs());
    ASSERT_EQ (prepared.released.size(), 1u);
    EXPECT_EQ (plugin->audioReleases.load(), 0); // still held by the vector
    // The vector was the last holder of the Host runtime, so clearing it is what makes the plug-in
    // release its audio. The caller thereby decides when and on which thread that happens.
    prepared.released.clear();
    EXPECT_EQ (plugin->audioReleases.load(), 1);

    // Nothing retired: the vector stays as it is.
    GraphEngine::ReleasedRuntimes untouched;
    engine.collectRetired (untouched);
    EXPECT_TRUE (untouched.empty());
}

TEST (GraphEngineBuild, PrepareAtTheSameRateGivesEveryModuleANewRuntime)
{
    const auto patch = oscillatorIntoOutput();
    PreparedEngine prepared (patch);
    auto* before = prepared.engine.takePendingGraph();
    const auto oscillator = before->nodes[0].runtime;

    // PreparedEngine already runs at 48000, so neither the rate nor the patch has changed. A build
    // could carry the runtime over in that case, but prepare must not.
    prepared.engine.prepare (prepared.released, patch, false, 48000.0);
    auto* after = prepared.engine.takePendingGraph();
    EXPECT_NE (after->nodes[0].runtime, oscillator);
    // The serial grows with each new runtime, so this also shows that the second one was made
    // later.
    EXPECT_GT (after->nodes[0].runtime->serial, oscillator->serial);
}

// Counts calls to releaseMemory in an integer that belongs to the test, so the result can be read
// without going back through the graph.
struct ReleaseCounter : RuntimeState
{
    explicit ReleaseCounter (int& countToUse)
        : count (countToUse)
    {
    }
    void releaseMemory() noexcept override { ++count; }
    int& count;
};

TEST (GraphEngineRelease, ReleasesStateMemoryAndKeepsGraphsAndPatch)
{
    // The first module's kind keeps no state of its own, so the test can give its runtime one.
    Patch patch;
    addModule (patch, 1, kinds::midiTranspose);
    addModule (patch, 2, kinds::audioOutput);
    connect (patch, 1, 0, 2, 0);
    PreparedEngine prepared (patch);
    auto& engine = prepared.engine;
    int releases = 0;
    // The counter is attached to the graph in play, which is also the latest one, so
    // releaseResources has to reach it there.
    engine.takePendingGraph()->nodes[0].runtime->makeKindState<ReleaseCounter> (releases);
    const auto* latest = engine.latestGraph();

    engine.releaseResources();

    EXPECT_TRUE (engine.isReleased());
    EXPECT_EQ (releases, 1);
    EXPECT_EQ (engine.latestGraph(), latest);
    EXPECT_TRUE (engine.storedPatch().has_value());

    // Being released is not final: the next prepare ends it.
    engine.prepare (prepared.released, patch, false, 48000.0);
    EXPECT_FALSE (engine.isReleased());
}

TEST (GraphEngineLifecycle, EngineThatWasNeverPreparedDestroysQuietly)
{
    // The engine's destructor at the end of the test is part of the check. It runs with no graph,
    // no patch and no runtimes to give back.
    GraphEngine engine{moduleProcessors()};
    EXPECT_EQ (engine.takePendingGraph(), nullptr);
    EXPECT_EQ (engine.latestGraph(), nullptr);
    EXPECT_FALSE (engine.storedPatch().has_value());
}

TEST (GraphEngineLifecycle, DestroyingTheEngineReleasesEveryPluginRuntime)
{
    auto plugin = FakeHostedPlugin::loaded (0);
    auto patch = hostIntoOutput (plugin);
    {
        PreparedEngine prepared (patch);
        prepared.engine.takePendingGraph();
        moduleWithId (patch, 1).instanceToken = 99;
        // The new token gives this graph a Host runtime of its own. The take below retires the
        // first graph, and the build with token 100 then stays pending because no take follows.
        prepared.engine.build (prepared.released, patch, false, std::nullopt);
        prepared.engine.takePendingGraph();
        moduleWithId (patch, 1).instanceToken = 100;
        prepared.engine.build (prepared.released, patch, false, std::nullopt);
    }
    // Current, retired and pending graph each held one Host runtime.
    EXPECT_EQ (plugin->audioReleases.load(), 3);
    // A count of two shows that no runtime or graph still holds the plug-in after the engine is
    // gone.
    EXPECT_EQ (plugin.use_count(), 2); // the test's and the patch's
}

// Pairs the settings passed in with the member counts and bend ranges expected after clamping.
struct MpeCase
{
    MpeSettings given;
    int lower;
    int upper;
    int lowerNoteBend;
    int upperManagerBend;
};

void PrintTo (const MpeCase& c, std::ostream* out)
{
    *out << "lower " << c.given.lowerMembers << " upper " << c.given.upperMembers << " bends " << c.given.lowerNoteBend
         << "/" << c.given.upperManagerBend;
}

class ConfigureMpe : public testing::TestWithParam<MpeCase>
{
};

TEST_P (ConfigureMpe, ClampsTheZoneLayout)
{
    GraphEngine engine{moduleProcessors()};
    engine.configureMpe (GetParam().given);
    const auto& zone = engine.mpeZoneState();
    EXPECT_EQ (zone.lowerMembers, GetParam().lower);
    EXPECT_EQ (zone.upperMembers, GetParam().upper);
    EXPECT_EQ (zone.lowerNoteBend, GetParam().lowerNoteBend);
    EXPECT_EQ (zone.upperManagerBend, GetParam().upperManagerBend);
    // The packed word must describe the clamped layout, not the one that was asked for, so that
    // both forms of the zone state agree.
    EXPECT_EQ (unpackMpeSettings (zone.word), clampMpeSettings (GetParam().given));
}

// The default bends are within range, so cases that leave them out expect 48 and 2 back unchanged.
MpeSettings mpe (int lower, int upper, int lowerNoteBend = 48, int upperManagerBend = 2)
{
    MpeSettings settings;
    settings.enabled = true;
    settings.lowerMembers = lower;
    settings.upperMembers = upper;
    settings.lowerNoteBend = lowerNoteBend;
    settings.upperManagerBend = upperManagerBend;
    return settings;
}

// Two zones need two manager channels out of sixteen, which leaves 14 members: with 7 and 9 the
// lower zone keeps 7 and the upper is cut to 7. A single zone may have 15, so 20 and 5 become 15
// and 0. Negative counts become 0, and bends of 200 and -3 become 96 and 0.
INSTANTIATE_TEST_SUITE_P (Layouts, ConfigureMpe,
                          testing::Values (MpeCase{mpe (7, 9), 7, 7, 48, 2}, MpeCase{mpe (20, 5), 15, 0, 48, 2},
                                           MpeCase{mpe (0, 15), 0, 15, 48, 2}, MpeCase{mpe (-4, 20), 0, 15, 48, 2},
                                           MpeCase{mpe (3, -1, 200, -3), 3, 0, 96, 0}));

TEST (GraphEngineLifecycle, PrepareAppliesTheStoredMpeWordAndClearsHeldNotes)
{
    GraphEngine engine{moduleProcessors()};
    // Storing the word is separate from applying it; the zone state is read only after prepare has
    // picked the word up.
    engine.storeMpeSettingsWord (packMpeSettings (mpe (5, 4, 24, 12)));
    GraphEngine::ReleasedRuntimes released;
    engine.prepare (released, oscillatorIntoOutput(), true, 48000.0);

    EXPECT_EQ (engine.appliedMpeSettingsWord(), engine.mpeSettingsWordValue());
    EXPECT_TRUE (engine.mpeZoneState().enabled);
    EXPECT_EQ (engine.mpeZoneState().lowerMembers, 5);
    EXPECT_EQ (engine.mpeZoneState().upperMembers, 4);
    EXPECT_EQ (engine.mpeZoneState().upperManagerBend, 12);
    // Prepare leaves no held notes in the first entry, and an unused voice record rests on note
    // 60.
    EXPECT_FALSE (engine.noteTable().held[0].any());
    EXPECT_EQ (engine.voiceRecords()[3].note, 60);
}
} // namespace
} // namespace tessivane::test::engine_lifecycle
