#include "engine/RuntimeSetUp.h"
#include "EngineTestSupport.h"
#include "catalogue/Kinds.h"
#include "modules/routing/AudioPorts.h"
#include "modules/routing/HostModule.h"
#include "modules/sequencing/NoteSequencers.h"

#include <gtest/gtest.h>

namespace tessivane::test::runtime_set_up
{
namespace
{
std::shared_ptr<GraphEngine::Runtime> runtimeFor (const Module& module, double sampleRate, int voice = 0)
{
    GraphEngine::ModuleNode node;
    auto runtime = std::make_shared<GraphEngine::Runtime>();
    setUpNewRuntime (*runtime, {module, node, sampleRate, voice, 7, false, 1, Edition::effect},
                     moduleProcessors()[module.kind]);
    return runtime;
}

int rampSteps (juce::LinearSmoothedValue<float> smoother)
{
    smoother.setTargetValue (1.0f);
    int steps = 0;
    while (smoother.isSmoothing())
    {
        smoother.getNextValue();
        ++steps;
    }
    return steps;
}

TEST (RuntimeSetUp, CommonFields)
{
    // A kind that keeps no state of its own.
    const auto module = makeCatalogueModule (5, kinds::midiTranspose, 0.0f, 0.0f);
    const auto runtime = runtimeFor (module, 48000.0, 2);
    EXPECT_EQ (runtime->sampleRate, 48000.0);
    EXPECT_EQ (runtime->serial, 7u);
    EXPECT_FALSE (runtime->hasKindState());
    EXPECT_FALSE (runtime->releasedOnMessageThread());
}

// What only some kinds keep lives in their states: a scope's histories in the kinds that draw one, the
// random steps (and the word that draws them, different for every voice of every module) in the
// sequencers whose RANDOM input redraws them, the collected notes in an Arpeggiator.
TEST (RuntimeSetUp, ScopesAndRandomStepsLiveInTheKindsThatKeepThem)
{
    for (const auto kind : {kinds::limiter, kinds::slopePair, kinds::random, kinds::envelopeFollower, kinds::vca})
    {
        const auto runtime = runtimeFor (makeCatalogueModule (5, kind, 0.0f, 0.0f), 48000.0);
        EXPECT_NE (runtime->scopeHistory(), nullptr) << kind;
        EXPECT_EQ (runtime->randomStepValues(), nullptr) << kind;
    }
    for (const auto kind : {kinds::stepSequencer, kinds::euclideanSequencer, kinds::pattern})
    {
        const auto runtime = runtimeFor (makeCatalogueModule (5, kind, 0.0f, 0.0f), 48000.0, 2);
        EXPECT_NE (runtime->randomStepValues(), nullptr) << kind;
        EXPECT_EQ (runtime->scopeHistory(), nullptr) << kind;
        const auto* steps = dynamic_cast<const RandomStepsState*> (runtime->kindStateAs<RuntimeState>());
        ASSERT_NE (steps, nullptr) << kind;
        EXPECT_EQ (steps->randomWord, 0x12345678u ^ 5u ^ (2u * 0x9E3779B9u)) << kind;
    }
    // The Arpeggiator's first voice collects the notes arriving at the module.
    const auto arpeggiator = makeCatalogueModule (5, kinds::arpeggiator, 0.0f, 0.0f);
    EXPECT_NE (runtimeFor (arpeggiator, 48000.0)->noteCollector(), nullptr);
    EXPECT_EQ (runtimeFor (arpeggiator, 48000.0, 1)->noteCollector(), nullptr);
    const auto plain = runtimeFor (makeCatalogueModule (5, kinds::adsrEnvelope, 0.0f, 0.0f), 48000.0);
    EXPECT_EQ (plain->scopeHistory(), nullptr);
    EXPECT_EQ (plain->randomStepValues(), nullptr);
    EXPECT_EQ (plain->noteCollector(), nullptr);
}

// The output and input modules ramp their level and pan over five milliseconds, in their own state.
TEST (RuntimeSetUp, AudioPortsRampLevelAndPanInTheirState)
{
    for (const auto kind : {kinds::audioOutput, kinds::audioMultiOut, kinds::audioInput, kinds::sidechainInput})
    {
        const auto runtime = runtimeFor (makeCatalogueModule (5, kind, 0.0f, 0.0f), 48000.0);
        const auto* ports = runtime->kindStateAs<AudioPortState>();
        ASSERT_NE (ports, nullptr) << kind;
        EXPECT_EQ (rampSteps (ports->level), 240) << kind;
        EXPECT_EQ (rampSteps (ports->pan), 240) << kind;
    }
}

TEST (RuntimeSetUp, HostRuntimeGetsItsPlayHeadWithOrWithoutAPlugin)
{
    auto module = makeCatalogueModule (1, kinds::host, 0.0f, 0.0f);
    module.hostBufferSize = 32;
    const auto bare = runtimeFor (module, 48000.0);
    const auto* bareState = bare->kindStateAs<HostModuleState>();
    ASSERT_NE (bareState, nullptr);
    EXPECT_EQ (bareState->audio.blockSize, 32);
    EXPECT_EQ (bareState->audio.blockBuffer.getNumChannels(), 4);
    EXPECT_EQ (bareState->audio.blockBuffer.getNumSamples(), 64);
    EXPECT_EQ (bareState->plugin, nullptr);
    // Even without a plug-in the runtime goes back to the message thread, as every Host runtime does.
    EXPECT_TRUE (bare->releasedOnMessageThread());

    // A block never outgrows the buffer, whatever size a module asks for.
    module.hostBufferSize = 128;
    EXPECT_EQ (runtimeFor (module, 48000.0)->kindStateAs<HostModuleState>()->audio.blockSize, 64);

    auto plugin = FakeHostedPlugin::loaded (0);
    module.hostedPlugin = plugin;
    const auto hosted = runtimeFor (module, 48000.0);
    EXPECT_EQ (hosted->kindStateAs<HostModuleState>()->plugin, plugin);
    EXPECT_EQ (plugin->runtimeUserCount(), 1);
}

TEST (RuntimeSetUp, BuildCountsEveryNewHostRuntimeOnce)
{
    auto plugin = FakeHostedPlugin::loaded (0);
    Patch patch;
    addModule (patch, 1, kinds::host).hostedPlugin = plugin;
    PreparedEngine prepared (patch);
    prepared.engine.takePendingGraph();
    EXPECT_EQ (plugin->runtimeUserCount(), 1);

    moduleWithId (patch, 1).x = 100.0f; // kept
    prepared.rebuild (patch);
    EXPECT_EQ (plugin->runtimeUserCount(), 1);

    moduleWithId (patch, 1).bypassed = true; // new runtime
    prepared.rebuild (patch);
    EXPECT_EQ (plugin->runtimeUserCount(), 2);
}

// Destruction: the plug-in's audio goes first, the plug-in itself last, on the message thread.
TEST (RuntimeRelease, RuntimeReleasesPluginAudioBeforeDroppingThePlugin)
{
    std::vector<std::string> journal;
    auto plugin = FakeHostedPlugin::loaded (0);
    plugin->journal = &journal;
    auto runtime = std::make_shared<GraphEngine::Runtime>();
    runtime->makeKindState<HostModuleState> (64, std::move (plugin));
    runtime.reset();
    EXPECT_EQ (journal, (std::vector<std::string>{"audio released", "destroyed"}));
}

TEST (RuntimeRelease, RuntimesLetGoOnAnotherThreadDieOnTheMessageThread)
{
    std::thread::id destroyedOn;
    auto plugin = FakeHostedPlugin::loaded (0);
    plugin->destroyedOn = &destroyedOn;
    auto* watched = plugin.get();
    GraphEngine::ReleasedRuntimes runtimes;
    runtimes.push_back (std::make_shared<GraphEngine::Runtime>());
    runtimes.back()->makeKindState<HostModuleState> (64, std::move (plugin));

    std::thread renderThread ([&runtimes] { releaseRuntimes (std::move (runtimes)); });
    renderThread.join();
    EXPECT_EQ (watched->audioReleases.load(), 0);

    juce::MessageManager::getInstance()->runDispatchLoopUntil (50);
    EXPECT_EQ (destroyedOn, std::this_thread::get_id());
}
} // namespace
} // namespace tessivane::test::runtime_set_up
