/*
 * Checks how a loaded plug-in passes audio between the host's block and a fake instance, and what
 * it does when that instance misbehaves. Each test builds its own FakeHosting and registers a fake
 * before loading it, then calls the plug-in and compares samples, status text or the counters in
 * hosting.world. An empty result from processConstant means the block was not processed, which
 * differs from a processed block that is silent. By default the fake effect plays its main input
 * at half level, so an input of 1.0 comes out as 0.5.
 */
#include "HostedPluginTestSupport.h"

#include <gtest/gtest.h>

namespace tessivane::test::hosted_plugin_audio
{
namespace
{
using ChannelSet = juce::AudioChannelSet;
using Buses = FakeBuses;
using Layout = juce::AudioProcessor::BusesLayout;

// One bus arrangement offered by a plug-in, and the channel counts the host must settle on after
// negotiating with it.
struct LayoutCase
{
    const char* name;
    Buses buses;
    // Decides which layouts the fake agrees to. With nullptr the fake goes along with the layouts
    // tried in these cases, so the host gets its first wish.
    std::function<bool (const Layout&)> accepts;
    // Filled in the order main inputs, sidechain inputs, outputs: {2, 0, 1} is a stereo input, no
    // sidechain and a mono output.
    HostedPluginChannels expected;
};

// GoogleTest finds this by argument-dependent lookup and prints the case name in a failure,
// instead of dumping the bytes of the struct.
void PrintTo (const LayoutCase& c, std::ostream* out)
{
    *out << c.name;
}

class HostedPluginLayout : public testing::TestWithParam<LayoutCase>
{
};

// The negotiation runs inside the load, so the counts are read from the finished plug-in. Without
// an active instance they would mean nothing, hence the ASSERT, which prints the status text as
// the reason.
TEST_P (HostedPluginLayout, EndsWithAPlayableMainOutput)
{
    FakeHosting hosting;
    FakePlugin shape;
    shape.buses = GetParam().buses;
    shape.accepts = GetParam().accepts;
    hosting.add ("fake:x", shape);
    auto plugin = hosting.load ("fake:x");
    ASSERT_TRUE (plugin->hasActiveInstance()) << plugin->statusText();
    const auto channels = plugin->channels();
    EXPECT_EQ (channels.mainInputs, GetParam().expected.mainInputs);
    EXPECT_EQ (channels.sidechainInputs, GetParam().expected.sidechainInputs);
    EXPECT_EQ (channels.outputs, GetParam().expected.outputs);
}

// The cases go from the preferred result to the last resort: stereo, stereo with extra outputs
// off, mono, then the plug-in's own layout. A predicate that refuses everything forces that last
// step, which is how 4 and 128 channels survive instead of being reduced to 2. 128 is the largest
// count accepted; the loading tests show 129 being refused.
INSTANTIATE_TEST_SUITE_P (
    Layouts, HostedPluginLayout,
    testing::Values (
        LayoutCase{"three outputs become stereo",
                   Buses().withInput ("In", ChannelSet::stereo()).withOutput ("Out", ChannelSet::createLCR()),
                   nullptr,
                   {2, 0, 2}},
        LayoutCase{"stereo only with the other outputs off",
                   Buses()
                       .withInput ("In", ChannelSet::stereo())
                       .withOutput ("Out", ChannelSet::createLCR())
                       .withOutput ("Aux", ChannelSet::stereo()),
                   [] (const Layout& l) {
                       // Index 1 among the outputs is Aux. Changing the main output to stereo is
                       // not enough here: the same request must also switch Aux off, or the fake
                       // refuses it.
                       return l.getMainOutputChannelSet() == ChannelSet::stereo() &&
                              l.getChannelSet (false, 1).isDisabled();
                   },
                   {2, 0, 2}},
        LayoutCase{"mono when stereo is refused",
                   Buses().withInput ("In", ChannelSet::stereo()).withOutput ("Out", ChannelSet::quadraphonic()),
                   [] (const Layout& l) { return l.getMainOutputChannelSet() == ChannelSet::mono(); },
                   {2, 0, 1}},
        LayoutCase{"its own layout when it refuses all",
                   Buses().withOutput ("Out", ChannelSet::quadraphonic()),
                   [] (const Layout&) { return false; },
                   {0, 0, 4}},
        LayoutCase{"128 channels are allowed",
                   Buses().withOutput ("Out", ChannelSet::discreteChannels (128)),
                   [] (const Layout&) { return false; },
                   {0, 0, 128}},
        LayoutCase{"a disabled sidechain is enabled",
                   Buses()
                       .withInput ("In", ChannelSet::stereo())
                       .withInput ("Sidechain", ChannelSet::stereo(), false)
                       .withOutput ("Out", ChannelSet::stereo()),
                   nullptr,
                   {2, 2, 2}}));

// The block has four channels but the plug-in makes one. Input 1.0 at half level gives 0.5, which
// must reach both channels of the main pair, while channels 2 and 3 must be exactly zero over all
// 64 samples so that no input leaks through as output.
TEST (HostedPluginAudio, MonoOutputFillsBothChannelsOfThePairAndSilencesTheRest)
{
    FakeHosting hosting;
    FakePlugin shape;
    shape.buses = Buses().withInput ("In", ChannelSet::mono()).withOutput ("Out", ChannelSet::mono());
    hosting.add ("fake:mono", shape);
    auto plugin = hosting.load ("fake:mono");
    const auto out = processConstant (*plugin, 1.0f, 4);
    ASSERT_TRUE (out.has_value());
    EXPECT_FLOAT_EQ (out->getSample (0, 10), 0.5f);
    EXPECT_FLOAT_EQ (out->getSample (1, 10), 0.5f);
    EXPECT_EQ (out->getMagnitude (2, 0, 64), 0.0f);
    EXPECT_EQ (out->getMagnitude (3, 0, 64), 0.0f);
}

// The channel counts found at load time can go stale, because a plug-in may change its buses
// later. The block must still count as processed, but its output has to be cleared, or the input
// left in the buffer would be heard.
TEST (HostedPluginAudio, AnInstanceThatDropsItsOutputChannelsPlaysSilence)
{
    FakeHosting hosting;
    hosting.add ("fake:effect");
    auto plugin = hosting.load ("fake:effect");
    auto* instance = hosting.world->lastCreated;
    ASSERT_NE (instance, nullptr);
    // The layout is changed on the instance itself, so the hosting code is not told about it
    // through any call of its own.
    auto layout = instance->getBusesLayout();
    layout.outputBuses.getReference (0) = juce::AudioChannelSet::disabled();
    ASSERT_TRUE (instance->setBusesLayout (layout)); // the plug-in changed its mind while running
    const auto out = processConstant (*plugin, 1.0f);
    ASSERT_TRUE (out.has_value());
    EXPECT_EQ (out->getMagnitude (0, 64), 0.0f);
}

// A mono bus is fed from a stereo pair of the block, so the pair has to be mixed down rather than
// losing its right channel. Main: (0.1 + 0.3) / 2 = 0.2, then half level gives 0.1. Sidechain:
// (0.5 + 0.7) / 2 = 0.6, which the fake plays without halving.
TEST (HostedPluginAudio, AOneChannelInputBusTakesTheAverageOfItsPair)
{
    struct Case
    {
        const char* name;
        Buses buses;
        // Makes the fake output its sidechain instead of its main input, so the sidechain routing
        // can be seen in the result.
        bool playsSidechain;
        float expected;
    };
    const Case cases[] = {
        {"main", Buses().withInput ("In", ChannelSet::mono()).withOutput ("Out", ChannelSet::mono()), false,
         0.5f * (0.1f + 0.3f) / 2.0f},
        {"sidechain",
         Buses()
             .withInput ("In", ChannelSet::stereo())
             .withInput ("Sidechain", ChannelSet::mono())
             .withOutput ("Out", ChannelSet::stereo()),
         true, (0.5f + 0.7f) / 2.0f},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        FakeHosting hosting;
        FakePlugin shape;
        shape.buses = c.buses;
        shape.playsSidechain = c.playsSidechain;
        hosting.add ("fake:mono", shape);
        auto plugin = hosting.load ("fake:mono");
        juce::AudioBuffer<float> audio (4, 64);
        // Four different levels, so that a wrong channel or a missing average gives a different
        // number.
        const float levels[] = {0.1f, 0.3f, 0.5f, 0.7f}; // main left and right, sidechain left and right
        for (int channel = 0; channel < 4; ++channel)
            juce::FloatVectorOperations::fill (audio.getWritePointer (channel), levels[channel], 64);
        juce::MidiBuffer midi;
        ASSERT_TRUE (plugin->tryProcess (audio, midi, nullptr));
        EXPECT_FLOAT_EQ (audio.getSample (0, 5), c.expected);
    }
}

// The block keeps two channels for the main input even when the plug-in's main bus is mono. The
// plug-in's own sidechain then starts at its channel 1, but the block's starts at channel 2.
// Handing the block over unchanged would play 0.2, the main right channel, where 0.3, the
// sidechain left, is expected.
TEST (HostedPluginAudio, SidechainChannelsFollowTheMainInputsWhateverTheirCount)
{
    FakeHosting hosting;
    FakePlugin shape;
    shape.buses = Buses()
                      .withInput ("In", ChannelSet::mono())
                      .withInput ("Sidechain", ChannelSet::stereo())
                      .withOutput ("Out", ChannelSet::stereo());
    shape.playsSidechain = true;
    hosting.add ("fake:keyed", shape);
    auto plugin = hosting.load ("fake:keyed");

    // The module's block: main left and right, then sidechain left and right.
    juce::AudioBuffer<float> audio (4, 64);
    const float levels[] = {0.1f, 0.2f, 0.3f, 0.4f};
    for (int channel = 0; channel < 4; ++channel)
        juce::FloatVectorOperations::fill (audio.getWritePointer (channel), levels[channel], 64);
    juce::MidiBuffer midi;
    ASSERT_TRUE (plugin->tryProcess (audio, midi, nullptr));
    EXPECT_FLOAT_EQ (audio.getSample (0, 5), 0.3f);
    // These channels carried the sidechain input on the way in; they must be silent on the way out
    // because the plug-in has just two outputs.
    EXPECT_EQ (audio.getMagnitude (2, 0, 64), 0.0f);
    EXPECT_EQ (audio.getMagnitude (3, 0, 64), 0.0f);
}

// A plug-in may report a negative latency, which has no meaning as a delay: -5 becomes 0. A
// plausible value such as 256 passes unchanged.
TEST (HostedPluginAudio, LatencyIsClampedToTheUsableRange)
{
    FakeHosting hosting;
    hosting.add ("fake:early").latency = -5;
    auto plugin = hosting.load ("fake:early");
    EXPECT_EQ (plugin->latencySamples(), 0);

    hosting.add ("fake:late").latency = 256;
    EXPECT_EQ (hosting.load ("fake:late")->latencySamples(), 256);
}

// Loading already prepares once at 48000, so the same rate unforced is a no-op that must not
// release anything either. A forced prepare releases the resources first and then prepares, which
// moves both counters by one.
TEST (HostedPluginAudio, PreparesAgainOnlyWhenForcedOrTheRateChanged)
{
    FakeHosting hosting;
    hosting.add ("fake:effect");
    auto plugin = hosting.load ("fake:effect");
    ASSERT_EQ (hosting.world->preparations, 1);

    plugin->prepare (48000.0, false);
    EXPECT_EQ (hosting.world->preparations, 1);
    EXPECT_EQ (hosting.world->resourceReleases, 0);

    plugin->prepare (48000.0, true);
    EXPECT_EQ (hosting.world->preparations, 2);
    EXPECT_EQ (hosting.world->resourceReleases, 1);
    plugin->prepare (96000.0, false);
    EXPECT_EQ (hosting.world->preparations, 3);
    EXPECT_TRUE (processConstant (*plugin, 1.0f).has_value());
}

// An instance that could not be prepared is kept alive, as liveInstances shows, but gets no audio,
// and the exception's text becomes the status. A later successful prepare brings the same instance
// back without a new load.
TEST (HostedPluginAudio, FailedPreparationKeepsTheInstanceDetachedUntilOneSucceeds)
{
    FakeHosting hosting;
    hosting.add ("fake:effect");
    auto plugin = hosting.load ("fake:effect");
    hosting.world->failPreparation = [] { throw std::runtime_error ("Cannot run at this rate"); };
    plugin->prepare (44100.0, false);
    EXPECT_EQ (plugin->statusText(), "Cannot run at this rate");
    EXPECT_FALSE (processConstant (*plugin, 1.0f).has_value());
    EXPECT_EQ (hosting.world->liveInstances, 1);

    hosting.world->failPreparation = nullptr;
    // Forced, because the rate is the same one that has just failed.
    plugin->prepare (44100.0, true);
    EXPECT_EQ (plugin->statusText(), "VST3 | Fake Maker");
    EXPECT_TRUE (processConstant (*plugin, 1.0f).has_value());
}

// A plug-in that throws stops, and stays stopped through the builds that follow edits; the processor's
// prepare (forced) or a new sample rate runs it again.
TEST (HostedPluginAudio, AStoppedPluginRunsAgainOnlyWhenForcedOrAtANewRate)
{
    struct Case
    {
        const char* how;
        double rate;
        bool force;
    };
    for (const auto& c : {Case{"forced", 48000.0, true}, Case{"a new rate", 96000.0, false}})
    {
        SCOPED_TRACE (c.how);
        FakeHosting hosting;
        auto& shape = hosting.add ("fake:effect");
        bool failing = true;
        // Captures the flag by reference, so the test can repair the plug-in later without
        // registering or loading it again.
        shape.failProcessing = [&failing]
        {
            if (failing)
                throw std::runtime_error ("broken");
        };
        auto plugin = hosting.load ("fake:effect");

        EXPECT_FALSE (processConstant (*plugin, 1.0f).has_value());
        EXPECT_EQ (plugin->statusText(), "Plugin processing stopped. Reload the plugin to continue.");
        // The second block is refused as well: the stop lasts beyond the block that threw.
        EXPECT_FALSE (processConstant (*plugin, 1.0f).has_value());

        failing = false;
        // Taken as a baseline, so the check below measures just the unforced prepare at an
        // unchanged rate.
        const int preparations = hosting.world->preparations;
        plugin->prepare (48000.0, false);
        EXPECT_EQ (hosting.world->preparations, preparations) << "an edit's build does not prepare it again";
        EXPECT_TRUE (plugin->isProcessingStopped());
        EXPECT_FALSE (processConstant (*plugin, 1.0f).has_value());

        plugin->prepare (c.rate, c.force);
        EXPECT_FALSE (plugin->isProcessingStopped());
        EXPECT_TRUE (processConstant (*plugin, 1.0f).has_value());
        EXPECT_EQ (plugin->statusText(), "VST3 | Fake Maker");
    }
}

// A call that the fake makes fail by name, the action that leads to it, and the state the plug-in
// must be in afterwards.
struct RunningFailure
{
    const char* call;
    std::function<void (LoadableHostedPlugin&)> act;
    juce::String status;
    bool plays; // afterwards
};

// Exceptions from the plug-in must not escape into the host. Where the failure breaks processing
// the plug-in stops; a failed state read while running leaves it playing. During releaseAudio the
// same failure must not prevent the unload, so the status returns to waiting.
TEST (HostedPluginAudio, WhatARunningPluginThrowsIsCaughtAndKeepsItsSavedState)
{
    const juce::String stopped = "Plugin processing stopped. Reload the plugin to continue.";
    const RunningFailure failures[] = {
        {"setValue", [] (LoadableHostedPlugin& p) { p.setParameterFromModulation ("level", 0.25f, false); }, stopped,
         false},
        {"reset", [] (LoadableHostedPlugin& p) { p.resetProcessing(); }, stopped, false},
        {"releaseResources", [] (LoadableHostedPlugin& p) { p.prepare (48000.0, true); }, "releaseResources failed",
         false},
        {"getStateInformation", [] (LoadableHostedPlugin& p) { (void)p.getSavedState(); }, "VST3 | Fake Maker", true},
        {"getStateInformation", [] (LoadableHostedPlugin& p) { p.releaseAudio(); }, "Waiting to load...", false},
    };
    for (const auto& failure : failures)
    {
        SCOPED_TRACE (failure.call);
        FakeHosting hosting;
        hosting.add ("fake:effect");
        auto plugin = hosting.load ("fake:effect");
        // Read before the failure is switched on. Once getStateInformation throws, the plug-in can
        // no longer supply this text, and the last known one must be returned instead.
        const auto before = plugin->getSavedState();
        hosting.world->failingCalls.add (failure.call);

        EXPECT_NO_THROW (failure.act (*plugin));
        EXPECT_EQ (plugin->statusText(), failure.status);
        EXPECT_EQ (processConstant (*plugin, 1.0f).has_value(), failure.plays);
        EXPECT_EQ (plugin->getSavedState().text, before.text);
    }
}

// A real-time block must never wait for the plug-in's callback lock, so it is skipped; an offline
// render may wait and must not lose the block.
TEST (HostedPluginAudio, SkipsTheBlockWhileTheInstanceIsBusyAndWaitsForItOffline)
{
    FakeHosting hosting;
    hosting.add ("fake:effect");
    auto plugin = hosting.load ("fake:effect");
    ASSERT_NE (hosting.world->lastCreated, nullptr);
    const auto& callbackLock = hosting.world->lastCreated->getCallbackLock();

    std::optional<juce::AudioBuffer<float>> realTime;
    std::atomic<bool> offlineDone{false};
    bool offlineRan = false;
    // Declared outside the locked scope, because it can be joined only after the lock is released.
    // Joining it inside would deadlock.
    std::thread offline;
    {
        const juce::ScopedLock busy (callbackLock);
        // Runs on its own thread because JUCE's CriticalSection is re-entrant: the test thread
        // already owns the lock and would simply get it again. The immediate join returns only if
        // the real-time path does not wait.
        std::thread ([&] { realTime = processConstant (*plugin, 1.0f); }).join();
        offline = std::thread (
            [&]
            {
                offlineRan = processConstant (*plugin, 1.0f, 2, {}, true).has_value();
                offlineDone = true;
            });
        // Gives the offline thread time to reach the lock. It stays blocked however long this
        // lasts, so a slow machine does not make the check below fail.
        juce::Thread::sleep (50);
        EXPECT_FALSE (offlineDone);
    }
    offline.join();
    EXPECT_FALSE (realTime.has_value());
    EXPECT_TRUE (offlineRan);
}
} // namespace
} // namespace tessivane::test::hosted_plugin_audio
