/*
 * Checks the life of a plug-in instance from request to unload, including failed, late and
 * cancelled loads. A runtime first registers with addRuntimeUser and then calls prepare, which
 * requests the load; the message loop or waitForLoad carries it out, and the last releaseAudio
 * unloads it. The test thread plays the message thread, so work posted to it waits until
 * runMessageLoop or an offline wait runs it. That lets a test put a release, a new user or a late
 * creation between the request and its completion. Counters in hosting.world show what happened to
 * the instances.
 */
#include "HostedPluginTestSupport.h"

#include "hosting/HostedPluginLoading.h"
#include "patchfile/HostedPluginFactory.h"

#include <gtest/gtest.h>

#include <thread>

namespace tessivane::test::hosted_plugin_loading
{
namespace
{
using namespace std::chrono_literals;

// Walks through the sequence by hand instead of using hosting.load, so that each status on the way
// can be seen. Prepare alone does not finish the load, which is why the status still says loading.
TEST (HostedPluginLoading, LoadsOnceAndRunsTheKnownPlugin)
{
    FakeHosting hosting;
    hosting.add ("fake:effect");
    auto plugin = hosting.make ("fake:effect");
    EXPECT_EQ (plugin->statusText(), "Waiting to load...");

    plugin->addRuntimeUser();
    plugin->prepare (48000.0, false);
    EXPECT_EQ (plugin->statusText(), "Loading plugin...");
    // The offline wait starts the load itself; the posted start then finds it taken.
    plugin->waitForLoad (5.0);
    runMessageLoop();

    // Two routes could have started the load, the wait and the posted start, yet there must be one
    // creation.
    EXPECT_EQ (hosting.world->creations, 1);
    EXPECT_EQ (plugin->statusText(), "VST3 | Fake Maker");
    EXPECT_TRUE (plugin->hasActiveInstance());
    const auto out = processConstant (*plugin, 1.0f);
    ASSERT_TRUE (out.has_value());
    EXPECT_FLOAT_EQ (out->getSample (1, 63), 0.5f);
}

// The release comes before the message loop gets a chance to run the posted start. That start must
// then find no user and create nothing, and a thread waiting for the load must not be left
// hanging.
TEST (HostedPluginLoading, ReleaseBeforeTheLoadStartsCancelsIt)
{
    FakeHosting hosting;
    hosting.add ("fake:effect");
    auto plugin = hosting.make ("fake:effect");
    plugin->addRuntimeUser();
    plugin->prepare (48000.0, false);
    plugin->releaseAudio();

    std::atomic<bool> woken{false};
    // The wait runs on a second thread while this one serves the message loop, as an offline
    // renderer would do beside the message thread.
    std::thread waiter (
        [&]
        {
            plugin->waitForLoad (10.0);
            woken = true;
        });
    runMessageLoop();
    waiter.join();

    EXPECT_TRUE (woken);
    EXPECT_EQ (hosting.world->creations, 0);
    EXPECT_EQ (plugin->statusText(), "Waiting to load...");
}

// Once a format has begun creating an instance it cannot be called back, so the result may arrive
// when nobody wants it. It must be destroyed on arrival, not adopted, or an unused plug-in would
// stay loaded.
TEST (HostedPluginLoading, AsynchronousCreationFinishedAfterTheLastReleaseIsDiscarded)
{
    FakeHosting hosting;
    hosting.add ("fake:effect");
    hosting.world->asynchronous = true;
    hosting.world->holdAsyncCreations = true;
    auto plugin = hosting.make ("fake:effect");
    plugin->addRuntimeUser();
    plugin->prepare (48000.0, false);
    runMessageLoop();
    // Makes sure the creation has really begun; otherwise this would repeat the case of a load
    // cancelled before its start.
    ASSERT_EQ (hosting.world->heldCreations.size(), 1u);

    plugin->releaseAudio();
    hosting.world->deliverHeld();
    runMessageLoop();
    EXPECT_EQ (hosting.world->liveInstances, 0);
    EXPECT_EQ (plugin->statusText(), "Waiting to load...");
    EXPECT_FALSE (plugin->hasActiveInstance());
}

TEST (HostedPluginLoading, OfflineWaitRunsTheMessageLoopAndGivesUpOnce)
{
    FakeHosting hosting;
    hosting.add ("fake:effect");
    hosting.world->asynchronous = true;
    auto plugin = hosting.load ("fake:effect");
    EXPECT_TRUE (plugin->hasActiveInstance()); // the creation came through the loop the wait ran

    // From here on the fake keeps finished creations back until deliverHeld, which simulates a
    // plug-in that hangs while loading.
    hosting.world->holdAsyncCreations = true;
    auto stuck = hosting.make ("fake:effect");
    stuck->addRuntimeUser();
    stuck->prepare (48000.0, false);
    stuck->waitForLoad (0.05);
    EXPECT_EQ (stuck->statusText(), "Plugin loading timed out during offline rendering.");
    const auto start = std::chrono::steady_clock::now();
    // An offline render calls this again and again, so paying the full limit each time would stall
    // it. Ten seconds are allowed, but the call must return in under five.
    stuck->waitForLoad (10.0); // not waited for again
    EXPECT_LT (std::chrono::steady_clock::now() - start, 5s);

    // Giving up ends the waiting, not the load: an instance that arrives late is still taken into
    // use and replaces the timeout message.
    hosting.world->deliverHeld();
    runMessageLoop();
    EXPECT_EQ (stuck->statusText(), "VST3 | Fake Maker");
}

// One way for a load to fail, with the status text the user must see for it.
struct LoadFailure
{
    const char* name;
    // Sets up the fake world and runs before the load, so failures during creation can be arranged
    // too.
    std::function<void (FakeHosting&)> arrange;
    juce::String identifier;
    juce::String stateText;
    juce::String status;
};

void PrintTo (const LoadFailure& failure, std::ostream* out)
{
    *out << failure.name;
}

class HostedPluginLoadFailure : public testing::TestWithParam<LoadFailure>
{
};

// A failed load must leave nothing alive and must not damage the patch: the state text and
// parameter values come back exactly as given, even when the text itself is what made the load
// fail. Otherwise saving a patch while a plug-in is missing would lose its settings.
TEST_P (HostedPluginLoadFailure, ShowsWhyAndKeepsTheStoredState)
{
    FakeHosting hosting;
    GetParam().arrange (hosting);
    const std::map<juce::String, float> values{{"level", 0.25f}};
    auto plugin = hosting.load (GetParam().identifier, GetParam().stateText, values);

    EXPECT_EQ (plugin->statusText(), GetParam().status);
    EXPECT_FALSE (plugin->hasActiveInstance());
    EXPECT_EQ (hosting.world->liveInstances, 0);
    EXPECT_FALSE (processConstant (*plugin, 1.0f).has_value());
    const auto saved = plugin->getSavedState();
    EXPECT_EQ (saved.text, GetParam().stateText);
    EXPECT_EQ (saved.parameterValues, values);
}

// Builds a fake with the given buses and default behaviour otherwise. The set is used as it is, so
// it may also hold inputs alone, as the case without an output bus needs.
FakePlugin withOutputs (FakeBuses buses)
{
    FakePlugin plugin;
    plugin.buses = std::move (buses);
    return plugin;
}

// The first case puts the plug-in straight into the world without hosting.add, so it exists but is
// not among the known plug-ins; that gives a different message from a missing file. A thrown
// std::exception shows its own text, and any other thrown type gets a general one. In JUCE's text
// form of a memory block the number before the dot is the size in bytes, so the oversized state
// claims 268435456 bytes, or 256 MiB, whatever follows the dot.
INSTANTIATE_TEST_SUITE_P (
    Failures, HostedPluginLoadFailure,
    testing::Values (
        LoadFailure{"never scanned", [] (FakeHosting& h) { h.world->plugins["fake:other"] = {}; }, "fake:other", "",
                    "This plugin has not been scanned. Scan for plugins to load it."},
        LoadFailure{"file gone", [] (FakeHosting&) {}, "/nowhere/Gone.vst3", "", "This plugin is not installed."},
        LoadFailure{"no instance", [] (FakeHosting& h) { h.add ("fake:x").createNothing = true; }, "fake:x", "",
                    "The plugin could not be loaded."},
        LoadFailure{"no instance, with the format's reason",
                    [] (FakeHosting& h)
                    {
                        auto& plugin = h.add ("fake:x");
                        plugin.createNothing = true;
                        plugin.creationMessage = "Bundle is damaged";
                    },
                    "fake:x", "", "Bundle is damaged"},
        LoadFailure{"creation throws",
                    [] (FakeHosting& h) { h.add ("fake:x").failCreation = [] { throw std::runtime_error ("Boom"); }; },
                    "fake:x", "", "Boom"},
        LoadFailure{"creation throws anything",
                    [] (FakeHosting& h) { h.add ("fake:x").failCreation = [] { throw 3; }; }, "fake:x", "",
                    "The plugin failed while loading."},
        LoadFailure{"state too large", [] (FakeHosting& h) { h.add ("fake:x"); }, "fake:x", "268435456.AAAA",
                    "The saved plugin state is invalid."},
        LoadFailure{"restoring the state throws",
                    [] (FakeHosting& h)
                    {
                        h.add ("fake:x");
                        // The failure comes after the instance was created, so the load also has
                        // to destroy it again.
                        h.world->failingCalls.add ("setStateInformation");
                    },
                    "fake:x", "4.AAAAAA", "setStateInformation failed"},
        LoadFailure{"the layout negotiation throws",
                    [] (FakeHosting& h)
                    {
                        // Three output channels give the loader a reason to ask for a different
                        // layout, and that question is the call made to fail below.
                        h.add ("fake:x",
                               withOutputs (FakeBuses().withOutput ("Out", juce::AudioChannelSet::createLCR())));
                        h.world->failingCalls.add ("isBusesLayoutSupported");
                    },
                    "fake:x", "", "isBusesLayoutSupported failed"},
        LoadFailure{"no output bus",
                    [] (FakeHosting& h)
                    { h.add ("fake:x", withOutputs (FakeBuses().withInput ("In", juce::AudioChannelSet::stereo()))); },
                    "fake:x", "", "The plugin has no audio output bus."},
        LoadFailure{"129 channels",
                    [] (FakeHosting& h)
                    {
                        h.add ("fake:x", withOutputs (FakeBuses().withOutput (
                                             "Out", juce::AudioChannelSet::discreteChannels (129))));
                        // Refusing every layout keeps the loader from shrinking the output to
                        // stereo, so the count stays at 129, one above the limit.
                        h.world->plugins["fake:x"].accepts = [] (const auto&) { return false; };
                    },
                    "fake:x", "", "This plugin exposes more than 128 audio channels."}));

// A failure is not remembered as final. An ordinary unforced prepare at the same rate starts a new
// load, and the runtime user from the first attempt still counts, so none is added here.
TEST (HostedPluginLoading, EveryBuildRetriesAFailedLoad)
{
    FakeHosting hosting;
    auto& shape = hosting.add ("fake:effect");
    shape.failCreation = [] { throw std::runtime_error ("Busy"); };
    auto plugin = hosting.load ("fake:effect");
    EXPECT_EQ (plugin->statusText(), "Busy");

    hosting.world->plugins["fake:effect"].failCreation = nullptr;
    plugin->prepare (48000.0, false);
    plugin->waitForLoad (5.0);
    EXPECT_TRUE (plugin->hasActiveInstance());
}

// The value 0.75 arrives with a processed block and is not in the stored state at first. The
// unload has to capture it, and the next load has to restore it: input 1.0 then gives 0.75 instead
// of the default 0.5.
TEST (HostedPluginLoading, LastReleaseUnloadsAndTheNextBuildRestoresTheState)
{
    FakeHosting hosting;
    hosting.add ("fake:effect");
    auto plugin = hosting.load ("fake:effect");
    ASSERT_TRUE (processConstant (*plugin, 1.0f, 2, {{"level", 0.75f}}).has_value());

    plugin->releaseAudio();
    EXPECT_EQ (hosting.world->liveInstances, 0);
    EXPECT_EQ (plugin->statusText(), "Waiting to load...");
    // The parameter list belongs to the instance and goes away with it.
    EXPECT_FALSE (plugin->hasParameter ("level"));

    plugin->addRuntimeUser();
    plugin->prepare (48000.0, false);
    plugin->waitForLoad (5.0);
    const auto out = processConstant (*plugin, 1.0f);
    ASSERT_TRUE (out.has_value());
    EXPECT_FLOAT_EQ (out->getSample (0, 0), 0.75f);
}

// The last release decides nothing by itself on another thread; it posts the unload, which checks
// again for users when it runs. A runtime that registers in between therefore keeps the same
// instance.
TEST (HostedPluginLoading, Vst3LastReleaseOffTheMessageThreadHappensThereUnlessANewUserCame)
{
    FakeHosting hosting;
    hosting.add ("fake:effect");
    auto plugin = hosting.load ("fake:effect");

    std::thread ([&] { plugin->releaseAudio(); }).join();
    EXPECT_EQ (hosting.world->liveInstances, 1); // posted to the message thread
    plugin->addRuntimeUser();                    // a new runtime took it meanwhile
    runMessageLoop();
    EXPECT_EQ (hosting.world->liveInstances, 1);
    EXPECT_TRUE (plugin->hasActiveInstance());

    // Set directly on the instance, so the value can reach the saved state only if the unload
    // reads it from the plug-in.
    hosting.world->lastCreated->getParameters()[0]->setValue (0.25f);
    std::thread ([&] { plugin->releaseAudio(); }).join();
    runMessageLoop();
    EXPECT_EQ (hosting.world->liveInstances, 0);
    EXPECT_EQ (hosting.world->lastDestroyedOn, std::this_thread::get_id());
    // The state was captured on the way out.
    juce::MemoryBlock level;
    // The false argument overwrites instead of appending. The temporary stream ends with this
    // statement and trims the block to the four bytes written, so the encoding below covers
    // exactly one float.
    juce::MemoryOutputStream (level, false).writeFloat (0.25f);
    EXPECT_EQ (plugin->getSavedState().text, level.toBase64Encoding());
}

// Here the owner disappears without a release. The instance must outlive it until the message
// thread can delete it, so it cannot depend on the object that held it.
TEST (HostedPluginLoading, InstanceDroppedOnAnotherThreadIsDeletedOnTheMessageThread)
{
    FakeHosting hosting;
    hosting.add ("fake:effect");
    auto plugin = hosting.load ("fake:effect");
    // The pointer is moved into the thread, which makes that thread the one that destroys the
    // object. The lambda is mutable because reset changes its captured copy.
    std::thread other ([moved = std::move (plugin)]() mutable { moved.reset(); });
    other.join();
    EXPECT_EQ (hosting.world->liveInstances, 1); // posted, not deleted on that thread
    runMessageLoop();
    EXPECT_EQ (hosting.world->liveInstances, 0);
    EXPECT_EQ (hosting.world->lastDestroyedOn, std::this_thread::get_id());
}

// The installed environment decides what makeHostedPlugin returns. A plug-in made while it is in
// place can still load after it is removed, and its copy has the same identity but no instance.
TEST (HostedPluginLoading, InstalledLoadingMakesThePatchesPluginsLoadable)
{
    FakeHosting hosting;
    hosting.add ("fake:effect");
    installHostedPluginLoading (fakeEnvironment (hosting.world, "VST3"));
    auto plugin = makeHostedPlugin (fakeDescription ("fake:effect", "VST3"), {}, {});
    // Removes the global setting before the checks, so it cannot affect later tests even if one of
    // them ends this test early.
    installHostedPluginLoading (nullptr);

    plugin->addRuntimeUser();
    plugin->prepare (48000.0, false);
    plugin->waitForLoad (5.0);
    EXPECT_TRUE (plugin->hasActiveInstance());
    auto copy = plugin->createUnloadedCopy();
    ASSERT_NE (copy, nullptr);
    EXPECT_FALSE (copy->hasActiveInstance());
    EXPECT_EQ (copy->identity(), plugin->identity());

    // Made without an environment, the plug-in just holds the patch's data and cannot be loaded.
    auto stored = makeHostedPlugin (fakeDescription ("fake:effect", "VST3"), {}, {});
    EXPECT_EQ (dynamic_cast<LoadableHostedPlugin*> (stored.get()), nullptr);
}

// A changed name must still match, since it is not part of the identity, while another id or
// format at the same path is a different plug-in. Each variant changes one field of the same
// entry, so a failure points to that field.
TEST (HostedPluginLoading, KnownEntryMatchesFormatFileAndId)
{
    KnownPlugins known;
    auto entry = fakeDescription ("/plugins/A.vst3", "VST3");
    known.addType (entry);
    auto otherId = entry;
    otherId.uniqueId = 8;
    auto otherFormat = entry;
    otherFormat.pluginFormatName = "LV2";
    auto renamed = entry;
    renamed.name = "Renamed";
    EXPECT_TRUE (findKnownPlugin (known, renamed).has_value());
    EXPECT_FALSE (findKnownPlugin (known, otherId).has_value());
    EXPECT_FALSE (findKnownPlugin (known, otherFormat).has_value());
}
} // namespace
} // namespace tessivane::test::hosted_plugin_loading
