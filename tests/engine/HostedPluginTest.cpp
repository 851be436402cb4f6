/*
 * Drives a fake hosted plug-in and the play head it reads, without a real plug-in binary. The fake
 * counts preparations and begun loads, so a test can tell a skipped call from a repeated one.
 * Control follows the plug-in's life: a load is scheduled and finished, prepare makes the instance
 * active, and tryProcess then plays blocks until a throw stops it. The force flag of prepare
 * separates an ordinary build from a full prepare, and several tests turn on that difference. The
 * play head tests call refresh before reading a position and advance after it, once per block.
 */
#include "EngineTestSupport.h"
#include "catalogue/Kinds.h"
#include "modules/routing/HostedPluginAudio.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace tessivane::test::hosted_plugin
{
namespace
{
TEST (HostedPluginPreparation, PreparesOnceForARateUnlessForced)
{
    // Three of the four calls count: the first, the forced one at the same rate, and the unforced
    // one whose rate differs. The second call repeats 48000 unforced and is skipped.
    auto plugin = FakeHostedPlugin::loaded (100);
    plugin->prepare (48000.0, false);
    plugin->prepare (48000.0, false);
    EXPECT_EQ (plugin->preparations, 1);
    EXPECT_TRUE (plugin->hasActiveInstance());
    EXPECT_EQ (plugin->latencySamples(), 100);
    EXPECT_EQ (plugin->preparedSampleRate(), 48000.0);

    plugin->prepare (48000.0, true);
    plugin->prepare (44100.0, false);
    EXPECT_EQ (plugin->preparations, 3);
    EXPECT_EQ (plugin->targetSampleRate(), 44100.0);
}

struct FailureCase
{
    const char* name;
    std::function<void()> failure;
    juce::String message;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// FailureCase; without it a failing case would not be printed by its name.
void PrintTo (const FailureCase& c, std::ostream* out)
{
    *out << c.name;
}

class HostedPluginFailure : public testing::TestWithParam<FailureCase>
{
};

TEST_P (HostedPluginFailure, BecomesTheErrorMessageAndLeavesNoActiveInstance)
{
    auto plugin = FakeHostedPlugin::loaded (0);
    plugin->prepare (48000.0, false);
    plugin->failPreparation = GetParam().failure;
    // Has to be forced: the rate is already prepared, so an unforced call would be skipped and the
    // failure would never run.
    plugin->prepare (48000.0, true);
    EXPECT_FALSE (plugin->hasActiveInstance());
    EXPECT_EQ (plugin->errorMessage(), GetParam().message);
}

// A standard exception passes its own text on, while a thrown int carries none and gets the fixed
// message.
INSTANTIATE_TEST_SUITE_P (
    Failures, HostedPluginFailure,
    testing::Values (FailureCase{"standard exception", [] { throw std::runtime_error ("No audio bus."); },
                                 "No audio bus."},
                     FailureCase{"anything else", [] { throw 42; }, "The plugin failed while preparing audio."}));

TEST (HostedPluginPreparation, UnloadedPluginSchedulesOneLoad)
{
    // Made without loaded(), so there is no instance yet and prepare can only ask for a load.
    auto plugin = std::make_shared<FakeHostedPlugin>();
    plugin->prepare (48000.0, true);
    EXPECT_TRUE (plugin->isLoadScheduled());
    plugin->prepare (48000.0, true); // still loading: nothing more
    // Runs the message loop for 50 ms so that a posted load can begin; two forced prepares must
    // still have begun just one.
    juce::MessageManager::getInstance()->runDispatchLoopUntil (50);
    EXPECT_EQ (plugin->loadsBegun, 1);

    plugin->finishLoad();
    // Unforced is enough here, since no preparation has taken place yet. The count of 1 below also
    // shows that the two calls made before the load did not prepare anything.
    plugin->prepare (48000.0, false);
    EXPECT_TRUE (plugin->hasActiveInstance());
    EXPECT_EQ (plugin->preparations, 1);
}

TEST (HostedPluginPreparation, LoadThatCannotBeScheduledSaysSo)
{
    auto plugin = std::make_shared<FakeHostedPlugin>();
    plugin->postingWorks = false;
    plugin->prepare (48000.0, false);
    // A failed post must not leave the load marked as scheduled, as nothing would ever arrive to
    // finish it.
    EXPECT_FALSE (plugin->isLoadScheduled());
    EXPECT_EQ (plugin->errorMessage(), "Could not schedule plugin loading.");
}

TEST (HostedPluginProcessing, NeverWaitsAndStopsAPluginThatThrows)
{
    auto plugin = FakeHostedPlugin::loaded (0);
    juce::AudioBuffer<float> audio (2, 64);
    juce::MidiBuffer midi;
    EXPECT_FALSE (plugin->tryProcess (audio, midi, nullptr)); // not prepared yet

    plugin->prepare (48000.0, false);
    EXPECT_TRUE (plugin->tryProcess (audio, midi, nullptr));

    {
        // Being prepared on the message thread: the audio thread skips the block.
        const std::lock_guard<std::mutex> busy (plugin->instanceLock());
        // The attempt needs a thread of its own, because trying a std::mutex that the calling
        // thread already holds is undefined. The join lies inside the lock's scope, so a
        // tryProcess that waited for the lock would hang the test.
        std::thread audioThread ([&] { EXPECT_FALSE (plugin->tryProcess (audio, midi, nullptr)); });
        audioThread.join();
    }

    plugin->failProcessing = [] { throw std::runtime_error ("broken"); };
    EXPECT_FALSE (plugin->tryProcess (audio, midi, nullptr));
    EXPECT_TRUE (plugin->isProcessingStopped());
    // With the cause gone the block is still refused, which shows that the stop is remembered and
    // not merely the same throw again.
    plugin->failProcessing = nullptr;
    EXPECT_FALSE (plugin->tryProcess (audio, midi, nullptr));
    plugin->prepare (48000.0, false); // a build after an edit leaves it stopped
    EXPECT_FALSE (plugin->tryProcess (audio, midi, nullptr));
    plugin->prepare (48000.0, true); // the processor's prepare lets it play again
    EXPECT_TRUE (plugin->tryProcess (audio, midi, nullptr));
}

TEST (HostedPluginPreparation, BuildPreparesOnlyWhenForcedOrTheRateChanged)
{
    auto plugin = FakeHostedPlugin::loaded (0);
    Patch patch;
    addModule (patch, 1, kinds::host).hostedPlugin = plugin;
    PreparedEngine prepared (patch);
    EXPECT_EQ (plugin->preparations, 1);

    // Moving a module is an edit that leaves the sample rate alone, so the rebuild keeps the count
    // at 1; the forced prepare below raises it to 2 at the same rate.
    moduleWithId (patch, 1).x = 10.0f;
    prepared.rebuild (patch);
    EXPECT_EQ (plugin->preparations, 1);

    prepared.engine.prepare (prepared.released, patch, true, 48000.0);
    EXPECT_EQ (plugin->preparations, 2);
}

// Seconds are derived from samples at 48 kHz, so 96000 samples give 2.0 s. The 3/4 signature
// differs from the 4/4 used without a host, so a test can tell which of them was taken.
juce::AudioPlayHead::PositionInfo hostPosition (bool playing, double quarters, std::int64_t samples, double bpm)
{
    juce::AudioPlayHead::PositionInfo position;
    position.setIsPlaying (playing);
    position.setPpqPosition (quarters);
    position.setTimeInSamples (samples);
    position.setTimeInSeconds ((double)samples / 48000.0);
    position.setBpm (bpm);
    position.setTimeSignature (juce::AudioPlayHead::TimeSignature{3, 4});
    return position;
}

TEST (HostedPluginPlayHead, WithoutAHostPositionRunsOnThePatchTempoAndItsOwnCounter)
{
    HostedPluginAudio playHead (64);
    playHead.refresh (nullptr, 0, 48000.0, 90.0);
    auto position = *playHead.getPosition();
    EXPECT_EQ (*position.getBpm(), 90.0);
    EXPECT_EQ (position.getTimeSignature()->numerator, 4);
    EXPECT_EQ (position.getTimeSignature()->denominator, 4);
    EXPECT_EQ (*position.getPpqPosition(), 0.0);
    EXPECT_FALSE (position.getIsPlaying());
    EXPECT_EQ (position.getFrameRate()->getBaseRate(), 24);

    // Refreshing at offset 64 after this must still read 0 samples, so neither the advance nor the
    // block offset moves a stopped counter.
    playHead.advance (64); // stopped: the counter stays
    playHead.refresh (nullptr, 64, 48000.0, 90.0);
    EXPECT_EQ (*playHead.getPosition()->getTimeInSamples(), 0);
}

TEST (HostedPluginPlayHead, StepsByOneBlockOfQuarterNotesWhilePlaying)
{
    HostedPluginAudio playHead (64);
    const auto host = hostPosition (true, 8.0, 96000, 120.0);
    std::vector<double> quarters;
    for (int block = 0; block < 3; ++block)
    {
        // The host position describes the start of its block and stays at 96000, while the offset
        // moves on: the three passes read 96000, 96064 and 96128.
        playHead.refresh (&host, block * 64, 48000.0, 90.0);
        quarters.push_back (*playHead.getPosition()->getPpqPosition());
        EXPECT_EQ (*playHead.getPosition()->getTimeInSamples(), 96000 + block * 64);
        playHead.advance (64);
    }
    // Quarter notes in 64 samples: 120 * 64 / 48000 / 60 is about 0.00267. The patch tempo of 90
    // would give 0.002, so this also shows that the host's tempo wins.
    const double step = 120.0 * 64.0 / 48000.0 / 60.0;
    EXPECT_NEAR (quarters[1] - quarters[0], step, 1e-12);
    EXPECT_NEAR (quarters[2] - quarters[1], step, 1e-12);
    EXPECT_EQ (playHead.getPosition()->getTimeSignature()->numerator, 3);
    EXPECT_TRUE (playHead.getPosition()->getIsPlaying());
}
} // namespace
} // namespace tessivane::test::hosted_plugin
