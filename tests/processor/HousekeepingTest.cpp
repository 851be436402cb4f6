// The message-thread housekeeping: what the audio thread leaves behind reaches the document and the
// host from the 33 ms tick, and the standalone's tempo is saved once per burst of changes.

#include "ProcessorTestSupport.h"

#include "catalogue/Kinds.h"
#include "engine/CompiledGraph.h"
#include "engine/MpeSettings.h"
#include "model/DefaultPatches.h"
#include "model/HostedPluginFake.h"

#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <thread>

namespace tessivane::housekeeping_test
{
namespace
{
void runMessageLoopFor (int milliseconds)
{
    juce::MessageManager::getInstance()->runDispatchLoopUntil (milliseconds);
}

std::optional<double> savedTempo (const test::ProcessorFixture& fixture)
{
    const auto xml = juce::parseXML (fixture.settingsFile());
    if (xml == nullptr || !xml->hasAttribute ("StandaloneBPM"))
        return std::nullopt;
    return xml->getDoubleAttribute ("StandaloneBPM");
}

// A host may destroy the plug-in on a thread of its own while the message thread is inside one of the
// processor's callbacks: the destruction waits for the message thread to finish it, so no tick or async
// update ever runs on a processor being torn down.
TEST (HousekeepingTest, ADestructionOnAnotherThreadNeverOverlapsAMessageThreadCallback)
{
    test::ProcessorFixture fixture;
    fixture.make();
    std::atomic<bool> insideMessage{false}, destroyed{false}, destroyedDuringMessage{false}, finished{false};

    juce::MessageManager::callAsync (
        [&]
        {
            insideMessage = true;
            // Waits as long as a destruction that ignores the message thread would need to finish.
            const auto giveUp = juce::Time::getMillisecondCounter() + 500;
            while (!destroyed && juce::Time::getMillisecondCounter() < giveUp)
                juce::Thread::sleep (1);
            destroyedDuringMessage = destroyed.load();
        });
    std::thread host (
        [&]
        {
            while (!insideMessage)
                juce::Thread::sleep (1);
            fixture.processor.reset();
            destroyed = true;
            finished = true;
        });
    while (!finished)
        runMessageLoopFor (5);
    host.join();
    EXPECT_FALSE (destroyedDuringMessage);
}

TEST (HousekeepingTest, TheAudioThreadPostsNoMessageAndTheTickCarriesHostValuesWithoutUndoEntries)
{
    test::ProcessorFixture fixture (Edition::standalone);
    auto& processor = fixture.make(); // the instrument patch: macro 0 has targets
    processor.prepareToPlay (48000.0, 256);
    runMessageLoopFor (50);
    auto& document = processor.getDocument();
    const int undo = document.undoDepth();

    std::thread audio (
        [&processor]
        {
            juce::AudioBuffer<float> buffer (processor.getTotalNumOutputChannels(), 256);
            juce::MidiBuffer midi;
            midi.addEvent (juce::MidiMessage::noteOn (1, 60, (juce::uint8)100), 0);
            midi.addEvent (juce::MidiMessage::controllerEvent (1, 1, 100), 3);
            processor.processBlock (buffer, midi);
            processor.getMacroParameter (0).setValueNotifyingHost (0.25f); // host automation on its audio thread
        });
    audio.join();
    EXPECT_FALSE (processor.isUpdatePending());

    processor.runHousekeeping();
    EXPECT_TRUE (processor.isUpdatePending());
    runMessageLoopFor (50);
    EXPECT_FLOAT_EQ (document.currentState().patch.macros[0].value, 0.25f);
    EXPECT_EQ (document.undoDepth(), undo);
}

// The editor that runs the tick from its display refresh follows the tick itself: were the processor to
// call its listeners from that tick as well, the window would refresh twice for each. The processor's
// own timer still tells them while no editor ticks.
TEST (HousekeepingTest, AnEditorsTickCallsNoListenerAndTheOwnTimerStillDoes)
{
    struct CountingListener : HousekeepingListener
    {
        void housekeepingTicked() override { ++ticks; }
        int ticks = 0;
    };
    test::ProcessorFixture fixture (Edition::standalone);
    auto& processor = fixture.make();
    CountingListener listener;
    processor.addHousekeepingListener (listener);
    for (int i = 0; i < 5; ++i)
        processor.tickHousekeepingFromEditor();
    EXPECT_EQ (listener.ticks, 0);

    const auto limit = juce::Time::getMillisecondCounter() + 10000;
    while (listener.ticks == 0 && juce::Time::getMillisecondCounter() < limit)
        runMessageLoopFor (20);
    EXPECT_GT (listener.ticks, 0);
    processor.removeHousekeepingListener (listener);
}

TEST (HousekeepingTest, ThreeTempoChangesWithinHalfASecondAreSavedOnceWithTheLast)
{
    test::ProcessorFixture fixture (Edition::standalone);
    auto& processor = fixture.make();
    processor.setStandaloneTempo (100.0);
    runMessageLoopFor (200);
    processor.setStandaloneTempo (110.0);
    runMessageLoopFor (200);
    processor.setStandaloneTempo (125.0);
    EXPECT_FALSE (savedTempo (fixture)); // each change starts the wait again
    runMessageLoopFor (700);
    EXPECT_EQ (savedTempo (fixture), 125.0);
}

TEST (HousekeepingTest, ATempoChangeStillPendingIsSavedWhenTheProcessorGoes)
{
    test::ProcessorFixture fixture (Edition::standalone);
    fixture.make().setStandaloneTempo (140.0);
    runMessageLoopFor (100);
    fixture.processor.reset();
    EXPECT_EQ (savedTempo (fixture), 140.0);
}

TEST (HousekeepingTest, TheEffectNeverSavesATempo)
{
    test::ProcessorFixture fixture (Edition::effect);
    fixture.make().setStandaloneTempo (140.0);
    fixture.processor.reset();
    EXPECT_FALSE (savedTempo (fixture));
}

TEST (HousekeepingTest, ANewSetOfActiveOutputBusesRebuildsTheGraph)
{
    test::ProcessorFixture fixture (Edition::effect);
    auto& processor = fixture.make();
    processor.prepareToPlay (48000.0, 256);
    auto& engine = processor.getEngine();
    ASSERT_EQ (engine.latestGraph()->outputBusMask, 1);

    auto layout = processor.getBusesLayout();
    layout.outputBuses.getReference (2) = juce::AudioChannelSet::stereo();
    ASSERT_TRUE (processor.setBusesLayout (layout));
    EXPECT_EQ (engine.outputBusMaskValue(), 0b101);
    processor.runHousekeeping();
    EXPECT_EQ (engine.latestGraph()->outputBusMask, 0b101);

    const auto* graph = engine.latestGraph();
    processor.runHousekeeping(); // nothing changed: no new graph
    EXPECT_EQ (engine.latestGraph(), graph);
}
// Counts the host's notifications that the program and the state beside the parameters changed.
struct StateChangeCounter : juce::AudioProcessorListener
{
    void audioProcessorParameterChanged (juce::AudioProcessor*, int, float) override {}
    void audioProcessorChanged (juce::AudioProcessor*, const ChangeDetails& details) override
    {
        if (details.programChanged && details.nonParameterStateChanged)
            ++count;
    }
    int count = 0;
};

// A hosted plug-in whose kept state changes when a test says so.
struct ChangingPlugin : test::InertPlugin
{
    bool takeStateChanged() noexcept override { return changed.exchange (false); }
    std::atomic<bool> changed{false};
};

// MPE on with the whole lower zone; one block of MIDI through the engine.
void playMidi (TessivaneAudioProcessor& processor, juce::MidiBuffer midi)
{
    juce::AudioBuffer<float> buffer (
        std::max (processor.getTotalNumInputChannels(), processor.getTotalNumOutputChannels()), 256);
    buffer.clear();
    midi.ensureSize (4096);
    processor.processBlock (buffer, midi);
}

juce::MidiBuffer lowerZoneConfiguration (int members)
{
    juce::MidiBuffer midi;
    int position = 0;
    for (const auto& [controller, value] : {std::pair{101, 0}, {100, 6}, {6, members}})
        midi.addEvent (juce::MidiMessage::controllerEvent (1, controller, value), position++);
    return midi;
}

int savedLowerMembers (TessivaneAudioProcessor& processor)
{
    juce::MemoryBlock block;
    processor.getStateInformation (block);
    const auto xml = juce::AudioProcessor::getXmlFromBinary (block.getData(), (int)block.getSize());
    return xml != nullptr ? xml->getIntAttribute ("MpeLowerMembers", -1) : -1;
}

struct StateChangeCase
{
    const char* what;
    // Makes the change the host must hear of (or, with 0 expected, one it must not).
    std::function<void (TessivaneAudioProcessor&)> change;
    int notifications;
};

// A state that changes outside the document (a hosted plug-in's own state, the MPE zones that the
// incoming MIDI reconfigured) makes the host save again: one notification per change, from the tick
// and the asynchronous update, never from the audio thread.
TEST (HousekeepingTest, StateChangedOutsideTheDocumentMakesTheHostSaveOnce)
{
    const StateChangeCase cases[] = {
        {"a hosted plug-in changed its state",
         [] (TessivaneAudioProcessor& processor)
         {
             auto plugin = std::make_shared<ChangingPlugin>();
             auto patch = makeDefaultPatch();
             auto module = makeCatalogueModule (9, kinds::host, 300.0f, 0.0f);
             module.hostedPlugin = plugin;
             patch.modules.push_back (module);
             DocumentState state;
             state.patch = patch;
             processor.getDocument().restore (std::move (state), true, PatchDocument::RestoreWiring::rebuildBaseline);
             processor.runHousekeeping();
             runMessageLoopFor (50);
             plugin->changed = true;
         },
         1},
        {"configuration messages changed the MPE zones",
         [] (TessivaneAudioProcessor& processor)
         {
             playMidi (processor, lowerZoneConfiguration (7));
             const auto settings = unpackMpeSettings (processor.getEngine().mpeSettingsWordValue());
             EXPECT_TRUE (settings.enabled);
             EXPECT_EQ (settings.lowerMembers, 7);
             EXPECT_EQ (savedLowerMembers (processor), 7) << "the host saves the zones the engine follows";
             playMidi (processor, {}); // the engine keeps the zones it was given
             EXPECT_EQ (unpackMpeSettings (processor.getEngine().mpeSettingsWordValue()).lowerMembers, 7);
         },
         1},
        {"a restore after the zones changed",
         [] (TessivaneAudioProcessor& processor)
         {
             juce::MemoryBlock saved;
             processor.getStateInformation (saved);
             playMidi (processor, lowerZoneConfiguration (5));
             processor.setStateInformation (saved.getData(), (int)saved.getSize());
             EXPECT_EQ (unpackMpeSettings (processor.getEngine().mpeSettingsWordValue()).lowerMembers, 15);
         },
         0},
    };
    for (const auto& row : cases)
    {
        SCOPED_TRACE (row.what);
        test::ProcessorFixture fixture (Edition::effect);
        auto& processor = fixture.make();
        processor.getEngine().storeMpeSettingsWord (packMpeSettings ({true, 15, 0, 48, 2, 48, 2}));
        processor.prepareToPlay (48000.0, 256);
        runMessageLoopFor (50);
        StateChangeCounter counter;
        processor.addListener (&counter);

        row.change (processor);
        EXPECT_EQ (counter.count, 0) << "nothing is told before the tick";
        for (int tick = 0; tick < 2; ++tick)
        {
            processor.runHousekeeping();
            runMessageLoopFor (50);
        }
        EXPECT_EQ (counter.count, row.notifications);
        processor.removeListener (&counter);
    }
}
} // namespace
} // namespace tessivane::housekeeping_test
