/*
 * Checks the state behind a Tap Echo, above all the life of its paged delay history. Some tests
 * set up a single runtime directly, to look at page counts, ramps and time limits. Others run a
 * small patch through an engine and follow the state's address across rebuild, release, renewed
 * preparation and destruction. Page addresses are noted while the memory exists and later probed
 * through the system, which shows whether it was really given back.
 */
#include "modules/effects/TapEchoState.h"
#include "EngineTestSupport.h"
#include "catalogue/Kinds.h"
#include "engine/RuntimeSetUp.h"
#include "support/AllocationCounter.h"

#include <gtest/gtest.h>

#include <sys/mman.h>

#include <cmath>

namespace tessivane::test::tap_echo_state
{
namespace
{
constexpr std::int32_t echoId = 2;

// Oscillator → Tap Echo → Audio Output.
Patch echoPatch()
{
    Patch patch;
    addModule (patch, 1, kinds::oscillator);
    addModule (patch, echoId, kinds::tapEcho);
    addModule (patch, 3, kinds::audioOutput);
    connect (patch, 1, 0, echoId, 0);
    connect (patch, echoId, 0, 3, 0);
    return patch;
}

// Returns null when the graph has no such node or the node has no runtime. The pointer is into the
// runtime's own state, so comparing it before and after a rebuild tells whether the state was
// kept.
GraphEngine::TapEchoState* echoStateOf (const GraphEngine::CompiledGraph* graph, std::int32_t moduleId = echoId)
{
    const auto* node = firstNodeOf (graph, moduleId);
    if (node == nullptr || node->runtime == nullptr)
        return nullptr;
    return node->runtime->kindStateAs<GraphEngine::TapEchoState>();
}

// Passing released as true sets the runtime up as in an engine whose resources are released, where
// a history gets no memory.
std::shared_ptr<GraphEngine::Runtime> setUpRuntime (const Module& module, double sampleRate, bool released = false,
                                                    double tempo = 120.0)
{
    GraphEngine::ModuleNode node;
    auto runtime = std::make_shared<GraphEngine::Runtime>();
    setUpNewRuntime (*runtime, {module, node, sampleRate, 0, 1, released, 1, Edition::effect, tempo},
                     moduleProcessors()[module.kind]);
    return runtime;
}

// Takes a copy, so the state's own smoother does not advance. The target moves by one from
// wherever it rests, because a smoother sent to the target it already has does not ramp at all.
int rampSteps (juce::LinearSmoothedValue<float> smoother)
{
    smoother.setTargetValue (smoother.getTargetValue() + 1.0f);
    int steps = 0;
    while (smoother.isSmoothing())
    {
        smoother.getNextValue();
        ++steps;
    }
    return steps;
}

// Asks the system about the page without touching it, since reading an unmapped address would
// crash the test. The call fails for unmapped memory, but also for an address that is not page
// aligned, so pass the start of a page.
bool isMapped (const void* page)
{
    return ::msync (const_cast<void*> (page), kelvane::DelayHistory::pageBytes, MS_ASYNC) == 0;
}

TEST (TapEchoSetUp, DefaultEchoGetsTheMinimumHistoryAndItsRamps)
{
    const auto runtime = setUpRuntime (makeCatalogueModule (1, kinds::tapEcho, 0.0f, 0.0f), 44100.0);
    const auto* state = runtime->kindStateAs<GraphEngine::TapEchoState>();
    ASSERT_NE (state, nullptr);

    EXPECT_EQ (state->sampleRate, 44100.0);
    EXPECT_TRUE (state->history.isRegistered());
    // The ring has room for 755 pages at this rate, but a default echo has just 256 of them made
    // at set-up.
    EXPECT_EQ (state->history.getPageCount(), 755);
    EXPECT_EQ (state->history.getPagesMade(), 256);
    EXPECT_EQ (state->history.getPagesMadeSeen(), 256);

    // 882 samples are 20 ms at 44100 Hz.
    EXPECT_EQ (rampSteps (state->timeSmoother), 882);
    EXPECT_EQ (rampSteps (state->levelSmoothers[15]), 882);
    EXPECT_EQ (rampSteps (state->panSmoothers[0]), 882);
    EXPECT_EQ (rampSteps (state->tailSmoother), 882);
    // 25 ms would be 1102.5 samples, and the fraction is dropped.
    EXPECT_EQ (state->fadeSamples, 1102);
    EXPECT_EQ (rampSteps (state->fade), 1102);
    // The time is a float widened to double. Writing 0.12 as a double would give a slightly
    // different coefficient and fail this close comparison.
    EXPECT_DOUBLE_EQ (state->smoothing120ms, 1.0 - std::exp (-1.0 / (44100.0 * (double)0.12f)));
    // Rises by one in a quarter of a second, that is 11025 samples at four per second.
    EXPECT_DOUBLE_EQ (state->quarterSecondStep, 4.0 / 44100.0);
    EXPECT_EQ (state->maxTime, 32.0);

    // Ready for the first sample: everything marked for a fresh start.
    EXPECT_TRUE (state->parametersChanged && state->levelsDirty && state->pansDirty && state->pansMoving);
    EXPECT_EQ (state->lastLevels[7], -1.0f);
    EXPECT_EQ (state->lastTapCount, -1);
    EXPECT_EQ (state->currentTime, 1.0);
    EXPECT_FALSE (state->initialised);
}

TEST (TapEchoSetUp, LongSyncedTimesGetTheirPagesAtOnce)
{
    // Sixteen taps of a synced 8/1 at 60 BPM: 32 s apart, the whole history.
    auto module = makeCatalogueModule (1, kinds::tapEcho, 0.0f, 0.0f);
    // Parameter 24 switches to synced time and 25 picks the note length. Entry 0 is 8/1, or 32
    // beats of one second each at 60 BPM.
    module.parameters[24] = 1.0f;
    module.parameters[25] = 0.0f;
    EXPECT_DOUBLE_EQ (tapEchoTime (module.parameters, 60.0), 32.0);
    const auto runtime = setUpRuntime (module, 48000.0, false, 60.0);
    const auto& history = runtime->kindStateAs<GraphEngine::TapEchoState>()->history;
    EXPECT_EQ (history.getPageCount(), 822);
    // Unlike the default echo, every page is made during set-up, because the longest tap reaches
    // back across the whole ring.
    EXPECT_EQ (history.getPagesMade(), 822);
}

TEST (TapEchoSetUp, TimeFollowsTheSyncSwitch)
{
    auto parameters = makeCatalogueModule (1, kinds::tapEcho, 0.0f, 0.0f).parameters;
    EXPECT_FLOAT_EQ ((float)tapEchoTime (parameters, 120.0), 0.375f);
    // The free time is held to four seconds at most.
    parameters[0] = 9.0f;
    EXPECT_DOUBLE_EQ (tapEchoTime (parameters, 120.0), 4.0);
    // A value that is not a number falls back to the default time, so it cannot spread into the
    // delay length.
    parameters[0] = std::nanf ("");
    EXPECT_FLOAT_EQ ((float)tapEchoTime (parameters, 120.0), 0.375f);

    parameters[24] = 1.0f;
    parameters[25] = 8.5f; // rounds half away from zero: 1/8D, three quarters of a beat
    // The entry rounds to 9, and 0.75 beats of half a second give 0.375 s.
    EXPECT_DOUBLE_EQ (tapEchoTime (parameters, 120.0), 0.375);
    parameters[25] = 20.0f;
    // A beat lasts 0.1 s here, and the result stops at 20 ms, the same lower limit that the zero
    // time below meets.
    EXPECT_DOUBLE_EQ (tapEchoTime (parameters, 600.0), 0.02);
    parameters[25] = -3.0f;
    // A negative entry counts as entry 0. Its 32 beats of two seconds would take 64 s, which is
    // held to the 32 s the history can cover.
    EXPECT_DOUBLE_EQ (tapEchoTime (parameters, 30.0), 32.0);
    EXPECT_DOUBLE_EQ (tapEchoTime (parameters, 0.0), 16.0) << "a tempo that is not positive counts as 120";

    // The frames are time x rate x a factor that depends on the taps, plus 4, so this is 8754. The
    // next line shows 40 taps getting the factor of 16 and 100 s counting as 32. In the last, zero
    // seconds counts as 20 ms, or 20 frames at 1000 Hz.
    EXPECT_DOUBLE_EQ (GraphEngine::TapEchoState::neededFrames (1.0, 16, 1000.0), 8.75 * 1000.0 + 4.0);
    EXPECT_DOUBLE_EQ (GraphEngine::TapEchoState::neededFrames (100.0, 40, 1000.0), 8.75 * 32000.0 + 4.0);
    EXPECT_DOUBLE_EQ (GraphEngine::TapEchoState::neededFrames (0.0, 0, 1000.0), 1.25 * 20.0 + 4.0);
}

TEST (TapEchoSetUp, BypassedEchoHasNoStateAndAReleasedEngineGivesNoMemory)
{
    auto module = makeCatalogueModule (1, kinds::tapEcho, 0.0f, 0.0f);
    module.bypassed = true;
    EXPECT_FALSE (setUpRuntime (module, 44100.0)->hasKindState());

    module.bypassed = false;
    const auto runtime = setUpRuntime (module, 44100.0, true);
    const auto* state = runtime->kindStateAs<GraphEngine::TapEchoState>();
    // The state exists even without memory, so code that finds one cannot take its history for
    // granted.
    ASSERT_NE (state, nullptr);
    EXPECT_FALSE (state->history.isRegistered());
    EXPECT_EQ (state->history.pool(), nullptr);
    EXPECT_EQ (state->history.ringSize(), 0u);
    EXPECT_LT (state->history.getPagesMadeSeen(), 2) << "too few pages for an echo";
}

TEST (TapEchoEngine, AnEditKeepsTheStateAndItsPages)
{
    auto patch = echoPatch();
    PreparedEngine prepared (patch, 44100.0);
    const auto* state = echoStateOf (prepared.engine.takePendingGraph());
    ASSERT_NE (state, nullptr);
    // Noted before the edit, so the test can tell kept memory from memory that was made again.
    const auto* firstPage = state->history.page (0);

    moduleWithId (patch, echoId).parameters[1] = 0.9f;
    moduleWithId (patch, echoId).parameters[0] = 2.0f;
    const auto* graph = prepared.rebuild (patch);

    EXPECT_EQ (echoStateOf (graph), state);
    EXPECT_EQ (state->history.page (0), firstPage);
    EXPECT_TRUE (state->history.isRegistered());
    EXPECT_TRUE (isMapped (firstPage));
}

TEST (TapEchoEngine, ReleasingResourcesReleasesTheHistoryUntilPreparedAgain)
{
    auto patch = echoPatch();
    PreparedEngine prepared (patch, 44100.0);
    auto& engine = prepared.engine;
    auto* state = echoStateOf (engine.takePendingGraph());
    ASSERT_NE (state, nullptr);
    const auto* firstPage = state->history.page (0);
    // Stands in for an echo that has been running, so the release has something to reset.
    state->writePosition = 1234;
    state->initialised = true;

    engine.releaseResources();
    EXPECT_FALSE (state->history.isRegistered());
    // A released history reports -1, which sets it apart from a count of zero pages.
    EXPECT_EQ (state->history.getPagesMade(), -1);
    EXPECT_EQ (state->history.getPagesMadeSeen(), -1);
    EXPECT_EQ (state->history.ringSize(), 0u);
    // The old address is dead from here on and may be probed but never read.
    EXPECT_FALSE (isMapped (firstPage));
    EXPECT_EQ (state->writePosition, 0) << "the module starts over";
    EXPECT_FALSE (state->initialised);

    // A new echo built while released gets its state without memory; the kept one stays released.
    addModule (patch, 4, kinds::tapEcho);
    const auto* graph = prepared.rebuild (patch);
    EXPECT_EQ (echoStateOf (graph), state);
    EXPECT_EQ (state->history.getPagesMade(), -1);
    const auto* added = echoStateOf (graph, 4);
    ASSERT_NE (added, nullptr);
    EXPECT_FALSE (added->history.isRegistered());
    EXPECT_EQ (added->history.ringSize(), 0u);

    // The patch now holds both echoes. Their states are looked up again in the new graph, because
    // the test does not rely on the earlier pointers surviving the preparation.
    engine.prepare (prepared.released, patch, false, 44100.0);
    graph = engine.takePendingGraph();
    for (const auto id : {echoId, 4})
    {
        const auto* fresh = echoStateOf (graph, id);
        ASSERT_NE (fresh, nullptr);
        EXPECT_TRUE (fresh->history.isRegistered());
        EXPECT_EQ (fresh->history.getPagesMade(), 256);
    }
}

TEST (TapEchoEngine, DestroyingTheEngineUnmapsAndStopsThePool)
{
    auto patch = echoPatch();
    addModule (patch, 4, kinds::tapEcho);
    // Declared outside the engine's scope so that the address can still be probed once the engine
    // is gone.
    const void* page = nullptr;
    {
        PreparedEngine prepared (patch, 44100.0);
        const auto* graph = prepared.engine.takePendingGraph();
        const auto* a = echoStateOf (graph);
        const auto* b = echoStateOf (graph, 4);
        ASSERT_TRUE (a != nullptr && b != nullptr);
        EXPECT_EQ (a->history.pool(), b->history.pool());
        // Page 10 is among the 256 made at set-up, so it has to be mapped at this point.
        page = b->history.page (10);
        ASSERT_TRUE (isMapped (page));
    }
    EXPECT_FALSE (isMapped (page));
    // This merely observes the pool, which both echoes shared. It has to be gone together with the
    // engine that held them.
    EXPECT_TRUE (kelvane::DelayHistory::Pool::current().expired());
}

TEST (TapEchoEngine, ResetAllocatesNothing)
{
    // Set up outside the counted call, since building the state does allocate.
    const auto runtime = setUpRuntime (makeCatalogueModule (1, kinds::tapEcho, 0.0f, 0.0f), 44100.0);
    EXPECT_EQ (allocationsDuring ([&] { runtime->resetKindState(); }), 0u);
}
} // namespace
} // namespace tessivane::test::tap_echo_state
